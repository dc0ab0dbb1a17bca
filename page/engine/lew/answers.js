// The structures a student's drawing is graded against: LEW.structure's
// one answer for the text — the structure the builder draws and, where
// there is one, its expanded-octet alternative — each as a structure graph.
// Ionic compounds have no one drawing to grade, so they are refused.

import { excerpt } from '../text.js';
import { structure } from './structure.js';

/** @typedef {import('../types.js').GradeAnswer} GradeAnswer */

// Returns the refusal of an ionic compound, or a lone metal ion, typed for practice.
const msgIonic = (text, compound) => excerpt(text) + (compound ? ' is ionic' : ' is a metal ion')
  + ': practice draws one molecule or polyatomic ion at a time.';

/**
 * Takes a formula text; returns { answers, single } where answers holds
 * the structure the builder draws first and any expanded-octet alternative
 * (marked `expanded`), and single is the record's single-centre data or
 * null when the species has several centres. Throws LEW.structure's
 * refusals.
 * @param {string} text
 * @returns {{ answers: GradeAnswer[], single: import('../types.js').SingleData | null }}
 */
export function answersOf(text) {
  const t = String(text ?? '').trim();
  const r = structure(t);
  if (r.kind === 'ionic') throw new Error(msgIonic(t, r.compound));
  const answers = [{ atoms: r.atoms, bonds: r.bonds, charge: r.charge, expanded: false }];
  if (r.alt) answers.push({ atoms: r.alt.atoms, bonds: r.alt.bonds, charge: r.charge, expanded: true });
  return { answers, single: r.single };
}
