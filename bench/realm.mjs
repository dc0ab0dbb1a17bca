// Shared by the benchmarks: loads the engines the way the page does, by
// running the assembled page's first script in this realm (a separate
// node:vm context makes every global lookup far slower and would understate
// the engines), and times calls in blocks, reporting medians and p95.
import vm from 'node:vm';
import { performance } from 'node:perf_hooks';
import fs from 'node:fs';
import { PAGE_FILE } from '../tests/paths.mjs';
import { CORPUS } from './corpus.mjs';
import { QUIZ, EXAMPLES } from './textbook.mjs';

let engines = null;

// Returns the text of the assembled page's first script block, the engines.
function firstScript() {
  const m = /<script[^>]*id="kvh-engines">\n([\s\S]*?)<\/script>/.exec(fs.readFileSync(PAGE_FILE, 'utf8'));
  if (!m) throw new Error(`${PAGE_FILE} has no script block`);
  return m[1];
}

// Returns milliseconds of this process's CPU time (user and system): on a
// shared, loaded machine time spent waiting for a core is not counted.
export const cpuMs = () => {
  const u = process.cpuUsage();
  return (u.user + u.system) / 1000;
};

// Returns { ELS, BAL, LEW, TXT } from the page's first script, run once in
// this realm, where it puts them on the global object.
// The engines are then run on the shared species and corpus for about
// 1.5 s of CPU: for a while after loading, compiling on other threads is
// charged to the process and inflated the first figures several times over.
export function loadEngines() {
  if (!engines) {
    vm.runInThisContext(firstScript(), { filename: 'engine.js' });
    const { ELS, BAL, LEW, TXT } = globalThis;
    engines = { ELS, BAL, LEW, TXT };
    const t0 = cpuMs();
    while (cpuMs() - t0 < 1500) {
      for (const f of [...QUIZ, ...EXAMPLES]) LEW.build(BAL.parseSpecies(f));
      for (const eq of CORPUS) {
        try {
          const { L, R } = BAL.parseEquation(eq);
          BAL.balance(L, R);
        } catch {
          // a refusal is an outcome like any other
        }
      }
    }
  }
  return engines;
}

// Returns how many calls of fn take about ms milliseconds of CPU time (at
// least 1), after calling it for about warm milliseconds so that it is
// timed compiled rather than while it is being compiled.
export function calibrate(fn, ms = 20, warm = 100) {
  const t0 = cpuMs();
  while (cpuMs() - t0 < warm) fn();
  let reps = 1;
  for (;;) {
    const t1 = cpuMs();
    for (let i = 0; i < reps; i++) fn();
    if (cpuMs() - t1 >= ms || reps >= 1 << 24) return reps;
    reps *= 2;
  }
}

// Returns the milliseconds per call of reps calls of fn, in one block, as
// CPU time, or as wall-clock time when wall is true.
export function block(fn, reps, wall = false) {
  const now = wall ? () => performance.now() : cpuMs;
  const t0 = now();
  for (let i = 0; i < reps; i++) fn();
  return (now() - t0) / reps;
}

// Returns the per-call milliseconds of n blocks of fn, each about ms long.
export function blocks(fn, n = 15, ms = 20, wall = false) {
  const reps = calibrate(fn, ms);
  return Array.from({ length: n }, () => block(fn, reps, wall));
}

// Returns the q-quantile (0 to 1) of a list of numbers, nearest rank.
export function quantile(xs, q) {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.max(0, Math.ceil(q * s.length) - 1))];
}

// Returns { median, p95 } of a list of numbers.
export const stats = (xs) => ({ median: quantile(xs, 0.5), p95: quantile(xs, 0.95) });

// Returns microseconds with two decimals, padded to width w.
export const us = (ms, w = 9) => (ms * 1000).toFixed(2).padStart(w);
