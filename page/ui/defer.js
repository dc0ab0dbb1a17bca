// Work a view puts off until its first result is painted. While a view
// makes a result with withLater(), each putOff() piece becomes a
// placeholder; after the next frame the pieces replace their placeholders
// one per task, so a keystroke waits only for the result's first part, and
// a newer result drops whatever of an older one is still waiting. The
// output area is marked aria-busy while pieces are still to come.

import { html } from './html.js';

// The pieces of the result being made, or null outside withLater.
let open = null;
// Counts results, so a result's waiting pieces know when a newer one came.
let gen = 0;

// Returns make()'s markup at once outside withLater; inside it, a
// placeholder of class cls that make()'s markup replaces once the result
// is painted.
export function putOff(make, cls) {
  if (!open) return make();
  open.push(make);
  return html`<div class="${cls}" data-later="${open.length - 1}" aria-hidden="true"></div>`;
}

// Returns build()'s result; the pieces it put off are made after the next
// frame and put into root, which the caller fills with that result in the
// same task. Any pieces of an earlier result still waiting are dropped.
export function withLater(root, build) {
  const mine = ++gen;
  open = [];
  let pieces;
  try {
    return build();
  } finally {
    pieces = open;
    open = null;
    if (pieces.length) {
      root.setAttribute('aria-busy', 'true');
      requestAnimationFrame(() => setTimeout(() => fill(root, pieces, 0, mine), 0));
    } else root.removeAttribute('aria-busy');
  }
}

// Returns build()'s result with the pieces it puts off left as
// placeholders, never made: for a caller that wants only the rest.
export function withoutLater(build) {
  open = [];
  try {
    return build();
  } finally {
    open = null;
  }
}

// Puts piece k of a result into root, then schedules the next; stops when
// a newer result has come. Returns nothing.
function fill(root, pieces, k, mine) {
  if (mine !== gen) return;
  const at = root.querySelector(`[data-later="${k}"]`);
  if (at) at.outerHTML = String(pieces[k]());
  if (k + 1 < pieces.length) setTimeout(() => fill(root, pieces, k + 1, mine), 0);
  else root.removeAttribute('aria-busy');
}
