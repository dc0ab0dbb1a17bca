// Builds per second of LEW.build over the quiz's 40 species and the
// builder's 18 examples, on the assembled page in Node. Prints figures only.
import { performance } from 'node:perf_hooks';
import { loadEngines } from '../tests/engine/page.mjs';

const QUIZ = ['H2O', 'CO2', 'NH3', 'CH4', 'BF3', 'SO2', 'SO3', 'SO4^2-', 'NO3^-', 'CO3^2-',
  'PO4^3-', 'ClO4^-', 'NH4^+', 'H3O^+', 'PCl5', 'SF6', 'XeF4', 'ICl4^-', 'I3^-', 'O3',
  'HCN', 'N2', 'CO', 'NO2^-', 'BeCl2', 'ClF3', 'XeF2', 'CN^-', 'OF2', 'BrF5',
  'SO3^2-', 'CH2O', 'CS2', 'PCl3', 'H2S', 'SCN^-', 'ClO3^-', 'NO2', 'IF5', 'SiCl4'];
const EXAMPLES = ['H2O', 'CO2', 'NH3', 'SO4^2-', 'NO3^-', 'CO3^2-', 'O3', 'PCl5', 'SF6',
  'XeF4', 'BF3', 'HCN', 'H2SO4', 'HNO3', 'NO2', 'ClF3', 'I3^-', 'SCN^-'];

const { BAL, LEW } = loadEngines();
const formulas = [...QUIZ, ...EXAMPLES];
const species = formulas.map((f) => BAL.parseSpecies(f));

// Returns operations per second of fn over the list, run for about ms milliseconds.
function rate(list, fn, ms = 1000) {
  let sink = 0;
  for (let i = 0; i < 200; i++) for (const x of list) sink += fn(x) ? 1 : 0;
  let n = 0;
  const t0 = performance.now();
  let t = t0;
  while (t - t0 < ms) {
    for (let i = 0; i < 50; i++) for (const x of list) sink += fn(x) ? 1 : 0;
    n += 50 * list.length;
    t = performance.now();
  }
  if (sink < 0) console.log(sink);
  return (n * 1000) / (t - t0);
}

const fig = (name, perSec) =>
  console.log(`${name.padEnd(28)} ${Math.round(perSec).toLocaleString('en-GB').padStart(10)} /s   ${(1e6 / perSec).toFixed(2).padStart(7)} µs each`);

console.log(`LEW.build over ${QUIZ.length} quiz species + ${EXAMPLES.length} builder examples (${formulas.length} builds a round)`);
fig('build', rate(species, (sp) => LEW.build(sp)));
fig('build + info(octet, fcmin)', rate(species, (sp) => {
  const r = LEW.build(sp);
  return r.info(r.octet).res + (r.fcmin ? r.info(r.fcmin).res : 0);
}));
fig('parseSpecies + build', rate(formulas, (f) => LEW.build(BAL.parseSpecies(f))));
