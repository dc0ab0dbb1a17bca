// Turning a 12-atom 3D model (C6H6) in headless Chromium: per frame, the time
// from the frame's start to the end of its style and layout, the model's
// redraw included. Each frame follows one arrow key (or one step of a drag);
// the angle and partial-charge labels are timed off and on. Median and 95th
// percentile per case.
// Usage: node bench/rotate.mjs [frames, default 300]
/* global document, requestAnimationFrame, KeyboardEvent, PointerEvent -- used inside page.evaluate */
import { launch, open, enter } from '../tests/page/browser.mjs';

const frames = Number(process.argv[2]) || 300;

// Returns the q-quantile of a sorted list (nearest rank).
const quant = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];

// Returns, from the page, the frame times (ms) of `n` turns of its first
// model, each made by `how` ('keys' or 'drag'), after 30 untimed ones.
const timeTurns = (page, how, n) => page.evaluate(async ({ how, n }) => {
  const box = document.querySelector('#lOut .m3d-box');
  const r = box.getBoundingClientRect();
  let x = r.left + r.width / 2;
  const y = r.top + r.height / 2;
  if (how === 'drag') box.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true, clientX: x, clientY: y, pointerId: 1, button: 0, pointerType: 'mouse' }));
  const out = [];
  for (let k = 0; k < n + 30; k++) {
    if (how === 'keys') box.dispatchEvent(new KeyboardEvent('keydown', { key: k % 2 ? 'ArrowRight' : 'ArrowUp', bubbles: true }));
    else box.dispatchEvent(new PointerEvent('pointermove', { bubbles: true, clientX: (x += 3), clientY: y, pointerId: 1, pointerType: 'mouse' }));
    // Registered after the model's own frame callback, so it runs after it.
    const t = await new Promise((done) => requestAnimationFrame((start) => {
      void box.getBoundingClientRect().width;
      void document.body.offsetHeight;
      done(performance.now() - start);
    }));
    if (k >= 30) out.push(t);
  }
  if (how === 'drag') box.dispatchEvent(new PointerEvent('pointerup', { bubbles: true, pointerId: 1, pointerType: 'mouse' }));
  return out;
}, { how, n });

const browser = await launch();
try {
  const page = await open(browser.ctx);
  await enter(page, 'C6H6');
  const atoms = await page.evaluate(() => JSON.parse(document.querySelector('#lOut .m3d-box').dataset.model).md.atoms.length);
  console.log(`rotate: C6H6 (${atoms} atoms), ${frames} frames per case after 30 untimed; frame start → redrawn and laid out, ms`);
  console.log('case                          median     p95     max');
  for (const labels of [false, true]) {
    if (labels) {
      await page.locator('#lOut input[data-show="angles"]').check();
      await page.locator('#lOut input[data-show="charges"]').check();
    }
    for (const how of ['keys', 'drag']) {
      const t = (await timeTurns(page, how, frames)).sort((a, b) => a - b);
      const name = `${how}${labels ? ', angles and charges shown' : ''}`;
      console.log(`${name.padEnd(28)} ${quant(t, 0.5).toFixed(3).padStart(7)} ${quant(t, 0.95).toFixed(3).padStart(7)} ${t[t.length - 1].toFixed(3).padStart(7)}`);
    }
  }
  const problems = page.problems();
  if (problems.length) throw new Error(problems.join('\n'));
} finally {
  await browser.close();
}
