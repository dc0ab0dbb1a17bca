// LEW.build over the quiz's 40 species and the builder's 18 examples
// (textbook.mjs), on the assembled page loaded in this realm (realm.mjs):
// CPU µs per build, median and p95 of blocks, and builds per second at the
// median. Prints figures only.
// Usage: node bench/engine.mjs [blocks, default 15]
import { loadEngines, blocks, stats, us } from './realm.mjs';
import { QUIZ, EXAMPLES } from './textbook.mjs';

const { BAL, LEW } = loadEngines();
const n = Number(process.argv[2]) || 15;
const formulas = [...QUIZ, ...EXAMPLES];
const species = formulas.map((f) => BAL.parseSpecies(f));

// Prints the median and p95 per item of fn over the list.
function fig(name, list, fn) {
  let sink = 0;
  const t = stats(blocks(() => list.forEach((x) => { sink += fn(x) ? 1 : 0; }), n));
  const per = (ms) => ms / list.length;
  console.log(`${name.padEnd(28)} median ${us(per(t.median), 7)} µs  p95 ${us(per(t.p95), 7)} µs  ` +
    `${Math.round(1000 / per(t.median)).toLocaleString('en-GB').padStart(10)} /s`);
  if (sink < 0) console.log(sink);
}

console.log(`LEW.build over ${QUIZ.length} quiz species + ${EXAMPLES.length} builder examples ` +
  `(${formulas.length} builds a round), CPU time`);
fig('build', species, (sp) => LEW.build(sp));
fig('build + info(octet, fcmin)', species, (sp) => {
  const r = LEW.build(sp);
  return r.info(r.octet).res + (r.fcmin ? r.info(r.fcmin).res : 0);
});
fig('parseSpecies + build', formulas, (f) => LEW.build(BAL.parseSpecies(f)));
