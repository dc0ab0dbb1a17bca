// The formal-charge score both builders rank structures by: smaller formal
// charges first, then a negative charge on the more electronegative atom;
// and the tolerance within which two scores tie.

import { en } from './atoms.js';

// Scores closer than this tie (they differ only by rounding).
const TIE = 1e-9;

// Returns the scorer of one atom's formal charge fc for a structure of the
// atoms `symbols`: 10 per unit of charge, plus its square, plus for a
// negative charge how far the atom's electronegativity falls short of the
// highest in the structure, per unit. A structure's score is the sum over
// its atoms; lower is better.
export function chargeScorer(symbols) {
  let top = 0;
  for (const el of symbols) top = Math.max(top, en(el, 0));
  return (fc, el) => 10 * Math.abs(fc) + fc * fc + (fc < 0 ? (top - en(el, 0)) * -fc : 0);
}

// Returns true when score s is better than `best` by more than the tolerance.
export const beats = (s, best) => s < best - TIE;

// Returns true when score s ties with `best`.
export const ties = (s, best) => Math.abs(s - best) <= TIE;
