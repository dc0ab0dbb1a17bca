// The builder's view of ionic compounds: the ions LEW.ionic splits a
// compound into, side by side (a metal cation as its symbol with no dots,
// every other ion in brackets with its charge), a note saying the compound
// is ionic and a short derivation; a group 1 or 2 metal ion typed alone
// shows its Lewis symbol. Each ion's picture is followed by its structure
// in words, and the builder's spoken summary gets one line for the whole.
// Every figure comes from LEW; the view only draws and words them.

import { html, raw } from './html.js';
import { column, grid, stepList } from './result.js';
import { andList, count, fcs, ionMark, times, typedMark } from './text.js';

// Canvas of a monatomic ion, in the units of LEW.draw's 380 × 320 canvas
// so that every ion of a row is drawn to one scale.
const ION_H = 160, ION_CY = 80;
const METAL_W = 120;
const ANION_W = 170, ANION_CX = 80;
const ION_LP = 28;  // centre to each lone pair, as on a central atom
const ION_GAP = 5;  // sideways offset of each dot of a pair

// Returns the markup of an ion's picture of width w with its label around
// its content (markup).
const ionFrame = (w, label, content) =>
  html`<svg viewBox="0 0 ${w} ${ION_H}" class="lsvg" role="img" aria-label="${label}">${content}</svg>`;

// Returns the markup of an ion's symbol, centred on x, with what follows
// the symbol inside its text element (markup).
const ionSymbol = (x, f, after) =>
  html`<text x="${x}" y="${ION_CY}" class="ac" text-anchor="middle" dominant-baseline="central">${f}${after}</text>`;

// Returns the markup of the dots of n lone pairs around an anion's symbol:
// a single pair to its right, more spaced evenly from the top.
function lonePairDots(n) {
  const dots = [];
  for (let k = 0; k < n; k++) {
    const a = (n === 1 ? 0 : -90 + k * 360 / n) * Math.PI / 180;
    const [c, s] = [Math.cos(a), Math.sin(a)];
    for (const side of [-1, 1]) {
      const cx = ANION_CX + ION_LP * c + side * ION_GAP * -s;
      const cy = ION_CY + ION_LP * s + side * ION_GAP * c;
      dots.push(html`<circle cx="${cx.toFixed(1)}" cy="${cy.toFixed(1)}" r="2.6" class="dt"/>`);
    }
  }
  return dots;
}

// Returns the SVG markup of one ion: a metal cation as its symbol and
// charge, a monatomic anion as its symbol with its lone pairs in brackets,
// a polyatomic ion as the builder draws it alone.
function ionSVG(x) {
  const label = 'Lewis symbol of ' + x.text;
  if (x.kind === 'polyatomic') {
    const s = x.build.octet;
    return raw(LEW.draw(s, x.build.info(s), x.charge, 'Lewis structure of ' + x.text));
  }
  if (x.kind === 'metal') {
    return ionFrame(METAL_W, label, ionSymbol(METAL_W / 2, x.f, html`<tspan class="chg" dy="-14">${ionMark(x.charge)}</tspan>`));
  }
  const l = ANION_CX - 44, r = ANION_CX + 44, t = ION_CY - 50, b = ION_CY + 50;
  return ionFrame(ANION_W, label, [
    html`<text x="${r + 6}" y="${t + 10}" class="chg">${ionMark(x.charge)}</text>`,
    html`<path d="M${l + 8},${t} L${l},${t} L${l},${b} L${l + 8},${b} M${r - 8},${t} L${r},${t} L${r},${b} L${r - 8},${b}" class="brk"/>`,
    lonePairDots(x.build.octet.cLP),
    ionSymbol(ANION_CX, x.f, ''),
  ]);
}

// Returns the structure graph of one ion: a metal cation as its bare atom,
// any other ion as its structure from the builder.
function ionGraph(x) {
  if (x.kind === 'metal') return { atoms: [{ el: x.f, lp: 0, odd: 0, fc: x.charge }], bonds: [], charge: x.charge };
  const s = x.build.octet;
  return LEW.graph(s, x.build.info(s), x.charge);
}

// Returns the markup of the row of ions of the typed text v, each kind once
// with its count before it and its structure in words, for screen readers,
// after its picture.
function ionRow(ions, v) {
  const ion = (x) => html`<span class="ion ${x.kind}">${x.n > 1 ? html`<span class="n">${x.n}</span>` : ''}${ionSVG(x)}<span class="vh">${LEW.describe(ionGraph(x))}</span></span>`;
  return html`<div class="ions" role="group" aria-label="${'Ions of ' + TXT.excerpt(v)}">${ions.map(ion)}</div>`;
}

// Returns the markup of the derivation's sentence for one ion of a compound.
function ionStep(x) {
  const each = x.n > 1 ? 'each ' : 'the ';
  const noble = (lead) => (x.noble ? lead + 'the electron arrangement of ' + x.noble : '');
  if (x.kind === 'metal') {
    const given = x.ve === 1 ? 'valence electron' : x.ve + ' valence electrons';
    return html`<b>${x.text}:</b> ${each}${x.f} atom has given away its ${given}, so ${x.text} is drawn with no dots${noble('; it has ')}.`;
  }
  if (x.kind === 'monatomic') {
    const gained = -x.charge;
    return html`<b>${x.text}:</b> ${each}${x.f} atom has gained ${count(gained, 'electron')}, giving it ${x.ve + gained} valence electrons (${count(x.build.octet.cLP, 'lone pair')})${noble(', ')}.`;
  }
  const name = x.name ? ' (' + x.name + ')' : '';
  return html`<b>${x.text}:</b> a polyatomic ion${name}, whose atoms are held together by covalent bonds; the whole ion carries a charge of ${fcs(x.charge)} (type ${x.f + typedMark(x.charge)} to see its structure built step by step).`;
}

// Returns the markup of an ionic compound sp typed as v: the ions, the note
// and the derivation.
function compoundHTML(sp, ions, v) {
  const f = raw(BAL.fHTML(sp));
  const sum = ions.map((x) => times(x.n) + '(' + fcs(x.charge) + ')').join(' + ');
  const steps = ions.map(ionStep).concat(html`<b>Charges balance:</b> ${sum} = 0, so ${f} is neutral.`);
  const names = andList(ions.map((x) => x.text));
  const note = html`<p class="note2"><b>Ionic compound:</b> ${f} is made of ${names} ions, held together by the attraction between their opposite charges, not by electron pairs shared between them.</p>`;
  return html`${grid([column('Lewis structures of the ions (ionic compound)', ionRow(ions, v), note)])}${stepList(steps)}`;
}

// Returns the markup of a metal ion x typed alone as v: its Lewis symbol
// and why it has no dots.
function loneHTML(x, v) {
  const given = x.ve === 1 ? 'its valence electron' : 'its ' + x.ve + ' valence electrons';
  const noble = x.noble ? '; it has the electron arrangement of ' + x.noble : '';
  const step = html`<b>Count valence electrons:</b> ${x.f} (${x.ve}) = ${x.ve}; subtract ${x.charge} for the positive charge → <b>0 electrons</b>.`;
  const why = html`<p class="muted small">${x.text} has given away ${given}, so its Lewis symbol has no dots${noble}.</p>`;
  return html`${grid([column('Lewis symbol of the ion', ionRow([x], v), why)])}${stepList([step])}`;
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
