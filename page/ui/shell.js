  // Shell: tabs, fragment routing, the Download menu and the offline copy.

  // Selects the tab of key and shows its pane; a key of no tab leaves every
  // tab unselected and every pane hidden. Neither changes the URL nor scrolls.
  function openTab(key) {
    $$('.tab').forEach((b) => b.classList.toggle('on', b.dataset.tab === key));
    $$('.pane').forEach((p) => { p.hidden = p.id !== 'pane-' + key; });
    if (key === 'quiz' && startFirstQuiz) startFirstQuiz();
  }

  // Opens the tab named by the URL fragment; returns nothing. A fragment that
  // does not decode, is empty or names no pane is ignored. The decoded text is
  // only ever compared with the panes' ids, never used as a selector, so no
  // fragment can raise an error or reach another element.
  function fromHash() {
    let key;
    try {
      key = decodeURIComponent(location.hash.slice(1));
    } catch {
      return;
    }
    if (key && $$('.pane').some((p) => p.id === 'pane-' + key)) openTab(key);
  }

  // Makes the offline copy: the markup captured before any view ran, so the
  // copy starts fresh whatever the page shows now. Each click makes a new
  // blob and URL; the URLs stay valid while the page is open.
  function saveOffline() {
    const blob = new Blob(['<!DOCTYPE html>\n' + window.__SRC__], { type: 'text/html' });
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = 'KVH_Lewis_Structures_Offline.html';
    document.body.appendChild(a);
    a.click();
    a.remove();
  }

  // A tab click rewrites the fragment in place (no history entry, so Back
  // leaves the page rather than stepping through tabs, and no hashchange) and
  // jumps to the top, keeping the horizontal position.
  $$('.tab').forEach((b) => b.addEventListener('click', () => {
    const key = b.dataset.tab;
    openTab(key);
    history.replaceState(null, '', '#' + key);
    window.scrollTo({ left: window.scrollX, top: 0, behavior: 'instant' });
  }));

  // A focused tab is brought wholly into the strip's view: a browser leaves
  // a tab that shows only a sliver at the strip's edge where it is, so the
  // keyboard user would not see which tab has the focus.
  $$('.tab').forEach((b) => b.addEventListener('focus', () => {
    const strip = b.parentElement;
    const room = strip.getBoundingClientRect();
    const r = b.getBoundingClientRect();
    const right = room.left + strip.clientLeft + strip.clientWidth;
    if (r.left < room.left) strip.scrollLeft -= room.left - r.left;
    else if (r.right > right) strip.scrollLeft += r.right - right;
  }));

  window.addEventListener('hashchange', fromHash);
  fromHash();

  const menu = $('#dlMenu');
  $('#dlOffline').addEventListener('click', saveOffline);
  // The button's own click must not reach the document, which closes the menu.
  $('#dlBtn').addEventListener('click', (e) => {
    e.stopPropagation();
    menu.hidden = !menu.hidden;
  });
  // Any other click closes the menu, its own item included.
  document.addEventListener('click', () => { menu.hidden = true; });
