// The half-reaction (ion–electron) method: find what is oxidised and what
// is reduced, split the skeleton into two halves, balance each with water,
// H⁺ and electrons, match the electrons, add, cancel, convert to basic
// solution on request, and record every step as HTML.
//
// A Term is { sp, c }: a species and its whole coefficient. Coefficients
// stay exact: every product and sum is checked against the safe integers,
// counts that are not whole are summed as exact fractions, and the result
// and both halves are checked to conserve before they are returned.

import { EQUATION_MSG, checkSpecies, countOf, elementsOf, hh } from './equation.js';
import { conserves, fracMul, fracSub, gcd, lcm, nullspace, toFraction, toInts } from './exact.js';
import { fmtON, oxChanges, oxNums } from './oxidation.js';
import { fHTML } from './formula.js';

/**
 * @typedef {import('../types.js').Species} Species
 * @typedef {import('../types.js').Term} Term
 * @typedef {import('../types.js').HalfReaction} HalfReaction
 * @typedef {import('../types.js').RedoxResult} RedoxResult
 */

// Water, the hydrogen ion, the hydroxide ion and the electron. Frozen: each
// call hands the caller its own copies (see fresh), never these.
const WATER = Object.freeze({ f: 'H2O', counts: Object.freeze({ H: 2, O: 1 }), charge: 0, state: '' });
const H_ION = Object.freeze({ f: 'H', counts: Object.freeze({ H: 1 }), charge: 1, state: '' });
const HYDROXIDE = Object.freeze({ f: 'OH', counts: Object.freeze({ O: 1, H: 1 }), charge: -1, state: '' });
const ELECTRON = Object.freeze({ f: 'e', counts: Object.freeze({}), charge: -1, state: '', e: true });

const HALF_EPS = 1e-9;
const HALF_NAME = { ox: 'oxidation', red: 'reduction' };
const HALF_A = { ox: 'an oxidation', red: 'a reduction' };
const HALF_MSG = {
  notRedox: 'No element changes oxidation number, so this is not a redox reaction.',
  oneSided: 'Could not find both an oxidation and a reduction among the species as written.',
  tooMany: 'More than two half-reactions: the method here handles one oxidation and one reduction.',
  noSplit: 'Could not split this into two simple half-reactions.',
  // A half that needs no electrons once its atoms are balanced, or needs
  // them on the other side (H or O with unusual oxidation numbers, as in
  // OF₂), does not transfer what its key element suggests.
  noElectrons: (type) => `The ${HALF_NAME[type]} half-reaction needs no electrons once its atoms ` +
    `are balanced, so it is not ${HALF_A[type]} after all.`,
  wrongSide: (type) => `The ${HALF_NAME[type]} half-reaction ${type === 'ox' ? 'gains' : 'loses'} electrons ` +
    `once its atoms are balanced, so it is not ${HALF_A[type]} after all.`,
};
// Place numbers of the species the method brings in, after everything the
// user wrote.
const PLACE = { 'H|1': 100, 'OH|-1': 101, 'H2O|0': 102 };

// Returns the identity text of a species: formula, "|", charge.
const identity = (sp) => `${sp.f}|${sp.charge}`;

// Returns a caller-owned copy of one of the constant species.
const fresh = (sp) => Object.assign({}, sp, { counts: Object.assign({}, sp.counts) });

// Returns x when it is a safe integer; throws the too-large message.
function exact(x) {
  if (!Number.isSafeInteger(x)) throw new Error(EQUATION_MSG.big);
  return x;
}

// Returns Σ coefficient × val(species) over the terms as an exact Fraction.
const exactSum = (terms, val) => terms.reduce((a, t) => fracSub(a, fracMul(toFraction(-t.c), toFraction(val(t.sp)))), toFraction(0));

// Returns a species' characteristic elements: those other than H and O, or
// all of them when it holds H and O only.
function characteristicElements(sp) {
  const all = Object.keys(sp.counts);
  const some = all.filter((el) => el !== 'H' && el !== 'O');
  return some.length ? some : all;
}

// Returns true when a species is made of H and O only.
const onlyHO = (sp) => Object.keys(sp.counts).every((el) => el === 'H' || el === 'O');

// Returns the pairings { r, p, el, d } of reactants with products whose
// shared characteristic element changes; throws when there is none.
function pairings(L, R, on) {
  const out = [];
  for (const r of L) {
    if (r.e) continue;
    const rc = characteristicElements(r);
    for (const p of R) {
      if (p.e) continue;
      const pc = characteristicElements(p);
      // An element whose value could not be found cannot be said to change.
      const el = rc.find((s) => pc.includes(s) && typeof on(r)[s] === 'number' &&
        typeof on(p)[s] === 'number' && Math.abs(on(p)[s] - on(r)[s]) > HALF_EPS);
      if (el !== undefined) out.push({ r, p, el, d: on(p)[el] - on(r)[el] });
    }
  }
  // Averages can hide a change: NH₄NO₂ → N₂ has N −3 and +3 becoming 0,
  // yet the compound's average is 0 too. Such a skeleton is redox, but its
  // two halves start from one compound.
  if (!out.length) throw new Error(oxChanges(L, R).length ? HALF_MSG.noSplit : HALF_MSG.notRedox);
  return out;
}

// Returns { ox, red }, the two halves in the making ({ type, rs, ps, el });
// throws when there are not exactly one of each.
function splitHalves(pairs) {
  const halves = [];
  for (const pr of pairs) {
    const type = pr.d > 0 ? 'ox' : 'red';
    let h = halves.find((x) => x.type === type && (x.rs.includes(pr.r) || x.ps.includes(pr.p)));
    if (!h) halves.push((h = { type, rs: [], ps: [], el: pr.el }));
    if (!h.rs.includes(pr.r)) h.rs.push(pr.r);
    if (!h.ps.includes(pr.p)) h.ps.push(pr.p);
  }
  const ox = halves.filter((h) => h.type === 'ox');
  const red = halves.filter((h) => h.type === 'red');
  if (!ox.length || !red.length) throw new Error(HALF_MSG.oneSided);
  if (ox.length > 1 || red.length > 1) throw new Error(HALF_MSG.tooMany);
  return { ox: ox[0], red: red[0] };
}

// Returns the first step's text: each species' oxidation numbers, what is
// oxidised and reduced, and the disproportionation or comproportionation note.
function assignText(ox, red, on) {
  const seen = [];
  for (const sp of [...ox.rs, ...ox.ps, ...red.rs, ...red.ps]) if (!seen.includes(sp)) seen.push(sp);
  // Returns one species' oxidation numbers as text (H and O only when it has nothing else).
  const part = (sp) => {
    const all = onlyHO(sp);
    const nums = Object.entries(on(sp))
      .filter(([el]) => all || (el !== 'H' && el !== 'O'))
      .map(([el, v]) => `${el} ${fmtON(v)}`);
    return `${fHTML(sp)}: ${nums.join(', ')}`;
  };
  // Returns the change of a half's key element as text: "+2 → +3".
  const change = (h) => `${fmtON(on(h.rs[0])[h.el])} → ${fmtON(on(h.ps[0])[h.el])}`;
  let t = `${seen.map(part).join(' · ')}. ${ox.el} is oxidised (${change(ox)}); ` +
    `${red.el} is reduced (${change(red)}).`;
  if (ox.rs.some((sp) => red.rs.includes(sp))) {
    t += ' This is disproportionation: the same species is both oxidised and reduced, ' +
      'so it is written in both half-reactions.';
  } else if (ox.el === red.el && ox.ps.some((sp) => red.ps.includes(sp))) {
    t += ' This is comproportionation: the element ends in one species from two states, ' +
      'so that species is written in both half-reactions.';
  }
  return t;
}

/**
 * Returns the balanced HalfReaction { type, L, R, n, sh } of a half in the
 * making (n is 0 when its charge balances without electrons); throws when
 * its atoms other than O and H have no single positive balance.
 * @param {{ type: string, rs: Species[], ps: Species[], el: string }} h
 * @param {Record<string, Species>} own
 * @returns {HalfReaction}
 */
function balanceHalf(h, own) {
  const label = h.type === 'ox' ? 'Oxidation' : 'Reduction';
  const sps = [...h.rs, ...h.ps];
  const nr = h.rs.length;
  const seen = new Set();
  for (const sp of sps) for (const el of Object.keys(sp.counts)) if (el !== 'O' && el !== 'H') seen.add(el);
  const els = seen.size ? [...seen] : [h.el];
  const M = els.map((el) => sps.map((sp, j) => (j < nr ? 1 : -1) * countOf(sp, el)));
  const ns = nullspace(M, sps.length);
  // The signs are read from the basis vector, so that this message comes
  // before the too-large one of toInts.
  const v = ns[0];
  if (ns.length !== 1 || v.some((x) => !x || (x < 0) !== (v[0] < 0))) {
    throw new Error(HALF_MSG.noSplit);
  }
  let c = toInts(v);

  // Counts that are not whole (hydrates) can leave O or H short of a whole
  // number; scaling the half keeps every water, H⁺ and electron whole.
  // Returns the Terms of species from..to with the current coefficients.
  const side = (from, to) => sps.slice(from, to).map((sp, j) => ({ sp, c: c[from + j] }));
  // Returns the denominator of the exact difference in el between the sides.
  const den = (el) => Number(fracSub(exactSum(side(nr), (sp) => countOf(sp, el)),
    exactSum(side(0, nr), (sp) => countOf(sp, el))).d);
  const k = exact(lcm(den('O'), den('H')));
  if (k > 1) c = c.map((x) => exact(x * k));

  const L = side(0, nr);
  const R = side(nr);
  // With only H and O in the half, its own key element is what the
  // coefficients balance.
  const sh = [`${label} half: ${hh(L, R)} (${seen.size ? 'atoms other than O and H' : h.el} balanced)`];
  // Returns right − left of val over the current sides, as a safe integer.
  const diff = (val) => {
    const f = fracSub(exactSum(R, val), exactSum(L, val));
    return exact(Number(f.n));
  };
  // Adds n of sp to the left or right side.
  const add = (sp, n, left) => (left ? L : R).push({ sp, c: n });

  const dO = diff((sp) => countOf(sp, 'O'));
  if (dO !== 0) {
    add(own.water, Math.abs(dO), dO > 0);
    sh.push(`Add ${Math.abs(dO)} H₂O to the ${dO > 0 ? 'left' : 'right'} to balance O: ${hh(L, R)}`);
  }
  const dH = diff((sp) => countOf(sp, 'H'));
  if (dH !== 0) {
    add(own.hIon, Math.abs(dH), dH > 0);
    sh.push(`Add ${Math.abs(dH)} H⁺ to the ${dH > 0 ? 'left' : 'right'} to balance H: ${hh(L, R)}`);
  }
  const dq = -diff((sp) => sp.charge);
  if (dq !== 0) {
    add(own.electron, Math.abs(dq), dq > 0);
    sh.push(`Add ${Math.abs(dq)} e⁻ to the ${dq > 0 ? 'left' : 'right'} to balance charge: ${hh(L, R)}`);
  }
  return { type: h.type, L, R, n: Math.abs(dq), sh };
}

// Returns true when the Terms of A and B conserve every element and the
// charge.
function termsConserve(A, B) {
  const ts = A.concat(B);
  // Returns 1 for a term of A, −1 for one of B.
  const sign = (j) => (j < A.length ? 1 : -1);
  const M = elementsOf(ts.map((t) => t.sp)).map((el) => ts.map((t, j) => sign(j) * countOf(t.sp, el)));
  M.push(ts.map((t, j) => sign(j) * t.sp.charge));
  return conserves(M, ts.map((t) => t.c));
}

/**
 * Returns the RedoxResult { L, R, steps, ox, red } of balancing the ionic
 * skeleton L → R (lists of Species) in acidic solution, or in basic when
 * medium is "basic"; throws one of the half-method messages, or the
 * balancer's when the skeleton is too long or holds a number it cannot
 * hold exactly.
 * @param {Species[]} L
 * @param {Species[]} R
 * @param {string} medium
 * @returns {RedoxResult}
 */
export function halfMethod(L, R, medium) {
  checkSpecies(L.concat(R));
  const own = { water: fresh(WATER), hIon: fresh(H_ION), hydroxide: fresh(HYDROXIDE), electron: fresh(ELECTRON) };
  const ons = new Map();
  // Returns the oxidation numbers of sp, found once per species.
  const on = (sp) => {
    if (!ons.has(sp)) ons.set(sp, (oxNums(sp) || { on: {} }).on);
    return ons.get(sp);
  };

  const { ox, red } = splitHalves(pairings(L, R, on));
  const steps = [{ t: 'Assign oxidation numbers and find what changes', h: assignText(ox, red, on) }];
  const hox = balanceHalf(ox, own);
  const hred = balanceHalf(red, own);
  // An oxidation must end with its electrons on the right and a reduction
  // with them on the left, or the electrons could not cancel.
  for (const hf of [hox, hred]) {
    if (hf.n === 0) throw new Error(HALF_MSG.noElectrons(hf.type));
    if (hf.R.some((t) => t.sp === own.electron) !== (hf.type === 'ox')) throw new Error(HALF_MSG.wrongSide(hf.type));
  }
  steps.push({ t: 'Oxidation half-reaction', list: hox.sh }, { t: 'Reduction half-reaction', list: hred.sh });

  const m = exact(lcm(hox.n, hred.n));
  const ko = m / hox.n;
  const kr = m / hred.n;
  steps.push({ t: 'Make the electrons equal', h: `Electrons lost = electrons gained = ${m}: ` +
    `multiply the oxidation half by ${ko} and the reduction half by ${kr}.` });

  // The net table: identity → { sp, n }, n positive on the left, in entry order.
  const net = new Map();
  // Species other than the electron that were entered on both sides.
  const both = new Set();
  // Adds n of sp to the net table (negative for the right side).
  const enter = (sp, n) => {
    const k = identity(sp);
    if (!net.has(k)) net.set(k, { sp, n: 0 });
    const e = net.get(k);
    if (e.n !== 0 && (e.n > 0) !== (n > 0) && !sp.e) both.add(k);
    e.n = exact(e.n + n);
  };
  for (const [terms, f] of [[hox.L, ko], [hred.L, kr], [hox.R, -ko], [hred.R, -kr]]) {
    for (const t of terms) enter(t.sp, exact(t.c * f));
  }
  // Returns the net table as [left Terms, right Terms], zeros left out.
  const sides = () => {
    const es = [...net.values()].filter((e) => e.n !== 0);
    return [es.filter((e) => e.n > 0).map((e) => ({ sp: e.sp, c: e.n })),
      es.filter((e) => e.n < 0).map((e) => ({ sp: e.sp, c: -e.n }))];
  };
  // A substance written on both sides can cancel everything.
  if (sides().some((s) => !s.length)) throw new Error(EQUATION_MSG.same);
  steps.push({ t: 'Add the half-reactions and cancel',
    h: `${both.size ? 'Electrons cancel and species on both sides are cancelled' : 'Electrons cancel'}: ${hh(...sides())}` });

  const hp = net.get(identity(H_ION));
  if (medium === 'basic' && hp && hp.n !== 0) {
    const nH = Math.abs(hp.n);
    const left = hp.n > 0;
    enter(own.water, left ? nH : -nH);
    enter(own.hydroxide, left ? -nH : nH);
    hp.n = 0;
    steps.push({ t: 'Convert to basic solution', h: `Add ${nH} OH⁻ to both sides. On the ` +
      `${left ? 'left' : 'right'}, ${nH} H⁺ + ${nH} OH⁻ combine to ${nH} H₂O; ` +
      'then cancel water that appears on both sides.' });
  }

  const g = [...net.values()].reduce((a, e) => gcd(a, e.n), 0);
  if (g > 1) {
    for (const e of net.values()) e.n /= g;
    steps.push({ t: 'Simplify', h: `All coefficients share a factor of ${g}; divide through by ${g}.` });
  }

  // Returns where sp was typed (its index on its side), or the place of a species the method brought in.
  const place = (sp) => {
    const k = identity(sp);
    const i = L.findIndex((x) => identity(x) === k);
    if (i >= 0) return i;
    const j = R.findIndex((x) => identity(x) === k);
    if (j >= 0) return j;
    return PLACE[k] ?? 99;
  };
  // Returns the terms in the order their species were typed.
  const byPlace = (terms) => terms.map((t, i) => [place(t.sp), i, t])
    .sort((a, b) => a[0] - b[0] || a[1] - b[1]).map((x) => x[2]);
  const [A, B] = sides().map(byPlace);
  if (![[A, B], [hox.L, hox.R], [hred.L, hred.R]].every(([x, y]) => termsConserve(x, y))) {
    throw new Error(EQUATION_MSG.check);
  }
  return { L: A, R: B, steps, ox: hox, red: hred };
}
