// Builder view, ionic compounds: the ions LEW.ionic splits a compound into,
// side by side (a metal cation as its symbol with no dots, every other ion
// in brackets with its charge), a note saying the compound is ionic and a
// short derivation; a group 1 or 2 metal ion typed alone shows its Lewis
// symbol. Every figure comes from LEW; the view only draws and words them.
// Each ion's picture is followed by its structure in words, and the
// builder's spoken summary gets one line for the whole.
// Uses esc and fcs from the builder section (function declarations, so
// they are ready however the sections are ordered).

import { esc, fcs } from './builder.js';

// Canvas of a monatomic ion, in the units of LEW.draw's 380 × 320 canvas
// so that every ion of a row is drawn to one scale.
const ION_H = 160, ION_CY = 80;
const METAL_W = 120;
const ANION_W = 170, ANION_CX = 80;
const ION_LP = 28;  // centre to each lone pair, as on a central atom
const ION_GAP = 5;  // sideways offset of each dot of a pair

// Returns a charge as the ion mark writes it: "+", "2+", "3−".
const ionMark = (q) => (Math.abs(q) > 1 ? Math.abs(q) : '') + (q > 0 ? '+' : '\u2212');

// Returns the charge as it is typed into the builder: "^2-", "^+".
const typedMark = (q) => '^' + (Math.abs(q) > 1 ? Math.abs(q) : '') + (q > 0 ? '+' : '-');

// Returns "A", "A and B" or "A, B and C".
const andList = (xs) => (xs.length < 2 ? xs.join('') : xs.slice(0, -1).join(', ') + ' and ' + xs[xs.length - 1]);

// Returns the opening tag of an ion's picture of width w with its label.
const ionSvgOpen = (w, label) =>
  `<svg viewBox="0 0 ${w} ${ION_H}" class="lsvg" role="img" aria-label="${esc(label)}">`;

// Returns the SVG markup of one ion: a metal cation as its symbol and
// charge, a monatomic anion as its symbol with its lone pairs in brackets,
// a polyatomic ion as the builder draws it alone.
function ionSVG(x) {
  if (x.kind === 'polyatomic') {
    const s = x.build.octet;
    return LEW.draw(s, x.build.info(s), x.charge, 'Lewis structure of ' + x.text);
  }
  const sym = `<text x="${x.kind === 'metal' ? METAL_W / 2 : ANION_CX}" y="${ION_CY}" class="ac"`
    + ` text-anchor="middle" dominant-baseline="central">${esc(x.f)}`;
  if (x.kind === 'metal') {
    return ionSvgOpen(METAL_W, 'Lewis symbol of ' + x.text)
      + sym + `<tspan class="chg" dy="-14">${ionMark(x.charge)}</tspan></text></svg>`;
  }
  // Lone pairs around the symbol: a single pair to its right, more spaced
  // evenly from the top.
  const n = x.build.octet.cLP;
  let dots = '';
  for (let k = 0; k < n; k++) {
    const a = (n === 1 ? 0 : -90 + k * 360 / n) * Math.PI / 180;
    const [c, s] = [Math.cos(a), Math.sin(a)];
    for (const side of [-1, 1]) {
      const cx = ANION_CX + ION_LP * c + side * ION_GAP * -s;
      const cy = ION_CY + ION_LP * s + side * ION_GAP * c;
      dots += `<circle cx="${cx.toFixed(1)}" cy="${cy.toFixed(1)}" r="2.6" class="dt"/>`;
    }
  }
  const l = ANION_CX - 44, r = ANION_CX + 44, t = ION_CY - 50, b = ION_CY + 50;
  return ionSvgOpen(ANION_W, 'Lewis symbol of ' + x.text)
    + `<text x="${r + 6}" y="${t + 10}" class="chg">${ionMark(x.charge)}</text>`
    + `<path d="M${l + 8},${t} L${l},${t} L${l},${b} L${l + 8},${b} M${r - 8},${t} L${r},${t} L${r},${b} L${r - 8},${b}" class="brk"/>`
    + dots + sym + '</text></svg>';
}

// Returns the structure graph of one ion: a metal cation as its bare atom,
// any other ion as its structure from the builder.
function ionGraph(x) {
  if (x.kind === 'metal') return { atoms: [{ el: x.f, lp: 0, odd: 0, fc: x.charge }], bonds: [], charge: x.charge };
  const s = x.build.octet;
  return LEW.graph(s, x.build.info(s), x.charge);
}

// Returns the row of ions, each kind once with its count before it and its
// structure in words, for screen readers, after its picture.
function ionRow(ions, v) {
  return `<div class="ions" role="group" aria-label="${esc('Ions of ' + TXT.excerpt(v))}">`
    + ions.map((x) => `<span class="ion ${x.kind}">`
      + (x.n > 1 ? `<span class="n">${x.n}</span>` : '') + ionSVG(x)
      + '<span class="vh">' + esc(LEW.describe(ionGraph(x))) + '</span></span>').join('')
    + '</div>';
}

// Returns the derivation's sentence for one ion of a compound.
function ionStep(x) {
  const t = esc(x.text);
  const each = x.n > 1 ? 'each ' : 'the ';
  if (x.kind === 'metal') {
    return '<b>' + t + ':</b> ' + each + esc(x.f) + ' atom has given away its '
      + (x.ve === 1 ? 'valence electron' : x.ve + ' valence electrons') + ', so ' + t
      + ' is drawn with no dots' + (x.noble ? '; it has the electron arrangement of ' + esc(x.noble) : '') + '.';
  }
  if (x.kind === 'monatomic') {
    const gained = -x.charge;
    const lp = x.build.octet.cLP;
    return '<b>' + t + ':</b> ' + each + esc(x.f) + ' atom has gained ' + gained + ' electron'
      + (gained === 1 ? '' : 's') + ', giving it ' + (x.ve + gained) + ' valence electrons (' + lp + ' lone pair'
      + (lp === 1 ? '' : 's') + ')' + (x.noble ? ', the electron arrangement of ' + esc(x.noble) : '') + '.';
  }
  return '<b>' + t + ':</b> a polyatomic ion' + (x.name ? ' (' + esc(x.name) + ')' : '') + ', whose atoms are'
    + ' held together by covalent bonds; the whole ion carries a charge of ' + fcs(x.charge) + ' (type '
    + esc(x.f + typedMark(x.charge)) + ' to see its structure built step by step).';
}

// Returns the markup of an ionic compound: the ions, the note and the derivation.
function compoundHTML(sp, ions, v) {
  const f = BAL.fHTML(sp);
  const sum = ions.map((x) => (x.n > 1 ? x.n + ' × ' : '') + '(' + fcs(x.charge) + ')').join(' + ');
  const steps = ions.map(ionStep).concat('<b>Charges balance:</b> ' + sum + ' = 0, so ' + f + ' is neutral.');
  return '<div class="lgrid"><div><h3>Lewis structures of the ions (ionic compound)</h3>' + ionRow(ions, v)
    + '<p class="note2"><b>Ionic compound:</b> ' + f + ' is made of ' + andList(ions.map((x) => esc(x.text)))
    + ' ions, held together by the attraction between their opposite charges, not by electron pairs shared'
    + ' between them.</p></div></div>'
    + '<ol class="steps"><li>' + steps.join('</li><li>') + '</li></ol>';
}

// Returns the markup of a metal ion typed alone: its Lewis symbol and why it has no dots.
function loneHTML(x, v) {
  const t = esc(x.text);
  const q = x.charge;
  return '<div class="lgrid"><div><h3>Lewis symbol of the ion</h3>' + ionRow([x], v)
    + '<p class="muted small">' + t + ' has given away ' + (x.ve === 1 ? 'its valence electron' : 'its ' + x.ve
      + ' valence electrons') + ', so its Lewis symbol has no dots'
    + (x.noble ? '; it has the electron arrangement of ' + esc(x.noble) : '') + '.</p></div></div>'
    + '<ol class="steps"><li><b>Count valence electrons:</b> ' + esc(x.f) + ' (' + x.ve + ') = ' + x.ve
    + '; subtract ' + q + ' for the positive charge → <b>0 electrons</b>.</li></ol>';
}

// Returns { h, say } for text that names an ionic compound or a metal ion
// alone: the markup and the one-line summary (text); or null: the covalent
// builder then takes the text (and words any error in it). Throws the
// engine's sentence for a metal compound it cannot split into ions.
export function ionicView(v) {
  let sp;
  try {
    sp = BAL.parseSpecies(v);
  } catch {
    return null;
  }
  const res = LEW.ionic(sp);
  if (!res) return null;
  if (!res.compound) {
    const x = res.ions[0];
    return { h: loneHTML(x, v), say: TXT.excerpt(v) + ': the ion ' + x.text + ', whose Lewis symbol has no dots.' };
  }
  const names = res.ions.map((x) => (x.n > 1 ? x.n + ' ' : '') + x.text);
  return { h: compoundHTML(sp, res.ions, v), say: TXT.excerpt(v) + ': an ionic compound of ' + andList(names) + ' ions.' };
}
