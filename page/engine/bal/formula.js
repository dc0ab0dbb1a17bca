// The formula parser: a typed formula to its Species (counts, charge,
// state), and the two formula formatters.
//
// `counts` of a Species is a plain object from element symbol to number.
// Its key order is the order of first appearance in the formula, and every
// reader relies on it: symbols are never integer-like keys, so a plain
// object keeps insertion order (walk it with Object.keys/entries). It stays
// JSON- and clone-friendly.
//
// Every number in a Species is exact: the charge and each whole count is a
// safe integer, and a count made by a decimal multiplier is a decimal of at
// most 15 significant digits and 15 decimal places, held as the double
// nearest to it. No two such decimals share a double, so the balancer reads
// each count back as exactly the decimal it is (see exactOf in
// equation.js). A text asking for anything else is refused with a message
// naming the number.
//
// Every routine here reads its text once, left to right (or from the end
// backwards) with no nested rescans, because parseSpecies runs on each
// keystroke with whatever the user typed or pasted. The regular expressions
// left in use cannot backtrack more than linearly; trailing runs and
// whitespace trimming are scanned by hand for that reason.

import { BY_SYMBOL } from '../elements.js';
import { excerpt, html, sign, unsubscript, unsuperscript, visible } from '../text.js';

/** @typedef {import('../types.js').Species} Species */

// A run of superscript digits.
const SUP_RUN = /[⁰¹²³⁴⁵⁶⁷⁸⁹]+/g;

// Whitespace: JavaScript's \s (no-break space and byte-order mark included)
// plus U+0085, the one Unicode white-space character \s lacks.
const WS = /[\s\u0085]/;
const WS_ALL = /[\s\u0085]+/g;
const ELECTRON = /^[eE](\^?-?|\(-\))$/;
const STATE = /\(([sS]|[lL]|[gG]|[aA][qQ])\)$/;
const ION = /^([A-Z][a-z]?)(\d)([+-])$/;
// Text toPlain leaves as it is when it holds at most one caret.
const PLAIN = /^[A-Za-z0-9()[\]+\-^.,]*$/;
// The minus signs typed for a charge besides the hyphen: U+2212 and the en dash.
const MINUSES = /[−–]/g;
// A digit, whitespace, then a digit ("SO4 2"), or a number after
// whitespace ending the formula ("Fe 3"): a count cannot be told from a
// charge missing its sign.
const SPACED_DIGITS = /\d[\s\u0085]+\d|[^\s\u0085\d][\s\u0085]+\d+$/;
// What may stand just before a sign that ends a formula: "SO4-2", "Fe+3".
const FORMULA_END = /[A-Za-z0-9)\]]/;
// Digits, ".", digits before an element, a bracket: a decimal multiplier.
const DECIMAL = /(^|\.)(\d+)\.(\d+)(?=[A-Z([])/g;
// Most significant digits (and decimal places) of a count that is not whole.
const DIGITS = 15;
const POW10 = Array.from({ length: DIGITS + 1 }, (_, k) => 10 ** k);
// The messages for numbers that cannot be held exactly; n is typed text.
const NUMBER_MSG = {
  count: (n) => `The count ${excerpt(n, 12)} is too large.`,
  charge: (n) => `The charge ${excerpt(n, 12)} is too large.`,
  digits: (n) => `The count ${excerpt(n, 12)} has too many digits to compute exactly.`,
  total: (el) => `The count of ${el} is too large.`,
  totalDigits: (el) => `The count of ${el} has too many digits to compute exactly.`,
};

// The refusal of a number after a space inside a formula.
// The message for a formula that holds no element symbol.
const NO_ELEMENT_MSG = (f) => `No element symbol in ${excerpt(f)}; a charge goes after a caret, as in Fe^3+.`;
export const SPACED_MSG = 'A number after a space cannot be read; write a count straight after its symbol and a charge after a caret, as in SO4^2-.';

// The ammonium ions a formula may begin with: "NH4Cl", "(NH4)2SO4".
const AMMONIUM = /^\(NH4\)(\d+)|^NH4(?=[A-Z([])/;

// Returns true for a digit.
const isDigit = (c) => c >= '0' && c <= '9';
// Returns true for a sign.
const isSign = (c) => c === '+' || c === '-';
// Returns true for a sign or a typed minus (U+2212, en dash).
const isSignLike = (c) => isSign(c) || c === '−' || c === '–';
// Returns true for a whitespace character.
const isWS = (c) => WS.test(c);
// Returns true for a subscript digit.
const isSub = (c) => c >= '₀' && c <= '₉';

// Returns s without whitespace at either end.
export function trimWS(s) {
  let a = 0;
  let b = s.length;
  while (a < b && WS.test(s[a])) a++;
  while (b > a && WS.test(s[b - 1])) b--;
  return s.slice(a, b);
}

// Returns the index where the run of characters passing `ok` that ends at
// `end` (exclusive) begins; `end` itself when there is none.
function runBack(s, end, ok) {
  let i = end;
  while (i > 0 && ok(s[i - 1])) i--;
  return i;
}

// Returns text with its subscript digits as plain ones, and a caret between
// a subscript count and a trailing charge that follows it: "N₃-" → "N3^-",
// "SO₄-2" → "SO4^-2", "CH₃-CH₃" → "CH3-CH3". The builder's condensed reader
// reads its text through this too.
export function plainCounts(s) {
  // Back from the end over whitespace, a state, whitespace, digits, signs.
  let i = runBack(s, s.length, isWS);
  if (s[i - 1] === ')') {
    const o = s.lastIndexOf('(', i - 1);
    if (o >= 0 && i - o <= 4) i = runBack(s, o, isWS);
  }
  i = runBack(s, i, isDigit);
  const j = runBack(s, i, isSignLike);
  if (j < i && j > 0 && isSub(s[j - 1])) s = s.slice(0, j) + '^' + s.slice(j);
  return unsubscript(s);
}

// Returns the typed text with Unicode sub/superscripts, minus signs, brace
// groups, doubled carets and hydrate dots brought to the plain notation.
// Text of plain letters, digits, brackets, signs and dots with at most one
// caret (most of what is typed) has nothing to bring, and is returned as it is.
function toPlain(s) {
  if (PLAIN.test(s) && s.indexOf('^') === s.lastIndexOf('^')) return s;
  s = plainCounts(s).replace(MINUSES, '-');
  s = s.replace(SUP_RUN, (r) => '^' + unsuperscript(r));
  // '^{…}' → '^…' up to the first "}"; scanned by hand, since once a "}" is
  // missing no later "^{" can close either.
  let out = '';
  let from = 0;
  for (;;) {
    const i = s.indexOf('^{', from);
    if (i < 0) break;
    const j = s.indexOf('}', i + 2);
    if (j < 0) break;
    out += s.slice(from, i) + '^' + s.slice(i + 2, j);
    from = j + 1;
  }
  s = out + s.slice(from);
  s = s.replace(/⁺/g, '^+').replace(/⁻/g, '^-');
  s = s.replace(/\^[\s\u0085]*\^/g, '^');
  s = s.replace(/\^(\d+)\^([+-])/g, '^$1$2').replace(/\^([+-])\^(\d+)/g, '^$1$2');
  s = s.replace(/[·•∙*]/g, '.');
  return trimWS(s);
}

// The opener and closer of the bracketed charge notations below.
const BRACKETED = [['^', ''], ['{', '}'], ['[', ']'], ['(', ')']];

// Returns [charge, text kept] by the first charge notation the text ends
// with, or null. The notations, in order of precedence:
//   1 '^2-' '^-2' '^+' '^--'   2 '{2-}'   3 '[2-]'   4 '(2-)' (each with the
//   sign before or after the magnitude)   5 'Fe3+' (whole text: symbol, one
//   digit, sign)   6 'SO4 2-' 'SO4 -2' (after whitespace)   7 'SO4-2'
//   'Fe+3' (sign then digits after the formula)   8 'SO42-' (two digits,
//   sign; no "^" or whitespace in the text: the last digit is the charge)
//   9 '-' '--' '+-' (sign run: its length, the sign of its first character)
function readCharge(t) {
  const n = t.length;
  // Returns mag with the sign of the character c ("-" negative).
  const withSign = (c, mag) => (mag === 0 ? 0 : c === '-' ? -mag : mag);
  // Returns the magnitude typed as digits, 1 when there are none; throws
  // the too-large message past the safe integers.
  const magnitude = (digits) => {
    const mag = digits === '' ? 1 : Number(digits);
    if (!Number.isSafeInteger(mag)) throw new Error(NUMBER_MSG.charge(digits));
    return mag;
  };
  if (n === 0) return null;
  const last = t[n - 1];
  // 1 to 4: opener, magnitude and sign either way round, closer (none for
  // the caret); after a caret, a run of one sign.
  for (const [open, close] of BRACKETED) {
    const end = close ? n - 1 : n;
    if (close && last !== close) continue;
    if (end < 2) continue;
    if (isSign(t[end - 1])) {
      const d = runBack(t, end - 1, isDigit);
      if (d > 0 && t[d - 1] === open) return [withSign(t[end - 1], magnitude(t.slice(d, end - 1))), t.slice(0, d - 1)];
      const r = runBack(t, end, (c) => c === t[end - 1]);
      if (!close && r > 0 && t[r - 1] === open) return [withSign(t[r], end - r), t.slice(0, r - 1)];
    } else if (isDigit(t[end - 1])) {
      const d = runBack(t, end, isDigit);
      if (d > 1 && isSign(t[d - 1]) && t[d - 2] === open) return [withSign(t[d - 1], magnitude(t.slice(d, end))), t.slice(0, d - 2)];
    }
  }
  const m = n <= 4 ? ION.exec(t) : null;
  if (m) return [withSign(m[3], Number(m[2])), m[1]];
  // 6 and 7: digits then a sign after whitespace, or a sign then digits
  // after whitespace or the formula.
  if (isSign(last)) {
    const d = runBack(t, n - 1, isDigit);
    if (d < n - 1 && d > 0 && isWS(t[d - 1])) return [withSign(last, magnitude(t.slice(d, n - 1))), t.slice(0, d)];
  } else if (isDigit(last)) {
    const d = runBack(t, n, isDigit);
    if (d > 1 && isSign(t[d - 1]) && (isWS(t[d - 2]) || FORMULA_END.test(t[d - 2]))) {
      return [withSign(t[d - 1], magnitude(t.slice(d))), t.slice(0, d - 1)];
    }
  }
  if (!isSign(last)) return null;
  if (n >= 3 && isDigit(t[n - 2]) && isDigit(t[n - 3]) && !t.includes('^') && !t.split('').some(isWS)) {
    return [withSign(last, Number(t[n - 2])), t.slice(0, n - 2)];
  }
  const r = runBack(t, n, isSign);
  return [withSign(t[r], n - r), t.slice(0, r)];
}

// Returns the digits of s from i as [value, index after them]; no digits
// give `none`. Throws the too-large message past the safe integers.
function readNum(s, i, none) {
  let j = i;
  let v = 0;
  for (let c = s.charCodeAt(j); c >= 48 && c <= 57; c = s.charCodeAt(++j)) v = v * 10 + (c - 48);
  if (j === i) return [none, j];
  // Up to 15 digits every step was exact; longer runs are read whole.
  if (j - i <= 15) return [v, j];
  v = Number(s.slice(i, j));
  if (!Number.isSafeInteger(v)) throw new Error(NUMBER_MSG.count(s.slice(i, j)));
  return [v, j];
}

// Returns a + b × k for safe integers; throws the too-large message for el
// when the result is not one (then it is not exact either).
function mulAdd(a, b, k, el) {
  const v = a + b * k;
  if (!Number.isSafeInteger(b * k) || !Number.isSafeInteger(v)) throw new Error(NUMBER_MSG.total(el));
  return v;
}

// Adds each count of `from`, times k, into `to`, appending new symbols.
function addInto(to, from, k) {
  for (const el of Object.keys(from)) to[el] = mulAdd(to[el] ?? 0, from[el], k, el);
}

// Returns the counts of a formula without charge, state, whitespace or
// hydrate dots. Throws "Unbalanced brackets in …", "Unknown element … in …"
// or "Unexpected … in …", each quoting the formula. "(" and "[" are interchangeable, as are ")" and "]".
function parseGroup(s) {
  const stack = [{}];
  let i = 0;
  while (i < s.length) {
    const c = s[i];
    if (c === '(' || c === '[') {
      stack.push({});
      i++;
    } else if (c === ')' || c === ']') {
      let k;
      [k, i] = readNum(s, i + 1, 1);
      const inner = stack.pop();
      if (stack.length === 0) throw new Error(`Unbalanced brackets in ${excerpt(s)}`);
      addInto(stack[stack.length - 1], inner, k);
    } else if (c >= 'A' && c <= 'Z') {
      let el = c;
      if (s[i + 1] >= 'a' && s[i + 1] <= 'z') el += s[i + 1];
      if (!(el in BY_SYMBOL)) throw new Error(`Unknown element "${el}" in ${excerpt(s)}`);
      let k;
      [k, i] = readNum(s, i + el.length, 1);
      const top = stack[stack.length - 1];
      top[el] = mulAdd(top[el] ?? 0, k, 1, el);
    } else {
      // Whole code point, so a character outside the BMP shows intact.
      throw new Error(`Unexpected "${visible(String.fromCodePoint(s.codePointAt(i)))}" in ${excerpt(s)}`);
    }
  }
  if (stack.length > 1) throw new Error(`Unbalanced brackets in ${excerpt(s)}`);
  return stack[0];
}

// Returns [a, d], a multiplier's exact value a / 10^d with a a safe integer,
// from its typed run of digits and commas (the first comma is the decimal
// mark; a second one ends the number). Throws when it cannot be held exactly.
function readMultiplier(run) {
  const [whole, frac = ''] = run.split(',');
  let d = frac.length;
  while (d > 0 && frac[d - 1] === '0') d--;
  const typed = d > 0 ? `${whole}.${frac}` : whole;
  const digits = (whole + frac.slice(0, d)).replace(/^0+/, '');
  const a = Number(digits || '0');
  if (d === 0 && !Number.isSafeInteger(a)) throw new Error(NUMBER_MSG.count(typed));
  if (d > 0 && (d > DIGITS || digits.length > DIGITS)) throw new Error(NUMBER_MSG.digits(typed));
  return [a, d];
}

// Returns the counts of a formula's parts, each [a, d, group counts] (the
// multiplier a / 10^d), summed exactly in order of first appearance; throws
// when a total is not a safe integer or a decimal of at most 15 digits.
function totals(parts) {
  // One part without a multiplier: its counts are already the totals.
  if (parts.length === 1 && parts[0][0] === 1 && parts[0][1] === 0) return parts[0][2];
  const sum = new Map();
  for (const [a, d, group] of parts) {
    for (const el of Object.keys(group)) {
      const [n0, d0] = sum.get(el) ?? [0, d];
      // Both terms over 10^max(d0, d), every step a safe integer.
      const dm = Math.max(d0, d);
      const x = n0 * POW10[dm - d0];
      const v = x + group[el] * POW10[dm - d] * a;
      if (!Number.isSafeInteger(x) || !Number.isSafeInteger(group[el] * POW10[dm - d] * a) ||
          !Number.isSafeInteger(v)) {
        throw new Error(dm > 0 ? NUMBER_MSG.totalDigits(el) : NUMBER_MSG.total(el));
      }
      sum.set(el, [v, dm]);
    }
  }
  const counts = {};
  for (let [el, [n, d]] of sum) {
    while (d > 0 && n % 10 === 0) {
      n /= 10;
      d--;
    }
    if (d > 0 && Math.abs(n) >= POW10[DIGITS]) throw new Error(NUMBER_MSG.totalDigits(el));
    // One correctly rounded division: the double nearest n / 10^d.
    counts[el] = d > 0 ? n / POW10[d] : n;
  }
  return counts;
}

/**
 * Returns the Species for a typed formula of a molecule, ion, hydrate or the
 * electron. Throws "Empty formula", "Unknown element … in …", "Unexpected … in …",
 * "Unbalanced brackets in …", "No element symbol in …", or a message naming a count or charge that cannot
 * be held exactly.
 * @param {unknown} raw
 * @returns {Species}
 */
export function parseSpecies(raw) {
  let t = toPlain(String(raw ?? ''));
  let state = '';
  const st = STATE.exec(t);
  if (st) {
    state = st[1].toLowerCase();
    t = trimWS(t.slice(0, st.index));
  }
  if ((t[0] === 'e' || t[0] === 'E') && ELECTRON.test(t.replace(WS_ALL, ''))) {
    return { f: 'e', counts: {}, charge: -1, state: '', e: true };
  }
  let charge = 0;
  const ch = readCharge(t);
  if (ch) [charge, t] = ch;
  if (SPACED_DIGITS.test(t)) throw new Error(SPACED_MSG);
  t = t.replace(WS_ALL, '');
  if (t === '') throw new Error('Empty formula');
  const f = t.replace(DECIMAL, '$1$2,$3');
  const parts = [];
  for (const part of f.split('.')) {
    // A leading run of digits and commas is the multiplier, its first comma
    // the decimal mark ('0,5', ',5'). A run that reads as no number (',',
    // ',,5') is no multiplier: its comma is left to parseGroup to refuse.
    const run = isDigit(part[0]) || part[0] === ',' ? /^[\d,]*/.exec(part)[0] : '';
    const none = run === '' || (run[0] === ',' && !isDigit(run[1] ?? ''));
    const [a, d] = none ? [1, 0] : readMultiplier(run);
    parts.push([a, d, parseGroup(none ? part : part.slice(run.length))]);
  }
  const counts = totals(parts);
  // A number or empty brackets alone ("Fe +3" cut at its "+") is no formula.
  if (!Object.keys(counts).length) throw new Error(NO_ELEMENT_MSG(trimWS(String(raw))));
  return { f, counts, charge, state };
}

// Returns { n, length } for the ammonium ions a formula text begins with
// (n is 1 for "NH4Cl", 2 for "(NH4)2SO4"; length is the text they take),
// or null when it begins with none.
export function leadingAmmonium(f) {
  const m = AMMONIUM.exec(String(f));
  return m ? { n: m[1] === undefined ? 1 : Number(m[1]), length: m[0].length } : null;
}

// Returns the HTML of a species' formula with its charge, without its state.
export function fHTML(sp) {
  if (sp.e) return 'e<sup>−</sup>';
  // A parsed formula holds no markup characters; escaping guards the
  // records made elsewhere.
  let h = html(sp.f);
  h = h.replace(/\.([\d,]*)/g, (_, r) => '·' + (r === '0,5' ? '½' : r.endsWith(',5') ? r.slice(0, -2) + '½' : r));
  h = h.replace(/(?<=[A-Za-z)\]])\d+/g, '<sub>$&</sub>');
  const q = sp.charge;
  if (q) h += '<sup>' + (Math.abs(q) === 1 ? '' : Math.abs(q)) + sign(q) + '</sup>';
  return h;
}

// Returns fHTML(sp) followed, when st is true, by the state if there is one.
export function spHTML(sp, st = true) {
  const h = fHTML(sp);
  return st && sp.state ? h + '<span class="st">(' + html(sp.state) + ')</span>' : h;
}

// Returns a species as plain text that parseSpecies reads back to the same
// formula and charge: the formula text, then the charge in caret notation
// ('SO4^2-', 'NH4^+'); the electron is 'e^-'. The state is left out.
export function spText(sp) {
  if (sp.e) return 'e^-';
  const q = sp.charge;
  return q ? `${sp.f}^${Math.abs(q) === 1 ? '' : Math.abs(q)}${q > 0 ? '+' : '-'}` : sp.f;
}
