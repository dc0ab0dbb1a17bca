// Builder keystroke latency in headless Chromium: for each of the 40 quiz
// species, the 18 example formulas and 17 species with several central atoms, the time from an input event on the
// formula field to the replaced output (parse, build, both drawings, texts,
// one assignment), and the same plus the style and layout of the new output.
// Median and 95th percentile per formula and over all of them.
// Usage: node bench/builder.mjs [rounds, default 300]
import { launch, open } from '../tests/page/browser.mjs';
import { timeInput } from './keystroke.mjs';

const QUIZ = ['H2O', 'CO2', 'NH3', 'CH4', 'BF3', 'SO2', 'SO3', 'SO4^2-', 'NO3^-', 'CO3^2-', 'PO4^3-',
  'ClO4^-', 'NH4^+', 'H3O^+', 'PCl5', 'SF6', 'XeF4', 'ICl4^-', 'I3^-', 'O3', 'HCN', 'N2', 'CO', 'NO2^-',
  'BeCl2', 'ClF3', 'XeF2', 'CN^-', 'OF2', 'BrF5', 'SO3^2-', 'CH2O', 'CS2', 'PCl3', 'H2S', 'SCN^-',
  'ClO3^-', 'NO2', 'IF5', 'SiCl4'];
const EXAMPLES = ['H2O', 'CO2', 'NH3', 'SO4^2-', 'NO3^-', 'CO3^2-', 'O3', 'PCl5', 'SF6', 'XeF4', 'BF3',
  'HCN', 'H2SO4', 'HNO3', 'NO2', 'ClF3', 'I3^-', 'SCN^-'];
// Species with more than one central atom (the molecule view) and 12-atom chains.
const MOLECULES = ['H2O2', 'N2H4', 'C2H6', 'C2H4', 'CH2=CH2', 'HC≡CH', 'C6H6', 'CH3CH2OH', 'CH3OCH3', 'CH3COOH',
  'CH3NH2', 'CO(NH2)2', 'N2O4', 'CH3COO^-', 'S2O3^2-', 'CH3(CH2)10CH3', 'HOCH2(CH2)8CH2OH'];
const rounds = Number(process.argv[2]) || 300;

// Returns the q-quantile of a sorted list (nearest rank).
const quant = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
const ms = (x) => x.toFixed(3).padStart(7);

const browser = await launch();
try {
  const page = await open(browser.ctx);
  const { handler, layout, tick } = await timeInput(page, { input: 'lIn', output: 'lOut', texts: [...QUIZ, ...EXAMPLES, ...MOLECULES], rounds });
  const problems = page.problems();
  if (problems.length) throw new Error(problems.join('\n'));

  console.log(`builder: input event → output replaced; ${rounds} rounds per formula (after 20 warm-up),`
    + ` clock step ${(tick * 1000).toFixed(0)} µs; figures in ms`);
  console.log('formula        handler med   p95 | +layout med   p95');
  const all = { handler: [], layout: [] };
  const names = [...QUIZ.map((f) => `${f}`), ...EXAMPLES.map((f) => `${f} (ex)`), ...MOLECULES.map((f) => `${f} (mol)`)];
  names.forEach((name, i) => {
    const h = handler[i].sort((a, b) => a - b);
    const l = layout[i].sort((a, b) => a - b);
    all.handler.push(...h);
    all.layout.push(...l);
    console.log(`${name.padEnd(14)} ${ms(quant(h, 0.5))} ${ms(quant(h, 0.95))} | ${ms(quant(l, 0.5))} ${ms(quant(l, 0.95))}`);
  });
  const h = all.handler.sort((a, b) => a - b);
  const l = all.layout.sort((a, b) => a - b);
  console.log(`ALL (${h.length} events)  handler median ${quant(h, 0.5).toFixed(3)} ms, p95 ${quant(h, 0.95).toFixed(3)} ms,`
    + ` max ${h[h.length - 1].toFixed(3)} ms; with layout median ${quant(l, 0.5).toFixed(3)} ms,`
    + ` p95 ${quant(l, 0.95).toFixed(3)} ms (target: p95 under 2 ms)`);
} finally {
  await browser.close();
}
