// Markup shared by the builder's kinds of result: a species with one central
// atom (builder.js), with several (molecule.js) and an ionic compound
// (ionic.js).

import { html, raw } from './html.js';
import { count, times } from './text.js';

// The start of the derivation's formal-charge step.
export const FC_LEAD = html`<b>Formal charges</b> (FC = valence e⁻ − lone-pair e⁻ − ½ bonding e⁻): `;

// The headings of the result's columns: a structure's, by the kind the
// engine names (LEW.structure's heading), and the expanded-octet alternative's.
export const HEADS = {
  octet: 'Lewis structure (octet rule)',
  expanded: 'Lewis structure (expanded octet)',
  incomplete: 'Lewis structure (incomplete octet)',
  odd: 'Lewis structure (odd-electron species)',
};
export const EXPANDED_HEAD = 'Formal charges minimised (expanded octet)';

// Returns the markup of the result's columns side by side.
export const grid = (columns) => html`<div class="lgrid">${columns}</div>`;

// Returns the markup of one column of the result: its heading (text) above
// its parts (markup).
export const column = (head, ...parts) => html`<div><h3>${head}</h3>${parts}</div>`;

// Returns the markup of a drawing an engine made followed by its structure
// graph g in words (LEW.describe), for screen readers only, with the
// partial charges when the drawing shows them (`partial`).
export const figure = (svg, g, partial = false) => html`${raw(svg)}<p class="vh">${LEW.describe(g, { partial })}</p>`;

// Returns the markup of a derivation: its steps (markup) as a numbered list.
export const stepList = (steps) => html`<ol class="steps">${steps.map((s) => html`<li>${s}</li>`)}</ol>`;

// Returns the markup of the engine's notes on a structure ([{ lead, text }]),
// each a paragraph.
export const notesHTML = (notes) => notes.map((n) => html`<p class="note2">${n.lead ? html`<b>${n.lead}:</b> ` : ''}${n.text}</p>`);

// Returns the markup of the derivation's first step: the valence electrons
// of each element (the engine's valence count { terms, sum }), the change
// for the charge and the total the engine found.
export function countStep(valence, charge, total) {
  const terms = valence.terms.map((t) => times(t.n) + t.el + ' (' + t.ve + ')');
  const q = charge;
  const chargeClause = q === 0 ? ''
    : '; ' + (q < 0 ? 'add' : 'subtract') + ' ' + Math.abs(q) + ' for the ' + (q < 0 ? 'negative' : 'positive') + ' charge';
  const unpaired = total % 2 ? ' + 1 unpaired' : '';
  return html`<b>Count valence electrons:</b> ${terms.join(' + ')} = ${valence.sum}${chargeClause} → <b>${total} electrons (${count(Math.floor(total / 2), 'pair')}${unpaired})</b>.`;
}
