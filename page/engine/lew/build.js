// LEW section: build — from a parsed species to its octet structure, its
// expanded-octet alternative and their formal charges and resonance counts.

import { ELS } from '../elements.js';
import { TXT } from '../text.js';

// Valence electrons of the supported main-group elements, periods 1 to 5.
export const VE = Object.freeze({
  H: 1, He: 2,
  Li: 1, Be: 2, B: 3, C: 4, N: 5, O: 6, F: 7, Ne: 8,
  Na: 1, Mg: 2, Al: 3, Si: 4, P: 5, S: 6, Cl: 7, Ar: 8,
  K: 1, Ca: 2, Ga: 3, Ge: 4, As: 5, Se: 6, Br: 7, Kr: 8,
  Rb: 1, Sr: 2, In: 3, Sn: 4, Sb: 5, Te: 6, I: 7, Xe: 8,
});

// Electronegativity by symbol; He, Ne and Ar have none.
const EN = new Map();
// Atomic number by symbol, for PERIOD.
export const ZOF = new Map();
// Atomic numbers of the main-group elements of period 6.
const MAIN6 = new Set([55, 56, 81, 82, 83, 84, 85, 86]);
for (const e of ELS) {
  if (typeof e.en === 'number') EN.set(e.s, e.en);
  ZOF.set(e.s, e.Z);
}

// Terminal elements that may take part in multiple bonds.
export const MULTI_OK = new Set(['C', 'N', 'O', 'S', 'P', 'Se']);
// Terminal elements that may give a lone pair to an expanded octet.
export const EXPAND_OK = new Set(['O', 'S', 'N']);
// Most terminals a central atom of these elements may carry; others have no limit.
const maxBonds = new Map([['H', 1], ['Be', 2], ['B', 4], ['C', 4], ['N', 4], ['O', 4], ['F', 1]]);
// Electrons a central atom aims for, where it is not the octet.
export const TARGET = new Map([['H', 2], ['Be', 4], ['B', 6], ['Al', 6]]);
// Central atoms whose compounds are stable with fewer than 8 electrons
// around them (BF₃, BeCl₂, AlCl₃, GaCl₃, SnCl₂); elsewhere such a centre is very reactive.
const FEW_OK = new Set(['Be', 'B', 'Al', 'Ga', 'In', 'Sn']);

// Guards against formulas no real species has, which would otherwise make
// one record per typed atom (SF999999999) or one lone pair per electron of
// an absurd charge. The most crowded real single-centre species carry eight
// outer atoms (XeF8²⁻, IF8⁻) and charges up to about 5−, so both bounds
// leave ample room while keeping every structure small enough to draw.
const MAX_OUT = 24;
export const MAX_CHARGE = 24;

export const MSG = {
  multi: 'This molecule has more than one central atom; the builder handles one central atom (e.g. SO₄²⁻, PCl₅, H₂SO₄, HCN). See the worked examples for chains such as C₂H₄ or H₂O₂.',
  noF: 'Fluorine cannot be the central atom.',
  noE: 'No valence electrons left.',
  single: 'Not enough electrons for single bonds — check the formula and charge.',
  noAtoms: 'This formula has no atoms.',
  charge: 'This charge is too large for one Lewis structure; the builder takes charges from −24 to +24.',
  chargeWhole: 'The charge must be a whole number.',
  cluster: 'More than three atoms of one element (such as P₄ or S₈) form a ring or a cage with no single central atom, so the builder cannot draw them.',
};
// The builder's data stop at period 5, so a main-group element of period 6
// (Cs, Ba, Tl to Rn) is refused for that reason, not for its group.
export const msgUnsupported = (el) => el + (MAIN6.has(ZOF.get(el))
  ? ' is not supported: the builder has data only for the main-group elements of periods 1 to 5.'
  : ' is not supported (main-group elements only).');
const msgChain = (c) => 'This formula needs more than one central atom (for example C–O or C–N chains), so it cannot be drawn around a single ' +
  c + ' atom. See More examples for chains such as C₂H₆, N₂H₄ and CH₃COOH.';
export const msgZero = (el) => el + ' has a count of 0; every element in the formula needs at least one atom.';
export const msgFraction = (el) => el + ' has a fractional count; a Lewis structure needs whole numbers of atoms.';
const msgHuge = (el) => el + ' has too many atoms for one Lewis structure.';
const msgCount = (el) => el + ' has no valid count; every element in the formula needs a whole number of atoms.';
const msgCrowd = (c) => 'This formula has too many atoms to draw around a single ' + c + ' atom (at most ' + MAX_OUT + ' outer atoms).';

// Returns the Error of a refusal that only says the species has more than
// one central atom, marked `several` so a caller can turn to buildMolecule.
function several(message) {
  const e = new Error(message);
  e.several = true;
  return e;
}

// Returns the electronegativity of el, or the stand-in d where there is none.
export const en = (el, d) => (EN.has(el) ? EN.get(el) : d);

// Returns the period (1 to 6) of an element from its atomic number.
export function PERIOD(el) {
  const z = ZOF.get(el);
  return z <= 2 ? 1 : z <= 10 ? 2 : z <= 18 ? 3 : z <= 36 ? 4 : z <= 54 ? 5 : 6;
}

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
    if (atoms > 3) throw new Error(MSG.cluster);
    return [list[0][0], 'element'];
  }
  if (atoms === 3 && list.length === 2) {
    const [twice, once] = list[0][1] === 2 ? [list[0][0], list[1][0]] : [list[1][0], list[0][0]];
    if ((twice === 'N' || twice === 'C') && en(once, 0) > en(twice, 0)) return [twice, 'least'];
  }
  const cands = list.filter(([el, n]) => el !== 'H' && n === 1).map(([el]) => el);
  if (cands.length === 0) throw several(MSG.multi);
  const noF = cands.filter((el) => el !== 'F');
  if (noF.length === 0) throw new Error(MSG.noF);
  let c = noF[0];
  for (const el of noF) if (en(el, 9) < en(c, 9)) c = el;
  const under = list.some(([el, n]) => el !== 'H' && n > 1 && en(el, 9) < en(c, 9));
  return [c, under ? 'once' : 'least'];
}

// Returns the formal charge of the central atom of a structure with these terminals.
function centralFC(central, cLP, odd, T) {
  let bonds = 0;
  for (const t of T) bonds += t.bo;
  return VE[central] - 2 * cLP - odd - bonds;
}

// Returns the formal charge of one terminal.
const termFC = (t) => VE[t.el] - 2 * t.lp - t.bo - (t.oh ? 1 : 0);

// Returns a copy of terminal t, so no two structures share a record.
const copyTerminal = (t) => ({ el: t.el, oh: t.oh, bo: t.bo, lp: t.lp });

// Returns a copy of structure s with its own terminal records.
const copyStructure = (s) => ({ central: s.central, cLP: s.cLP, odd: s.odd, T: s.T.map(copyTerminal) });

// Moves the loop's extra bond pairs to the placement with the best
// formal-charge score (first visited wins ties); returns how many
// placements tie with the best, 0 when the search did not run or scored none.
function placeBonds(w) {
  const T = w.T;
  let extra = 0;
  for (const t of T) extra += t.bo - 1;
  if (extra < 1) return 0;
  const base = T.map((t) => t.lp + t.bo - 1);
  const elig = [];
  T.forEach((t, i) => { if (!t.oh && MULTI_OK.has(t.el)) elig.push(i); });
  let maxE = en(w.central, 0);
  for (const t of T) maxE = Math.max(maxE, en(t.el, 0));
  // Every placement keeps the same number of bonds, so the central charge is fixed.
  const fcC = VE[w.central] - 2 * w.cLP - w.odd - (T.length + extra);
  const part = (fc, el) => 10 * Math.abs(fc) + fc * fc + (fc < 0 ? (maxE - en(el, 0)) * -fc : 0);
  const ex = new Array(T.length).fill(0);
  let best = null;
  let bestS = 0;
  let bestN = 0;
  const score = () => {
    let s = part(fcC, w.central);
    for (let i = 0; i < T.length; i++) {
      const lp = base[i] - ex[i];
      if (lp < 0) return null;
      s += part(VE[T[i].el] - 2 * lp - (1 + ex[i]) - (T[i].oh ? 1 : 0), T[i].el);
    }
    return s;
  };
  // Visits the extras in ascending lexicographic order, terminal order outermost.
  const visit = (j, left) => {
    if (j === elig.length) {
      if (left > 0) return;
      const s = score();
      if (s === null) return;
      if (best === null || s < bestS - 1e-9) {
        best = ex.slice();
        bestS = s;
        bestN = 1;
      } else if (Math.abs(s - bestS) <= 1e-9) {
        bestN++;
      }
      return;
    }
    for (let v = 0; v <= Math.min(2, left); v++) {
      ex[elig[j]] = v;
      visit(j + 1, left - v);
    }
    ex[elig[j]] = 0;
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
  let fc = centralFC(oct.central, oct.cLP, oct.odd, T);
  let steps = 0;
  while (fc > 0) {
    const t = T.find((u) => !u.oh && u.lp >= 1 && EXPAND_OK.has(u.el) && VE[u.el] - 2 * u.lp - u.bo < 0);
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

// Takes a Species; returns its BuildResult { total, central, octet, fcmin,
// info, VE, odd, charge }; throws a sentence for the user when the species
// has no single-central-atom structure. Never changes sp.
export function build(sp) {
  const list = pairs(sp.counts);
  for (const [el] of list) if (!Object.hasOwn(VE, el)) throw new Error(msgUnsupported(TXT.excerpt(el)));
  if (list.length === 0) throw new Error(MSG.noAtoms);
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
  if (!Number.isSafeInteger(charge)) throw new Error(Math.abs(charge) > MAX_CHARGE ? MSG.charge : MSG.chargeWhole);

  let total = -charge;
  for (const [el, n] of list) total += VE[el] * n;
  if (!(total > 0)) throw new Error(MSG.noE);

  const [central, pick] = chooseCentral(list, total);

  // The atoms around the central one, and the O–H groups among them.
  const rest = list.map(([el, n]) => [el, el === central ? n - 1 : n]);
  const left = (sym) => (rest.find(([el]) => el === sym) || [sym, 0])[1];
  const nH = left('H');
  const nO = left('O');
  const ohN = wantedOH(String(sp.f || ''), nH, nO);
  const k = central !== 'O' && central !== 'H' && nO >= 1 && nH >= 1 && ohN >= 1 ? Math.min(ohN, nH, nO) : 0;

  // Terminals and the electrons left after their single bonds (2 each, 2 more
  // per O–H group) are counted first, so no record is made for a formula that
  // is refused; the bounds come last so they never hide another refusal.
  let nT = -k;
  for (const [, n] of rest) nT += n;
  if (maxBonds.has(central) && !(nT <= maxBonds.get(central))) throw several(msgChain(central));
  let e = total - 2 * nT - 2 * k;
  if (!(e >= 0)) throw new Error(MSG.single);
  if (!(nT <= MAX_OUT)) throw new Error(msgCrowd(central));
  if (!(Math.abs(charge) <= MAX_CHARGE)) throw new Error(MSG.charge);

  const T = [];
  for (let i = 0; i < k; i++) T.push({ el: 'O', oh: true, bo: 1, lp: 0 });
  for (const [el, n] of rest) {
    const m = el === 'O' || el === 'H' ? n - k : n;
    for (let i = 0; i < m; i++) T.push({ el, oh: false, bo: 1, lp: 0 });
  }

  // Outer octets in terminal order, in whole pairs while electrons last.
  for (const t of T) {
    const give = Math.min(t.el === 'H' ? 0 : t.oh ? 4 : 6, e - (e % 2));
    t.lp = give / 2;
    e -= give;
  }
  const w = { central, cLP: Math.floor(e / 2), odd: e % 2, T };

  // Outer lone pairs become bonds until the central atom reaches its target,
  // lowest bond order first, then lowest electronegativity, then terminal order.
  const target = (TARGET.has(central) ? TARGET.get(central) : 8) - w.odd;
  if (target >= 7) {
    let cElec = 2 * w.cLP + w.odd;
    for (const t of T) cElec += 2 * t.bo;
    while (cElec < target) {
      let c = null;
      for (const t of T) {
        if (t.oh || t.lp < 1 || !MULTI_OK.has(t.el)) continue;
        if (c === null || t.bo < c.bo || (t.bo === c.bo && en(t.el, 0) < en(c.el, 0))) c = t;
      }
      if (c === null) break;
      c.lp--;
      c.bo++;
      cElec += 2;
    }
  }

  const bestN = placeBonds(w);
  const octet = copyStructure(w);
  const fT = PERIOD(central) >= 3 ? expandOctet(octet) : null;
  const fcmin = fT ? { central, cLP: w.cLP, odd: w.odd, T: fT } : null;

  // Returns the StructureInfo of a structure of this build; the resonance
  // count of this very octet record comes from its placement search.
  const info = (s) => {
    let bonds = 0;
    for (const t of s.T) bonds += t.bo;
    return {
      fcC: VE[s.central] - 2 * s.cLP - s.odd - bonds,
      fcT: s.T.map(termFC),
      cElectrons: 2 * bonds + 2 * s.cLP + s.odd,
      domains: s.T.length + s.cLP + (s.odd ? 1 : 0),
      bp: s.T.length,
      lp: s.cLP,
      res: s === octet && bestN > 0 ? bestN : resonance(s.T),
    };
  };

  // What the derivation's sentences rest on: how the central atom was
  // chosen, why it has fewer than 8 electrons (if it has), and whether
  // every outer atom has its full shell (2 for H, 8 for any other).
  const cE = info(octet).cElectrons;
  const few = central === 'H' || cE >= 8 ? null
    : w.odd ? 'radical' : FEW_OK.has(central) || T.length === 0 ? 'stable' : 'reactive';
  const outerFull = T.every((t) => 2 * (t.lp + t.bo) + (t.oh ? 2 : 0) === (t.el === 'H' ? 2 : 8));
  const notes = { pick, few, outerFull };

  return { total, central, octet, fcmin, info, VE, odd: w.odd === 1, charge, notes };
}
