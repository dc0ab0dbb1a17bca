  // BAL section: equation (to be written).
