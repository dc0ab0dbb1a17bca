// The first script defines ELS, BAL and LEW as plain page globals.
import test from 'node:test';
import assert from 'node:assert/strict';
import { loadEngines } from './page.mjs';

test('the first script defines ELS, BAL and LEW without touching the DOM', () => {
  const { ELS, BAL, LEW } = loadEngines();
  assert.ok(Array.isArray(ELS));
  assert.equal(typeof BAL, 'object');
  assert.equal(typeof LEW, 'object');
});

test('BAL exports its operations in the promised order', () => {
  const { BAL } = loadEngines();
  assert.deepEqual(Object.keys(BAL), ['parseEquation', 'parseSpecies', 'balance', 'eqHTML', 'atomTable',
    'oxNums', 'fmtON', 'halfMethod', 'fHTML', 'spHTML', 'hh', 'gcd', 'lcm', 'spText', 'oxChanges', 'skeleton']);
});
