// The builder's view of ionic compounds: the ions LEW.ionic splits a
// compound into, side by side (a metal cation as its symbol with no dots,
// every other ion in brackets with its charge), a note saying the compound
// is ionic and a short derivation; a group 1 or 2 metal ion typed alone
// shows its Lewis symbol. Each ion's picture is followed by its structure
// in words, and the builder's spoken summary gets one line for the whole.
// Every figure comes from LEW; the view only draws and words them.

import { html, raw } from './html.js';
import { column, grid, stepList } from './result.js';
import { andList, count, fcs, times, typedMark } from './text.js';

// Returns the SVG markup of one ion, drawn by the rules of every Lewis
// drawing in a frame no larger than it needs: a metal cation as its bare
// symbol and charge, a monatomic anion as its symbol with its lone pairs in
// brackets, a polyatomic ion as the builder draws it alone.
function ionSVG(x) {
  if (x.kind === 'polyatomic') {
    const s = x.build.octet;
    return raw(LEW.draw(s, x.build.info(s), x.charge, 'Lewis structure of ' + x.text, { tight: true }));
  }
  return raw(LEW.drawMolecule(ionGraph(x), 'Lewis symbol of ' + x.text, { tight: true }));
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
