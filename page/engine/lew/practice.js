// The practice steps before the drawing: the task a formula sets (its
// atoms laid out on the skeleton, its electron total, whether the student
// picks a central atom), the check of a typed electron total, which names
// the likely mistake without giving the total, and the check of a picked
// central atom, which gives the reason either way.

import { VE, en } from './atoms.js';
import { answersOf } from './answers.js';
import { electronTotal, elementCounts } from './grade.js';
import { positions } from './drawmol.js';
import { count } from '../text.js';

/** @typedef {import('../types.js').PracticeTask} PracticeTask */

// Practice's levels, each adding one feature to the last: key, name and
// formulas. The Practice view offers them, and the quiz's Draw-it
// questions take their species from them.
export const LEVELS = Object.freeze([
  { key: 'single', name: 'Single bonds', list: ['H2O', 'NH3', 'CH4', 'HCl'] },
  { key: 'multiple', name: 'Multiple bonds', list: ['CO2', 'HCN', 'N2', 'CH2O'] },
  { key: 'ions', name: 'Ions', list: ['NH4^+', 'OH^-', 'CN^-'] },
  { key: 'resonance', name: 'Resonance', list: ['NO3^-', 'CO3^2-', 'O3', 'SO2'] },
  { key: 'exceptions', name: 'Octet exceptions and radicals', list: ['BF3', 'PCl5', 'SF4', 'XeF4', 'NO2'] },
  { key: 'centres', name: 'Several centres', list: ['C2H4', 'CH3OH', 'CH3COOH', 'N2H4'] },
].map((l) => Object.freeze({ ...l, list: Object.freeze(l.list) })));

/**
 * Takes a formula text; returns its PracticeTask: the skeleton of the
 * structure the builder draws (atoms with positions, bonds as pairs), the
 * counts, charge and electron total, and the index of the one central
 * atom (null for two atoms or several centres) with whether the student
 * picks it. Throws the builders' refusals.
 * @param {string} text
 * @returns {PracticeTask}
 */
export function task(text) {
  const { answers, single } = answersOf(text);
  const g = answers[0];
  const pos = positions(g);
  const degree = g.atoms.map(() => 0);
  for (const b of g.bonds) { degree[b.a]++; degree[b.b]++; }
  const inner = degree.map((d, i) => (d > 1 ? i : -1)).filter((i) => i >= 0);
  const centre = inner.length === 1 ? inner[0] : null;
  return {
    atoms: g.atoms.map((a, i) => ({ el: a.el, x: Math.round(pos[i][0] * 10) / 10, y: Math.round(pos[i][1] * 10) / 10 })),
    bonds: g.bonds.map((b) => ({ a: b.a, b: b.b })),
    counts: elementCounts(g.atoms),
    charge: g.charge || 0,
    total: electronTotal(g),
    centre,
    pick: centre !== null && single !== null && single.notes.pick !== 'pair',
    expanded: answers.length > 1,
  };
}

// The mistakes a typed total may show, in the order they are tried: each
// tells whether n is the total that mistake gives and, if so, names it.
// c counts, q the charge, sum the atoms' valence electrons, total the answer.
const COUNT_MISTAKES = [
  (n, { q, sum }) => (q < 0 && n === sum + q ? 'You subtracted the charge; an anion gains electrons, so add one for each negative charge.' : null),
  (n, { q, sum }) => (q > 0 && n === sum + q ? 'You added the charge; a cation has lost electrons, so take one away for each positive charge.' : null),
  (n, { q, sum }) => (q !== 0 && n === sum
    ? 'You left out the charge: ' + (q < 0 ? 'an anion has gained' : 'a cation has lost') + ' one electron for each unit of charge.' : null),
  (n, { c, total }) => {
    for (const [el, k] of Object.entries(c)) if (k > 1 && n === total - (k - 1) * VE[el]) return 'Count each ' + el + ': the formula has ' + k + ' of them.';
    return null;
  },
  (n, { c, total }) => {
    const h = c.H || 0;
    return h && n !== total && (n - total) % h === 0 ? 'H has 1 valence electron.' : null;
  },
  (n, { total }) => (total % 2 === 0 && n === total / 2 ? 'That is the number of electron pairs; count electrons, two to each pair.' : null),
  // One element's valence miscounted: the one that is off by the least per atom.
  (n, { c, total }) => {
    let best = null;
    for (const [el, k] of Object.entries(c)) {
      const d = Math.abs(n - total) / k;
      if (el !== 'H' && Number.isInteger(d) && d <= 7 && (best === null || d < best.d)) best = { el, d };
    }
    return best && 'Check how many valence electrons ' + best.el + ' has: for a main-group element it is the last digit of its group number.';
  },
];

/**
 * Takes a formula text and the electron total a student typed (text or
 * number); returns { ok, text }: for the right total the sum that gives it,
 * otherwise the likely mistake, named without the total. Throws the
 * builders' refusals of the formula.
 * @param {string} text
 * @param {unknown} typed
 * @returns {{ ok: boolean, text: string }}
 */
export function checkCount(text, typed) {
  const g = answersOf(text).answers[0];
  const c = elementCounts(g.atoms);
  const q = g.charge || 0;
  const total = electronTotal(g);
  let sum = 0;
  for (const [el, k] of Object.entries(c)) sum += k * VE[el];
  const s = String(typed ?? '').trim();
  if (!/^\d{1,4}$/.test(s)) return { ok: false, text: 'Enter the total as a whole number.' };
  const n = Number(s);
  if (n === total) {
    const terms = Object.entries(c).map(([el, k]) => (k > 1 ? k + ' × ' : '') + VE[el] + ' (' + el + ')');
    const charge = q === 0 ? '' : (q < 0 ? ' + ' : ' − ') + Math.abs(q) + ' for the charge';
    return { ok: true, text: 'Right: ' + terms.join(' + ') + charge + ' = ' + count(total, 'electron') + '.' };
  }
  for (const m of COUNT_MISTAKES) {
    const why = m(n, { c, q, sum, total });
    if (why) return { ok: false, text: why };
  }
  return { ok: false, text: 'Not yet: add the valence electrons of every atom, then add one for each negative charge or take one away for each positive charge.' };
}

// Why the builder's central atom was chosen, by how it was picked.
const PICKED = {
  least: (c) => c + ' is the least electronegative atom that is not H or F, so it goes in the middle.',
  once: (c) => c + ' is the least electronegative of the atoms that occur once, so it goes in the middle.',
  element: (c) => 'Every atom is ' + c + ', so one of them goes in the middle.',
  pair: () => 'With only two atoms there is no real central atom.',
  oh: (c) => c + ' is bonded to both other atoms: H sits on O, as in every oxyacid, so ' + c + ' goes in the middle.',
};

/**
 * Takes a formula text with one central atom and the element a student
 * picked; returns { ok, text }: the reason the builder's central atom goes
 * in the middle, or why the pick does not. Throws the builders' refusals,
 * and a sentence for a formula with several centres.
 * @param {string} text
 * @param {string} el
 * @returns {{ ok: boolean, text: string }}
 */
export function checkCentral(text, el) {
  const { answers, single } = answersOf(text);
  if (!single) throw new Error('This structure has more than one central atom, so its skeleton is given.');
  const c = single.central;
  const k = elementCounts(answers[0].atoms)[el] || 0;
  if (el === c) return { ok: true, text: 'Right: ' + PICKED[single.notes.pick](c) };
  if (!k) return { ok: false, text: 'There is no ' + String(el).slice(0, 3) + ' in this formula.' };
  if (el === 'H' || el === 'F') return { ok: false, text: el + ' forms only one bond, so it is never the central atom.' };
  if (k > 1) return { ok: false, text: 'There are ' + k + ' ' + el + ' atoms; the central atom is usually one that occurs once.' };
  if (en(el, 0) > en(c, 0)) return { ok: false, text: el + ' is more electronegative than another atom here; the least electronegative atom usually goes in the middle.' };
  return { ok: false, text: 'Not this one: the central atom is usually the least electronegative atom that occurs once (never H or F).' };
}
