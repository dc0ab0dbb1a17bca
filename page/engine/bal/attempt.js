// A student's own coefficients checked: whether they balance, which
// elements (and the charge) are off and by how much, and whether a correct
// attempt is in the smallest whole numbers.

import { atomTable } from './equation.js';
import { gcd } from './exact.js';

/**
 * @typedef {import('../types.js').Species} Species
 */

export const ATTEMPT_MSG = {
  coef: 'Each coefficient you write must be a whole number from 1 to 9,007,199,254,740,991.',
};

/**
 * Returns { balanced, lowest, off } for the coefficients typed (L then R):
 * off lists [label, left total, right total] for each element, and
 * "charge", that does not balance; throws when a coefficient is 0 or too
 * large. ([H2, O2], [H2O], [2, 1, 3]) = O and H off.
 * @param {Species[]} L
 * @param {Species[]} R
 * @param {number[]} typed
 * @returns {{ balanced: boolean, lowest: boolean, off: [string, number, number][] }}
 */
export function checkAttempt(L, R, typed) {
  if (typed.length !== L.length + R.length || !typed.every((c) => Number.isSafeInteger(c) && c >= 1)) {
    throw new Error(ATTEMPT_MSG.coef);
  }
  const off = atomTable(L, R, typed.slice(0, L.length), typed.slice(L.length)).filter(([, l, r]) => l !== r);
  return { balanced: !off.length, lowest: typed.reduce(gcd, 0) === 1, off };
}
