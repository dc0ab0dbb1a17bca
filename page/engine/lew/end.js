  // The operations, in the order the module promises: build, draw, VE.
  return {
    build,
    // draw (the drawing section) takes its place here, between build and VE.
    VE,
  };
})();
