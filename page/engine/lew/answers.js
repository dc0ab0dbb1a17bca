// The structures a student's drawing is graded against, read from the
// builders as the builder view reads them: the octet structure and, where
// there is one, the expanded-octet alternative, each as a structure graph.
// Ionic compounds have no one drawing to grade, so they are refused.

import { build } from './build.js';
import { buildMolecule } from './molecule/index.js';
import { graph } from './describe.js';
import { ionic } from './ionic.js';
import { parseSpecies } from '../bal/formula.js';
import { excerpt } from '../text.js';

/** @typedef {import('../types.js').GradeAnswer} GradeAnswer */

// Text the several-centre builder reads as a condensed formula with bond signs.
const BOND_SIGNS = /[=#≡]|[A-Za-z0-9)\]]-[A-Z([]/;

// Returns the refusal of an ionic compound, or a lone metal ion, typed for practice.
const msgIonic = (text, compound) => excerpt(text) + (compound ? ' is ionic' : ' is a metal ion')
  + ': practice draws one molecule or polyatomic ion at a time.';

/**
 * Takes a formula text; returns { answers, single } where answers holds
 * its octet structure first and any expanded-octet alternative (marked
 * `expanded`), and single is the single-centre BuildResult or null when
 * the species has several centres. Throws the builders' refusals.
 * @param {string} text
 * @returns {{ answers: GradeAnswer[], single: import('../types.js').BuildResult | null }}
 */
export function answersOf(text) {
  const t = String(text ?? '').trim();
  if (BOND_SIGNS.test(t)) return { answers: moleculeAnswers(t), single: null };
  const sp = parseSpecies(t);
  if (sp.e) throw new Error('Enter a molecule or ion.');
  const ions = ionic(sp);
  if (ions) throw new Error(msgIonic(t, ions.compound));
  let r;
  try {
    r = build(sp);
  } catch (e) {
    if (!e.several) throw e;
    try {
      return { answers: moleculeAnswers(t), single: null };
    } catch (m) {
      throw e.oddElsewhere ? e : m;
    }
  }
  // Returns the graph of one of the build's structures.
  const of = (s, expanded) => ({ ...graph(s, r.info(s), r.charge), expanded });
  return { answers: r.fcmin ? [of(r.octet, false), of(r.fcmin, true)] : [of(r.octet, false)], single: r };
}

// Returns the answers of a several-centre species from buildMolecule.
function moleculeAnswers(text) {
  const m = buildMolecule(text);
  const out = [{ atoms: m.atoms, bonds: m.bonds, charge: m.charge, expanded: false }];
  if (m.expanded) out.push({ atoms: m.expanded.atoms, bonds: m.expanded.bonds, charge: m.charge, expanded: true });
  return out;
}
