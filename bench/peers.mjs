// parseEquation + balance against two npm balancers, reaction-balancer and
// chem-eb, all three in this realm, on the neutral equations of the shared
// corpus that all three balance, and only after each peer's answer has been
// checked against ours. One run: per equation, the median time per call of
// each (blocks interleaved, so load on the machine falls on all three
// alike), then the median of the per-equation ratios and the ratio of the
// summed medians.
// Usage: node bench/peers.mjs [blocks per equation, default 15]
import fs from 'node:fs';
import path from 'node:path';
import Module, { createRequire } from 'node:module';
import { loadEngines, calibrate, block, stats, us } from './realm.mjs';
import { CORPUS } from './corpus.mjs';

const require = createRequire(import.meta.url);
const { BAL } = loadEngines();
const nblocks = Number(process.argv[2]) || 15;

// reaction-balancer says "type": "module" but is written as CommonJS, so it
// is compiled as CommonJS here, with its own dependencies resolvable.
function loadCommonJS(name) {
  const file = require.resolve(name);
  const m = new Module(file);
  m.filename = file;
  m.paths = Module._nodeModulePaths(path.dirname(file));
  m._compile(fs.readFileSync(file, 'utf8'), file);
  return m.exports;
}
const reactionBalancer = loadCommonJS('reaction-balancer');
const chemEb = require('chem-eb');

// Returns the species texts of each side of an equation as typed.
const sides = (eq) => eq.split('->').map((s) => s.split(' + ').map((t) => t.trim()));

// Each runner returns the coefficients, reactants then products.
const ours = (eq) => {
  const { L, R } = BAL.parseEquation(eq);
  return BAL.balance(L, R).coef;
};
const rb = (eq) => {
  const [reactants, products] = sides(eq);
  const m = reactionBalancer({ reactants, products });
  return [...reactants, ...products].map((s) => m.get(s));
};
const ce = (eq) => {
  const out = chemEb(eq).outChem;
  return out.split(/ = | \+ /).map((t) => Number(/^\d*/.exec(t)[0] || 1));
};
const RUNNERS = { ours, 'reaction-balancer': rb, 'chem-eb': ce };

// reaction-balancer exhausts the heap (a fatal error, not an exception) on
// this one, so it is never handed to the peers.
const SKIP = new Set(['[Cr(N2H4CO)6]4[Cr(CN)6]3 + KMnO4 + H2SO4 -> K2Cr2O7 + MnSO4 + CO2 + KNO3 + K2SO4 + H2O']);
// The neutral equations, without hydrate dots, that every runner balances to
// our coefficients.
const same = (a, b) => Array.isArray(a) && Array.isArray(b) && a.length === b.length && a.every((x, i) => x === b[i]);
const corpus = CORPUS.filter((eq) => {
  if (SKIP.has(eq) || /[\^·]|e-/.test(eq) || !eq.includes(' -> ')) return false;
  try {
    const want = ours(eq);
    return Object.values(RUNNERS).every((run) => same(run(eq), want));
  } catch {
    return false;
  }
});

console.log(`${corpus.length} of ${CORPUS.length} corpus equations are neutral and balanced alike by all three; ` +
  `${nblocks} interleaved blocks each, CPU µs per call (median)`);
console.log(`${'equation'.padEnd(48)} ${'ours'.padStart(9)} ${'r-b'.padStart(9)} ${'chem-eb'.padStart(9)}   ×r-b  ×chem-eb`);
// Warm-up, so no runner is timed while it is still being compiled.
for (let i = 0; i < 30; i++) for (const eq of corpus) for (const run of Object.values(RUNNERS)) run(eq);
const ratios = { 'reaction-balancer': [], 'chem-eb': [] };
const sums = { ours: 0, 'reaction-balancer': 0, 'chem-eb': 0 };
for (const eq of corpus) {
  const fns = Object.fromEntries(Object.entries(RUNNERS).map(([k, run]) => [k, () => run(eq)]));
  const reps = Object.fromEntries(Object.entries(fns).map(([k, fn]) => [k, calibrate(fn, 20, 0)]));
  const times = { ours: [], 'reaction-balancer': [], 'chem-eb': [] };
  for (let b = 0; b < nblocks; b++) for (const k of Object.keys(fns)) times[k].push(block(fns[k], reps[k]));
  const med = Object.fromEntries(Object.entries(times).map(([k, xs]) => [k, stats(xs).median]));
  for (const k of Object.keys(sums)) sums[k] += med[k];
  for (const k of Object.keys(ratios)) ratios[k].push(med[k] / med.ours);
  const name = eq.length > 47 ? eq.slice(0, 46) + '…' : eq;
  console.log(`${name.padEnd(48)} ${us(med.ours)} ${us(med['reaction-balancer'])} ${us(med['chem-eb'])}` +
    `  ${(med['reaction-balancer'] / med.ours).toFixed(1).padStart(5)}  ${(med['chem-eb'] / med.ours).toFixed(1).padStart(7)}`);
}
for (const k of Object.keys(ratios)) {
  const r = stats(ratios[k]);
  console.log(`${k}: median per-equation ratio ${r.median.toFixed(2)}× (p95 ${r.p95.toFixed(2)}×), ` +
    `ratio of summed medians ${(sums[k] / sums.ours).toFixed(2)}×`);
}
