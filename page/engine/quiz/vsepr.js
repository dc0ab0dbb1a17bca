// Quiz questions on shapes: electron-domain geometry, molecular shape, bond
// angle, polarity and hybridisation of a species with one central atom.
// Every answer is read from LEW.structure's record, the one the builder
// shows: the shape at its central atom, its bond angle and whether it is
// polar; the distractors are the answers a student gets by the usual slips
// (the lone pairs left out, geometry and shape confused).

import { SEVEN, SHAPES } from '../lew/shapes.js';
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

// Returns { sp, rec, c, row, angle, polar, around } for a formula whose
// structure has a shape at its central atom and no unpaired electron,
// else null: c the record's centre, row its line of the shapes table (for
// what the explanations add), angle the bond angle of the builder's
// domain line, which quotes a measured angle for the table's example
// only (the centre's own quotes it for every species of the row), and
// around the count of domains written out.
function shaped(text) {
  const x = read(text);
  if (!x || x.rec.total % 2) return null;
  const { sp, rec } = x;
  const c = rec.centres.find((k) => k.atom === 0);
  const row = c && c.geometry && [...SHAPES, ...SEVEN].find((r) => r.axe === c.axe);
  if (!row || !rec.single.shape) return null;
  const multi = rec.bonds.some((b) => b.order > 1 && (b.a === 0 || b.b === 0)) ? ' (a multiple bond counts as one)' : '';
  const around = 'Around ' + rec.single.central + ': ' + count(c.bonded, 'bonded atom')
    + (c.lone ? ' + ' + count(c.lone, 'lone pair') : '') + ' = ' + c.domains + ' electron domains' + multi;
  return { sp, rec, c, row, angle: rec.single.shape.angle, polar: rec.polar, around };
}

// Returns an electron-domain geometry question.
export function geometry(rand, text) {
  const x = shaped(text);
  if (!x) return null;
  const { sp, c, row } = x;
  const k = GEOMETRY.indexOf(c.geometry);
  return {
    q: 'What is the electron-domain geometry of ' + fHTML(sp) + '?',
    o: options(rand, c.geometry, [c.shape, allBonded(row.bonded)?.electron, GEOMETRY[k - 1], GEOMETRY[k + 1], GEOMETRY[k - 2], GEOMETRY[k + 2], GEOMETRY[k + 3]]),
    a: c.geometry,
    why: x.around + ', so the electron-domain geometry is ' + c.geometry
      + (c.lone ? '; the lone ' + plural(c.lone, 'pair') + ' count here, though not in the shape (' + c.shape + ').' : '.'),
  };
}

// Returns a molecular-shape question.
export function shape(rand, text) {
  const x = shaped(text);
  if (!x) return null;
  const { sp, c } = x;
  // The other shapes of the same domains, then those of the nearest counts.
  const kin = SHAPES.slice().sort((p, q) => Math.abs(p.domains - c.domains) - Math.abs(q.domains - c.domains)).map((r) => r.shape);
  return {
    q: 'What is the molecular shape of ' + fHTML(sp) + '?',
    o: options(rand, c.shape, [c.geometry, allBonded(c.bonded)?.shape, ...kin]),
    a: c.shape,
    why: x.around + ': ' + an(c.geometry) + ' arrangement. '
      + (c.lone ? 'The shape names only where the atoms are, so with ' + count(c.lone, 'lone pair') + ' it is ' + c.shape
        : 'With no lone pairs the shape is the same: ' + c.shape) + ' (' + c.axe + ').',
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
  const { sp, rec, c } = x;
  const k = HYB.indexOf(c.hyb);
  return {
    q: 'What is the hybridisation of ' + rec.single.central + ' in ' + fHTML(sp) + '?',
    o: options(rand, c.hyb, [allBonded(c.bonded)?.hyb, HYB[k - 1], HYB[k + 1], HYB[k - 2], HYB[k + 2]]),
    a: c.hyb,
    why: x.around + '. In the textbook hybrid-orbital model ' + c.domains + ' domains need ' + c.domains
      + ' hybrid orbitals: ' + c.hyb + '.',
  };
}
