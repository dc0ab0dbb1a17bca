// The engines' public objects, each built once as a frozen literal in the
// order it promises: ELS the element table, TXT the quoting and escaping of
// typed text, BAL the formula parser and equation balancer, LEW the Lewis
// structure engine. Everything else in page/engine is private to them.
import { ELS } from './elements.js';
import { TXT } from './text.js';
import { fHTML, parseSpecies, spHTML, spText } from './bal/formula.js';
import { gcd, lcm } from './bal/exact.js';
import { atomTable, balance, eqHTML, hh, parseEquation, skeleton } from './bal/equation.js';
import { fmtON, oxChanges, oxNums } from './bal/oxidation.js';
import { halfMethod } from './bal/half.js';
import { redox } from './bal/redox.js';
import { checkAttempt } from './bal/attempt.js';
import { fromName, nameOf } from './bal/names.js';
import { incomplete, suggest } from './bal/reading.js';
import { VE, period } from './lew/atoms.js';
import { build } from './lew/build.js';
import { draw } from './lew/draw.js';
import { ionic } from './lew/ionic.js';
import { SHAPES, polar, shape, shapeOf, sketch } from './lew/shapes.js';
import { buildMolecule } from './lew/molecule/index.js';
import { drawMolecule } from './lew/drawmol.js';
import { describe, graph } from './lew/describe.js';
import { structure } from './lew/structure.js';
import { grade, tally } from './lew/grade.js';
import { LEVELS as PRACTICE_LEVELS, checkCentral, checkCount, task } from './lew/practice.js';
import { KIND_LIST, quiz, quizQuestion } from './quiz/index.js';
import { centres, model } from './lew/geometry.js';
import { BOND_KINDS, polarity } from './lew/polarity.js';
import { drawForms, hybrid } from './lew/hybrid.js';

// What the user reads when an engine meets a fault of its own.
const FAULT = 'Something in this input could not be handled; check the formula and try again.';

// Returns fn answering an internal fault (a TypeError, a RangeError or a
// thrown value that is not an Error) with FAULT, marked `fault` with the
// fault as its cause, so no internal text reaches the user; a refusal
// passes through unchanged.
function guard(fn) {
  return (...args) => {
    try {
      return fn(...args);
    } catch (e) {
      if (e instanceof Error && !(e instanceof TypeError) && !(e instanceof RangeError)) throw e;
      const out = new Error(FAULT, { cause: e });
      out.fault = true;
      throw out;
    }
  };
}

// BAL: parseEquation, parseSpecies, balance, eqHTML, atomTable, oxNums,
// fmtON, halfMethod, fHTML, spHTML, hh, gcd, lcm; then spText, oxChanges and
// skeleton, which the equation view reads; then redox, the method an
// equation is taught with, and checkAttempt, the check of typed coefficients;
// then the forgiving readings the builder and the equation view offer: a
// common name's formula, the name of a species, another reading of a typed
// formula, and whether a text is the start of one that can be read.
// Every operation that reads what a user typed is guarded.
export const BAL = Object.freeze({
  parseEquation: guard(parseEquation),
  parseSpecies: guard(parseSpecies),
  balance: guard(balance),
  eqHTML: guard(eqHTML),
  atomTable: guard(atomTable),
  oxNums: guard(oxNums),
  fmtON: guard(fmtON),
  halfMethod: guard(halfMethod),
  fHTML: guard(fHTML),
  spHTML: guard(spHTML),
  hh: guard(hh),
  gcd,
  lcm,
  spText: guard(spText),
  oxChanges: guard(oxChanges),
  skeleton: guard(skeleton),
  redox: guard(redox),
  checkAttempt: guard(checkAttempt),
  fromName: guard(fromName),
  nameOf: guard(nameOf),
  suggest: guard(suggest),
  incomplete: guard(incomplete),
});

// LEW: build, draw, VE, ionic; the shape table and its operations; the
// several-centre builder and its drawing; the structure graph and its
// description; the period of an element; then structure, the builder's
// whole answer for a typed formula; then practice: the task a formula
// sets, the checks of its electron total and central atom, the tally of a
// drawing and the grade of a drawing; then the quiz: a whole quiz from a
// seed and a topic, one question of a kind, and the kinds (id, topic, the
// tab a question's link opens, the species or equations it asks about);
// then the shape at every centre of a structure graph, its polarity with
// the ΔEN thresholds it uses, and its 3D model;
// then the resonance hybrid of a set of forms and the drawings of the set
// with its hybrid; then Practice's levels, which its Draw-it questions
// share.
export const LEW = Object.freeze({
  build: guard(build),
  draw: guard(draw),
  VE,
  ionic: guard(ionic),
  SHAPES,
  shape: guard(shape),
  polar: guard(polar),
  shapeOf: guard(shapeOf),
  sketch: guard(sketch),
  buildMolecule: guard(buildMolecule),
  drawMolecule: guard(drawMolecule),
  graph: guard(graph),
  describe: guard(describe),
  period: guard(period),
  structure: guard(structure),
  task: guard(task),
  checkCount: guard(checkCount),
  checkCentral: guard(checkCentral),
  tally: guard(tally),
  grade: guard(grade),
  quiz: guard(quiz),
  quizQuestion: guard(quizQuestion),
  QUIZ_KINDS: KIND_LIST,
  centres: guard(centres),
  polarity: guard(polarity),
  BOND_KINDS,
  model: guard(model),
  hybrid: guard(hybrid),
  drawForms: guard(drawForms),
  PRACTICE_LEVELS,
});

export { ELS, TXT };
