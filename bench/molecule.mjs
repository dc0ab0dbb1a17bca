// LEW.buildMolecule + LEW.drawMolecule per input, on the assembled page in
// Node: the textbook table of several-centre species, 12-atom chains written
// both ways, and the slowest refusals. Median and 95th percentile per input.
// Usage: node bench/molecule.mjs [rounds, default 200]
import { performance } from 'node:perf_hooks';
import { loadEngines } from './realm.mjs';

const TABLE = ['H2O2', 'HOOH', 'N2H4', 'H2NNH2', 'C2H6', 'C2H4', 'CH2=CH2', 'C2H2', 'HC≡CH', 'C6H6', 'C2H5OH',
  'CH3CH2OH', 'CH3OCH3', 'CH3COOH', 'CH3NH2', 'CO(NH2)2', 'N2O4', 'CH3COO^-', 'S2O3^2-'];
const CHAINS = ['CH3(CH2)10CH3', 'HOCH2(CH2)8CH2OH', 'CH3CH2CH(CH3)CH2C(=O)CH2CH2OCH2CH2Cl', 'C12H26', 'C6H14', 'C2H6O'];
const REFUSED = ['C12H12', 'C6H12O6', 'B2H6', 'C13H28'];
const rounds = Number(process.argv[2]) || 200;

const { LEW } = loadEngines();

// Returns the q-quantile of a sorted list (nearest rank).
const quant = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
const ms = (x) => x.toFixed(3).padStart(8);

// Returns [median, p95] in ms of one build and draw of f (or its refusal).
function time(f, n) {
  const once = () => {
    try {
      const r = LEW.buildMolecule(f);
      return LEW.drawMolecule(r, f).length;
    } catch (e) {
      return e.message.length;
    }
  };
  for (let i = 0; i < 5; i++) once();
  const t = [];
  for (let i = 0; i < n; i++) {
    const t0 = performance.now();
    once();
    t.push(performance.now() - t0);
  }
  t.sort((a, b) => a - b);
  return [quant(t, 0.5), quant(t, 0.95)];
}

for (const [name, list, n] of [['textbook table', TABLE, rounds], ['12-atom and searched chains', CHAINS, Math.ceil(rounds / 4)],
  ['refusals', REFUSED, Math.ceil(rounds / 20)]]) {
  console.log(`${name}: build + draw, ms (median, p95)`);
  const all = [];
  for (const f of list) {
    const [med, p95] = time(f, n);
    all.push(p95);
    console.log(`  ${f.padEnd(40)} ${ms(med)} ${ms(p95)}`);
  }
  all.sort((a, b) => a - b);
  console.log(`  ${'largest p95'.padEnd(40)} ${''.padStart(8)} ${ms(all[all.length - 1])}`);
}
