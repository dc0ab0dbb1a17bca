// LEW.graph and LEW.describe: a built structure as a graph of atoms and
// bonds, and any such graph in words, as read out beside each drawing.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL, LEW } from '../../page/engine/index.js';

// Returns the build of a formula and the graph of its octet structure, or of
// its expanded-octet one when `expanded` is set;
// `g` is null when the formula has no expanded-octet structure.
function graphOf(f, expanded = false) {
  const r = LEW.build(BAL.parseSpecies(f));
  const s = expanded ? r.fcmin : r.octet;
  return { r, g: s && LEW.graph(s, r.info(s), r.charge) };
}

test('a built structure becomes a graph: central atom first, each O–H group\'s H after its O', () => {
  assert.deepEqual(graphOf('HNO3').g, {
    atoms: [
      { el: 'N', lp: 0, odd: 0, fc: 1 },
      { el: 'O', lp: 2, odd: 0, fc: 0 }, { el: 'H', lp: 0, odd: 0, fc: 0 },
      { el: 'O', lp: 3, odd: 0, fc: -1 }, { el: 'O', lp: 2, odd: 0, fc: 0 },
    ],
    bonds: [{ a: 0, b: 1, order: 1 }, { a: 1, b: 2, order: 1 }, { a: 0, b: 3, order: 1 }, { a: 0, b: 4, order: 2 }],
    charge: 0,
  });
  assert.deepEqual(graphOf('NO2').g.atoms[0], { el: 'N', lp: 0, odd: 1, fc: 1 }, 'the odd electron stays on N');
});

test('every graph keeps the electrons and the charge of its build', () => {
  const formulas = ['H2O', 'CO2', 'NH3', 'SO4^2-', 'NO3^-', 'CO3^2-', 'O3', 'PCl5', 'SF6', 'XeF4', 'BF3', 'HCN',
    'H2SO4', 'HNO3', 'NO2', 'ClF3', 'I3^-', 'SCN^-', 'H3PO4', 'ClO4^-', 'NH4^+', 'H3O^+', 'BeCl2', 'ICl4^-', 'O2'];
  for (const f of formulas) {
    for (const expanded of [false, true]) {
      const { r, g } = graphOf(f, expanded);
      if (!g) continue;
      const where = `${f}${expanded ? ' expanded' : ''}`;
      const electrons = g.atoms.reduce((n, a) => n + 2 * a.lp + a.odd, 0) + g.bonds.reduce((n, b) => n + 2 * b.order, 0);
      assert.equal(electrons, r.total, `${where}: electrons`);
      assert.equal(g.atoms.reduce((n, a) => n + a.fc, 0), r.charge, `${where}: formal charges add up to the charge`);
      assert.equal(g.charge, r.charge, where);
    }
  }
});

const at = (el, lp = 0, fc = 0, odd = 0) => ({ el, lp, odd, fc });
const bond = (a, b, order = 1) => ({ a, b, order });

// Structure (a formula, optionally ' expanded', or a graph) → its words.
const WORDS = [
  ['NO3^-', 'N, formal charge +1, bonded to: 2 O atoms, each by a single bond (3 lone pairs, formal charge −1);'
    + ' O by a double bond (2 lone pairs). Overall charge −1.'],
  ['SO4^2- expanded', 'S, bonded to: 2 O atoms, each by a double bond (2 lone pairs); 2 O atoms, each by a single'
    + ' bond (3 lone pairs, formal charge −1). Overall charge −2.'],
  ['NO2', 'N, 1 unpaired electron, formal charge +1, bonded to: O by a single bond (3 lone pairs, formal charge −1);'
    + ' O by a double bond (2 lone pairs).'],
  ['H2O', 'O, 2 lone pairs, bonded to: 2 H atoms, each by a single bond.'],
  ['CO', 'C, 1 lone pair, formal charge −1, bonded to: O by a triple bond (1 lone pair, formal charge +1).'],
  ['NH4^+', 'N, formal charge +1, bonded to: 4 H atoms, each by a single bond. Overall charge +1.'],
  // An O–H oxygen has a sentence of its own, numbered apart from the other O atoms.
  ['HNO3', 'N, formal charge +1, bonded to: O1 by a single bond; O by a single bond (3 lone pairs, formal charge −1);'
    + ' O by a double bond (2 lone pairs). O1, 2 lone pairs, bonded to: N by a single bond; H by a single bond.'],
  ['I3^-', 'I1, 3 lone pairs, formal charge −1, bonded to: 2 I atoms, each by a single bond (3 lone pairs).'
    + ' Overall charge −1.'],
  // Several centres: ethene, a ring closure (each atom keeps its own name),
  // a lone pair of atoms bonded only to each other, ions side by side.
  [{ atoms: [at('C'), at('C'), at('H'), at('H'), at('H'), at('H')],
    bonds: [bond(0, 1, 2), bond(0, 2), bond(0, 3), bond(1, 4), bond(1, 5)], charge: 0 },
  'C1, bonded to: C2 by a double bond; 2 H atoms, each by a single bond.'
    + ' C2, bonded to: C1 by a double bond; 2 H atoms, each by a single bond.'],
  [{ atoms: [at('C'), at('C'), at('C')], bonds: [bond(0, 1), bond(1, 2, 2), bond(2, 0)], charge: 0 },
    'C1, bonded to: C2 by a single bond; C3 by a single bond. C2, bonded to: C1 by a single bond; C3 by a double bond.'
    + ' C3, bonded to: C2 by a double bond; C1 by a single bond.'],
  [{ atoms: [at('N', 1), at('N', 1)], bonds: [bond(0, 1, 3)], charge: 0 },
    'N1, 1 lone pair, bonded to: N by a triple bond (1 lone pair).'],
  [{ atoms: [at('Na', 0, 1), at('Cl', 4, -1)], bonds: [], charge: 0 },
    'Na, formal charge +1, not bonded to any atom. Cl, 4 lone pairs, formal charge −1, not bonded to any atom.'],
  [{ atoms: [at('X', 0), at('Y', 0)], bonds: [bond(0, 1, 5)], charge: -3 },
    'X, bonded to: Y by a bond of order 5. Overall charge −3.'],
  [{ atoms: [], bonds: [], charge: 0 }, ''],
];

test('a structure in words: each atom with its bonds, lone pairs and formal charge', () => {
  for (const [what, words] of WORDS) {
    const g = typeof what === 'string' ? graphOf(what.split(' ')[0], what.endsWith(' expanded')).g : what;
    assert.equal(LEW.describe(g), words, typeof what === 'string' ? what : words);
  }
});

// Formula → the sentence the description ends with when the drawing marks
// partial charges: an atom with one bond said with its neighbour, alike
// ones counted, or why nothing is marked.
const PARTIAL_WORDS = [
  ['H2O', 'Partial charges: δ+ on the 2 H atoms bonded to O; δ− on O.'],
  ['CH3COOH', 'Partial charges: δ+ on C2 and the H bonded to O1; δ− on O1 and the O bonded to C2.'],
  ['NH4^+', 'Overall charge +1. Partial charges: δ+ on the 4 H atoms bonded to N; δ− on N.'],
  ['CH3I', 'No bond has an electronegativity difference of 0.4 or more, so no partial charges are marked.'],
];

test('with the partial charges, the words end by naming where they are', () => {
  for (const [f, words] of PARTIAL_WORDS) {
    const r = LEW.structure(f);
    assert.ok(LEW.describe(r, { partial: true }).endsWith(' ' + words), f);
    assert.ok(!LEW.describe(r).includes('artial charges'), f);
  }
});

test('a bond to an atom the graph does not have is refused', () => {
  assert.throws(() => LEW.describe({ atoms: [at('O')], bonds: [bond(0, 1)], charge: 0 }),
    /^Error: A bond of the structure joins an atom it does not have\.$/);
});
