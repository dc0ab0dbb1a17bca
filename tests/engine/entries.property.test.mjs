// Every engine entry point on generated text: each answers with a result or
// throws an Error carrying a message for the user, never a TypeError, a
// RangeError or something that is not an Error (an internal fault, which
// the public objects mark `fault`), over 25,000 seeded inputs, a few
// seconds (KVH_FUZZ_N=100000 for the long run). The inputs lean to formulas
// that parse, so the builders, drawings and the equation methods behind the
// parser are reached.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL, LEW } from '../../page/engine/index.js';
import { prng } from './prng.mjs';

const N = Number(process.env.KVH_FUZZ_N || 25000);
const ELEMENTS = ['H', 'H', 'C', 'C', 'N', 'O', 'O', 'F', 'Cl', 'S', 'P', 'Br', 'I', 'Xe', 'B', 'Be', 'Al', 'Si', 'Na', 'K',
  'Ca', 'Mg', 'Li', 'Fe', 'Ti', 'Cu', 'Zn', 'He', 'Ne', 'Ga', 'In', 'Se', 'Kr', 'Mn', 'Cr', 'Ag', 'Pb', 'Cs', 'Zz', 'e'];
const NOISE = ['(', ')', '[', ']', '-', '=', '#', '≡', '^', '+', '-', '^2-', '^+', '^3+', '(aq)', '(s)', '·', '.', ' ',
  '0', '₂', '⁻', '²⁺', '\u000b', '<', '&', '"', '\u0000', '😀'];

// Returns a generated formula text: element symbols with counts, now and
// then a bracket, bond sign, charge, state or noise piece.
function formula(rnd) {
  const pick = (xs) => xs[Math.floor(rnd() * xs.length)];
  let s = '';
  const n = 1 + Math.floor(rnd() * (rnd() < 0.1 ? 14 : 5));
  for (let k = 0; k < n; k++) {
    s += pick(ELEMENTS);
    const r = rnd();
    if (r < 0.45) s += String(1 + Math.floor(rnd() * (rnd() < 0.1 ? 30 : 6)));
    else if (r < 0.5) s += '0';
    if (rnd() < 0.08) s += pick(NOISE);
  }
  const c = rnd();
  if (c < 0.1) s += pick(['^-', '^2-', '^+', '^3-', '-', '+', '2-', '^9+']);
  if (rnd() < 0.03) s += pick(['(aq)', '(s)', '(g)']);
  return s;
}

// Returns the fault of calling f, or null when it returned or threw an
// ordinary Error with a message.
function fault(f) {
  try {
    f();
    return null;
  } catch (e) {
    if (!(e instanceof Error) || e.fault || e instanceof TypeError || e instanceof RangeError || !e.message) return e;
    return /Internal error|Cannot read propert|is not a function|is not iterable|undefined/.test(e.message) ? e : null;
  }
}

test('every entry point answers each generated input with a result or a message', () => {
  const rnd = prng(37);
  const seen = new Map();
  // Records the first input at which entry `name` faulted.
  const note = (name, input, e) => { if (e && !seen.has(name)) seen.set(name, [input, String(e && e.stack || e)]); };
  for (let i = 0; i < N; i++) {
    const a = formula(rnd);
    const b = formula(rnd);
    let sp = null;
    note('parseSpecies', a, fault(() => { sp = BAL.parseSpecies(a); }));
    // The forgiving readings see the text in other cases too.
    const cased = rnd() < 0.5 ? a.toLowerCase() : a;
    note('suggest', cased, fault(() => BAL.suggest(cased)));
    note('fromName', cased, fault(() => BAL.fromName(cased)));
    note('incomplete', cased, fault(() => BAL.incomplete(cased, rnd() < 0.5 ? 'species' : 'equation')));
    if (sp) note('nameOf', a, fault(() => BAL.nameOf(sp)));
    note('oxNums', a, sp && fault(() => BAL.oxNums(sp)));
    note('ionic', a, sp && fault(() => LEW.ionic(sp)));
    let r = null;
    note('build', a, sp && fault(() => { r = LEW.build(sp); }));
    if (r) {
      for (const s of [r.octet, r.fcmin]) {
        if (!s) continue;
        note('draw', a, fault(() => LEW.draw(s, r.info(s), r.charge, a)));
        note('graph/describe', a, fault(() => LEW.describe(LEW.graph(s, r.info(s), r.charge))));
        note('shapeOf', a, fault(() => LEW.shapeOf(s, sp)));
      }
      // The octet and expanded structures share their atoms: a set of forms
      // for the hybrid's arithmetic (or, with different atoms, a refusal).
      const set = [r.octet, r.fcmin].filter(Boolean).map((s) => LEW.graph(s, r.info(s), r.charge));
      note('hybrid', a, fault(() => LEW.hybrid(set)));
      note('drawForms', a, fault(() => LEW.drawForms(set, r.charge, a)));
    }
    // A several-centre search may cost up to its work bound, so it sees every tenth input.
    if (i % 10 === 0) {
      let m = null;
      note('buildMolecule', a, fault(() => { m = LEW.buildMolecule(a); }));
      if (m) note('drawMolecule', a, fault(() => LEW.drawMolecule(m, a)));
      note('structure', a, fault(() => LEW.structure(a, { quick: true })));
      if (m && m.expanded) note('drawForms', a, fault(() => LEW.drawForms([m, { ...m.expanded, charge: m.charge }], m.charge, a)));
    }
    const eq = a + (rnd() < 0.5 ? ' + ' + formula(rnd) : '') + ' -> ' + b;
    let e = null;
    note('parseEquation', eq, fault(() => { e = BAL.parseEquation(eq); }));
    if (e) {
      let bal = null;
      note('balance', eq, fault(() => { bal = BAL.balance(e.L, e.R); }));
      if (bal && bal.coef) note('oxChanges', eq, fault(() => BAL.oxChanges(e.L, e.R)));
      if (i % 4 === 0) {
        const medium = rnd() < 0.5 ? 'acidic' : 'basic';
        note('halfMethod', eq, fault(() => BAL.halfMethod(e.L, e.R, medium)));
        note('redox', eq, fault(() => BAL.redox(e.L, e.R, medium)));
        const typed = e.L.concat(e.R).map(() => Math.floor(rnd() * 4));
        note('checkAttempt', eq, fault(() => BAL.checkAttempt(e.L, e.R, typed)));
      }
    }
  }
  assert.deepEqual([...seen], []);
});
