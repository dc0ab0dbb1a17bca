// The builder's words and model for the shape of any structure graph: the
// shape at each centre, the polarity sentence with each kind of bond's
// electronegativity difference, and the rotatable 3D model described by
// both. Every figure comes from LEW.centres, LEW.polarity and LEW.model.

import { html } from './html.js';
import { putOff } from './defer.js';
import { modelHTML, switchesHTML } from './model3d.js';

// Returns the name of each centre of a graph: its element, numbered in
// atom order when the element has more than one centre ("C1", "C2", "O").
function names(g, cs) {
  const seen = {};
  for (const c of cs) seen[g.atoms[c.atom].el] = (seen[g.atoms[c.atom].el] || 0) + 1;
  const nth = {};
  return cs.map((c) => {
    const el = g.atoms[c.atom].el;
    if (seen[el] < 2) return el;
    nth[el] = (nth[el] || 0) + 1;
    return el + nth[el];
  });
}

// Returns the shape at each centre of graph g: the record's own when
// LEW.structure made it, else worked out by LEW.centres.
const centresOf = (g) => g.centres || LEW.centres(g);

// Returns the centres of a graph in words, "C1: tetrahedral, 109.5°, sp³ ·
// O: bent, about 104.5°, sp³", centres alike in all of it said once ("C1,
// C2: …"), or '' when it has none.
export function centresText(g, cs = centresOf(g)) {
  const name = names(g, cs);
  const alike = new Map();
  cs.forEach((c, k) => {
    const what = [c.shape || c.axe + ', no shape named for this radical', c.angle, c.hyb].filter(Boolean).join(', ');
    const key = g.atoms[c.atom].el + '\n' + what;
    if (!alike.has(key)) alike.set(key, { names: [], what });
    alike.get(key).names.push(name[k]);
  });
  return [...alike.values()].map((a) => a.names.join(', ') + ': ' + a.what).join(' · ');
}

// Returns a bond's two elements as written in the polarity line: in the
// bond's own order ("S–F", "C–O"), H always last ("O–H").
const pairName = (x, y) => (x === 'H' ? y + '–' + x : x + '–' + y);

// Words for a bond's kind.
const KIND = { nonpolar: 'nonpolar', polar: 'polar covalent', ionic: 'mostly ionic' };

// Returns the line of a graph's bond polarities: each kind of bond with its
// ΔEN, then the rule of thumb it was judged by.
function bondsText(g, p) {
  const kinds = new Map();
  for (const b of p.bonds) {
    const k = pairName(g.atoms[b.a].el, g.atoms[b.b].el);
    if (!kinds.has(k)) kinds.set(k, b.dEN === null ? k + ' no electronegativity difference (a noble gas has no Pauling value)' : k + ' ' + b.dEN.toFixed(2) + ' (' + KIND[b.kind] + ')');
  }
  const t = LEW.BOND_KINDS;
  const rule = 'below ' + t.nonpolar + ' nonpolar, ' + t.nonpolar + ' to ' + t.polar + ' polar covalent, above ' + t.polar + ' mostly ionic, as a rule of thumb';
  return kinds.size ? 'Electronegativity differences (Pauling): ' + [...kinds.values()].join(', ') + '; ' + rule + '.' : '';
}

// LEW.polarity's answer for each graph already asked about.
const POLARITY = new WeakMap();
// Returns LEW.polarity(g), worked out once per graph.
function polarityOf(g) {
  if (!POLARITY.has(g)) POLARITY.set(g, LEW.polarity(g));
  return POLARITY.get(g);
}

// Returns the engine's sentence on whether graph g is polar: the record's
// own when LEW.structure made it.
export const polarWhy = (g) => g.polarWhy ?? polarityOf(g).why;

// Returns the paragraphs under a drawing of graph g: with `list`, the
// shape at each centre; a two-atom graph's linear shape; and the bonds'
// polarities, after the sentence on the whole with `why` (a view that says
// it elsewhere leaves it out). The hybridisation is said to be the
// textbook model. A lone atom gets none.
export function shapeInfoHTML(g, { list, why }) {
  if (g.atoms.length < 2) return '';
  const cs = centresOf(g);
  const p = polarityOf(g);
  const two = cs.length === 1 && cs[0].bonded === 1;
  const shapes = two ? html`<p class="muted small">Linear: two atoms always lie on one line.</p>`
    : list && cs.length ? html`<p class="muted small"><b>Shape at each centre:</b> ${centresText(g, cs)} (hybridisation as the textbook model gives it).</p>` : '';
  const text = [why ? p.why : '', bondsText(g, p)].filter(Boolean).join(' ');
  return html`${shapes}${text ? html`<p class="muted small">${text}</p>` : ''}`;
}

// Returns the markup of graph g's rotatable model, named after the
// structure's label, described by its shapes and polarity, with the
// switches for angles and partial charges when `switches` is set; none
// for a lone atom. Made once the result around it is painted (defer.js).
export function modelFigure(g, label, { switches = false } = {}) {
  if (g.atoms.length < 2) return '';
  return putOff(() => modelMarkup(g, label, switches), 'm3d-wrap m3d-wait');
}

// Returns the markup of modelFigure's model, made at once.
function modelMarkup(g, label, switches) {
  const cs = centresOf(g);
  const p = polarityOf(g);
  const shapes = centresText(g, cs);
  const words = (shapes ? shapes + '. ' : '') + p.why;
  return html`<div class="m3d-wrap">${modelHTML(LEW.model(g), '3D model of ' + label, words, p)}${switches ? switchesHTML() : ''}</div>`;
}
