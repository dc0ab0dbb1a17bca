// VSEPR shapes: the thirteen shapes of two to six electron domains as one
// table (and the two of seven domains beside it), the shape, bond angle, polarity and hybridisation of a structure,
// and a small sketch of each shape. The formula parser reads the table's
// examples once, at load.

import { html, plural } from '../text.js';
import { coord } from './draw.js';
import { en } from './atoms.js';
import { parseSpecies } from '../bal/formula.js';

/**
 * @typedef {import('../types.js').Species} Species
 * @typedef {import('../types.js').Structure} Structure
 * @typedef {import('../types.js').ShapeRow} ShapeRow
 * @typedef {import('../types.js').ShapeResult} ShapeResult
 */

// One row per shape: electron domains, bonded atoms, lone domains, AXₘEₙ,
// electron-domain geometry, molecular shape, ideal bond angle(s) as
// textbooks give them, hybridisation of the central atom, an example as a
// user types it, that example's measured angle where textbooks quote one,
// whether equal outer atoms make every bond dipole cancel, and the sketch:
// [kind, x, y] per domain, x right and y down in bond lengths, kind X a
// bond in the page's plane, W a wedge towards the reader, D a dash away
// from the reader, E a lone pair.
export const SHAPES = Object.freeze([
  [2, 2, 0, 'AX₂', 'linear', 'linear', '180°', 'sp', 'CO2', '', true,
    [['X', -1, 0], ['X', 1, 0]]],
  [3, 3, 0, 'AX₃', 'trigonal planar', 'trigonal planar', '120°', 'sp²', 'BF3', '', true,
    [['X', 0, -1], ['X', -0.87, 0.5], ['X', 0.87, 0.5]]],
  [3, 2, 1, 'AX₂E', 'trigonal planar', 'bent', '< 120°', 'sp²', 'SO2', 'about 119°', false,
    [['E', 0, -1], ['X', -0.87, 0.5], ['X', 0.87, 0.5]]],
  [4, 4, 0, 'AX₄', 'tetrahedral', 'tetrahedral', '109.5°', 'sp³', 'CH4', '', true,
    [['X', 0, -1], ['X', -0.94, 0.34], ['W', 0.42, 0.86], ['D', 0.94, 0.1]]],
  [4, 3, 1, 'AX₃E', 'tetrahedral', 'trigonal pyramidal', '< 109.5°', 'sp³', 'NH3', 'about 107°', false,
    [['E', 0, -1], ['X', -0.94, 0.34], ['W', 0.42, 0.86], ['D', 0.94, 0.1]]],
  [4, 2, 2, 'AX₂E₂', 'tetrahedral', 'bent', '< 109.5°', 'sp³', 'H2O', 'about 104.5°', false,
    [['E', -0.6, -0.8], ['E', 0.6, -0.8], ['X', -0.82, 0.57], ['X', 0.82, 0.57]]],
  [5, 5, 0, 'AX₅', 'trigonal bipyramidal', 'trigonal bipyramidal', '90°, 120°', 'sp³d', 'PCl5', '', true,
    [['X', 0, -1], ['X', 0, 1], ['X', -1, 0.12], ['W', 0.62, 0.5], ['D', 0.78, -0.28]]],
  [5, 4, 1, 'AX₄E', 'trigonal bipyramidal', 'seesaw', '< 90°, < 120°', 'sp³d', 'SF4', '', false,
    [['X', 0, -1], ['X', 0, 1], ['E', -1, 0.12], ['W', 0.62, 0.5], ['D', 0.78, -0.28]]],
  [5, 3, 2, 'AX₃E₂', 'trigonal bipyramidal', 'T-shaped', '< 90°', 'sp³d', 'ClF3', 'about 87.5°', false,
    [['X', 0, -1], ['X', 0, 1], ['X', 1, 0.12], ['E', -0.62, 0.5], ['E', -0.78, -0.28]]],
  [5, 2, 3, 'AX₂E₃', 'trigonal bipyramidal', 'linear', '180°', 'sp³d', 'I3^-', '', true,
    [['X', 0, -1], ['X', 0, 1], ['E', -1, 0.12], ['E', 0.62, 0.5], ['E', 0.78, -0.28]]],
  [6, 6, 0, 'AX₆', 'octahedral', 'octahedral', '90°', 'sp³d²', 'SF6', '', true,
    [['X', 0, -1], ['X', 0, 1], ['W', -0.62, 0.42], ['W', 0.86, 0.3], ['D', -0.86, -0.3], ['D', 0.62, -0.42]]],
  [6, 5, 1, 'AX₅E', 'octahedral', 'square pyramidal', '< 90°', 'sp³d²', 'BrF5', 'about 85°', false,
    [['X', 0, -1], ['E', 0, 1], ['W', -0.62, 0.42], ['W', 0.86, 0.3], ['D', -0.86, -0.3], ['D', 0.62, -0.42]]],
  [6, 4, 2, 'AX₄E₂', 'octahedral', 'square planar', '90°', 'sp³d²', 'XeF4', '', true,
    [['E', 0, -1], ['E', 0, 1], ['W', -0.62, 0.42], ['W', 0.86, 0.3], ['D', -0.86, -0.3], ['D', 0.62, -0.42]]],
].map(([domains, bonded, lone, axe, electron, shape, angle, hyb, ex, measured, even, at]) => Object.freeze({
  domains, bonded, lone, axe, electron, shape, angle, hyb, ex, measured, even,
  at: Object.freeze(at.map((a) => Object.freeze(a))),
})));

// Seven domains, which the table of the VSEPR pane leaves out: the same
// fields, without a sketch. XeF₆'s lone pair distorts its octahedron in a
// way VSEPR gives no single angle for, so its angle is left blank.
export const SEVEN = Object.freeze([
  [7, 7, 0, 'AX₇', 'pentagonal bipyramidal', 'pentagonal bipyramidal', '72°, 90°', 'sp³d³', 'IF7', '', true],
  [7, 6, 1, 'AX₆E', 'pentagonal bipyramidal', 'distorted octahedral', '', 'sp³d³', 'XeF6', '', false],
].map(([domains, bonded, lone, axe, electron, shape, angle, hyb, ex, measured, even]) => Object.freeze({
  domains, bonded, lone, axe, electron, shape, angle, hyb, ex, measured, even, at: Object.freeze([]),
})));

// Returns a species' atoms and charge as one text ("H2N1|0"), the same for
// every way of writing the same formula.
const signature = (sp) => Object.entries(sp.counts || {}).sort(([a], [b]) => (a < b ? -1 : 1))
  .map(([el, n]) => el + n).join('') + '|' + (sp.charge || 0);
// The table's examples, by signature; each row's measured angle belongs to its example alone.
const EXAMPLE_OF = new Map(SHAPES.map((row) => [signature(parseSpecies(row.ex)), row]));

/**
 * Returns the bond-angle text of a row for a species with element counts
 * `counts` and charge `charge`: the row's measured angle for its own
 * example (NH₃'s "about 107°"), else the row's angle ("< 109.5°" for PH₃,
 * whose angle is far from NH₃'s).
 * @param {object} row
 * @param {Record<string, number>} counts
 * @param {number} charge
 * @returns {string}
 */
export function angleFor(row, counts, charge) {
  return row.measured && EXAMPLE_OF.get(signature({ counts, charge })) === row ? row.measured : row.angle;
}

/**
 * Takes the bonded atoms, lone pairs and whether an unpaired electron sits
 * on an atom; returns its row of SHAPES, or null when the table has none.
 * The unpaired electron counts as a domain, but it repels less than a pair:
 * textbooks agree only that two bonded atoms then make a bent molecule
 * (NO₂, ClO₂), while a radical such as CH₃ is nearly planar, so any other
 * radical shape is null. Fewer than two bonded atoms have no shape here.
 * @param {number} bonded
 * @param {number} lonePairs
 * @param {boolean | number} odd
 * @returns {ShapeRow | null}
 */
export function shape(bonded, lonePairs, odd) {
  const lone = lonePairs + (odd ? 1 : 0);
  const row = [...SHAPES, ...SEVEN].find((r) => r.bonded === bonded && r.lone === lone) || null;
  return row && odd && row.shape !== 'bent' ? null : row;
}

// Returns how many outer atoms of each kind a structure's terminals T hold,
// by symbol, an O–H group counting apart from a bare O.
function outerKinds(T) {
  const kinds = new Map();
  for (const t of T) {
    const k = t.el + (t.oh ? 'H' : '');
    kinds.set(k, (kinds.get(k) || 0) + 1);
  }
  return kinds;
}

/**
 * Returns true when the outer atoms of structure s make the bond dipoles
 * not cancel, false when they cancel, and null when the table names no
 * shape or the answer depends on which positions unlike atoms take.
 * @param {Structure} s
 * @returns {boolean | null}
 */
export function polar(s) {
  const T = s.T || [];
  const row = shape(T.length, s.cLP || 0, s.odd);
  if (!row) return null;
  if (!row.even) return true;
  // Outer atoms pull alike when they are the same, or when none is an O–H
  // group and all have one electronegativity (a bond between atoms of equal
  // electronegativity carries no dipole either way).
  const kinds = outerKinds(T);
  if (kinds.size === 1) return false;
  const ens = new Set(T.map((t) => (t.oh ? NaN : en(t.el, NaN))));
  if (ens.size === 1 && !ens.has(NaN)) return false;
  // Two, three or four positions cancel only when every bond pulls alike;
  // five and six also cancel in pairs, so unlike atoms may still balance,
  // except when a single atom stands out from all the others.
  if (row.bonded <= 4 && row.shape !== 'square planar') return true;
  const counts = [...kinds.values()];
  return kinds.size === 2 && counts.includes(1) ? true : null;
}

/**
 * Takes a Structure and its Species; returns null when the table names no
 * shape, else { row, angle, polar }: the row, the bond-angle text for this
 * species and polar above. The angle is the example's measured one for the
 * row's example; "about" the ideal one when unlike outer atoms bend it a
 * little (180° never bends); none for a radical, whose single electron
 * repels less than a pair.
 * @param {Structure} s
 * @param {Species} sp
 * @returns {ShapeResult | null}
 */
export function shapeOf(s, sp) {
  const T = s.T || [];
  const row = shape(T.length, s.cLP || 0, s.odd);
  if (!row) return null;
  let angle = row.angle;
  if (s.odd) angle = '';
  else if (EXAMPLE_OF.get(signature(sp || {})) === row && row.measured) angle = row.measured;
  else if (row.even && row.angle !== '180°' && outerKinds(T).size > 1) angle = 'about ' + row.angle;
  return { row, angle, polar: polar(s) };
}

// Sketch canvas: centre, bond length, atom radii, in SVG user units.
const SK_W = 124, SK_H = 108, SK_X = 62, SK_Y = 54, SK_L = 40;
const SK_RA = 9, SK_RX = 7.5;

// Returns one domain of a sketch as markup: a line, wedge or hashed wedge
// ending in an X atom, or a lone-pair lobe with its two dots.
function sketchDomain([kind, dx, dy]) {
  const len = Math.hypot(dx, dy);
  const ux = dx / len, uy = dy / len;
  const px = -uy, py = ux;
  const x = SK_X + SK_L * dx, y = SK_Y + SK_L * dy;
  if (kind === 'E') {
    const mx = SK_X + 0.62 * SK_L * dx, my = SK_Y + 0.62 * SK_L * dy;
    const deg = Math.atan2(uy, ux) * 180 / Math.PI;
    return `<ellipse cx="${coord(mx)}" cy="${coord(my)}" rx="11" ry="6.5" transform="rotate(${coord(deg)} ${coord(mx)} ${coord(my)})" class="sk-lp"/>`
      + `<circle cx="${coord(mx + 3 * px)}" cy="${coord(my + 3 * py)}" r="1.6" class="sk-dt"/>`
      + `<circle cx="${coord(mx - 3 * px)}" cy="${coord(my - 3 * py)}" r="1.6" class="sk-dt"/>`;
  }
  // Bonds run from the central atom's edge to the outer atom's edge.
  const x0 = SK_X + SK_RA * ux, y0 = SK_Y + SK_RA * uy;
  const x1 = x - SK_RX * ux, y1 = y - SK_RX * uy;
  let bond;
  if (kind === 'W') {
    bond = `<polygon points="${coord(x0)},${coord(y0)} ${coord(x1 + 3.5 * px)},${coord(y1 + 3.5 * py)} ${coord(x1 - 3.5 * px)},${coord(y1 - 3.5 * py)}" class="sk-w"/>`;
  } else if (kind === 'D') {
    bond = '';
    for (let k = 1; k <= 5; k++) {
      const f = k / 5, w = 3.5 * f;
      const hx = x0 + (x1 - x0) * f, hy = y0 + (y1 - y0) * f;
      bond += `<line x1="${coord(hx + w * px)}" y1="${coord(hy + w * py)}" x2="${coord(hx - w * px)}" y2="${coord(hy - w * py)}" class="sk-d"/>`;
    }
  } else {
    bond = `<line x1="${coord(x0)}" y1="${coord(y0)}" x2="${coord(x1)}" y2="${coord(y1)}" class="sk-b"/>`;
  }
  return bond + `<circle cx="${coord(x)}" cy="${coord(y)}" r="${SK_RX}" class="sk-x"/>`
    + `<text x="${coord(x)}" y="${coord(y)}" class="sk-t" text-anchor="middle" dominant-baseline="central">X</text>`;
}

// Counting words for the sketches' text alternatives.
const WORDS = ['no', 'one', 'two', 'three', 'four', 'five', 'six'];

// Returns the text alternative of a row's sketch.
function sketchLabel(row) {
  const three = row.at.some(([k]) => k === 'W' || k === 'D');
  return 'Sketch of the ' + row.shape + ' shape (' + row.axe + '): a central atom A with ' + WORDS[row.bonded]
    + ' bonded atoms X' + (row.lone ? ' and ' + WORDS[row.lone] + ' ' + plural(row.lone, 'lone pair') : '')
    + (three ? '; solid wedges point towards you, dashed wedges away from you' : '') + '.';
}

/**
 * Takes a row of SHAPES; returns the SVG markup of its small sketch, lone
 * pairs drawn first so that bonds and atoms lie over them, with its text
 * alternative. Keeps no state.
 * @param {ShapeRow} row
 * @returns {string}
 */
export function sketch(row) {
  const order = [...row.at.filter(([k]) => k === 'E'), ...row.at.filter(([k]) => k === 'D'),
    ...row.at.filter(([k]) => k === 'X'), ...row.at.filter(([k]) => k === 'W')];
  return `<svg viewBox="0 0 ${SK_W} ${SK_H}" class="sksvg" role="img" aria-label="${html(sketchLabel(row))}">`
    + order.map(sketchDomain).join('')
    + `<circle cx="${SK_X}" cy="${SK_Y}" r="${SK_RA}" class="sk-a"/>`
    + `<text x="${SK_X}" y="${SK_Y}" class="sk-t" text-anchor="middle" dominant-baseline="central">A</text>`
    + '</svg>';
}
