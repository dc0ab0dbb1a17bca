// The quiz's texts for species and equations: formulas with Unicode
// subscripts and charges for options and explanations, and their markup for
// questions.

import { fHTML, spText } from '../bal/formula.js';
import { signed, subscript, superscript } from '../text.js';

// Returns an ion's or species' formula in Unicode: uni('SO4', -2) = "SO₄²⁻".
export function uni(f, charge = 0) {
  const mag = Math.abs(charge);
  return subscript(f) + (charge ? (mag > 1 ? superscript(mag) : '') + (charge > 0 ? '⁺' : '⁻') : '');
}

// Returns a Species as Unicode text; the electron is "e⁻".
export const spUni = (sp) => (sp.e ? 'e⁻' : uni(sp.f, sp.charge || 0));

// Returns a whole number with its sign, 0 bare: "+6", "−2", "0".
export const sgn = (n) => (n === 0 ? '0' : signed(n));

// Returns a signed number in brackets, for a sum: "(−2)", "(+1)".
export const term = (n) => '(' + sgn(n) + ')';

// Returns a word after its indefinite article: "an octahedral".
export const an = (word) => (/^[aeio]/.test(word) ? 'an ' : 'a ') + word;

// Returns one side of an equation as text, each species after its
// coefficient when there are coefficients and it is not 1.
export const sideUni = (list, cs) => list.map((sp, j) => (cs && cs[j] !== 1 ? cs[j] + ' ' : '') + spUni(sp)).join(' + ');

// Returns an equation as text, with coefficients cl and cr where given.
export const eqUni = (L, R, cl, cr) => sideUni(L, cl) + ' → ' + sideUni(R, cr);

// Returns an equation as markup without coefficients.
export const eqMarkup = (L, R) => L.map(fHTML).join(' + ') + ' → ' + R.map(fHTML).join(' + ');

export { fHTML, spText };
