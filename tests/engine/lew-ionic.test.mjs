// LEW.ionic: which species are ionic, the ions they split into and the
// compound's name, the records the builder view draws from, and refusals.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL, LEW } from '../../page/engine/index.js';
import { prng } from './prng.mjs';

const ionic = (f) => LEW.ionic(BAL.parseSpecies(f));
// An ion as typed: its count, formula and charge, "3 SO4^2-".
const typed = (x) => (x.n > 1 ? x.n + ' ' : '') + x.f + '^' + (Math.abs(x.charge) > 1 ? Math.abs(x.charge) : '') + (x.charge > 0 ? '+' : '-');
// A split as the table writes it: "2 Na^+ + O^2-", "alone: Na^+", or null.
const written = (r) => (r === null ? null : (r.compound ? '' : 'alone: ') + r.ions.map(typed).join(' + '));

// [input, split, name]: the compounds of a metal or of ammonium, the metal
// ions alone, and what stays with the covalent builder (null).
const SPLITS = [
  ['NaCl', 'Na^+ + Cl^-', 'sodium chloride'], ['LiF', 'Li^+ + F^-', 'lithium fluoride'],
  ['CsI', 'Cs^+ + I^-', 'caesium iodide'], ['MgCl2', 'Mg^2+ + 2 Cl^-', 'magnesium chloride'],
  ['Na2O', '2 Na^+ + O^2-', 'sodium oxide'], ['Li3N', '3 Li^+ + N^3-', 'lithium nitride'],
  ['Mg3N2', '3 Mg^2+ + 2 N^3-', 'magnesium nitride'], ['CaH2', 'Ca^2+ + 2 H^-', 'calcium hydride'],
  ['Ca(OH)2', 'Ca^2+ + 2 OH^-', 'calcium hydroxide'], ['Mg3(PO4)2', '3 Mg^2+ + 2 PO4^3-', 'magnesium phosphate'],
  ['LiAlH4', 'Li^+ + AlH4^-', 'lithium tetrahydridoaluminate'], ['NaCl(aq)', 'Na^+ + Cl^-', 'sodium chloride'],
  // One-element groups that share the charge: with group 1 and 2 metals only.
  ['Na2O2', '2 Na^+ + O2^2-', 'sodium peroxide'], ['KO2', 'K^+ + O2^-', 'potassium superoxide'],
  ['CaC2', 'Ca^2+ + C2^2-', 'calcium carbide'], ['NaN3', 'Na^+ + N3^-', 'sodium azide'],
  // Ammonium, and two anion kinds in the order the formula names them (no name).
  ['NH4Cl', 'NH4^+ + Cl^-', 'ammonium chloride'], ['(NH4)2SO4', '2 NH4^+ + SO4^2-', 'ammonium sulfate'],
  ['Mg(OH)Cl', 'Mg^2+ + OH^- + Cl^-', null], ['Ca5(PO4)3OH', '5 Ca^2+ + 3 PO4^3- + OH^-', null],
  // More anions, whichever way round the formula is written.
  ['CH3COONa', 'Na^+ + CH3COO^-', 'sodium acetate'], ['NaC2H3O2', 'Na^+ + CH3COO^-', 'sodium acetate'],
  ['Ca(CH3COO)2', 'Ca^2+ + 2 CH3COO^-', 'calcium acetate'], ['NH4CH3COO', 'NH4^+ + CH3COO^-', 'ammonium acetate'],
  ['Na2S2O3', '2 Na^+ + S2O3^2-', 'sodium thiosulfate'], ['Na2C2O4', '2 Na^+ + C2O4^2-', 'sodium oxalate'],
  ['KMnO4', 'K^+ + MnO4^-', 'potassium permanganate'], ['K2Cr2O7', '2 K^+ + Cr2O7^2-', 'potassium dichromate'],
  ['K2CrO4', '2 K^+ + CrO4^2-', 'potassium chromate'], ['(NH4)2Cr2O7', '2 NH4^+ + Cr2O7^2-', 'ammonium dichromate'],
  ['NaClO', 'Na^+ + ClO^-', 'sodium hypochlorite'], ['NaClO2', 'Na^+ + ClO2^-', 'sodium chlorite'],
  ['KClO3', 'K^+ + ClO3^-', 'potassium chlorate'], ['KClO4', 'K^+ + ClO4^-', 'potassium perchlorate'],
  ['NaNO2', 'Na^+ + NO2^-', 'sodium nitrite'], ['Na2SO3', '2 Na^+ + SO3^2-', 'sodium sulfite'],
  ['KCN', 'K^+ + CN^-', 'potassium cyanide'], ['KSCN', 'K^+ + SCN^-', 'potassium thiocyanate'],
  ['NaHCO3', 'Na^+ + HCO3^-', 'sodium hydrogen carbonate'], ['NaHSO4', 'Na^+ + HSO4^-', 'sodium hydrogen sulfate'],
  ['Na2HPO4', '2 Na^+ + HPO4^2-', 'sodium hydrogen phosphate'], ['NaH2PO4', 'Na^+ + H2PO4^-', 'sodium dihydrogen phosphate'],
  // Aluminium and the transition and post-transition metals: the charge is
  // the one the anions fix, named with a numeral unless the metal has one charge.
  ['Al2O3', '2 Al^3+ + 3 O^2-', 'aluminium oxide'], ['AlF3', 'Al^3+ + 3 F^-', 'aluminium fluoride'],
  ['Al2(SO4)3', '2 Al^3+ + 3 SO4^2-', 'aluminium sulfate'], ['Al(OH)3', 'Al^3+ + 3 OH^-', 'aluminium hydroxide'],
  ['FeCl3', 'Fe^3+ + 3 Cl^-', 'iron(III) chloride'], ['FeCl2', 'Fe^2+ + 2 Cl^-', 'iron(II) chloride'],
  ['Fe2O3', '2 Fe^3+ + 3 O^2-', 'iron(III) oxide'], ['FeSO4', 'Fe^2+ + SO4^2-', 'iron(II) sulfate'],
  ['CuSO4', 'Cu^2+ + SO4^2-', 'copper(II) sulfate'], ['Cu2O', '2 Cu^+ + O^2-', 'copper(I) oxide'],
  ['CuCl', 'Cu^+ + Cl^-', 'copper(I) chloride'], ['ZnS', 'Zn^2+ + S^2-', 'zinc sulfide'],
  ['AgCl', 'Ag^+ + Cl^-', 'silver chloride'], ['AgNO3', 'Ag^+ + NO3^-', 'silver nitrate'],
  ['NiCl2', 'Ni^2+ + 2 Cl^-', 'nickel(II) chloride'], ['CoCl2', 'Co^2+ + 2 Cl^-', 'cobalt(II) chloride'],
  ['MnSO4', 'Mn^2+ + SO4^2-', 'manganese(II) sulfate'], ['Cr2(SO4)3', '2 Cr^3+ + 3 SO4^2-', 'chromium(III) sulfate'],
  ['Pb(NO3)2', 'Pb^2+ + 2 NO3^-', 'lead(II) nitrate'], ['SnCl2', 'Sn^2+ + 2 Cl^-', 'tin(II) chloride'],
  ['Pb(CH3COO)2', 'Pb^2+ + 2 CH3COO^-', 'lead(II) acetate'], ['KAl(SO4)2', 'K^+ + Al^3+ + 2 SO4^2-', null],
  ['Fe(SCN)3', 'Fe^3+ + 3 SCN^-', 'iron(III) thiocyanate'], ['Fe(MnO4)2', 'Fe^2+ + 2 MnO4^-', 'iron(II) permanganate'],
  // A metal ion alone, at one of its charges.
  ['Na^+', 'alone: Na^+', null], ['Mg^2+', 'alone: Mg^2+', null], ['K⁺', 'alone: K^+', null],
  ['Fe^3+', 'alone: Fe^3+', null], ['Cu^+', 'alone: Cu^+', null], ['Al^3+', 'alone: Al^3+', null],
  ['Sn^2+', 'alone: Sn^2+', null],
  // Covalent as textbooks draw them: beryllium; Al³⁺, Sn⁴⁺, Pb⁴⁺ with H, Cl, Br, I.
  ['BeCl2', null], ['BeF2', null], ['Be^2+', null], ['AlCl3', null], ['AlBr3', null], ['AlI3', null],
  ['Al2Cl6', null], ['AlH3', null], ['SnCl4', null], ['SnH4', null], ['PbCl4', null],
  // Not compounds of a metal with non-metals, or not at a charge of the table.
  ['Fe^4+', null], ['Fe', null], ['NH4^+', null], ['Cl^-', null], ['H^+', null], ['Na^2+', null],
  ['NaCl^-', null], ['Na', null], ['NaK', null], ['H2O', null], ['e^-', null], ['MnO4^-', null],
  ['NaCl·0.5H2O', null], ['Na4503599627370496Cl4503599627370496', null],
];

// Returns the refusal of a metal compound with no split.
const noSplit = (m, ions) => m + ' forms ' + ions + ' ions, but '
  + (ions.includes(' or ') ? 'with neither charge does this formula split into' : 'this formula does not split into ' + ions + ' and')
  + ' ions the builder knows (such as Cl⁻, O²⁻, OH⁻, NO₃⁻, SO₄²⁻ or NH₄⁺) with charges that cancel.';

// Returns the refusal of a complex salt of the metal m.
const complex = (m) => 'This formula holds a complex ion, in which groups are bonded to ' + m + '; the builder does not draw complex ions.';

// [input, message]: a metal compound with no split, or two, is refused
// rather than drawn around the metal atom: charges that do not cancel, an
// absurd mixture of oxide and peroxide, a higher charge the table does not
// hold (MnO₂, SnO₂), a mixed-charge oxide, hydrates, charges that can be
// shared out two ways, and complex salts.
const REFUSED = [
  ['NaCl2', noSplit('Na', 'Na⁺')], ['MgCl', noSplit('Mg', 'Mg²⁺')], ['Na4O3', noSplit('Na', 'Na⁺')],
  ['CaCl2·2H2O', noSplit('Ca', 'Ca²⁺')], ['NH4ClK', noSplit('K', 'K⁺')], ['CH3CH2ONa', noSplit('Na', 'Na⁺')],
  ['MnO2', noSplit('Mn', 'Mn²⁺')], ['SnO2', noSplit('Sn', 'Sn²⁺')], ['PbO2', noSplit('Pb', 'Pb²⁺')],
  ['Fe3O4', noSplit('Fe', 'Fe²⁺ or Fe³⁺')], ['FeCl4', noSplit('Fe', 'Fe²⁺ or Fe³⁺')], ['AlCl2', noSplit('Al', 'Al³⁺')],
  ['CuFeS2', 'The charges in this formula can be shared among Cu and Fe in more than one way, so the builder cannot tell which ions it holds.'],
  // Complex salts: groups bonded to the metal, not ions of their own.
  ['K3[Fe(CN)6]', complex('Fe')], ['K4Fe(CN)6', complex('Fe')], ['[Cu(NH3)4]SO4', complex('Cu')], ['Na[Al(OH)4]', complex('Al')],
];

test('ionic compounds split into their ions and are named, a metal compound with no split is refused, the rest stays covalent', () => {
  for (const [f, want, name] of SPLITS) {
    const r = ionic(f);
    assert.equal(written(r), want, f);
    if (r) assert.equal(r.name, name, f + ': name');
  }
  for (const [f, message] of REFUSED) assert.throws(() => ionic(f), { message }, f);
});

test('each ion carries what the view draws and words: kind, name, charges, electrons, structure', () => {
  const pick = (f) => ionic(f).ions.map((x) => [x.f, x.kind, x.name, x.charges, x.ve, x.noble, x.lp, x.d,
    x.build ? 'one' : x.mol ? 'several' : x.note ? 'none' : null]);
  assert.deepStrictEqual([...pick('NaCl'), ...pick('NH4NO3'), ...pick('LiH'), ...pick('Al2O3')], [
    ['Na', 'metal', 'sodium', [1], 1, 'Ne', 0, false, null],
    ['Cl', 'monatomic', 'chloride', null, 7, 'Ar', 4, false, 'one'],
    ['NH4', 'polyatomic', 'ammonium', null, null, null, null, false, 'one'],
    ['NO3', 'polyatomic', 'nitrate', null, null, null, null, false, 'one'],
    ['Li', 'metal', 'lithium', [1], 1, 'He', 0, false, null],
    ['H', 'monatomic', 'hydride', null, 1, 'He', 1, false, 'one'],
    ['Al', 'metal', 'aluminium', [3], 3, 'Ne', 0, false, null],
    ['O', 'monatomic', 'oxide', null, 6, 'Ne', 4, false, 'one'],
  ]);
  // A d-block cation keeps only d electrons; Sn²⁺ and Pb²⁺ keep their s pair.
  assert.deepStrictEqual([...pick('FeCl3').slice(0, 1), ...pick('SnCl2').slice(0, 1), ...pick('PbCl2').slice(0, 1),
    ...pick('ZnS').slice(0, 1)], [
    ['Fe', 'metal', 'iron(III)', [2, 3], null, null, 0, true, null],
    ['Sn', 'metal', 'tin(II)', [2], 4, null, 1, false, null],
    ['Pb', 'metal', 'lead(II)', [2], 4, null, 1, false, null],
    ['Zn', 'metal', 'zinc', [2], null, null, 0, true, null],
  ]);
  // A polyatomic ion's structure is the builder's own for that ion: the
  // single-centre one, the several-centre one for acetate, none for an
  // oxoanion around a transition metal, with the reason.
  const [, so4] = ionic('Na2SO4').ions;
  assert.deepStrictEqual(so4.build.octet, LEW.build(BAL.parseSpecies('SO4^2-')).octet);
  const [, ac] = ionic('CH3COONa').ions;
  const mol = LEW.buildMolecule('CH3COO^-');
  assert.deepStrictEqual(ac.graph, { atoms: mol.atoms, bonds: mol.bonds, charge: -1 });
  const [, mn] = ionic('KMnO4').ions;
  assert.deepStrictEqual([mn.build, mn.mol, mn.graph, mn.note], [null, null, null, 'MnO₄⁻ has a transition-metal atom, Mn,'
    + ' at its centre, whose bonds use d orbitals, so no dot structure is drawn: the ion is shown as its formula and charge.']);
  // A cation's graph is its bare atom with its charge and any pair it keeps.
  assert.deepStrictEqual(ionic('SnCl2').ions[0].graph, { atoms: [{ el: 'Sn', lp: 1, odd: 0, fc: 2 }], bonds: [], charge: 2 });
});

// Random formulas of metals, non-metals and groups: every split conserves
// each element, cancels the charges, draws or explains each anion, and
// anything else is null or a known refusal.
test('every split conserves the formula and cancels the charges', () => {
  const rnd = prng(13);
  const parts = ['Na', 'Mg', 'K', 'Ca', 'Li', 'Ba', 'Be', 'Al', 'Fe', 'Cu', 'Sn', 'Mn', 'Cr', 'Zn', 'H', 'O', 'S', 'N', 'Cl',
    'F', 'C', 'P', '(OH)', '(SO4)', '(NO3)', '(PO4)', '(CO3)', 'NH4', 'O2', '(CH3COO)', '(MnO4)', '(Cr2O7)', '(C2O4)'];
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
      assert.match(err.message, / forms .+ ions, but .* ions the builder knows|can be shared among .+ in more than one way|holds a complex ion/, f);
      continue;
    }
    if (r === null) continue;
    split++;
    const sum = {};
    let q = 0;
    for (const x of r.ions) {
      q += x.n * x.charge;
      for (const [el, n] of Object.entries(BAL.parseSpecies(x.f).counts)) sum[el] = (sum[el] || 0) + x.n * n;
      if (x.kind !== 'metal') assert.ok(x.graph || x.note, `${f}: ${x.f} is drawn or says why not`);
    }
    assert.deepStrictEqual(Object.entries(sum).sort(), Object.entries(sp.counts).sort(), `${f}: atoms`);
    assert.equal(q, sp.charge, `${f}: charges`);
  }
  assert.ok(split > 100, `the sweep reached ionic compounds (${split})`);
});
