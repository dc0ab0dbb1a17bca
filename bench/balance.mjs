// parseEquation then balance over the fixed corpus of 50 equations of mixed
// size (corpus.mjs), on the assembled page loaded in this realm
// (realm.mjs): CPU time per equation, median and p95 of blocks; then the
// time for long typed equations at growing lengths.
// Usage: node bench/balance.mjs [blocks, default 15]
import { loadEngines, blocks, stats, us } from './realm.mjs';
import { CORPUS } from './corpus.mjs';


const { BAL } = loadEngines();
const n = Number(process.argv[2]) || 15;

// Balances the whole corpus once; returns how many came out balanced.
function pass() {
  let ok = 0;
  for (const eq of CORPUS) {
    try {
      const { L, R } = BAL.parseEquation(eq);
      if (BAL.balance(L, R).coef) ok++;
    } catch {
      // Counted by the check below; timing covers failures too.
    }
  }
  return ok;
}

console.log(`corpus: ${CORPUS.length} equations, ${pass()} with unique coefficients`);
const t = stats(blocks(pass, n));
console.log(`parseEquation + balance, CPU µs per equation over ${n} blocks: ` +
  `median ${us(t.median / CORPUS.length, 0)}, p95 ${us(t.p95 / CORPUS.length, 0)} ` +
  `(${Math.round(CORPUS.length / t.median * 1000)} equations/s at the median)`);

// Returns milliseconds to parse and balance eq (refusals included): the
// fastest of three runs, since the machine is shared.
function time(eq) {
  let best = Infinity;
  for (let k = 0; k < 3; k++) {
    const t0 = process.hrtime.bigint();
    try {
      const { L, R } = BAL.parseEquation(eq);
      BAL.balance(L, R);
    } catch {
      // a refusal is an outcome like any other
    }
    best = Math.min(best, Number(process.hrtime.bigint() - t0) / 1e6);
  }
  return best;
}

// Long typed equations, at lengths growing fourfold: the "×4" column stays
// near 4 while the time per equation grows linearly with its length.
const families = {
  'whitespace inside': (n) => `H2${' '.repeat(n)}+ O2 -> H2O`,
  'many species': (n) => `${Array(Math.ceil(n / 5)).fill('H2').join(' + ')} -> H`,
  'many, compact': (n) => `${Array(Math.ceil(n / 3)).fill('H2').join('+')}=H`,
  'many products': (n) => `H2 + O2 -> ${Array(Math.ceil(n / 6)).fill('H2O').join(' + ')}`,
  'spaced pluses': (n) => `H2 ${'+ '.repeat(n / 2)}O2 -> H2O`,
};
const sizes = [1000, 4000, 16000, 64000];
console.log(`\nlong equations, ms each at lengths ${sizes.join(', ')}; ×4 = last / previous`);
for (const [name, make] of Object.entries(families)) {
  const ms = sizes.map((n) => time(make(n)));
  const ratio = ms[ms.length - 1] / ms[ms.length - 2];
  console.log(`  ${name.padEnd(18)} ${ms.map((x) => x.toFixed(2).padStart(8)).join(' ')}   ×4 ${ratio.toFixed(1)}`);
}
