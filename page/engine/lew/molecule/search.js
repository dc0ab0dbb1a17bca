// The skeleton search for a molecular formula (C2H4, N2O4), which fixes
// no bonds: heavy-atom trees grown an atom at a time, the H and halogen
// atoms hung on them, each shape once, and the best skeleton chosen by
// the rules below.
//
// Skeletons are searched in passes, each one only when the ones before it
// found no octet structure: H and halogen atoms outside, no O–O or
// halogen–halogen bond, hydrogen atoms only up to each atom's usual
// valence; then hydrogen atoms up to four bonds; then Cl, Br and I allowed
// inside (Cl2O7); then the three again with O–O and halogen–halogen bonds
// allowed (H2O2). Among the skeletons of a pass that have an octet
// structure (H a duet) the choice is, in this order: fewest O–O and
// halogen–halogen bonds; most bonds between like atoms; the least
// electronegative atoms inside (the smallest sum of each inner atom's
// electronegativity above the lowest one present); the smallest formal
// charges (the score both builders share). Skeletons still tied are named
// in the note, and the one shown has the most equivalent resonance
// structures (acetate rather than an enolate for C2H3O2⁻), then the
// longest chain of non-hydrogen atoms, then was found first.
//
// One work counter (searchWork, bounded by MAX_WORK) runs through the whole
// search, so its cost is bounded whatever the formula: past the bound the
// formula is refused with MOL.many, which asks for a condensed formula.

import { HALOGEN, MAX_SHAPES, MAX_SKELETONS, MAX_WORK, MOL, spend, valence } from './rules.js';
import { beats, ties } from '../score.js';
import { breadthFirst, heavyNeighbours, neighbours } from '../adjacency.js';
import { VE, en } from '../atoms.js';
import { placeElectrons } from './electrons.js';

/**
 * @typedef {import('../../types.js').Skeleton} Skeleton
 * @typedef {import('../../types.js').Placement} Placement
 */

// Shapes compared so far by the search under way (see MAX_SHAPES).
const shapes = { n: 0 };
// Steps of work spent by the search under way, or by the last one (see
// MAX_WORK); read by the tests that check the bound.
export const searchWork = { n: 0 };

// Returns true when a bond between elements x and y is O–O or
// halogen–halogen, which the first passes leave out.
const isPairBond = (x, y) => (x === 'O' && y === 'O') || (HALOGEN.has(x) && HALOGEN.has(y));

// Returns a canonical text of a tree or graph's shape with atom labels lab,
// equal for isomorphic trees (rooted at the centre of the tree).
function canonicalText(n, adj, lab) {
  if (++shapes.n > MAX_SHAPES) throw new Error(MOL.many);
  // Writing a shape costs a few steps per atom (the sort and the text).
  spend(searchWork, 4 * n);
  if (n === 0) return '';
  const deg = adj.map((a) => a.length);
  let leaves = [];
  for (let i = 0; i < n; i++) if (deg[i] <= 1) leaves.push(i);
  let left = n;
  const gone = new Array(n).fill(false);
  while (left > 2) {
    const next = [];
    for (const l of leaves) {
      gone[l] = true;
      left--;
      for (const m of adj[l]) if (!gone[m] && --deg[m] === 1) next.push(m);
    }
    leaves = next;
  }
  const centres = [];
  for (let i = 0; i < n; i++) if (!gone[i]) centres.push(i);
  // Returns the canonical text of the subtree at v, away from p.
  const rooted = (v, p) => {
    const kids = [];
    for (const w of adj[v]) if (w !== p) kids.push(rooted(w, v));
    kids.sort();
    return lab[v] + '(' + kids.join(',') + ')';
  };
  let best = null;
  for (const c of centres) {
    const s = rooted(c, -1);
    if (best === null || s < best) best = s;
  }
  return best;
}

// Returns the heavy-atom trees over els (sorted), each as its atoms'
// symbols and edges { els, edges }, with no O–O or halogen–halogen bond
// unless `pairs` allows them. Trees grow one atom at a time from any atom
// of any element still to place, so every tree is reached; shapes already
// met are dropped. Throws MOL.many past the bound.
function heavyTrees(els, pairs) {
  // Returns true when a bond between x and y is left out of this pass.
  const bad = (x, y) => !pairs && isPairBond(x, y);
  // Returns the most bonds an atom of el may take inside a tree.
  const cap = (el) => (el === 'F' || el === 'H' ? 1 : el === 'O' ? 3 : 4);
  const kinds = [...new Set(els)];
  const want = new Map();
  for (const el of els) want.set(el, (want.get(el) || 0) + 1);
  let level = kinds.map((el) => ({ els: [el], edges: [], deg: [0] }));
  for (let k = 1; k < els.length; k++) {
    const seen = new Set();
    const next = [];
    for (const s of level) {
      const have = new Map();
      for (const el of s.els) have.set(el, (have.get(el) || 0) + 1);
      for (const el of kinds) {
        if ((have.get(el) || 0) >= want.get(el)) continue;
        for (let p = 0; p < k; p++) {
          if (s.deg[p] >= cap(s.els[p]) || bad(s.els[p], el)) continue;
          spend(searchWork, k);
          const e2 = s.els.concat([el]);
          const edges = s.edges.concat([[p, k]]);
          const key = canonicalText(k + 1, neighbours(k + 1, edges), e2);
          if (seen.has(key)) continue;
          seen.add(key);
          const deg = s.deg.slice();
          deg[p]++;
          deg.push(1);
          next.push({ els: e2, edges, deg });
          if (next.length > MAX_SKELETONS) throw new Error(MOL.many);
        }
      }
    }
    level = next;
  }
  return level;
}

// Returns every way to hang the terminal atoms (H and halogens, `terms`
// as [symbol, count] pairs) on the heavy atoms of a tree, at most room(el)
// bonds per atom, distinct up to symmetry: each way as a list of
// [heavy atom, symbol, count].
function hangTerminals(els, edges, terms, room) {
  const n = els.length;
  const adj = neighbours(n, edges);
  let states = [{ on: [], used: adj.map((x) => x.length), lab: els.slice() }];
  for (const [t, total] of terms) {
    const seen = new Set();
    const next = [];
    for (const s of states) {
      const rooms = els.map((el, i) => (HALOGEN.has(el) ? 0 : Math.max(0, room(el) - s.used[i])));
      const after = new Array(n + 1).fill(0);
      for (let i = n - 1; i >= 0; i--) after[i] = after[i + 1] + rooms[i];
      const got = new Array(n).fill(0);
      // Hangs `left` atoms of t on atoms i onwards, in every way, keeping each shape once.
      const visit = (i, left) => {
        spend(searchWork, 1);
        if (left > after[i]) return;
        if (i === n) {
          const lab = s.lab.map((l, j) => (got[j] ? l + t + got[j] : l));
          const key = canonicalText(n, adj, lab);
          if (seen.has(key)) return;
          seen.add(key);
          const on = s.on.slice();
          const used = s.used.slice();
          for (let j = 0; j < n; j++) if (got[j]) { on.push([j, t, got[j]]); used[j] += got[j]; }
          next.push({ on, used, lab });
          if (next.length > MAX_SKELETONS) throw new Error(MOL.many);
          return;
        }
        for (let v = Math.min(rooms[i], left); v >= 0; v--) {
          got[i] = v;
          visit(i + 1, left - v);
        }
        got[i] = 0;
      };
      visit(0, total);
    }
    states = next;
  }
  return states.map((s) => s.on);
}

// Returns the rule figures of a skeleton: [O–O and halogen pairs, −like
// bonds, inner electronegativity], smaller first.
export function ruleKey(sk, enMin) {
  let pairs = 0;
  let like = 0;
  const heavyDeg = new Array(sk.atoms.length).fill(0);
  for (const [a, b] of sk.edges) {
    const x = sk.atoms[a], y = sk.atoms[b];
    if (x === 'H' || y === 'H') continue;
    heavyDeg[a]++;
    heavyDeg[b]++;
    if (isPairBond(x, y)) pairs++;
    else if (x === y) like++;
  }
  let inner = 0;
  sk.atoms.forEach((el, i) => { if (heavyDeg[i] >= 2) inner += en(el, 0) - enMin; });
  return [pairs, -like, Math.round(inner * 100) / 100];
}

// Returns the number of non-hydrogen atoms on the longest chain: the
// farthest such atom from the one farthest from the first.
function chainLength(sk) {
  const start = sk.atoms.findIndex((el) => el !== 'H');
  if (start < 0) return 0;
  const adj = heavyNeighbours(sk.atoms, sk.edges);
  const a = breadthFirst(adj, start).order.at(-1);
  const { order, dist } = breadthFirst(adj, a);
  return dist[order.at(-1)] + 1;
}

// Returns the candidate skeletons of one pass of the search: the heavy
// atoms (all but H and the outer halogens) as trees, with or without O–O
// and halogen–halogen bonds (`pairs`), the rest hung on them up to room(el)
// bonds per atom; Cl, Br and I go inside when `inside` is true.
function passSkeletons(counts, pairs, room, inside) {
  const heavy = [];
  const terms = [];
  const hasCore = Object.keys(counts).some((el) => el !== 'H' && !HALOGEN.has(el));
  // Returns true when el goes on the outside in this pass.
  const outer = (el) => el === 'H' || (hasCore && (el === 'F' || (HALOGEN.has(el) && !inside)));
  for (const [el, n] of Object.entries(counts)) {
    if (outer(el)) terms.push([el, n]);
    else for (let k = 0; k < n; k++) heavy.push(el);
  }
  heavy.sort((x, y) => en(x, 9) - en(y, 9) || (x < y ? -1 : x > y ? 1 : 0));
  terms.sort((x, y) => (x[0] === 'H') - (y[0] === 'H') || (x[0] < y[0] ? -1 : 1));
  if (heavy.length === 0) return [];
  const out = [];
  for (const tree of heavyTrees(heavy, pairs)) {
    const edges = tree.edges;
    for (const on of hangTerminals(tree.els, edges, terms, room)) {
      const atoms = tree.els.slice();
      const all = edges.map(([a, b]) => [a, b, 0]);
      for (const [h, t, k] of on) {
        for (let j = 0; j < k; j++) {
          atoms.push(t);
          all.push([h, atoms.length - 1, 0]);
        }
      }
      out.push({ atoms, edges: all });
      // Each skeleton is built, weighed by the rules and sorted: a few steps per atom.
      spend(searchWork, 2 * atoms.length);
      if (out.length > MAX_SKELETONS) throw new Error(MOL.many);
    }
  }
  return out;
}

// Returns the lowest formal-charge score any structure of charge q can
// reach: 0 when neutral, else one unit of charge per unit on the most
// electronegative atoms (see chargeScorer); a skeleton that reaches it
// cannot be beaten on formal charge.
const scoreFloor = (q) => 11 * Math.abs(q);

// Most skeletons with no formal charges, other than the one shown, that the
// note may name (one more is looked for, to know whether there are others).
const MAX_ISOMERS = 3;

/**
 * Returns { sk, placed, ties, rivals, isomers, more } for the best skeleton
 * sk of a molecular formula of `total` valence electrons and its
 * Placement, ties being the other skeletons equal on every rule (rivals of
 * them), isomers up to MAX_ISOMERS other skeletons with no formal charges
 * when sk has none (the ties first), `more` true when there may be others
 * besides; throws MOL.none when no skeleton has an octet structure,
 * MOL.many past the bounds.
 * @param {Record<string, number>} counts
 * @param {number} total
 * @param {number} [limit] the most steps of work it may take (at most MAX_WORK)
 * @returns {{ sk: Skeleton, placed: Placement, ties: Skeleton[], rivals: number, isomers: Skeleton[], more: boolean }}
 */
export function searchSkeleton(counts, total, limit = MAX_WORK) {
  shapes.n = 0;
  searchWork.n = 0;
  searchWork.limit = Math.min(limit, MAX_WORK);
  let enMin = 9;
  let charge = total;
  for (const [el, n] of Object.entries(counts)) {
    if (el !== 'H') enMin = Math.min(enMin, en(el, 9));
    charge -= VE[el] * n;
  }
  const floor = scoreFloor(charge);
  // Returns the bonds an atom of el may make in the later passes: 4, O 3.
  const four = (el) => (el === 'O' ? 3 : 4);
  const halogens = Object.keys(counts).some((el) => HALOGEN.has(el) && el !== 'F');
  // [O–O and halogen–halogen bonds allowed, most bonds per atom, Cl, Br and I inside]
  const passes = [[false, valence, false], [false, four, false], [false, four, true],
    [true, valence, false], [true, four, false], [true, four, true]];
  for (const [pairs, room, inside] of passes) {
    if (inside && !halogens) continue;
    const cands = passSkeletons(counts, pairs, room, inside).map((sk) => ({ sk, key: ruleKey(sk, enMin) }));
    cands.sort((x, y) => compareKeys(x.key, y.key));
    const found = bestOf(cands, total, floor);
    if (found) return found;
  }
  throw new Error(MOL.none);
}

// Returns the order of two rule keys, first difference first.
function compareKeys(x, y) {
  for (let i = 0; i < x.length; i++) if (x[i] !== y[i]) return x[i] - y[i];
  return 0;
}

// Returns the best of candidates { sk, key } sorted by key, with the
// skeletons tied with it and its isomers (see searchSkeleton), or null when
// none has an octet structure. The rules in order: fewest O–O and
// halogen–halogen bonds (key[0]); smallest formal charges (the placement's
// score); most bonds between like atoms, then the least electronegative
// atoms inside (the rest of the key). Candidates are placed in key order,
// so the search stops once the best reaches the lowest score its charge
// allows and the key changes, or the fewest pair bonds are passed.
function bestOf(cands, total, floor) {
  let best = null;
  let tied = [];
  let i = 0;
  for (; i < cands.length; i++) {
    const c = cands[i];
    if (best && (c.key[0] > best.key[0] || (best.placed.score <= floor + 1e-9 && compareKeys(c.key, best.key) !== 0))) break;
    const placed = placeElectrons(c.sk, total, searchWork);
    if (!placed) continue;
    const cand = { sk: c.sk, key: c.key, placed };
    if (best === null || beats(placed.score, best.placed.score)) {
      best = cand;
      tied = [];
    } else if (ties(placed.score, best.placed.score) && compareKeys(c.key, best.key) === 0) {
      tied.push(cand);
    }
  }
  if (!best) return null;
  const all = [best].concat(tied);
  all.forEach((c) => { c.len = chainLength(c.sk); });
  all.sort((x, y) => y.placed.ties - x.placed.ties || y.len - x.len);
  const zero = (p) => p.fc.every((f) => f === 0);
  const isomers = zero(all[0].placed) ? all.slice(1).map((c) => c.sk) : [];
  let more = false;
  // Other skeletons with no formal charges, in rule order, for the note; a
  // search too large for the full bound ends the list instead of the answer.
  if (zero(all[0].placed)) {
    try {
      for (; i < cands.length && isomers.length <= MAX_ISOMERS; i++) {
        if (cands[i].key[0] > best.key[0]) break;
        const placed = placeElectrons(cands[i].sk, total, searchWork);
        if (placed && zero(placed)) isomers.push(cands[i].sk);
      }
    } catch (e) {
      if (e.budget || (e.message !== MOL.many && e.message !== MOL.ways)) throw e;
      more = true;
    }
    if (isomers.length > MAX_ISOMERS) {
      isomers.length = MAX_ISOMERS;
      more = true;
    }
  }
  return { sk: all[0].sk, placed: all[0].placed, ties: all.slice(1).map((c) => c.sk), rivals: all.length - 1, isomers, more };
}
