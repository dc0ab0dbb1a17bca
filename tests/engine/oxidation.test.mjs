// Oxidation numbers: BAL.oxNums and BAL.fmtON on parsed species, against the
// textbook examples, the special formulas, and a property over random species.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL } from '../../page/engine/index.js';
import { prng } from './prng.mjs';

const ox = (text) => BAL.oxNums(BAL.parseSpecies(text));
// `on` as [symbol, text] pairs, in the record's order.
const onText = (r) => Object.entries(r.on).map(([s, v]) => [s, BAL.fmtON(v)]);

const SUM = 'Sum of oxidation numbers = charge';
const USUAL_O = 'O is −2 (usual).';
const H_NONMETAL = 'H is +1 with nonmetals.';
const H_METAL = 'H with a metal (metal hydride) is −1.';
const H_BSIGE = 'H is −1 here: B, Si and Ge are less electronegative than H.';
const ALONE = 'An element on its own has oxidation number 0.';
const MONO = 'For a monatomic ion the oxidation number equals the charge.';
const SHARED = 'In an ion made of one element the charge is shared equally by its atoms, ' +
  'so each has the charge divided by the number of atoms.';
const NH4 = 'NH₄⁺ is treated as a unit: N −3, H +1.';
const CARBONYL = 'In a metal carbonyl the CO ligands are neutral molecules (C +2, O −2), so the metal is 0.';
const BLEACH = 'Bleaching powder is Ca²⁺ with one Cl⁻ and one OCl⁻ (hypochlorite) ion, so its two ' +
  'Cl atoms differ: −1 in Cl⁻ and +1 in OCl⁻ (0 is only the average).';
const FAILED = 'The oxidation numbers here cannot be found from the simple rules alone ' +
  '(the compound needs its structure).';
const neg = (e, v) => `${e} is the most electronegative of the remaining elements, so it takes its usual negative value ${v}.`;

// [formula, on as [symbol, fmtON text] in order, how, sets (only where checked)]
const TWO_METALS = 'Oxidation numbers are not defined for a compound of two metals (an alloy or intermetallic compound).';
const EXAMPLES = [
  ['KMnO4', [['K', '+1'], ['O', '−2'], ['Mn', '+7']],
    ['K (group 1) is +1.', USUAL_O, `${SUM} (0): Mn + (+1) + 4×(−2) = 0 → Mn = +7.`]],
  ['K2Cr2O7', [['K', '+1'], ['O', '−2'], ['Cr', '+6']],
    ['K (group 1) is +1.', USUAL_O, `${SUM} (0): 2 × Cr + 2×(+1) + 7×(−2) = 0 → Cr = +6.`]],
  ['Cr2O7^2-', [['O', '−2'], ['Cr', '+6']],
    [USUAL_O, `${SUM} (-2): 2 × Cr + 7×(−2) = -2 → Cr = +6.`]],
  ['Na2S2O3', [['Na', '+1'], ['O', '−2'], ['S', '+2']],
    ['Na (group 1) is +1.', USUAL_O, `${SUM} (0): 2 × S + 2×(+1) + 3×(−2) = 0 → S = +2.`]],
  ['H2O2', [['H', '+1'], ['O', '−1']], [H_NONMETAL, 'O in a peroxide is −1.']],
  ['NaH', [['Na', '+1'], ['H', '−1']], ['Na (group 1) is +1.', H_METAL]],
  ['NaBH4', [['Na', '+1'], ['H', '−1'], ['B', '+3']],
    ['Na (group 1) is +1.', H_BSIGE, `${SUM} (0): B + (+1) + 4×(−1) = 0 → B = +3.`]],
  ['OF2', [['F', '−1'], ['O', '+2']], ['F is always −1.', `${SUM} (0): O + 2×(−1) = 0 → O = +2.`]],
  ['Fe3O4', [['O', '−2'], ['Fe', '+8/3']],
    [USUAL_O, `${SUM} (0): 3 × Fe + 4×(−2) = 0 → Fe = +8/3 (an average value).`]],
  ['C8H18', [['H', '+1'], ['C', '−9/4']],
    [H_NONMETAL, `${SUM} (0): 8 × C + 18×(+1) = 0 → C = −9/4 (an average value).`]],
  ['NH4NO3', [['O', '−2'], ['N', '+1'], ['H', '+1']],
    [NH4, USUAL_O, `${SUM} (-1): N + 3×(−2) = -1 → N = +5.`,
      'So this compound has N in two states: −3 (in NH₄⁺) and +5 (in the anion); +1 is only the average.'],
    { O: [-2], N: [-3, 5], H: [1] }],
  ['(NH4)2SO4', [['O', '−2'], ['S', '+6'], ['N', '−3'], ['H', '+1']],
    [NH4, USUAL_O, `${SUM} (-2): S + 4×(−2) = -2 → S = +6.`],
    { O: [-2], S: [6], N: [-3], H: [1] }],
  ['NH4Cl', [['Cl', '−1'], ['N', '−3'], ['H', '+1']], [NH4, MONO]],
  ['Fe(CO)5', [['Fe', '0'], ['C', '+2'], ['O', '−2']], [CARBONYL]],
  ['CaOCl2', [['Ca', '+2'], ['O', '−2'], ['Cl', '0']], [BLEACH], { Ca: [2], O: [-2], Cl: [-1, 1] }],
  ['S2O8^2-', [['O', '−7/4'], ['S', '+6']],
    [USUAL_O, `${SUM} would give S +7, above its maximum of +6. So the ion contains 1 peroxo (O–O) ` +
      'group: S is +6, 2 O atoms are −1 and the other 6 are −2 (average O −7/4).']],
  ['CrO5', [['O', '−6/5'], ['Cr', '+6']],
    [USUAL_O, `${SUM} would give Cr +10, above its maximum of +6. So the compound contains 2 peroxo (O–O) ` +
      'groups: Cr is +6, 4 O atoms are −1 and the other one is −2 (average O −6/5).']],
  ['CuSO4', [['O', '−2'], ['Cu', '+2'], ['S', '+6']],
    [USUAL_O, 'Cu takes its usual charge +2 here (the rest of the formula is a familiar ion).',
      `${SUM} (0): S + (+2) + 4×(−2) = 0 → S = +6.`]],
  ['FeCO3', [['O', '−2'], ['Fe', '+2'], ['C', '+4']],
    [USUAL_O, 'Fe takes its usual charge +2 here (the rest of the formula is a familiar ion).',
      `${SUM} (0): C + (+2) + 3×(−2) = 0 → C = +4.`]],
  ['FeS2', [['Fe', '+2'], ['S', '−1']],
    ['Fe takes its usual charge +2 here (the rest of the formula is a familiar ion).',
      `${SUM} (0): 2 × S + (+2) = 0 → S = −1.`]],
  ['FeCr2O4', [['O', '−2'], ['Fe', '+2'], ['Cr', '+3']],
    [USUAL_O, 'Fe takes its usual charge +2 here (the rest of the formula is a familiar ion).',
      `${SUM} (0): 2 × Cr + (+2) + 4×(−2) = 0 → Cr = +3.`]],
  ['K3[Fe(CN)6]', [['K', '+1'], ['Fe', '+3'], ['N', '−3'], ['C', '+2']],
    ['K (group 1) is +1.', 'Fe takes its usual charge +3 here.', neg('N', '−3'),
      `${SUM} (0): 6 × C + 3×(+1) + (+3) + 6×(−3) = 0 → C = +2.`]],
  ['Cu3AsS4', [['Cu', '+1'], ['S', '−2'], ['As', '+5']],
    ['Cu takes its usual charge +1 here.', neg('S', '−2'), `${SUM} (0): As + 3×(+1) + 4×(−2) = 0 → As = +5.`]],
  ['SCN^-', [['N', '−3'], ['S', '−2'], ['C', '+4']],
    [neg('N', '−3'), neg('S', '−2'), `${SUM} (-1): C + (−2) + (−3) = -1 → C = +4.`]],
  ['XeOF4', [['F', '−1'], ['O', '−2'], ['Xe', '+6']],
    ['F is always −1.', neg('O', '−2'), `${SUM} (0): Xe + (−2) + 4×(−1) = 0 → Xe = +6.`]],
  ['O2^2-', [['O', '−1']], ['O in the peroxide ion is −1.']],
  ['Cl2', [['Cl', '0']], [ALONE]],
  ['Fe^3+', [['Fe', '+3']], [MONO]],
  // Values are given for every element, summing to the charge, or not given with one sentence why.
  ['TiB2', [['Ti', '?'], ['B', '?']], ['The rules do not fix the oxidation numbers of Ti and B here.']],
  ['FeSi', [['Fe', '?'], ['Si', '?']], ['The rules do not fix the oxidation numbers of Fe and Si here.']],
  ['FeTiO3', [['Fe', '?'], ['Ti', '?'], ['O', '−2']], [USUAL_O, 'The rules fix O but not how the rest is shared between Fe and Ti.']],
  ['NaK', [['Na', '?'], ['K', '?']], [TWO_METALS]],
  ['LiAl', [['Li', '?'], ['Al', '?']], [TWO_METALS]],
  ['CaMg2', [['Ca', '?'], ['Mg', '?']], [TWO_METALS]],
  ['CuZn', [['Cu', '?'], ['Zn', '?']], [TWO_METALS]],
  ['BeH', [['Be', '?'], ['H', '?']], ['The usual rules give values that do not add up to the charge, so no oxidation numbers are given.']],
  ['CrO8^3-', [['O', '−2'], ['Cr', '?']], [USUAL_O, FAILED]],
];

// Edge cases: [formula, on texts in order, how (null when not checked here), sets (optional)]
const EDGES = [
  // Whole elements, whatever their count, and single-atom ions.
  ['S8', [['S', '0']], [ALONE]],
  ['Fe', [['Fe', '0']], [ALONE]],
  ['Cl^-', [['Cl', '−1']], [MONO]],
  // Several atoms of one element with a charge share it equally.
  ['N3^-', [['N', '−1/3']], [SHARED]],
  ['I3^-', [['I', '−1/3']], [SHARED]],
  ['Hg2^2+', [['Hg', '+1']], [SHARED]],
  ['O2^-', [['O', '−1/2']], [SHARED]],
  // Named peroxides, superoxides and ozonides by their exact formula text.
  ['Na2O2', [['Na', '+1'], ['O', '−1']], ['Na (group 1) is +1.', 'O in a peroxide is −1.']],
  ['KO2', [['K', '+1'], ['O', '−1/2']], ['K (group 1) is +1.', 'O in a superoxide is −½.']],
  ['CsO3', [['Cs', '+1'], ['O', '−1/3']], ['Cs (group 1) is +1.', 'O in an ozonide is −⅓.']],
  // Fixed values that miss the charge: O gives up its usual −2 and takes what
  // the charge leaves, named only in a salt or in HO₂⁻, else by the sum.
  ['HOOH', [['H', '+1'], ['O', '−1']], [H_NONMETAL, 'O in a peroxide is −1.']],
  ['HO2^-', [['H', '+1'], ['O', '−1']], [H_NONMETAL, 'O in a peroxide is −1.']],
  ['Rb2O2', [['Rb', '+1'], ['O', '−1']], ['Rb (group 1) is +1.', 'O in a peroxide is −1.']],
  ['LiO2', [['Li', '+1'], ['O', '−1/2']], ['Li (group 1) is +1.', 'O in a superoxide is −½.']],
  ['HO2', [['H', '+1'], ['O', '−1/2']], [H_NONMETAL, `${SUM} (0): 2 × O + (+1) = 0 → O = −1/2 (an average value).`]],
  ['OH', [['H', '+1'], ['O', '−1']], [H_NONMETAL, `${SUM} (0): O + (+1) = 0 → O = −1.`]],
  ['BaO2^2+', [['Ba', '+2'], ['O', '0']], ['Ba (group 2) is +2.', `${SUM} (2): 2 × O + (+2) = 2 → O = 0.`]],
  // A metal above its highest value with O: ZnO₂ is zinc peroxide, Zn +2.
  ['ZnO2', [['O', '−1'], ['Zn', '+2']], [USUAL_O, `${SUM} would give Zn +4, above its maximum of +2. So the ` +
    'compound contains 1 peroxo (O–O) group: Zn is +2, both O atoms are −1.']],
  // Hydrogen against metals, B, Si, Ge, and against As (not a metal here).
  ['LiAlH4', [['Li', '+1'], ['Al', '+3'], ['H', '−1']], ['Li (group 1) is +1.', 'Al is +3.', H_METAL]],
  ['SiH4', [['H', '−1'], ['Si', '+4']], [H_BSIGE, `${SUM} (0): Si + 4×(−1) = 0 → Si = +4.`]],
  ['CH4', [['H', '+1'], ['C', '−4']], [H_NONMETAL, `${SUM} (0): C + 4×(+1) = 0 → C = −4.`]],
  ['AsH3', [['H', '+1'], ['As', '−3']], [H_NONMETAL, `${SUM} (0): As + 3×(+1) = 0 → As = −3.`]],
  // Carbonyls: a metal, a count after '(CO)', and no charge.
  ['Ni(CO)4', [['Ni', '0'], ['C', '+2'], ['O', '−2']], [CARBONYL]],
  ['Co2(CO)8', [['Co', '0'], ['C', '+2'], ['O', '−2']], [CARBONYL]],
  ['Mn2(CO)10', [['Mn', '0'], ['C', '+2'], ['O', '−2']], [CARBONYL]],
  ['Fe(CO)', [['O', '−2'], ['Fe', '+3'], ['C', '−1']],
    [USUAL_O, 'Fe takes its usual charge +3 here (the rest of the formula is a familiar ion).',
      `${SUM} (0): C + (+3) + (−2) = 0 → C = −1.`]],
  ['Fe(CO)5^+', [['O', '−2'], ['C', '−4'], ['Fe', '?']], [USUAL_O, neg('C', '−4'), FAILED]],
  ['Si(CO)4', [['O', '−2'], ['C', '−4'], ['Si', '?']], [USUAL_O, neg('C', '−4'), FAILED]],
  // Bleaching powder in every spelling, whatever charge is written.
  ['Ca(OCl)Cl', [['Ca', '+2'], ['O', '−2'], ['Cl', '0']], [BLEACH], { Ca: [2], O: [-2], Cl: [-1, 1] }],
  ['CaCl(OCl)', [['Ca', '+2'], ['O', '−2'], ['Cl', '0']], [BLEACH], { Ca: [2], O: [-2], Cl: [-1, 1] }],
  ['CaOCl2^2-', [['Ca', '+2'], ['O', '−2'], ['Cl', '0']], [BLEACH], { Ca: [2], O: [-2], Cl: [-1, 1] }],
  [`CaOCl2^${'9'.repeat(15)}+`, [['Ca', '+2'], ['O', '−2'], ['Cl', '0']], [BLEACH], { Ca: [2], O: [-2], Cl: [-1, 1] }],
  // NH4 on its own is the ion, not an ammonium salt; so is '(NH4)' without a count.
  ['NH4^+', [['H', '+1'], ['N', '−3']], [H_NONMETAL, `${SUM} (1): N + 4×(+1) = 1 → N = −3.`], { H: [1], N: [-3] }],
  ['(NH4)Cl', [['H', '+1'], ['Cl', '−1'], ['N', '−3']], null],
  // Ammonium salts whose anion holds H, or N whose value cannot be found.
  ['NH4H2PO4', [['H', '+1'], ['O', '−2'], ['P', '+5'], ['N', '−3']],
    [NH4, H_NONMETAL, USUAL_O, `${SUM} (-1): P + 2×(+1) + 4×(−2) = -1 → P = +5.`],
    { H: [1, 1], O: [-2], P: [5], N: [-3] }],
  ['NH4NO8', [['O', '−2'], ['N', '?'], ['H', '+1']], [NH4, USUAL_O, FAILED], { O: [-2], N: [-3, null], H: [1] }],
  // Equal scores in the two-unknown rule: Mn +2 makes Br +7 (0 + 1), Mn +3
  // makes Br +5 (1 + 0); the earlier charge stays.
  ['Mn2BrO5^+', [['O', '−2'], ['Mn', '+2'], ['Br', '+7']],
    [USUAL_O, 'Mn takes its usual charge +2 here (the rest of the formula is a familiar ion).',
      `${SUM} (1): Br + 2×(+2) + 5×(−2) = 1 → Br = +7.`]],
  // The trial gives O no value (F is present), so its walk stops at O and
  // Cu +2 is accepted with S −1; the loop later gives O −2.
  ['CuSOF', [['F', '−1'], ['Cu', '+2'], ['O', '−2'], ['S', '+1']],
    ['F is always −1.', 'Cu takes its usual charge +2 here.', neg('O', '−2'),
      `${SUM} (0): S + (+2) + (−2) + (−1) = 0 → S = +1.`]],
  // No charge of Fe passes the trial (Te would be −1 or 0), so Fe keeps the
  // first of its row, not the last one tried.
  ['FeSeTe', [['Fe', '+3'], ['Se', '−2'], ['Te', '−1']],
    ['Fe takes its usual charge +3 here.', neg('Se', '−2'), `${SUM} (0): Te + (+3) + (−2) = 0 → Te = −1.`]],
  // Above the maximum but no whole number of peroxo groups fits (p = 1/2, or
  // 2p more than the O atoms): the plain sum stands while it is within 8.
  ['NO4^2-', [['O', '−2'], ['N', '+6']], [USUAL_O, `${SUM} (-2): N + 4×(−2) = -2 → N = +6.`]],
  ['SO^6+', [['O', '−2'], ['S', '+8']], [USUAL_O, `${SUM} (6): S + (−2) = 6 → S = +8.`]],
  // Equal electronegativity: C comes first in element order.
  ['CSe2', [['C', '−4'], ['Se', '+2']], [neg('C', '−4'), `${SUM} (0): 2 × Se + (−4) = 0 → Se = +2.`]],
  // A neutral peroxo acid is a compound in the sentence, not an ion.
  ['H2SO5', [['H', '+1'], ['O', '−8/5'], ['S', '+6']],
    [H_NONMETAL, USUAL_O, `${SUM} would give S +8, above its maximum of +6. So the compound contains 1 peroxo ` +
      '(O–O) group: S is +6, 2 O atoms are −1 and the other 3 are −2 (average O −8/5).']],
  // A charge over atoms counted 0 has no value rather than an infinite one.
  ['O0^2-', [['O', '?']], [FAILED]],
  ['C0O^2-', [['O', '−2'], ['C', '?']], [USUAL_O, FAILED]],
];

for (const [name, table] of [['worked examples', EXAMPLES], ['edge cases', EDGES]]) {
  test(`oxNums: ${name}`, () => {
    for (const [text, on, how, sets] of table) {
      const r = ox(text);
      assert.deepEqual(onText(r), on, `${text}: on`);
      if (how) assert.deepEqual(r.how, how, `${text}: how`);
      assert.deepEqual(Object.keys(r.sets), Object.keys(r.on), `${text}: sets follow on`);
      if (sets) assert.deepEqual(r.sets, sets, `${text}: sets`);
      else for (const s in r.on) assert.deepEqual(r.sets[s], [r.on[s]], `${text}: sets of ${s}`);
    }
  });
}

test('oxNums gives no record for the electron', () => {
  assert.equal(BAL.oxNums(BAL.parseSpecies('e-')), null);
});

test('fmtON writes signs with U+2212 and fractions over 2, 3, 4, 5, 6 or 8', () => {
  const CASES = [
    [7, '+7'], [-2, '−2'], [0, '0'], [-0, '0'], [8 / 3, '+8/3'], [-0.5, '−1/2'], [-1.75, '−7/4'],
    [-1.2, '−6/5'], [0.375, '+3/8'], [5 / 6, '+5/6'], [-16 / 7, '−2.29'], [0.3, '+0.30'],
    [3 + 1e-12, '+3'], [null, '?'], [undefined, '?'],
  ];
  for (const [v, t] of CASES) assert.equal(BAL.fmtON(v), t, `fmtON(${v})`);
});

const POOL = ('H O O O F Cl Br I S Se Te N P As Sb C Si B Ge Na K Li Ca Mg Ba Al Fe Cu Mn Cr Co ' +
  'Ni Zn Ag Pb Sn Hg Ti V Xe Os Mo W U Ce He Ar D Au Pt Bi Tl Ru').split(' ');

// Returns a random formula text in the species notation.
function randomFormula(rnd) {
  const pick = (xs) => xs[Math.floor(rnd() * xs.length)];
  const count = () => pick(['', '', '', '2', '3', '4', '5', '6', '7', '8', '0', '12']);
  let f = rnd() < 0.12 ? pick(['NH4', '(NH4)2', '(NH4)3']) : '';
  const n = 1 + Math.floor(rnd() * 4);
  for (let i = 0; i < n; i++) f += pick(POOL) + count();
  if (rnd() < 0.15) f = `${f}(${pick(POOL)}${count()})${pick(['2', '3'])}`;
  if (rnd() < 0.08) f = `${pick(['Fe', 'Ni', 'Co2', 'Mn2', 'Cr'])}(CO)${pick(['4', '5', '6', '8'])}`;
  if (rnd() < 0.1) f += pick(['·5H2O', '·0.5H2O', '·H2O2']);
  if (rnd() < 0.35) f += `^${pick(['', '2', '3', '4'])}${pick(['+', '-'])}`;
  return f;
}

// Fixed values (F, groups 1 and 2, Al, H, O) stand without a sum test, and
test('oxChanges: the values of each element before and after, oxidised or reduced', () => {
  const rows = [
    ['Fe + O2 -> Fe2O3', 'Fe 0 → +3 ox; O 0 → −2 red'],
    ['C3H8 + O2 -> CO2 + H2O', 'C −8/3 → +4 ox; O 0 → −2 red'],
    ['Cl2 -> Cl^- + ClO3^-', 'Cl 0 → −1 red; Cl 0 → +5 ox'],
    ['MnO4^- + Fe^2+ + H^+ -> Mn^2+ + Fe^3+ + H2O', 'Mn +7 → +2 red; Fe +2 → +3 ox'],
    // Some Cl keeps −1, some becomes 0.
    ['KMnO4 + HCl -> KCl + MnCl2 + Cl2 + H2O', 'Mn +7 → +2 red; Cl −1 → 0 ox'],
    // The two states of N inside one compound, hidden by its average +1.
    ['NH4NO3 -> N2O + H2O', 'N −3 → +1 ox; N +5 → +1 red'],
    // Both states stand on both sides: nothing changes.
    ['NH4NO3 -> NH4^+ + NO3^-', ''],
    ['AgNO3 + NaCl -> AgCl + NaNO3', ''],
    // A value the rules cannot find takes no part; the electron neither.
    ['CrO8^3- + e- -> Cr^3+ + O2', 'O −2 → 0 ox'],
  ];
  for (const [eq, want] of rows) {
    const { L, R } = BAL.parseEquation(eq);
    const got = BAL.oxChanges(L, R).map((c) => `${c.el} ${BAL.fmtON(c.from)} → ${BAL.fmtON(c.to)} ${c.type}`);
    assert.equal(got.join('; '), want, eq);
  }
});

// bleaching powder ignores the charge written; every other rule settles its
// last value from the charge. So only results with a charge-derived
// sentence are held to value × count adding up to the charge.
const FROM_CHARGE = /^(Sum of oxidation numbers|An element on its own|For a monatomic ion|O in the peroxide ion|In an ion made of one element|In a metal carbonyl)/;

test('oxNums never throws, and charge-derived results add up to the charge', () => {
  const rnd = prng(20240611);
  const texts = ['CaOCl2^+', 'NH4', '(NH4)', 'NH4NO3^2-', 'O0', 'CO0', 'He2^+', 'ArF', 'H', 'D2O', 'CaSO4·0.5H2O'];
  for (let i = 0; i < 4000; i++) texts.push(randomFormula(rnd));
  let summed = 0;
  for (const text of texts) {
    let sp;
    try { sp = BAL.parseSpecies(text); } catch { continue; }
    let r;
    assert.doesNotThrow(() => { r = BAL.oxNums(sp); }, text);
    for (const s in r.on) {
      assert.ok(s in sp.counts, `${text}: ${s} is an element of the species`);
      assert.ok(r.on[s] === null || Number.isFinite(r.on[s]), `${text}: ${s} = ${r.on[s]}`);
      assert.equal(typeof BAL.fmtON(r.on[s]), 'string');
    }
    assert.ok(r.how.every((h) => typeof h === 'string' && !h.includes('<')), `${text}: plain sentences`);
    const complete = Object.keys(sp.counts).every((s) => typeof r.on[s] === 'number');
    if (!complete || !r.how.some((h) => FROM_CHARGE.test(h))) continue;
    const total = Object.keys(sp.counts).reduce((t, s) => t + r.on[s] * sp.counts[s], 0);
    assert.ok(Math.abs(total - sp.charge) < 1e-9, `${text}: values add up to ${total}, charge ${sp.charge}`);
    summed++;
  }
  assert.ok(summed > 0, 'some results were held to the charge');
});
