// Shapes in three dimensions: the VSEPR shape at every centre of a
// structure graph ({ atoms: [{ el, lp, odd, fc }], bonds: [{ a, b, order }],
// charge }), and its ball-and-stick model. The model puts each atom's
// electron domains in the directions of its row of the shapes table, with
// the table's measured angle where one is quoted; bond lengths come from
// covalent radii; a chain is built outward from its busiest atom with every
// bond staggered (anti where it can be), and a single ring is laid flat.

import { RADIUS } from '../elements.js';
import { angleFor, shape } from './shapes.js';
import { bondLists } from './adjacency.js';
import { subscript } from '../text.js';

/**
 * @typedef {import('../types.js').StructureGraph} StructureGraph
 * @typedef {import('../types.js').Centre} Centre
 * @typedef {import('../types.js').Model} Model
 */

const DEG = Math.PI / 180;
// The tetrahedral angle, acos(−1/3), in degrees.
const TETRA = Math.acos(-1 / 3) / DEG;
// A double or triple bond's length as a fraction of the single bond's
// between the same atoms: C=C 134 pm and C≡C 120 pm against C–C 154 pm.
const SHORTER = { 1: 1, 2: 0.87, 3: 0.78 };
// Radius (pm) of a symbol the table does not hold, such as the A and X of
// the shapes table.
const OTHER_RADIUS = 90;
// How far a lone-pair lobe's centre lies from its atom, in ångström.
const LOBE = 0.55;

// Vector arithmetic on [x, y, z].
const add = (p, q) => [p[0] + q[0], p[1] + q[1], p[2] + q[2]];
const sub = (p, q) => [p[0] - q[0], p[1] - q[1], p[2] - q[2]];
const times = (p, k) => [p[0] * k, p[1] * k, p[2] * k];
const dot = (p, q) => p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
const cross = (p, q) => [p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]];
export const size = (p) => Math.hypot(p[0], p[1], p[2]);
// Returns p scaled to length 1; [0, 0, 1] for the zero vector.
export function unit(p) {
  const n = size(p);
  return n > 1e-12 ? times(p, 1 / n) : [0, 0, 1];
}
// Returns any unit vector perpendicular to p.
const across = (p) => unit(Math.abs(p[0]) < 0.9 ? cross(p, [1, 0, 0]) : cross(p, [0, 1, 0]));

// Returns v turned by angle t (radians) about the unit axis k (Rodrigues).
function turn(v, k, t) {
  const c = Math.cos(t), s = Math.sin(t);
  return add(add(times(v, c), times(cross(k, v), s)), times(k, dot(k, v) * (1 - c)));
}

// Returns v turned by the rotation that takes unit a onto unit b.
function align(v, a, b) {
  const axis = cross(a, b);
  const s = size(axis), c = dot(a, b);
  if (s < 1e-12) return c > 0 ? v : turn(v, across(a), Math.PI);
  return turn(v, times(axis, 1 / s), Math.atan2(s, c));
}

// Returns the signed angle (radians) about unit axis k from p to q, both
// taken perpendicular to k.
function torsion(p, q, k) {
  const pp = sub(p, times(k, dot(p, k))), qq = sub(q, times(k, dot(q, k)));
  return Math.atan2(dot(k, cross(pp, qq)), dot(pp, qq));
}

// Returns the direction at polar angle a from +z and azimuth b (degrees).
const polarDir = (a, b) => [Math.sin(a * DEG) * Math.cos(b * DEG), Math.sin(a * DEG) * Math.sin(b * DEG), Math.cos(a * DEG)];

// Directions of the domains of each row of the shapes table, by AXₘEₙ,
// as { bond, lone } given the X–A–X angle t (degrees) the row's measured
// angle sets, or null for the ideal shape. The first bond direction is the
// one a chain enters by.
const TEMPLATES = {
  'AX₂': () => ({ bond: [[0, 0, 1], [0, 0, -1]], lone: [] }),
  'AX₃': () => ({ bond: [0, 120, 240].map((b) => polarDir(b, 0)), lone: [] }),
  'AX₂E': (t = 120) => ({ bond: [polarDir(180 - t / 2, 0), polarDir(180 - t / 2, 180)], lone: [[0, 0, 1]] }),
  'AX₄': () => ({ bond: [[0, 0, 1], ...pyramid(TETRA)], lone: [] }),
  'AX₃E': (t = TETRA) => ({ bond: pyramid(t), lone: [[0, 0, 1]] }),
  'AX₂E₂': (t = TETRA) => ({ bond: [polarDir(180 - t / 2, 0), polarDir(180 - t / 2, 180)],
    lone: [polarDir(TETRA / 2, 90), polarDir(TETRA / 2, 270)] }),
  'AX₅': () => ({ bond: [[0, 0, 1], [0, 0, -1], ...[0, 120, 240].map((b) => polarDir(90, b))], lone: [] }),
  'AX₄E': () => ({ bond: [[0, 0, 1], [0, 0, -1], polarDir(90, 120), polarDir(90, 240)], lone: [polarDir(90, 0)] }),
  'AX₃E₂': (t = 90) => ({ bond: [polarDir(90 - t, 0), polarDir(90 + t, 0), [1, 0, 0]],
    lone: [polarDir(90, 120), polarDir(90, 240)] }),
  'AX₂E₃': () => ({ bond: [[0, 0, 1], [0, 0, -1]], lone: [0, 120, 240].map((b) => polarDir(90, b)) }),
  'AX₆': () => ({ bond: [[0, 0, 1], [0, 0, -1], [1, 0, 0], [-1, 0, 0], [0, 1, 0], [0, -1, 0]], lone: [] }),
  'AX₅E': (t = 90) => ({ bond: [[0, 0, 1], ...[0, 90, 180, 270].map((b) => polarDir(t, b))], lone: [[0, 0, -1]] }),
  'AX₄E₂': () => ({ bond: [[1, 0, 0], [-1, 0, 0], [0, 1, 0], [0, -1, 0]], lone: [[0, 0, 1], [0, 0, -1]] }),
  'AX₇': () => ({ bond: [[0, 0, 1], [0, 0, -1], ...[0, 72, 144, 216, 288].map((b) => polarDir(90, b))], lone: [] }),
  // XeF₆: the lone pair sits over one face of the octahedron and pushes
  // the bonds back from it.
  'AX₆E': () => {
    const l = unit([1, 1, 1]);
    const oct = [[0, 0, 1], [0, 0, -1], [1, 0, 0], [-1, 0, 0], [0, 1, 0], [0, -1, 0]];
    return { bond: oct.map((d) => unit(sub(d, times(l, 0.3)))), lone: [l] };
  },
};

// Returns three directions about −z, each t degrees from the others.
function pyramid(t) {
  const c = Math.sqrt(Math.max(0, (2 * Math.cos(t * DEG) + 1) / 3));
  const a = 180 - Math.acos(c) / DEG;
  return [0, 120, 240].map((b) => polarDir(a, b));
}

// Returns n directions spread over the sphere, for a count of domains the
// table has no row for.
function spread(n) {
  const out = [];
  for (let k = 0; k < n; k++) {
    const z = 1 - (2 * k + 1) / n;
    const r = Math.sqrt(1 - z * z), b = k * Math.PI * (3 - Math.sqrt(5));
    out.push([r * Math.cos(b), r * Math.sin(b), z]);
  }
  return out;
}

// Returns the number in a quoted angle ("about 107°" → 107), or undefined.
function measured(text) {
  const m = /(\d+(?:\.\d+)?)°/.exec(text || '');
  return m ? Number(m[1]) : undefined;
}

// Returns the row of the shapes table for atom i of a graph with neighbour
// lists adj, or null: none for fewer than two bonded atoms, nor for a
// radical the table names no shape for.
function rowOf(atoms, adj, i) {
  const at = atoms[i];
  return adj[i].length >= 2 ? shape(adj[i].length, Number(at.lp) || 0, Number(at.odd) || 0) : null;
}

// Returns the domain directions of atom i as { bond, lone, odd }: its
// row's, with the row's measured angle unless the atom is a radical, or
// else spread evenly (a radical without a row counts only its pairs, so
// CH₃ comes out flat); odd is true when the last lone direction is the
// unpaired electron.
function domainsOf(atoms, adj, i) {
  const at = atoms[i];
  const bonded = adj[i].length, lp = Number(at.lp) || 0, odd = Number(at.odd) || 0;
  const row = rowOf(atoms, adj, i);
  if (row && TEMPLATES[row.axe]) {
    const d = TEMPLATES[row.axe](odd ? undefined : measured(row.measured));
    return { bond: d.bond, lone: d.lone, odd: Boolean(odd) };
  }
  const even = bonded >= 2 ? shape(bonded, lp, 0) : null;
  if (even && TEMPLATES[even.axe]) return { ...TEMPLATES[even.axe](), odd: false };
  if (bonded === 1) return { bond: [[0, 0, 1]], lone: [], odd: false };
  const all = spread(Math.min(bonded + lp, 64));
  return { bond: all.slice(0, bonded), lone: all.slice(bonded), odd: false };
}

// Returns the element counts of a graph's atoms ({ C: 1, H: 4 }).
function countsOf(atoms) {
  const counts = {};
  for (const at of atoms) counts[at.el] = (counts[at.el] || 0) + 1;
  return counts;
}

// Returns the AXₘEₙ text of m bonded atoms and n lone domains ("AX₂E₂").
const axeText = (m, n) => 'A' + 'X' + (m > 1 ? subscript(m) : '') + (n ? 'E' + (n > 1 ? subscript(n) : '') : '');

/**
 * Takes a structure graph; returns one Centre per atom with two or more
 * bonded atoms, in atom order: its domains, bonded atoms, lone domains (a
 * lone pair or an unpaired electron each), AXₘEₙ, electron-domain
 * geometry, shape, bond angle and hybridisation as the shapes table gives
 * them (a row's measured angle only for the row's own example species,
 * so PH₃ is not given NH₃'s 107°; none for a radical), null where the
 * table names no shape. A two-atom graph gets one
 * entry for its first atom, linear, with no geometry, angle or
 * hybridisation. Throws when a bond names an atom the graph does not have.
 * @param {StructureGraph} g
 * @returns {Centre[]}
 */
export function centres(g) {
  const atoms = g.atoms || [];
  const adj = links(atoms, g.bonds || []);
  if (atoms.length === 2 && adj[0].length === 1) {
    const lone = (Number(atoms[0].lp) || 0) + (Number(atoms[0].odd) || 0);
    return [{ atom: 0, domains: 1 + lone, bonded: 1, lone, axe: axeText(1, lone), geometry: null, shape: 'linear', angle: '', hyb: null }];
  }
  const counts = countsOf(atoms);
  const out = [];
  atoms.forEach((at, i) => {
    const bonded = adj[i].length;
    if (bonded < 2) return;
    const lone = (Number(at.lp) || 0) + (Number(at.odd) || 0);
    const row = rowOf(atoms, adj, i);
    out.push({
      atom: i, domains: bonded + lone, bonded, lone,
      axe: row ? row.axe : axeText(bonded, lone),
      geometry: row ? row.electron : null,
      shape: row ? row.shape : null,
      angle: !row || at.odd ? '' : angleFor(row, counts, Number(g.charge) || 0),
      hyb: row ? row.hyb : null,
    });
  });
  return out;
}

// Returns the neighbour lists ([atom, bond index] each) of atoms joined by
// bonds; throws when a bond names an atom there is not.
function links(atoms, bonds) {
  for (const b of bonds) {
    if (!atoms[b.a] || !atoms[b.b] || b.a === b.b) throw new Error('A bond of the structure joins an atom it does not have.');
  }
  return bondLists(atoms, bonds);
}

// Returns the atoms of the graph's one ring in ring order, or null when it
// has no ring or more than one: the atoms left after trimming every atom
// with one neighbour, when each of them has two of the others.
function oneRing(adj) {
  const deg = adj.map((l) => l.length);
  const gone = adj.map(() => false);
  const stack = deg.flatMap((d, i) => (d <= 1 ? [i] : []));
  while (stack.length) {
    const i = stack.pop();
    if (gone[i]) continue;
    gone[i] = true;
    for (const [j] of adj[i]) if (!gone[j] && --deg[j] <= 1) stack.push(j);
  }
  const left = adj.map((_, i) => i).filter((i) => !gone[i]);
  if (left.length < 3 || left.some((i) => deg[i] !== 2)) return null;
  const ring = [left[0]];
  let prev = -1, at = left[0];
  for (;;) {
    const next = adj[at].map(([j]) => j).find((j) => !gone[j] && j !== prev);
    if (next === left[0] || next === undefined) break;
    ring.push(next);
    prev = at;
    at = next;
  }
  return ring.length === left.length ? ring : null;
}

// Returns the length of bond b in ångström: the two covalent radii,
// shortened for a double or triple bond.
function bondLength(atoms, b) {
  const r = (el) => (Object.hasOwn(RADIUS, el) ? RADIUS[el] : OTHER_RADIUS);
  return (r(atoms[b.a].el) + r(atoms[b.b].el)) / 100 * (SHORTER[b.order] || 1);
}

// Rounds a coordinate to 0.1 pm, so equal models print alike.
const round = (x) => Math.round(x * 1e4) / 1e4 + 0;

/**
 * Takes a structure graph and, for the polarity check, `turn`: an extra
 * twist (radians) about bond k as the atom beyond it is placed, and
 * `exact`: coordinates left unrounded, so that small bond dipoles summed
 * over a large molecule cancel to rounding error only; returns its
 * Model: each atom's position in ångström (centred on the origin), the
 * bonds, and a lobe for each lone pair or unpaired electron of every atom
 * with two or more bonded atoms (e 2 or 1 electrons). Throws when a bond
 * names an atom the graph does not have.
 * model(H₂O) puts the H atoms 95 pm from O, 104.5° apart.
 * @param {StructureGraph} g
 * @param {{ turn?: (k: number) => number, exact?: boolean }} [options]
 * @returns {Model}
 */
export function model(g, { turn: twist, exact = false } = {}) {
  const atoms = g.atoms || [];
  const bonds = g.bonds || [];
  const adj = links(atoms, bonds);
  const pos = atoms.map(() => null);
  const lobes = [];
  const queue = [];
  const ring = oneRing(adj);
  if (ring) {
    const k = ring.length;
    let sum = 0;
    ring.forEach((i, n) => {
      const j = ring[(n + 1) % k];
      sum += bondLength(atoms, bonds[adj[i].find(([x]) => x === j)[1]]);
    });
    const rad = sum / k / (2 * Math.sin(Math.PI / k));
    ring.forEach((i, n) => {
      pos[i] = [rad * Math.cos(2 * Math.PI * n / k), rad * Math.sin(2 * Math.PI * n / k), 0];
      queue.push(i);
    });
  } else if (atoms.length) {
    let root = 0;
    adj.forEach((l, i) => { if (l.length > adj[root].length) root = i; });
    pos[root] = [0, 0, 0];
    queue.push(root);
  }
  const heavyFirst = (p, q) => (atoms[p[0]].el === 'H') - (atoms[q[0]].el === 'H');
  for (let q = 0; q < queue.length; q++) {
    const i = queue[q];
    const fixed = adj[i].filter(([j]) => pos[j]);
    const free = adj[i].filter(([j]) => !pos[j]).sort(heavyFirst);
    const d = domainsOf(atoms, adj, i);
    let bondDirs, loneDirs;
    if (fixed.length >= 2) {
      // A ring atom: what it has left points away from the ring, spread
      // about the bisector of its ring bonds.
      const u1 = unit(sub(pos[fixed[0][0]], pos[i])), u2 = unit(sub(pos[fixed[1][0]], pos[i]));
      const out = fanOut(u1, u2, Math.max(0, adj[i].length + d.lone.length - fixed.length));
      bondDirs = out.slice(0, free.length);
      loneDirs = out.slice(free.length);
    } else {
      const place = orient(d, fixed.length ? fixed[0] : null, i, pos, adj, atoms, twist);
      bondDirs = d.bond.slice(fixed.length).map(place);
      loneDirs = d.lone.map(place);
    }
    free.forEach(([j, k], n) => {
      pos[j] = add(pos[i], times(bondDirs[n], bondLength(atoms, bonds[k])));
      queue.push(j);
    });
    if (adj[i].length >= 2) {
      loneDirs.forEach((dir, n) => {
        const p = add(pos[i], times(dir, LOBE));
        lobes.push({ atom: i, x: p[0], y: p[1], z: p[2], e: d.odd && n === loneDirs.length - 1 ? 1 : 2 });
      });
    }
  }
  // Atoms no bond reaches sit apart in a row.
  let spare = 0;
  atoms.forEach((_, i) => { if (!pos[i]) pos[i] = [3 + 2 * spare++, 0, 0]; });
  const mid = times(pos.reduce(add, [0, 0, 0]), 1 / Math.max(1, atoms.length));
  const r = exact ? (x) => x : round;
  const at = (p) => ({ x: r(p[0] - mid[0]), y: r(p[1] - mid[1]), z: r(p[2] - mid[2]) });
  const squeezed = approximate(g);
  return {
    atoms: atoms.map((a, i) => ({ el: a.el, ...at(pos[i]), ...(squeezed.has(i) ? { approx: true } : {}) })),
    bonds: bonds.map((b) => ({ a: b.a, b: b.b, order: b.order })),
    lone: lobes.map((l) => ({ atom: l.atom, ...at([l.x, l.y, l.z]), e: l.e })),
  };
}

// Returns the atoms of graph g whose angles the model does not draw as
// this species' own: centres whose lone pairs squeeze them below the ideal
// ("< 109.5°" for PH₃, "< 90°, < 120°" for SF₄, as centres() says), while
// the model draws another species' measured squeeze (PH₃ with NH₃'s 107°)
// or, where the row has none, the ideal angles (SF₄'s seesaw).
function approximate(g) {
  return new Set(centres(g).filter((c) => c.lone && TEMPLATES[c.axe] && c.angle.startsWith('<')).map((c) => c.atom));
}

// Returns n directions leaving a ring atom whose ring bonds point along u1
// and u2: one along the outward bisector, two either side of the ring's
// plane at the tetrahedral spread, more on a cone about the bisector.
function fanOut(u1, u2, n) {
  const b = unit(times(add(u1, u2), -1));
  const up = unit(cross(u1, u2));
  if (n <= 1) return n ? [b] : [];
  const half = (n === 2 ? TETRA / 2 : 60) * DEG;
  const side = cross(b, up);
  return Array.from({ length: n }, (_, k) => {
    const a = 2 * Math.PI * k / n + (n === 2 ? Math.PI / 2 : 0);
    return unit(add(times(b, Math.cos(half)), times(add(times(side, Math.cos(a)), times(up, Math.sin(a))), Math.sin(half))));
  });
}

// Returns the map from template directions of atom i to the model's: none
// for the first atom; else its first bond direction turned onto the bond
// it was reached by, and turned about that bond so that its next bond
// lies anti to another neighbour of the atom it was reached from (a heavy
// atom where it can), which staggers a chain, plus any extra twist.
function orient(d, from, i, pos, adj, atoms, twist) {
  if (!from) return (v) => v;
  const [j, k] = from;
  const f = unit(sub(pos[j], pos[i]));
  // The next placed neighbour of j after i, heavy atoms first, so that
  // alike groups round one atom are turned alike.
  const at = adj[j].findIndex(([x]) => x === i);
  const after = [...adj[j].slice(at + 1), ...adj[j].slice(0, at)].filter(([x]) => pos[x]);
  const ref = after.find(([x]) => atoms[x].el !== 'H') || after[0];
  let t = 0;
  if (ref && d.bond.length > 1) {
    const r = unit(sub(pos[ref[0]], pos[j]));
    t = torsion(align(d.bond[1], d.bond[0], f), times(r, -1), f);
  } else if (!ref && d.bond.length > 1) {
    t = torsion(align(d.bond[1], d.bond[0], f), across(f), f);
  }
  t += twist ? twist(k) : 0;
  return (v) => turn(align(v, d.bond[0], f), f, t);
}
