  // BAL section: oxidation (to be written).
