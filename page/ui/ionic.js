// The builder's view of ionic compounds: the ions LEW.structure splits a
// compound into, side by side (a metal cation as its symbol with no dots,
// or with the pair Sn²⁺ and Pb²⁺ keep; every other ion in brackets with its
// charge, or as its formula where no dot structure is drawn), a note naming
// the compound and saying it is ionic, and a short derivation; a metal ion
// typed alone shows its Lewis symbol. Each ion's picture is followed by its
// structure in words, and the builder's spoken summary gets one line for
// the whole. Every figure comes from LEW; the view only draws and words them.

import { html, raw } from './html.js';
import { column, grid, stepList } from './result.js';
import { andList, count, fcs, times, typedMark } from './text.js';

// Canvas of an ion shown as its formula, where no dot structure is drawn.
const ION_H = 160, ION_CY = 80;
const FORMULA_W = 240;

// Returns n lone pairs in words: "a lone pair", "2 lone pairs".
const pairs = (n) => (n === 1 ? 'a lone pair' : count(n, 'lone pair'));

// Returns the markup of an ion's formula picture of width w with its label.
const ionFrame = (w, label, content) =>
  html`<svg viewBox="0 0 ${w} ${ION_H}" class="lsvg" style="--w:${w}" role="img" aria-label="${label}">${content}</svg>`;

// Returns the markup of an ion's formula, centred on x.
const ionSymbol = (x, f) =>
  html`<text x="${x}" y="${ION_CY}" class="at" text-anchor="middle" dominant-baseline="central">${f}</text>`;

// Returns the SVG markup of one ion, drawn by the rules of every Lewis
// drawing in a frame no larger than it needs: a metal cation as its bare
// symbol and charge (with the pair Sn²⁺ and Pb²⁺ keep), a monatomic anion
// as its symbol with its lone pairs in brackets, a polyatomic ion as the
// builder draws it alone, or as its formula where none is drawn.
function ionSVG(x) {
  if (x.kind === 'polyatomic') {
    if (x.build) {
      const s = x.build.octet;
      return raw(LEW.draw(s, x.build.info(s), x.charge, 'Lewis structure of ' + x.text, { tight: true }));
    }
    if (x.mol) return raw(LEW.drawMolecule(x.graph, 'Lewis structure of ' + x.text, { tight: true }));
    return ionFrame(FORMULA_W, 'Formula of ' + x.text + ', no dot structure drawn', ionSymbol(FORMULA_W / 2, x.text));
  }
  const atom = { el: x.f, lp: x.lp || 0, odd: 0, fc: x.charge };
  return raw(LEW.drawMolecule({ atoms: [atom], bonds: [], charge: x.charge }, 'Lewis symbol of ' + x.text, { tight: true }));
}

// Returns the markup of the row of ions of the typed text v, each kind once
// with its count before it and its structure in words (or why none is
// drawn), for screen readers, after its picture.
function ionRow(ions, v) {
  const words = (x) => (x.graph ? LEW.describe(x.graph) : x.note);
  const ion = (x) => html`<span class="ion ${x.kind}${x.note ? ' formula' : ''}">${x.n > 1 ? html`<span class="n">${x.n}</span>` : ''}${ionSVG(x)}<span class="vh">${words(x)}</span></span>`;
  return html`<div class="ions" role="group" aria-label="${'Ions of ' + TXT.excerpt(v)}">${ions.map(ion)}</div>`;
}

// Returns the clause on a metal whose charge the anions fixed, or '' for
// one with a single charge.
function fixedText(x) {
  if (x.charges.length < 2) return '';
  return '; ' + x.f + ' forms ions of charge ' + x.charges.map(fcs).join(' and ') + ', and the charges of the anions fix it here at '
    + fcs(x.charge) + ', so it is named ' + x.name;
}

// Returns the markup of the derivation's sentence for one ion of a compound.
function ionStep(x) {
  const each = x.n > 1 ? 'each ' : 'the ';
  const noble = (lead) => (x.noble ? lead + 'the electron arrangement of ' + x.noble : '');
  if (x.kind === 'metal' && x.d) {
    return html`<b>${x.text}:</b> ${each}${x.f} atom has given away ${count(x.charge, 'electron')}${fixedText(x)}.`;
  }
  if (x.kind === 'metal' && x.lp) {
    return html`<b>${x.text}:</b> ${each}${x.f} atom has given away ${x.charge} of its ${x.ve} valence electrons and keeps the other ${x.ve - x.charge} as ${pairs(x.lp)}.`;
  }
  if (x.kind === 'metal') {
    const given = x.ve === 1 ? 'valence electron' : x.ve + ' valence electrons';
    return html`<b>${x.text}:</b> ${each}${x.f} atom has given away its ${given}, so ${x.text} is drawn with no dots${noble('; it has ')}.`;
  }
  if (x.kind === 'monatomic') {
    const gained = -x.charge;
    return html`<b>${x.text}:</b> ${each}${x.f} atom has gained ${count(gained, 'electron')}, giving it ${x.ve + gained} valence electrons (${count(x.lp, 'lone pair')})${noble(', ')}.`;
  }
  const lead = html`<b>${x.text}:</b> a polyatomic ion (${x.name}), whose atoms are held together by covalent bonds; the whole ion carries a charge of ${fcs(x.charge)}`;
  if (x.note) return html`${lead}. ${x.note}`;
  return html`${lead} (type ${x.f + typedMark(x.charge)} to see its structure built step by step).`;
}

// Returns the markup of the note on the d-block cations of ions, said once,
// or ''.
function dNote(ions) {
  const d = ions.filter((x) => x.d).map((x) => x.text);
  if (!d.length) return '';
  const one = d.length === 1;
  return html`<p class="muted small">Lewis symbols show only s and p valence electrons, so ${one ? 'the transition-metal ion' : 'the transition-metal ions'} ${andList(d)} ${one ? 'is' : 'are'} drawn with no dots: the electrons ${one ? 'it keeps are' : 'they keep are'} d electrons.</p>`;
}

// Returns the markup of an ionic compound sp typed as v: the ions, the note
// and the derivation.
function compoundHTML(sp, res, v) {
  const { ions, name } = res;
  const f = raw(BAL.fHTML(sp));
  const sum = ions.map((x) => times(x.n) + '(' + fcs(x.charge) + ')').join(' + ');
  const steps = ions.map(ionStep).concat(html`<b>Charges balance:</b> ${sum} = 0, so ${f} is neutral.`);
  const names = andList(ions.map((x) => x.text));
  const called = name ? html`, ${name},` : '';
  const note = html`<p class="note2"><b>Ionic compound:</b> ${f}${called} is made of ${names} ions, held together by the attraction between their opposite charges, not by electron pairs shared between them.</p>`;
  return html`${grid([column('Lewis structures of the ions (ionic compound)', ionRow(ions, v), note, dNote(ions))])}${stepList(steps)}`;
}

// Returns the markup of a metal ion x typed alone as v: its Lewis symbol
// and why it has the dots it has.
function loneHTML(x, v) {
  let why, step;
  if (x.d) {
    why = html`${x.text}, ${x.name}: Lewis symbols show only s and p valence electrons, and the electrons ${x.f} keeps after giving away ${count(x.charge, 'electron')} are d electrons, so its Lewis symbol has no dots.`;
    step = html`<b>Electrons given away:</b> the charge ${fcs(x.charge)} means the ${x.f} atom has given away ${count(x.charge, 'electron')}.`;
  } else {
    const left = x.ve - x.charge;
    const given = x.ve === 1 ? 'its valence electron' : left ? x.charge + ' of its ' + x.ve + ' valence electrons' : 'its ' + x.ve + ' valence electrons';
    const noble = x.noble ? '; it has the electron arrangement of ' + x.noble : '';
    const dots = left ? ' and keeps the other ' + left + ' as ' + pairs(x.lp) : ', so its Lewis symbol has no dots';
    why = html`${x.text} has given away ${given}${dots}${noble}.`;
    step = html`<b>Count valence electrons:</b> ${x.f} (${x.ve}) = ${x.ve}; subtract ${x.charge} for the positive charge → <b>${count(left, 'electron')}</b>.`;
  }
  return html`${grid([column('Lewis symbol of the ion', ionRow([x], v), html`<p class="muted small">${why}</p>`)])}${stepList([step])}`;
}

// Returns { h, say } for the text v of an ionic compound or a metal ion
// alone, given LEW.structure's record res for it: the markup and the
// one-line summary.
export function ionicView(v, res) {
  const sp = BAL.parseSpecies(v);
  if (!res.compound) {
    const x = res.ions[0];
    const dots = x.lp ? count(x.lp, 'lone pair') : 'no dots';
    return { h: loneHTML(x, v), say: TXT.excerpt(v) + ': the ion ' + x.text + ', whose Lewis symbol has ' + dots + '.' };
  }
  const names = res.ions.map((x) => (x.n > 1 ? x.n + ' ' : '') + x.text);
  const called = res.name ? res.name + ', ' : '';
  return { h: compoundHTML(sp, res, v), say: TXT.excerpt(v) + ': ' + called + 'an ionic compound of ' + andList(names) + ' ions.' };
}
