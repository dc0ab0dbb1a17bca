  // Shell: tabs, fragment routing, Download menu, offline copy (to be written).
  // Selects the tab of key and shows its pane.
  function openTab(key) {
    $$('.tab').forEach((b) => b.classList.toggle('on', b.dataset.tab === key));
    $$('.pane').forEach((p) => { p.hidden = p.id !== 'pane-' + key; });
    if (key === 'quiz' && startFirstQuiz) startFirstQuiz();
  }
