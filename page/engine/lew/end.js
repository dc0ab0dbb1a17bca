  // The operations, in the order the module promises: build, draw, VE,
  // graph, describe.
  return {
    build,
    draw,
    VE,
    graph,
    describe,
  };
})();
