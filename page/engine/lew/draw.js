// Drawing a single-centre Lewis structure: the central atom in the middle,
// terminals a bond's length away in the directions of LAYOUT (an O–H
// group's H straight on beyond its O), the central lone domains where the
// table puts them; picture.js draws it by the rules every drawing shares.
// Also the star layout drawmol.js uses for any graph with one centre.

import { graph } from './describe.js';
import { picture } from './picture.js';
import { polarity } from './polarity.js';

export { coord } from './picture.js';

/**
 * @typedef {import('../types.js').Structure} Structure
 * @typedef {import('../types.js').StructureInfo} StructureInfo
 * @typedef {import('../types.js').StructureGraph} StructureGraph
 */

// Directions in degrees (0 right, 90 down) for a key "terminals,lone
// domains": [terminal directions in terminal order, lone-domain directions].
// Lone domains take the free axes where there are any (XeF4's two pairs
// above and below, its F atoms on the diagonals; SF4's pair straight up)
// and otherwise the widest gaps between the bonds.
const LAYOUT = {
  '1,0': [[0], []],
  '2,0': [[180, 0], []],
  '3,0': [[-90, 30, 150], []],
  '4,0': [[-90, 0, 90, 180], []],
  '5,0': [[-90, -18, 54, 126, 198], []],
  '6,0': [[-90, -30, 30, 90, 150, 210], []],
  '1,1': [[0], [180]],
  '1,2': [[0], [-90, 90]],
  '1,3': [[0], [180, -90, 90]],
  '2,1': [[150, 30], [-90]],
  '2,2': [[180, 0], [-90, 90]],
  '2,3': [[180, 0], [-90, 60, 120]],
  '3,1': [[180, 0, 90], [-90]],
  '3,2': [[180, 0, 90], [-135, -45]],
  '4,1': [[180, 0, 120, 60], [-90]],
  '4,2': [[-135, -45, 45, 135], [-90, 90]],
  '5,1': [[-30, 30, 90, 150, 210], [-90]],
};

// Returns [terminal directions, lone-domain directions] for n terminals and
// `lone` central domains: the table's row, or else equal spacing that starts
// straight up and gives the first directions to the terminals.
export function directions(n, lone) {
  const row = LAYOUT[n + ',' + lone];
  if (row) return row;
  const all = [];
  for (let i = 0; i < n + lone; i++) all.push(-90 + i * 360 / (n + lone));
  return [all.slice(0, n), all.slice(n)];
}

// Returns the star layout of a graph whose atom `centre` is bonded to every
// other atom but the H atoms of O–H groups, as { pos, lone }: positions in
// bond lengths and the centre's lone-domain directions; null for a graph
// of any other shape. Terminals take the table's directions in bond order.
export function starLayout(g, centre) {
  const atoms = g.atoms || [];
  const bonds = g.bonds || [];
  const terms = [];
  const outer = new Map();
  for (const b of bonds) {
    if (b.a === centre || b.b === centre) terms.push(b.a === centre ? b.b : b.a);
  }
  for (const b of bonds) {
    if (b.a === centre || b.b === centre) continue;
    const [t, h] = terms.includes(b.a) ? [b.a, b.b] : [b.b, b.a];
    if (!terms.includes(t) || terms.includes(h) || atoms[h].el !== 'H' || outer.has(t)) return null;
    outer.set(t, h);
  }
  if (terms.length + outer.size + 1 !== atoms.length || new Set(terms).size !== terms.length) return null;
  const at = atoms[centre];
  const lone = (Number(at.lp) || 0) + (at.odd ? 1 : 0);
  const [tDirs, lDirs] = directions(terms.length, lone);
  const pos = atoms.map(() => [0, 0]);
  terms.forEach((t, k) => {
    const r = tDirs[k] * Math.PI / 180;
    pos[t] = [Math.cos(r), Math.sin(r)];
    if (outer.has(t)) pos[outer.get(t)] = [2 * Math.cos(r), 2 * Math.sin(r)];
  });
  const fixed = atoms.map(() => undefined);
  fixed[centre] = lDirs;
  return { pos, lone: fixed };
}

/**
 * Returns the SVG markup of structure s with formal charges from inf
 * (fcC, fcT), the ion's charge and an accessible label (user text, escaped
 * and with hidden characters written out). Keeps no state and changes
 * neither argument. With opts.tight the frame is no larger than the
 * structure needs (an ion in a row of ions); with opts.partial each atom
 * of a polar bond is marked δ+ or δ− as LEW.polarity finds.
 * @param {Structure} s
 * @param {StructureInfo} inf
 * @param {number} charge
 * @param {string} label
 * @param {{ tight?: boolean, partial?: boolean }} [opts]
 * @returns {string}
 */
export function draw(s, inf, charge, label, opts = {}) {
  const g = graph(s, inf, charge);
  const star = starLayout(g, 0);
  const partial = opts && opts.partial ? polarity(g).partial : undefined;
  return picture(g, star.pos, label, { lone: star.lone, tight: !!(opts && opts.tight), partial });
}
