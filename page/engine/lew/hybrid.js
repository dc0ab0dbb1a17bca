// The resonance hybrid of a set of resonance forms: each bond's order and
// each atom's formal charge averaged over the forms, as exact fractions
// written the way a textbook prints them (1⅓, −½), with the hybrid in
// words; and the drawings of every form and of the hybrid at one layout,
// so that from form to form only bonds and dots move.

import { arrange } from './drawmol.js';
import { extent, picture } from './picture.js';
import { MINUS, chargeLabel, count } from '../text.js';

/**
 * @typedef {import('../types.js').StructureGraph} StructureGraph
 * @typedef {import('../types.js').Hybrid} Hybrid
 */

// Most forms a set may hold: far more than any species the builders draw.
const MAX_FORMS = 1000;

// What a set that is not one species' resonance forms gets.
const NOT_FORMS = 'These structures are not resonance forms of one species (their atoms or bonds differ), so they have no hybrid.';

// The vulgar fractions a textbook prints, by "n/d".
const VULGAR = { '1/2': '½', '1/3': '⅓', '2/3': '⅔', '1/4': '¼', '3/4': '¾', '1/5': '⅕', '2/5': '⅖', '3/5': '⅗',
  '4/5': '⅘', '1/6': '⅙', '5/6': '⅚', '1/8': '⅛', '3/8': '⅜', '5/8': '⅝', '7/8': '⅞' };

// Returns the greatest common divisor of two whole numbers ≥ 0.
const gcd = (a, b) => (b ? gcd(b, a % b) : a);

// Returns n/d (d > 0) as text: a whole number, or its whole part and a
// vulgar fraction ("1⅓", "−⅔"), or "7/9" where no glyph exists; the sign is
// the minus sign, and a charge (`charge` true) is written as a label is,
// sign first ("+", "−2", "+½").
export function fractionText(n, d, charge = false) {
  const g = gcd(Math.abs(n), d) || 1;
  n /= g; d /= g;
  if (charge && d === 1 && n) return chargeLabel(n);
  const sign = n < 0 ? MINUS : charge && n > 0 ? '+' : '';
  const m = Math.abs(n);
  if (d === 1) return sign + m;
  const whole = Math.floor(m / d), rest = m % d;
  const part = VULGAR[rest + '/' + d];
  if (part) return sign + (whole || '') + part;
  return sign + (whole ? whole + ' ' : '') + rest + '/' + d;
}

// Returns the key of the bond between atoms a and b, whichever way round.
const pairKey = (a, b) => (a < b ? a + ',' + b : b + ',' + a);

// Returns the forms after checking they are one species' set: a non-empty
// list (at most MAX_FORMS) of graphs with the same atoms in the same order
// and bonds between the same pairs; throws NOT_FORMS otherwise.
function checked(forms) {
  if (!Array.isArray(forms) || !forms.length || forms.length > MAX_FORMS) throw new Error(NOT_FORMS);
  if (forms.some((f) => !f || !Array.isArray(f.atoms) || !Array.isArray(f.bonds))) throw new Error(NOT_FORMS);
  const first = forms[0];
  const els = (first.atoms || []).map((a) => a.el).join(' ');
  const pairs = (first.bonds || []).map((b) => pairKey(b.a, b.b)).sort().join(' ');
  for (const f of forms) {
    if (f.atoms.map((a) => a.el).join(' ') !== els) throw new Error(NOT_FORMS);
    if (f.bonds.map((b) => pairKey(b.a, b.b)).sort().join(' ') !== pairs) throw new Error(NOT_FORMS);
    for (const b of f.bonds) if (!Number.isInteger(b.order) || b.order < 1 || b.order > 3) throw new Error(NOT_FORMS);
    for (const a of f.atoms) if (!a || !Number.isInteger(a.fc || 0)) throw new Error(NOT_FORMS);
  }
  return forms;
}

// Returns "the 3 C–O bonds each have bond order 1⅓" or "the N–O bond has
// bond order 1½" for n bonds between x and y.
const bondPhrase = (n, x, y, t) => (n === 1 ? 'the ' + x + '–' + y + ' bond has bond order ' + t
  : 'the ' + n + ' ' + x + '–' + y + ' bonds each have bond order ' + t);

// Returns "the 3 O atoms each carry a charge of −⅔" or "the O atom carries …".
const chargePhrase = (n, el, t) => (n === 1 ? 'the ' + el + ' atom carries a charge of ' + t
  : 'the ' + count(n, el + ' atom') + ' each carry a charge of ' + t);

/**
 * Returns the resonance hybrid of forms (graphs of one species, the drawn
 * one first): every bond with its order averaged over the forms, every atom
 * with its formal charge averaged, each with its text ("1⅓", "−⅔"), the
 * species' charge, and the hybrid in one sentence. The hybrid has no lone
 * pairs: they move from form to form. Throws a sentence for a set that is
 * not one species' resonance forms.
 * hybrid(the 3 forms of CO3^2-).bonds[0] = { a: 0, b: 1, order: 4/3, text: '1⅓' }.
 * @param {StructureGraph[]} forms
 * @returns {Hybrid}
 */
export function hybrid(forms) {
  checked(forms);
  const n = forms.length;
  const first = forms[0];
  const sums = new Map();
  for (const f of forms) for (const b of f.bonds) sums.set(pairKey(b.a, b.b), (sums.get(pairKey(b.a, b.b)) || 0) + b.order);
  const bonds = first.bonds.map((b) => {
    const s = sums.get(pairKey(b.a, b.b));
    return { a: b.a, b: b.b, order: s / n, text: fractionText(s, n) };
  });
  const atoms = first.atoms.map((a, i) => {
    const s = forms.reduce((t, f) => t + (f.atoms[i].fc || 0), 0);
    return { el: a.el, lp: 0, odd: 0, fc: s / n, fcText: fractionText(s, n, true) };
  });
  // Only what is not whole is said: bonds by their two elements, atoms by element.
  const phrases = [];
  const groups = new Map();
  for (const b of bonds) {
    if (b.order % 1 === 0) continue;
    const [x, y] = [atoms[b.a].el, atoms[b.b].el].sort();
    const k = 'b ' + x + ' ' + y + ' ' + b.text;
    groups.set(k, { n: (groups.get(k)?.n || 0) + 1, say: (m) => bondPhrase(m, x, y, b.text) });
  }
  for (const a of atoms) {
    if (a.fc % 1 === 0) continue;
    const k = 'a ' + a.el + ' ' + a.fcText;
    groups.set(k, { n: (groups.get(k)?.n || 0) + 1, say: (m) => chargePhrase(m, a.el, a.fcText) });
  }
  for (const g of groups.values()) phrases.push(g.say(g.n));
  const list = phrases.length > 1 ? phrases.slice(0, -1).join(', ') + ' and ' + phrases.at(-1) : phrases[0];
  const words = list ? 'In the resonance hybrid, ' + list + (bonds.some((b) => b.order % 1) ? '; dashed lines show the partial bonds.' : '.')
    : 'Every form has the same bond orders and charges, so the hybrid is the structure drawn.';
  return { atoms, bonds, charge: first.charge || 0, words };
}

/**
 * Returns the SVG markups of every form of a species (graphs, the drawn one
 * first) and of its hybrid, all at the first form's layout, each with an
 * accessible label made from label (user text, escaped): { forms, hybrid }.
 * Throws as hybrid does.
 * @param {StructureGraph[]} forms
 * @param {number} charge
 * @param {string} label
 * @returns {{ forms: string[], hybrid: string }}
 */
export function drawForms(forms, charge, label) {
  const h = hybrid(forms);
  const { pos, lone } = arrange({ ...forms[0], charge });
  const n = forms.length;
  const parts = forms.map((f, k) => [{ ...f, charge }, label + ', resonance form ' + (k + 1) + ' of ' + n, { lone }]);
  // The hybrid keeps no lone pairs, so no fixed lone directions either.
  parts.push([{ ...h, charge }, label + ', resonance hybrid', { cls: 'hyb' }]);
  // One frame round all of them, so each atom keeps its place from drawing to drawing.
  const all = parts.map(([g, , o]) => extent(g, pos, o));
  const frame = [0, 1, 2, 3].map((k) => (k < 2 ? Math.min : Math.max)(...all.map((e) => e[k])));
  const drawn = parts.map(([g, l, o]) => picture(g, pos, l, { ...o, frame }));
  return { forms: drawn.slice(0, n), hybrid: drawn[n] };
}
