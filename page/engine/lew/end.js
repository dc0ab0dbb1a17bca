  // The operations, in the order the module promises: build, draw, VE, ionic,
  // then the shape table and its operations, then the several-centre builder
  // and its drawing, then the structure graph and its description, then the
  // period of an element.
  return {
    build,
    draw,
    VE,
    ionic,
    SHAPES,
    shape,
    polar,
    shapeOf,
    sketch,
    buildMolecule,
    drawMolecule,
    graph,
    describe,
    period: PERIOD,
  };
})();
