// Equation parsing, exact balancing and the equation/atom-table HTML of BAL.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL } from '../../page/engine/index.js';

const M = {
  arrow: 'Use an arrow (->) between reactants and products.',
  empty: 'Both sides need at least one substance.',
  same: 'The same substances are on both sides — nothing reacts.',
  none: 'No balanced form exists — check the formulas (and charges).',
  sides: 'This cannot be balanced with all substances on the sides given ' +
    '(a substance may be on the wrong side, or not take part).',
  big: 'The coefficients are too large to compute exactly.',
  count: 'A count or charge in these formulas is too large to compute exactly.',
  many: 'This equation has more than 20 substances; the balancer takes at most 20.',
};
const oneSide = (el, side) =>
  `${el} appears only on the ${side} side, so the equation cannot be balanced. Check the formulas.`;

// Parses and balances an equation typed as text.
const solve = (eq) => {
  const { L, R } = BAL.parseEquation(eq);
  return BAL.balance(L, R);
};
// The species of one side as 'f|charge' texts.
const sigs = (list) => list.map((sp) => `${sp.f}|${sp.charge}`);

test('balances the worked examples to their smallest coefficients', () => {
  const cases = [
    ['H2 + O2 -> H2O', [2, 1, 2], ['H', 'O']],
    ['Fe + O2 -> Fe2O3', [4, 3, 2], ['Fe', 'O']],
    ['C3H8+O2=CO2+H2O', [1, 5, 3, 4], ['C', 'H', 'O']],
    ['2H2+O2=2H2O', [2, 1, 2], ['H', 'O']],
    ['MnO4^- + Fe^2+ + H^+ -> Mn^2+ + Fe^3+ + H2O', [1, 5, 8, 1, 5, 4], ['Mn', 'O', 'Fe', 'H']],
    ['Cu + 2 Ag^+(aq) -> Cu^2+(aq) + 2 Ag(s)', [1, 2, 1, 2], ['Cu', 'Ag']],
    ['NH4++OH-=NH3+H2O', [1, 1, 1, 1], ['N', 'H', 'O']],
    ['Fe3+ + e- -> Fe2+', [1, 1, 1], ['Fe']],
    ['CaSO4·0.5H2O + H2O -> CaSO4·2H2O', [2, 3, 2], ['Ca', 'S', 'O', 'H']],
    // Electrons: compact mode only cuts before a capital, so e- must stand first.
    ['e-+Fe3+=Fe2+', [1, 1, 1], ['Fe']],
    ['Cu2+ + 2e- -> Cu', [1, 2, 1], ['Cu']],
    // A decimal coefficient is a multiplier of the formula, not removed.
    ['0.5O2 + H2 -> H2O', [1, 1, 1], ['O', 'H']],
    // A count typed as 0 is no atom: O is on neither side, not on the left only.
    ['CO0 -> C', [1, 1], ['C', 'O']],
    // A decimal multiplier that is not a half enters as the decimal it denotes.
    ['CaSO4·0.3H2O + H2O -> CaSO4·2H2O', [10, 17, 10], ['Ca', 'S', 'O', 'H']],
    ['Ca(OH)2 + H3PO4 -> Ca3(PO4)2 + H2O', [3, 2, 1, 6], ['Ca', 'O', 'H', 'P']],
    ['K4[Fe(CN)6] + KMnO4 + H2SO4 -> KHSO4 + Fe2(SO4)3 + MnSO4 + HNO3 + CO2 + H2O',
      [10, 122, 299, 162, 5, 122, 60, 60, 188], ['K', 'Fe', 'C', 'N', 'Mn', 'O', 'H', 'S']],
  ];
  for (const [eq, coef, els] of cases) assert.deepEqual(solve(eq), { coef, els }, eq);
});

test('reports a balance that is not unique with its dimension', () => {
  const cases = [
    ['H2 + O2 -> H2O + H2O2', 2, ['H', 'O']],
    ['H2 + O2 -> H2O + O2', 2, ['H', 'O']],
    // Two entries against one: not the same substances.
    ['H2 + H2 -> H2', 2, ['H']],
    ['C + O2 -> CO + CO2', 2, ['C', 'O']],
  ];
  for (const [eq, dim, els] of cases) assert.deepEqual(solve(eq), { multi: true, dim, els }, eq);
});

test('fails with the message that names what is wrong', () => {
  const cases = [
    ['H2 + O2 H2O', M.arrow],
    ['H2 + O2 ⇒ H2O -> H2O2', M.arrow],
    ['H2 -> O2 -> H2O <=> H2O2 = X', M.arrow],
    ['-> H2O', M.empty],
    ['H2 + O2 -> + ', M.empty],
    ['H2O(l) -> H2O(g)', M.same],
    ['2H2O -> H2O', M.same],
    ['H2 + O2 -> O2 + H2', M.same],
    ['Na + Cl2 -> NaCl + K', oneSide('K', 'right')],
    ['Na + Cl2 + K -> NaCl', oneSide('K', 'left')],
    // Only the first stranded element is named, before any elimination.
    ['Xe + H2 -> He + H2', oneSide('Xe', 'left')],
    ['Fe^3+ -> Fe^2+', M.none],
    ['H2O -> H2O2', M.none],
    ['H2O2 + O2 -> H2O', M.sides],
    // The basis vector starts negative and is flipped before the sign test.
    ['O2 + H2O2 -> H2O', M.sides],
    ['NaCl + H2 -> NaCl + HCl', M.sides],
    // Species parser messages pass through unchanged.
    ['H2+O2 -> H2O', 'Unexpected "+" in H2+O2'],
    ['Cu2++2e-=Cu', 'Unexpected "+" in Cu2++2e'],
    ['H2 + O2 -> H2O -> H2O2', M.arrow],
    ['CH2=CH2 + H2 -> C2H6', 'Unexpected "=" in CH2=CH2'], // an "=" is an arrow only where no other is
    ['H2 + Xq -> H2O', 'Unknown element "Xq" in Xq'],
    ['Ca(OH2 -> CaO + H2O', 'Unbalanced brackets in Ca(OH2'],
  ];
  for (const [eq, message] of cases) assert.throws(() => solve(eq), { message }, eq);
});

test('reads every arrow form whole, keeping an equilibrium\'s double arrow', () => {
  const cases = [
    ['H2 + O2 {} H2O', ['H2|0', 'O2|0'], ['H2O|0'], '→',
      ['->', '-->', '--->', '=>', '==>', '=', '==', '→', '⟶', '⇒']],
    ['N2 + H2 {} NH3', ['N2|0', 'H2|0'], ['NH3|0'], '⇌', ['<=>', '<->', '<==>', '⇌', '↔']],
    // A dash that belongs to an arrow is never a charge, compact or not…
    ['H2+O2{}H2O', ['H2|0', 'O2|0'], ['H2O|0'], '→', ['-->', '--->']],
    ['Fe3+ + e{} Fe2+', ['Fe|3', 'e|-1'], ['Fe|2'], '→', ['- ->', '- -->', '-->']],
    // …but one right after a caret and its digits is.
    ['Cu^2+ + Cl^{}CuCl^+', ['Cu|2', 'Cl|-1'], ['CuCl|1'], '→', ['-->', '--->']],
    ['O2^2{}O2', ['O2|-2'], ['O2|0'], '→', ['-->']],
  ];
  for (const [form, l, r, arrow, typed] of cases) {
    for (const a of typed) {
      const eq = form.replace('{}', a);
      const got = BAL.parseEquation(eq);
      assert.deepEqual([sigs(got.L), sigs(got.R), got.arrow], [l, r, arrow], eq);
    }
  }
});

test('cuts sides by the spacing mode and drops typed coefficients', () => {
  const cases = [
    // Compact: a "+" before "+" or a lower-case letter belongs to a charge.
    ['NH4++OH-=NH3+H2O', ['NH4|1', 'OH|-1'], ['NH3|0', 'H2O|0']],
    ['Fe^3++3OH^-=Fe(OH)3', ['Fe|3', 'OH|-1'], ['Fe(OH)3|0']],
    // Spaced: a "+" after whitespace followed by a formula, digit or electron,
    // or a "+" at the very start of a side.
    ['Cu + 2 Ag^+(aq) -> Cu^2+(aq) + 2 Ag(s)', ['Cu|0', 'Ag|1'], ['Cu|2', 'Ag|0']],
    ['Fe^3+ +e- -> Fe^2+', ['Fe|3', 'e|-1'], ['Fe|2']],
    ['+ H2 + O2 -> H2O', ['H2|0', 'O2|0'], ['H2O|0']],
    ['10 H2  +\tO2 -> 2H2O', ['H2|0', 'O2|0'], ['H2O|0']],
    // Every Unicode space counts, the no-break space and U+0085 included.
    ['H2\u00a0+\u0085O2\u00a0->\u00a0H2O', ['H2|0', 'O2|0'], ['H2O|0']],
    ['0.5O2 + H2 -> H2O', ['0,5O2|0', 'H2|0'], ['H2O|0']],
  ];
  for (const [eq, l, r] of cases) {
    const { L, R } = BAL.parseEquation(eq);
    assert.deepEqual([sigs(L), sigs(R)], [l, r], eq);
  }
  // States are kept on the species but play no part in the balance.
  const { L, R } = BAL.parseEquation('Cu(s) + 2 Ag^+(aq) -> Cu^2+(aq) + 2 Ag(s)');
  assert.deepEqual([...L, ...R].map((sp) => sp.state), ['s', 'aq', 'aq', 's']);
});

test('writes the equation and its atom table', () => {
  const show = (eq, arrow) => {
    const { L, R } = BAL.parseEquation(eq);
    const { coef } = BAL.balance(L, R);
    const cl = coef.slice(0, L.length), cr = coef.slice(L.length);
    return { html: BAL.eqHTML(L, R, cl, cr, arrow), rows: BAL.atomTable(L, R, cl, cr) };
  };
  const cases = [
    ['H2 + O2 -> H2O', undefined,
      '<b class="cf">2</b>H<sub>2</sub> + O<sub>2</sub> <span class="arr">→</span> <b class="cf">2</b>H<sub>2</sub>O',
      [['H', 4, 4], ['O', 2, 2]]],
    ['Cu + 2 Ag^+(aq) -> Cu^2+(aq) + 2 Ag(s)', undefined,
      'Cu + <b class="cf">2</b>Ag<sup>+</sup><span class="st">(aq)</span> <span class="arr">→</span> ' +
        'Cu<sup>2+</sup><span class="st">(aq)</span> + <b class="cf">2</b>Ag<span class="st">(s)</span>',
      [['Cu', 1, 1], ['Ag', 2, 2], ['charge', 2, 2]]],
    ['MnO4^- + Fe^2+ + H^+ -> Mn^2+ + Fe^3+ + H2O', '⇌',
      'MnO<sub>4</sub><sup>−</sup> + <b class="cf">5</b>Fe<sup>2+</sup> + <b class="cf">8</b>H<sup>+</sup> ' +
        '<span class="arr">⇌</span> Mn<sup>2+</sup> + <b class="cf">5</b>Fe<sup>3+</sup> + <b class="cf">4</b>H<sub>2</sub>O',
      [['Mn', 1, 1], ['O', 4, 4], ['Fe', 5, 5], ['H', 8, 8], ['charge', 17, 17]]],
    ['CaSO4·0.3H2O + H2O -> CaSO4·2H2O', undefined,
      '<b class="cf">10</b>CaSO<sub>4</sub>·0,3H<sub>2</sub>O + <b class="cf">17</b>H<sub>2</sub>O ' +
        '<span class="arr">→</span> <b class="cf">10</b>CaSO<sub>4</sub>·2H<sub>2</sub>O',
      [['Ca', 10, 10], ['S', 10, 10], ['O', 60, 60], ['H', 40, 40]]],
  ];
  for (const [eq, arrow, html, rows] of cases) assert.deepEqual(show(eq, arrow), { html, rows }, eq);
});

test('writes sides without coefficients, and escapes the arrow text', () => {
  const { L, R } = BAL.parseEquation('Fe3+ + e- -> Fe2+');
  assert.equal(BAL.eqHTML(L, R), 'Fe<sup>3+</sup> + e<sup>−</sup> <span class="arr">→</span> Fe<sup>2+</sup>');
  assert.equal(BAL.eqHTML(L, R, [2, 2], null, '<b>&</b>'),
    '<b class="cf">2</b>Fe<sup>3+</sup> + <b class="cf">2</b>e<sup>−</sup> ' +
    '<span class="arr">&lt;b&gt;&amp;&lt;/b&gt;</span> Fe<sup>2+</sup>');
  // Without coefficients each species counts once.
  assert.deepEqual(BAL.atomTable(L, R), [['Fe', 1, 1], ['charge', 2, 2]]);
});

test('writes Terms compactly, without states', () => {
  const { L, R } = BAL.parseEquation('MnO4^-(aq) + Fe^2+(aq) + H^+(aq) -> Mn^2+(aq) + Fe^3+(aq) + H2O(l)');
  const terms = (list, cs) => list.map((sp, i) => ({ sp, c: cs[i] }));
  assert.equal(BAL.hh(terms(L, [1, 5, 8]), terms(R, [1, 5, 4])),
    'MnO<sub>4</sub><sup>−</sup> + <b class="cf">5</b>Fe<sup>2+</sup> + <b class="cf">8</b>H<sup>+</sup> → ' +
    'Mn<sup>2+</sup> + <b class="cf">5</b>Fe<sup>3+</sup> + <b class="cf">4</b>H<sub>2</sub>O');
});

test('never returns coefficients that doubles could not hold exactly', () => {
  // H_p + O_q -> H2O balances to 2q, p, pq for odd primes p and q.
  const p = 94906249n, q = 94906247n; // pq just below 2^53
  assert.deepEqual(solve(`H${p} + O${q} -> H2O`), {
    coef: [Number(2n * q), Number(p), Number(p * q)], els: ['H', 'O'],
  });
  // pq just above 2^53: a double would round the third coefficient.
  assert.throws(() => solve('H100000007 + O100000037 -> H2O'), { message: M.big });
  // The answer fits easily, but products of denominators on the way pass
  // 2^53: rounded arithmetic gives coefficients that conserve nothing.
  assert.deepEqual(solve('H2N890614O1113668 + H1913080O2 -> O4 + H2N4O3'),
    { coef: [765232, 178122, 85267499471, 170381583112], els: ['H', 'N', 'O'] });
  // A coefficient that is not positive is reported as such, however large
  // the others: here the vector is 2q, pq, 2 − p.
  assert.throws(() => solve('H100000007O -> H2O + O100000037'), { message: M.sides });
  // A count that cannot be held exactly is refused, not rounded: by the
  // parser when typed, by balance in a record made elsewhere.
  assert.throws(() => solve('H9007199254740993 + O2 -> H2O'), { message: 'The count 900719925…93 is too large.' });
  const rec = { f: 'H', counts: { H: 2 ** 53 + 2 }, charge: 0, state: '' };
  assert.throws(() => BAL.balance([rec, BAL.parseSpecies('O2')], [BAL.parseSpecies('H2O')]), { message: M.count });
});

test('skeleton: every element but H and O stands on both sides', () => {
  const rows = [
    ['MnO4^- + I^- -> MnO2 + I2', true],
    ['Cl2 -> Cl^- + ClO3^-', true],
    ['H2O2 -> H2O + O2', true],
    ['Na + Cl2 -> NaCl + K', false],
    ['MnO4^- + I^- + K^+ -> MnO2 + I2', false],
    ['Cu + 2e- -> Cu^2+ + S', false],
  ];
  for (const [eq, want] of rows) {
    const { L, R } = BAL.parseEquation(eq);
    assert.equal(BAL.skeleton(L, R), want, eq);
  }
});

test('long equations end in a result or a message', () => {
  const N = 50000;
  const many = (sep) => Array(N / 5).fill('H2').join(sep);
  const cases = [
    // A long run of whitespace inside a side, and one before a stray letter.
    [`H2${' '.repeat(N)}+ O2 -> H2O`, { coef: [2, 1, 2], els: ['H', 'O'] }],
    [`H2 + O2${'\u00a0'.repeat(N)}x -> H2O`, 'Unexpected "x" in O2x'],
    // Thousands of species are more than the balancer takes; twenty are not.
    [`${many(' + ')} -> H`, M.many],
    [`${many('+')}=H`, M.many],
    [`H2 + O2 -> ${Array(N / 5).fill('H2O').join(' + ')}`, M.many],
    [`${Array(19).fill('H2').join(' + ')} -> H`, { multi: true, dim: 19, els: ['H'] }],
  ];
  for (const [eq, want] of cases) {
    const label = `${eq.slice(0, 20)}… (${eq.length} characters)`;
    if (typeof want === 'string') assert.throws(() => solve(eq), { message: want }, label);
    else assert.deepEqual(solve(eq), want, label);
  }
});
