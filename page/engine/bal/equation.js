// The equation balancer: reads a typed equation into its two sides of
// species, balances it by the exact rational null space of its element and
// charge matrix (exact.js), and writes equations and atom-count tables as
// HTML. Whole-number results come back as Numbers only when they are safe
// integers, and every balance is checked against the matrix before it is
// returned. An equation may have at most MAX_SPECIES substances, which
// with at most 97 rows (every element and the charge) bounds the cost of
// every call.

import { fHTML, parseSpecies, spHTML, trimWS } from './formula.js';
import { EXACT_MSG, conserves, exactOf, fraction, nullspace, rref, toInts } from './exact.js';
import { excerpt, html } from '../text.js';

/**
 * @typedef {import('../types.js').Species} Species
 * @typedef {import('../types.js').Equation} Equation
 * @typedef {import('../types.js').BalanceResult} BalanceResult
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
  big: EXACT_MSG.big,
  many: `This equation has more than ${MAX_SPECIES} substances; the balancer takes at most ${MAX_SPECIES}.`,
  count: EXACT_MSG.count,
  check: 'The coefficients found do not conserve every element and the charge, so none are given.',
};

// Returns a species' count of an element, 0 when absent (a count that is
// not a number stays one, so the exactness check refuses it).
export const countOf = (sp, el) => sp.counts[el] ?? 0;

/**
 * Returns { L, R }, the reactant and product species in the order typed,
 * with typed (the coefficients written, L then R) when any was written;
 * throws one of the equation messages or the species parser's own.
 * @param {unknown} eq
 * @returns {Equation}
 */
export function parseEquation(eq) {
  const s = String(eq).replace(ARROW, '⇒');
  const sides = s.split('⇒');
  if (sides.length !== 2) throw new Error(EQUATION_MSG.arrow);
  const cut = WS.test(trimWS(s)) ? CUT_SPACED : CUT_COMPACT;
  const [l, r] = sides.map((side) => side.split(cut).map(trimWS).filter((seg) => seg !== ''));
  // Counted before any formula is read, so that a long list costs no more
  // than its splitting.
  if (l.length + r.length > MAX_SPECIES) throw new Error(EQUATION_MSG.many);
  const typed = [];
  const [L, R] = [l, r].map((segs) => segs.map((seg) => {
    const m = COEF.exec(seg);
    typed.push(m ? Number(trimWS(m[0])) : null);
    return parseSpecies(m ? seg.slice(m[0].length) : seg);
  }));
  if (!L.length || !R.length) throw new Error(EQUATION_MSG.empty);
  // States and typed coefficients play no part; how often a species is
  // listed does.
  const sig = (list) => list.map((sp) => `${sp.f}|${sp.charge}`).sort().join(',');
  if (sig(L) === sig(R)) throw new Error(EQUATION_MSG.same);
  // Coefficients only where the student wrote some; one left unwritten is 1.
  return typed.some((c) => c !== null) ? { L, R, typed: typed.map((c) => c ?? 1) } : { L, R };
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

// Returns the element symbols of a list of species in order of first
// appearance; the electron adds none.
export function elementsOf(list) {
  const seen = new Set();
  for (const sp of list) for (const el of Object.keys(sp.counts)) seen.add(el);
  return [...seen];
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
