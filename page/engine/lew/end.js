  // The operations, in the order the module promises.
  return {
    draw,
  };
})();
