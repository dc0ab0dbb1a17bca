  // The operations, in the order the module promises: build, draw, VE.
  return {
    build,
    draw,
    VE,
  };
})();
