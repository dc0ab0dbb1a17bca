  // The operations, in the order the module promises: build, draw, VE, then
  // the shape table and its operations.
  return {
    build,
    draw,
    VE,
    SHAPES,
    shape,
    polar,
    shapeOf,
    sketch,
  };
})();
