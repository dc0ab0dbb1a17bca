// The single-centre Lewis builder: from a parsed species to its octet
// structure, its expanded-octet alternative, their formal charges and
// resonance counts, and the notes the derivation's sentences rest on.

import { EXPAND_OK, MULTI_OK, TARGET, VE, en, period } from './atoms.js';
import { MAX_CHARGE, REFUSAL, msgFraction, msgUnsupported, msgZero } from './refusals.js';
import { beats, chargeScorer, ties } from './score.js';
import { centredAtoms, checkStructure } from './check.js';
import { excerpt } from '../text.js';

/**
 * @typedef {import('../types.js').Species} Species
 * @typedef {import('../types.js').Structure} Structure
 * @typedef {import('../types.js').StructureInfo} StructureInfo
 * @typedef {import('../types.js').BuildResult} BuildResult
 */

// Most terminals a central atom of these elements may carry; others have no limit.
const MAX_BONDS = new Map([['H', 1], ['Be', 2], ['B', 4], ['C', 4], ['N', 4], ['O', 4], ['F', 1]]);
// Central atoms whose compounds are stable with fewer than 8 electrons
// around them (BF₃, BeCl₂, AlCl₃, GaCl₃, SnCl₂); elsewhere such a centre is very reactive.
const FEW_OK = new Set(['Be', 'B', 'Al', 'Ga', 'In', 'Sn']);

// Guards against formulas no real species has, which would otherwise make
// one record per typed atom (SF999999999) or one lone pair per electron of
// an absurd charge (MAX_CHARGE). The most crowded real single-centre
// species carry eight outer atoms (XeF8²⁻, IF8⁻), so the bound leaves ample
// room while keeping every structure small enough to draw.
const MAX_OUT = 24;

const MSG = {
  multi: 'This molecule has more than one central atom; the builder handles one central atom (e.g. SO₄²⁻, PCl₅, H₂SO₄, HCN). See the worked examples for chains such as C₂H₄ or H₂O₂.',
  noF: 'Fluorine cannot be the central atom.',
  single: 'Not enough electrons for single bonds — check the formula and charge.',
  chargeWhole: 'The charge must be a whole number.',
  cluster: 'More than three atoms of one element (such as P₄ or S₈) form a ring or a cage with no single central atom, so the builder cannot draw them.',
};
// Returns the refusal of a centre with more terminals than it can bond.
const msgChain = (c) => 'This formula needs more than one central atom (for example C–O or C–N chains), so it cannot be drawn around a single ' +
  c + ' atom. See More examples for chains such as C₂H₆, N₂H₄ and CH₃COOH.';
// Returns the refusal of a count past the safe integers.
const msgHuge = (el) => el + ' has too many atoms for one Lewis structure.';
// Returns the refusal of a count that is not a number of atoms at all.
const msgCount = (el) => el + ' has no valid count; every element in the formula needs a whole number of atoms.';
// Returns the refusal of more terminals than MAX_OUT.
const msgCrowd = (c) => 'This formula has too many atoms to draw around a single ' + c + ' atom (at most ' + MAX_OUT + ' outer atoms).';

// Returns the Error of a refusal that only says the species has more than
// one central atom, marked `several` so a caller can turn to buildMolecule;
// `keep` marks a reason worth giving should that builder refuse it too.
function several(message, keep = false) {
  const e = new Error(message);
  e.several = true;
  if (keep) e.keep = true;
  return e;
}

// Notes on species whose Lewis structure other models describe better,
// keyed by formula and charge.
const NOTES = {
  'C2|0': 'No Lewis structure gives both C atoms an octet; molecular-orbital theory also gives C₂ a bond order of 2, made of two π bonds.',
  'O2|0': 'This Lewis structure shows O=O with all electrons paired, but O₂ is actually paramagnetic (two unpaired electrons) — explained by molecular orbital theory.',
};

// Returns a species' counts as [symbol, count] pairs in their stored order
// (a plain object keeps insertion order: symbols are never integer-like keys).
export const pairs = (counts) => Object.entries(counts || {});

// Returns the number of O–H groups the formula text asks for; the caller
// caps it by the H and O atoms there are.
function wantedOH(f, nH, nO) {
  if (f === 'H3PO3') return 2;
  if (f === 'H3PO2') return 1;
  // An acid's formula writes all its H first (H₂SO₄, HClO₄); one that
  // writes H again later (HCHO) keeps those H on the central atom.
  const lead = /^H\d*(?![a-z])/.exec(f);
  if (lead && !/H(?![a-z])/.test(f.slice(lead[0].length)) && !f.includes('COO')) return Math.min(nH, nO);
  const m = /\(OH\)(\d*)/.exec(f);
  if (m) return m[1] ? Number(m[1]) : 1;
  return /OH$/.test(f) ? 1 : 0;
}

// Returns [central symbol, how it was chosen] for a species of `total`
// electrons; throws when no single central atom can be chosen. How:
// 'pair' two atoms (no real centre; the less electronegative one, or the
// atom other than H when the odd electron would otherwise land on H),
// 'element' one element, 'least' the least electronegative atom (never H
// or F), 'once' the least electronegative of the atoms that occur once
// while a less electronegative one occurs more often.
function chooseCentral(list, total) {
  let atoms = 0;
  for (const [, n] of list) atoms += n;
  if (atoms === 2) {
    if (list.length === 1) return [list[0][0], 'pair'];
    const [a, b] = [list[0][0], list[1][0]];
    // H holds at most 2 electrons, so it never takes the odd one.
    if (total % 2 === 1 && (a === 'H' || b === 'H')) return [a === 'H' ? b : a, 'pair'];
    return [en(b, 9) < en(a, 9) ? b : a, 'pair'];
  }
  if (list.length === 1) {
    if (atoms > 3) throw several(MSG.cluster, true);
    return [list[0][0], 'element'];
  }
  if (atoms === 3 && list.length === 2) {
    const [twice, once] = list[0][1] === 2 ? [list[0][0], list[1][0]] : [list[1][0], list[0][0]];
    if ((twice === 'N' || twice === 'C') && en(once, 0) > en(twice, 0)) return [twice, 'least'];
  }
  const cands = list.filter(([el, n]) => el !== 'H' && n === 1).map(([el]) => el);
  if (cands.length === 0) throw several(MSG.multi);
  const noF = cands.filter((el) => el !== 'F');
  if (noF.length === 0) throw several(MSG.noF, true);
  let c = noF[0];
  for (const el of noF) if (en(el, 9) < en(c, 9)) c = el;
  const under = list.some(([el, n]) => el !== 'H' && n > 1 && en(el, 9) < en(c, 9));
  return [c, under ? 'once' : 'least'];
}

// Returns the number of bonds (bond orders summed) of a structure's central atom.
function centralBonds(s) {
  let bonds = 0;
  for (const t of s.T) bonds += t.bo;
  return bonds;
}

// Returns the formal charge of the central atom of structure s.
const centralFC = (s) => VE[s.central] - 2 * s.cLP - s.odd - centralBonds(s);

// Returns the formal charge of one terminal.
const termFC = (t) => VE[t.el] - 2 * t.lp - t.bo - (t.oh ? 1 : 0);

// Sets the bond order (1 to 3) and lone pairs of a two-atom structure to
// those with the best formal-charge score, each atom within its octet;
// ties go to more octets, then the lower bond order. Returns nothing.
function pairByCharges(work) {
  const t = work.T[0];
  const e = 2 * (work.cLP + t.lp + t.bo) + work.odd;
  const score = chargeScorer([work.central, t.el]);
  let best = null;
  for (let bo = 1; bo <= 3; bo++) {
    for (let cLP = 0; 2 * cLP <= e - 2 * bo - work.odd; cLP++) {
      const lp = (e - 2 * bo - work.odd - 2 * cLP) / 2;
      if (lp % 1 || 2 * (bo + cLP) + work.odd > 8 || 2 * (bo + lp) > 8) continue;
      const s = score(VE[work.central] - 2 * cLP - work.odd - bo, work.central) + score(VE[t.el] - 2 * lp - bo, t.el);
      const octets = (2 * (bo + cLP) + work.odd === 8) + (2 * (bo + lp) === 8);
      if (best === null || beats(s, best.s) || (ties(s, best.s) && octets > best.octets)) best = { s, octets, bo, cLP, lp };
    }
  }
  if (best === null) return;
  work.cLP = best.cLP;
  t.bo = best.bo;
  t.lp = best.lp;
}

// Returns a copy of terminal t, so no two structures share a record.
const copyTerminal = (t) => ({ el: t.el, oh: t.oh, bo: t.bo, lp: t.lp });

// Moves the extra bond pairs the target loop made in the working structure
// to the placement with the best formal-charge score (first visited wins
// ties); returns how many placements tie with the best, 0 when the search
// did not run or scored none.
function placeBonds(work) {
  const T = work.T;
  let extra = 0;
  for (const t of T) extra += t.bo - 1;
  if (extra < 1) return 0;
  const base = T.map((t) => t.lp + t.bo - 1);
  const eligible = [];
  T.forEach((t, i) => { if (!t.oh && MULTI_OK.has(t.el)) eligible.push(i); });
  const score = chargeScorer([work.central, ...T.map((t) => t.el)]);
  // Every placement keeps the same number of bonds, so the central charge is fixed.
  const fcC = centralFC(work);
  const extras = new Array(T.length).fill(0);
  let best = null;
  let bestS = 0;
  let bestN = 0;
  // Returns the score of the placement in extras, or null when it leaves a terminal short.
  const scorePlacement = () => {
    let s = score(fcC, work.central);
    for (let i = 0; i < T.length; i++) {
      const lp = base[i] - extras[i];
      if (lp < 0) return null;
      s += score(VE[T[i].el] - 2 * lp - (1 + extras[i]) - (T[i].oh ? 1 : 0), T[i].el);
    }
    return s;
  };
  // Visits the extras in ascending lexicographic order, terminal order outermost.
  const visit = (j, left) => {
    if (j === eligible.length) {
      if (left > 0) return;
      const s = scorePlacement();
      if (s === null) return;
      if (best === null || beats(s, bestS)) {
        best = extras.slice();
        bestS = s;
        bestN = 1;
      } else if (ties(s, bestS)) {
        bestN++;
      }
      return;
    }
    for (let v = 0; v <= Math.min(2, left); v++) {
      extras[eligible[j]] = v;
      visit(j + 1, left - v);
    }
    extras[eligible[j]] = 0;
  };
  visit(0, extra);
  if (best === null) return 0;
  T.forEach((t, i) => {
    t.bo = 1 + best[i];
    t.lp = base[i] - best[i];
  });
  return bestN;
}

// Returns the expanded-octet terminals made from the octet's, or null when
// the central formal charge cannot be lowered (or is not positive).
function expandOctet(oct) {
  const T = oct.T.map(copyTerminal);
  let fc = centralFC(oct);
  let steps = 0;
  while (fc > 0) {
    const t = T.find((u) => !u.oh && u.lp >= 1 && u.bo < 3 && EXPAND_OK.has(u.el) && VE[u.el] - 2 * u.lp - u.bo < 0);
    if (!t) break;
    t.lp--;
    t.bo++;
    fc--;
    steps++;
  }
  return steps > 0 ? T : null;
}

// Returns n! / (k1! k2! …) for the group sizes ks summing to n, exactly.
function arrangements(ks) {
  let r = 1;
  let n = 0;
  for (const k of ks) {
    for (let i = 1; i <= k; i++) r = (r * (n + i)) / i;
    n += k;
  }
  return r;
}

// Returns the number of distinct arrangements of the bond orders within
// each element's group of terminals; O–H terminals never count.
function resonance(T) {
  const groups = new Map();
  for (const t of T) {
    if (t.oh) continue;
    if (!groups.has(t.el)) groups.set(t.el, new Map());
    const g = groups.get(t.el);
    g.set(t.bo, (g.get(t.bo) || 0) + 1);
  }
  let r = 1;
  for (const g of groups.values()) r *= arrangements([...g.values()]);
  return r;
}

/**
 * Returns the StructureInfo of a structure: formal charges, electrons and
 * domains around the central atom, and its resonance count (the record's
 * own, else the arrangements of its terminals' bond orders).
 * @param {Structure} s
 * @returns {StructureInfo}
 */
function structureInfo(s) {
  const bonds = centralBonds(s);
  return {
    fcC: VE[s.central] - 2 * s.cLP - s.odd - bonds,
    fcT: s.T.map(termFC),
    cElectrons: 2 * bonds + 2 * s.cLP + s.odd,
    domains: s.T.length + s.cLP + (s.odd ? 1 : 0),
    bp: s.T.length,
    lp: s.cLP,
    res: typeof s.res === 'number' ? s.res : resonance(s.T),
  };
}

/**
 * Takes a Species; returns its BuildResult (see types.js); throws a
 * sentence for the user when the species has no single-central-atom
 * structure. Never changes sp.
 * @param {Species} sp
 * @returns {BuildResult}
 */
export function build(sp) {
  const list = pairs(sp.counts);
  for (const [el] of list) if (!Object.hasOwn(VE, el)) throw new Error(msgUnsupported(excerpt(el)));
  if (list.length === 0) throw new Error(REFUSAL.noAtoms);
  // Every count a safe integer from 1 and the charge a safe integer, so no
  // sum below can be infinite or NaN; the tests are written so that NaN
  // (and anything that is not a number) fails them.
  for (const [el, n] of list) {
    if (n === 0) throw new Error(msgZero(el));
    if (Number.isFinite(n) && !Number.isInteger(n)) throw new Error(msgFraction(el));
    if (n > Number.MAX_SAFE_INTEGER) throw new Error(msgHuge(el));
    if (!(n >= 1)) throw new Error(msgCount(el));
  }
  const charge = sp.charge ?? 0;
  if (!Number.isSafeInteger(charge)) throw new Error(Math.abs(charge) > MAX_CHARGE ? REFUSAL.charge : MSG.chargeWhole);

  let total = -charge;
  for (const [el, n] of list) total += VE[el] * n;
  if (!(total > 0)) throw new Error(REFUSAL.noE);

  const [central, pick] = chooseCentral(list, total);

  // The atoms around the central one, and the O–H groups among them.
  const rest = list.map(([el, n]) => [el, el === central ? n - 1 : n]);
  // Returns how many atoms of sym stand around the central one.
  const left = (sym) => (rest.find(([el]) => el === sym) || [sym, 0])[1];
  const nH = left('H');
  const nO = left('O');
  const ohWanted = wantedOH(String(sp.f || ''), nH, nO);
  const nOH = central !== 'O' && central !== 'H' && nO >= 1 && nH >= 1 && ohWanted >= 1 ? Math.min(ohWanted, nH, nO) : 0;

  // Terminals and the electrons left after their single bonds (2 each, 2 more
  // per O–H group) are counted first, so no record is made for a formula that
  // is refused; the bounds come last so they never hide another refusal.
  let nTerm = -nOH;
  for (const [, n] of rest) nTerm += n;
  if (MAX_BONDS.has(central) && !(nTerm <= MAX_BONDS.get(central))) throw several(msgChain(central));
  let e = total - 2 * nTerm - 2 * nOH;
  if (!(e >= 0)) throw new Error(MSG.single);
  if (!(nTerm <= MAX_OUT)) throw new Error(msgCrowd(central));
  if (!(Math.abs(charge) <= MAX_CHARGE)) throw new Error(REFUSAL.charge);

  const T = [];
  for (let i = 0; i < nOH; i++) T.push({ el: 'O', oh: true, bo: 1, lp: 0 });
  for (const [el, n] of rest) {
    const m = el === 'O' || el === 'H' ? n - nOH : n;
    for (let i = 0; i < m; i++) T.push({ el, oh: false, bo: 1, lp: 0 });
  }

  // Outer octets in terminal order, in whole pairs while electrons last.
  for (const t of T) {
    const give = Math.min(t.el === 'H' ? 0 : t.oh ? 4 : 6, e - (e % 2));
    t.lp = give / 2;
    e -= give;
  }
  const work = { central, cLP: Math.floor(e / 2), odd: e % 2, T };

  // Outer lone pairs become bonds until the central atom reaches its target,
  // lowest bond order first, then lowest electronegativity, then terminal order.
  const target = (TARGET.has(central) ? TARGET.get(central) : 8) - work.odd;
  if (target >= 7) {
    let cElec = 2 * work.cLP + work.odd;
    for (const t of T) cElec += 2 * t.bo;
    while (cElec < target) {
      let c = null;
      for (const t of T) {
        if (t.oh || t.lp < 1 || !MULTI_OK.has(t.el) || t.bo >= 3) continue;
        if (c === null || t.bo < c.bo || (t.bo === c.bo && en(t.el, 0) < en(c.el, 0))) c = t;
      }
      if (c === null) break;
      c.lp--;
      c.bo++;
      cElec += 2;
    }
    // Two atoms that would need a fourth bond to reach octets (C₂, SiC) share
    // their electrons by the smallest formal charges instead.
    if (cElec < target && T.length === 1 && T[0].bo === 3 && T[0].lp >= 1 && !T[0].oh) pairByCharges(work);
  }

  // The octet's resonance count is the number of best placements its
  // search found; without a search, the arrangements of its bond orders.
  const placements = placeBonds(work);
  const octet = { central, cLP: work.cLP, odd: work.odd, T: T.map(copyTerminal), res: placements > 0 ? placements : resonance(T) };
  const expandedT = period(central) >= 3 ? expandOctet(octet) : null;
  const fcmin = expandedT ? { central, cLP: work.cLP, odd: work.odd, T: expandedT, res: resonance(expandedT) } : null;
  // A structure that breaks a shell's limit is refused; one whose odd
  // electron has no room on the centre is marked for the several-centre
  // builder, which may place it on another atom (CH₃O: on O).
  try {
    for (const s of [octet, fcmin]) if (s) checkStructure(centredAtoms(s));
  } catch (e) {
    if (e.oddElsewhere) e.several = true;
    throw e;
  }

  // What the derivation's sentences rest on: how the central atom was
  // chosen, why it has fewer than 8 electrons (if it has), and whether
  // every outer atom has its full shell (2 for H, 8 for any other).
  const cElectrons = structureInfo(octet).cElectrons;
  const few = central === 'H' || cElectrons >= 8 ? null
    : work.odd ? 'radical' : FEW_OK.has(central) || T.length === 0 ? 'stable' : 'reactive';
  const outerFull = T.every((t) => 2 * (t.lp + t.bo) + (t.oh ? 2 : 0) === (t.el === 'H' ? 2 : 8));
  const notes = { pick, few, outerFull };
  if (Object.hasOwn(NOTES, sp.f + '|' + charge)) notes.extra = NOTES[sp.f + '|' + charge];

  return { total, central, octet, fcmin, info: structureInfo, VE, odd: work.odd === 1, charge, notes };
}
