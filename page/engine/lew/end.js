  // The operations, in the order the module promises: build, draw, VE, ionic,
  // graph, describe.
  return {
    build,
    draw,
    VE,
    ionic,
    graph,
    describe,
  };
})();
