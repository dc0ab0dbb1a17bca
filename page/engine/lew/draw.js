  // LEW section: draw (to be written).
