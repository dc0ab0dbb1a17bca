// Shell: tabs, fragment routing and history, the Download menu, the
// offline copy and the header's height. The strip follows the tabs pattern
// of WAI-ARIA: one Tab stop, the arrow keys, Home and End move between tabs
// and open each one at once, and each tab names its pane, which takes the
// focus next so its text can be read. The fragment holds the open tab and
// what its view shows ("#build=SO4%5E2-"), so a link opens it; opening a tab
// adds a history entry, so Back and Forward move within the page.

import { $, $$ } from './dom.js';

const tabs = $$('.tab');
const strip = $('nav.tabs');
// Called with the key of each tab opened; set by init.
let opened = () => {};
// What a view keeps in the fragment after its tab's key, by key: restore(v)
// shows the text v (undefined for a fragment of the key alone), value()
// returns the text it shows now (or undefined).
const ROUTES = new Map();

// Lets the view of tab key keep its state in the fragment ("#key=value"):
// restore(value) shows a value read from it (undefined where the fragment
// is "#key" alone), value() returns the value of what the view shows now,
// or undefined for none. Returns nothing.
export function route(key, { restore, value }) {
  ROUTES.set(key, { restore, value });
}

// The longest value a fragment keeps, URL-encoded: a longer text (a paste
// of a page) leaves the fragment at its tab's key.
const LINK_MAX = 2000;
// A lone surrogate, which no URL can encode.
const LONE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

// Returns the fragment for tab key and value: "#key", or "#key=" and the
// value URL-encoded, any lone surrogate written as U+FFFD.
function linkOf(key, value) {
  if (value === undefined) return '#' + key;
  const v = encodeURIComponent(value.replace(LONE, '\uFFFD'));
  return '#' + key + (v.length > LINK_MAX ? '' : '=' + v);
}

// Returns { key, value } read from fragment h ("#key" or "#key=value"), or
// null when it does not decode or names no pane. The decoded key is only
// ever compared with the panes' ids, never used as a selector.
function readLink(h) {
  const s = h.startsWith('#') ? h.slice(1) : h;
  const at = s.indexOf('=');
  let key, value;
  try {
    key = decodeURIComponent(at < 0 ? s : s.slice(0, at));
    value = at < 0 ? undefined : decodeURIComponent(s.slice(at + 1));
  } catch {
    return null;
  }
  if (!key || !$$('.pane').some((p) => p.id === 'pane-' + key)) return null;
  return { key, value };
}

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
// always reachable. Returns nothing.
function markTabs() {
  const on = tabs.find((b) => b.classList.contains('on'));
  for (const b of tabs) {
    b.setAttribute('aria-selected', String(b === on));
    b.tabIndex = b === (on || tabs[0]) ? 0 : -1;
  }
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

// Opens the tab named by the URL fragment and has its view show the value
// the fragment carries; returns nothing. It runs at load, on hashchange and
// on popstate (Back and Forward), and adds no history entry. A fragment that
// does not decode, is empty or names no pane is ignored, so no fragment can
// raise an error or reach another element.
function fromHash() {
  const l = readLink(location.hash);
  if (!l) return;
  const r = ROUTES.get(l.key);
  if (r) r.restore(l.value);
  openTab(l.key);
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

// Opens the tab of key as a click on it does; returns nothing. It adds a
// history entry for the tab and what its view shows (none when the fragment
// already says so; no hashchange either), so Back returns to where the user
// was, and jumps to the top, keeping the horizontal position; `top: false`
// leaves the scroll as it is.
export function goTab(key, { top = true } = {}) {
  openTab(key);
  const r = ROUTES.get(key);
  const h = linkOf(key, r ? r.value() : undefined);
  if (location.hash !== h) history.pushState(null, '', h);
  if (top) window.scrollTo({ left: window.scrollX, top: 0, behavior: 'instant' });
}

// Rewrites the current history entry's fragment to what the view of tab key
// shows now, while that tab is open (a view calls it as the user types, so
// typing adds no entries); returns nothing.
export function keepLink(key) {
  const r = ROUTES.get(key);
  if (!r || !$('#pane-' + key) || $('#pane-' + key).hidden) return;
  const h = linkOf(key, r.value());
  if (location.hash !== h) history.replaceState(null, '', h);
}

// The tab whose fragment keepLinkSoon will rewrite, or null when none waits.
let soon = null;

// Calls keepLink(key) once the keystroke's result is painted, one call for
// a burst of keys (the browser's history is slow to rewrite); returns
// nothing.
export function keepLinkSoon(key) {
  const first = soon === null;
  soon = key;
  if (!first) return;
  requestAnimationFrame(() => setTimeout(() => {
    const k = soon;
    soon = null;
    keepLink(k);
  }, 0));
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
  // A link to a pane (the builder's "VSEPR Shapes", a row of the shapes
  // table) opens it with the value its address carries, adding a history
  // entry; from another pane it takes the keyboard focus to the link of the
  // part it marked, or else to the pane's heading, since the link itself is
  // now hidden.
  document.addEventListener('click', (e) => {
    const a = e.target instanceof Element ? e.target.closest('a.golink') : null;
    const l = a && readLink(a.getAttribute('href') || '');
    if (!l) return;
    e.preventDefault();
    const pane = $('#pane-' + l.key);
    const away = pane.hidden;
    const r = ROUTES.get(l.key);
    if (r) r.restore(l.value);
    goTab(l.key, { top: away });
    const to = $('[aria-current="true"] a', pane) || $('h2', pane);
    if (away && to) to.focus({ preventScroll: true });
  });
  window.addEventListener('hashchange', fromHash);
  window.addEventListener('popstate', fromHash);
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
  // The print style sheet leaves the open pane's drawings and steps.
  $('#dlPrint').addEventListener('click', () => {
    setMenu(false);
    dlBtn.focus();
    window.print();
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
// (it changes as the header wraps, and with the zoom); returns nothing. The
// observer's first call comes with the first layout, so the load forces
// none.
function keepHead() {
  const head = $('header.top');
  const set = () => document.documentElement.style.setProperty('--head', head.offsetHeight + 'px');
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
