  // The operations, in the order the module promises: build, draw, VE, ionic.
  return {
    build,
    draw,
    VE,
    ionic,
  };
})();
