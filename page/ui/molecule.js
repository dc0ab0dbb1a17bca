// The builder's view of a species with more than one central atom, from
// LEW.structure and LEW.drawMolecule: the drawing, the notes and the
// six-step derivation; and the record of a typed formula, with the outcome
// of a full search finished off the keystroke. Every figure comes from the
// engine; the view only words it.

import { html, raw } from './html.js';
import { EXPANDED_HEAD, FC_LEAD, HEADS, column, countStep, figure, grid, notesHTML, stepList } from './result.js';
import { modelFigure, shapeInfoHTML } from './shape3d.js';
import { showing } from './model3d.js';
import { resonanceHTML } from './resonance.js';
import { count, fcs } from './text.js';

const BOND_SIGN = ['', '–', '=', '≡'];
// Outcomes of full searches finished off the keystroke (later.js), by text.
const FINISHED = new Map();

// Keeps the outcome of a full search for text, { r } or { message }, for
// the builder to show; returns nothing.
export function finished(text, outcome) {
  if (FINISHED.size >= 50) FINISHED.clear();
  FINISHED.set(text, outcome);
}

// Returns LEW.structure's record for text: a finished full search's, or a
// quick search's; throws the refusal, marked `budget` when only the quick
// budget ran out.
export function structureOf(text) {
  const done = FINISHED.get(text);
  if (!done) return LEW.structure(text, { quick: true });
  if (done.message !== undefined) throw Object.assign(new Error(done.message), done.hint ? { hint: done.hint } : {});
  return done.r;
}

// Returns the bonds of a structure counted by kind, "2 C–H, 1 C=O", in
// first-met order; `pick` chooses the bonds, `plain` writes each as single.
function bondKinds(r, pick, plain) {
  const kinds = new Map();
  for (const b of r.bonds) {
    if (!pick(b)) continue;
    const [x, y] = [r.atoms[b.a].el, r.atoms[b.b].el].sort((p, q) => (p === 'H') - (q === 'H') || (p < q ? -1 : p > q ? 1 : 0));
    const k = x + BOND_SIGN[plain ? 1 : b.order] + y;
    kinds.set(k, (kinds.get(k) || 0) + 1);
  }
  // Bonds between non-hydrogen atoms first, those to H after them.
  const list = [...kinds].sort(([x], [y]) => x.endsWith('H') - y.endsWith('H'));
  return list.map(([k, n]) => n + ' ' + k).join(', ');
}

// Returns the markup of the six-step derivation of a molecule's structure.
function moleculeSteps(r) {
  const s2 = html`<b>Skeleton:</b> ${r.skeleton} Bonded pairs: ${bondKinds(r, () => true, true)}.`;

  const n = r.bonds.length;
  const s3 = html`<b>Single bonds</b> between the bonded atoms: ${count(n, 'bond')} use ${2 * n} electrons.`;

  const left = r.total - 2 * n;
  const odd = r.atoms.some((a) => a.odd);
  const radical = odd ? ' — one electron is left unpaired (a free radical)' : '';
  const s4 = html`<b>Lone pairs:</b> the ${count(left, 'electron')} left after the single bonds complete the octets of the outer atoms first (H needs only 2), then go to the inner atoms${radical}.`;

  const multiple = r.bonds.filter((b) => b.order > 1);
  const around = r.electrons;
  const short = r.atoms.map((a, i) => [a, around[i]]).filter(([a, e]) => a.el !== 'H' && e < 8);
  const extra = multiple.reduce((s, b) => s + b.order - 1, 0);
  const made = multiple.length
    ? html`<b>Multiple bonds:</b> atoms still short of an octet share lone pairs of their neighbours, giving ${count(extra, 'more bond pair')}: ${bondKinds(r, (b) => b.order > 1)}.`
    : html`<b>No multiple bonds are needed.</b>`;
  const octets = short.length
    ? short.map(([a, e]) => a.el + ' has ' + e).join(', ')
      + (odd ? ' (an odd number of electrons leaves one atom short).' : ' (an incomplete octet, an exception).')
    : 'Every atom now has an octet (H two electrons).';
  const s5 = html`${made} ${octets}`;

  const charged = new Map();
  for (const a of r.atoms) {
    if (!a.fc) continue;
    const k = a.el + ' ' + fcs(a.fc);
    charged.set(k, (charged.get(k) || 0) + 1);
  }
  const listed = [...charged].map(([k, c]) => k + (c > 1 ? ' (× ' + c + ')' : ''));
  const total = r.atoms.reduce((s, a) => s + a.fc, 0);
  const others = listed.length ? listed.join(', ') + '; every other atom 0' : 'every atom 0';
  const s6 = html`${FC_LEAD}${others}. Sum = ${fcs(total)} = charge.`;

  return stepList([countStep(r.valence, r.charge, r.total), s2, s3, s4, s5, s6]);
}

// Returns { h, say }: the builder's output for a species with more than one
// central atom, record r of LEW.structure (the drawings with their
// description, the notes and the derivation) and its one-line summary for
// screen readers. v is the trimmed input, quoted as a short excerpt
// (escaped by drawMolecule).
export function moleculeView(v, r) {
  const q = TXT.excerpt(v);
  const say = q + ': ' + count(r.total, 'electron') + ', ' + r.atoms.length + ' atoms'
    + (r.resonance > 1 ? ', ' + r.resonance + ' resonance structures' : '') + '.';
  const partial = showing('charges');
  const drawing = figure(LEW.drawMolecule(r, 'Lewis structure of ' + q, { partial }), r, partial);
  const columns = [column(HEADS[r.heading], html`<div class="lfig">${drawing}${modelFigure(r, q, { switches: true })}</div>`,
    shapeInfoHTML(r, { list: true, why: true }), notesHTML(r.notes))];
  if (r.alt) {
    const x = r.alt;
    const gx = { atoms: x.atoms, bonds: x.bonds, charge: r.charge };
    const svg = html`<div class="lfig">${raw(LEW.drawMolecule(gx, 'Expanded-octet structure of ' + q, { partial }))}${modelFigure(gx, q + ', expanded octet')}</div>`;
    const forms = x.resonance > 1 ? ' and ' + x.resonance + ' resonance forms' : '';
    columns.push(column(EXPANDED_HEAD, svg, html`<p class="muted small">Atoms of period 3 and below may hold more than 8 electrons; this structure has smaller formal charges${forms}. ${x.note}</p>`));
  }
  return { h: html`${grid(columns)}${resonanceHTML(r, q)}${moleculeSteps(r)}`, say };
}
