// Bounded cost of the equation engines (loaded in this realm by realm.mjs)
// on hostile input: balance and halfMethod on families of equations built
// to make elimination work
// hardest (every species holding many elements with large counts, or long
// decimals), at growing numbers of substances up to the limit of 20 and past
// it, where the answer is the limit's message. Prints the median and 95th
// percentile in ms per family and size, of the engine call alone (parsing
// is linear in the text and measured by formula.mjs and balance.mjs), as
// wall-clock time and as the process's CPU time, which a machine busy with
// other work inflates less.
// Usage: node bench/limits.mjs [runs per size, default 21]
import { loadEngines } from './realm.mjs';
import { prng } from '../tests/engine/prng.mjs';

const { BAL, ELS } = loadEngines();
const runs = Number(process.argv[2]) || 21;
const SIZES = [4, 8, 12, 16, 20, 21, 100, 1000];
const SYMS = ELS.map((e) => e.s);

// Returns n species texts made by sp(rnd, i), joined half and half.
function equation(n, sp, seed) {
  const rnd = prng(seed);
  const all = Array.from({ length: n }, (_, i) => sp(rnd, i));
  const h = Math.max(1, n >> 1);
  return `${all.slice(0, h).join(' + ')} -> ${all.slice(h).join(' + ')}`;
}
// Returns a random whole number from 1 to top.
const count = (rnd, top) => 1 + Math.floor(rnd() * top);

const FAMILIES = {
  // 86 elements in every species, counts up to 15 digits: the most rows
  // and the largest numbers elimination meets.
  'balance, 86 elements, 15-digit counts': ['balance',
    (rnd) => SYMS.map((s) => s + count(rnd, 999999999999999)).join('')],
  // As many elements as species, 6-digit counts: square, full rank.
  'balance, n elements, 6-digit counts': ['balance',
    (rnd, i, n = 20) => SYMS.slice(0, n).map((s) => s + count(rnd, 999999)).join('')],
  // Hydrates with 15-digit decimal multipliers.
  'balance, 15-digit decimal hydrates': ['balance',
    (rnd) => `CaCl${count(rnd, 9)}·0.${String(count(rnd, 9999999999999)).padStart(13, '0')}1H2O`],
  // A redox pair buried in spectators and water with large counts.
  'halfMethod, redox among spectators': ['halfMethod',
    (rnd, i) => (i === 0 ? 'MnO4^-' : i === 1 ? 'Fe^2+' : i === 2 ? 'Mn^2+' : i === 3 ? 'Fe^3+'
      : `K${count(rnd, 999999)}Na${count(rnd, 999999)}S${count(rnd, 999999)}O${count(rnd, 999999)}`)],
  // Every species iron with another element, counts large: long halves.
  'halfMethod, long halves': ['halfMethod',
    (rnd, i) => `Fe${count(rnd, 99999)}${SYMS[5 + (i % 40)]}${count(rnd, 99999)}O${count(rnd, 99999)}^${count(rnd, 9)}+`],
};

// Returns the ms one call of the family's engine takes on the parsed eq (a
// refusal is an outcome like any other), and the outcome's first words.
function once(engine, eq) {
  const { L, R } = BAL.parseEquation(eq);
  const c0 = process.cpuUsage();
  const t0 = process.hrtime.bigint();
  let out;
  try {
    const r = engine === 'balance' ? BAL.balance(L, R) : BAL.halfMethod(L, R, 'acidic');
    out = r.coef ? 'coefficients' : r.multi ? `${r.dim} free` : 'balanced';
  } catch (e) {
    out = e.message;
  }
  const wall = Number(process.hrtime.bigint() - t0) / 1e6;
  const c = process.cpuUsage(c0);
  return [wall, (c.user + c.system) / 1e3, out];
}

// Returns the q-quantile of a sorted list (nearest rank).
const quant = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];

// Warm the engines up on the smallest sizes first.
for (const [engine, sp] of Object.values(FAMILIES)) for (let k = 0; k < 20; k++) once(engine, equation(8, sp, k));

// Returns the table cell of a list of ms: median/p95.
const cell = (ms) => {
  ms.sort((a, b) => a - b);
  return `${quant(ms, 0.5).toFixed(1)}/${quant(ms, 0.95).toFixed(1)}`.padStart(13);
};

const rows = [];
for (const [name, [engine, sp]] of Object.entries(FAMILIES)) {
  const wall = [], cpu = [];
  let at20 = '';
  for (const n of SIZES) {
    const w = [], c = [];
    for (let k = 0; k < runs; k++) {
      const [tw, tc, out] = once(engine, equation(n, sp, 1000 * n + k));
      w.push(tw);
      c.push(tc);
      if (n === 20) at20 = out;
    }
    wall.push(cell(w));
    cpu.push(cell(c));
  }
  rows.push([name, wall, cpu, at20]);
}
for (const [title, i] of [['wall-clock', 1], ['CPU time', 2]]) {
  console.log(`\n${title}, ms per engine call: median/p95 over ${runs} equations of each size`);
  console.log(`${'family'.padEnd(40)} ${SIZES.map((n) => String(n).padStart(13)).join('')}`);
  for (const r of rows) console.log(`${r[0].padEnd(40)} ${r[i].join('')}`);
}
console.log('\noutcome at 20 substances:');
for (const r of rows) console.log(`  ${r[0].padEnd(40)} ${r[3].slice(0, 70)}`);
