// The inputs the fuzz of the engines found faults in, and what each gets
// now: a structure every shell can hold, or a refusal saying why; and the
// bound on the skeleton search, checked by its work counter, not by time.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL, LEW } from '../../page/engine/index.js';
import { MAX_WORK, MOL } from '../../page/engine/lew/molecule/rules.js';
import { searchWork } from '../../page/engine/lew/molecule/search.js';
import { RULES, checkStructure, graphAtoms } from '../../page/engine/lew/check.js';
import { parseXml } from './xml.mjs';

// Returns a single-centre structure as "central lone pairs[*] | terminal order:lone pairs, …",
// or the refusal.
function built(f) {
  try {
    const r = LEW.build(BAL.parseSpecies(f));
    const o = r.octet;
    return `${o.central}${o.cLP}${o.odd ? '*' : ''} | ${o.T.map((t) => t.el + t.bo + ':' + t.lp).join(', ')}`;
  } catch (e) {
    return (e.several ? '[several] ' : '') + e.message;
  }
}

// Returns a several-centre structure as its atoms (symbol, lone pairs, * for the odd electron)
// and bond orders, or the refusal.
function molecule(f) {
  try {
    const r = LEW.buildMolecule(f);
    return r.atoms.map((a) => a.el + a.lp + (a.odd ? '*' : '')).join(' ') + ' | ' + r.bonds.map((b) => b.order).join('');
  } catch (e) {
    return e.message;
  }
}

const NO_ROOM = (el, p, n) => `The unpaired electron would sit on ${el}, which has no room for it (a period-${p} atom holds at most ${n} electrons), so there is no Lewis structure to draw.`;
const SHELL = (el, n) => `This formula would give ${el} ${n} electrons, more than the 8 a period-2 atom holds, so there is no Lewis structure to draw.`;

// [input, LEW.build, LEW.buildMolecule (null: not asked)]
const CASES = [
  // An odd electron on a saturated C goes to the several-centre builder, which puts it on O.
  ['CH3O', '[several] ' + NO_ROOM('C', 2, 8), 'C0 H0 H0 H0 O2* | 1111'],
  ['NH4^-', SHELL('N', 10), MOL.none],
  ['CH4^2-', SHELL('C', 10), MOL.none],
  ['OF4', SHELL('O', 10), MOL.none],
  ['NeF2', SHELL('Ne', 10), MOL.none],
  ['HeH', '[several] ' + NO_ROOM('He', 1, 2), MOL.none],
  ['H2-', '[several] ' + NO_ROOM('H', 1, 2), MOL.none],
  // Never a bond of order 4: C2 and SiC as C=C with a lone pair on each atom, the rest with a triple bond.
  ['C2', 'C1 | C2:1', MOL.none],
  ['SiC', 'Si1 | C2:1', null],
  ['GaN', 'Ga0 | N3:1', null],
  ['InP', 'In0 | P3:1', null],
  ['NC^+', 'C0 | N3:1', null],
  // A count of 0 in a condensed formula is refused, not an internal error.
  ['C0HC', null, 'C has a count of 0; every element in the formula needs at least one atom.'],
  ['C0HC-O', null, 'C has a count of 0; every element in the formula needs at least one atom.'],
  // Searches past the work bound are refused, naming the limit; textbook chains are still drawn.
  ['O12H27+', null, MOL.many],
  ['C11H', null, MOL.many],
  ['C9H17', null, MOL.many],
  ['C6H12O6', null, MOL.many],
  ['C12H26', null, 'C0 '.repeat(12) + 'H0 '.repeat(25) + 'H0 | ' + '1'.repeat(37)],
];

test('the inputs that broke a shell, a bond order or the search get a structure or a refusal', () => {
  for (const [f, single, several] of CASES) {
    if (single !== null) assert.equal(built(f), single, `build ${f}`);
    if (several !== null) assert.equal(molecule(f), several, `buildMolecule ${f}`);
  }
  assert.match(LEW.build(BAL.parseSpecies('C2')).notes.extra, /molecular-orbital theory also gives C₂ a bond order of 2/);
});

test('every rule of the structure check refuses the atom it names', () => {
  // [atom, index of the rule it breaks first]
  const ATOMS = [
    [{ el: 'H', electrons: 4, bonds: 2, order: 1, odd: 0 }, 0],
    [{ el: 'C', electrons: 8, bonds: 1, order: 4, odd: 0 }, 1],
    [{ el: 'C', electrons: 9, bonds: 4, order: 1, odd: 1 }, 2],
    [{ el: 'N', electrons: 10, bonds: 4, order: 1, odd: 0 }, 3],
  ];
  for (const [atom, k] of ATOMS) {
    assert.equal(RULES.findIndex((r) => !r.test(atom)), k, atom.el);
    assert.throws(() => checkStructure([atom]), { message: RULES[k].msg(atom) });
  }
  assert.doesNotThrow(() => checkStructure(graphAtoms(LEW.buildMolecule('CH3CH2OH'))));
  assert.doesNotThrow(() => checkStructure([{ el: 'S', electrons: 12, bonds: 6, order: 1, odd: 0 }]), 'period 3 may expand');
});

test('the skeleton search stops within its work bound, whatever the formula', () => {
  const FORMULAS = ['O12H27+', 'C11H', 'C9H17', 'C12H26', 'C7H8', 'C11H24', 'C6H12O6', 'N11^2-', 'H7O8Br', 'C12H24', 'S12', 'P12H14'];
  for (const f of FORMULAS) {
    searchWork.n = 0;
    molecule(f);
    // The step that passes the bound is the last: one shape of at most 64 atoms, 4 steps each.
    assert.ok(searchWork.n <= MAX_WORK + 256, `${f}: ${searchWork.n} steps`);
  }
  // A search that runs into the bound stops there: two such calls spend the same.
  molecule('O12H27+');
  const once = searchWork.n;
  molecule('O12H27+');
  assert.equal(searchWork.n, once, 'the count is deterministic');
});

test('a quick search answers small formulas and marks one that needs more than its budget', () => {
  // [formula, what a quick search gives: 'drawn', 'budget' (ask again in full) or 'refused']
  const ROWS = [['CH3COOH', 'drawn'], ['C2H6O', 'drawn'], ['C6H14', 'drawn'], ['C7H8', 'budget'], ['C12H26', 'budget'],
    ['O12H27+', 'budget'], ['C2H8', 'refused'], ['C13H28', 'refused']];
  for (const [f, want] of ROWS) {
    let got = 'drawn';
    try {
      LEW.buildMolecule(f, { quick: true });
    } catch (e) {
      got = e.budget ? 'budget' : 'refused';
    }
    assert.equal(got, want, f);
  }
  // In full, a formula the quick search passed on is drawn, or refused without the mark.
  assert.equal(LEW.buildMolecule('C7H8').atoms.length, 15);
  assert.throws(() => LEW.buildMolecule('O12H27+'), (e) => !e.budget && /too many possible skeletons/.test(e.message));
});

test('a drawing writes control characters in its label as \\uXXXX and stays well-formed XML', () => {
  const svg = LEW.drawMolecule(LEW.buildMolecule('CH3CH3'), 'Lewis structure of CH3\u000bCH3\u000c<&"');
  assert.equal(parseXml(svg).attr('aria-label'), 'Lewis structure of CH3\\u000BCH3\\u000C<&"');
});

test('an internal fault in an engine reaches the user as a plain message, marked as a fault', () => {
  for (const call of [() => LEW.draw(null), () => BAL.balance(null, null), () => LEW.describe(undefined)]) {
    assert.throws(call, (e) => e.fault === true && e.cause instanceof TypeError
      && e.message === 'Something in this input could not be handled; check the formula and try again.');
  }
});
