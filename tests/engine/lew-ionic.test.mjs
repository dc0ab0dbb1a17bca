// LEW.ionic: which species are ionic, the ions they
// split into, the records the builder view draws from, and refusals.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL, LEW } from '../../page/engine/index.js';
import { prng } from './prng.mjs';

const ionic = (f) => LEW.ionic(BAL.parseSpecies(f));
// A split as the table writes it: "2 Na⁺ + O²⁻", "alone: Na⁺", or null.
const written = (r) => (r === null ? null : (r.compound ? '' : 'alone: ')
  + r.ions.map((x) => (x.n > 1 ? x.n + ' ' : '') + x.text).join(' + '));

// [input, split]: the compounds of a group 1 or 2 metal or of ammonium, the
// metal ions alone, and what stays with the covalent builder (null).
const SPLITS = [
  ['NaCl', 'Na⁺ + Cl⁻'], ['LiF', 'Li⁺ + F⁻'], ['KBr', 'K⁺ + Br⁻'], ['CsI', 'Cs⁺ + I⁻'],
  ['MgCl2', 'Mg²⁺ + 2 Cl⁻'], ['CaF2', 'Ca²⁺ + 2 F⁻'], ['MgO', 'Mg²⁺ + O²⁻'], ['CaO', 'Ca²⁺ + O²⁻'],
  ['BaO', 'Ba²⁺ + O²⁻'], ['Na2O', '2 Na⁺ + O²⁻'], ['K2S', '2 K⁺ + S²⁻'], ['Li3N', '3 Li⁺ + N³⁻'],
  ['Mg3N2', '3 Mg²⁺ + 2 N³⁻'], ['LiH', 'Li⁺ + H⁻'], ['CaH2', 'Ca²⁺ + 2 H⁻'],
  ['NaOH', 'Na⁺ + OH⁻'], ['Ca(OH)2', 'Ca²⁺ + 2 OH⁻'], ['KNO3', 'K⁺ + NO₃⁻'], ['Na2SO4', '2 Na⁺ + SO₄²⁻'],
  ['Mg3(PO4)2', '3 Mg²⁺ + 2 PO₄³⁻'], ['NaHCO3', 'Na⁺ + HCO₃⁻'], ['NaH2PO4', 'Na⁺ + H₂PO₄⁻'],
  ['LiAlH4', 'Li⁺ + AlH₄⁻'], ['NaCl(aq)', 'Na⁺ + Cl⁻'],
  // One-element groups that share the charge: peroxide, superoxide, carbide, azide.
  ['Na2O2', '2 Na⁺ + O₂²⁻'], ['BaO2', 'Ba²⁺ + O₂²⁻'], ['KO2', 'K⁺ + O₂⁻'], ['CaC2', 'Ca²⁺ + C₂²⁻'],
  ['NaN3', 'Na⁺ + N₃⁻'],
  // Ammonium, and two anion kinds in the order the formula names them.
  ['NH4Cl', 'NH₄⁺ + Cl⁻'], ['NH4NO3', 'NH₄⁺ + NO₃⁻'], ['(NH4)2SO4', '2 NH₄⁺ + SO₄²⁻'],
  ['Mg(OH)Cl', 'Mg²⁺ + OH⁻ + Cl⁻'], ['Ca5(PO4)3OH', '5 Ca²⁺ + 3 PO₄³⁻ + OH⁻'],
  // A group 1 or 2 metal ion alone.
  ['Na^+', 'alone: Na⁺'], ['Mg^2+', 'alone: Mg²⁺'], ['K⁺', 'alone: K⁺'], ['Ba^2+', 'alone: Ba²⁺'],
  // Covalent: beryllium, other metals, ions alone, no metal, no element
  // besides the metals, an element the builder does not support.
  ['BeCl2', null], ['Be^2+', null], ['AlCl3', null], ['Fe2O3', null], ['NaMnO4', null], ['NH4^+', null],
  ['Cl^-', null], ['H^+', null], ['Na^2+', null], ['NaCl^-', null], ['Na', null], ['NaK', null], ['H2O', null],
  ['e^-', null], ['NaCl·0.5H2O', null], ['Na4503599627370496Cl4503599627370496', null],
];

// [input, metal named]: a compound of an ionic metal with no split is
// refused rather than drawn around the metal atom: charges that do not
// cancel, an absurd mixture of oxide and peroxide, anions the builder cannot
// draw (more than one central atom) and hydrates.
const REFUSED = [['NaCl2', 'Na'], ['MgCl', 'Mg'], ['KO', 'K'], ['Na4O3', 'Na'], ['Na2S2O3', 'Na'],
  ['CH3COONa', 'Na'], ['CaCl2·2H2O', 'Ca'], ['CsCl2', 'Cs'], ['NH4ClK', 'K']];
const noSplit = (m) => m + ' forms ions, but this formula does not split into ions the builder knows'
  + ' (such as Cl⁻, O²⁻, OH⁻, NO₃⁻, SO₄²⁻ or NH₄⁺) with charges that cancel.';

test('ionic compounds split into their ions, a metal compound with no split is refused, the rest stays covalent', () => {
  for (const [f, want] of SPLITS) assert.equal(written(ionic(f)), want, f);
  for (const [f, m] of REFUSED) assert.throws(() => ionic(f), { message: noSplit(m) }, f);
});

test('each ion carries what the view draws and words: kind, electrons, noble gas, structure', () => {
  const ions = [...ionic('NaCl').ions, ...ionic('NH4NO3').ions, ...ionic('LiH').ions, ...ionic('BaO').ions];
  const got = ions.map((x) => [x.f, x.charge, x.n, x.kind, x.name, x.ve, x.noble,
    x.build && x.build.central, x.build && x.build.octet.cLP]);
  assert.deepStrictEqual(got, [
    ['Na', 1, 1, 'metal', null, 1, 'Ne', null, null],
    ['Cl', -1, 1, 'monatomic', null, 7, 'Ar', 'Cl', 4],
    ['NH4', 1, 1, 'polyatomic', 'ammonium', null, null, 'N', 0],
    ['NO3', -1, 1, 'polyatomic', 'nitrate', null, null, 'N', 0],
    ['Li', 1, 1, 'metal', null, 1, 'He', null, null],
    ['H', -1, 1, 'monatomic', null, 1, 'He', 'H', 1],
    ['Ba', 2, 1, 'metal', null, 2, 'Xe', null, null],
    ['O', -2, 1, 'monatomic', null, 6, 'Ne', 'O', 4],
  ]);
  // A polyatomic ion's structure is the builder's own for that ion.
  const so4 = ionic('Na2SO4').ions[1].build;
  assert.deepStrictEqual(so4.octet, LEW.build(BAL.parseSpecies('SO4^2-')).octet);
});

// Random formulas of metals, non-metals and groups: every split conserves
// each element, cancels the charges and never throws.
test('every split conserves the formula and cancels the charges', () => {
  const rnd = prng(13);
  const parts = ['Na', 'Mg', 'K', 'Ca', 'Li', 'Ba', 'Be', 'Al', 'H', 'O', 'S', 'N', 'Cl', 'F', 'C', 'P', '(OH)', '(SO4)',
    '(NO3)', '(PO4)', '(CO3)', 'NH4', 'O2'];
  let split = 0;
  for (let i = 0; i < 3000; i++) {
    let f = '';
    for (let k = 1 + Math.floor(rnd() * 3); k > 0; k--) f += parts[Math.floor(rnd() * parts.length)] + (rnd() < 0.5 ? 1 + Math.floor(rnd() * 4) : '');
    let sp;
    try {
      sp = BAL.parseSpecies(f);
    } catch {
      continue;
    }
    let r;
    try {
      r = LEW.ionic(sp);
    } catch (err) {
      assert.match(err.message, / forms ions, but this formula does not split into ions the builder knows/, f);
      continue;
    }
    if (r === null) continue;
    split++;
    const sum = {};
    let q = 0;
    for (const x of r.ions) {
      q += x.n * x.charge;
      for (const [el, n] of Object.entries(BAL.parseSpecies(x.f).counts)) sum[el] = (sum[el] || 0) + x.n * n;
      if (x.kind !== 'metal') assert.ok(x.build, `${f}: ${x.f} has a structure`);
    }
    assert.deepStrictEqual(Object.entries(sum).sort(), Object.entries(sp.counts).sort(), `${f}: atoms`);
    assert.equal(q, sp.charge, `${f}: charges`);
  }
  assert.ok(split > 100, `the sweep reached ionic compounds (${split})`);
});
