// LEW.build: skeleton, electrons, bond placement,
// expanded octet, resonance, refusals, and the invariants every build keeps.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL, LEW } from '../../page/engine/index.js';

const build = (f) => LEW.build(BAL.parseSpecies(f));

// Formal charges as the tables write them: +2, 0, -1.
const sgn = (n) => (n > 0 ? '+' + n : String(n));
// Terminals as the tables write them: "O(H) 1/2, O 2/2".
const terms = (s) => s.T.map((t) => `${t.el}${t.oh ? '(H)' : ''} ${t.bo}/${t.lp}`).join(', ');
const times = (t, n) => Array(n).fill(t).join(', ');
const fcs = (i) => `${sgn(i.fcC)}; ${i.fcT.map(sgn).join(', ')}`;

test('VE holds exactly the 34 supported elements, by period and valence electrons', () => {
  const rows = [
    ['H', 'He'],
    ['Li', 'Be', 'B', 'C', 'N', 'O', 'F', 'Ne'],
    ['Na', 'Mg', 'Al', 'Si', 'P', 'S', 'Cl', 'Ar'],
    ['K', 'Ca', 'Ga', 'Ge', 'As', 'Se', 'Br', 'Kr'],
    ['Rb', 'Sr', 'In', 'Sn', 'Sb', 'Te', 'I', 'Xe'],
  ];
  const want = {};
  for (const r of rows) r.forEach((el, i) => { want[el] = i + 1; });
  assert.deepStrictEqual(LEW.VE, want);
  assert.ok(Object.isFrozen(LEW.VE), 'the shared table cannot be changed by a caller');
});

test('a build result shares the VE table and says its charge and whether it has an odd electron', () => {
  const r = build('SO4^2-');
  assert.equal(r.VE, LEW.VE);
  assert.equal(r.charge, -2);
  assert.equal(r.odd, false);
  assert.equal(build('NO2').odd, true);
});

// [input, total, "central cLP odd", terminals, "fcC; fcT", cElectrons, domains, res]
const OCTET = [
  ['SO4^2-', 32, 'S 0 0', times('O 1/3', 4), '+2; -1, -1, -1, -1', 8, 4, 1],
  ['CO3^2-', 24, 'C 0 0', 'O 1/3, O 1/3, O 2/2', '0; -1, -1, 0', 8, 3, 3],
  ['NO3^-', 24, 'N 0 0', 'O 1/3, O 1/3, O 2/2', '+1; -1, -1, 0', 8, 3, 3],
  ['O3', 18, 'O 1 0', 'O 1/3, O 2/2', '+1; -1, 0', 8, 3, 2],
  ['CO2', 16, 'C 0 0', 'O 2/2, O 2/2', '0; 0, 0', 8, 2, 1],
  ['HCN', 10, 'C 0 0', 'H 1/0, N 3/1', '0; 0, 0', 8, 2, 1],
  ['SCN^-', 16, 'C 0 0', 'S 2/2, N 2/2', '0; 0, -1', 8, 2, 1],
  ['N2O', 16, 'N 0 0', 'N 3/1, O 1/3', '+1; 0, -1', 8, 2, 1],
  ['H2SO4', 32, 'S 0 0', 'O(H) 1/2, O(H) 1/2, O 1/3, O 1/3', '+2; 0, 0, -1, -1', 8, 4, 1],
  ['HNO3', 24, 'N 0 0', 'O(H) 1/2, O 1/3, O 2/2', '+1; 0, -1, 0', 8, 3, 2],
  ['BF3', 24, 'B 0 0', times('F 1/3', 3), '0; 0, 0, 0', 6, 3, 1],
  ['NO2', 17, 'N 0 1', 'O 1/3, O 2/2', '+1; -1, 0', 7, 3, 2],
  ['XeF4', 36, 'Xe 2 0', times('F 1/3', 4), '0; 0, 0, 0, 0', 12, 6, 1],
  ['ClF3', 28, 'Cl 2 0', times('F 1/3', 3), '0; 0, 0, 0', 10, 5, 1],
  ['I3^-', 22, 'I 3 0', 'I 1/3, I 1/3', '-1; 0, 0', 10, 5, 1],
  ['PCl5', 40, 'P 0 0', times('Cl 1/3', 5), '0; 0, 0, 0, 0, 0', 10, 5, 1],
  ['SF6', 48, 'S 0 0', times('F 1/3', 6), '0; 0, 0, 0, 0, 0, 0', 12, 6, 1],
  ['NH4^+', 8, 'N 0 0', times('H 1/0', 4), '+1; 0, 0, 0, 0', 8, 4, 1],
  ['H2O', 8, 'O 2 0', 'H 1/0, H 1/0', '0; 0, 0', 8, 4, 1],
  ['CO', 10, 'C 1 0', 'O 3/1', '-1; +1', 8, 2, 1],
  ['O2', 12, 'O 2 0', 'O 2/2', '0; 0', 8, 3, 1],
  ['PO4^3-', 32, 'P 0 0', times('O 1/3', 4), '+1; -1, -1, -1, -1', 8, 4, 1],
  ['ClO4^-', 32, 'Cl 0 0', times('O 1/3', 4), '+3; -1, -1, -1, -1', 8, 4, 1],
  ['SO2', 18, 'S 1 0', 'O 1/3, O 2/2', '+1; -1, 0', 8, 3, 2],
  ['SO3', 24, 'S 0 0', 'O 1/3, O 1/3, O 2/2', '+2; -1, -1, 0', 8, 3, 3],
];

test('octet structures and their figures', () => {
  for (const [f, total, c, T, fc, cElectrons, domains, res] of OCTET) {
    const r = build(f);
    const o = r.octet;
    const i = r.info(o);
    assert.deepStrictEqual(
      [r.total, r.central, `${o.central} ${o.cLP} ${o.odd}`, terms(o), fcs(i), i.cElectrons, i.domains, i.bp, i.lp, i.res],
      [total, c.split(' ')[0], c, T, fc, cElectrons, domains, o.T.length, o.cLP, res], f);
  }
});

// [input, terminals, "fcC; fcT", cElectrons, domains, res]; or null for none.
const EXPANDED = [
  ['SO4^2-', 'O 2/2, O 2/2, O 1/3, O 1/3', '0; 0, 0, -1, -1', 12, 4, 6],
  ['H2SO4', 'O(H) 1/2, O(H) 1/2, O 2/2, O 2/2', '0; 0, 0, 0, 0', 12, 4, 1],
  ['PO4^3-', 'O 2/2, O 1/3, O 1/3, O 1/3', '0; 0, -1, -1, -1', 10, 4, 4],
  ['ClO4^-', 'O 2/2, O 2/2, O 2/2, O 1/3', '0; 0, 0, 0, -1', 14, 4, 4],
  ['SO2', 'O 2/2, O 2/2', '0; 0, 0', 10, 3, 1],
  ['SO3', 'O 2/2, O 2/2, O 2/2', '0; 0, 0, 0', 12, 3, 1],
  ['HSO4^-', 'O(H) 1/2, O 2/2, O 2/2, O 1/3', '0; 0, 0, 0, -1', 12, 4, 3],
  ['IO6^5-', 'O 2/2, ' + times('O 1/3', 5), '0; 0, -1, -1, -1, -1, -1', 14, 6, 6],
  ['ClO2', 'O 2/2, O 2/2', '0; 0, 0', 11, 4, 1],
  // Period 2 central atoms never expand; the others only from a positive
  // central charge, and only through O, S or N (PCl4+ has Cl, PSe4 3- Se alone).
  ...['CO3^2-', 'NO3^-', 'O3', 'CO2', 'HCN', 'SCN^-', 'N2O', 'HNO3', 'BF3', 'NO2', 'NH4^+', 'H2O', 'CO', 'O2',
    'XeF4', 'ClF3', 'I3^-', 'PCl5', 'SF6', 'PCl4^+', 'PSe4^3-'].map((f) => [f, null]),
];

test('expanded-octet structures keep the octet\'s lone pairs and change only terminals', () => {
  for (const [f, T, fc, cElectrons, domains, res] of EXPANDED) {
    const r = build(f);
    if (T === null) { assert.equal(r.fcmin, null, f); continue; }
    const s = r.fcmin;
    const i = r.info(s);
    assert.deepStrictEqual([s.central, s.cLP, s.odd], [r.octet.central, r.octet.cLP, r.octet.odd], f);
    assert.deepStrictEqual([terms(s), fcs(i), i.cElectrons, i.domains, i.res], [T, fc, cElectrons, domains, res], f);
  }
  assert.equal(build('PCl4^+').info(build('PCl4^+').octet).fcC, 1, 'PCl4+ has a positive central charge yet no fcmin');
});

// The placement search against the loop: [input, octet terminals, "fcC; fcT", res]. Scores of the
// rivals: SCN- S=C=N 11 < S–C≡N 11.46 < S≡C–N 35; OCN- O–C≡N 11 < O=C=N 11.4 < O≡C–N 35.8;
// N2O N≡N–O 22 < N=N=O 22.4 < N–N≡O 46.8; CO has one placement (22.89).
const PLACED = [
  ['SCN^-', 'S 2/2, N 2/2', '0; 0, -1', 1],
  ['OCN^-', 'O 1/3, N 3/1', '0; -1, 0', 1],
  ['N2O', 'N 3/1, O 1/3', '+1; 0, -1', 1],
  ['CO', 'O 3/1', '-1; +1', 1],
  // Ties: the first placement visited wins, putting the double bond on the last tied terminal.
  ['CO3^2-', 'O 1/3, O 1/3, O 2/2', '0; -1, -1, 0', 3],
  ['SO3', 'O 1/3, O 1/3, O 2/2', '+2; -1, -1, 0', 3],
  ['NO2', 'O 1/3, O 2/2', '+1; -1, 0', 2],
  ['HCO3^-', 'O(H) 1/2, O 1/3, O 2/2', '0; 0, -1, 0', 2],
  ['HCOO^-', 'H 1/0, O 1/3, O 2/2', '0; 0, -1, 0', 2],
  // A triple bond leaves both atoms short of octets, so they share their electrons by the
  // smallest formal charges: C=C with a lone pair on each, the textbook Lewis structure; never bond order 4.
  ['C2', 'C 2/1', '0; 0', 1],
  ['SiC', 'C 2/1', '0; 0', 1],
  // Tied scores: the octet on N decides.
  ['GaN', 'N 3/1', '0; 0', 1],
];

test('the placement search keeps the best-scoring placement and counts its ties', () => {
  for (const [f, T, fc, res] of PLACED) {
    const r = build(f);
    const i = r.info(r.octet);
    assert.deepStrictEqual([terms(r.octet), fcs(i), i.res], [T, fc, res], f);
  }
});

test('ClO2 keeps its odd electron on Cl in both structures', () => {
  const r = build('ClO2');
  assert.deepStrictEqual([r.total, r.octet.cLP, r.octet.odd, terms(r.octet), r.info(r.octet).fcC], [19, 1, 1, 'O 1/3, O 1/3', 2]);
  assert.deepStrictEqual([r.fcmin.cLP, r.fcmin.odd], [1, 1]);
});

// The skeleton as the final structure shows it: [input, central, cLP, odd, terminals].
const SKELETON = [
  ['HCN', 'C', 0, 0, 'H 1/0, N 3/1'],
  ['H2SO4', 'S', 0, 0, 'O(H) 1/2, O(H) 1/2, O 1/3, O 1/3'],
  ['H3PO3', 'P', 0, 0, 'O(H) 1/2, O(H) 1/2, H 1/0, O 1/3'],
  ['H3PO2', 'P', 0, 0, 'O(H) 1/2, H 1/0, H 1/0, O 1/3'],
  ['HCOOH', 'C', 0, 0, 'O(H) 1/2, H 1/0, O 2/2'],
  ['CH3OH', 'C', 0, 0, 'O(H) 1/2, H 1/0, H 1/0, H 1/0'],
  ['B(OH)3', 'B', 0, 0, 'O(H) 1/2, O(H) 1/2, O(H) 1/2'],
  ['NaOH', 'Na', 0, 0, 'O(H) 1/2'],
  ['HOCl', 'Cl', 3, 0, 'O(H) 1/2'],
  ['HClO', 'Cl', 3, 0, 'O(H) 1/2'],
  ['NO3H', 'N', 0, 0, 'O 1/3, O 1/3, O 1/2, H 1/0'],
  ['Cl^-', 'Cl', 4, 0, ''],
  ['NO', 'N', 1, 1, 'O 2/2'],
  ['BF3', 'B', 0, 0, times('F 1/3', 3)],
  ['BeCl2', 'Be', 0, 0, 'Cl 1/3, Cl 1/3'],
  ['GaCl3', 'Ga', 0, 0, times('Cl 1/3', 3)],
  ['CH3^+', 'C', 0, 0, times('H 1/0', 3)],
  ['C2', 'C', 1, 0, 'C 2/1'],
  // Central atom rules: two atoms (H may be central), one element, the N/C
  // three-atom rule, then the least electronegative single atom, first on ties.
  ['HF', 'H', 0, 0, 'F 1/3'],
  ['HCl', 'H', 0, 0, 'Cl 1/3'],
  ['OH^-', 'H', 0, 0, 'O 1/3'],
  // H never takes an odd electron: the other atom of a two-atom radical is central.
  ['OH', 'O', 2, 1, 'H 1/0'],
  ['SH', 'S', 2, 1, 'H 1/0'],
  // A formula that writes H again after its first atoms is no acid: HCHO is H₂C=O.
  ['HCHO', 'C', 0, 0, 'H 1/0, H 1/0, O 2/2'],
  ['H3O^+', 'O', 1, 0, times('H 1/0', 3)],
  ['I3^-', 'I', 3, 0, 'I 1/3, I 1/3'],
  ['N3^-', 'N', 0, 0, 'N 2/2, N 2/2'],
  ['CSe', 'C', 1, 0, 'Se 3/1'],
  ['SeC', 'Se', 1, 0, 'C 3/1'],
];

test('skeleton: central atom, O–H groups, terminal order, lone pairs', () => {
  for (const [f, central, cLP, odd, T] of SKELETON) {
    const o = build(f).octet;
    assert.deepStrictEqual([o.central, o.cLP, o.odd, terms(o)], [central, cLP, odd, T], f);
  }
  assert.equal(build('BeCl2').info(build('BeCl2').octet).cElectrons, 4, 'Be keeps 4 electrons');
  assert.equal(build('GaCl3').info(build('GaCl3').octet).cElectrons, 6, 'no candidate: Ga keeps 6 without error');
});

const MULTI = 'This molecule has more than one central atom; the builder handles one central atom (e.g. SO\u2084\u00b2\u207b, PCl\u2085, H\u2082SO\u2084, HCN). See the worked examples for chains such as C\u2082H\u2084 or H\u2082O\u2082.';
const CHAIN = (c) => 'This formula needs more than one central atom (for example C\u2013O or C\u2013N chains), so it cannot be drawn around a single ' + c +
  ' atom. See More examples for chains such as C\u2082H\u2086, N\u2082H\u2084 and CH\u2083COOH.';
const CLUSTER = 'More than three atoms of one element (such as P\u2084 or S\u2088) form a ring or a cage with no single central atom, so the builder cannot draw them.';
const NONE = 'No valence electrons left.';
const SINGLE = 'Not enough electrons for single bonds \u2014 check the formula and charge.';
const FLUORINE = 'Fluorine cannot be the central atom.';

// [input, message]: each refusal, then pairs that meet two refusals and get the earlier one.
const FAILS = [
  ['Fe2O3', 'Fe is not supported (main-group elements only).'],
  ['D2O', 'D is not supported (main-group elements only).'],
  ['HgCuO', 'Hg is not supported (main-group elements only).'],
  // Main-group elements past period 5 are refused for want of data, not for their group.
  ['PbCl4', 'Pb is not supported: the builder has data only for the main-group elements of periods 1 to 5.'],
  ['Rn', 'Rn is not supported: the builder has data only for the main-group elements of periods 1 to 5.'],
  ['P4', CLUSTER],
  ['S8', CLUSTER],
  ['H4', CLUSTER],
  ['H^+', NONE],
  ['Li^+', NONE],
  ['C2H4', MULTI],
  ['H2O2', MULTI],
  ['CH3COOH', MULTI],
  ['H2F^+', FLUORINE],
  ['CH3NH2', CHAIN('C')],
  ['H3^+', CHAIN('H')],
  ['F3^-', CHAIN('F')],
  ['CH4^2+', SINGLE],
  ['Fe^9+', 'Fe is not supported (main-group elements only).'],
  ['C2H4^12+', NONE],
  ['H2F^9+', NONE],
  ['CH3NH2^10+', CHAIN('C')],
  // The bounds on outer atoms and charge never hide one of the refusals above.
  ['H^25+', NONE],
  ['C2H4^25-', MULTI],
  ['H2F^30-', FLUORINE],
  ['CH5^25-', CHAIN('C')],
  ['SH30', SINGLE],
  ['SH999999999', SINGLE],
];

// What the derivation's sentences rest on: [input, how the central atom was
// chosen, why it has fewer than 8 electrons, every outer atom full].
const NOTES = [
  ['H2O', 'least', null, true],
  ['HCl', 'pair', null, true],
  ['OH', 'pair', 'radical', true],
  ['F2', 'pair', null, true],
  ['O3', 'element', null, true],
  ['Cl2O', 'once', null, true],
  ['NO2', 'least', 'radical', true],
  ['CN', 'pair', 'radical', true],
  ['BF3', 'least', 'stable', true],
  ['GaCl3', 'least', 'stable', true],
  ['CH3^+', 'least', 'reactive', true],
  ['CH2', 'least', 'reactive', true],
  ['SO4', 'least', null, false],
  ['XeF4', 'least', null, true],
];

test('notes: how the centre was chosen, why it is short of an octet, whether outer atoms are full', () => {
  for (const [f, pick, few, outerFull] of NOTES) assert.deepStrictEqual(build(f).notes, { pick, few, outerFull }, f);
});

test('refusals carry their sentence, the earliest step deciding', () => {
  for (const [f, message] of FAILS) assert.throws(() => build(f), { message }, f);
});

// Formulas no real species has: refused before any record is made, with
// bounds far above real single-centre species (at most 8 outer atoms).
const GUARDS = [
  ['SF999999999', 'This formula has too many atoms to draw around a single S atom (at most 24 outer atoms).'],
  ['XeF99999999', 'This formula has too many atoms to draw around a single Xe atom (at most 24 outer atoms).'],
  ['SF25', 'This formula has too many atoms to draw around a single S atom (at most 24 outer atoms).'],
  ['S(OH)999999', 'This formula has too many atoms to draw around a single S atom (at most 24 outer atoms).'],
  // A count past the safe integers is refused by the parser.
  ['S' + '9'.repeat(400), 'The count 999999999…99 is too large.'],
  // A central atom with a bond limit keeps its own message; so do multi-centre formulas.
  ['CH999999999', CHAIN('C')],
  ['C999999999H999999999', MULTI],
  ['Cl^999999999-', 'This charge is too large for one Lewis structure; the builder takes charges from \u221224 to +24.'],
  ['SO4^25-', 'This charge is too large for one Lewis structure; the builder takes charges from \u221224 to +24.'],
  ['CO0', 'O has a count of 0; every element in the formula needs at least one atom.'],
  ['S(OH)0', 'O has a count of 0; every element in the formula needs at least one atom.'],
  ['H2O\u00b70.5H2O', 'O has a fractional count; a Lewis structure needs whole numbers of atoms.'],
  ['CaSO4\u00b70.5H2O', 'O has a fractional count; a Lewis structure needs whole numbers of atoms.'],
  ['CuSO4\u00b70.5H2O', 'Cu is not supported (main-group elements only).'],
];

test('absurd counts and charges, zero and fractional counts get one clear sentence', () => {
  for (const [f, message] of GUARDS) assert.throws(() => build(f), { message }, f);
  assert.throws(() => LEW.build({ f: 'e', counts: {}, charge: -1, state: '', e: true }), { message: 'This formula has no atoms.' });
  // Right at the bounds everything still builds.
  assert.equal(build('SF24').octet.T.length, 24);
  assert.equal(build('Cl^24-').octet.cLP, 15);
  assert.equal(build('Te(OH)6').octet.T.length, 6);
  // Halves that add up to whole atoms are whole counts.
  assert.equal(build('SO2\u00b70.5O2').central, 'S');
});

// The 40 quiz species and HNO3: [input, total, central, cLP, fcC, res, expanded].
const QUIZ = [
  ['H2O', 8, 'O', 2, 0, 1, false], ['CO2', 16, 'C', 0, 0, 1, false],
  ['NH3', 8, 'N', 1, 0, 1, false], ['CH4', 8, 'C', 0, 0, 1, false],
  ['BF3', 24, 'B', 0, 0, 1, false], ['SO2', 18, 'S', 1, 1, 2, true],
  ['SO3', 24, 'S', 0, 2, 3, true], ['SO4^2-', 32, 'S', 0, 2, 1, true],
  ['NO3^-', 24, 'N', 0, 1, 3, false], ['CO3^2-', 24, 'C', 0, 0, 3, false],
  ['PO4^3-', 32, 'P', 0, 1, 1, true], ['ClO4^-', 32, 'Cl', 0, 3, 1, true],
  ['NH4^+', 8, 'N', 0, 1, 1, false], ['H3O^+', 8, 'O', 1, 1, 1, false],
  ['PCl5', 40, 'P', 0, 0, 1, false], ['SF6', 48, 'S', 0, 0, 1, false],
  ['XeF4', 36, 'Xe', 2, 0, 1, false], ['ICl4^-', 36, 'I', 2, -1, 1, false],
  ['I3^-', 22, 'I', 3, -1, 1, false], ['O3', 18, 'O', 1, 1, 2, false],
  ['HCN', 10, 'C', 0, 0, 1, false], ['N2', 10, 'N', 1, 0, 1, false],
  ['CO', 10, 'C', 1, -1, 1, false], ['NO2^-', 18, 'N', 1, 0, 2, false],
  ['BeCl2', 16, 'Be', 0, 0, 1, false], ['ClF3', 28, 'Cl', 2, 0, 1, false],
  ['XeF2', 22, 'Xe', 3, 0, 1, false], ['CN^-', 10, 'C', 1, -1, 1, false],
  ['OF2', 20, 'O', 2, 0, 1, false], ['BrF5', 42, 'Br', 1, 0, 1, false],
  ['SO3^2-', 26, 'S', 1, 1, 1, true], ['CH2O', 12, 'C', 0, 0, 1, false],
  ['CS2', 16, 'C', 0, 0, 1, false], ['PCl3', 26, 'P', 1, 0, 1, false],
  ['H2S', 8, 'S', 2, 0, 1, false], ['SCN^-', 16, 'C', 0, 0, 1, false],
  ['ClO3^-', 26, 'Cl', 1, 2, 1, true], ['NO2', 17, 'N', 0, 1, 2, false],
  ['IF5', 42, 'I', 1, 0, 1, false], ['SiCl4', 32, 'Si', 0, 0, 1, false],
  ['HNO3', 24, 'N', 0, 1, 2, false],
];

test('the quiz species: electrons, central atom, its lone pairs and charge, resonance, expansion', () => {
  for (const [f, total, central, cLP, fcC, res, expanded] of QUIZ) {
    const r = build(f);
    const i = r.info(r.octet);
    assert.deepStrictEqual([r.total, r.central, r.octet.cLP, i.fcC, i.res, r.fcmin !== null],
      [total, central, cLP, fcC, res, expanded], f);
  }
});

// Every formula of the tables above plus a deterministic sweep of small
// formulas: each builds or gets one of the known sentences.
const KNOWN = [
  / is not supported \(main-group elements only\)\.$/, / is not supported: the builder has data only for /, /^More than three atoms of one element/, /^No valence electrons left\.$/, /^This molecule has more than one central atom;/,
  /^Fluorine cannot be the central atom\.$/, /, so there is no Lewis structure to draw\.$/, /^This formula needs more than one central atom/, /^Not enough electrons for single bonds/,
];
function* sweep() {
  const els = ['H', 'C', 'N', 'O', 'F', 'S', 'P', 'Cl', 'B', 'Xe', 'Se', 'Be'];
  let seed = 7;
  const rnd = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; };
  for (let i = 0; i < 1500; i++) {
    let f = '';
    for (let k = 1 + rnd(3); k > 0; k--) f += els[rnd(els.length)] + (rnd(2) ? 1 + rnd(6) : '');
    const q = rnd(7) - 3;
    yield q === 0 ? f : `${f}^${Math.abs(q)}${q > 0 ? '+' : '-'}`;
  }
}

test('every structure built keeps its electrons and its formal charges sum to the charge', () => {
  const all = [...OCTET, ...EXPANDED, ...PLACED, ...SKELETON, ...QUIZ].map((row) => row[0]);
  let built = 0;
  for (const f of [...all, 'OCN^-', 'HSO4^-', 'IO6^5-', 'ClO2', ...sweep()]) {
    let r;
    try {
      r = build(f);
    } catch (err) {
      assert.ok(KNOWN.some((re) => re.test(err.message)), `${f}: ${err.message}`);
      continue;
    }
    built++;
    for (const s of [r.octet, r.fcmin]) {
      if (!s) continue;
      const i = r.info(s);
      assert.equal(i.fcC + i.fcT.reduce((a, b) => a + b, 0), r.charge, `${f}: formal charges`);
      let e = 2 * s.cLP + s.odd;
      for (const t of s.T) e += 2 * t.bo + 2 * t.lp + (t.oh ? 2 : 0);
      assert.equal(e, r.total, `${f}: electron bookkeeping`);
      assert.ok(s.T.every((t) => t.bo >= 1 && t.lp >= 0), `${f}: bond orders and lone pairs`);
      assert.equal(s.odd, r.odd ? 1 : 0, f);
    }
  }
  assert.ok(built > 100, 'the sweep reaches many built structures');
});

// Returns x with every nested object frozen.
const deepFreeze = (x) => { for (const v of Object.values(x)) if (v && typeof v === 'object') deepFreeze(v); return Object.freeze(x); };

test('build leaves its argument alone, keeps no state and hands out records it never shares', () => {
  for (const f of ['H2SO4', 'CO3^2-', 'N2O', 'I3^-', 'ClO2']) {
    const sp = BAL.parseSpecies(f);
    const before = structuredClone(sp);
    deepFreeze(sp);
    const a = build(f);
    const b = LEW.build(sp);
    assert.deepStrictEqual(sp, before, f);
    assert.deepStrictEqual(b, a, f);
  }
  const r = build('SO4^2-');
  assert.ok(r.octet.T.every((t) => !r.fcmin.T.includes(t)), 'octet and fcmin own their terminals');
  const snapshot = structuredClone(r.octet);
  r.fcmin.T[0].bo = 9;
  r.octet.T[0].lp = 9;
  assert.deepStrictEqual(build('SO4^2-').octet, snapshot, 'changing one result touches no later one');
});

test('the resonance count is part of the structure record, so info gives it for a content-equal copy', () => {
  // CO2+ has one best placement (O=C–O, the +1 on the single-bonded O),
  // while its two O terminals with different bond orders arrange two ways.
  const r = build('CO2^+');
  assert.equal(terms(r.octet), 'O 2/2, O 1/2');
  assert.deepStrictEqual([r.octet.res, r.info(r.octet).res, r.info(structuredClone(r.octet)).res], [1, 1, 1]);
  assert.equal(r.info({ ...r.octet, res: undefined }).res, 2, 'a structure without a count is counted by arrangements');
});
