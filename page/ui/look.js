// How the page looks: dark mode and a large mode for projectors, each a
// toggle button in the header whose choice is kept (localStorage) for the
// next visit; until dark mode is chosen or refused it follows the system's
// setting. The style sheet reads data-theme and data-size on the root. Also
// the "more" buttons that open a text cut to one line on a phone.

import { $, $$ } from './dom.js';

const root = document.documentElement;
const systemDark = window.matchMedia('(prefers-color-scheme: dark)');
// Storage keys, and the values each choice may hold.
const KEYS = { theme: 'kvh-theme', size: 'kvh-size' };
const VALUES = { theme: ['light', 'dark'], size: ['normal', 'large'] };
// The choices made, read from storage by init; null where none is.
const chosen = { theme: null, size: null };

// Returns the stored choice of kind, or null when there is none (or no
// storage: a page opened where storage is refused keeps choices until it
// closes).
function stored(kind) {
  try {
    const v = localStorage.getItem(KEYS[kind]);
    return VALUES[kind].includes(v) ? v : null;
  } catch {
    return null;
  }
}

// Keeps choice v of kind, in storage where there is one; returns nothing.
function keep(kind, v) {
  chosen[kind] = v;
  try {
    localStorage.setItem(KEYS[kind], v);
  } catch {
    // Kept for this visit only.
  }
}

// Sets the root's data-theme and data-size from the choices (dark from the
// system while none is made) and each toggle's pressed state; returns nothing.
function apply() {
  root.dataset.theme = chosen.theme || (systemDark.matches ? 'dark' : 'light');
  root.dataset.size = chosen.size || 'normal';
  $('#themeBtn').setAttribute('aria-pressed', String(root.dataset.theme === 'dark'));
  $('#sizeBtn').setAttribute('aria-pressed', String(root.dataset.size === 'large'));
}

// Wires the toggles and the "more" buttons and applies the kept choices.
// Runs after the page's markup is captured for the offline copy, so the copy
// starts with no choice of its own.
export function init() {
  chosen.theme = stored('theme');
  chosen.size = stored('size');
  $('#themeBtn').addEventListener('click', () => {
    keep('theme', root.dataset.theme === 'dark' ? 'light' : 'dark');
    apply();
  });
  $('#sizeBtn').addEventListener('click', () => {
    keep('size', root.dataset.size === 'large' ? 'normal' : 'large');
    apply();
  });
  systemDark.addEventListener('change', apply);
  apply();
  // A "more" button shows the whole of the text it controls, and "less" cuts it again.
  $$('button.more[aria-controls]').forEach((b) => b.addEventListener('click', () => {
    const open = b.getAttribute('aria-expanded') !== 'true';
    document.getElementById(b.getAttribute('aria-controls')).classList.toggle('open', open);
    b.setAttribute('aria-expanded', String(open));
    b.textContent = open ? 'less' : 'more';
  }));
}
