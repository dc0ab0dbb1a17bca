  // Quiz view (to be written).
