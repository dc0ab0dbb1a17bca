// The builder's resonance display: every resonance form of a structure
// with ↔ between them (past three, the rest behind "Show all N forms"),
// then the resonance hybrid, drawn with dashed partial bonds and its
// partial charges, and said in words. LEW draws the forms and works out the
// hybrid; the view only lays them out.

import { putOff } from './defer.js';
import { html, raw } from './html.js';

// Forms shown before the rest are folded away.
const SHOWN = 3;

// Returns the markup of one drawing followed by its graph in words, for
// screen readers only.
const drawing = (svg, g) => html`<div class="rform">${raw(svg)}<p class="vh">${LEW.describe(g)}</p></div>`;

// Returns the markup of drawings in a row with ↔ before each but the first
// (the arrow is not read out: each drawing's label numbers its form).
const row = (items, lead) => html`<div class="rrow">${items.map((x, k) => html`${k || lead ? html`<span class="rarr" aria-hidden="true">↔</span>` : ''}${x}`)}</div>`;

/**
 * Returns the markup of the resonance forms of a structure record
 * ({ forms, charge }) and its hybrid, labelled from q (the typed text as a
 * short excerpt); '' when it has fewer than two forms. Made once the result
 * around it is painted (defer.js).
 * @param {{ forms?: { atoms: object[], bonds: object[] }[], charge: number }} rec
 * @param {string} q
 */
export function resonanceHTML(rec, q) {
  const forms = rec.forms || [];
  if (forms.length < 2) return '';
  return putOff(() => formsHTML(rec, forms, q), 'reson-wait');
}

// Returns the markup of resonanceHTML's forms and hybrid, made at once.
function formsHTML(rec, forms, q) {
  const d = LEW.drawForms(forms, rec.charge, 'Lewis structure of ' + q);
  const h = LEW.hybrid(forms);
  const items = d.forms.map((svg, k) => drawing(svg, { ...forms[k], charge: rec.charge }));
  const more = items.length > SHOWN
    ? html`<details class="rmore"><summary>Show all ${items.length} forms</summary>${row(items.slice(SHOWN), true)}</details>`
    : '';
  const hybrid = html`<div class="rform">${raw(d.hybrid)}</div><p class="muted small">${h.words}</p>`;
  return html`<section class="reson"><h3>Resonance forms (${items.length})</h3>${row(items.slice(0, SHOWN), false)}${more}<h3>Resonance hybrid</h3>${hybrid}</section>`;
}
