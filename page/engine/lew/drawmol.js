// Laying out a structure graph (atoms and bonds, as buildMolecule returns
// them) for picture.js to draw: a graph with one centre as draw.js lays it
// out; otherwise the longest chain of non-hydrogen atoms runs left to
// right, every other atom sits a bond's length away at a right angle or
// straight on, and a ring is a regular polygon with its other atoms
// pointing outwards, and an atom bonded to three atoms of the ring sits at
// its centre (P4). Of the layouts tried, the one with the fewest faults
// (atoms too close, bonds crossing) is drawn.

import { bondLists, breadthFirst } from './adjacency.js';
import { picture, unit } from './picture.js';
import { starLayout } from './draw.js';
import { en } from './atoms.js';
import { polarity } from './polarity.js';

/** @typedef {import('../types.js').StructureGraph} StructureGraph */

const BOND = 56;        // bond length
const TRIES = 48;       // side choices tried before the best layout is kept
const REPAIRS = 8;      // chain bonds lengthened per side choice

// Returns the atoms of one ring of the structure in ring order, or null.
function findRing(adj) {
  const n = adj.length;
  const parent = new Array(n).fill(-2);
  for (let s = 0; s < n; s++) {
    if (parent[s] !== -2) continue;
    parent[s] = -1;
    const stack = [s];
    while (stack.length) {
      const v = stack.pop();
      for (const [w] of adj[v]) {
        if (w === parent[v]) continue;
        if (parent[w] === -2) {
          parent[w] = v;
          stack.push(w);
        } else {
          // A back edge closes a cycle: walk both ends up to their meeting.
          const up = (x) => { const p = []; for (; x >= 0; x = parent[x]) p.push(x); return p; };
          const pv = up(v), pw = up(w);
          const onW = new Set(pw);
          const meet = pv.find((x) => onW.has(x));
          const a = pv.slice(0, pv.indexOf(meet) + 1);
          const b = pw.slice(0, pw.indexOf(meet));
          return a.concat(b.reverse());
        }
      }
    }
  }
  return null;
}

// Returns the longest chain of non-hydrogen atoms (of all atoms when
// there are fewer than two), as atom indices from its less electronegative
// end. Of equally long chains, the one with the less electronegative ends
// wins, then the one whose ends have more neighbours (CH3–C–O–H, not
// O=C–O–H).
function longestChain(mol, adj) {
  const n = mol.atoms.length;
  const heavy = mol.atoms.filter((a) => a.el !== 'H').length;
  // Returns true when atom i may be on the chain.
  const ok = (i) => heavy < 2 || mol.atoms[i].el !== 'H';
  // Returns atom i's electronegativity, 4 where there is none.
  const enOf = (i) => en(mol.atoms[i].el, 4);
  const near = adj.map((list) => list.map(([w]) => w));
  let best = null;
  for (let s = 0; s < n; s++) {
    if (!ok(s)) continue;
    const { order, dist, prev } = breadthFirst(near, s, ok);
    for (const t of order) {
      const key = [-dist[t], enOf(s) + enOf(t), -(adj[s].length + adj[t].length), enOf(s) - enOf(t)];
      if (best === null || compareKeys(key, best.key) < 0) {
        const path = [];
        for (let v = t; v >= 0; v = prev[v]) path.push(v);
        best = { key, path: path.reverse() };
      }
    }
  }
  return best ? best.path : [];
}

// Returns the order of two lists of numbers, first difference first.
function compareKeys(x, y) {
  for (let i = 0; i < x.length; i++) if (Math.abs(x[i] - y[i]) > 1e-9) return x[i] < y[i] ? -1 : 1;
  return 0;
}

// Returns the number of atoms beyond v, away from p.
function branchSize(adj, v, p) {
  let s = 1;
  for (const [w] of adj[v]) if (w !== p) s += branchSize(adj, w, v);
  return s;
}

// Returns { pos, root }: atom positions [[x, y]] for one choice of sides
// (bits of `flip`), side-branch stretch and extra length of each chain
// bond (`gaps`, in bond lengths), and for each atom the chain atom it
// hangs from (-1 in a ring). A ring, when there is one, is drawn whole
// first.
function layout(mol, adj, ring, flip, stretch, gaps) {
  const pos = mol.atoms.map(() => null);
  const root = mol.atoms.map(() => -1);
  let bit = 0;
  // Places the atoms beyond v (at pos[v], reached from p in direction a).
  const grow = (v, p, a, straight, onRing) => {
    const kids = adj[v].map(([w]) => w).filter((w) => w !== p && pos[w] === null);
    kids.sort((x, y) => (mol.atoms[x].el === 'H') - (mol.atoms[y].el === 'H') || branchSize(adj, y, v) - branchSize(adj, x, v));
    if (straight !== undefined) {
      const i = kids.indexOf(straight);
      if (i > 0) kids.unshift(kids.splice(i, 1)[0]);
    }
    const swap = (flip >> (bit++ % 30)) & 1;
    const side = swap ? [90, -90] : [-90, 90];
    const dirs = onRing ? [a, a + side[0] / 2.5, a + side[1] / 2.5] : [a, a + side[0], a + side[1]];
    for (const extra of [45, -45, 135, -135]) dirs.push(a + extra);
    kids.forEach((w, k) => {
      const d = dirs[k % dirs.length];
      const heavyKid = mol.atoms[w].el !== 'H' && adj[w].length > 1;
      const len = BOND * (k > 0 && heavyKid && d !== a ? stretch : 1);
      const [c, s] = unit(d);
      pos[w] = [pos[v][0] + len * c, pos[v][1] + len * s];
      grow(w, v, d);
    });
  };
  if (ring) {
    const n = ring.length;
    // An atom bonded to three or more ring atoms sits at the ring's centre
    // (P4 seen from above one corner), a bond's length from each.
    const onRing = new Set(ring);
    const hub = adj.findIndex((list, v) => !onRing.has(v) && list.filter(([w]) => onRing.has(w)).length >= 3);
    const r = hub >= 0 ? BOND : BOND / (2 * Math.sin(Math.PI / n));
    if (hub >= 0) pos[hub] = [0, 0];
    ring.forEach((v, k) => {
      const t = -90 + (360 * k) / n;
      const [c, s] = unit(t);
      pos[v] = [r * c, r * s];
    });
    ring.forEach((v, k) => grow(v, -1, -90 + (360 * k) / n, undefined, true));
    return { pos, root };
  }
  const path = longestChain(mol, adj);
  pos[path[0]] = [0, 0];
  for (let k = 1; k < path.length; k++) pos[path[k]] = [pos[path[k - 1]][0] + BOND * (1 + (gaps[k - 1] || 0)), 0];
  path.forEach((v, k) => {
    const kids = adj[v].map(([w]) => w).filter((w) => pos[w] === null);
    const sides = k % 2 === 0 ? [-90, 90] : [90, -90];
    const swap = (flip >> (bit++ % 30)) & 1;
    const order = swap ? [sides[1], sides[0]] : sides;
    kids.sort((x, y) => (mol.atoms[x].el === 'H') - (mol.atoms[y].el === 'H') || branchSize(adj, y, v) - branchSize(adj, x, v));
    const dirs = [];
    // An end atom with two atoms to place takes them above and below.
    const out = k === 0 ? 180 : k === path.length - 1 && path.length > 1 ? 0 : null;
    if (out !== null && kids.length !== 2) dirs.push(out);
    dirs.push(order[0], order[1]);
    if (out !== null && kids.length === 2) dirs.push(out);
    // An end atom with one neighbour on the chain keeps the outward
    // direction first, so CH3's third H runs on in line.
    for (const extra of [45, -45, 135, -135]) dirs.push(extra + (k === 0 ? 180 : 0));
    kids.forEach((w, j) => {
      const d = dirs[j % dirs.length];
      const heavyKid = mol.atoms[w].el !== 'H' && adj[w].length > 1;
      const len = BOND * (heavyKid && d % 180 !== 0 ? stretch : 1);
      const [c, s] = unit(d);
      pos[w] = [pos[v][0] + len * c, pos[v][1] + len * s];
      grow(w, v, d);
    });
  });
  // Each atom's chain atom: the nearest one on the way back along placed bonds.
  path.forEach((v, k) => { root[v] = k; });
  path.forEach((v, k) => {
    const stack = [v];
    while (stack.length) {
      const x = stack.pop();
      for (const [w] of adj[x]) if (root[w] < 0) { root[w] = k; stack.push(w); }
    }
  });
  return { pos, root };
}

// Returns the shortest distance from point p to the segment a–b.
function segDist(p, a, b) {
  const dx = b[0] - a[0], dy = b[1] - a[1];
  const l2 = dx * dx + dy * dy;
  const t = l2 ? Math.max(0, Math.min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2)) : 0;
  return Math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

// Returns true when segments a–b and c–d cross at a point inside both.
function crosses(a, b, c, d) {
  // Returns twice the signed area of triangle p, q, r (its sign: which side of p–q r lies).
  const o = (p, q, r) => (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]);
  const d1 = o(c, d, a), d2 = o(c, d, b), d3 = o(a, b, c), d4 = o(a, b, d);
  return ((d1 > 1e-6 && d2 < -1e-6) || (d1 < -1e-6 && d2 > 1e-6)) && ((d3 > 1e-6 && d4 < -1e-6) || (d3 < -1e-6 && d4 > 1e-6));
}

// Returns the ways a layout fails, each as the two atoms at fault: atoms
// closer than 0.8 of a bond, an atom too near a bond not its own, bonds
// that cross.
function faults(mol, pos) {
  const f = [];
  const n = pos.length;
  for (let i = 0; i < n; i++) {
    for (let j = i + 1; j < n; j++) if (Math.hypot(pos[i][0] - pos[j][0], pos[i][1] - pos[j][1]) < 0.8 * BOND) f.push([i, j]);
  }
  for (const b of mol.bonds) {
    for (let i = 0; i < n; i++) if (i !== b.a && i !== b.b && segDist(pos[i], pos[b.a], pos[b.b]) < 0.45 * BOND) f.push([i, b.a]);
  }
  for (let x = 0; x < mol.bonds.length; x++) {
    for (let y = x + 1; y < mol.bonds.length; y++) {
      const p = mol.bonds[x], q = mol.bonds[y];
      if (crosses(pos[p.a], pos[p.b], pos[q.a], pos[q.b])) f.push([p.a, q.a]);
    }
  }
  return f;
}

/**
 * Takes a structure graph { atoms, bonds, charge } and an accessible label
 * (user text, escaped); returns the SVG markup of its Lewis structure by
 * the shared drawing rules: a graph with one atom bonded to all the others
 * (but O–H hydrogens) as draw.js lays out a single centre, any other by the
 * layout with the fewest faults; with opts.tight in a frame no larger
 * than it needs, with opts.partial each atom of a polar bond marked δ+ or
 * δ− as LEW.polarity finds. Keeps no state and changes neither argument.
 * @param {StructureGraph} mol
 * @param {string} label
 * @param {{ tight?: boolean, partial?: boolean }} [opts]
 * @returns {string}
 */
export function drawMolecule(mol, label, opts = {}) {
  const { pos, lone } = arrange(mol);
  const partial = opts && opts.partial ? polarity(mol).partial : undefined;
  return picture(mol, pos, label, { lone, tight: !!(opts && opts.tight), partial });
}

/**
 * Returns { pos, lone } for a structure graph: its atoms' positions in bond
 * lengths and any fixed lone-domain directions. Every resonance form of a
 * species is drawn at the positions of its first, so only bonds move.
 * @param {StructureGraph} mol
 * @returns {{ pos: number[][], lone: (number[] | undefined)[] }}
 */
export function arrange(mol) {
  const atoms = mol.atoms || [];
  const bonds = mol.bonds || [];
  const degree = atoms.map(() => 0);
  for (const b of bonds) { degree[b.a]++; degree[b.b]++; }
  for (let i = 0; i < atoms.length; i++) {
    if (atoms.length > 2 && degree[i] < 2) continue;
    const star = starLayout(mol, i);
    if (star) return star;
  }
  const m = { atoms, bonds };
  const adj = bondLists(atoms, bonds);
  const ring = findRing(adj);
  let pos = null;
  let worst = Infinity;
  for (let t = 0; t < TRIES && worst > 0; t++) {
    // Sides from a fixed scramble of t, longer side bonds every third of
    // the tries; branches of different chain atoms that meet are moved
    // apart by lengthening the chain bond between them, a bond at a time.
    const flip = t === 0 ? 0 : Math.imul(t, 0x9e3779b1) >>> 2;
    const gaps = [];
    for (let rep = 0; rep <= REPAIRS; rep++) {
      const p = layout(m, adj, ring, flip, 1 + Math.floor((3 * t) / TRIES) * 0.5, gaps);
      const f = faults(m, p.pos);
      if (f.length < worst) { worst = f.length; pos = p.pos; }
      const apart2 = f.map(([i, j]) => [p.root[i], p.root[j]]).find(([x, y]) => x >= 0 && y >= 0 && x !== y);
      if (!f.length || !apart2) break;
      const k = Math.max(apart2[0], apart2[1]) - 1;
      gaps[k] = (gaps[k] || 0) + 1;
    }
  }
  return { pos: (pos || []).map(([x, y]) => [x / BOND, y / BOND]), lone: atoms.map(() => undefined) };
}

/**
 * Takes a structure { atoms, bonds } (bond orders need not be set);
 * returns the position [x, y] of each atom in the drawing's units (a bond
 * is 56 long), as arrange lays it out.
 * @param {{ atoms: Array<{ el: string }>, bonds: Array<{ a: number, b: number }> }} mol
 * @returns {Array<[number, number]>}
 */
export function positions(mol) {
  return arrange(/** @type {StructureGraph} */ (mol)).pos.map(([x, y]) => [x * BOND, y * BOND]);
}
