  // The operations, in the order the module promises: build, draw, VE,
  // ionic, period.
  return {
    build,
    draw,
    VE,
    ionic,
    period: PERIOD,
  };
})();
