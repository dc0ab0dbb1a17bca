// BAL.halfMethod, the half-reaction method: the worked
// examples step by step, further results, the failures, and a property over
// generated skeletons (every result and both its halves conserve).
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL } from '../../page/engine/index.js';

const run = (eq, medium) => {
  const { L, R } = BAL.parseEquation(eq);
  return BAL.halfMethod(L, R, medium);
};
// A side of Terms as plain text: '3Cu + 2NO3^- + 8H^+'.
const charge = (q) => (q === 0 ? '' : `^${Math.abs(q) === 1 ? '' : Math.abs(q)}${q > 0 ? '+' : '-'}`);
const side = (terms) => terms.map((t) => `${t.c === 1 ? '' : t.c}${t.sp.f}${charge(t.sp.charge)}`).join(' + ');
const text = (r) => `${side(r.L)} -> ${side(r.R)}`;

const ASSIGN = 'Assign oxidation numbers and find what changes';
const OX = 'Oxidation half-reaction';
const RED = 'Reduction half-reaction';
const EQUAL = 'Make the electrons equal';
const ADD = 'Add the half-reactions and cancel';
const BASIC = 'Convert to basic solution';
const SIMPLIFY = 'Simplify';
const DISPROP = ' This is disproportionation: the same species is both oxidised and reduced, ' +
  'so it is written in both half-reactions.';
const CANCEL = 'Electrons cancel: ';
const cf = (n) => `<b class="cf">${n}</b>`;
const MNO4 = 'MnO<sub>4</sub><sup>−</sup>';
const W = 'H<sub>2</sub>O';
const HP = 'H<sup>+</sup>';
const E = 'e<sup>−</sup>';

// [equation, medium, steps as { t, h } or { t, list }, result as hh writes it, ox n, red n]
const WORKED = [
  ['MnO4^- + Fe^2+ -> Mn^2+ + Fe^3+', 'acidic', [
    { t: ASSIGN, h: `Fe<sup>2+</sup>: Fe +2 · Fe<sup>3+</sup>: Fe +3 · ${MNO4}: Mn +7 · Mn<sup>2+</sup>: Mn +2. ` +
      'Fe is oxidised (+2 → +3); Mn is reduced (+7 → +2).' },
    { t: OX, list: [
      'Oxidation half: Fe<sup>2+</sup> → Fe<sup>3+</sup> (atoms other than O and H balanced)',
      // A count of 1 is written in the sentence, and left out of the equation.
      `Add 1 e⁻ to the right to balance charge: Fe<sup>2+</sup> → Fe<sup>3+</sup> + ${E}`] },
    { t: RED, list: [
      `Reduction half: ${MNO4} → Mn<sup>2+</sup> (atoms other than O and H balanced)`,
      `Add 4 H₂O to the right to balance O: ${MNO4} → Mn<sup>2+</sup> + ${cf(4)}${W}`,
      `Add 8 H⁺ to the left to balance H: ${MNO4} + ${cf(8)}${HP} → Mn<sup>2+</sup> + ${cf(4)}${W}`,
      `Add 5 e⁻ to the left to balance charge: ${MNO4} + ${cf(8)}${HP} + ${cf(5)}${E} → Mn<sup>2+</sup> + ${cf(4)}${W}`] },
    { t: EQUAL, h: 'Electrons lost = electrons gained = 5: multiply the oxidation half by 5 and the reduction half by 1.' },
    { t: ADD, h: `${CANCEL}${cf(5)}Fe<sup>2+</sup> + ${MNO4} + ${cf(8)}${HP} → ` +
      `${cf(5)}Fe<sup>3+</sup> + Mn<sup>2+</sup> + ${cf(4)}${W}` }],
  `${MNO4} + ${cf(5)}Fe<sup>2+</sup> + ${cf(8)}${HP} → Mn<sup>2+</sup> + ${cf(5)}Fe<sup>3+</sup> + ${cf(4)}${W}`, 1, 5],

  ['MnO4^- + I^- -> MnO2 + I2', 'basic', [
    { t: ASSIGN, h: `I<sup>−</sup>: I −1 · I<sub>2</sub>: I 0 · ${MNO4}: Mn +7 · MnO<sub>2</sub>: Mn +4. ` +
      'I is oxidised (−1 → 0); Mn is reduced (+7 → +4).' },
    { t: OX, list: [
      `Oxidation half: ${cf(2)}I<sup>−</sup> → I<sub>2</sub> (atoms other than O and H balanced)`,
      `Add 2 e⁻ to the right to balance charge: ${cf(2)}I<sup>−</sup> → I<sub>2</sub> + ${cf(2)}${E}`] },
    { t: RED, list: [
      `Reduction half: ${MNO4} → MnO<sub>2</sub> (atoms other than O and H balanced)`,
      `Add 2 H₂O to the right to balance O: ${MNO4} → MnO<sub>2</sub> + ${cf(2)}${W}`,
      `Add 4 H⁺ to the left to balance H: ${MNO4} + ${cf(4)}${HP} → MnO<sub>2</sub> + ${cf(2)}${W}`,
      `Add 3 e⁻ to the left to balance charge: ${MNO4} + ${cf(4)}${HP} + ${cf(3)}${E} → MnO<sub>2</sub> + ${cf(2)}${W}`] },
    { t: EQUAL, h: 'Electrons lost = electrons gained = 6: multiply the oxidation half by 3 and the reduction half by 2.' },
    { t: ADD, h: `${CANCEL}${cf(6)}I<sup>−</sup> + ${cf(2)}${MNO4} + ${cf(8)}${HP} → ` +
      `${cf(3)}I<sub>2</sub> + ${cf(2)}MnO<sub>2</sub> + ${cf(4)}${W}` },
    { t: BASIC, h: 'Add 8 OH⁻ to both sides. On the left, 8 H⁺ + 8 OH⁻ combine to 8 H₂O; ' +
      'then cancel water that appears on both sides.' }],
  `${cf(2)}${MNO4} + ${cf(6)}I<sup>−</sup> + ${cf(4)}${W} → ${cf(2)}MnO<sub>2</sub> + ${cf(3)}I<sub>2</sub> + ` +
    `${cf(8)}OH<sup>−</sup>`, 2, 3],

  ['Cl2 -> Cl^- + ClO3^-', 'basic', [
    { t: ASSIGN, h: 'Cl<sub>2</sub>: Cl 0 · ClO<sub>3</sub><sup>−</sup>: Cl +5 · Cl<sup>−</sup>: Cl −1. ' +
      `Cl is oxidised (0 → +5); Cl is reduced (0 → −1).${DISPROP}` },
    { t: OX, list: [
      `Oxidation half: Cl<sub>2</sub> → ${cf(2)}ClO<sub>3</sub><sup>−</sup> (atoms other than O and H balanced)`,
      `Add 6 H₂O to the left to balance O: Cl<sub>2</sub> + ${cf(6)}${W} → ${cf(2)}ClO<sub>3</sub><sup>−</sup>`,
      `Add 12 H⁺ to the right to balance H: Cl<sub>2</sub> + ${cf(6)}${W} → ${cf(2)}ClO<sub>3</sub><sup>−</sup> + ` +
        `${cf(12)}${HP}`,
      `Add 10 e⁻ to the right to balance charge: Cl<sub>2</sub> + ${cf(6)}${W} → ${cf(2)}ClO<sub>3</sub><sup>−</sup> + ` +
        `${cf(12)}${HP} + ${cf(10)}${E}`] },
    { t: RED, list: [
      `Reduction half: Cl<sub>2</sub> → ${cf(2)}Cl<sup>−</sup> (atoms other than O and H balanced)`,
      `Add 2 e⁻ to the left to balance charge: Cl<sub>2</sub> + ${cf(2)}${E} → ${cf(2)}Cl<sup>−</sup>`] },
    { t: EQUAL, h: 'Electrons lost = electrons gained = 10: multiply the oxidation half by 1 and the reduction half by 5.' },
    { t: ADD, h: `${CANCEL}${cf(6)}Cl<sub>2</sub> + ${cf(6)}${W} → ${cf(2)}ClO<sub>3</sub><sup>−</sup> + ` +
      `${cf(12)}${HP} + ${cf(10)}Cl<sup>−</sup>` },
    { t: BASIC, h: 'Add 12 OH⁻ to both sides. On the right, 12 H⁺ + 12 OH⁻ combine to 12 H₂O; ' +
      'then cancel water that appears on both sides.' },
    { t: SIMPLIFY, h: 'All coefficients share a factor of 2; divide through by 2.' }],
  `${cf(3)}Cl<sub>2</sub> + ${cf(6)}OH<sup>−</sup> → ${cf(5)}Cl<sup>−</sup> + ClO<sub>3</sub><sup>−</sup> + ${cf(3)}${W}`, 10, 2],
];

test('worked examples: every step, the result and the two halves', () => {
  for (const [eq, medium, steps, result, nOx, nRed] of WORKED) {
    const r = run(eq, medium);
    assert.deepEqual(r.steps, steps, eq);
    assert.equal(BAL.hh(r.L, r.R), result, eq);
    assert.deepEqual([r.ox.type, r.ox.n, r.red.type, r.red.n], ['ox', nOx, 'red', nRed], eq);
    // Each half keeps its own step texts, and is left unmultiplied.
    assert.equal(r.ox.sh, r.steps[1].list, eq);
    assert.equal(r.red.sh, r.steps[2].list, eq);
    const last = (list) => list[list.length - 1];
    assert.ok(last(r.ox.sh).endsWith(BAL.hh(r.ox.L, r.ox.R)), eq);
    assert.ok(last(r.red.sh).endsWith(BAL.hh(r.red.L, r.red.R)), eq);
  }
});

test('further results in acidic and basic solution', () => {
  // [equation, medium, result, the Simplify factor or 0, ox n, red n]
  const rows = [
    ['Cr2O7^2- + Fe^2+ -> Cr^3+ + Fe^3+', 'acidic', 'Cr2O7^2- + 6Fe^2+ + 14H^+ -> 2Cr^3+ + 6Fe^3+ + 7H2O', 0, 1, 6],
    ['Cu + NO3^- -> Cu^2+ + NO', 'acidic', '3Cu + 2NO3^- + 8H^+ -> 3Cu^2+ + 2NO + 4H2O', 0, 2, 3],
    // One oxidation half with two products.
    ['Cu2S + NO3^- -> Cu^2+ + SO4^2- + NO', 'acidic',
      '3Cu2S + 10NO3^- + 16H^+ -> 6Cu^2+ + 3SO4^2- + 10NO + 8H2O', 0, 10, 3],
    // The H⁺ of the two halves cancel.
    ['H2O2 -> H2O + O2', 'acidic', '2H2O2 -> 2H2O + O2', 0, 2, 2],
    ['Cl2 -> Cl^- + ClO3^-', 'acidic', '3Cl2 + 3H2O -> 5Cl^- + ClO3^- + 6H^+', 2, 10, 2],
    // N₂ is the product of both halves.
    ['NH4^+ + NO2^- -> N2', 'acidic', 'NH4^+ + NO2^- -> N2 + 2H2O', 2, 6, 6],
    ['Cr(OH)3 + ClO3^- -> CrO4^2- + Cl^-', 'basic', '2Cr(OH)3 + ClO3^- + 4OH^- -> 2CrO4^2- + Cl^- + 5H2O', 0, 3, 6],
    ['P4 -> PH3 + H2PO2^-', 'basic', 'P4 + 3OH^- + 3H2O -> PH3 + 3H2PO2^-', 4, 4, 12],
    // Any medium other than "basic" is acidic; a spectator ion is dropped.
    ['MnO4^- + Fe^2+ + K^+ -> Mn^2+ + Fe^3+ + K^+', undefined,
      'MnO4^- + 5Fe^2+ + 8H^+ -> Mn^2+ + 5Fe^3+ + 4H2O', 0, 1, 5],
    ['MnO4^- + Fe^2+ -> Mn^2+ + Fe^3+', 'Basic', 'MnO4^- + 5Fe^2+ + 8H^+ -> Mn^2+ + 5Fe^3+ + 4H2O', 0, 1, 5],
    // A hydrate's half count: the half is doubled so water and H⁺ stay whole.
    ['MnO4^- + Fe(OH)2·0.5H2O -> Mn^2+ + Fe^3+', 'acidic',
      '2MnO4^- + 10Fe(OH)2.0,5H2O + 36H^+ -> 2Mn^2+ + 10Fe^3+ + 33H2O', 0, 2, 5],
  ];
  for (const [eq, medium, result, g, nOx, nRed] of rows) {
    const r = run(eq, medium);
    assert.equal(text(r), result, `${eq} (${medium})`);
    const simplify = r.steps.find((s) => s.t === SIMPLIFY);
    assert.equal(simplify ? simplify.h : 0,
      g && `All coefficients share a factor of ${g}; divide through by ${g}.`, `${eq} (${medium})`);
    assert.deepEqual([r.ox.n, r.red.n], [nOx, nRed], `${eq} (${medium})`);
  }
});

const NOT_REDOX = 'No element changes oxidation number, so this is not a redox reaction.';
const ONE_SIDED = 'Could not find both an oxidation and a reduction among the species as written.';
const TOO_MANY = 'More than two half-reactions: the method here handles one oxidation and one reduction.';
const NO_SPLIT = 'Could not split this into two simple half-reactions.';
const NO_E_RED = 'The reduction half-reaction needs no electrons once its atoms are balanced, ' +
  'so it is not a reduction after all.';
const NO_E_OX = 'The oxidation half-reaction needs no electrons once its atoms are balanced, ' +
  'so it is not an oxidation after all.';
const LOSES = 'The reduction half-reaction loses electrons once its atoms are balanced, ' +
  'so it is not a reduction after all.';
const GAINS = 'The oxidation half-reaction gains electrons once its atoms are balanced, ' +
  'so it is not an oxidation after all.';
const SAME = 'The same substances are on both sides — nothing reacts.';
const BIG = 'The coefficients are too large to compute exactly.';

test('failures: the four messages, halves without electrons, and results that cancel', () => {
  const rows = [
    ['NaCl + AgNO3 -> AgCl + NaNO3', NOT_REDOX],
    // O₂ and Fe₂O₃ share no characteristic element (Fe₂O₃'s is Fe).
    ['Fe + O2 -> Fe2O3', ONE_SIDED],
    ['Fe^2+ + Sn^2+ + MnO4^- -> Fe^3+ + Sn^4+ + Mn^2+', TOO_MANY],
    // Two oxidations and no reduction: the missing reduction is named first.
    ['Fe^2+ + Sn^2+ -> Fe^3+ + Sn^4+', ONE_SIDED],
    ['KMnO4 + FeSO4 -> MnSO4 + Fe2(SO4)3', NO_SPLIT],
    // N −3 and +3 both become 0, but the compound's average is 0 as well:
    // redox inside one compound, not "no change".
    ['NH4NO2 -> N2 + H2O', NO_SPLIT],
    // The oxidation half needs no electrons, but the reduction half cannot
    // be split at all, and that is reported first.
    ['SiH3^- + KMnO4 -> SiH4 + MnSO4', NO_SPLIT],
    // With H −1 beside Si, SiH₄ (Si +4) → SiH₃⁻ (Si +2) is only a proton
    // lost: no electrons.
    ['Fe^2+ + SiH4 -> Fe^3+ + SiH3^-', NO_E_RED],
    ['SiH3^- + Fe^3+ -> SiH4 + Fe^2+', NO_E_OX],
    // H₂O₂ and HO₂⁻ are both peroxides (O −1): nothing is reduced.
    ['Fe^2+ + H2O2 -> Fe^3+ + HO2^-', ONE_SIDED],
    // F is reduced, but O in OF₂ is +2: the half gives off electrons.
    ['C + F2 -> CO2 + OF2', LOSES],
    ['Fe3O4 + OF2 -> FeO + F2', GAINS],
    // The halves undo each other; only the spectator made the sides differ.
    ['Fe^2+ + Fe^3+ -> Fe^3+ + Fe^2+ + Cl^-', SAME],
    ['Fe + Cl2 -> Fe^9007199254740991+ + Cl^-', BIG],
  ];
  for (const [eq, message] of rows) {
    assert.throws(() => run(eq, 'acidic'), { message }, eq);
    assert.throws(() => run(eq, 'basic'), { message }, `${eq} (basic)`);
  }
});

test('the steps say what was balanced and what cancelled', () => {
  // [equation, first line of the oxidation half, start of the adding step]
  const rows = [
    // H⁺ comes out of the oxidation half and goes into the reduction half.
    ['MnO4^- + H2O2 -> Mn^2+ + O2', 'Oxidation half: H<sub>2</sub>O<sub>2</sub> → O<sub>2</sub> (O balanced)',
      'Electrons cancel and species on both sides are cancelled: '],
    ['H2O2 -> H2O + O2', 'Oxidation half: H<sub>2</sub>O<sub>2</sub> → O<sub>2</sub> (O balanced)',
      'Electrons cancel and species on both sides are cancelled: '],
    ['MnO4^- + Fe^2+ -> Mn^2+ + Fe^3+', 'Oxidation half: Fe<sup>2+</sup> → Fe<sup>3+</sup> (atoms other than O and H balanced)',
      'Electrons cancel: '],
  ];
  for (const [eq, first, add] of rows) {
    const r = run(eq, 'acidic');
    assert.equal(r.steps[1].list[0], first, eq);
    assert.ok(r.steps.find((s) => s.t === ADD).h.startsWith(add), eq);
  }
});

test('first step of H2O2 disproportionation shows every number of H and O only species', () => {
  assert.deepEqual(run('H2O2 -> H2O + O2').steps[0], { t: ASSIGN,
    h: 'H<sub>2</sub>O<sub>2</sub>: H +1, O −1 · O<sub>2</sub>: O 0 · H<sub>2</sub>O: H +1, O −2. ' +
      `O is oxidised (−1 → 0); O is reduced (−1 → −2).${DISPROP}` });
});

test('with no H+ left after adding, both media agree and nothing is converted', () => {
  // Zn + Cu²⁺ never makes H⁺; in H₂O₂ the H⁺ of the two halves cancel.
  for (const [eq, result] of [['Zn + Cu^2+ -> Zn^2+ + Cu', 'Zn + Cu^2+ -> Zn^2+ + Cu'],
    ['H2O2 -> H2O + O2', '2H2O2 -> 2H2O + O2']]) {
    for (const medium of ['acidic', 'basic']) {
      const r = run(eq, medium);
      assert.equal(text(r), result, `${eq} (${medium})`);
      assert.deepEqual(r.steps.map((s) => s.t), [ASSIGN, OX, RED, EQUAL, ADD], `${eq} (${medium})`);
      // Factors of 1 are written as digits.
      assert.equal(r.steps[3].h, 'Electrons lost = electrons gained = 2: multiply the oxidation half by 1 ' +
        'and the reduction half by 1.', `${eq} (${medium})`);
    }
  }
});

test('H+ and water written by the user change nothing but their places', () => {
  const plainEq = run('MnO4^- + Fe^2+ -> Mn^2+ + Fe^3+');
  const halves = (r) => [r.ox.sh, r.red.sh];
  const same = run('MnO4^- + Fe^2+ + H^+ -> Mn^2+ + Fe^3+ + H2O');
  assert.deepEqual(halves(same), halves(plainEq));
  assert.equal(text(same), 'MnO4^- + 5Fe^2+ + 8H^+ -> Mn^2+ + 5Fe^3+ + 4H2O');
  // Written on the other sides, they keep the places they were written in.
  const moved = run('H2O + MnO4^- + Fe^2+ -> Mn^2+ + Fe^3+ + H^+');
  assert.deepEqual(halves(moved), halves(plainEq));
  assert.equal(text(moved), 'MnO4^- + 5Fe^2+ + 8H^+ -> Mn^2+ + 4H2O + 5Fe^3+');
});

test('the result belongs to the caller: changing it leaves later calls alone', () => {
  const r = run('MnO4^- + Fe^2+ -> Mn^2+ + Fe^3+');
  for (const t of [...r.L, ...r.R, ...r.ox.L, ...r.ox.R, ...r.red.L, ...r.red.R]) {
    t.sp.counts.H = 99;
    t.sp.charge = 7;
  }
  assert.equal(text(run('MnO4^- + Fe^2+ -> Mn^2+ + Fe^3+')), 'MnO4^- + 5Fe^2+ + 8H^+ -> Mn^2+ + 5Fe^3+ + 4H2O');
});

// A small deterministic generator, so a failure names a case that can be rerun.
function rng(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

test('property: every result and both its halves conserve every element and the charge', () => {
  // [reactants, products] of couples, combined one oxidation with one reduction.
  const OXS = [['Fe^2+', 'Fe^3+'], ['I^-', 'I2'], ['Cu', 'Cu^2+'], ['Zn', 'Zn^2+'], ['H2O2', 'O2'],
    ['C2O4^2-', 'CO2'], ['SO3^2-', 'SO4^2-'], ['S2O3^2-', 'S4O6^2-'], ['Cr(OH)3', 'CrO4^2-'], ['NO2^-', 'NO3^-'],
    ['Cu2S', 'Cu^2+ + SO4^2-'], ['H2S', 'S8'], ['As2S3', 'H3AsO4 + SO4^2-'], ['Mn^2+', 'MnO4^-'],
    ['Fe(OH)2·0.5H2O', 'Fe^3+'], ['CH3OH', 'HCOOH'], ['Sn^2+', 'Sn^4+'], ['NH4^+', 'N2'], ['CrO2^-', 'CrO4^2-']];
  const REDS = [['MnO4^-', 'Mn^2+'], ['MnO4^-', 'MnO2'], ['Cr2O7^2-', 'Cr^3+'], ['NO3^-', 'NO'], ['NO3^-', 'NO2'],
    ['ClO3^-', 'Cl^-'], ['Cl2', 'Cl^-'], ['H2O2', 'H2O'], ['O2', 'H2O'], ['IO3^-', 'I2'], ['Cu^2+', 'Cu'],
    ['Ag^+', 'Ag'], ['BiO3^-', 'Bi^3+'], ['PbO2', 'Pb^2+'], ['ClO^-', 'Cl^-'], ['Fe^3+', 'Fe^2+'], ['NO2^-', 'N2'],
    ['CaSO4·0.5H2O', 'H2S + Ca^2+']];
  // Anything a user might add: spectators, water, H⁺, OH⁻.
  const EXTRA = ['K^+', 'Na^+', 'H2O', 'H^+', 'OH^-', 'SO4^2-'];
  const KNOWN = new Set([NOT_REDOX, ONE_SIDED, TOO_MANY, NO_SPLIT, NO_E_RED, NO_E_OX, LOSES, GAINS, SAME, BIG]);
  const next = rng(12);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const shuffle = (list) => list.map((x) => [next(), x]).sort((a, b) => a[0] - b[0]).map((x) => x[1]);
  let results = 0;
  for (let i = 0; i < 600; i++) {
    const [a, b] = pick(OXS);
    const [c, d] = pick(REDS);
    const left = [...a.split(' + '), ...c.split(' + ')];
    const right = [...b.split(' + '), ...d.split(' + ')];
    if (next() < 0.3) (next() < 0.5 ? left : right).push(pick(EXTRA));
    const eq = `${shuffle(left).join(' + ')} -> ${shuffle(right).join(' + ')}`;
    const medium = next() < 0.5 ? 'acidic' : 'basic';
    let r;
    try {
      r = run(eq, medium);
    } catch (e) {
      assert.ok(KNOWN.has(e.message), `${eq} (${medium}): ${e.message}`);
      continue;
    }
    results++;
    const at = `${eq} (${medium}) gave ${text(r)}`;
    for (const [A, B, what] of [[r.L, r.R, 'result'], [r.ox.L, r.ox.R, 'ox'], [r.red.L, r.red.R, 'red']]) {
      const terms = [...A, ...B];
      assert.ok(A.length && B.length, `${what} of ${at}`);
      assert.ok(terms.every((t) => Number.isSafeInteger(t.c) && t.c > 0), `${what} of ${at}: coefficients`);
      const els = new Set(terms.flatMap((t) => Object.keys(t.sp.counts)));
      // Counts here are whole or halves, which sum exactly in doubles.
      const sum = (ts, f) => ts.reduce((s, t) => s + t.c * f(t.sp), 0);
      for (const el of els) assert.equal(sum(A, (sp) => sp.counts[el] || 0), sum(B, (sp) => sp.counts[el] || 0), `${el} in ${what} of ${at}`);
      assert.equal(sum(A, (sp) => sp.charge), sum(B, (sp) => sp.charge), `charge in ${what} of ${at}`);
    }
    assert.ok(![...r.L, ...r.R].some((t) => t.sp.e), `electrons left in ${at}`);
    assert.ok(r.ox.R.some((t) => t.sp.e) && r.red.L.some((t) => t.sp.e), `electron sides in ${at}`);
    if (medium === 'basic') assert.ok(![...r.L, ...r.R].some((t) => t.sp.f === 'H' && t.sp.charge === 1), `H⁺ in ${at}`);
  }
  // The generator is meant to reach the results, not only the refusals.
  assert.ok(results > 300, `only ${results} results`);
});
