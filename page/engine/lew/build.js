  // LEW section: build (to be written).
