// Builder response to hostile pastes in headless Chromium: the count that
// once froze the tab, long runs of combining marks, and a million-character
// paste; for each, the time from an input event on the formula field to the
// replaced output, and the same plus the style and layout of the new output;
// then, for comparison, the layout of the field alone holding the text with
// no input event (what any text field costs for that paste). Median and
// 95th percentile per input.
// Usage: node bench/hostile.mjs [rounds, default 30]
/* global document -- used inside page.evaluate, which runs in the page */
import { launch, open } from '../tests/page/browser.mjs';

const INPUTS = {
  'C(OH)2 + 308 zeros': 'C(OH)2' + '0'.repeat(308),
  'U+0301 × 20,000': '\u0301'.repeat(20000),
  'U+0301 × 200,000': '\u0301'.repeat(200000),
  'NUL in O3': 'O\u00003',
  'H + 10^6 spaces + O2': 'H' + ' '.repeat(1e6) + '2O',
  '(H × 10^5': '('.repeat(1e5) + 'H',
};
const rounds = Number(process.argv[2]) || 30;

// Returns the q-quantile of a sorted list (nearest rank).
const quant = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
const ms = (x) => x.toFixed(2).padStart(8);

const browser = await launch();
try {
  const page = await open(browser.ctx);
  const names = Object.keys(INPUTS);
  // Each round visits every input once, after a plain formula, so no output
  // is left in place from the round before.
  const { handler, layout, shown, field } = await page.evaluate(({ list, rounds }) => {
    const inp = document.getElementById('lIn');
    const out = document.getElementById('lOut');
    const handler = list.map(() => []);
    const layout = list.map(() => []);
    const shown = list.map(() => '');
    const field = list.map(() => []);
    for (let k = 0; k < rounds + 3; k++) {
      for (let i = 0; i < list.length; i++) {
        inp.value = 'CO2';
        inp.dispatchEvent(new Event('input', { bubbles: true }));
        void out.offsetHeight;
        inp.value = list[i];
        const t0 = performance.now();
        inp.dispatchEvent(new Event('input', { bubbles: true }));
        const t1 = performance.now();
        void out.offsetHeight;
        const t2 = performance.now();
        if (k >= 3) { handler[i].push(t1 - t0); layout[i].push(t2 - t0); }
        shown[i] = out.textContent.slice(0, 60);
        inp.value = 'CO2';
        void out.offsetHeight;
        const t3 = performance.now();
        inp.value = list[i];
        void inp.offsetHeight;
        if (k >= 3) field[i].push(performance.now() - t3);
      }
    }
    return { handler, layout, shown, field };
  }, { list: names.map((n) => INPUTS[n]), rounds });
  const problems = page.problems();
  if (problems.length) throw new Error(problems.join('\n'));

  console.log(`builder on hostile pastes: input event → output replaced; ${rounds} rounds (after 3 warm-up); ms`);
  console.log(`${'input'.padEnd(24)} handler med      p95 | +layout med      p95 | field only med  p95 | shows`);
  names.forEach((name, i) => {
    const [h, l, f] = [handler[i], layout[i], field[i]].map((x) => x.sort((a, b) => a - b));
    console.log(`${name.padEnd(24)} ${ms(quant(h, 0.5))} ${ms(quant(h, 0.95))} | ${ms(quant(l, 0.5))} ${ms(quant(l, 0.95))}`
      + ` | ${ms(quant(f, 0.5))} ${ms(quant(f, 0.95))} | ${JSON.stringify(shown[i]).slice(0, 40)}`);
  });
} finally {
  await browser.close();
}
