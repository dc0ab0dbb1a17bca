// The equation balancer: reads a typed equation into its two sides of
// species, balances it by the exact rational null space of its element and
// charge matrix, and writes equations and atom-count tables as HTML; also
// the exact fractions and elimination the half-reaction method shares.
// Elimination is fraction-free, so it never rounds and its numbers grow
// only as the matrix's minors do. It runs on Numbers while every value
// stays a safe integer and starts again on BigInt rows otherwise (decimal
// counts, or minors past 2^53), with the same result; whole-number results
// come back as Numbers only when they are safe integers, and every balance is
// checked against the matrix before it is returned. An equation may have
// at most MAX_SPECIES substances, which with at most 97 rows (every element
// and the charge) bounds the cost of every call.

import { fHTML, gcd, parseSpecies, spHTML, trimWS } from './formula.js';
import { excerpt, html } from '../text.js';

/**
 * @typedef {import('../types.js').Species} Species
 * @typedef {import('../types.js').Equation} Equation
 * @typedef {import('../types.js').BalanceResult} BalanceResult
 * @typedef {import('../types.js').Fraction} Fraction
 * @typedef {import('../types.js').Term} Term
 */

// The arrow forms. At each place in the text they are tried in this order,
// so "<=>" and "=>" are taken whole rather than as "=".
const ARROW = /<=>|⇌|⟶|→|->|=>|=/;
// Whitespace is every Unicode white-space character, U+0085 included,
// which the \s of regular expressions leaves out. Ends are trimmed with
// trimWS, which stays linear where a /\s+$/ would rescan long inner runs.
const WS = /[\s\u0085]/;
// Where a side is cut into species: without any whitespace a "+" cuts only
// before a new formula (so the charge of 'NH4++OH-' survives); with
// whitespace a separating "+" needs whitespace before it.
const CUT_COMPACT = /\+(?=\d*[A-Z([])/;
const CUT_SPACED = /[\s\u0085]\+[\s\u0085]|[\s\u0085]\+(?=[\s\u0085]*[A-Z([0-9e])|^\+/;
// A typed whole-number coefficient in front of a species.
const COEF = /^\d+[\s\u0085]*(?=[A-Z([e])/;
// Most substances balance and halfMethod take: real equations have a dozen
// or so, and elimination on this many columns stays within a few
// milliseconds whatever the counts (bench/limits.mjs).
const MAX_SPECIES = 20;
export const EQUATION_MSG = {
  arrow: 'Use an arrow (->) between reactants and products.',
  empty: 'Both sides need at least one substance.',
  same: 'The same substances are on both sides — nothing reacts.',
  none: 'No balanced form exists — check the formulas (and charges).',
  sides: 'This cannot be balanced with all substances on the sides given ' +
    '(a substance may be on the wrong side, or not take part).',
  big: 'The coefficients are too large to compute exactly.',
  many: `This equation has more than ${MAX_SPECIES} substances; the balancer takes at most ${MAX_SPECIES}.`,
  count: 'A count or charge in these formulas is too large to compute exactly.',
  check: 'The coefficients found do not conserve every element and the charge, so none are given.',
};
const MAX_SAFE = Number.MAX_SAFE_INTEGER;
const MAX_SAFE_BIG = BigInt(MAX_SAFE);

// Returns a species' count of an element, 0 when absent (a count that is
// not a number stays one, so the exactness check refuses it).
export const countOf = (sp, el) => sp.counts[el] ?? 0;

/**
 * Returns { L, R }, the reactant and product species in the order typed;
 * throws one of the equation messages or the species parser's own.
 * @param {unknown} eq
 * @returns {Equation}
 */
export function parseEquation(eq) {
  const s = String(eq).replace(ARROW, '⇒');
  const sides = s.split('⇒');
  if (sides.length !== 2) throw new Error(EQUATION_MSG.arrow);
  const cut = WS.test(trimWS(s)) ? CUT_SPACED : CUT_COMPACT;
  const [L, R] = sides.map((side) => side.split(cut)
    .map(trimWS)
    .filter((seg) => seg !== '')
    .map((seg) => parseSpecies(seg.replace(COEF, ''))));
  if (!L.length || !R.length) throw new Error(EQUATION_MSG.empty);
  // States and typed coefficients play no part; how often a species is
  // listed does.
  const sig = (list) => list.map((sp) => `${sp.f}|${sp.charge}`).sort().join(',');
  if (sig(L) === sig(R)) throw new Error(EQUATION_MSG.same);
  return { L, R };
}

// Returns the greatest common divisor of two BigInts, never negative.
function bigGcd(a, b) {
  if (a < 0n) a = -a;
  if (b < 0n) b = -b;
  while (b) [a, b] = [b, a % b];
  return a;
}

// Returns [n, d] as BigInts, the exact value a count, charge or coefficient
// denotes; throws when it cannot be held exactly.
function exactOf(x) {
  if (typeof x === 'bigint') return [x, 1n];
  if (Number.isInteger(x)) {
    if (!Number.isSafeInteger(x)) throw new Error(EQUATION_MSG.count);
    return [BigInt(x), 1n];
  }
  // A count that is not whole comes from a decimal multiplier, and the
  // parser holds it as the double nearest a decimal of at most 15 digits
  // and 15 places. No other such decimal has the same double, so the first
  // power of ten that gives the double back exactly finds that decimal;
  // a double no such decimal rounds to (NaN and Infinity included) is
  // refused rather than rounded.
  if (Number.isFinite(x)) {
    for (let k = 1, p = 10; k <= 15; k++, p *= 10) {
      const n = Math.round(x * p);
      if (!Number.isSafeInteger(n)) break;
      if (n / p === x) return [BigInt(n), BigInt(p)];
    }
  }
  throw new Error(EQUATION_MSG.count);
}

// Returns the Fraction n/d in lowest terms with a positive denominator.
function fraction(n, d) {
  if (d < 0n) {
    n = -n;
    d = -d;
  }
  const g = bigGcd(n, d) || 1n;
  return { n: n / g, d: d / g };
}

/**
 * Returns the Fraction n/d (Numbers or BigInts; d defaults to 1): 4.5 is 9/2.
 * @param {number | bigint} n
 * @param {number | bigint} d
 * @returns {Fraction}
 */
export function toFraction(n, d = 1) {
  const a = exactOf(n), b = exactOf(d);
  return fraction(a[0] * b[1], a[1] * b[0]);
}
// Returns a − b as a Fraction.
export const fracSub = (a, b) => fraction(a.n * b.d - b.n * a.d, a.d * b.d);
// Returns a × b as a Fraction.
export const fracMul = (a, b) => fraction(a.n * b.n, a.d * b.d);

// Brings the rows A (all Numbers or all BigInts, ncol columns) in place to
// p × their reduced row echelon form by fraction-free Gauss–Jordan
// elimination, p the last pivot: each row other than the pivot row is
// replaced by (lead × row − k × top) / prev, which combine(row, top, lead,
// k, prev) does and may refuse by returning false. Returns { piv, prev },
// the pivot column of each leading row in ascending order and the last
// pivot (`one` before the first), or null when combine refused.
function eliminate(A, ncol, one, combine) {
  const piv = [];
  let prev = one;
  for (let c = 0, r = 0; c < ncol && r < A.length; c++) {
    let p = r;
    while (p < A.length && !A[p][c]) p++;
    if (p === A.length) continue;
    [A[r], A[p]] = [A[p], A[r]];
    const top = A[r], lead = top[c];
    for (let i = 0; i < A.length; i++) {
      if (i !== r && !combine(A[i], top, lead, A[i][c], prev)) return null;
    }
    prev = lead;
    piv.push(c);
    r++;
  }
  return { piv, prev };
}

// Returns { A, piv, d }: M (rows of whole Numbers, ncol columns) brought to
// d × its reduced row echelon form by the same elimination as rrefBig, on
// Numbers; null when an entry is not a safe integer or a step would leave
// them. Each product and difference is checked against MAX_SAFE: rounding is
// monotone, so a true value past it rounds to one past it too, and a
// quotient whose true value is whole and safe comes out exact.
function rrefNum(M, ncol) {
  const A = [];
  for (const src of M) {
    const row = new Array(ncol);
    for (let j = 0; j < ncol; j++) {
      const x = src[j] ?? 0;
      if (!Number.isSafeInteger(x)) return null;
      row[j] = x + 0;
    }
    A.push(row);
  }
  const done = eliminate(A, ncol, 1, (row, top, lead, k, prev) => {
    for (let j = 0; j < ncol; j++) {
      const a = lead * row[j], b = k * top[j], v = a - b;
      if (a > MAX_SAFE || a < -MAX_SAFE || b > MAX_SAFE || b < -MAX_SAFE || v > MAX_SAFE || v < -MAX_SAFE) return false;
      row[j] = v / prev + 0;
    }
    return true;
  });
  if (!done) return null;
  const { piv, prev } = done;
  if (prev < 0) for (const row of A) for (let j = 0; j < ncol; j++) row[j] = -row[j] + 0;
  return { A, piv, d: prev < 0 ? -prev : prev };
}

// Returns { A, piv, d }: M (rows of numbers, ncol columns) brought to
// d × its reduced row echelon form, as rows of BigInts, by fraction-free
// Gauss–Jordan elimination (each row first scaled to whole numbers), with
// the pivot column of each leading row in ascending order and d > 0.
function rrefBig(M, ncol) {
  const A = M.map((row) => {
    const f = Array.from({ length: ncol }, (_, j) => toFraction(row[j] ?? 0));
    const m = f.reduce((l, x) => l / bigGcd(l, x.d) * x.d, 1n);
    return f.map((x) => x.n * (m / x.d));
  });
  // Every division is exact: each entry stays a minor of the scaled matrix
  // and prev, the last pivot, divides the next step's (Sylvester).
  const { piv, prev } = eliminate(A, ncol, 1n, (row, top, lead, k, prev) => {
    for (let j = 0; j < ncol; j++) row[j] = (lead * row[j] - k * top[j]) / prev;
    return true;
  });
  // Every leading entry now equals the last pivot; make it positive.
  if (prev < 0n) for (const row of A) for (let j = 0; j < ncol; j++) row[j] = -row[j];
  return { A, piv, d: prev < 0n ? -prev : prev };
}

// Returns { A, piv, d } as rrefBig does, its entries Numbers when the
// whole elimination stays within the safe integers, else BigInts.
const rref = (M, ncol) => rrefNum(M, ncol) ?? rrefBig(M, ncol);

// Returns a basis of the null space of M (rows of numbers, ncol columns):
// one list of whole values (all Numbers or all BigInts) per free column,
// in ascending order; empty when every column has a pivot. Each vector is
// d times the one with a 1 in its free column.
export function nullspace(M, ncol) {
  const { A, piv, d } = rref(M, ncol);
  const zero = typeof d === 'number' ? 0 : 0n;
  const isPiv = new Set(piv);
  const basis = [];
  for (let f = 0; f < ncol; f++) {
    if (isPiv.has(f)) continue;
    const v = new Array(ncol).fill(zero);
    v[f] = d;
    piv.forEach((c, row) => { v[c] = zero - A[row][f]; });
    basis.push(v);
  }
  return basis;
}

// Returns x when it is a safe integer, else exactOf(x) (which throws when
// x cannot be held exactly).
const checkNum = (x) => (Number.isSafeInteger(x) ? x : exactOf(x));

// Throws unless the list of species is short enough to balance and every
// count and charge is a number exactOf can hold (NaN and Infinity fail).
export function checkSpecies(sps) {
  if (sps.length > MAX_SPECIES) throw new Error(EQUATION_MSG.many);
  for (const sp of sps) {
    checkNum(sp.charge);
    for (const el of Object.keys(sp.counts)) checkNum(sp.counts[el]);
  }
}

// Returns a basis vector as whole Numbers with no common factor, its first
// non-zero entry made positive; throws when one is too large to be exact.
export function toInts(v) {
  if (typeof v[0] === 'number') {
    const g = v.reduce(gcd, 0) || 1;
    const s = v.find((x) => x !== 0) < 0 ? -g : g;
    return v.map((x) => x / s + 0);
  }
  const g = v.reduce(bigGcd, 0n) || 1n;
  const u = v.map((x) => x / g);
  const first = u.find((x) => x !== 0n);
  return u.map((x) => (first < 0n ? -x : x)).map((x) => {
    if (x > MAX_SAFE_BIG || x < -MAX_SAFE_BIG) throw new Error(EQUATION_MSG.big);
    return Number(x);
  });
}

// Returns the element symbols of a list of species in order of first
// appearance; the electron adds none.
export function elementsOf(list) {
  const seen = new Set();
  for (const sp of list) for (const el of Object.keys(sp.counts)) seen.add(el);
  return [...seen];
}

// Returns true when row (numbers) sums to exactly 0 under coef, in BigInt
// fractions.
function sumsToZero(row, coef) {
  let n = 0n, d = 1n;
  row.forEach((x, j) => {
    const f = toFraction(x);
    n = n * f.d + f.n * BigInt(coef[j]) * d;
    d *= f.d;
  });
  return n === 0n;
}

// Returns true when every row of M (numbers) sums to exactly 0 under coef
// (safe integers): on Numbers while every term and partial sum is a safe
// integer, which is then exact, else by sumsToZero.
export function conserves(M, coef) {
  return M.every((row) => {
    let s = 0;
    for (let j = 0; j < row.length; j++) {
      const t = row[j] * coef[j];
      s += t;
      if (!Number.isInteger(row[j]) || t > MAX_SAFE || t < -MAX_SAFE || s > MAX_SAFE || s < -MAX_SAFE) {
        return sumsToZero(row, coef);
      }
    }
    return s === 0;
  });
}

/**
 * Returns { coef, els } with the smallest whole coefficients of L then R,
 * or { multi: true, dim, els } when the balance is not unique; throws one
 * of the balancing messages.
 * @param {Species[]} L
 * @param {Species[]} R
 * @returns {BalanceResult}
 */
export function balance(L, R) {
  const sps = L.concat(R), nl = L.length;
  checkSpecies(sps);
  const els = elementsOf(sps);
  // Returns 1 for a reactant's column, −1 for a product's.
  const sign = (j) => (j < nl ? 1 : -1);
  const M = els.map((el) => sps.map((sp, j) => sign(j) * countOf(sp, el)));
  if (sps.some((sp) => sp.charge !== 0)) M.push(sps.map((sp, j) => sign(j) * sp.charge));
  // Before any elimination, so the user hears which element is stranded.
  for (const el of els) {
    const l = L.some((sp) => countOf(sp, el) !== 0);
    const r = R.some((sp) => countOf(sp, el) !== 0);
    if (l !== r) {
      throw new Error(`${excerpt(el)} appears only on the ${l ? 'left' : 'right'} side, ` +
        'so the equation cannot be balanced. Check the formulas.');
    }
  }
  // Two or more columns beyond the rows leave two or more free columns:
  // only the rank is needed then, so a long equation never has its whole
  // basis written out.
  const n = sps.length;
  if (n >= M.length + 2) return { multi: true, dim: n - rref(M, n).piv.length, els };
  const ns = nullspace(M, n);
  if (!ns.length) throw new Error(EQUATION_MSG.none);
  if (ns.length > 1) return { multi: true, dim: ns.length, els };
  // Every whole coefficient is positive exactly when no entry is zero and
  // all share one sign; tested on the fractions, so that this message
  // comes first even when the coefficients would be too large.
  const v = ns[0];
  if (v.some((x) => !x || (x < 0) !== (v[0] < 0))) throw new Error(EQUATION_MSG.sides);
  const coef = toInts(v);
  if (!conserves(M, coef)) throw new Error(EQUATION_MSG.check);
  return { coef, els };
}

// Returns true when the equation may be an ionic skeleton: every element
// other than H and O stands on both sides, so water, H⁺ and OH⁻ could be
// all that it lacks.
export function skeleton(L, R) {
  // Returns true when a species of list holds el.
  const has = (list, el) => list.some((sp) => countOf(sp, el) !== 0);
  return elementsOf(L.concat(R)).every((el) => el === 'H' || el === 'O' || (has(L, el) && has(R, el)));
}

// Returns one side as HTML: each item's coefficient in bold unless it is 1
// or not given, then the formula as fmt writes it, joined by " + ".
const sideHTML = (items, fmt) => items
  .map(([sp, c]) => (c === undefined || c === null || c === 1 ? '' : `<b class="cf">${html(c)}</b>`) + fmt(sp))
  .join(' + ');
// Returns [species, coefficient] pairs; the coefficient is undefined without cs.
const withCoef = (list, cs) => list.map((sp, j) => [sp, cs ? cs[j] : undefined]);

// Returns the equation as HTML, states shown, coefficients from cl and cr
// when given, the arrow text (escaped) between the sides.
export function eqHTML(L, R, cl, cr, arrow = '→') {
  // Returns a formula as HTML with its state.
  const st = (sp) => spHTML(sp, true);
  return `${sideHTML(withCoef(L, cl), st)} <span class="arr">${html(arrow)}</span> ` +
    sideHTML(withCoef(R, cr), st);
}

// Returns the atom-count rows [label, left total, right total]: one per
// element in order of first appearance, then "charge" when any species is
// charged. A missing coefficient counts as 1.
export function atomTable(L, R, cl, cr) {
  // Exact sums, so decimal counts total to the decimal they denote.
  const total = (list, cs, val) => {
    let n = 0n, d = 1n;
    list.forEach((sp, j) => {
      const [a, b] = exactOf(val(sp));
      const [c, e] = exactOf(cs && cs[j] !== undefined ? cs[j] : 1);
      n = n * b * e + a * c * d;
      d *= b * e;
    });
    const f = fraction(n, d);
    return f.d === 1n ? Number(f.n) : Number(f.n) / Number(f.d);
  };
  const rows = elementsOf(L.concat(R)).map((el) => [
    el, total(L, cl, (sp) => countOf(sp, el)), total(R, cr, (sp) => countOf(sp, el))]);
  if (L.concat(R).some((sp) => sp.charge !== 0)) {
    rows.push(['charge', total(L, cl, (sp) => sp.charge), total(R, cr, (sp) => sp.charge)]);
  }
  return rows;
}

/**
 * Returns an equation of Terms ({ sp, c }) as compact HTML: formulas
 * without states, coefficients other than 1 in bold, " → " between sides.
 * @param {Term[]} A
 * @param {Term[]} B
 * @returns {string}
 */
export function hh(A, B) {
  // Returns one side of Terms as HTML.
  const side = (terms) => sideHTML(terms.map((t) => [t.sp, t.c]), fHTML);
  return `${side(A)} → ${side(B)}`;
}
