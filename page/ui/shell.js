// Shell: tabs, fragment routing, the Download menu, the offline copy and
// the header's height. The strip follows the tabs pattern of WAI-ARIA: one
// Tab stop, the arrow keys, Home and End move between tabs and open each
// one at once, and each tab names its pane, which takes the focus next so
// its text can be read.

import { $, $$ } from './dom.js';

const tabs = $$('.tab');
const strip = $('nav.tabs');
// Called with the key of each tab opened; set by init.
let opened = () => {};

// Gives the strip, every tab and every pane with a tab their roles and
// links; returns nothing.
function wireTabs() {
  strip.setAttribute('role', 'tablist');
  for (const b of tabs) {
    b.setAttribute('role', 'tab');
    b.id = 'tab-' + b.dataset.tab;
    const pane = document.getElementById('pane-' + b.dataset.tab);
    if (!pane) continue;
    b.setAttribute('aria-controls', pane.id);
    pane.setAttribute('role', 'tabpanel');
    pane.setAttribute('aria-labelledby', b.id);
    pane.tabIndex = 0;
  }
  markTabs();
}

// Copies the selection (the class `on`) to aria-selected and gives the Tab
// stop to the selected tab, or to the first when none is, so the strip is
// always reachable; scrolls the strip to show the selected tab short of its
// edges, where the cue of more tabs is drawn. Returns nothing.
function markTabs() {
  const on = tabs.find((b) => b.classList.contains('on'));
  for (const b of tabs) {
    b.setAttribute('aria-selected', String(b === on));
    b.tabIndex = b === (on || tabs[0]) ? 0 : -1;
  }
  if (!on) return;
  const s = strip.getBoundingClientRect();
  const r = on.getBoundingClientRect();
  const pad = 24;
  if (r.left < s.left + pad) strip.scrollLeft -= s.left + pad - r.left;
  else if (r.right > s.right - pad) strip.scrollLeft += r.right - s.right + pad;
}

// Selects the tab of key and shows its pane, then tells init's onOpen; a
// key of no tab leaves every tab unselected and every pane hidden. Neither
// changes the URL nor scrolls the page. Returns nothing.
export function openTab(key) {
  tabs.forEach((b) => b.classList.toggle('on', b.dataset.tab === key));
  $$('.pane').forEach((p) => { p.hidden = p.id !== 'pane-' + key; });
  markTabs();
  opened(key);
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

// Makes the offline copy: the markup main.js captured before any view ran,
// so the copy starts fresh whatever the page shows now. Each click makes a
// new blob and URL; the URLs stay valid while the page is open. Returns
// nothing.
function saveOffline() {
  const blob = new Blob(['<!DOCTYPE html>\n' + window.__SRC__], { type: 'text/html' });
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = 'KVH_Lewis_Structures_Offline.html';
  document.body.appendChild(a);
  a.click();
  a.remove();
}

// Opens the tab of key as a click on it does; returns nothing. It rewrites
// the fragment in place (no history entry, so Back leaves the page rather
// than stepping through tabs, and no hashchange) and jumps to the top,
// keeping the horizontal position; `top: false` leaves the scroll as it is.
export function goTab(key, { top = true } = {}) {
  openTab(key);
  history.replaceState(null, '', '#' + key);
  if (top) window.scrollTo({ left: window.scrollX, top: 0, behavior: 'instant' });
}

// Opens tab b as a click on it does.
const choose = (b) => goTab(b.dataset.tab);

// Key → the index of the tab it moves to from tab k of n (wrapping round).
const TAB_KEYS = {
  ArrowRight: (k, n) => (k + 1) % n,
  ArrowLeft: (k, n) => (k + n - 1) % n,
  Home: () => 0,
  End: (k, n) => n - 1,
};


// Brings focused tab b wholly into the strip's view: a browser leaves a tab
// that shows only a sliver at the strip's edge where it is, so the keyboard
// user would not see which tab has the focus. Returns nothing.
function revealTab(b) {
  const room = strip.getBoundingClientRect();
  const r = b.getBoundingClientRect();
  const right = room.left + strip.clientLeft + strip.clientWidth;
  if (r.left < room.left) strip.scrollLeft -= room.left - r.left;
  else if (r.right > right) strip.scrollLeft += r.right - right;
}

// Wires the tabs: clicks, the arrow keys, focus and the fragment; returns
// nothing.
function wireStrip() {
  tabs.forEach((b) => b.addEventListener('click', () => choose(b)));
  strip.addEventListener('keydown', (e) => {
    const k = tabs.indexOf(e.target);
    const move = TAB_KEYS[e.key];
    if (k < 0 || !move || e.altKey || e.ctrlKey || e.metaKey || e.shiftKey) return;
    e.preventDefault();
    const b = tabs[move(k, tabs.length)];
    b.focus();
    choose(b);
  });
  // A link to a pane in a view's output (the builder's "VSEPR Shapes") opens
  // it as its tab does and takes the keyboard focus to the pane's heading,
  // since the link itself is now hidden.
  document.addEventListener('click', (e) => {
    const a = e.target instanceof Element ? e.target.closest('a.golink') : null;
    if (!a) return;
    e.preventDefault();
    goTab(a.dataset.tab);
    const h = $('#pane-' + a.dataset.tab + ' h2');
    if (h) h.focus({ preventScroll: true });
  });
  tabs.forEach((b) => b.addEventListener('focus', () => revealTab(b)));
  window.addEventListener('hashchange', fromHash);
}

// Wires the Download menu, a disclosure whose button says whether it is
// open; returns nothing.
function wireMenu() {
  const menu = $('#dlMenu');
  const dlBtn = $('#dlBtn');
  const dl = $('.dl');
  // Shows or hides the menu and says so on its button.
  const setMenu = (open) => {
    menu.hidden = !open;
    dlBtn.setAttribute('aria-expanded', String(open));
  };
  // The item's click then reaches the document, which closes the menu; the
  // focus goes back to the button rather than to the page.
  $('#dlOffline').addEventListener('click', () => {
    saveOffline();
    dlBtn.focus();
  });
  // The button's own click must not reach the document, which closes the menu.
  dlBtn.addEventListener('click', (e) => {
    e.stopPropagation();
    setMenu(menu.hidden);
  });
  // Any other click closes the menu, its own item included.
  document.addEventListener('click', () => setMenu(false));
  // Escape closes it and gives the focus back to the button; the focus leaving
  // button and menu closes it, so it never covers the control focused next.
  dl.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape' || menu.hidden) return;
    setMenu(false);
    dlBtn.focus();
  });
  dl.addEventListener('focusout', (e) => {
    if (!dl.contains(e.relatedTarget)) setMenu(false);
  });
}

// Keeps the header's height in --head for the style sheet's scroll padding
// (it changes as the header wraps, and with the zoom); returns nothing.
function keepHead() {
  const head = $('header.top');
  const set = () => document.documentElement.style.setProperty('--head', head.offsetHeight + 'px');
  set();
  new ResizeObserver(set).observe(head);
}

// Starts the shell: gives the tabs their roles, wires them and the menu,
// and opens the tab the URL's fragment names. onOpen(key) is then called on
// every opening of a tab, that first one included. Returns nothing.
export function init({ onOpen } = {}) {
  if (onOpen) opened = onOpen;
  wireTabs();
  wireStrip();
  fromHash();
  wireMenu();
  keepHead();
}
