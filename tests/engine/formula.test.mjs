// BAL's species parser, formula formatters and gcd/lcm.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL } from '../../page/engine/index.js';

// Counts as [symbol, n] pairs, so the comparison also checks key order.
const pairs = (counts) => Object.entries(counts);
const C = (s) => (s === '' ? [] : s.split(' ').reduce((a, x, i, v) => (i % 2 ? a : [...a, [x, Number(v[i + 1])]]), []));
const NO_STATE = /<span class="st">\([a-z]+\)<\/span>$/;

// Checks f, counts (with order), charge, state and the electron flag.
function check(input, f, counts, charge, state = '') {
  const sp = BAL.parseSpecies(input);
  const at = JSON.stringify(input);
  assert.equal(sp.f, f, `f of ${at}`);
  assert.deepEqual(pairs(sp.counts), C(counts), `counts of ${at}`);
  assert.equal(sp.charge, charge, `charge of ${at}`);
  assert.equal(sp.state, state, `state of ${at}`);
  return sp;
}

test('worked examples: record and HTML', () => {
  const rows = [
    ['SO4^2-', 'SO4', 'S 1 O 4', -2, '', 'SO<sub>4</sub><sup>2−</sup>'],
    ['SO₄²⁻', 'SO4', 'S 1 O 4', -2, '', 'SO<sub>4</sub><sup>2−</sup>'],
    ['SO42-', 'SO4', 'S 1 O 4', -2, '', 'SO<sub>4</sub><sup>2−</sup>'],
    ['NH4^+', 'NH4', 'N 1 H 4', 1, '', 'NH<sub>4</sub><sup>+</sup>'],
    ['NH₄⁺', 'NH4', 'N 1 H 4', 1, '', 'NH<sub>4</sub><sup>+</sup>'],
    ['Fe3+', 'Fe', 'Fe 1', 3, '', 'Fe<sup>3+</sup>'],
    ['Cu2+', 'Cu', 'Cu 1', 2, '', 'Cu<sup>2+</sup>'],
    ['O2-', 'O', 'O 1', -2, '', 'O<sup>2−</sup>'],
    ['CO3--', 'CO3', 'C 1 O 3', -2, '', 'CO<sub>3</sub><sup>2−</sup>'],
    ['I3^-', 'I3', 'I 3', -1, '', 'I<sub>3</sub><sup>−</sup>'],
    ['I3-', 'I', 'I 1', -3, '', 'I<sup>3−</sup>'],
    ['H2O(l)', 'H2O', 'H 2 O 1', 0, 'l', 'H<sub>2</sub>O<span class="st">(l)</span>'],
    ['SO4^2-(aq)', 'SO4', 'S 1 O 4', -2, 'aq', 'SO<sub>4</sub><sup>2−</sup><span class="st">(aq)</span>'],
    ['CuSO4·5H2O', 'CuSO4.5H2O', 'Cu 1 S 1 O 9 H 10', 0, '', 'CuSO<sub>4</sub>·5H<sub>2</sub>O'],
    ['CaSO4·0.5H2O', 'CaSO4.0,5H2O', 'Ca 1 S 1 O 4.5 H 1', 0, '', 'CaSO<sub>4</sub>·½H<sub>2</sub>O'],
    ['Na2CO3·1.5H2O2', 'Na2CO3.1,5H2O2', 'Na 2 C 1 O 6 H 3', 0, '',
      'Na<sub>2</sub>CO<sub>3</sub>·1½H<sub>2</sub>O<sub>2</sub>'],
    ['Ca(OH)2', 'Ca(OH)2', 'Ca 1 O 2 H 2', 0, '', 'Ca(OH)<sub>2</sub>'],
    ['[Fe(CN)6]^{3-}', '[Fe(CN)6]', 'Fe 1 C 6 N 6', -3, '', '[Fe(CN)<sub>6</sub>]<sup>3−</sup>'],
    ['[Fe(CN)6]3-', '[Fe(CN)6]3', 'Fe 3 C 18 N 18', -1, '', '[Fe(CN)<sub>6</sub>]<sub>3</sub><sup>−</sup>'],
    ['e-', 'e', '', -1, '', 'e<sup>−</sup>'],
    ['2H2O', '2H2O', 'H 4 O 2', 0, '', '2H<sub>2</sub>O'],
  ];
  for (const [input, f, counts, charge, state, html] of rows) {
    const sp = check(input, f, counts, charge, state);
    assert.equal(BAL.spHTML(sp), html, `spHTML of ${input}`);
    assert.equal(BAL.fHTML(sp), html.replace(NO_STATE, ''), `fHTML of ${input}`);
    assert.equal(BAL.spHTML(sp, false), BAL.fHTML(sp), `spHTML without state of ${input}`);
    assert.equal(sp.e, input === 'e-' ? true : undefined, `electron flag of ${input}`);
  }
});

test('formulas of the builder and the quiz', () => {
  const rows = [
    ['NO3^-', 'NO3', 'N 1 O 3', -1],
    ['H3O^+', 'H3O', 'H 3 O 1', 1],
    ['SCN^-', 'SCN', 'S 1 C 1 N 1', -1],
    ['SCN-', 'SCN', 'S 1 C 1 N 1', -1],
    ['OCN^-', 'OCN', 'O 1 C 1 N 1', -1],
    ['N3^-', 'N3', 'N 3', -1],
    ['N3-', 'N', 'N 1', -3],
    ['H2SO4', 'H2SO4', 'H 2 S 1 O 4', 0],
    ['HNO3', 'HNO3', 'H 1 N 1 O 3', 0],
    ['H3PO3', 'H3PO3', 'H 3 P 1 O 3', 0],
    ['XeF4', 'XeF4', 'Xe 1 F 4', 0],
    ['O2', 'O2', 'O 2', 0],
  ];
  for (const [input, f, counts, charge] of rows) check(input, f, counts, charge);
});

test('charge notations, in order of precedence', () => {
  const rows = [
    ['SO4{2-}', 'SO4', 'S 1 O 4', -2],
    ['SO4[2-]', 'SO4', 'S 1 O 4', -2],
    ['NH4[+]', 'NH4', 'N 1 H 4', 1],
    ['NH4{+}', 'NH4', 'N 1 H 4', 1],
    ['[Fe(CN)6]^3-', '[Fe(CN)6]', 'Fe 1 C 6 N 6', -3],
    ['Fe^12+', 'Fe', 'Fe 1', 12],
    ['PO43-', 'PO4', 'P 1 O 4', -3],
    ['Hg22+', 'Hg2', 'Hg 2', 2],
    ['N3-', 'N', 'N 1', -3], // single symbol before the two-digit rule
    ['C6H12+', 'C6H1', 'C 6 H 1', 2], // a two-digit subscript splits
    ['NO3-', 'NO3', 'N 1 O 3', -1],
    ['Fe+++', 'Fe', 'Fe 1', 3],
    ['Na+-', 'Na', 'Na 1', 2], // mixed run: sign of its first character
    ['Cl-+', 'Cl', 'Cl 1', -2],
    ['SO4^0-', 'SO4', 'S 1 O 4', 0],
    ['SO40-', 'SO4', 'S 1 O 4', 0],
    // The charge is read before whitespace goes: after a space, a charge.
    ['SO4 2-', 'SO4', 'S 1 O 4', -2],
    ['Fe 3+', 'Fe', 'Fe 1', 3],
  ];
  for (const [input, f, counts, charge] of rows) {
    const sp = check(input, f, counts, charge);
    assert.ok(!Object.is(sp.charge, -0), `charge of ${input} is not −0`);
  }
});

test('cleaning: Unicode digits and signs, carets, dots, whitespace', () => {
  const rows = [
    ['SO4^²⁻', 'SO4', 'S 1 O 4', -2],
    ['Fe³⁺', 'Fe', 'Fe 1', 3],
    ['Fe¹²⁺', 'Fe', 'Fe 1', 12],
    ['SO4^ ^2-', 'SO4', 'S 1 O 4', -2],
    ['SO4^2^-', 'SO4', 'S 1 O 4', -2],
    ['SO4^{2-}', 'SO4', 'S 1 O 4', -2],
    ['Fe^{3}^{+}', 'Fe', 'Fe 1', 3], // each brace group ends at its first "}"
    ['C₁₂H₂₂O₁₁', 'C12H22O11', 'C 12 H 22 O 11', 0],
    ['CuSO₄•5H₂O', 'CuSO4.5H2O', 'Cu 1 S 1 O 9 H 10', 0],
    ['CuSO4∙5H2O', 'CuSO4.5H2O', 'Cu 1 S 1 O 9 H 10', 0],
    ['CuSO4*5H2O', 'CuSO4.5H2O', 'Cu 1 S 1 O 9 H 10', 0],
    ['\u00a0\ufeff H2 O\t\n', 'H2O', 'H 2 O 1', 0],
    ['\u0085H2O\u3000', 'H2O', 'H 2 O 1', 0],
    ['SO4^2-\u00a0(aq) ', 'SO4', 'S 1 O 4', -2, 'aq'],
  ];
  for (const [input, f, counts, charge, state] of rows) check(input, f, counts, charge, state);
});

test('states, the electron, symbols and brackets', () => {
  const rows = [
    ['Fe(S)', 'Fe', 'Fe 1', 0, 's'], // iron in the solid state, not FeS
    ['NaCl(AQ)', 'NaCl', 'Na 1 Cl 1', 0, 'aq'],
    ['CO2(g)', 'CO2', 'C 1 O 2', 0, 'g'],
    ['Co', 'Co', 'Co 1', 0],
    ['CO', 'CO', 'C 1 O 1', 0],
    ['D2O', 'D2O', 'D 2 O 1', 0],
    ['HDO', 'HDO', 'H 1 D 1 O 1', 0], // isotopes stay apart from H
    ['T2', 'T2', 'T 2', 0],
    ['RaU2Am', 'RaU2Am', 'Ra 1 U 2 Am 1', 0],
    ['(NH4)2SO4', '(NH4)2SO4', 'N 2 H 8 S 1 O 4', 0],
    ['(OH]2', '(OH]2', 'O 2 H 2', 0],
    ['CO0', 'CO0', 'C 1 O 0', 0],
    ['Ca(OH)0', 'Ca(OH)0', 'Ca 1 O 0 H 0', 0],
    ['[(CH3)2]2', '[(CH3)2]2', 'C 4 H 12', 0],
  ];
  for (const [input, f, counts, charge, state] of rows) check(input, f, counts, charge, state);
  for (const input of ['e', 'E', 'e^', 'e -', 'E(-)', 'e^-', 'e⁻', 'e(aq)', ' e- ']) {
    const sp = BAL.parseSpecies(input);
    assert.deepEqual({ ...sp, counts: pairs(sp.counts) },
      { f: 'e', counts: [], charge: -1, state: '', e: true }, `electron ${JSON.stringify(input)}`);
  }
});

test('hydrate parts and decimal multipliers', () => {
  const rows = [
    // input, f, counts, HTML
    ['CuSO4.', 'CuSO4.', 'Cu 1 S 1 O 4', 'CuSO<sub>4</sub>·'],
    ['CuSO4·.5H2O', 'CuSO4..5H2O', 'Cu 1 S 1 O 9 H 10', 'CuSO<sub>4</sub>··5H<sub>2</sub>O'],
    ['2.5H2O', '2,5H2O', 'H 5 O 2.5', '2,5H<sub>2</sub>O'],
    ['CaSO4.0,25H2O', 'CaSO4.0,25H2O', 'Ca 1 S 1 O 4.25 H 0.5', 'CaSO<sub>4</sub>·0,25H<sub>2</sub>O'],
    ['Na2SO4.10,5H2O', 'Na2SO4.10,5H2O', 'Na 2 S 1 O 14.5 H 21', 'Na<sub>2</sub>SO<sub>4</sub>·10½H<sub>2</sub>O'],
    ['CaSO4.,5H2O', 'CaSO4.,5H2O', 'Ca 1 S 1 O 4.5 H 1', 'CaSO<sub>4</sub>·½H<sub>2</sub>O'],
    ['CaSO4.0.5(H2O)', 'CaSO4.0,5(H2O)', 'Ca 1 S 1 O 4.5 H 1', 'CaSO<sub>4</sub>·½(H<sub>2</sub>O)'],
    ['H2O.1,5,5H2', 'H2O.1,5,5H2', 'H 5 O 1', 'H<sub>2</sub>O·1,5½H<sub>2</sub>'],
    ['2(H2O)3.2D', '2(H2O)3.2D', 'H 12 O 6 D 2', '2(H<sub>2</sub>O)<sub>3</sub>·2D'],
  ];
  for (const [input, f, counts, html] of rows) {
    const sp = check(input, f, counts, 0);
    assert.equal(BAL.fHTML(sp), html, `fHTML of ${input}`);
  }
});

test('a multiplier made only of commas is refused at its comma', () => {
  // ',' and ',,5' read as no number, so they are not multipliers: the part
  // is read whole and its first character is the fault.
  const rows = [
    [',H2O', 'Unexpected "," in ,H2O'],
    ['CuSO4·,H2O', 'Unexpected "," in ,H2O'],
    ['CuSO4.,,5H2O', 'Unexpected "," in ,,5H2O'],
    ['H2O.,', 'Unexpected "," in ,'],
  ];
  for (const [input, message] of rows) {
    assert.throws(() => BAL.parseSpecies(input), { message }, JSON.stringify(input));
  }
});

test('failures carry their messages', () => {
  const rows = [
    ['', 'Empty formula'],
    ['   ', 'Empty formula'],
    ['(aq)', 'Empty formula'],
    ['^2-', 'Empty formula'],
    ['+', 'Empty formula'],
    ['Me', 'Unknown element "Me" in Me'],
    ['Cx', 'Unknown element "Cx" in Cx'], // no fall-back to C
    ['Fr', 'Unknown element "Fr" in Fr'],
    ['NaFr', 'Unknown element "Fr" in NaFr'],
    ['H2O$', 'Unexpected "$" in H2O$'],
    ['2H2O$', 'Unexpected "$" in H2O$'],
    ['CuSO4·5H2O$', 'Unexpected "$" in H2O$'],
    ['h2o', 'Unexpected "h" in h2o'],
    ['⁺²', 'Empty formula'],
    ['SO4^^^2-', 'Unexpected "^" in SO4^'], // carets merge in pairs, once: the third stays
    ['e+', 'Unexpected "e" in e'],
    ['SO4(aq)^2-', 'Unexpected "a" in SO4(aq)'],
    ['H^2O22-', 'Unexpected "^" in H^2O22'], // a caret turns off the two-digit rule
    ['H2O 😀', 'Unexpected "😀" in H2O😀'], // a whole code point
    // Characters that do not show, or have no place in markup, are written out.
    ['H2O\ud800', 'Unexpected "\\uD800" in H2O\\uD800'],
    ['H2O\u0000', 'Unexpected "\\u0000" in H2O\\u0000'],
    ['Ca(OH))2', 'Unbalanced brackets in Ca(OH))2'],
    ['Ca(OH2', 'Unbalanced brackets in Ca(OH2'],
    [']', 'Unbalanced brackets in ]'],
    ['(H$', 'Unexpected "$" in (H$'], // the first fault, left to right
    // A number or brackets alone hold no element ("Fe +3" cut at its "+").
    ...['3', '()', '2.5', '5.'].map((t) => [t, `No element symbol in ${t}; a charge goes after a caret, as in Fe^3+.`]),
  ];
  for (const [input, message] of rows) {
    assert.throws(() => BAL.parseSpecies(input), { message }, JSON.stringify(input));
  }
});

test('fHTML and spHTML', () => {
  const sp = (f, charge = 0, state = '') => ({ f, counts: {}, charge, state });
  const rows = [
    [sp('Fe', 3, 's'), 'Fe<sup>3+</sup>', 'Fe<sup>3+</sup><span class="st">(s)</span>'],
    [sp('OH', -1, 'aq'), 'OH<sup>−</sup>', 'OH<sup>−</sup><span class="st">(aq)</span>'],
    [sp('S2O8', -2), 'S<sub>2</sub>O<sub>8</sub><sup>2−</sup>', 'S<sub>2</sub>O<sub>8</sub><sup>2−</sup>'],
    // Records made outside the parser cannot inject markup.
    [sp('<b>&', 0, '<i>'), '&lt;b&gt;&amp;', '&lt;b&gt;&amp;<span class="st">(&lt;i&gt;)</span>'],
  ];
  for (const [s, f, withState] of rows) {
    assert.equal(BAL.fHTML(s), f, s.f);
    assert.equal(BAL.spHTML(s), withState, s.f);
    assert.equal(BAL.spHTML(s, false), f, s.f);
  }
});

test('spText writes a species so that the parser reads it back', () => {
  const rows = [
    ['SO4^2-', 'SO4^2-'], ['NH4+', 'NH4^+'], ['Fe3+', 'Fe^3+'], ['MnO4^-(aq)', 'MnO4^-'], ['H2O(l)', 'H2O'],
    ['CuSO4·5H2O', 'CuSO4.5H2O'], ['CaSO4·0.5H2O', 'CaSO4.0,5H2O'], ['Ca(OH)2', 'Ca(OH)2'], ['e-', 'e^-'],
  ];
  for (const [typed, want] of rows) {
    const sp = BAL.parseSpecies(typed);
    assert.equal(BAL.spText(sp), want, typed);
    const back = BAL.parseSpecies(want);
    assert.deepEqual([back.f, back.counts, back.charge, !!back.e], [sp.f, sp.counts, sp.charge, !!sp.e], `${typed} read back`);
  }
});

test('gcd and lcm', () => {
  const rows = [
    ['gcd', 12, 18, 6], ['gcd', -12, 18, 6], ['gcd', 7, 0, 7], ['gcd', -7, 0, 7], ['gcd', 0, 0, 0],
    ['gcd', 4.5, 1, 0.5], ['gcd', 1, 4.5, 0.5], ['gcd', 17, 5, 1],
    ['lcm', 4, 6, 12], ['lcm', 3, 5, 15], ['lcm', 0, 5, 0], ['lcm', 5, 0, 0], ['lcm', 0, 0, 0],
  ];
  for (const [op, a, b, want] of rows) assert.equal(BAL[op](a, b), want, `${op}(${a}, ${b})`);
});
