// The refusals both Lewis builders share: a species with no atoms, no
// electrons, too large a charge, an unsupported element, or a count of
// atoms that is zero or not whole.

import { Z_OF } from './atoms.js';

// Largest charge, either way, of a species the builders draw. Real species
// carry charges up to about 5−; the bound keeps every structure small.
export const MAX_CHARGE = 24;

// Atomic numbers of the main-group elements of period 6.
const MAIN6 = new Set([55, 56, 81, 82, 83, 84, 85, 86]);

export const REFUSAL = {
  noAtoms: 'This formula has no atoms.',
  noE: 'No valence electrons left.',
  charge: 'This charge is too large for one Lewis structure; the builder takes charges from −24 to +24.',
};

// Returns the refusal of an element the builders have no data for. Their
// data stop at period 5, so a main-group element of period 6 (Cs, Ba, Tl
// to Rn) is refused for that reason, not for its group.
export const msgUnsupported = (el) => el + (MAIN6.has(Z_OF.get(el))
  ? ' is not supported: the builder has data only for the main-group elements of periods 1 to 5.'
  : ' is not supported (main-group elements only).');
// Returns the refusal of an element counted 0.
export const msgZero = (el) => el + ' has a count of 0; every element in the formula needs at least one atom.';
// Returns the refusal of an element with a count that is not whole.
export const msgFraction = (el) => el + ' has a fractional count; a Lewis structure needs whole numbers of atoms.';
