  // BAL section: species (to be written).
