// LEW's shape table and its operations: every row reached by its own
// example, the radical and small-species rules, polarity from symmetry and
// unlike outer atoms, the bond-angle text, and the sketches' markup.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL, LEW } from '../../page/engine/index.js';
import { parseXml } from './xml.mjs';

const build = (f) => LEW.build(BAL.parseSpecies(f));
// Returns the shape of a typed formula as "shape | angle | polar | hybridisation", or 'none'.
function described(f) {
  const sp = BAL.parseSpecies(f);
  const s = LEW.shapeOf(LEW.build(sp).octet, sp);
  return s ? [s.row.shape, s.angle, s.polar, s.row.hyb].join(' | ') : 'none';
}

test('the table: thirteen frozen rows of two to six domains, each reached by its own example', () => {
  assert.equal(LEW.SHAPES.length, 13);
  assert.ok(Object.isFrozen(LEW.SHAPES) && LEW.SHAPES.every((r) => Object.isFrozen(r) && Object.isFrozen(r.at)));
  const HYB = { 2: 'sp', 3: 'sp²', 4: 'sp³', 5: 'sp³d', 6: 'sp³d²' };
  const GEO = { 2: 'linear', 3: 'trigonal planar', 4: 'tetrahedral', 5: 'trigonal bipyramidal', 6: 'octahedral' };
  const sub = (n) => (n > 1 ? String.fromCharCode(0x2080 + n) : '');
  const seen = new Set();
  for (const row of LEW.SHAPES) {
    const key = `${row.bonded},${row.lone}`;
    assert.ok(!seen.has(key), `${key}: one row`);
    seen.add(key);
    assert.equal(row.domains, row.bonded + row.lone, row.axe);
    assert.equal(row.axe, 'AX' + sub(row.bonded) + (row.lone ? 'E' + sub(row.lone) : ''), key);
    assert.equal(row.hyb, HYB[row.domains], row.axe);
    assert.equal(row.electron, GEO[row.domains], row.axe);
    assert.equal(row.at.length, row.domains, `${row.axe}: one sketch place per domain`);
    assert.equal(row.at.filter(([k]) => k === 'E').length, row.lone, `${row.axe}: sketch lone pairs`);
    const r = build(row.ex);
    const i = r.info(r.octet);
    assert.equal(LEW.shape(i.bp, i.lp, r.odd), row, `${row.ex} builds as ${row.axe}`);
  }
});

// [bonded atoms, lone pairs, unpaired electron] → AXₘEₙ of the row, or null.
const SHAPE_OF = [
  [[2, 0, false], 'AX₂'], [[2, 2, false], 'AX₂E₂'], [[4, 2, false], 'AX₄E₂'], [[5, 1, false], 'AX₅E'],
  // The unpaired electron counts as a domain: NO₂ and ClO₂ are bent ...
  [[2, 0, true], 'AX₂E'], [[2, 1, true], 'AX₂E₂'],
  // ... but a radical such as CH₃ is nearly planar, so no other radical shape is named.
  [[3, 0, true], null], [[4, 0, true], null], [[2, 2, true], null],
  // A lone atom, two atoms; seven domains have rows of their own.
  [[0, 4, false], null], [[1, 3, false], null], [[1, 0, true], null], [[6, 1, false], 'AX₆E'], [[7, 0, false], 'AX₇'],
];

test('shape: bonded atoms and lone domains pick the row; radicals only when bent; nothing below two bonded atoms', () => {
  for (const [args, axe] of SHAPE_OF) {
    const row = LEW.shape(...args);
    assert.equal(row && row.axe, axe, JSON.stringify(args));
  }
});

// Typed formula → shape, angle text, polarity and hybridisation, as textbooks give them.
const SPECIES = [
  ['CO2', 'linear | 180° | false | sp'],
  ['BF3', 'trigonal planar | 120° | false | sp²'],
  ['SO2', 'bent | about 119° | true | sp²'],
  ['O3', 'bent | < 120° | true | sp²'],
  ['CH4', 'tetrahedral | 109.5° | false | sp³'],
  ['NH3', 'trigonal pyramidal | about 107° | true | sp³'],
  ['H3N', 'trigonal pyramidal | about 107° | true | sp³'],
  ['PCl3', 'trigonal pyramidal | < 109.5° | true | sp³'],
  ['H2O', 'bent | about 104.5° | true | sp³'],
  ['H2S', 'bent | < 109.5° | true | sp³'],
  ['PCl5', 'trigonal bipyramidal | 90°, 120° | false | sp³d'],
  ['SF4', 'seesaw | < 90°, < 120° | true | sp³d'],
  ['ClF3', 'T-shaped | about 87.5° | true | sp³d'],
  ['I3^-', 'linear | 180° | false | sp³d'],
  ['XeF2', 'linear | 180° | false | sp³d'],
  ['SF6', 'octahedral | 90° | false | sp³d²'],
  ['BrF5', 'square pyramidal | about 85° | true | sp³d²'],
  ['XeF4', 'square planar | 90° | false | sp³d²'],
  ['NH4^+', 'tetrahedral | 109.5° | false | sp³'],
  ['SO4^2-', 'tetrahedral | 109.5° | false | sp³'],
  ['NO3^-', 'trigonal planar | 120° | false | sp²'],
  // Radicals: bent, with no angle, since one electron repels less than a pair.
  ['NO2', 'bent |  | true | sp²'],
  ['ClO2', 'bent |  | true | sp³'],
  // Unlike outer atoms: polar, and the ideal angle only "about".
  ['CH3Cl', 'tetrahedral | about 109.5° | true | sp³'],
  ['CH2O', 'trigonal planar | about 120° | true | sp²'],
  ['HCN', 'linear | 180° | true | sp'],
  ['H2SO4', 'tetrahedral | about 109.5° | true | sp³'],
  ['B(OH)3', 'trigonal planar | 120° | false | sp²'],
  // Five and six positions: one unlike atom is polar; more may balance, so nothing is said.
  ['SOF4', 'trigonal bipyramidal | about 90°, 120° | true | sp³d'],
  ['SF5Cl', 'octahedral | about 90° | true | sp³d²'],
  ['PCl3F2', 'trigonal bipyramidal | about 90°, 120° |  | sp³d'],
  ['SF4Cl2', 'octahedral | about 90° |  | sp³d²'],
  // Seven domains: XeF₆'s lone pair distorts its octahedron by no single angle.
  ['IF7', 'pentagonal bipyramidal | 72°, 90° | false | sp³d³'],
  ['XeF6', 'distorted octahedral |  | true | sp³d³'],
  // No shape: a lone ion, two atoms, a planar radical.
  ['Cl^-', 'none'], ['HCl', 'none'], ['CO', 'none'], ['CH3', 'none'],
];

test('shapeOf: shape, angle, polarity and hybridisation of each species', () => {
  for (const [f, want] of SPECIES) assert.equal(described(f), want, f);
});

test('polar: unlike outer atoms of one electronegativity pull alike; an empty structure has no shape', () => {
  // C and Se both have 2.55; S has 2.58.
  const T = (els) => els.map((el) => ({ el, oh: false, bo: 1, lp: 3 }));
  assert.equal(LEW.polar({ central: 'Si', cLP: 0, odd: 0, T: T(['C', 'Se', 'C', 'Se']) }), false);
  assert.equal(LEW.polar({ central: 'Si', cLP: 0, odd: 0, T: T(['C', 'S', 'C', 'S']) }), true);
  assert.equal(LEW.polar({ central: 'Si', cLP: 0, odd: 0, T: [] }), null);
});

// Shapes whose atoms do not all lie in one plane, so their sketches need wedges and dashes.
const SOLID = ['tetrahedral', 'trigonal pyramidal', 'trigonal bipyramidal', 'seesaw', 'octahedral',
  'square pyramidal', 'square planar'];

test('sketches: well-formed SVG with a text alternative, one atom per bonded atom, a lobe per lone pair', () => {
  for (const row of LEW.SHAPES) {
    const svg = parseXml(LEW.sketch(row));
    const cls = (c) => svg.children.filter((e) => e.attr('class') === c).length;
    const label = svg.attr('aria-label');
    assert.equal(svg.attr('role'), 'img', row.axe);
    assert.ok(label.startsWith(`Sketch of the ${row.shape} shape (${row.axe}): a central atom A with `), label);
    assert.deepEqual([cls('sk-a'), cls('sk-x'), cls('sk-lp')], [1, row.bonded, row.lone], row.axe);
    const solid = SOLID.includes(row.shape);
    assert.deepEqual([cls('sk-w') > 0, cls('sk-d') > 0, label.includes('wedges')], [solid, solid, solid], row.axe);
  }
});
