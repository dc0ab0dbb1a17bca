// The several-centre Lewis builder: Lewis structures of molecules and ions
// with more than one central atom (chains, branches, a ring). A text is
// read one of three ways (condensed.js's readingOf):
//  - a condensed structural formula, which fixes which atoms are bonded,
//    when it holds a bond sign, a bracket, or one element written in two
//    places (CH3CH2OH, HOOH, CO(NH2)2): condensed.js;
//  - the same, when it is written as groups (CH3NO2, C6H5Cl, HNCO), unless
//    its atoms as written have no octet structure (HCO3^-, H2CO3): then as
//    a molecular formula;
//  - otherwise a molecular formula (C2H4, C2H6O), whose skeleton is
//    searched (search.js), unless it is one of a few whose textbook
//    structure no rule settles (DEFAULTS).
// Either way electrons.js places the electrons; the result is checked
// before it is returned.

import { HALOGEN, MAX_HEAVY, MAX_TEXT, MAX_WORK, MOL, QUICK_WORK } from './rules.js';
import { MAX_CHARGE, REFUSAL, msgFraction, msgUnsupported, msgZero } from '../refusals.js';
import { expandOctets, placeElectrons } from './electrons.js';
import { readCondensed, readingOf, splitBonds } from './condensed.js';
import { ruleKey, searchSkeleton } from './search.js';
import { VE } from '../atoms.js';
import { checkStructure, graphAtoms } from '../check.js';
import { breadthFirst, neighbours } from '../adjacency.js';
import { condensedOf } from './write.js';
import { subscript } from '../../text.js';
import { parseSpecies, plainCounts } from '../../bal/formula.js';

/** @typedef {import('../../types.js').MoleculeResult} MoleculeResult */

const GROUP13 = new Set(['B', 'Al', 'Ga', 'In']);

// Textbook structures of formulas the rules cannot settle, as the condensed
// text, ring or star that draws each, keyed by formula and charge.
const DEFAULTS = {
  'C6H6|0': { ring: ['C', 6, true], why: 'C₆H₆ is drawn as benzene, its textbook structure: a ring of six carbon atoms, each bonded to one H.' },
  'CH4N2O|0': { text: 'CO(NH2)2', why: 'CH₄N₂O is drawn as urea, CO(NH2)2, its textbook structure: C bonded to O and to two NH₂ groups.' },
  'C2H4O2|0': { text: 'CH3COOH', why: 'C₂H₄O₂ is drawn as acetic acid, CH3COOH, its textbook structure.',
    note: 'Methyl formate, HCOOCH3, has the same formula; type it to draw it.' },
  'S8|0': { ring: ['S', 8, false], why: 'S₈ is drawn as its textbook structure, a ring of eight sulfur atoms (a puckered crown, drawn flat).' },
  'P4|0': { cage: ['P', 4], why: 'P₄ is drawn as its textbook structure, a tetrahedron of four phosphorus atoms, each bonded to the other three (seen from above one corner).' },
  'N2O4|0': { text: 'O2NNO2', why: 'N₂O₄ is drawn as its textbook structure, O2NNO2, two NO₂ groups joined by an N–N bond.' },
  'S4O6|-2': { text: 'O3SSSSO3', why: 'S₄O₆²⁻ (tetrathionate) is drawn as its textbook structure, O3SSSSO3: a chain of four S atoms, each end S bonded to three O atoms.' },
  'N2O3|0': { text: 'ONNO2', why: 'N₂O₃ is drawn as its textbook structure, ONNO2, NO bonded by its N atom to the N of NO₂.' },
  'S2O3|-2': { star: ['S', ['S', 'O', 'O', 'O']], why: 'S₂O₃²⁻ is drawn like SO₄²⁻ with one O replaced by S: the central S is bonded to the other S and to three O atoms.' },
};

const CONDENSED_WHY = 'The condensed formula fixes which atoms are bonded: each atom to the nearest one before it with a bond to spare, each H to the atom it follows, and a bracket holds a group.';

// Returns the refusal of a compound held together by bridging bonds.
const msgBridge = (f) => f + ' is held together by bridging bonds, where one electron pair joins three atoms (or a halogen joins two metal atoms); a Lewis structure with ordinary bonds cannot show it.';

// Returns the formula of counts with Unicode subscripts ("B₂H₆").
function subFormula(counts) {
  let s = '';
  for (const [el, n] of Object.entries(counts)) s += el + (n > 1 ? subscript(n) : '');
  return s;
}

/**
 * Takes a formula text; returns the MoleculeResult of its best Lewis
 * structure (see types.js); throws a sentence for the user when it has none.
 * With `quick`, a skeleton search gets a small budget (QUICK_WORK) and one
 * that needs more is refused with the error marked `budget`: asked again
 * without `quick`, it may still succeed.
 * @param {unknown} text
 * @param {{ quick?: boolean }} [options]
 * @returns {MoleculeResult}
 */
export function buildMolecule(text, { quick = false } = {}) {
  const raw = String(text ?? '');
  if (raw.length > MAX_TEXT) throw new Error(MOL.long);
  const clean = plainCounts(raw.replace(/[\s\u0085]+/g, ''));
  const { body: plainText, bonds } = splitBonds(clean);
  const sp = parseSpecies(plainText);
  if (sp.e) throw new Error('Enter a molecule or ion.');
  const counts = sp.counts;
  const total = checkAtoms(counts, sp.charge);
  const charge = sp.charge || 0;
  // The formula body: the text before its charge, as the parser kept it.
  const body = sp.f;
  const fixedBody = clean.length >= body.length ? bonds.filter(([i]) => i < body.length) : [];
  const key = Object.entries(counts).map(([el, n]) => el + (n > 1 ? n : '')).join('') + '|' + charge;
  const reading = readingOf(body, fixedBody);
  const { sk, placed, why, ties, rivals, isomers, more, extra } = (reading === 'groups' && groupSkeleton(body, total))
    || (reading === 'fixed' ? condensedSkeleton(body, fixedBody, total)
      : Object.hasOwn(DEFAULTS, key) ? defaultSkeleton(DEFAULTS[key], total)
        : searchedSkeleton(counts, total, quick ? QUICK_WORK : MAX_WORK));
  const ex = expandOctets(sk, placed);
  const out = {
    atoms: sk.atoms.map((el, i) => ({ el, lp: placed.lp[i], odd: placed.odd === i ? 1 : 0, fc: placed.fc[i] })),
    bonds: sk.edges.map(([a, b], k) => ({ a, b, order: placed.order[k] })),
    charge,
    resonance: placed.ties,
    note: '',
    total,
    counts: Object.assign({}, counts),
    skeleton: why,
    expanded: ex ? {
      atoms: sk.atoms.map((el, i) => ({ el, lp: ex.lp[i], odd: ex.odd === i ? 1 : 0, fc: ex.fc[i] })),
      bonds: sk.edges.map(([a, b], k) => ({ a, b, order: ex.order[k] })),
      resonance: ex.ties,
    } : null,
  };
  out.note = (noteOf(out, ties, rivals, isomers, more) + ' ' + extra).trim();
  check(out);
  return out;
}

// Returns the valence electrons of a species of these counts and charge;
// throws when its elements, counts or charge have no structure here.
function checkAtoms(counts, charge) {
  const list = Object.entries(counts);
  for (const [el] of list) if (!Object.hasOwn(VE, el)) throw new Error(msgUnsupported(el));
  if (list.length === 0) throw new Error(REFUSAL.noAtoms);
  let heavyN = 0;
  for (const [el, n] of list) {
    if (Number.isFinite(n) && !Number.isInteger(n)) throw new Error(msgFraction(el));
    if (!(n >= 1)) throw new Error(msgZero(el));
    if (el !== 'H') heavyN += n;
  }
  if (heavyN > MAX_HEAVY) throw new Error(MOL.big);
  // Atoms with octets hold at most 2 × (atoms other than H) + 2 hydrogen
  // atoms; more could never be placed, and would cost a record each.
  if ((counts.H || 0) > 2 * heavyN + 2) throw new Error(MOL.none);
  if (Math.abs(charge) > MAX_CHARGE) throw new Error(REFUSAL.charge);
  let total = -(charge || 0);
  for (const [el, n] of list) total += VE[el] * n;
  if (total <= 0) throw new Error(REFUSAL.noE);
  if (list.every(([el]) => el === 'H' || HALOGEN.has(el) || GROUP13.has(el)) && list.some(([el, n]) => GROUP13.has(el) && n >= 2)) {
    throw new Error(msgBridge(subFormula(counts)));
  }
  return total;
}

// Returns the skeleton a condensed formula fixes with its placement;
// throws when its atoms do not join up or have no octet structure.
function condensedSkeleton(body, bonds, total) {
  const sk = readCondensed(body, bonds);
  if (!connected(sk)) throw new Error(MOL.apart);
  const placed = placeElectrons(sk, total);
  if (!placed) throw new Error(MOL.condensed);
  return { sk, placed, why: CONDENSED_WHY, ties: [], rivals: 0, isomers: [], more: false, extra: '' };
}

// Returns the skeleton of a formula written as groups, read as typed, with
// its placement; null when it does not read or its atoms so bonded have no
// octet structure.
function groupSkeleton(body, total) {
  try {
    return condensedSkeleton(body, [], total);
  } catch (e) {
    if ([MOL.read, MOL.apart, MOL.condensed].includes(e.message)) return null;
    throw e;
  }
}

// Returns the textbook skeleton d of DEFAULTS with its placement.
function defaultSkeleton(d, total) {
  const sk = d.ring ? ring(d.ring[0], d.ring[1], d.ring[2]) : d.star ? star(d.star[0], d.star[1])
    : d.cage ? cage(d.cage[0], d.cage[1]) : readCondensed(d.text, []);
  return { sk, placed: placeElectrons(sk, total), why: d.why, ties: [], rivals: 0, isomers: [], more: false, extra: d.note || '' };
}

// Returns the best searched skeleton with its placement, the skeletons tied
// with it and other skeletons with no formal charges that fit the formula.
function searchedSkeleton(counts, total, limit) {
  const { sk, placed, ties, rivals, isomers, more } = searchSkeleton(counts, total, limit);
  const names = isomers.map(condensedOf);
  const ring = cycloalkane(counts);
  if (ring && placed.fc.every((f) => f === 0)) names.unshift(ring);
  return { sk, placed, why: skeletonWhy(sk), ties, rivals, isomers: names.slice(0, MAX_NAMED), more: more || names.length > MAX_NAMED, extra: '' };
}

// Most other skeletons the note names.
const MAX_NAMED = 3;

// Numbers of ring atoms as words.
const WORDS = ['', '', '', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten', 'eleven', 'twelve'];

// Returns how the note names the ring of a hydrocarbon CnH2n (n ≥ 3), a
// cycloalkane, which the search of trees never meets: "cyclo-C3H6 (a ring
// of three CH2)"; '' for any other formula.
function cycloalkane(counts) {
  const n = counts.C || 0;
  if (Object.keys(counts).length !== 2 || n < 3 || counts.H !== 2 * n) return '';
  return 'cyclo-C' + n + 'H' + 2 * n + ' (a ring of ' + WORDS[n] + ' CH2)';
}

// Returns a skeleton for a ring of n atoms of el, each bonded to one H
// when h is true.
function ring(el, n, h) {
  const atoms = [];
  const edges = [];
  for (let k = 0; k < n; k++) atoms.push(el);
  for (let k = 0; k < n; k++) edges.push([k, (k + 1) % n, 0]);
  for (let k = 0; k < n && h; k++) {
    atoms.push('H');
    edges.push([k, n + k, 0]);
  }
  return { atoms, edges };
}

// Returns a skeleton of one atom of el bonded to each of outer.
function star(el, outer) {
  return { atoms: [el].concat(outer), edges: outer.map((_, k) => [0, k + 1, 0]) };
}

// Returns a skeleton of n atoms of el, each bonded to every other (P4).
function cage(el, n) {
  const atoms = [];
  const edges = [];
  for (let a = 0; a < n; a++) {
    atoms.push(el);
    for (let b = a + 1; b < n; b++) edges.push([a, b, 0]);
  }
  return { atoms, edges };
}

// Returns true when every atom of sk is joined to the first.
const connected = (sk) => breadthFirst(neighbours(sk.atoms.length, sk.edges), 0).order.length === sk.atoms.length;

// Returns the sentences saying why a searched skeleton was chosen, each
// true of it: which atoms are on the outside, then the rules it won by.
function skeletonWhy(sk) {
  const deg = sk.atoms.map(() => 0);
  for (const [a, b] of sk.edges) { deg[a]++; deg[b]++; }
  const count = (test) => sk.atoms.filter(test).length;
  const nX = count((el) => HALOGEN.has(el));
  const xOut = nX > 0 && sk.atoms.every((el, i) => !HALOGEN.has(el) || deg[i] === 1);
  const outside = sk.atoms.includes('H') ? (xOut ? 'H and halogen atoms are on the outside. ' : 'H atoms are on the outside. ')
    : xOut ? 'Halogen atoms are on the outside. ' : '';
  const key = ruleKey(sk, 0);
  const nO = count((el) => el === 'O');
  const kinds = [nO > 1 ? 'O–O' : '', nX > 1 ? 'halogen–halogen' : ''].filter(Boolean).join(' or ');
  const rules = [];
  if (kinds) rules.push(key[0] === 0 ? 'no ' + kinds + ' bond' : 'the fewest ' + kinds + ' bonds');
  rules.push('the smallest formal charges');
  if (key[1] < 0) rules.push('then the most bonds between like atoms');
  if (new Set(sk.atoms.filter((el) => el !== 'H')).size > 1) rules.push('then the less electronegative atoms inside');
  const list = rules.length > 1 ? rules.slice(0, -1).join(', ') + ' and ' + rules.at(-1) : rules[0];
  return outside + 'Of the skeletons that give every atom an octet (H two electrons), the one drawn has ' + list + '.';
}

// Returns the note: other skeletons with no formal charges (`isomers`, as
// text; `more` when there are others besides), and when the drawn one has
// formal charges the skeletons tied with it (`ties`, the first three of
// `rivals`), by condensed formulas that draw them. Resonance is worded by
// LEW.structure, which knows whether the forms are equivalent.
function noteOf(r, ties, rivals, isomers, more) {
  const parts = [];
  if (isomers.length > 0) {
    const chains = isomers.some((t) => !t.startsWith('cyclo-'));
    parts.push((isomers.length === 1 && !more ? 'Another skeleton with no formal charges fits this formula too: '
      : 'Other skeletons with no formal charges fit this formula too' + (more ? ', among them ' : ': '))
      + isomers.join(', ')
      + (rivals > 0 ? '; where skeletons rank equally, the one shown has the most resonance structures, then the longest chain' : '')
      + (chains ? '; type a condensed formula to draw another' : '') + '.');
  } else if (rivals > 0) {
    const names = ties.slice(0, 3).map(condensedOf);
    parts.push('Other skeletons fit this formula equally well (' + names.join(', ')
      + (rivals > 3 ? ' and ' + (rivals - 3) + ' more' : '')
      + '); the one shown has the most resonance structures, then the longest chain; type a condensed formula to draw another.');
  }
  return parts.join(' ');
}

// Throws when a result breaks the electron bookkeeping (the valence
// electrons all placed, the formal charges summing to the charge) or the
// structure check both builders share; cheap, so always run.
function check(r) {
  let ve = -r.charge;
  let used = 0;
  let fcs = 0;
  for (const a of r.atoms) {
    ve += VE[a.el];
    used += 2 * a.lp + a.odd;
    fcs += a.fc;
  }
  for (const b of r.bonds) used += 2 * b.order;
  if (ve !== used || fcs !== r.charge) throw new Error('The builder could not place the electrons of this formula consistently, so it draws no structure.');
  checkStructure(graphAtoms(r));
  if (r.expanded) checkStructure(graphAtoms(r.expanded));
}
