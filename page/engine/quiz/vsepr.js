// Quiz questions on shapes: electron-domain geometry, molecular shape, bond
// angle, polarity and hybridisation of a species with one central atom.
// Every answer is the shape table's row for the structure the builder draws;
// the distractors are the answers a student gets by the usual slips (the
// lone pairs left out, geometry and shape confused).

import { SHAPES, shapeOf } from '../lew/shapes.js';
import { count, plural } from '../text.js';
import { options } from './random.js';
import { an, fHTML, spUni } from './words.js';
import { read } from './lewis.js';

// The hybridisations of two to six electron domains, in order.
const HYB = ['sp', 'sp²', 'sp³', 'sp³d', 'sp³d²'];
// The electron-domain geometries of two to six domains, in order.
const GEOMETRY = SHAPES.filter((row) => row.lone === 0).map((row) => row.electron);

// Returns the row of n domains all bonded (the row a student reaches by
// leaving the lone pairs out), or null.
const allBonded = (n) => SHAPES.find((row) => row.domains === n && row.lone === 0) || null;

// Returns { sp, r, s, row, angle, polar, around } for a formula whose
// structure has a shape and no unpaired electron, else null; around is the
// count of domains written out.
function shaped(text) {
  const { sp, r, s } = read(text);
  const sh = shapeOf(s, sp);
  if (!sh || r.odd) return null;
  const { row } = sh;
  const multi = s.T.some((t) => t.bo > 1) ? ' (a multiple bond counts as one)' : '';
  const around = 'Around ' + r.central + ': ' + count(row.bonded, 'bonded atom')
    + (row.lone ? ' + ' + count(row.lone, 'lone pair') : '') + ' = ' + row.domains + ' electron domains' + multi;
  return { sp, r, s, row, angle: sh.angle, polar: sh.polar, around };
}

// Returns an electron-domain geometry question.
export function geometry(rand, text) {
  const x = shaped(text);
  if (!x) return null;
  const { sp, row } = x;
  const k = GEOMETRY.indexOf(row.electron);
  return {
    q: 'What is the electron-domain geometry of ' + fHTML(sp) + '?',
    o: options(rand, row.electron, [row.shape, allBonded(row.bonded)?.electron, GEOMETRY[k - 1], GEOMETRY[k + 1], GEOMETRY[k - 2], GEOMETRY[k + 2], GEOMETRY[k + 3]]),
    a: row.electron,
    why: x.around + ', so the electron-domain geometry is ' + row.electron
      + (row.lone ? '; the lone ' + plural(row.lone, 'pair') + ' count here, though not in the shape (' + row.shape + ').' : '.'),
  };
}

// Returns a molecular-shape question.
export function shape(rand, text) {
  const x = shaped(text);
  if (!x) return null;
  const { sp, row } = x;
  // The other shapes of the same domains, then those of the nearest counts.
  const kin = SHAPES.slice().sort((p, q) => Math.abs(p.domains - row.domains) - Math.abs(q.domains - row.domains)).map((r) => r.shape);
  return {
    q: 'What is the molecular shape of ' + fHTML(sp) + '?',
    o: options(rand, row.shape, [row.electron, allBonded(row.bonded)?.shape, ...kin]),
    a: row.shape,
    why: x.around + ': ' + an(row.electron) + ' arrangement. '
      + (row.lone ? 'The shape names only where the atoms are, so with ' + count(row.lone, 'lone pair') + ' it is ' + row.shape
        : 'With no lone pairs the shape is the same: ' + row.shape) + ' (' + row.axe + ').',
  };
}

// Returns a bond-angle question; a radical's angle is not asked.
export function angle(rand, text) {
  const x = shaped(text);
  if (!x || !x.angle) return null;
  const { sp, row } = x;
  const key = x.angle;
  const ideal = allBonded(row.domains).angle;
  const bare = key.replace(/^about /, '');
  const wrong = [ideal, allBonded(row.bonded)?.angle, '109.5°', '120°', '90°', '180°'].filter((a) => a !== bare);
  const said = key.replace(/</g, 'less than');
  const squeeze = row.lone && /^(<|about)/.test(key) ? ' Lone pairs repel more than bonding pairs and close the angle.'
    : /^about/.test(key) && !row.measured ? ' Outer atoms that are not all alike bend it a little.' : '';
  return {
    q: 'What is the bond angle in ' + fHTML(sp) + '?',
    o: options(rand, key, wrong),
    a: key,
    why: x.around + ': ' + an(row.electron) + ' arrangement (' + ideal + '), and the atoms make ' + an(row.shape)
      + ' shape with bond angles of ' + said + (key === row.measured ? ' (measured)' : '') + '.' + squeeze,
  };
}

// Returns a polar-or-not question on a neutral molecule whose polarity the
// formula settles.
export function polarity(rand, text) {
  const x = shaped(text);
  if (!x || x.polar === null || x.sp.charge) return null;
  const { sp, row } = x;
  const name = spUni(sp);
  const why = !x.polar
    ? 'The ' + row.shape + ' shape is symmetrical and its outer atoms pull alike, so the bond dipoles cancel: ' + name + ' is nonpolar.'
    : row.even ? 'The outer atoms are not all alike, so the bond dipoles of the ' + row.shape + ' shape do not cancel: ' + name + ' is polar.'
      : 'The ' + row.shape + ' shape is not symmetrical, so the bond dipoles do not cancel: ' + name + ' is polar.';
  return {
    q: 'Is ' + fHTML(sp) + ' polar or nonpolar?',
    o: ['Polar', 'Nonpolar'],
    a: x.polar ? 'Polar' : 'Nonpolar',
    why,
  };
}

// Returns a hybridisation question, the model named as the textbook one.
export function hybrid(rand, text) {
  const x = shaped(text);
  if (!x) return null;
  const { sp, r, row } = x;
  const k = HYB.indexOf(row.hyb);
  return {
    q: 'What is the hybridisation of ' + r.central + ' in ' + fHTML(sp) + '?',
    o: options(rand, row.hyb, [allBonded(row.bonded)?.hyb, HYB[k - 1], HYB[k + 1], HYB[k - 2], HYB[k + 2]]),
    a: row.hyb,
    why: x.around + '. In the textbook hybrid-orbital model ' + row.domains + ' domains need ' + row.domains
      + ' hybrid orbitals: ' + row.hyb + '.',
  };
}
