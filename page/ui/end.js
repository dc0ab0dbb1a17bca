  // The page's hook object.
  window.LW = { _t: T, open: openTab };
})();
