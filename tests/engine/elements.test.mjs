// The element table ELS, and BAL's lookup built from it as the parser sees it.
import test from 'node:test';
import assert from 'node:assert/strict';
import { ELS, BAL } from '../../page/engine/index.js';

// Symbol and electronegativity by period, "-" for none; a second, independent
// transcription of the table, so a slip in either shows.
const PERIODS = [
  'H 2.2 He -',
  'Li 0.98 Be 1.57 B 2.04 C 2.55 N 3.04 O 3.44 F 3.98 Ne -',
  'Na 0.93 Mg 1.31 Al 1.61 Si 1.9 P 2.19 S 2.58 Cl 3.16 Ar -',
  'K 0.82 Ca 1.0 Sc 1.36 Ti 1.54 V 1.63 Cr 1.66 Mn 1.55 Fe 1.83 Co 1.88 Ni 1.91 Cu 1.9 Zn 1.65 Ga 1.81 ' +
    'Ge 2.01 As 2.18 Se 2.55 Br 2.96 Kr 3.0',
  'Rb 0.82 Sr 0.95 Y 1.22 Zr 1.33 Nb 1.6 Mo 2.16 Tc 1.9 Ru 2.2 Rh 2.28 Pd 2.2 Ag 1.93 Cd 1.69 In 1.78 ' +
    'Sn 1.96 Sb 2.05 Te 2.1 I 2.66 Xe 2.6',
  'Cs 0.79 Ba 0.89 La 1.1 Ce 1.12 Pr 1.13 Nd 1.14 Pm 1.13 Sm 1.17 Eu 1.2 Gd 1.2 Tb 1.1 Dy 1.22 Ho 1.23 ' +
    'Er 1.24 Tm 1.25 Yb 1.1 Lu 1.27 Hf 1.3 Ta 1.5 W 2.36 Re 1.9 Os 2.2 Ir 2.2 Pt 2.28 Au 2.54 Hg 2.0 ' +
    'Tl 1.62 Pb 2.33 Bi 2.02 Po 2.0 At 2.2 Rn 2.2',
];
const NONMETALS = 'H He C N O F Ne P S Cl Ar Se Br Kr I Xe At Rn'.split(' ');
const METALLOIDS = 'B Si Ge As Sb Te'.split(' ');
const ADDED = 'Ra Ac Th Pa U Np Pu Am D T'.split(' ');

test('ELS: 86 records in order of Z, with their symbols and electronegativities', () => {
  const want = PERIODS.join(' ').split(' ').reduce((a, x, i, v) =>
    (i % 2 ? a : [...a, [x, v[i + 1] === '-' ? null : Number(v[i + 1])]]), []);
  assert.equal(ELS.length, 86);
  ELS.forEach((e, i) => {
    assert.deepEqual(Object.keys(e), ['s', 'n', 'm', 'Z', 'en'], `fields of ${e.s}`);
    assert.equal(e.Z, i + 1, `Z of ${e.s}`);
    assert.deepEqual([e.s, e.en], want[i], `entry ${i + 1}`);
  });
  assert.deepEqual(ELS.filter((e) => e.en === null).map((e) => e.s), ['He', 'Ne', 'Ar']);
});

test('ELS: classes and names', () => {
  for (const e of ELS) {
    const m = NONMETALS.includes(e.s) ? 'Nonmetal' : METALLOIDS.includes(e.s) ? 'Metalloid' : 'Metal';
    assert.equal(e.m, m, `class of ${e.s}`);
    assert.match(e.n, /^[A-Z][a-z]+$/, `name of ${e.s}`);
  }
  const named = Object.fromEntries(ELS.map((e) => [e.s, e.n]));
  const rows = [['H', 'Hydrogen'], ['Al', 'Aluminum'], ['S', 'Sulfur'], ['Cs', 'Cesium'],
    ['W', 'Tungsten'], ['Hg', 'Mercury'], ['Pb', 'Lead'], ['Rn', 'Radon']];
  for (const [s, n] of rows) assert.equal(named[s], n, `name of ${s}`);
  assert.equal(new Set(ELS.map((e) => e.n)).size, 86);
});

test('the parser knows exactly the 96 symbols of ELS, the heavy elements and D, T', () => {
  const upper = [...'ABCDEFGHIJKLMNOPQRSTUVWXYZ'];
  const candidates = upper.flatMap((a) => [a, ...[...'abcdefghijklmnopqrstuvwxyz'].map((b) => a + b)]);
  const known = candidates.filter((s) => {
    try {
      return BAL.parseSpecies(s).counts[s] === 1;
    } catch (e) {
      assert.equal(e.message, `Unknown element "${s}" in ${s}`);
      return false;
    }
  });
  assert.equal(known.length, 96);
  assert.deepEqual(known.sort(), [...ELS.map((e) => e.s), ...ADDED].sort());
  assert.ok(!known.includes('Fr'));
});
