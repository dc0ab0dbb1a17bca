// Markup shared by the builder's kinds of result: a species with one central
// atom (builder.js), with several (molecule.js) and an ionic compound
// (ionic.js).

import { html, raw } from './html.js';
import { times } from './text.js';

// The start of the derivation's formal-charge step.
export const FC_LEAD = html`<b>Formal charges</b> (FC = valence e⁻ − lone-pair e⁻ − ½ bonding e⁻): `;

// The headings of the result's columns.
export const OCTET_HEAD = 'Lewis structure (octet rule)';
export const EXPANDED_HEAD = 'Formal charges minimised (expanded octet)';

// Returns the markup of the result's columns side by side.
export const grid = (columns) => html`<div class="lgrid">${columns}</div>`;

// Returns the markup of one column of the result: its heading (text) above
// its parts (markup).
export const column = (head, ...parts) => html`<div><h3>${head}</h3>${parts}</div>`;

// Returns the markup of a drawing an engine made, in a box that scrolls
// sideways where the column is too narrow for it, followed by its structure
// graph g in words (LEW.describe), for screen readers only.
export const figure = (svg, g) => html`<div class="lfig">${raw(svg)}</div><p class="vh">${LEW.describe(g)}</p>`;

// Returns the markup of a derivation: its steps (markup) as a numbered list.
export const stepList = (steps) => html`<ol class="steps">${steps.map((s) => html`<li>${s}</li>`)}</ol>`;

// Returns the markup of the derivation's first step: the valence electrons
// of each element of counts, their sum, the change for the charge and the
// total the engine found.
export function countStep(counts, charge, total) {
  const els = Object.keys(counts);
  const terms = els.map((el) => times(counts[el]) + el + ' (' + LEW.VE[el] + ')');
  const sum = els.reduce((s, el) => s + LEW.VE[el] * counts[el], 0);
  const q = charge;
  const chargeClause = q === 0 ? ''
    : '; ' + (q < 0 ? 'add' : 'subtract') + ' ' + Math.abs(q) + ' for the ' + (q < 0 ? 'negative' : 'positive') + ' charge';
  const unpaired = total % 2 ? ' + 1 unpaired' : '';
  return html`<b>Count valence electrons:</b> ${terms.join(' + ')} = ${sum}${chargeClause} → <b>${total} electrons (${Math.floor(total / 2)} pairs${unpaired})</b>.`;
}
