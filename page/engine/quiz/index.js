// The quiz: ten questions made from one seed, so the same seed always makes
// the same quiz. Each kind of question reads its answer from the engines
// (lewis.js, vsepr.js, equations.js) and draws its species or equation from
// its own list, each entry with a level from 1 (first seen) to 3; a quiz
// mixes the kinds of its topic, never asks about one species or equation
// twice, and rises in level. A Draw-it question, whose answer is a drawing
// LEW.grade marks, takes the place of one question of a quiz on Lewis
// structures or on all topics.

import { parseSpecies, spText } from '../bal/formula.js';
import { prng, shuffle } from './random.js';
import { bonding, central, drawIt, formalCharge, ions, lonePairs, resonance, valence } from './lewis.js';
import { LEVELS as PRACTICE } from '../lew/practice.js';
import { angle, geometry, hybrid, polarity, shape } from './vsepr.js';
import { coefficient, electrons, oxNumber, oxRed } from './equations.js';

// Species with one central atom, as a user types them, by level.
const CENTRED = [
  [1, ['H2O', 'CO2', 'NH3', 'CH4', 'BF3', 'HCN', 'N2', 'CO', 'BeCl2', 'CN^-', 'OF2', 'CH2O', 'CS2', 'PCl3', 'H2S',
    'SiCl4', 'NH4^+', 'H3O^+', 'CCl4', 'NF3', 'SCl2', 'PH3', 'F2', 'O2', 'Cl2', 'HCl']],
  [2, ['SO2', 'SO3', 'SO4^2-', 'NO3^-', 'CO3^2-', 'PO4^3-', 'ClO4^-', 'O3', 'NO2^-', 'SO3^2-', 'SCN^-', 'ClO3^-',
    'HNO3', 'CH2Cl2', 'COCl2', 'BF4^-', 'NO2^+', 'N3^-']],
  [3, ['PCl5', 'SF6', 'XeF4', 'ICl4^-', 'I3^-', 'ClF3', 'XeF2', 'BrF5', 'IF5', 'SF4', 'PF5', 'BrF3', 'XeF6',
    'ICl2^-', 'SeF4', 'PF6^-', 'SiF6^2-', 'IF4^+']],
];
// Compounds for the ionic kinds: ionic ones by level, then covalent ones.
const IONIC = [
  [1, ['NaCl', 'KBr', 'MgO', 'LiF', 'CaO', 'NaF', 'KCl']],
  [2, ['CaCl2', 'Na2O', 'MgCl2', 'K2S', 'CaF2', 'BaCl2', 'Li2O', 'SrBr2']],
  [3, ['Na2SO4', 'KNO3', 'CaCO3', 'Mg3N2', 'K2CO3', 'NaNO3', 'Ca(OH)2', 'Mg(NO3)2', 'Ca3(PO4)2', 'Na3PO4']],
];
const COVALENT = [[1, ['CO2', 'H2O', 'NH3', 'CH4', 'HCl', 'CCl4']], [2, ['SO2', 'PCl3', 'NF3', 'OF2', 'CS2']], [3, ['SF6', 'N2O', 'PCl5']]];
// Equations to balance, by level.
const BALANCE = [
  [1, ['H2 + O2 -> H2O', 'N2 + H2 -> NH3', 'Mg + O2 -> MgO', 'Na + Cl2 -> NaCl', 'CH4 + O2 -> CO2 + H2O', 'Zn + HCl -> ZnCl2 + H2']],
  [2, ['KClO3 -> KCl + O2', 'Al + O2 -> Al2O3', 'Fe + O2 -> Fe2O3', 'C3H8 + O2 -> CO2 + H2O', 'Na + H2O -> NaOH + H2',
    'Al + HCl -> AlCl3 + H2', 'Fe2O3 + CO -> Fe + CO2', 'P4 + O2 -> P4O10']],
  [3, ['NH3 + O2 -> NO + H2O', 'C2H6 + O2 -> CO2 + H2O', 'C6H12O6 + O2 -> CO2 + H2O', 'C4H10 + O2 -> CO2 + H2O',
    'Cu + HNO3 -> Cu(NO3)2 + NO + H2O', 'FeS2 + O2 -> Fe2O3 + SO2', 'Al + H2SO4 -> Al2(SO4)3 + H2']],
];
// Species for oxidation numbers, by level, each one the builder draws:
// transition-metal compounds among them, since a lone MnO₄⁻, Cr₂O₇²⁻ or
// MnO₂ is not drawn (the links open the builder).
const OXIDATION = [
  [1, ['NH3', 'CO2', 'SO2', 'NaCl', 'CH4', 'NO2', 'CaO', 'Cl2', 'H2S', 'MgO', 'Fe2O3', 'CuO', 'Cu2O']],
  [2, ['SO4^2-', 'NO3^-', 'ClO4^-', 'NH4^+', 'H2SO4', 'PO4^3-', 'HNO2', 'ClO^-', 'N2O', 'SO3^2-', 'H3PO4', 'HClO3',
    'ClO2^-', 'HNO3', 'CuSO4', 'Cr2O3']],
  [3, ['H2O2', 'NaH', 'OF2', 'C2O4^2-', 'Na2O2', 'N2H4', 'CaH2', 'NaClO3', 'KIO4', 'CH3OH', 'KMnO4', 'K2Cr2O7', 'K2CrO4']],
];
// Redox equations with one element oxidised and one reduced, by level.
const REDOX = [
  [1, ['Zn + Cu^2+ -> Zn^2+ + Cu', 'Mg + Ag^+ -> Mg^2+ + Ag', 'Fe + Cu^2+ -> Fe^2+ + Cu', 'Cl2 + Br^- -> Cl^- + Br2',
    'Cu + Ag^+ -> Cu^2+ + Ag', 'Zn + H^+ -> Zn^2+ + H2', 'Cl2 + I^- -> Cl^- + I2']],
  [2, ['Al + Cu^2+ -> Al^3+ + Cu', 'Sn^2+ + Fe^3+ -> Sn^4+ + Fe^2+', 'Br2 + I^- -> Br^- + I2', 'Al + H^+ -> Al^3+ + H2',
    'Fe^3+ + I^- -> Fe^2+ + I2']],
  [3, ['Cu + NO3^- -> Cu^2+ + NO', 'MnO4^- + Fe^2+ -> Mn^2+ + Fe^3+', 'Cr2O7^2- + Fe^2+ -> Cr^3+ + Fe^3+',
    'MnO4^- + C2O4^2- -> Mn^2+ + CO2', 'Cr2O7^2- + I^- -> Cr^3+ + I2', 'MnO4^- + SO3^2- -> Mn^2+ + SO4^2-',
    'H2O2 + Fe^2+ -> H2O + Fe^3+']],
];
// Species for the resonance kind: half its questions from each list, so
// "Yes" and "No" come up equally often; its answer still comes from the build.
const RES_YES = [[1, ['NO3^-', 'CO3^2-', 'O3']], [2, ['NO2^-', 'SO2']], [3, ['SO3', 'HNO3', 'HCO3^-']]];
const RES_NO = [[1, ['CO2', 'H2O', 'NH3', 'CH4']], [2, ['HCN', 'CH2O', 'PCl3', 'N2']], [3, ['BF3', 'BCl3', 'AlCl3']]];

// The quiz level of each of Practice's levels, whose species the Draw-it
// questions take.
const DRAW_LEVEL = { single: 1, multiple: 1, ions: 2, resonance: 2, exceptions: 3, centres: 3 };
const DRAW = [1, 2, 3].map((level) => [level, PRACTICE.filter((l) => DRAW_LEVEL[l.key] === level).flatMap((l) => l.list)]);
// How many Draw-it questions a quiz of each topic holds.
const DRAWINGS = { all: 1, lewis: 2, shapes: 0, equations: 0 };

// Returns a list of [text, level] pairs from lists of [level, texts].
const flat = (...lists) => lists.flat().flatMap(([level, texts]) => texts.map((t) => [t, level]));

// The kinds of question: id, topic, the tab a question's link opens ('eq'
// for an equation, 'build' for a species), its entries as [text, level],
// and its generator (rand, text) → question parts, or null when the entry
// does not suit it.
export const KINDS = Object.freeze([
  ['valence', 'lewis', flat(CENTRED), valence],
  ['lonePairs', 'lewis', flat(CENTRED), lonePairs],
  ['formalCharge', 'lewis', flat(CENTRED), formalCharge],
  ['resonance', 'lewis', flat(RES_YES, RES_NO), resonance],
  ['central', 'lewis', flat(CENTRED), central],
  ['bonding', 'lewis', flat(IONIC, COVALENT), bonding],
  ['ions', 'lewis', flat(IONIC), ions],
  ['geometry', 'shapes', flat(CENTRED), geometry],
  ['shape', 'shapes', flat(CENTRED), shape],
  ['angle', 'shapes', flat(CENTRED), angle],
  ['polarity', 'shapes', flat(CENTRED), polarity],
  ['hybrid', 'shapes', flat(CENTRED), hybrid],
  ['coefficient', 'equations', flat(BALANCE), coefficient],
  ['oxNumber', 'equations', flat(OXIDATION), oxNumber],
  ['oxRed', 'equations', flat(REDOX), oxRed],
  ['electrons', 'equations', flat(REDOX), electrons],
  ['draw', 'lewis', flat(DRAW), drawIt],
].map(([id, topic, entries, make]) => Object.freeze({
  id, topic, tab: topic === 'equations' && id !== 'oxNumber' ? 'eq' : 'build', entries: Object.freeze(entries), make,
})));

// The Draw-it kind, which quiz() places apart from the queue.
const DRAW_KIND = KINDS.find((k) => k.id === 'draw');

// The kinds as plain records for the page: id, topic, the tab its links
// open and the texts of its entries.
export const KIND_LIST = Object.freeze(KINDS.map((k) => Object.freeze({
  id: k.id, topic: k.topic, tab: k.tab, entries: Object.freeze(k.entries.map(([text]) => text)),
})));

// The topics a quiz may keep to; 'all' takes every kind.
export const TOPICS = Object.freeze(['all', 'lewis', 'shapes', 'equations']);

// The levels of a quiz's ten questions, in order.
const LEVELS = [1, 1, 1, 2, 2, 2, 2, 3, 3, 3];

// Returns the entries a kind draws from: for resonance, one of its two
// lists, chosen by rand.
const entriesOf = (kind, rand) => (kind.id === 'resonance' ? flat(rand() < 0.5 ? RES_YES : RES_NO) : kind.entries);

// Returns the key by which an entry counts as used: a species by its
// formula and charge however typed, an equation by its text.
function keyOf(kind, text) {
  if (kind.tab === 'eq') return 'eq:' + text;
  return spText(parseSpecies(text));
}

/**
 * Returns one question of a kind at a level (or the nearest level with an
 * entry, from floor to ceiling), its entry not among the keys in `used`,
 * which gains it; null when no entry is left. The question is checked
 * before it is returned: its options are distinct and hold its answer (a
 * Draw-it question has none: its answer is the species drawn).
 * @param {object} kind one of KINDS
 * @param {() => number} rand
 * @param {number} level
 * @param {Set<string>} used
 * @param {number} floor
 * @param {number} ceiling
 */
function ask(kind, rand, level, used, floor = 1, ceiling = 3) {
  const fresh = entriesOf(kind, rand).filter(([text, l]) => l >= floor && l <= ceiling && !used.has(keyOf(kind, text)));
  const tiers = [...new Set(fresh.map(([, l]) => l))].sort((a, b) => Math.abs(a - level) - Math.abs(b - level) || a - b);
  for (const tier of tiers) {
    for (const [text, l] of shuffle(rand, fresh.filter(([, x]) => x === tier))) {
      const parts = kind.make(rand, text);
      if (!parts) continue;
      const chosen = kind.id === 'draw' ? !parts.o.length && parts.a === text : parts.o.includes(parts.a);
      if (new Set(parts.o).size !== parts.o.length || !chosen) {
        throw new Error('The quiz made a question with a missing or repeated option: ' + kind.id + ' ' + text);
      }
      used.add(keyOf(kind, text));
      return { kind: kind.id, topic: kind.topic, level: l, text, tab: kind.tab, ...parts };
    }
  }
  return null;
}

/**
 * Returns one question of the kind with id `id`, made from seed, at a level
 * chosen by the seed. For tests and samples: a quiz is made by quiz().
 * @param {string} id
 * @param {number} seed
 * @returns {import('../types.js').Question}
 */
export function quizQuestion(id, seed) {
  const kind = KINDS.find((k) => k.id === id);
  if (!kind) throw new Error('There is no question of kind ' + String(id) + '.');
  const rand = prng(seed);
  const x = ask(kind, rand, 1 + Math.floor(rand() * 3), new Set());
  if (!x) throw new Error('There is no question of kind ' + id + ' to ask.');
  return x;
}

/**
 * Returns the quiz of a seed and a topic: { seed, topic, questions } with
 * ten questions { kind, topic, level, text, tab, q, o, a, why }: q the
 * question as markup, o the option texts, a the answer (one of them, or
 * for a Draw-it question, which has none, the species), why the
 * explanation as text, text the species or equation a link opens in
 * the tab named by tab. Throws for a topic not in TOPICS.
 * @param {number} seed a whole number; the same seed makes the same quiz
 * @param {string} topic
 * @returns {import('../types.js').Quiz}
 */
export function quiz(seed, topic = 'all') {
  if (!TOPICS.includes(topic)) throw new Error('There is no quiz topic ' + String(topic) + '.');
  const rand = prng(seed);
  const kinds = KINDS.filter((k) => (topic === 'all' || k.topic === topic) && k !== DRAW_KIND);
  // Kinds wait in a queue of shuffled rounds; each question takes the first
  // kind that is not the one just asked and has an entry at the level
  // reached so far, so the levels never fall.
  let queue = [];
  const used = new Set();
  const questions = [];
  for (const level of LEVELS) {
    const last = questions.at(-1);
    const floor = last ? last.level : 1;
    if (queue.length < kinds.length) queue = queue.concat(shuffle(rand, kinds));
    let x = null;
    for (let k = 0; k < queue.length && !x; k++) {
      if (last && queue[k].id === last.kind) continue;
      x = ask(queue[k], rand, level, used, floor);
      if (x) queue.splice(k, 1);
    }
    if (!x) throw new Error('The quiz ran out of questions at level ' + level + '.');
    questions.push(x);
  }
  for (let n = 0; n < DRAWINGS[topic]; n++) placeDrawing(questions, rand, used);
  return { seed, topic, questions };
}

// Puts a Draw-it question in place of one question on Lewis structures,
// at that question's level, so the levels still rise and no species comes
// twice; never first, so a quiz opens with options to choose from, nor
// next to another Draw-it question, since drawing takes longer than
// choosing. The other questions stay as the seed made them.
// Returns nothing; leaves the questions as they are when no place suits.
function placeDrawing(questions, rand, used) {
  const apart = (k) => questions[k].kind !== 'draw' && questions[k - 1]?.kind !== 'draw' && questions[k + 1]?.kind !== 'draw';
  const places = shuffle(rand, questions.map((_, k) => k).filter((k) => k > 0 && questions[k].topic === 'lewis' && apart(k)));
  for (const k of places) {
    const level = questions[k].level;
    const x = ask(DRAW_KIND, rand, level, used, level, level);
    if (!x) continue;
    questions[k] = x;
    return;
  }
}
