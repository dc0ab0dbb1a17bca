// Figures for BAL.parseSpecies, in this realm (bench/realm.mjs): the quiz's
// 40 species and the builder's 18 examples as one round, typical formulas
// one by one, and long adversarial texts at growing lengths, to show the time
// per call grows linearly with length (the "×4" column stays near 4 when the
// length is multiplied by 4). CPU time per call, median and p95 of blocks.
// Run: node bench/formula.mjs [blocks, default 15] (after building the page).
import { loadEngines, blocks, stats, us } from './realm.mjs';
import { QUIZ, EXAMPLES } from './textbook.mjs';

const { BAL } = loadEngines();
const n = Number(process.argv[2]) || 15;

// Returns a call of parseSpecies on s; a refusal is an outcome like any other.
const parse = (s) => () => {
  try {
    BAL.parseSpecies(s);
  } catch {
    // counted like a result
  }
};

const round = [...QUIZ, ...EXAMPLES];
const r = stats(blocks(() => round.forEach((s) => BAL.parseSpecies(s)), n));
console.log(`quiz species and builder examples (${round.length} a round), µs per parse: ` +
  `median ${us(r.median / round.length, 0)}, p95 ${us(r.p95 / round.length, 0)}`);

const typical = ['SO4^2-', 'CuSO₄·5H₂O', '[Fe(CN)6]^{3-}', 'Na2CO3·1.5H2O2', 'H2O$', 'e-'];
console.log('\ntypical formulas, µs per parse: median, p95');
for (const s of typical) {
  const t = stats(blocks(parse(s), n));
  console.log(`  ${s.padEnd(16)} ${us(t.median)} ${us(t.p95)}`);
}

const families = {
  'sign run, not at end': (k) => '+-'.repeat(k / 2) + 'x',
  'unclosed ^{': (k) => '^{'.repeat(k / 2),
  'caret, whitespace': (k) => '^ '.repeat(k / 2) + 'x',
  'carets and digits': (k) => '^1'.repeat(k / 2) + '^',
  'digits and dots': (k) => '1.'.repeat(k / 2) + '5H',
  'whitespace inside': (k) => 'H' + ' '.repeat(k) + 'O',
  'state look-alikes': (k) => '(s)'.repeat(k / 3) + 'x',
  'nested brackets': (k) => '(H'.repeat(k / 4) + ')2'.repeat(k / 4),
  'superscripts': (k) => '²⁻'.repeat(k / 2),
  'formula': (k) => 'CuSO4·5H2O·'.repeat(k / 11) + 'H2O',
};
const sizes = [1000, 4000, 16000, 64000];
console.log(`\nadversarial texts, median ms per parse at lengths ${sizes.join(', ')}; ×4 = last / previous`);
for (const [name, make] of Object.entries(families)) {
  const ms = sizes.map((k) => stats(blocks(parse(make(k)), 7)).median);
  const ratio = ms[ms.length - 1] / ms[ms.length - 2];
  console.log(`  ${name.padEnd(22)} ${ms.map((x) => x.toFixed(3).padStart(8)).join(' ')}   ×4 ${ratio.toFixed(1)}`);
}
