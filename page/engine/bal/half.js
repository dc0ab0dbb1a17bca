  // BAL section: half (to be written).
