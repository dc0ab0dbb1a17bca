// Electron placement on a skeleton: the bond orders, lone pairs and odd
// electron that give every atom its octet (H a duet) with the best
// formal-charge score, and the expanded-octet alternative.

import { EXPAND_OK, MULTI_OK, TARGET, VE, period } from '../atoms.js';
import { MAX_NODES, MOL, spend } from './rules.js';
import { beats, chargeScorer, ties } from '../score.js';

/**
 * @typedef {import('../../types.js').Skeleton} Skeleton
 * @typedef {import('../../types.js').Placement} Placement
 */

/**
 * Returns the best octet structure of a skeleton { atoms, edges } for
 * `total` valence electrons, or null when it has none: { order, lp, odd,
 * fc, score, ties }. Fixed orders (above 0) are kept. Throws MOL.ways past
 * the search bound, and MOL.many when it spends the rest of a search's
 * work counter `work` (see spend).
 * @param {Skeleton} sk
 * @param {number} total
 * @param {{ n: number } | null} [work]
 * @returns {Placement | null}
 */
export function placeElectrons(sk, total, work = null) {
  const n = sk.atoms.length;
  const nEdges = sk.edges.length;
  const deg = new Array(n).fill(0);
  for (const [a, b] of sk.edges) { deg[a]++; deg[b]++; }
  const target = sk.atoms.map((el, i) => {
    if (el === 'H') return 2;
    if (TARGET.has(el)) return Math.min(8, Math.max(TARGET.get(el), 2 * deg[i]));
    return 8;
  });
  const odd = total % 2;
  if (work) spend(work, n);
  const score = chargeScorer(sk.atoms);
  let best = null;
  let nodes = 0;
  const oddSites = odd ? sk.atoms.map((el, i) => i).filter((i) => sk.atoms[i] !== 'H') : [-1];
  for (const oddAt of oddSites) {
    const want = target.slice();
    if (oddAt >= 0) want[oddAt] = 7;
    let sumWant = 0;
    for (const x of want) sumWant += x;
    if ((sumWant - total) % 2) continue;
    // Bond pairs beyond one per edge that the targets ask for.
    const multiple = (sumWant - total) / 2 - nEdges;
    // Bond orders so far and each atom's room for more.
    const order = sk.edges.map((e) => e[2] || 1);
    const bonded = new Array(n).fill(0);
    sk.edges.forEach(([a, b], k) => { bonded[a] += order[k]; bonded[b] += order[k]; });
    let fixedExtra = 0;
    sk.edges.forEach((e) => { if (e[2] > 1) fixedExtra += e[2] - 1; });
    let left = multiple - fixedExtra;
    if (left < 0) continue;
    // Returns how many more bond pairs atom i has room for.
    const cap = (i) => Math.floor((want[i] - (i === oddAt ? 1 : 0)) / 2) - bonded[i];
    let bad = false;
    for (let i = 0; i < n; i++) if (cap(i) < 0) bad = true;
    if (bad) continue;
    const free = [];
    sk.edges.forEach(([a, b, f], k) => {
      if (!f && MULTI_OK.has(sk.atoms[a]) && MULTI_OK.has(sk.atoms[b])) free.push(k);
    });
    // Scores the bond orders now placed and keeps them when they beat the best (counting ties).
    const finish = () => {
      if (work) spend(work, n);
      const lp = [];
      const fc = [];
      let s = 0;
      for (let i = 0; i < n; i++) {
        const lone = want[i] - (i === oddAt ? 1 : 0) - 2 * bonded[i];
        lp.push(lone / 2);
        const f = VE[sk.atoms[i]] - lone - (i === oddAt ? 1 : 0) - bonded[i];
        fc.push(f);
        s += score(f, sk.atoms[i]);
      }
      if (best === null || beats(s, best.score)) {
        best = { order: order.slice(), lp, odd: oddAt, fc, score: s, ties: 1 };
      } else if (ties(s, best.score)) {
        best.ties++;
      }
    };
    // The most extra pairs the free bonds from free[j] on could take, so a
    // branch that cannot place all it has left is cut at once.
    const room = new Array(free.length + 1).fill(0);
    for (let j = free.length - 1; j >= 0; j--) {
      const [a, b] = sk.edges[free[j]];
      room[j] = room[j + 1] + Math.max(0, Math.min(2, cap(a), cap(b)));
    }
    // Tries every order for the free bonds from free[j] on, with `rest` extra pairs left to place;
    // throws MOL.ways past the bound.
    const visit = (j, rest) => {
      if (++nodes > MAX_NODES) throw new Error(MOL.ways);
      if (work) spend(work, 1);
      if (rest === 0) { finish(); return; }
      if (rest > room[j]) return;
      const k = free[j];
      const [a, b] = sk.edges[k];
      const most = Math.min(2, rest, cap(a), cap(b));
      for (let v = most; v >= 0; v--) {
        order[k] += v; bonded[a] += v; bonded[b] += v;
        visit(j + 1, rest - v);
        order[k] -= v; bonded[a] -= v; bonded[b] -= v;
      }
    };
    visit(0, left);
  }
  return best;
}

/**
 * Returns the expanded-octet alternative of a placed structure, or null:
 * lone pairs of negative neighbours become bonds to a period-3-or-later atom
 * with a positive formal charge, by the same score.
 * @param {Skeleton} sk
 * @param {Placement} placed
 * @returns {Placement | null}
 */
export function expandOctets(sk, placed) {
  const n = sk.atoms.length;
  const centres = [];
  for (let i = 0; i < n; i++) if (placed.fc[i] > 0 && period(sk.atoms[i]) >= 3) centres.push(i);
  if (!centres.length) return null;
  const shifts = [];
  sk.edges.forEach(([a, b], k) => {
    for (const [c, t] of [[a, b], [b, a]]) {
      if (centres.includes(c) && placed.fc[t] < 0 && EXPAND_OK.has(sk.atoms[t]) && placed.lp[t] >= 1) shifts.push([k, c, t]);
    }
  });
  if (!shifts.length) return null;
  const score = chargeScorer(sk.atoms);
  const order = placed.order.slice();
  const fc = placed.fc.slice();
  const lp = placed.lp.slice();
  let best = null;
  let nodes = 0;
  // Tries every shift of lone pairs into bonds from shifts[j] on, keeping the best that beats
  // the octet structure; throws MOL.ways past the bound.
  const visit = (j) => {
    if (++nodes > MAX_NODES) throw new Error(MOL.ways);
    if (j === shifts.length) {
      let s = 0;
      for (let i = 0; i < n; i++) s += score(fc[i], sk.atoms[i]);
      if (!beats(s, placed.score)) return;
      if (best === null || beats(s, best.score)) best = { order: order.slice(), lp: lp.slice(), odd: placed.odd, fc: fc.slice(), score: s, ties: 1 };
      else if (ties(s, best.score)) best.ties++;
      return;
    }
    const [k, c, t] = shifts[j];
    for (let v = 0; fc[c] - v >= 0 && fc[t] + v <= 0 && lp[t] - v >= 0 && v <= 2; v++) {
      order[k] += v; fc[c] -= v; fc[t] += v; lp[t] -= v;
      visit(j + 1);
      order[k] -= v; fc[c] += v; fc[t] -= v; lp[t] += v;
    }
  };
  visit(0);
  return best;
}


// Most forms resonanceForms lists; a species with more (none the page's
// lists hold) is counted in full but listed only so far.
export const MAX_FORMS = 64;

/**
 * Returns every resonance form of a structure graph { atoms, bonds }: the
 * placements of its multiple bonds (and its odd electron, among atoms of
 * one element) on the same
 * skeleton that keep each atom's shell as full as in the graph and tie
 * with it in formal-charge score, the graph's own first, as
 * { count, forms: [{ atoms, bonds }] } (at most MAX_FORMS listed). Bonds
 * to H, and to atoms that take no multiple bonds, keep their order. Throws
 * MOL.ways past the search bound.
 * With oddMoves false the odd electron stays where it is.
 * @param {{ atoms: import('../../types.js').GraphAtom[], bonds: import('../../types.js').GraphBond[] }} g
 * @param {boolean} [oddMoves]
 * @returns {{ count: number, forms: Array<{ atoms: import('../../types.js').GraphAtom[], bonds: import('../../types.js').GraphBond[] }> }}
 */
export function resonanceForms(g, oddMoves = true) {
  const els = g.atoms.map((a) => a.el);
  const n = els.length;
  const shell = g.atoms.map((a) => 2 * a.lp + a.odd);
  g.bonds.forEach((b) => { shell[b.a] += 2 * b.order; shell[b.b] += 2 * b.order; });
  const score = chargeScorer(els);
  const own = g.atoms.reduce((s, a) => s + score(a.fc, a.el), 0);
  // An atom takes multiple bonds when its element may, or when it already
  // has one (the Cl of ClO₄⁻'s expanded octet).
  const multi = els.map((el) => MULTI_OK.has(el));
  g.bonds.forEach((b) => { if (b.order > 1) { multi[b.a] = true; multi[b.b] = true; } });
  const free = [];
  g.bonds.forEach((b, k) => { if (multi[b.a] && multi[b.b] && els[b.a] !== 'H' && els[b.b] !== 'H') free.push(k); });
  const order = g.bonds.map((b) => b.order);
  let extra = 0;
  for (const k of free) { extra += order[k] - 1; order[k] = 1; }
  const was = g.atoms.findIndex((a) => a.odd);
  // The odd electron may move to an atom of its own element whose shell is
  // one fuller (allyl's two ends), never to another element (NO₂: on N).
  const sites = was < 0 || !oddMoves ? [was] : els.map((_, i) => i).filter((i) => i === was || (els[i] === els[was] && shell[i] === shell[was] + 1));
  const forms = [];
  let count = 0;
  let nodes = 0;
  const bonded = new Array(n).fill(0);
  g.bonds.forEach((b, k) => { bonded[b.a] += order[k]; bonded[b.b] += order[k]; });
  for (const site of sites) {
    const want = shell.slice();
    if (site !== was) { want[was]++; want[site]--; }
    // Records the orders now placed when every atom's shell is whole and the score ties.
    const finish = () => {
      const atoms = [];
      let s = 0;
      for (let i = 0; i < n; i++) {
        const odd = i === site ? 1 : 0;
        const lone = want[i] - odd - 2 * bonded[i];
        if (lone < 0 || lone % 2) return;
        const fc = VE[els[i]] - lone - odd - bonded[i];
        s += score(fc, els[i]);
        atoms.push({ el: els[i], lp: lone / 2, odd, fc });
      }
      if (!ties(s, own)) return;
      count++;
      const form = { atoms, bonds: g.bonds.map((b, k) => ({ a: b.a, b: b.b, order: order[k] })) };
      const same = form.bonds.every((b, k) => b.order === g.bonds[k].order) && site === was;
      if (same) forms.unshift(form);
      else if (forms.length < MAX_FORMS) forms.push(form);
    };
    // Tries orders 1 to 3 on the free bonds from free[j] on, `rest` extra pairs left to place.
    const visit = (j, rest) => {
      if (++nodes > MAX_NODES) throw new Error(MOL.ways);
      if (rest === 0) { finish(); return; }
      if (j === free.length) return;
      const k = free[j];
      const { a, b } = g.bonds[k];
      for (let v = Math.min(2, rest); v >= 0; v--) {
        if (2 * (bonded[a] + v) > want[a] || 2 * (bonded[b] + v) > want[b]) continue;
        order[k] += v; bonded[a] += v; bonded[b] += v;
        visit(j + 1, rest - v);
        order[k] -= v; bonded[a] -= v; bonded[b] -= v;
      }
    };
    visit(0, extra);
  }
  return { count, forms: forms.slice(0, MAX_FORMS) };
}
