// The redox method an equation is taught with. Ions in the equation: the
// half-reaction method. A molecular equation whose redox happens between
// ions in solution: its net ionic equation (solution.js splits strong
// acids, bases and soluble salts; spectators are named and dropped), the
// half-reaction method, then the molecular equation with the spectators
// back. Anything else (elements, gases, solids, one species holding both
// the oxidised and the reduced element): the oxidation-number method.
// Every result is checked to conserve before it is returned.

import { EQUATION_MSG, balance, checkSpecies, hh } from './equation.js';
import { halfMethod } from './half.js';
import { fmtON, oxChanges, oxNums } from './oxidation.js';
import { ionsOf } from './solution.js';
import { fHTML } from './formula.js';
import { lcm } from './exact.js';
import { plural } from '../text.js';

/**
 * @typedef {import('../types.js').Species} Species
 * @typedef {import('../types.js').Term} Term
 * @typedef {import('../types.js').OxidationChange} OxidationChange
 * @typedef {import('../types.js').TeachResult} TeachResult
 */

export const REDOX_MSG = {
  notRedox: 'No element changes oxidation number, so this is not a redox reaction.',
  none: 'Neither redox method can be worked through for this equation as written.',
};
// The species the half-reaction method may bring in.
const ADDED = ['H|1', 'OH|-1', 'H2O|0'];
const EPS = 1e-9;

// Returns the identity text of a species: formula, "|", charge.
const id = (sp) => `${sp.f}|${sp.charge}`;
// Returns true when two oxidation numbers are equal but for rounding.
const same = (a, b) => Math.abs(a - b) <= EPS;
// Returns the known values of el in a species (none for the electron).
const valuesIn = (sp, el) => ((oxNums(sp) || { sets: {} }).sets[el] || []).filter((v) => typeof v === 'number');

// Returns 'disproportionation', 'comproportionation' or null for one
// oxidation and one reduction of the same element.
function kindOf(ox, red) {
  if (ox.el !== red.el) return null;
  if (same(ox.from, red.from)) return 'disproportionation';
  if (same(ox.to, red.to)) return 'comproportionation';
  return null;
}

// Returns the sentence naming disproportionation or comproportionation, or ''.
const KIND_TEXT = {
  disproportionation: ' This is disproportionation: one element in one state is both oxidised and reduced.',
  comproportionation: ' This is comproportionation: one element in two states ends in one state.',
};

// Returns the text of a change: "Mn: +7 → +2, reduced".
const changeText = (c) => `${c.el}: ${fmtON(c.from)} → ${fmtON(c.to)}, ${c.type === 'ox' ? 'oxidised' : 'reduced'}`;

// Returns the change { el, from, to, type } a balanced half makes: the
// first element of its first species that takes another value on the
// other side (H and O only in a species made of nothing else).
function halfChange(h) {
  for (const t of h.L) {
    if (t.sp.e) continue;
    const els = Object.keys(t.sp.counts);
    const key = els.filter((el) => el !== 'H' && el !== 'O');
    for (const el of key.length ? key : els) {
      for (const u of h.R) {
        if (u.sp.e || !(el in u.sp.counts)) continue;
        const [a] = valuesIn(t.sp, el);
        const [b] = valuesIn(u.sp, el);
        if (a !== undefined && b !== undefined && !same(a, b)) return { el, from: a, to: b, type: h.type };
      }
    }
  }
  throw new Error(REDOX_MSG.none);
}

/**
 * Returns the net ionic skeleton of a molecular equation, or null when no
 * species splits into ions or the redox is not between ions: { L, R } of
 * the species whose elements change, the spectator ions, the medium the
 * reagents set. ('Zn + HCl -> ZnCl2 + H2') = Zn + H⁺ → Zn²⁺ + H₂, Cl⁻.
 * @param {Species[]} L
 * @param {Species[]} R
 */
export function netIonic(L, R) {
  let split = false, medium = 'acidic';
  // Returns a side's species as they stand in water, each ion once.
  const side = (list) => {
    const out = new Map();
    for (const sp of list) {
      const w = ionsOf(sp);
      if (w) {
        split = true;
        if (w.kind === 'base') medium = 'basic';
      }
      for (const [x] of w ? w.ions : [[sp, 1]]) if (!out.has(id(x))) out.set(id(x), x);
    }
    return [...out.values()];
  };
  const A = side(L), B = side(R);
  if (!split) return null;
  // Returns element → the values its atoms take on one side.
  const vals = (list) => {
    const m = new Map();
    for (const sp of list) for (const el of Object.keys(sp.counts)) m.set(el, (m.get(el) || []).concat(valuesIn(sp, el)));
    return m;
  };
  const va = vals(A), vb = vals(B);
  // A species takes part when one of its elements takes another value on the other side.
  const takesPart = (sp, other) => Object.keys(sp.counts).some((el) =>
    valuesIn(sp, el).some((v) => (other.get(el) || []).some((w) => !same(v, w))));
  const sL = A.filter((sp) => takesPart(sp, vb));
  const sR = B.filter((sp) => takesPart(sp, va));
  // Redox between ions: an ion on each side of the skeleton.
  if (!sL.some((sp) => sp.charge) || !sR.some((sp) => sp.charge)) return null;
  const ids = new Set(B.filter((sp) => sp.charge).map(id));
  const spectators = A.filter((sp) => sp.charge && ids.has(id(sp)));
  return { L: sL, R: sR, spectators, medium };
}

// Returns the TeachResult of the half-reaction method on L → R, with the
// net ionic steps and the molecular equation when mol ({ L, R, net }) is given.
function byHalves(L, R, medium, mol) {
  const r = halfMethod(L, R, medium);
  const typed = new Set(L.concat(R).map(id));
  const added = r.L.concat(r.R).some((t) => ADDED.includes(id(t.sp)) && !typed.has(id(t.sp)));
  const ox = halfChange(r.ox), red = halfChange(r.red);
  const kind = kindOf(ox, red);
  const steps = r.steps.slice();
  const res = { method: 'half', medium: added ? (medium === 'basic' ? 'basic' : 'acidic') : null,
    L: r.L, R: r.R, net: null, steps, changes: [ox, red], kind };
  if (!mol) return res;
  const b = balance(mol.L, mol.R);
  if (b.multi) throw new Error(REDOX_MSG.none);
  const names = (list) => list.map((sp) => fHTML(sp)).join(', ');
  const spect = mol.net.spectators;
  const both = spect.filter((sp) => L.some((x) => id(x) === id(sp)) || R.some((x) => id(x) === id(sp)));
  const one = spect.length === 1;
  const out = spect.length ? `the spectator ${plural(spect.length, 'ion')} ${names(spect)} ${one ? 'is' : 'are'} left ` +
    `out where ${one ? 'it stands' : 'they stand'} unchanged on both sides` +
    (both.length ? ` (the ${names(both)} that ${both.length === 1 ? 'reacts stays' : 'react stay'})` : '') : 'no ion is a spectator';
  const bare = (list) => list.map((sp) => ({ sp, c: 1 }));
  steps.unshift({ t: 'Write the net ionic equation', h: 'Strong acids, strong bases and soluble salts are ' +
    `split into ions; ${out}: ${hh(bare(L), bare(R))}` });
  const cl = b.coef.slice(0, mol.L.length), cr = b.coef.slice(mol.L.length);
  const terms = (list, cs) => list.map((sp, j) => ({ sp, c: cs[j] }));
  steps.push({ t: 'Put the spectator ions back', h: `Net ionic: ${hh(r.L, r.R)}. With the spectators and ` +
    `the formulas as written: ${hh(terms(mol.L, cl), terms(mol.R, cr))}` });
  return Object.assign(res, { method: 'ionic', net: { L: r.L, R: r.R },
    L: terms(mol.L, cl), R: terms(mol.R, cr) });
}

// Returns how many atoms of el a species holds and their one value, or
// null when its atoms of el take several values.
function oneValue(sp, el) {
  const vs = valuesIn(sp, el);
  return vs.length === 1 && (sp.counts[el] ?? 0) > 0 ? { n: sp.counts[el], v: vs[0] } : null;
}

// Returns the species that account for the oxidations and the reductions
// with their electrons per formula, { so, eo, endO, sr, er, endR } (end
// 'from' for a reactant, 'to' for a product), or null when one species
// would carry both: reactants first where mixed, else products only.
function bookkeeping(changes, L, R, mixed) {
  const pick = { ox: new Map(), red: new Map() };
  // Returns [species, atoms, side] accounting for c on one side, or null.
  const find = (c, here, there, end) => {
    const v = c[end];
    // All of a species' atoms of el change only when the value is nowhere on the other side.
    if (there.some((sp) => valuesIn(sp, c.el).some((w) => same(w, v)))) return null;
    const sps = here.filter((sp) => { const o = oneValue(sp, c.el); return o && same(o.v, v); });
    return sps.length === 1 ? [sps[0], oneValue(sps[0], c.el).n, end] : null;
  };
  for (const c of changes) {
    const f = (mixed && find(c, L, R, 'from')) || find(c, R, L, 'to');
    if (!f) return null;
    const m = pick[c.type];
    const [sp, n, end] = f;
    m.set(sp, { e: (m.has(sp) ? m.get(sp).e : 0) + n * Math.abs(c.to - c.from), end });
  }
  if (pick.ox.size !== 1 || pick.red.size !== 1) return null;
  const [[so, o]] = [...pick.ox], [[sr, r]] = [...pick.red];
  if (so === sr || !Number.isSafeInteger(o.e) || !Number.isSafeInteger(r.e)) return null;
  return { so, eo: o.e, endO: o.end, sr, er: r.e, endR: r.end };
}

// Returns the TeachResult of the oxidation-number method on L → R: the
// coefficients are the balancer's (checked there), the steps account for them.
function byOxNumbers(L, R, changes) {
  const b = balance(L, R);
  if (b.multi) throw new Error(REDOX_MSG.none);
  const coef = new Map(L.concat(R).map((sp, j) => [sp, b.coef[j]]));
  const terms = (list) => list.map((sp) => ({ sp, c: coef.get(sp) }));
  const ox = changes.filter((c) => c.type === 'ox'), red = changes.filter((c) => c.type === 'red');
  const kind = ox.length === 1 && red.length === 1 ? kindOf(ox[0], red[0]) : null;
  const steps = [{ t: 'Assign oxidation numbers and find what changes',
    h: `${changes.map(changeText).join('; ')}.${kind ? KIND_TEXT[kind] : ''}` }];
  const bk = bookkeeping(changes, L, R, true) || bookkeeping(changes, L, R, false);
  const e = (n) => `${n} e⁻`;
  // The electrons lost and gained in the balanced equation must agree with the multipliers.
  if (bk && coef.get(bk.so) * bk.eo === coef.get(bk.sr) * bk.er) {
    const m = lcm(bk.eo, bk.er);
    // Returns how a formula accounts for its electrons, as a reactant or as a product.
    const per = (sp, n, end, verb) => (end === 'from' ? `each ${fHTML(sp)} ${verb} ${e(n)}`
      : `forming each ${fHTML(sp)} takes ${e(n)} ${verb === 'loses' ? 'lost' : 'gained'}`);
    const text = `${per(bk.so, bk.eo, bk.endO, 'loses')}; ${per(bk.sr, bk.er, bk.endR, 'gains')}.`;
    steps.push({ t: 'Count the electrons per formula', h: text[0].toUpperCase() + text.slice(1) },
    { t: 'Make the electrons equal', h: `Electrons lost = electrons gained = ${m}: ` +
      `take ${m / bk.eo} ${fHTML(bk.so)} and ${m / bk.er} ${fHTML(bk.sr)}.` });
  } else {
    steps.push({ t: 'Count the electrons per atom', h: changes.map((c) =>
      `each ${c.el} atom ${c.type === 'ox' ? 'oxidised loses' : 'reduced gains'} ${e(Math.abs(c.to - c.from))}`).join('; ') +
      '; the atoms that change are taken in numbers that make the electrons lost equal the electrons gained.' });
  }
  steps.push({ t: 'Balance the rest by inspection', h: hh(terms(L), terms(R)) });
  return { method: 'oxnum', medium: null, L: terms(L), R: terms(R), net: null, steps, changes, kind };
}

/**
 * Returns the TeachResult of the method this equation is taught with:
 * { method: 'half' | 'ionic' | 'oxnum', medium (only where H⁺, OH⁻ or
 * water are added), L, R (Terms of the final equation), net (the net ionic
 * equation of the ionic route), steps, changes (per atom), kind }; throws
 * the not-redox message, or the half-reaction method's or the balancer's.
 * @param {Species[]} L
 * @param {Species[]} R
 * @param {string} medium
 * @returns {TeachResult}
 */
export function redox(L, R, medium) {
  checkSpecies(L.concat(R));
  const changes = oxChanges(L, R);
  if (!changes.some((c) => c.type === 'ox') || !changes.some((c) => c.type === 'red')) {
    throw new Error(REDOX_MSG.notRedox);
  }
  let first = null;
  if (L.concat(R).some((sp) => sp.charge !== 0)) {
    try {
      return byHalves(L, R, medium, null);
    } catch (e) {
      first = e;
    }
  } else {
    const net = netIonic(L, R);
    if (net) {
      try {
        return byHalves(net.L, net.R, net.medium, { L, R, net });
      } catch {
        // Not split into two simple halves: the oxidation-number method below.
      }
    }
  }
  try {
    return byOxNumbers(L, R, changes);
  } catch (e) {
    throw first || (e.message === EQUATION_MSG.many ? e : new Error(REDOX_MSG.none));
  }
}
