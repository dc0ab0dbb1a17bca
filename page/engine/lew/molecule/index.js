// The several-centre Lewis builder: Lewis structures of molecules and ions
// with more than one central atom (chains, branches, a ring). A text is
// read one of two ways:
//  - a condensed structural formula, which fixes which atoms are bonded,
//    when it holds a bond sign, a bracket, or one element written in two
//    places (CH3CH2OH, HOOH, CO(NH2)2): condensed.js;
//  - otherwise a molecular formula (C2H4, N2O4), whose skeleton is
//    searched (search.js), unless it is one of a few whose textbook
//    structure no rule settles (DEFAULTS).
// Either way electrons.js places the electrons; the result is checked
// before it is returned.

import { HALOGEN, MAX_HEAVY, MAX_TEXT, MAX_WORK, MOL, QUICK_WORK } from './rules.js';
import { MAX_CHARGE, REFUSAL, msgFraction, msgUnsupported, msgZero } from '../refusals.js';
import { expandOctets, placeElectrons } from './electrons.js';
import { isCondensed, readCondensed, splitBonds } from './condensed.js';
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
  'S8|0': { ring: ['S', 8, false], why: 'S₈ is drawn as its textbook structure, a ring of eight sulfur atoms.' },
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
  const { sk, placed, why, ties, rivals, extra } = isCondensed(body, fixedBody) ? condensedSkeleton(body, fixedBody, total)
    : Object.hasOwn(DEFAULTS, key) ? defaultSkeleton(DEFAULTS[key], total)
      : searchedSkeleton(counts, total, quick ? QUICK_WORK : MAX_WORK);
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
  out.note = (noteOf(out, ties, rivals) + ' ' + extra).trim();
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
  return { sk, placed, why: CONDENSED_WHY, ties: [], rivals: 0, extra: '' };
}

// Returns the textbook skeleton d of DEFAULTS with its placement.
function defaultSkeleton(d, total) {
  const sk = d.ring ? ring(d.ring[0], d.ring[1], d.ring[2]) : d.star ? star(d.star[0], d.star[1]) : readCondensed(d.text, []);
  return { sk, placed: placeElectrons(sk, total), why: d.why, ties: [], rivals: 0, extra: d.note || '' };
}

// Returns the best searched skeleton with its placement and the skeletons tied with it.
function searchedSkeleton(counts, total, limit) {
  const { sk, placed, ties, rivals } = searchSkeleton(counts, total, limit);
  return { sk, placed, why: skeletonWhy(sk), ties, rivals, extra: '' };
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

// Returns true when every atom of sk is joined to the first.
const connected = (sk) => breadthFirst(neighbours(sk.atoms.length, sk.edges), 0).order.length === sk.atoms.length;

// Returns the sentence saying why a searched skeleton was chosen.
function skeletonWhy(sk) {
  const hasH = sk.atoms.includes('H');
  // Halogen atoms are said to be outside only when each has one bond (not in Cl₂O₇).
  const deg = sk.atoms.map(() => 0);
  for (const [a, b] of sk.edges) { deg[a]++; deg[b]++; }
  const hasX = sk.atoms.some((el) => HALOGEN.has(el)) && sk.atoms.every((el, i) => !HALOGEN.has(el) || deg[i] === 1);
  const outside = hasH && hasX ? 'H and halogen atoms go on the outside, ' : hasH ? 'H atoms go on the outside, '
    : hasX ? 'Halogen atoms go on the outside, ' : '';
  const like = ruleKey(sk, 0)[1] < 0 ? 'like atoms are bonded to each other, ' : '';
  const text = outside + like + 'the less electronegative atoms are inside, and of the skeletons that give every atom an octet this one has the smallest formal charges.';
  return text[0].toUpperCase() + text.slice(1);
}

// Returns the note: the skeletons passed over (`ties`, the first three of
// `rivals`) by condensed formulas that draw them. Resonance is worded by
// LEW.structure, which knows whether the forms are equivalent.
function noteOf(r, ties, rivals) {
  const parts = [];
  if (rivals > 0) {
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
