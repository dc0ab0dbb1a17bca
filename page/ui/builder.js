  // Builder view (to be written).
