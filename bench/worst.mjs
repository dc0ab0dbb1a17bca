// The slowest engine calls: each engine entry point run once, warm, on every
// input of a seeded generated corpus (formulas the parser accepts, from
// textbook ones to long chains and condensed formulas of up to about 33 atoms, and equations made of them), printing per
// entry the max and p99 wall-clock time; then the 20 slowest inputs of
// LEW.buildMolecule and LEW.drawMolecule re-timed (median of 5 calls each).
// Figures, never pass or fail: wall-clock time on a shared machine varies.
import { performance } from 'node:perf_hooks';
import { loadEngines } from './realm.mjs';
import { prng } from '../tests/engine/prng.mjs';

const { BAL, LEW } = loadEngines();
const N = Number(process.env.KVH_WORST_N || 3000);

// The inputs the issue on blocking named, then generated formulas.
const NAMED = ['O12H27+', 'C11H', 'C9H17', 'C12H26', 'C7H8', 'C11H24', 'C6H12O6', 'C12H22O11', 'C10H8', 'N12H14',
  'CH3CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH3', 'CH3(CH2)10CH3', 'C6H5CH2CH2CH2CH2CH2OH', 'CH3CH(OH)CH(OH)CH(OH)CH(OH)CH2OH'];
const ELS = ['C', 'C', 'C', 'H', 'H', 'O', 'O', 'N', 'S', 'P', 'F', 'Cl', 'Br', 'B', 'Si', 'Se'];

// Returns a generated formula of 1 to 12 heavy-atom kinds with counts, and
// sometimes a charge.
function formula(rnd) {
  let s = '';
  const kinds = 1 + Math.floor(rnd() * 4);
  for (let k = 0; k < kinds; k++) {
    s += ELS[Math.floor(rnd() * ELS.length)];
    if (rnd() < 0.7) s += String(1 + Math.floor(rnd() * (rnd() < 0.3 ? 30 : 8)));
  }
  if (rnd() < 0.15) s += ['^+', '^-', '^2-'][Math.floor(rnd() * 3)];
  return s;
}

// Condensed units: a chain of them between CH3 ends fixes its skeleton.
const UNITS = ['CH2', 'CH2', 'CH(OH)', 'C(=O)', 'NH', 'O', 'CH(CH3)', 'C(CH3)2', 'CH(Cl)', 'CH=CH', 'C(NH2)', 'S'];

// Returns a generated condensed formula of up to about 33 atoms.
function condensed(rnd) {
  let s = 'CH3';
  const n = 2 + Math.floor(rnd() * 9);
  for (let k = 0; k < n; k++) s += UNITS[Math.floor(rnd() * UNITS.length)];
  return s + 'CH3';
}

// Returns the wall-clock milliseconds of one call of fn; a refusal counts.
function time(fn) {
  const t0 = performance.now();
  try { fn(); } catch { /* a refusal is an outcome like any other */ }
  return performance.now() - t0;
}

const rnd = prng(2037);
const texts = [...NAMED];
while (texts.length < N) {
  const f = rnd() < 0.15 ? condensed(rnd) : formula(rnd);
  try { BAL.parseSpecies(f); texts.push(f); } catch { /* only what the parser accepts */ }
}
const eqs = [];
for (let i = 0; i < N / 4; i++) eqs.push(texts[i] + ' + O2 -> CO2 + H2O');

const times = new Map();
// Records one time of entry name for input text.
const note = (name, text, ms) => {
  if (!times.has(name)) times.set(name, []);
  times.get(name).push([ms, text]);
};
for (const t of texts) {
  let sp = null;
  note('parseSpecies', t, time(() => { sp = BAL.parseSpecies(t); }));
  note('oxNums', t, time(() => BAL.oxNums(sp)));
  note('ionic', t, time(() => LEW.ionic(sp)));
  let r = null;
  note('build', t, time(() => { r = LEW.build(sp); }));
  if (r) note('draw', t, time(() => LEW.draw(r.octet, r.info(r.octet), r.charge, t)));
  let m = null;
  note('buildMolecule', t, time(() => { m = LEW.buildMolecule(t); }));
  if (m) note('drawMolecule', t, time(() => LEW.drawMolecule(m, t)));
}
for (const q of eqs) {
  let e = null;
  note('parseEquation', q, time(() => { e = BAL.parseEquation(q); }));
  if (!e) continue;
  note('balance', q, time(() => BAL.balance(e.L, e.R)));
  note('halfMethod', q, time(() => BAL.halfMethod(e.L, e.R, 'acidic')));
}

console.log(`${texts.length} formulas, ${eqs.length} equations; ms per call, one call each`);
console.log('entry'.padEnd(15) + 'p99'.padStart(9) + 'max'.padStart(9) + '  slowest input');
for (const [name, list] of times) {
  list.sort((a, b) => a[0] - b[0]);
  const p99 = list[Math.min(list.length - 1, Math.floor(list.length * 0.99))][0];
  const [max, at] = list.at(-1);
  console.log(name.padEnd(15) + p99.toFixed(2).padStart(9) + max.toFixed(2).padStart(9) + '  ' + at);
}
for (const name of ['buildMolecule', 'drawMolecule']) {
  console.log(`\n${name}: the 20 slowest inputs re-timed (median of 5, ms)`);
  const slow = (times.get(name) || []).slice(-20).reverse();
  for (const [, text] of slow) {
    const m = name === 'drawMolecule' ? LEW.buildMolecule(text) : null;
    const fn = name === 'drawMolecule' ? () => LEW.drawMolecule(m, text) : () => LEW.buildMolecule(text);
    const ts = [1, 2, 3, 4, 5].map(() => time(fn)).sort((a, b) => a - b);
    console.log(ts[2].toFixed(2).padStart(9) + '  ' + text);
  }
}
