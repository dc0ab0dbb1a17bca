// Drawing a single-centre Lewis structure as SVG markup text on a fixed
// 380 × 320 canvas: the central atom in the middle, terminals on a circle
// around it in the directions of LAYOUT, lone pairs and the odd electron as
// dots, formal charges as small labels, brackets for an ion. Also the
// coordinate, direction and dot helpers drawmol.js and shapes.js share.

import { chargeLabel, ionCharge, xmlText } from '../text.js';

/**
 * @typedef {import('../types.js').Structure} Structure
 * @typedef {import('../types.js').StructureInfo} StructureInfo
 */

// Canvas centre and distances, in SVG user units.
const CX = 190, CY = 160;
const R_TERM = 88;     // centre to each terminal atom
const INSET = 18;      // bond lines stop short of both atoms by this much
const LP_TERM = 20;    // terminal atom to its lone pairs
const LP_CENT = 28;    // centre to the central lone domains
const DOT_GAP = 5;     // sideways offset of each dot of a pair
const OH_DIST = 42;    // O of an O–H group to its H
const OH_IN_O = 16, OH_IN_H = 12;
const LBL_DIST = 27, LBL_DY = 5;
const LBL_CLEAR = 25;  // least angle, in degrees, from the central label to a bond or lone domain

// Directions in degrees (0 right, 90 down) for a key "terminals,lone
// domains": [terminal directions in terminal order, lone-domain directions].
const LAYOUT = {
  '1,0': [[0], []],
  '2,0': [[180, 0], []],
  '3,0': [[-90, 30, 150], []],
  '4,0': [[-90, 0, 90, 180], []],
  '5,0': [[-90, -18, 54, 126, 198], []],
  '6,0': [[-90, -30, 30, 90, 150, 210], []],
  '1,1': [[0], [180]],
  '1,2': [[0], [180, -90]],
  '1,3': [[0], [180, -90, 90]],
  '2,1': [[150, 30], [-90]],
  '2,2': [[180, 0], [-90, 90]],
  '2,3': [[180, 0], [-90, 90, -45]],
  '3,1': [[180, 0, 90], [-90]],
  '3,2': [[180, 0, 90], [-120, -60]],
  '4,1': [[0, 90, 180, 270], [-45]],
  '4,2': [[0, 90, 180, 270], [-45, 135]],
  '5,1': [[-18, 54, 126, 198, 90], [-90]],
};

// Returns [terminal directions, lone-domain directions] for n terminals and
// `lone` central domains: the table's row, or else equal spacing that starts
// straight up and gives the first directions to the terminals.
function directions(n, lone) {
  const row = LAYOUT[n + ',' + lone];
  if (row) return row;
  const all = [];
  for (let i = 0; i < n + lone; i++) all.push(-90 + i * 360 / (n + lone));
  return [all.slice(0, n), all.slice(n)];
}

// Returns the sideways offsets of the parallel lines of a bond of order bo.
const offsets = (bo) => (bo >= 3 ? [-6, 0, 6] : bo === 2 ? [-4, 4] : [0]);

// Returns the unit vector [cos, sin] of a direction in degrees.
export function unit(deg) {
  const r = deg * Math.PI / 180;
  return [Math.cos(r), Math.sin(r)];
}

// Returns a coordinate rounded to one decimal, halves up, always showing
// that decimal ("172.0"); -0 comes out as "0.0".
export const coord = (v) => (Math.round(v * 10) / 10).toFixed(1);

// Returns one bond line from (x1, y1) to (x2, y2).
const line = (x1, y1, x2, y2) =>
  `<line x1="${coord(x1)}" y1="${coord(y1)}" x2="${coord(x2)}" y2="${coord(y2)}" class="bd"/>`;

// Returns one dot centred on (x, y).
export const dot = (x, y) => `<circle cx="${coord(x)}" cy="${coord(y)}" r="2.6" class="dt"/>`;

// Returns an atom symbol at (x, y). Positions are written unrounded, as the
// shortest text that reads back as the same number.
const atom = (x, y, cls, sym) =>
  `<text x="${x}" y="${y}" class="${cls}" text-anchor="middle" dominant-baseline="central">${xmlText(sym)}</text>`;

// Returns the two dots of a lone pair at distance d from (px, py) in
// direction deg, set apart across that direction.
function pair(px, py, deg, d) {
  const [c, s] = unit(deg);
  const bx = px + d * c, by = py + d * s;
  return dot(bx - DOT_GAP * -s, by - DOT_GAP * c) + dot(bx + DOT_GAP * -s, by + DOT_GAP * c);
}

// Returns the formal-charge label of an atom at (px, py), in direction deg,
// sign before the number ("+", "−", "+2"); nothing for a charge of 0.
function fcLabel(px, py, f, deg) {
  if (!f) return '';
  const [c, s] = unit(deg);
  return `<text x="${coord(px + LBL_DIST * c)}" y="${coord(py + LBL_DIST * s + LBL_DY)}" class="fc" text-anchor="middle">` +
    chargeLabel(f) + '</text>';
}

// Returns the direction of the central atom's formal-charge label, given
// the directions of its bonds and lone domains: up and to the right (−45°)
// unless one of them lies within LBL_CLEAR of it, else, in 15° steps out
// from −45° (the upper side first), the direction furthest from them all.
function centralLabelDir(used) {
  // Returns the least angle from direction a to any used direction.
  const gap = (a) => Math.min(...used.map((u) => Math.abs((((a - u) % 360) + 540) % 360 - 180)));
  if (!used.length || gap(-45) >= LBL_CLEAR) return -45;
  let best = -45;
  for (let k = 1; k <= 12; k++) {
    for (const a of [-45 - 15 * k, -45 + 15 * k]) if (gap(a) > gap(best)) best = a;
  }
  return best;
}

// Returns the markup of one terminal in direction a: bond lines, symbol,
// O–H line and H, lone pairs, formal-charge label f.
function terminal(t, a, f) {
  const [c, s] = unit(a);
  const x = CX + R_TERM * c, y = CY + R_TERM * s;
  let out = '';
  for (const o of offsets(t.bo)) {
    out += line(CX + INSET * c + o * -s, CY + INSET * s + o * c,
      x - INSET * c + o * -s, y - INSET * s + o * c);
  }
  out += atom(x, y, 'at', t.el);
  if (t.oh) {
    const hx = x + OH_DIST * c, hy = y + OH_DIST * s;
    out += line(x + OH_IN_O * c, y + OH_IN_O * s, hx - OH_IN_H * c, hy - OH_IN_H * s);
    out += atom(hx, hy, 'at', 'H');
  }
  // The outward direction of an O–H oxygen belongs to its H.
  const free = t.oh ? [a - 90, a + 90] : [a, a - 90, a + 90];
  for (let k = 0; k < t.lp; k++) out += pair(x, y, free[k % free.length], LP_TERM);
  return out + fcLabel(x, y, f, a + (t.lp >= 3 ? 135 : 45));
}

// Returns the ion's mark: its charge (number before sign) and the brackets.
// The charge ends 4 units inside the right edge, above the bracket's top,
// so no font's width can push it past the frame or onto the bracket.
function ionMark(charge) {
  return `<text x="376" y="24" class="chg" text-anchor="end">${ionCharge(charge)}</text>` +
    '<path d="M30,30 L22,30 L22,290 L30,290 M340,30 L348,30 L348,290 L340,290" class="brk"/>';
}

/**
 * Returns the SVG markup of structure s with formal charges from inf
 * (fcC, fcT), the ion's charge and an accessible label (user text, escaped
 * and with hidden characters written out by visible).
 * Keeps no state and changes neither argument.
 * @param {Structure} s
 * @param {StructureInfo} inf
 * @param {number} charge
 * @param {string} label
 * @returns {string}
 */
export function draw(s, inf, charge, label) {
  const T = s.T || [];
  const lone = (s.cLP || 0) + (s.odd ? 1 : 0);
  const [tDirs, lDirs] = directions(T.length, lone);
  // The label is user text: hidden characters are written out, since
  // control characters have no place in XML.
  let out = `<svg viewBox="0 0 380 320" class="lsvg" role="img" aria-label="${xmlText(label ?? '')}">`;
  if (charge) out += ionMark(charge);
  T.forEach((t, i) => { out += terminal(t, tDirs[i], inf.fcT && inf.fcT[i]); });
  for (let k = 0; k < lone; k++) {
    if (s.odd && k === lone - 1) {
      const [c, sn] = unit(lDirs[k]);
      out += dot(CX + LP_CENT * c, CY + LP_CENT * sn);
    } else {
      out += pair(CX, CY, lDirs[k], LP_CENT);
    }
  }
  out += atom(CX, CY, 'ac', s.central);
  out += fcLabel(CX, CY, inf.fcC, centralLabelDir([...tDirs, ...lDirs]));
  return out + '</svg>';
}
