// What the Lewis engine knows of each element beyond the element table:
// valence electrons, electronegativity and period by symbol, and which
// atoms may take multiple bonds, give a lone pair to an expanded octet or
// aim for fewer electrons than the octet.

import { ELS } from '../elements.js';

// Valence electrons of the supported main-group elements, periods 1 to 5.
export const VE = Object.freeze({
  H: 1, He: 2,
  Li: 1, Be: 2, B: 3, C: 4, N: 5, O: 6, F: 7, Ne: 8,
  Na: 1, Mg: 2, Al: 3, Si: 4, P: 5, S: 6, Cl: 7, Ar: 8,
  K: 1, Ca: 2, Ga: 3, Ge: 4, As: 5, Se: 6, Br: 7, Kr: 8,
  Rb: 1, Sr: 2, In: 3, Sn: 4, Sb: 5, Te: 6, I: 7, Xe: 8,
});

// Electronegativity by symbol, over ELS; He, Ne and Ar have none.
const EN_OF = new Map();
// Atomic number by symbol, over ELS.
export const Z_OF = new Map();
for (const e of ELS) {
  if (typeof e.en === 'number') EN_OF.set(e.s, e.en);
  Z_OF.set(e.s, e.Z);
}

// Terminal elements that may take part in multiple bonds.
export const MULTI_OK = new Set(['C', 'N', 'O', 'S', 'P', 'Se']);
// Terminal elements that may give a lone pair to an expanded octet.
export const EXPAND_OK = new Set(['O', 'S', 'N']);
// Electrons a central atom aims for, where it is not the octet.
export const TARGET = new Map([['H', 2], ['Be', 4], ['B', 6], ['Al', 6]]);

// Returns the electronegativity of el, or the stand-in d where there is none.
export const en = (el, d) => (EN_OF.has(el) ? EN_OF.get(el) : d);

// Returns the period (1 to 6) of an element from its atomic number; 6 for a
// symbol ELS does not hold.
export function period(el) {
  const z = Z_OF.get(el);
  return z <= 2 ? 1 : z <= 10 ? 2 : z <= 18 ? 3 : z <= 36 ? 4 : z <= 54 ? 5 : 6;
}
