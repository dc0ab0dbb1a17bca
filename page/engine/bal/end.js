  // The operations, one per line in the order the module promises:
  // parseEquation, parseSpecies, balance, eqHTML, atomTable, oxNums, fmtON,
  // halfMethod, fHTML, spHTML, hh, gcd, lcm; then spText, oxChanges and
  // skeleton, which the equation view reads. Each is listed once its section
  // defines it, in its place in that order.
  return {
    parseEquation,
    parseSpecies,
    balance,
    eqHTML,
    atomTable,
    oxNums,
    fmtON,
    halfMethod,
    fHTML,
    spHTML,
    hh,
    gcd,
    lcm,
    spText,
    oxChanges,
    skeleton,
  };
})();
