// Drawing a several-centre structure (atoms and bonds, as buildMolecule
// returns them) as SVG markup text in the style of draw.js: the longest
// chain of non-hydrogen atoms runs left to right, every other atom sits a
// bond's length away at a right angle or straight on, a ring is a regular
// polygon with its other atoms pointing outwards, lone pairs and an
// unpaired electron are dots in the free directions, formal charges small
// labels, brackets and the charge for an ion; an atom bonded to three
// atoms of the ring sits at its centre (P4). Of the layouts tried, the
// one with the fewest faults (atoms too close, bonds crossing) is drawn.

import { bondLists, breadthFirst } from './adjacency.js';
import { chargeLabel, ionCharge, xmlText } from '../text.js';
import { coord, dot, unit } from './draw.js';
import { en } from './atoms.js';

/** @typedef {import('../types.js').StructureGraph} StructureGraph */

const BOND = 56;        // bond length
const LP_DIST = 17;     // atom to the middle of its lone pairs
const LABEL_DIST = 20;  // atom to its formal-charge label
const PAD = 14;         // free margin inside the frame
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

// Returns the angle in degrees from atom i towards atom j.
const toward = (pos, i, j) => Math.atan2(pos[j][1] - pos[i][1], pos[j][0] - pos[i][0]) * 180 / Math.PI;
// Returns the angle between two directions, 0 to 180.
const apart = (x, y) => Math.abs((((x - y) % 360) + 540) % 360 - 180);

// Returns `count` directions for an atom's dots and label, away from the
// directions `taken`: the free right angles first, then the widest gaps.
function freeDirs(taken, count) {
  const out = [];
  const all = taken.slice();
  for (let k = 0; k < count; k++) {
    let best = null;
    let bestGap = -1;
    for (let c = 0; c < 360; c += 15) {
      const d = c <= 180 ? c : c - 360;
      let gap = 180;
      for (const t of all) gap = Math.min(gap, apart(d, t));
      // Right angles win ties and near-ties, as the page draws pairs.
      const score = gap + (c % 90 === 0 ? 20 : 0);
      if (score > bestGap) { bestGap = score; best = d; }
    }
    out.push(best);
    all.push(best);
  }
  return out;
}

// Returns the sideways offsets of the lines of a bond of order o.
const lines = (o) => (o >= 3 ? [-5, 0, 5] : o === 2 ? [-3.5, 3.5] : [0]);

// Returns how far a bond line or a dot stays from a symbol in direction
// d: more across a two-letter symbol.
const clear = (sym, d, base) => base + (sym.length > 1 ? 6 * Math.abs(Math.cos(d * Math.PI / 180)) : 0);

/**
 * Takes a structure { atoms, bonds } (bond orders need not be set);
 * returns the position [x, y] of each atom in the drawing's units (a bond
 * is 56 long), from the layout with the fewest faults.
 * @param {{ atoms: Array<{ el: string }>, bonds: Array<{ a: number, b: number }> }} mol
 * @returns {Array<[number, number]>}
 */
export function positions(mol) {
  const m = { atoms: mol.atoms || [], bonds: mol.bonds || [] };
  const adj = bondLists(m.atoms, m.bonds);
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
  return pos || [];
}

/**
 * Takes a structure { atoms, bonds, charge } and an accessible label (user
 * text, escaped); returns the SVG markup of its Lewis structure, sized to
 * its content. Keeps no state and changes neither argument.
 * @param {StructureGraph} mol
 * @param {string} label
 * @returns {string}
 */
export function drawMolecule(mol, label) {
  const atoms = mol.atoms || [];
  const bonds = mol.bonds || [];
  const adj = bondLists(atoms, bonds);
  const pos = positions(mol);
  // Each part is written once the frame is known: a function of the shifts.
  const parts = [];
  const marks = [];
  // Bond lines, stopping short of both symbols.
  for (const b of bonds) {
    const d = toward(pos, b.a, b.b);
    const [c, s] = unit(d);
    const ia = clear(atoms[b.a].el, d, 13), ib = clear(atoms[b.b].el, d, 13);
    for (const o of lines(b.order)) {
      const x1 = pos[b.a][0] + ia * c - o * s, y1 = pos[b.a][1] + ia * s + o * c;
      const x2 = pos[b.b][0] - ib * c - o * s, y2 = pos[b.b][1] - ib * s + o * c;
      parts.push((X, Y) => `<line x1="${coord(X(x1))}" y1="${coord(Y(y1))}" x2="${coord(X(x2))}" y2="${coord(Y(y2))}" class="bd"/>`);
      marks.push([x1, y1], [x2, y2]);
    }
  }
  atoms.forEach((at, i) => {
    const [x, y] = pos[i];
    parts.push((X, Y) => `<text x="${coord(X(x))}" y="${coord(Y(y))}" class="at" text-anchor="middle" dominant-baseline="central">${xmlText(at.el)}</text>`);
    marks.push([x - 15, y - 14], [x + 15, y + 14]);
    const taken = adj[i].map(([w]) => toward(pos, i, w));
    const lone = (at.lp || 0) + (at.odd ? 1 : 0);
    const dirs = freeDirs(taken, lone + (at.fc ? 1 : 0));
    for (let k = 0; k < lone; k++) {
      const d = dirs[k];
      const [c, s] = unit(d);
      const r = clear(at.el, d, LP_DIST);
      const bx = x + r * c, by = y + r * s;
      if (at.odd && k === lone - 1) {
        parts.push((X, Y) => dot(X(bx), Y(by)));
        marks.push([bx, by]);
      } else {
        parts.push((X, Y) => dot(X(bx + 4.5 * s), Y(by - 4.5 * c)) + dot(X(bx - 4.5 * s), Y(by + 4.5 * c)));
        marks.push([bx + 4.5 * s, by - 4.5 * c], [bx - 4.5 * s, by + 4.5 * c]);
      }
    }
    if (at.fc) {
      // The label sits in the free direction nearest a diagonal.
      const cand = [-45, 45, -135, 135];
      const used = taken.concat(dirs.slice(0, lone));
      let best = cand[0];
      let gap = -1;
      for (const d of cand) {
        let g = 180;
        for (const t of used) g = Math.min(g, apart(d, t));
        if (g > gap + 1e-9) { gap = g; best = d; }
      }
      const [c, s] = unit(best);
      const lx = x + (LABEL_DIST + 4) * c, ly = y + LABEL_DIST * s + 5;
      const sign = chargeLabel(at.fc);
      parts.push((X, Y) => `<text x="${coord(X(lx))}" y="${coord(Y(ly))}" class="fc" text-anchor="middle">${sign}</text>`);
      marks.push([lx - 8, ly - 12], [lx + 8, ly + 3]);
    }
  });
  // The frame: every mark inside, with room for the ion's brackets.
  let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
  for (const [x, y] of marks) {
    x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
  }
  if (!marks.length) { x0 = 0; y0 = 0; x1 = 0; y1 = 0; }
  const q = mol.charge || 0;
  const side = q ? 34 : 0;
  const dx = PAD + (q ? 16 : 0) - x0, dy = PAD + (q ? 10 : 0) - y0;
  const W = Math.ceil(x1 - x0 + 2 * PAD + (q ? 16 + side : 0));
  const H = Math.ceil(y1 - y0 + 2 * PAD + (q ? 20 : 0));
  let out = `<svg viewBox="0 0 ${W} ${H}" width="${W}" height="${H}" class="lsvg mol" role="img" aria-label="${xmlText(label ?? '')}">`;
  // Return a coordinate moved into the frame.
  const X = (v) => v + dx, Y = (v) => v + dy;
  for (const part of parts) out += part(X, Y);
  if (q) {
    const l = 10, r = W - side - 6, top = 6, bot = H - 6;
    out += `<path d="M${l + 8},${top} L${l},${top} L${l},${bot} L${l + 8},${bot} M${r - 8},${top} L${r},${top} L${r},${bot} L${r - 8},${bot}" class="brk"/>`;
    out += `<text x="${r + 4}" y="${top + 18}" class="chg">${ionCharge(q)}</text>`;
  }
  return out + '</svg>';
}
