// The engines' public surface: the objects index.js builds, and the same
// objects as the assembled page's first script puts them on the page.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import vm from 'node:vm';
import { ELS, TXT, BAL, LEW } from '../../page/engine/index.js';
import { PAGE_FILE } from '../paths.mjs';

// Each public object → its members, in the order it promises.
const SURFACE = {
  TXT: ['excerpt', 'visible', 'html'],
  BAL: ['parseEquation', 'parseSpecies', 'balance', 'eqHTML', 'atomTable', 'oxNums', 'fmtON', 'halfMethod',
    'fHTML', 'spHTML', 'hh', 'gcd', 'lcm', 'spText', 'oxChanges', 'skeleton',
    'redox', 'checkAttempt', 'fromName', 'nameOf', 'suggest', 'incomplete'],
  LEW: ['build', 'draw', 'VE', 'ionic', 'SHAPES', 'shape', 'polar', 'shapeOf', 'sketch', 'buildMolecule',
    'drawMolecule', 'graph', 'describe', 'period', 'structure', 'task', 'checkCount', 'checkCentral', 'tally',
    'grade', 'quiz', 'quizQuestion', 'QUIZ_KINDS', 'centres', 'polarity', 'BOND_KINDS', 'model', 'hybrid',
    'drawForms', 'PRACTICE_LEVELS'],
};

test('ELS is the element table; TXT, BAL and LEW are frozen, with their members in the promised order', () => {
  assert.ok(Array.isArray(ELS) && ELS.length === 86);
  for (const [name, obj] of Object.entries({ TXT, BAL, LEW })) {
    assert.deepEqual(Object.keys(obj), SURFACE[name], name);
    assert.ok(Object.isFrozen(obj), `${name} is frozen`);
  }
});

// Inputs the smoke test runs through both copies of the engines.
const SMOKE = [
  ['BAL.balance', (E) => { const { L, R } = E.BAL.parseEquation('C3H8 + O2 -> CO2 + H2O'); return E.BAL.balance(L, R); }],
  ['BAL.oxNums', (E) => E.BAL.oxNums(E.BAL.parseSpecies('Cr2O7^2-'))],
  ['BAL.halfMethod', (E) => { const { L, R } = E.BAL.parseEquation('MnO4^- + Fe^2+ -> Mn^2+ + Fe^3+'); return E.BAL.halfMethod(L, R, 'acidic').steps; }],
  ['LEW.build', (E) => E.LEW.draw(E.LEW.build(E.BAL.parseSpecies('SO4^2-')).octet, 'SO4')],
  ['LEW.buildMolecule', (E) => E.LEW.drawMolecule(E.LEW.buildMolecule('CH3COOH'), 'CH3COOH')],
  ['LEW.ionic', (E) => E.LEW.ionic(E.BAL.parseSpecies('Na2SO4')).ions.map((x) => x.text)],
  ['LEW.structure', (E) => E.LEW.structure('HNO3').forms.length],
  ['LEW.quiz', (E) => E.LEW.quiz(7, 'all')],
  ['TXT.excerpt', (E) => E.TXT.excerpt('x'.repeat(100))],
];

test('the assembled page\'s first script puts the same engines on the page, touching no DOM', () => {
  const html = fs.readFileSync(PAGE_FILE, 'utf8');
  const blocks = [...html.matchAll(/<script[^>]*>\n([\s\S]*?)<\/script>/g)].map((m) => m[1]);
  assert.equal(blocks.length, 3, 'the engines, the views and the starter');
  // A context with no document: the engines must run anywhere.
  const ctx = vm.createContext({});
  vm.runInContext(blocks[0], ctx, { filename: 'engine.js' });
  const page = vm.runInContext('({ ELS, TXT, BAL, LEW })', ctx);
  for (const [name, members] of Object.entries(SURFACE)) assert.deepEqual(Object.keys(page[name]), members, name);
  assert.equal(page.ELS.length, ELS.length);
  for (const [what, run] of SMOKE) {
    assert.equal(JSON.stringify(run(page)), JSON.stringify(run({ ELS, TXT, BAL, LEW })), what);
  }
});
