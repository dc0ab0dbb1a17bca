  // The operations, in the order the module promises: build, draw, VE, ionic,
  // then the several-centre builder and its drawing.
  return {
    build,
    draw,
    VE,
    ionic,
    buildMolecule,
    drawMolecule,
  };
})();
