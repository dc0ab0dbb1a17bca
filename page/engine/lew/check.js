// The one structure check: a list of rules, each a test of one atom and
// the sentence that refuses the formula when the test fails. An atom is
// seen as { el, electrons, bonds, order, odd, fc, next }: the electrons
// around it (2 per bond order, 2 per lone pair, 1 unpaired), how many
// atoms it is bonded to, its highest bond order, whether it holds the odd
// electron, its formal charge and the elements bonded to it. Both Lewis
// builders run the hard rules before they return a structure (no shell
// past its limit, H with one bond); LEW.structure runs them all, and the
// `soft` ones (a halogen on carbon, carbon's octet, large formal charges
// on C, N or O) send a formula to the other builder before refusing it.

import { period } from './atoms.js';
import { HALOGEN } from './molecule/rules.js';

/**
 * @typedef {import('../types.js').Structure} Structure
 * @typedef {import('../types.js').StructureGraph} StructureGraph
 * @typedef {{ el: string, electrons: number, bonds: number, order: number, odd: 0 | 1, fc?: number, next?: string[] }} CheckedAtom
 * @typedef {{ charged: boolean, odd: boolean }} CheckedSpecies
 */

// Returns the most electrons the valence shell of el holds in a Lewis
// structure: 2 in period 1, 8 in period 2, no limit below.
const shell = (el) => (period(el) === 1 ? 2 : period(el) === 2 ? 8 : Infinity);

// Elements whose formal charge of 2 or more either way marks a structure
// the other builder may better.
const SMALL_FC = new Set(['C', 'N', 'O']);

// The rules, in the order they are tried; the first that fails names the
// reason. Each test takes the atom and the species ({ charged, odd }).
// `odd` marks the rule another skeleton may mend by putting the odd
// electron elsewhere; `soft` a rule only LEW.structure runs; `prefer` a
// soft rule that refuses nothing: a structure breaking it is drawn when no
// other passes.
export const RULES = [
  {
    test: (a) => a.el !== 'H' || a.bonds <= 1,
    msg: () => 'This formula would bond an H atom to two atoms, but H forms only one bond, so there is no Lewis structure to draw.',
  },
  {
    test: (a) => a.order <= 3,
    msg: () => 'This formula would need a bond of order 4, more than the triple bond a Lewis structure can show, so there is no Lewis structure to draw.',
  },
  {
    odd: true,
    test: (a) => !a.odd || a.electrons <= shell(a.el),
    msg: (a) => 'The unpaired electron would sit on ' + a.el + ', which has no room for it (a period-' + period(a.el)
      + ' atom holds at most ' + shell(a.el) + ' electrons), so there is no Lewis structure to draw.',
  },
  {
    test: (a) => a.electrons <= shell(a.el),
    msg: (a) => 'This formula would give ' + a.el + ' ' + a.electrons + ' electrons, more than the ' + shell(a.el)
      + ' a period-' + period(a.el) + ' atom holds, so there is no Lewis structure to draw.',
  },
  {
    soft: true,
    test: (a) => !HALOGEN.has(a.el) || !(a.next || []).includes('C') || (a.bonds === 1 && a.order === 1),
    msg: (a) => 'A ' + a.el + ' atom bonded to carbon forms one single bond, and no structure the builder finds for this formula keeps to that, so there is no Lewis structure to draw.',
  },
  {
    soft: true,
    test: (a, sp) => a.el !== 'C' || a.electrons === 8 || a.bonds === 0 || Boolean(sp && (sp.charged || sp.odd)),
    msg: (a) => 'No structure the builder finds for this formula gives every C atom an octet (one would have ' + a.electrons
      + ' electrons), which a neutral species with every electron paired needs, so there is no Lewis structure to draw.',
  },
  {
    soft: true,
    prefer: true,
    test: (a) => !SMALL_FC.has(a.el) || Math.abs(a.fc || 0) < 2,
    msg: (a) => 'This structure gives ' + a.el + ' a formal charge of ' + a.fc + '.',
  },
];

// Returns the first failing rule and atom as { rule, atom }, or null when
// every atom passes every rule; soft rules only when `sp` is given.
function firstFault(atoms, sp) {
  for (const rule of RULES) {
    if (rule.soft && !sp) continue;
    for (const atom of atoms) if (!rule.test(atom, sp)) return { rule, atom };
  }
  return null;
}

/**
 * Returns the first rule, soft ones included, that the atoms of a species
 * sp break, as { msg, prefer }, or null when they pass every rule.
 * @param {CheckedAtom[]} atoms
 * @param {CheckedSpecies} sp
 * @returns {{ msg: string, prefer: boolean } | null}
 */
export function soundness(atoms, sp) {
  const f = firstFault(atoms, sp);
  return f ? { msg: f.rule.msg(f.atom), prefer: Boolean(f.rule.prefer) } : null;
}

/**
 * Throws the sentence of the first hard rule a structure's atoms break, marked
 * `oddElsewhere` when only the odd electron's place is at fault; returns
 * nothing when they pass.
 * @param {CheckedAtom[]} atoms
 */
export function checkStructure(atoms) {
  const f = firstFault(atoms);
  if (!f) return;
  const e = new Error(f.rule.msg(f.atom));
  if (f.rule.odd) e.oddElsewhere = true;
  throw e;
}

/**
 * Returns the atoms of a single-centre Structure as the check sees them:
 * the central atom first, then each terminal (an O–H group's O with its H).
 * @param {Structure} s
 * @returns {CheckedAtom[]}
 */
export function centredAtoms(s) {
  let bonded = 0;
  let top = 0;
  for (const t of s.T) { bonded += t.bo; top = Math.max(top, t.bo); }
  const out = [{ el: s.central, electrons: 2 * bonded + 2 * s.cLP + s.odd, bonds: s.T.length, order: top, odd: s.odd }];
  for (const t of s.T) {
    out.push({ el: t.el, electrons: 2 * t.lp + 2 * t.bo + (t.oh ? 2 : 0), bonds: 1 + (t.oh ? 1 : 0), order: t.bo, odd: 0 });
  }
  return out;
}

/**
 * Returns the atoms of a structure graph { atoms, bonds } as the check sees them.
 * @param {StructureGraph} g
 * @returns {CheckedAtom[]}
 */
export function graphAtoms(g) {
  const out = g.atoms.map((a) => ({ el: a.el, electrons: 2 * a.lp + a.odd, bonds: 0, order: 0, odd: a.odd ? 1 : 0, fc: a.fc, next: [] }));
  for (const b of g.bonds) {
    for (const [i, j] of [[b.a, b.b], [b.b, b.a]]) {
      out[i].electrons += 2 * b.order;
      out[i].bonds++;
      out[i].order = Math.max(out[i].order, b.order);
      out[i].next.push(g.atoms[j].el);
    }
  }
  return out;
}
