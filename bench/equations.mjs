// Equations tab keystroke latency in headless Chromium: for each example
// equation, the time from an input event on the equation field to the
// replaced output (parse, balance, atom count, oxidation numbers, the
// builder's check of each species, the half-reaction method, one
// assignment), and the same plus the style and layout of the new output.
// Median and 95th percentile per equation and over all of them.
// Usage: node bench/equations.mjs [rounds, default 300]
import { launch, open } from '../tests/page/browser.mjs';
import { timeInput } from './keystroke.mjs';

const rounds = Number(process.argv[2]) || 300;

// Returns the q-quantile of a sorted list (nearest rank).
const quant = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
const ms = (x) => x.toFixed(3).padStart(7);

const browser = await launch();
try {
  const page = await open(browser.ctx, { hash: '#eq' });
  // The examples as the page offers them, so the figures follow its buttons.
  const list = await page.$$eval('#pane-eq .ex button', (bs) => bs.map((b) => [b.textContent, b.dataset.f]));
  const { handler, layout, tick } = await timeInput(page, { input: 'eqIn', output: 'eqOut', texts: list.map((x) => x[1]), rounds });
  const problems = page.problems();
  if (problems.length) throw new Error(problems.join('\n'));

  console.log(`equations: input event → output replaced; ${rounds} rounds per example (after 20 warm-up),`
    + ` clock step ${(tick * 1000).toFixed(0)} µs; figures in ms`);
  console.log('example                  handler med   p95 | +layout med   p95');
  const all = { handler: [], layout: [] };
  list.forEach(([name], i) => {
    const h = handler[i].sort((a, b) => a - b);
    const l = layout[i].sort((a, b) => a - b);
    all.handler.push(...h);
    all.layout.push(...l);
    console.log(`${name.padEnd(24)} ${ms(quant(h, 0.5))} ${ms(quant(h, 0.95))} | ${ms(quant(l, 0.5))} ${ms(quant(l, 0.95))}`);
  });
  const h = all.handler.sort((a, b) => a - b);
  const l = all.layout.sort((a, b) => a - b);
  console.log(`ALL (${h.length} events)  handler median ${quant(h, 0.5).toFixed(3)} ms, p95 ${quant(h, 0.95).toFixed(3)} ms,`
    + ` max ${h[h.length - 1].toFixed(3)} ms; with layout median ${quant(l, 0.5).toFixed(3)} ms,`
    + ` p95 ${quant(l, 0.95).toFixed(3)} ms (target: p95 under 2 ms)`);
} finally {
  await browser.close();
}
