// Figures for BAL.parseSpecies: typical formulas, and long adversarial texts
// at growing lengths, to show the time per call grows linearly with length
// (the "×4" column stays near 4 when the length is multiplied by 4).
// Run: node bench/formula.mjs (after building the page).
import { performance } from 'node:perf_hooks';
import { loadEngines } from '../tests/engine/page.mjs';

const { BAL } = loadEngines();

// Returns milliseconds per parse of s (refusals included): the fastest of
// seven batches, since the machine is shared and interference only adds time.
function time(s) {
  const once = () => {
    try {
      BAL.parseSpecies(s);
    } catch {
      // a refusal is an outcome like any other
    }
  };
  const batch = (reps) => {
    const t0 = performance.now();
    for (let i = 0; i < reps; i++) once();
    return performance.now() - t0;
  };
  let reps = 1;
  while (batch(reps) < 10) reps *= 2;
  let best = Infinity;
  for (let k = 0; k < 7; k++) best = Math.min(best, batch(reps) / reps);
  return best;
}

const typical = ['SO4^2-', 'CuSO₄·5H₂O', '[Fe(CN)6]^{3-}', 'Na2CO3·1.5H2O2', 'H2O$', 'e-'];
console.log('typical formulas, µs per parse');
for (const s of typical) console.log(`  ${s.padEnd(16)} ${(time(s) * 1000).toFixed(2)}`);

const families = {
  'sign run, not at end': (n) => '+-'.repeat(n / 2) + 'x',
  'unclosed ^{': (n) => '^{'.repeat(n / 2),
  'caret, whitespace': (n) => '^ '.repeat(n / 2) + 'x',
  'carets and digits': (n) => '^1'.repeat(n / 2) + '^',
  'digits and dots': (n) => '1.'.repeat(n / 2) + '5H',
  'whitespace inside': (n) => 'H' + ' '.repeat(n) + 'O',
  'state look-alikes': (n) => '(s)'.repeat(n / 3) + 'x',
  'nested brackets': (n) => '(H'.repeat(n / 4) + ')2'.repeat(n / 4),
  'superscripts': (n) => '²⁻'.repeat(n / 2),
  'formula': (n) => 'CuSO4·5H2O·'.repeat(n / 11) + 'H2O',
};
const sizes = [1000, 4000, 16000, 64000];
console.log(`\nadversarial texts, ms per parse at lengths ${sizes.join(', ')}; ×4 = last / previous`);
for (const [name, make] of Object.entries(families)) {
  const ms = sizes.map((n) => time(make(n)));
  const ratio = ms[ms.length - 1] / ms[ms.length - 2];
  console.log(`  ${name.padEnd(22)} ${ms.map((x) => x.toFixed(3).padStart(8)).join(' ')}   ×4 ${ratio.toFixed(1)}`);
}
