// What typed text reads as, as the builder and the Equations view take it:
// a species or an equation, a common name's formula, another reading to
// offer, the start of one still being typed, or the message.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL, LEW } from '../../page/engine/index.js';

// Returns a species as 'f charge', with its state after a colon.
const spOf = (sp) => `${sp.f} ${sp.charge}${sp.state ? ':' + sp.state : ''}`;

// Returns what the builder makes of text, in the builder's order: a name's
// formula ('= f charge'), the species ('f charge') with any likelier reading
// ('~ text'), the start of a name or formula ('… kind'), a recased reading
// ('? text') or the parser's message ('! message').
function builderReading(text) {
  const named = BAL.fromName(text);
  if (named) return '= ' + spOf(BAL.parseSpecies(named.f));
  let sp;
  try {
    sp = BAL.parseSpecies(text);
  } catch (e) {
    const start = BAL.incomplete(text, 'species');
    const alt = BAL.suggest(text);
    if (start === 'name') return '… name';
    if (alt) return '? ' + alt.text;
    return start ? '… ' + start : '! ' + e.message;
  }
  const alt = BAL.suggest(text);
  return spOf(sp) + (alt ? ' ~ ' + alt.text : '');
}

test('the builder: every charge notation of one ion, subscripts, names, case and unfinished text', () => {
  const rows = [
    // Every notation of sulfate, Fe³⁺ and ammonium reads the same.
    ...['SO4^2-', 'SO4^-2', 'SO4 2-', 'SO4 -2', 'SO4-2', 'SO4(2-)', 'SO4(-2)', 'SO4{2-}', 'SO4²⁻', 'SO4⁻²', 'SO₄²⁻',
      'SO4^2−', 'SO4 2–', 'SO42-', 'SO4^--'].map((t) => [t, 'SO4 -2']),
    ...['Fe 3+', 'Fe+3', 'Fe3+', 'Fe^3+', 'Fe(3+)', 'Fe³⁺', 'Fe+++'].map((t) => [t, 'Fe 3']),
    ...['NH4+', 'NH4^+', 'NH₄⁺', 'NH4 +1'].map((t) => [t, 'NH4 1']),
    ['PO4 3-', 'PO4 -3'],
    ['CO3 2-(aq)', 'CO3 -2:aq'],
    // A subscript digit is a count; plain digit-and-sign after one symbol
    // is still a charge.
    ['N₃-', 'N3 -1'],
    ['I₃-', 'I3 -1'],
    ['O₂-', 'O2 -1'],
    ['Xe₇+', 'Xe7 1'],
    ['N₃-(aq)', 'N3 -1:aq'],
    ['N3-', 'N -3'],
    ['O2-', 'O -2'],
    // A number after a space that may be a count or an unsigned charge.
    ['SO4 2', '… charge'],
    ['Fe 3', '… charge'],
    ['CO 2', '… charge'],
    ['CO 2 x', '! Unexpected "x" in CO2x'],
    // Names, in any case and either spelling.
    ['water', '= H2O 0'],
    ['Ammonia', '= NH3 0'],
    ['benzene', '= C6H6 0'],
    ['ethanol', '= CH3CH2OH 0'],
    ['sulphate ion', '= SO4 -2'],
    ['carbon  dioxide', '= CO2 0'],
    // Case: recased when only that reads; a likelier reading beside a rare element.
    ['h2o', '? H2O'],
    ['nacl', '? NaCl'],
    ['CL2', '? Cl2'],
    ['so42-', '? SO42-'],
    ['No', '? NO'],
    ['Co2', 'Co2 0 ~ CO2'],
    ['Co', 'Co 0 ~ CO'],
    ['Hf', 'Hf 0 ~ HF'],
    ['Cs2', 'Cs2 0 ~ CS2'],
    ['Sn', 'Sn 0'],
    ['SN', 'SN 0 ~ Sn'],
    ['NI', 'NI 0 ~ Ni'],
    ['HF', 'HF 0'],
    ['NO', 'NO 0'],
    ['CO2', 'CO2 0'],
    // The start of a formula or a name, and text no ending can mend.
    ['SO4^', '… formula'],
    ['SO4^2', '… formula'],
    ['SO4(', '… formula'],
    ['Ca(OH', '… formula'],
    ['[Fe(CN)6', '… formula'],
    ['wat', '… name'],
    ['carbon di', '… name'],
    ['asdfgh', '! Unexpected "a" in asdfgh'],
    ['H2O$', '! Unexpected "$" in H2O$'],
    ['Ca(OH))2', '! Unbalanced brackets in Ca(OH))2'],
  ];
  for (const [text, want] of rows) assert.equal(builderReading(text), want, JSON.stringify(text));
});

test('the builder\'s sentences: a recased reading says why, a likelier one names both', () => {
  const rows = [
    ['h2o', 'case', 'H<sub>2</sub>O', 'Element symbols are a capital letter, then any second letter in lower case.'],
    ['No', 'case', 'NO', 'No is not an element symbol this page knows.'],
    ['Co2', 'likelier', 'CO<sub>2</sub>', 'Co is cobalt; did you mean CO₂, carbon dioxide?'],
    ['Hf', 'likelier', 'HF', 'Hf is hafnium; did you mean HF, hydrogen fluoride?'],
    ['SN', 'likelier', 'Sn', 'SN is read as sulfur and nitrogen; did you mean Sn, tin?'],
  ];
  for (const [text, kind, html, why] of rows) {
    const alt = BAL.suggest(text);
    assert.deepEqual([alt.kind, alt.html, alt.why], [kind, html, why], text);
  }
  for (const text of ['', 'e-', 'water', 'H2O', 'x'.repeat(100), '<b>']) assert.equal(BAL.suggest(text), null, text);
});

test('the names table: each name is read, and what is drawn is named', () => {
  const rows = [
    ['H2O', 'water'], ['SO4^2-', 'sulfate'], ['NH4+', 'ammonium'], ['C2H5OH', 'ethanol'], ['CH3CH2OH', 'ethanol'],
    ['CO(NH2)2', 'urea'], ['H2O(l)', 'water'], ['SO4', ''], ['Fe^3+', ''], ['C2H6O', ''],
  ];
  for (const [text, name] of rows) assert.equal(BAL.nameOf(BAL.parseSpecies(text)), name, text);
  // A name's formula is named back by that name.
  for (const name of ['water', 'methane', 'acetic acid', 'acetone', 'urea', 'ozone', 'hydrogen peroxide', 'nitrate']) {
    assert.equal(BAL.nameOf(BAL.parseSpecies(BAL.fromName(name).f)), name, name);
  }
});

// Returns what the Equations view makes of text: the sides and arrow, the
// start of an equation, or the message.
function equationReading(text) {
  try {
    const { L, R, arrow } = BAL.parseEquation(text);
    const side = (list) => list.map((sp) => spOf(sp) + (sp.name ? ' (' + sp.name + ')' : '')).join(' + ');
    return `${side(L)} ${arrow} ${side(R)}`;
  } catch (e) {
    const start = BAL.incomplete(text, 'equation');
    return start ? '… ' + start : '! ' + e.message;
  }
}

test('the Equations view: arrows, charges, names and unfinished equations', () => {
  const rows = [
    ['H2 + O2 --> H2O', 'H2 0 + O2 0 → H2O 0'],
    ['H2 + O2 ---> H2O', 'H2 0 + O2 0 → H2O 0'],
    ['H2 + O2 == H2O', 'H2 0 + O2 0 → H2O 0'],
    ['N2 + 3H2 <=> 2NH3', 'N2 0 + H2 0 ⇌ NH3 0'],
    ['N2 + H2 ↔ NH3', 'N2 0 + H2 0 ⇌ NH3 0'],
    ['Fe 3+ + e- -> Fe 2+', 'Fe 3 + e -1 → Fe 2'],
    ['SO4 2- + Ba 2+ -> BaSO4(s)', 'SO4 -2 + Ba 2 → BaSO4 0:s'],
    ['Fe+3 + e- → Fe+2', 'Fe 3 + e -1 → Fe 2'],
    ['N₃- + H+ -> HN3', 'N3 -1 + H 1 → HN3 0'],
    ['methane + oxygen -> carbon dioxide + water',
      'CH4 0 (methane) + O2 0 (oxygen) → CO2 0 (carbon dioxide) + H2O 0 (water)'],
    ['2 hydrogen + oxygen -> 2 water', 'H2 0 (hydrogen) + O2 0 (oxygen) → H2O 0 (water)'],
    ['H2', '… arrow'],
    ['H2 + O2', '… arrow'],
    ['H2 + O2 H2O', '… arrow'],
    ['methane + oxygen', '… arrow'],
    ['H2 + O2 ->', '… equation'],
    ['H2 + O2 -', '… equation'],
    ['H2 + O2 <', '… equation'],
    ['H2 +', '… equation'],
    ['MnO4^- + Fe^', '… equation'],
    ['methane + oxygen -> carbon dioxide + wat', '… equation'],
    ['H2 + Xq -> H2O', '! Unknown element "Xq" in Xq'],
    ['Fe +3 + e- -> Fe +2', '! No element symbol in 3; a charge goes after a caret, as in Fe^3+.'],
    ['H2 + Xq', '! Use an arrow (->) between reactants and products.'], // no ending mends Xq
    ['H2 + O2 -> H2O -> H2O2', '! Use an arrow (->) between reactants and products.'],
  ];
  for (const [text, want] of rows) assert.equal(equationReading(text), want, JSON.stringify(text));
});

test('the condensed reader reads a charge before a state as the parser does', () => {
  const rows = [
    // text, charge, valence electrons
    ['CH3COO-(aq)', -1, 24],
    ['CH3COO-', -1, 24],
    ['O2-(s)', -2, 8],
    ['N₃-', -1, 16],
    ['CH3-CH3', 0, 14],
  ];
  for (const [text, charge, total] of rows) {
    const r = LEW.buildMolecule(text);
    assert.deepEqual([r.charge, r.total], [charge, total], text);
  }
});
