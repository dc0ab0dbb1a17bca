// BAL.redox, the method each redox equation is taught with, and
// BAL.checkAttempt, the check of the student's own coefficients: one table
// of equations → method, medium, final equation, per-atom changes and the
// named kind; the failures; and a table of attempts.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL } from '../../page/engine/index.js';

const charge = (q) => (q === 0 ? '' : `^${Math.abs(q) === 1 ? '' : Math.abs(q)}${q > 0 ? '+' : '-'}`);
const side = (terms) => terms.map((t) => `${t.c === 1 ? '' : t.c}${t.sp.f}${charge(t.sp.charge)}`).join(' + ');
const change = (c) => `${c.el} ${BAL.fmtON(c.from)} → ${BAL.fmtON(c.to)}`;

// [equation, method, medium, final equation (the molecular one on the ionic
// route; its net ionic after " | "), oxidised, reduced, kind]
const METHODS = [
  // Not in solution: the oxidation-number method, no medium.
  ['Fe + O2 -> Fe2O3', 'oxnum', null, '4Fe + 3O2 -> 2Fe2O3', ['Fe 0 → +3'], ['O 0 → −2'], null],
  ['Mg + O2 -> MgO', 'oxnum', null, '2Mg + O2 -> 2MgO', ['Mg 0 → +2'], ['O 0 → −2'], null],
  ['Al + O2 -> Al2O3', 'oxnum', null, '4Al + 3O2 -> 2Al2O3', ['Al 0 → +3'], ['O 0 → −2'], null],
  ['N2 + H2 -> NH3', 'oxnum', null, 'N2 + 3H2 -> 2NH3', ['H 0 → +1'], ['N 0 → −3'], null],
  ['SO2 + O2 -> SO3', 'oxnum', null, '2SO2 + O2 -> 2SO3', ['S +4 → +6'], ['O 0 → −2'], null],
  ['H2 + O2 -> H2O', 'oxnum', null, '2H2 + O2 -> 2H2O', ['H 0 → +1'], ['O 0 → −2'], null],
  ['C3H8 + O2 -> CO2 + H2O', 'oxnum', null, 'C3H8 + 5O2 -> 3CO2 + 4H2O', ['C −8/3 → +4'], ['O 0 → −2'], null],
  ['FeS2 + O2 -> Fe2O3 + SO2', 'oxnum', null, '4FeS2 + 11O2 -> 2Fe2O3 + 8SO2', ['Fe +2 → +3', 'S −1 → +4'], ['O 0 → −2'], null],
  ['2Na + 2H2O -> 2NaOH + H2', 'oxnum', null, '2Na + 2H2O -> 2NaOH + H2', ['Na 0 → +1'], ['H +1 → 0'], null],
  // One species holds both the oxidised and the reduced element.
  ['KClO3 -> KCl + O2', 'oxnum', null, '2KClO3 -> 2KCl + 3O2', ['O −2 → 0'], ['Cl +5 → −1'], null],
  ['NH4NO3 -> N2O + H2O', 'oxnum', null, 'NH4NO3 -> N2O + 2H2O', ['N −3 → +1'], ['N +5 → +1'], 'comproportionation'],
  ['H2O2 -> H2O + O2', 'oxnum', null, '2H2O2 -> 2H2O + O2', ['O −1 → 0'], ['O −1 → −2'], 'disproportionation'],
  // Molecular equations whose redox is between ions: net ionic, halves, spectators back.
  ['Cu + HNO3 -> Cu(NO3)2 + NO + H2O', 'ionic', 'acidic',
    '3Cu + 8HNO3 -> 3Cu(NO3)2 + 2NO + 4H2O | 3Cu + 2NO3^- + 8H^+ -> 3Cu^2+ + 2NO + 4H2O', ['Cu 0 → +2'], ['N +5 → +2'], null],
  ['KMnO4 + HCl -> KCl + MnCl2 + Cl2 + H2O', 'ionic', 'acidic',
    '2KMnO4 + 16HCl -> 2KCl + 2MnCl2 + 5Cl2 + 8H2O | 2MnO4^- + 10Cl^- + 16H^+ -> 2Mn^2+ + 5Cl2 + 8H2O', ['Cl −1 → 0'], ['Mn +7 → +2'], null],
  ['K2Cr2O7 + HCl -> KCl + CrCl3 + Cl2 + H2O', 'ionic', 'acidic',
    'K2Cr2O7 + 14HCl -> 2KCl + 2CrCl3 + 3Cl2 + 7H2O | Cr2O7^2- + 6Cl^- + 14H^+ -> 2Cr^3+ + 3Cl2 + 7H2O', ['Cl −1 → 0'], ['Cr +6 → +3'], null],
  ['Fe + CuSO4 -> FeSO4 + Cu', 'ionic', null, 'Fe + CuSO4 -> FeSO4 + Cu | Fe + Cu^2+ -> Fe^2+ + Cu', ['Fe 0 → +2'], ['Cu +2 → 0'], null],
  ['Cl2 + NaBr -> NaCl + Br2', 'ionic', null, 'Cl2 + 2NaBr -> 2NaCl + Br2 | Cl2 + 2Br^- -> 2Cl^- + Br2', ['Br −1 → 0'], ['Cl 0 → −1'], null],
  ['Zn + HCl -> ZnCl2 + H2', 'ionic', null, 'Zn + 2HCl -> ZnCl2 + H2 | Zn + 2H^+ -> Zn^2+ + H2', ['Zn 0 → +2'], ['H +1 → 0'], null],
  ['KMnO4 + FeSO4 + H2SO4 -> K2SO4 + MnSO4 + Fe2(SO4)3 + H2O', 'ionic', 'acidic',
    '2KMnO4 + 10FeSO4 + 8H2SO4 -> K2SO4 + 2MnSO4 + 5Fe2(SO4)3 + 8H2O | MnO4^- + 5Fe^2+ + 8H^+ -> Mn^2+ + 5Fe^3+ + 4H2O',
    ['Fe +2 → +3'], ['Mn +7 → +2'], null],
  // Ionic equations: the half-reaction method; a medium only where something is added.
  ['MnO4^- + Fe^2+ -> Mn^2+ + Fe^3+', 'half', 'acidic', 'MnO4^- + 5Fe^2+ + 8H^+ -> Mn^2+ + 5Fe^3+ + 4H2O', ['Fe +2 → +3'], ['Mn +7 → +2'], null],
  // Only the O of H₂O₂ is oxidised; permanganate's O is not.
  ['MnO4^- + H2O2 -> Mn^2+ + O2', 'half', 'acidic', '2MnO4^- + 5H2O2 + 6H^+ -> 2Mn^2+ + 5O2 + 8H2O', ['O −1 → 0'], ['Mn +7 → +2'], null],
  ['MnO4^- + H2O2 -> MnO2 + O2', 'half', 'acidic', '2MnO4^- + 3H2O2 + 2H^+ -> 2MnO2 + 3O2 + 4H2O', ['O −1 → 0'], ['Mn +7 → +4'], null],
  ['Cr2O7^2- + I^- -> Cr^3+ + I2', 'half', 'acidic', 'Cr2O7^2- + 6I^- + 14H^+ -> 2Cr^3+ + 3I2 + 7H2O', ['I −1 → 0'], ['Cr +6 → +3'], null],
  ['MnO4^- + I^- -> MnO2 + I2', 'half', 'basic', '2MnO4^- + 6I^- + 4H2O -> 2MnO2 + 3I2 + 8OH^-', ['I −1 → 0'], ['Mn +7 → +4'], null],
  ['Cl2 -> Cl^- + ClO3^-', 'half', 'basic', '3Cl2 + 6OH^- -> 5Cl^- + ClO3^- + 3H2O', ['Cl 0 → +5'], ['Cl 0 → −1'], 'disproportionation'],
  ['NH4^+ + NO2^- -> N2', 'half', 'acidic', 'NH4^+ + NO2^- -> N2 + 2H2O', ['N −3 → 0'], ['N +3 → 0'], 'comproportionation'],
  ['Zn + Cu^2+ -> Zn^2+ + Cu', 'half', null, 'Zn + Cu^2+ -> Zn^2+ + Cu', ['Zn 0 → +2'], ['Cu +2 → 0'], null],
];

test('each redox equation gets its method, final equation and per-atom changes', () => {
  for (const [eq, method, medium, final, ox, red, kind] of METHODS) {
    const { L, R } = BAL.parseEquation(eq);
    const r = BAL.redox(L, R, medium === 'basic' ? 'basic' : 'acidic');
    const got = r.net ? `${side(r.L)} -> ${side(r.R)} | ${side(r.net.L)} -> ${side(r.net.R)}` : `${side(r.L)} -> ${side(r.R)}`;
    const by = (type) => r.changes.filter((c) => c.type === type).map(change);
    assert.deepEqual([r.method, r.medium, got, by('ox'), by('red'), r.kind], [method, medium, final, ox, red, kind], eq);
    // Only the half-reaction routes add water and H⁺ or OH⁻.
    if (method === 'oxnum') assert.ok(r.steps.every((s) => !/H⁺|OH⁻/.test(s.h ?? '')), eq);
  }
});

test('the oxidation-number method counts electrons per formula, or per atom where one formula holds both', () => {
  for (const [eq, count, equal] of [
    ['Fe + O2 -> Fe2O3', 'Each Fe loses 3 e⁻; each O<sub>2</sub> gains 4 e⁻.',
      'Electrons lost = electrons gained = 12: take 4 Fe and 3 O<sub>2</sub>.'],
    ['KClO3 -> KCl + O2', 'Forming each O<sub>2</sub> takes 4 e⁻ lost; forming each KCl takes 6 e⁻ gained.',
      'Electrons lost = electrons gained = 12: take 3 O<sub>2</sub> and 2 KCl.'],
    ['2Na + 2H2O -> 2NaOH + H2', 'Each Na loses 1 e⁻; forming each H<sub>2</sub> takes 2 e⁻ gained.',
      'Electrons lost = electrons gained = 2: take 2 Na and 1 H<sub>2</sub>.'],
    ['NH4NO3 -> N2O + H2O', 'each N atom oxidised loses 4 e⁻; each N atom reduced gains 4 e⁻; the atoms that change ' +
      'are taken in numbers that make the electrons lost equal the electrons gained.', undefined],
  ]) {
    const { L, R } = BAL.parseEquation(eq);
    const steps = BAL.redox(L, R, 'acidic').steps;
    assert.deepEqual([steps[1].h, steps[2].t === 'Make the electrons equal' ? steps[2].h : undefined], [count, equal], eq);
  }
});

test('what no redox method takes: not redox, too many substances, a skeleton with three halves', () => {
  for (const [eq, message] of [
    ['NaCl + AgNO3 -> AgCl + NaNO3', 'No element changes oxidation number, so this is not a redox reaction.'],
    ['Fe^2+ + Sn^2+ + MnO4^- -> Fe^3+ + Sn^4+ + Mn^2+',
      'More than two half-reactions: the method here handles one oxidation and one reduction.'],
  ]) {
    const { L, R } = BAL.parseEquation(eq);
    assert.throws(() => BAL.redox(L, R, 'acidic'), { message }, eq);
  }
  const many = Array.from({ length: 21 }, () => 'Fe').join(' + ') + ' -> Fe2O3';
  assert.throws(() => BAL.parseEquation(many), { message: 'This equation has more than 20 substances; the balancer takes at most 20.' });
});

// [equation as typed, balanced, lowest terms, counts that are off]
const ATTEMPTS = [
  ['2H2 + O2 -> 2H2O', true, true, []],
  ['4H2 + 2O2 -> 4H2O', true, false, []],
  ['2H2 + O2 -> 3H2O', false, true, [['H', 4, 6], ['O', 2, 3]]],
  // A species written without a number counts once.
  ['H2 + O2 -> H2O', undefined],
  ['2H2 + O2 -> H2O', false, true, [['H', 4, 2], ['O', 2, 1]]],
  ['MnO4^- + 5Fe^2+ -> Mn^2+ + 5Fe^3+', false, true, [['O', 4, 0], ['charge', 9, 17]]],
  ['MnO4^- + 5Fe^2+ + 8H^+ -> Mn^2+ + 5Fe^3+ + 4H2O', true, true, []],
];

test('a typed attempt: balanced, balanced but not lowest, or which counts are off and by how much', () => {
  for (const [eq, balanced, lowest, off] of ATTEMPTS) {
    const { L, R, typed } = BAL.parseEquation(eq);
    if (balanced === undefined) {
      assert.equal(typed, undefined, eq);
      continue;
    }
    assert.deepEqual(BAL.checkAttempt(L, R, typed), { balanced, lowest, off }, eq);
  }
  const { L, R } = BAL.parseEquation('0H2 + O2 -> H2O');
  assert.throws(() => BAL.checkAttempt(L, R, [0, 1, 1]), /whole number from 1/);
  assert.throws(() => BAL.checkAttempt(L, R, [2 ** 53, 1, 1]), /whole number from 1/);
});
