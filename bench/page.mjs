// What a user of the page feels, in headless Chromium, side by side with
// the floors: the page's load against an empty page (DOMContentLoaded, a
// fresh browser for every load, alternating), its first paint and when its
// first screen is complete (the first result's 3D model drawn); each keystroke of a
// textbook corpus typed key by key into the builder and the Equations view
// (input event to laid-out output, the event's microtasks included)
// against a trivial input handler on the same page; the pieces the builder
// makes just after a result is painted (3D models, resonance forms), each
// one a task of its own; and the frames of a 3D model turned by dragging
// (frame start to redrawn and laid out). Median, p95 and max of each; the
// targets are printed beside them. Figures, never a pass or a fail.
// Usage: node bench/page.mjs [loads, default 11] [rounds of the corpus, default 3]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { launch, open } from '../tests/page/browser.mjs';
import { CORPUS } from './corpus.mjs';
import { EXAMPLES, QUIZ } from './textbook.mjs';

const loads = Number(process.argv[2]) || 11;
const rounds = Number(process.argv[3]) || 3;

// Species with more than one central atom: the textbook table, 12-atom
// chains and molecular formulas whose skeleton is searched.
const MOLECULES = ['H2O2', 'N2H4', 'C2H6', 'C2H4', 'C2H2', 'CH2=CH2', 'HC≡CH', 'C6H6', 'CH3CH2OH', 'CH3OCH3',
  'CH3COOH', 'CH3NH2', 'CO(NH2)2', 'N2O4', 'CH3COO^-', 'S2O3^2-', 'CH3CH2Cl', 'CH3NO2', 'HCOOH', 'CH3CHO',
  'CH3COCH3', 'C2H5OH', 'C6H5OH', 'C6H5CH3', 'CH2Cl2', 'CH3CN', 'N2H2', 'C2N2', 'HNCO', 'CH3SH',
  'CH3(CH2)10CH3', 'HOCH2(CH2)8CH2OH', 'CH3CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH3', 'C3H8', 'C4H10', 'C3H6',
  'C2H6O', 'C3H8O', 'C6H14', 'C12H26', 'C5H12', 'C4H8'];
// Textbook equations beyond the examples, typed as students type them.
const EQUATIONS = CORPUS.slice(0, 30);

// Returns the q-quantile of a sorted list (nearest rank).
const quant = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
// Returns "median / p95 / max" of a list of ms (dashes for an empty list:
// a page that puts nothing off).
function stats(list) {
  if (!list.length) return ['—', '—', '—'].map((x) => x.padStart(7)).join(' ');
  const s = list.slice().sort((a, b) => a - b);
  const f = (x) => x.toFixed(2).padStart(7);
  return `${f(quant(s, 0.5))} ${f(quant(s, 0.95))} ${f(s[s.length - 1])}`;
}
const row = (name, list, target = '') => console.log(`${name.padEnd(44)} ${stats(list)}   ${target}`);

// Returns { dcl, paint, done }: the ms from navigation start to the end of
// DOMContentLoaded of url, in a browser started for this load alone, to its
// first contentful paint, and to the first 3D model's arrival in the
// builder's output (null where there is none, as on the empty page).
async function loadOnce(url) {
  const browser = await launch();
  try {
    const page = await browser.ctx.newPage();
    await page.addInitScript(() => {
      new MutationObserver((_, obs) => {
        if (!document.querySelector('#lOut .m3d-box')) return;
        window.__modelAt = performance.now();
        obs.disconnect();
      }).observe(document, { childList: true, subtree: true });
    });
    await page.goto(url, { waitUntil: 'load' });
    if (await page.$('#lOut')) await page.waitForFunction(() => window.__modelAt !== undefined);
    return await page.evaluate(() => ({
      dcl: performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd,
      paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? null,
      done: window.__modelAt ?? null,
    }));
  } finally {
    await browser.close();
  }
}

// Types each text of texts key by key into the field `input` (ids), `rounds`
// times; returns, for every keystroke, the ms from the input event to the
// laid-out output `output` (the event's microtasks, such as mutation
// observers, included), and the slowest keystroke's text. Keys follow one
// another at once, as in fast typing, so what a view puts off until after
// the next frame is dropped by the next key; with `settle`, the page's
// put-off pieces are left to finish after each whole text, and their times
// are returned as `pieces` (each timer task the page ran meanwhile, with
// its layout, as timed by timeTasks).
/* global document, window, MutationObserver, PointerEvent, requestAnimationFrame -- used inside page.evaluate, which runs in the page */
function typeAll(page, { input, output, texts, rounds, settle = false }) {
  return page.evaluate(async ({ input, output, texts, rounds, settle }) => {
    const inp = document.getElementById(input);
    const out = document.getElementById(output);
    const times = [];
    const pieces = [];
    let worst = { ms: 0, text: '' };
    for (let k = 0; k < rounds; k++) {
      for (const text of texts) {
        for (let n = 1; n <= text.length; n++) {
          inp.value = text.slice(0, n);
          const t0 = performance.now();
          inp.dispatchEvent(new Event('input', { bubbles: true }));
          await null;
          void out.offsetHeight;
          const ms = performance.now() - t0;
          times.push(ms);
          if (ms > worst.ms) worst = { ms, text: inp.value };
        }
        if (settle) {
          window.__tasks = [];
          while (document.querySelector('[aria-busy="true"]')) await new Promise((f) => setTimeout(f, 5));
          pieces.push(...window.__tasks);
        }
      }
    }
    inp.value = '';
    inp.dispatchEvent(new Event('input', { bubbles: true }));
    return { times, worst, pieces };
  }, { input, output, texts, rounds, settle });
}

// Makes the page time each of its timer tasks, with the layout it leaves,
// into window.__tasks (the pieces a view makes after a result run so);
// returns nothing.
const timeTasks = (page) => page.evaluate(() => {
  const later = window.setTimeout;
  window.__tasks = [];
  window.setTimeout = (f, ms, ...args) => later(() => {
    const t0 = performance.now();
    f(...args);
    void document.body.offsetHeight;
    window.__tasks.push(performance.now() - t0);
  }, ms);
});

// Returns, for the same keystrokes as typeAll, the ms of a trivial handler
// (the text copied into an element) with its layout: the floor of any input.
async function trivial(page, texts, rounds) {
  await page.evaluate(() => {
    const inp = Object.assign(document.createElement('input'), { id: 'benchIn' });
    const out = Object.assign(document.createElement('p'), { id: 'benchOut' });
    document.body.append(inp, out);
    inp.addEventListener('input', () => { out.textContent = inp.value; });
  });
  const { times } = await typeAll(page, { input: 'benchIn', output: 'benchOut', texts, rounds });
  await page.evaluate(() => ['benchIn', 'benchOut'].forEach((id) => document.getElementById(id).remove()));
  return times;
}

// Returns the ms of each frame while a 3D model of text is dragged round
// in the builder (pointer events on its first model's box), or null when
// the page draws no 3D model.
async function dragFrames(page, text) {
  await page.evaluate((t) => {
    const inp = document.getElementById('lIn');
    inp.value = t;
    inp.dispatchEvent(new Event('input', { bubbles: true }));
  }, text);
  await page.waitForTimeout(300);
  const box = await page.$('#lOut .m3d-box');
  if (!box) return null;
  await box.scrollIntoViewIfNeeded();
  const b = await box.boundingBox();
  return page.evaluate(async ({ x, y }) => {
    const el = document.querySelector('#lOut .m3d-box');
    const fire = (type, px, py) => el.dispatchEvent(new PointerEvent(type, {
      bubbles: true, clientX: px, clientY: py, pointerId: 1, pointerType: 'mouse', buttons: 1, isPrimary: true }));
    const frames = [];
    fire('pointerdown', x, y);
    for (let k = 1; k <= 240; k++) {
      fire('pointermove', x + 40 * Math.sin(k / 10), y + 30 * Math.cos(k / 13));
      // Registered after the model's own frame callback, so it runs after
      // it: frame start to the model redrawn and laid out.
      frames.push(await new Promise((done) => requestAnimationFrame((start) => {
        void el.getBoundingClientRect().width;
        void document.body.offsetHeight;
        done(performance.now() - start);
      })));
    }
    fire('pointerup', x, y);
    return frames;
  }, { x: b.x + b.width / 2, y: b.y + b.height / 2 });
}

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kvh-bench-'));
const EMPTY = pathToFileURL(path.join(dir, 'empty.html')).href;
fs.writeFileSync(new URL(EMPTY), '<!doctype html><html lang="en"><meta charset="utf-8"><title>empty</title><p>empty</p></html>\n');

try {
  const species = [...new Set([...QUIZ, ...EXAMPLES, ...MOLECULES])];
  console.log(`page benchmark: ${loads} alternating loads, ${rounds} rounds of ${species.length} formulas and`
    + ` ${EQUATIONS.length} equations typed key by key; ms, median / p95 / max`);
  console.log(`${'measure'.padEnd(44)}  median     p95     max   target`);

  const empty = [];
  const full = [];
  for (let k = 0; k < loads; k++) {
    empty.push((await loadOnce(EMPTY)).dcl);
    full.push(await loadOnce((await import('../tests/page/browser.mjs')).PAGE_URL));
  }
  row('DOMContentLoaded, empty page', empty);
  const dcl = full.map((f) => f.dcl);
  const ratio = quant(dcl.slice().sort((x, y) => x - y), 0.5) / quant(empty.slice().sort((x, y) => x - y), 0.5);
  row('DOMContentLoaded, the page', dcl, `≤ 2× empty (now ${ratio.toFixed(2)}×)`);
  row('  first paint (the page\'s first text drawn)', full.map((f) => f.paint).filter((x) => x !== null));
  row('  first screen complete (its 3D model drawn)', full.map((f) => f.done));

  const browser = await launch();
  try {
    const page = await open(browser.ctx);
    const floor = await trivial(page, species, rounds);
    row('keystroke, trivial handler (floor)', floor);
    const b = await typeAll(page, { input: 'lIn', output: 'lOut', texts: species, rounds });
    row('keystroke, builder', b.times, 'p95 ≤ 16, max ≤ 50');
    console.log(`  slowest builder keystroke: ${b.worst.ms.toFixed(1)} ms on ${JSON.stringify(b.worst.text)}`);
    await timeTasks(page);
    const p = await typeAll(page, { input: 'lIn', output: 'lOut', texts: species, rounds: 1, settle: true });
    row('  piece made after a result, laid out', p.pieces, 'p95 ≤ 16, max ≤ 50');

    await page.click('.tab[data-tab="eq"]');
    const list = await page.$$eval('#pane-eq .ex button', (bs) => bs.map((x) => x.dataset.f));
    const eqTexts = [...new Set([...list, ...EQUATIONS])];
    const e = await typeAll(page, { input: 'eqIn', output: 'eqOut', texts: eqTexts, rounds });
    row(`keystroke, Equations (${eqTexts.length} equations)`, e.times, 'p95 ≤ 16, max ≤ 50');
    console.log(`  slowest Equations keystroke: ${e.worst.ms.toFixed(1)} ms on ${JSON.stringify(e.worst.text)}`);

    await page.click('.tab[data-tab="build"]');
    const frames = await dragFrames(page, 'CH3CH2CH2OH');
    if (frames) row('3D drag frame, 12-atom model (CH3CH2CH2OH)', frames, 'p95 ≤ 16');
    else console.log('3D drag frame: the page draws no 3D model');
    const problems = page.problems();
    if (problems.length) throw new Error(problems.join('\n'));
  } finally {
    await browser.close();
  }
} finally {
  fs.rmSync(dir, { recursive: true, force: true });
}
