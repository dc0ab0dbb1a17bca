// Equations tab keystroke latency in headless Chromium: for each example
// equation, the time from an input event on the equation field to the
// replaced output (parse, balance, atom count, oxidation numbers, the
// builder's check of each species, the half-reaction method, one
// assignment), and the same plus the style and layout of the new output.
// Median and 95th percentile per equation and over all of them.
// Usage: node bench/equations.mjs [rounds, default 300]
/* global document -- used inside page.evaluate, which runs in the page */
import { launch, open } from '../tests/page/browser.mjs';

const rounds = Number(process.argv[2]) || 300;

// Returns the q-quantile of a sorted list (nearest rank).
const quant = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
const ms = (x) => x.toFixed(3).padStart(7);

const browser = await launch();
try {
  const page = await open(browser.ctx, { hash: '#eq' });
  // The examples as the page offers them, so the figures follow its buttons.
  const list = await page.$$eval('#pane-eq .ex button', (bs) => bs.map((b) => [b.textContent, b.dataset.f]));
  // Each round visits every equation once, so no equation is timed twice in
  // a row. The handler is synchronous: when dispatchEvent returns, the
  // output has been replaced; reading offsetHeight then forces style and
  // layout.
  const { handler, layout, tick } = await page.evaluate(({ eqs, rounds }) => {
    const inp = document.getElementById('eqIn');
    const out = document.getElementById('eqOut');
    const handler = eqs.map(() => []);
    const layout = eqs.map(() => []);
    for (let k = 0; k < rounds + 20; k++) {
      for (let i = 0; i < eqs.length; i++) {
        inp.value = eqs[i];
        const t0 = performance.now();
        inp.dispatchEvent(new Event('input', { bubbles: true }));
        const t1 = performance.now();
        void out.offsetHeight;
        const t2 = performance.now();
        if (k >= 20) { handler[i].push(t1 - t0); layout[i].push(t2 - t0); }
      }
    }
    // The clock's step, for reading the figures.
    let tick = Infinity;
    for (let n = 0, a = performance.now(); n < 1e5; n++) {
      const b = performance.now();
      if (b > a) { tick = Math.min(tick, b - a); a = b; }
    }
    return { handler, layout, tick };
  }, { eqs: list.map((x) => x[1]), rounds });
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
