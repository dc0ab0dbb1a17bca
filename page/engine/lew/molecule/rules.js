// What the several-centre builder's parts share: the bounds on its work,
// its refusals, the usual valence of each element and the element sets its
// rules name.

// Most atoms other than H in one molecule.
export const MAX_HEAVY = 12;
// Most skeletons one pass of the search may weigh.
export const MAX_SKELETONS = 4000;
// Most steps of one bond-placement search.
export const MAX_NODES = 200000;
// Most shape comparisons for one formula.
export const MAX_SHAPES = 6000;
// Most steps of work for one skeleton search: shapes written (an atom
// each), ways of hanging terminal atoms tried and bond placements visited.
// Counted rather than timed, so a formula gets the same answer on any
// machine; the bound keeps every search under about 100 ms (the page runs
// searches this large off the keystroke: see QUICK_WORK).
export const MAX_WORK = 450000;
// The budget of a quick attempt (buildMolecule's `quick`), small enough to
// answer within a frame while the user types; a search that needs more is
// refused with `budget` set, so the page can finish it off the keystroke.
export const QUICK_WORK = 20000;
// Longest text read as one formula.
export const MAX_TEXT = 200;

export const MOL = {
  big: 'This formula has more than ' + MAX_HEAVY + ' atoms other than hydrogen; the builder draws molecules of up to ' + MAX_HEAVY + '.',
  long: 'This text is too long for one formula (at most ' + MAX_TEXT + ' characters).',
  none: 'No arrangement of these atoms gives every atom an octet (H two electrons), so there is no Lewis structure to draw.',
  many: 'This formula has too many possible skeletons to search; write it as a condensed formula such as CH3CH2OH to fix which atoms are bonded.',
  ways: 'This structure has too many ways to place its multiple bonds to search; try a smaller molecule.',
  condensed: 'The atoms of this condensed formula cannot all be given an octet (H two electrons) with the bonds it fixes.',
  read: 'This condensed formula cannot be read: each bracket must follow or precede an atom, and bond signs go between atoms.',
  apart: 'The atoms of this formula do not all join into one molecule.',
};

// Adds k steps to the work counter of a search; throws MOL.many when it
// passes its limit (MAX_WORK unless the search was given less), marked
// `budget` when a larger search might still finish. Returns nothing.
export function spend(work, k) {
  work.n += k;
  const limit = work.limit ?? MAX_WORK;
  if (work.n > limit) throw Object.assign(new Error(MOL.many), limit < MAX_WORK ? { budget: true } : {});
}

export const HALOGEN = new Set(['F', 'Cl', 'Br', 'I']);
// Elements a bare atom of which, bonded to one atom only, is a terminal =O.
export const OXO = new Set(['O', 'S', 'Se']);

// Bonds an atom usually makes when neutral.
const VALENCE = { H: 1, Be: 2, B: 3, Al: 3, Ga: 3, In: 3, C: 4, Si: 4, Ge: 4, Sn: 4, N: 3, P: 3, As: 3, Sb: 3,
  O: 2, S: 2, Se: 2, Te: 2, F: 1, Cl: 1, Br: 1, I: 1 };

// Returns the bonds el usually makes when neutral; 1 for an element the table lacks.
export const valence = (el) => (Object.hasOwn(VALENCE, el) ? VALENCE[el] : 1);
