// Writing a skeleton back as a condensed formula, so that the note can name
// the other skeletons a formula fits in text the builder reads back.

import { OXO, valence } from './rules.js';
import { breadthFirst, heavyNeighbours, neighbours } from '../adjacency.js';
import { en } from '../atoms.js';

/** @typedef {import('../../types.js').Skeleton} Skeleton */

/**
 * Returns a condensed formula that reads back as skeleton sk: its longest
 * chain of non-hydrogen atoms written from the less electronegative end
 * (CH3CH2OH), other atoms in brackets as branches.
 * @param {Skeleton} sk
 * @returns {string}
 */
export function condensedOf(sk) {
  const heavy = heavyNeighbours(sk.atoms, sk.edges);
  const all = neighbours(sk.atoms.length, sk.edges);
  // Returns the number of H atoms on atom v.
  const hOn = (v) => all[v].filter((w) => sk.atoms[w] === 'H').length;
  // The two ends of the longest chain: the atom farthest from the first
  // heavy atom, and the one farthest from that.
  const a = breadthFirst(heavy, sk.atoms.findIndex((el) => el !== 'H')).order.at(-1);
  const { order, prev } = breadthFirst(heavy, a);
  const b = order.at(-1);
  const path = [];
  for (let v = b; v >= 0; v = prev[v]) path.push(v);
  if (en(sk.atoms[b], 9) > en(sk.atoms[a], 9)) path.reverse();
  // Returns a count as written after a symbol: nothing for 1.
  const sub = (k) => (k > 1 ? String(k) : '');
  // Returns atom v with its H atoms: "CH3".
  const unit = (v) => sk.atoms[v] + (hOn(v) ? 'H' + sub(hOn(v)) : '');
  // Returns atom v and everything beyond it, away from p, its other
  // branches in brackets before the first.
  const branch = (v, p) => {
    let s = unit(v);
    const [first, ...rest] = heavy[v].filter((w) => w !== p);
    for (const w of rest) s += '(' + branch(w, v) + ')';
    if (first !== undefined) s += branch(first, v);
    return s;
  };
  let s = '';
  path.forEach((v, i) => {
    // A bare O or S inside the chain after an atom with two bonds still to
    // give is marked single, or it would read as =O.
    const p = path[i - 1];
    if (i > 0 && i < path.length - 1 && !hOn(v) && OXO.has(sk.atoms[v]) && valence(sk.atoms[p]) - hOn(p) - (heavy[p].length - 1) >= 2) s += '-';
    s += unit(v);
    const side = heavy[v].filter((w) => w !== path[i - 1] && w !== path[i + 1]);
    for (const w of side) {
      const lone = heavy[w].length === 1 && hOn(w) === 0 && OXO.has(sk.atoms[w]);
      s += '(' + (lone ? '=' : '') + branch(w, v) + ')';
    }
  });
  return s;
}
