// Reading a condensed structural formula (CH3CH2OH, HOOCCOOH, CO(NH2)2,
// CH3C(=O)CH3, CH3NO2, C6H5OH) into the skeleton it fixes: which atoms
// are bonded, and the order of any bond a sign fixes.
//
// Which texts are condensed formulas (readingOf): one with a bond sign, a
// bracket, or an element written in two places apart (CH3CH2OH, HOCH2Cl);
// and one written as groups, read as typed unless its atoms so bonded have
// no octet structure: an alkyl group CnH2n+1 followed by more atoms
// (CH3NO2, CH3OCl, C2H5Br), C6H5 (C6H5Cl, C6H5^-), or H followed by
// two or more other elements (HNCO, HCNO, HCO2^-) unless written as an
// acid HnXOm with X not C (HClO, HNO2, H2SO4), whose H atoms are on O
// atoms. Any other text is a molecular formula (C2H6O, C4H10, N2O4).
//
// The grammar, read left to right:
//   formula := lead? unit (bond? unit)*
//   lead    := "H" n? terms? | terms | group+   written before the first atom, bonded to it
//   terms   := X n                    n > 1 terminal O, S, Se or halogen atoms (O2N, F3C);
//                                     H atoms before them go one each on O (HO2C)
//   unit    := Sym n? ("H" n?)? group*  an atom and the hydrogen atoms on it
//   group   := "(" bond? formula ")" n?      a lone O, S or Se in brackets is =O
//   bond    := "-" | "=" | "#" | "≡"   fixes the bond's order (1, 2, 3)
// Each unit is bonded to the atom before it; when that atom has no bond left
// (by its usual valence: C 4, N 3, O 2, H and halogens 1), to the nearest
// earlier one that has. An O, S or Se with no hydrogen after an atom that
// still has two bonds to give is a terminal =O (CH3CHO, CH3COOH), and the
// chain goes on from the atom before it; HOOC opening a chain is the
// carboxyl group written backwards (HOOCCH2COOH). Sym n stands for n such
// atoms: a chain for atoms of valence 3 or more (C2H5, hydrogen atoms
// shared out from the first), n terminal atoms otherwise (CF3, NO2), the
// last m of n O atoms each with an H when m H follow (CO2H is C(=O)OH,
// SO3H is S(O)2OH). C6H5 is a benzene ring bonded through its one C
// without H (C6H5OH, CH3C6H5). A group bonded to the atom before it that
// still has a bond to give is a chain unit repeated n times
// (CH3(CH2)4CH3); otherwise it is n branches on that atom (CO(NH2)2,
// (CH3)2CO, C(CH3)4).

import { HALOGEN, MOL, OXO, valence } from './rules.js';
import { VE } from '../atoms.js';
import { msgZero } from '../refusals.js';

/** @typedef {import('../../types.js').Skeleton} Skeleton */

// Bond signs and the orders they fix.
const BOND = { '-': 1, '=': 2, '#': 3, '≡': 3 };
// A state ending the text: a sign just before it is a charge ("CH3COO-(aq)").
const STATE_END = /^\(([sS]|[lL]|[gG]|[aA][qQ])\)$/;

// Returns { body, bonds }: the formula part of the text with the bond signs
// taken out, and for each sign [index of the body character it stands
// before, order]. A sign is a bond only between an atom (or ")" or a
// count) and an upper-case letter or "(", or between "(" and a letter; a
// sign before the state that ends the text is the charge.
export function splitBonds(t) {
  let body = '';
  const bonds = [];
  for (let i = 0; i < t.length; i++) {
    const c = t[i];
    if (Object.hasOwn(BOND, c) && i > 0 && /[A-Za-z0-9)\]]/.test(t[i - 1]) && /[A-Z([]/.test(t[i + 1] || '') &&
        !(t[i + 1] === '(' && STATE_END.test(t.slice(i + 1)))) {
      bonds.push([body.length, BOND[c]]);
    } else if (Object.hasOwn(BOND, c) && t[i - 1] === '(' && /[A-Z]/.test(t[i + 1] || '')) {
      bonds.push([body.length, BOND[c]]);
    } else {
      body += c;
    }
  }
  return { body, bonds };
}

// Returns how a formula body (with its bond signs) is read: 'fixed', a
// condensed formula, when it has a bond sign, a bracket, or one element
// written in two places apart; 'groups', a condensed formula unless its
// atoms have no octet structure as written, when it is written as groups:
// an alkyl group CnH2n+1 followed by more atoms (CH3NO2, C2H5Br), C6H5
// (C6H5Cl), or H followed by two or more other elements
// (HNCO, HCO2^-) other than an acid written HnXOm with X not C (HClO,
// HNO2: the usual way to write an acid whose H atoms are on O atoms);
// otherwise 'formula', a molecular formula whose skeleton is searched.
export function readingOf(body, bonds) {
  if (bonds.length > 0 || /[([]/.test(body)) return 'fixed';
  const seen = new Set();
  let last = '';
  const els = [];
  for (const m of body.matchAll(/[A-Z][a-z]?/g)) {
    if (m[0] !== last && seen.has(m[0])) return 'fixed';
    seen.add(m[0]);
    last = m[0];
    els.push(m[0]);
  }
  const alkyl = /^C(\d*)H(\d*)[A-Z]/.exec(body);
  if (alkyl && Number(alkyl[2] || 1) === 2 * Number(alkyl[1] || 1) + 1) return 'groups';
  if (/C6H5(?!\d)/.test(body)) return 'groups';
  if (els[0] === 'H' && els.length >= 3 && !(els.length === 3 && els[1] !== 'C' && els[2] === 'O')) return 'groups';
  return 'formula';
}

// Returns the tokens of a formula body: atoms { el, n }, { open },
// { close, n } and bond signs { bond }; throws MOL.read on anything else.
// A two-letter symbol the builder does not know is read as one letter and
// a following lower-case letter (so "Co" is C then o, refused).
function tokenise(body, bonds) {
  const out = [];
  const bondAt = new Map(bonds);
  let i = 0;
  while (i < body.length) {
    if (bondAt.has(i)) out.push({ bond: bondAt.get(i) });
    const c = body[i];
    let m;
    if ((m = /^[A-Z][a-z]?/.exec(body.slice(i, i + 2)))) {
      let el = m[0];
      if (el.length === 2 && !Object.hasOwn(VE, el) && Object.hasOwn(VE, el[0])) el = el[0];
      i += el.length;
      const d = /^\d*/.exec(body.slice(i, i + 4))[0];
      i += d.length;
      // A count of 0 leaves no atom to bond (C0HC), so it is refused here.
      if (d && !(Number(d) >= 1)) throw new Error(msgZero(el));
      out.push({ el, n: d ? Number(d) : 1 });
    } else if (c === '(' || c === '[') {
      out.push({ open: true });
      i++;
    } else if (c === ')' || c === ']') {
      i++;
      const d = /^\d*/.exec(body.slice(i, i + 4))[0];
      i += d.length;
      if (d && !(Number(d) >= 1)) throw new Error(MOL.read);
      out.push({ close: true, n: d ? Number(d) : 1 });
    } else {
      throw new Error(MOL.read);
    }
  }
  return out;
}

/**
 * Returns the skeleton a condensed formula's body fixes, its edges
 * [a, b, order] with order 0 where no sign fixed it; throws MOL.read when
 * the text cannot be read.
 * @param {string} body
 * @param {Array<[number, number]>} bonds
 * @returns {Skeleton}
 */
export function readCondensed(body, bonds) {
  const rd = { tokens: tokenise(body, bonds), pos: 0, atoms: [], edges: [], free: [] };
  readChain(rd);
  if (rd.pos !== rd.tokens.length) throw new Error(MOL.read);
  return { atoms: rd.atoms, edges: rd.edges.map(([a, b, o]) => [a, b, o || 0]) };
}

// The reading state `rd` the functions below share: the tokens and the
// position reached, the skeleton so far (atoms, edges) and each atom's
// bonds still free by its usual valence.

// Adds an atom of el; returns its index.
function addAtom(rd, el) {
  rd.atoms.push(el);
  rd.free.push(valence(el));
  return rd.atoms.length - 1;
}

// Bonds atoms a and b with a fixed order (0: free), taking `use` of each
// atom's free bonds (by default the order, or 1).
function addBond(rd, a, b, order, use) {
  rd.edges.push([a, b, order]);
  rd.free[a] -= use || order || 1;
  rd.free[b] -= use || order || 1;
}

// Bonds n new H atoms to atom a.
function addHydrogens(rd, a, n) {
  for (let k = 0; k < n; k++) addBond(rd, a, addAtom(rd, 'H'), 1);
}

// Returns true when a new atom of el with hCount H atoms, bonded to atom
// `to` with no bond sign, is a terminal =O: O, S or Se, no H, and `to`
// has two bonds to give.
const isOxo = (rd, ch, el, hCount, to) => !ch.order && hCount === 0 && OXO.has(el) && rd.free[to] >= 2;

// Reads one formula up to a ")" or the end; returns { head, tail }: its
// first atom and the atom a following unit would be bonded to. The chain
// state `ch`: cur, the atom the next unit bonds to (-1 before the first);
// head; path, the chain's atoms in order; order, a bond sign waiting for
// the next atom (0: none); pendingH, pendingTerms ([symbol, with an H]) and
// pendingGroups, what was written before the first atom; held, an O of HOOC waiting for its C.
function readChain(rd) {
  const ch = { cur: -1, head: -1, path: [], order: 0, pendingH: 0, pendingTerms: [], pendingGroups: [], held: -1 };
  while (rd.pos < rd.tokens.length) {
    const t = rd.tokens[rd.pos];
    if (t.close) break;
    if (t.bond) readBondSign(rd, ch, t);
    else if (t.open) readBracket(rd, ch);
    else readUnit(rd, ch, t);
  }
  if (ch.pendingH || ch.pendingTerms.length || ch.pendingGroups.length || ch.order) throw new Error(MOL.read);
  return { head: ch.head, tail: ch.cur };
}

// Takes a bond sign for the next bond; throws MOL.read when one is already
// waiting or no atom comes before it.
function readBondSign(rd, ch, t) {
  if (ch.order || ch.cur < 0) throw new Error(MOL.read);
  ch.order = t.bond;
  rd.pos++;
}

// Reads a bracket group, with the bond sign just inside it, onto the
// chain's atom; before the first atom it waits for that atom.
function readBracket(rd, ch) {
  rd.pos++;
  let order = 0;
  if (rd.tokens[rd.pos] && rd.tokens[rd.pos].bond) order = rd.tokens[rd.pos++].bond;
  const g = readGroup(rd, ch.cur, order);
  if (ch.cur < 0) ch.pendingGroups.push(g);
  else if (g.repeat) ch.cur = g.tail;
}

// Reads one atom token t (and the H atoms written right after it).
function readUnit(rd, ch, t) {
  rd.pos++;
  if (t.el === 'H' && ch.head < 0) {
    ch.pendingH += t.n;
    return;
  }
  if (ch.head < 0 && leadsTerminals(rd, t)) {
    readLeadTerminals(rd, ch, t);
    return;
  }
  // Hydrogen atoms written after this atom.
  let hCount = 0;
  const next = rd.tokens[rd.pos];
  if (t.el !== 'H' && next && next.el === 'H') {
    hCount = next.n;
    rd.pos++;
  }
  if (t.el === 'H') {
    if (ch.cur < 0) throw new Error(MOL.read);
    addHydrogens(rd, ch.cur, t.n);
  } else if (t.n > 1 && valence(t.el) <= 2 && ch.cur >= 0) {
    readTerminals(rd, ch, t, hCount);
  } else if (opensCarboxyl(rd, ch, t, hCount)) {
    ch.held = addAtom(rd, t.el);
  } else {
    readRun(rd, ch, t, hCount);
  }
}

// Bonds t.n atoms of an element of valence 2 or less each to the chain's
// atom, as in CF3 and NO2; hCount H atoms after O, S or Se go one each on
// the last of them (CO2H is C(=O)OH, SO3H is S(O)2OH). Throws MOL.read
// when more H atoms follow than there are such atoms to take them.
function readTerminals(rd, ch, t, hCount) {
  if (hCount && !(OXO.has(t.el) && hCount <= t.n)) throw new Error(MOL.read);
  for (let k = 0; k < t.n; k++) {
    const a = addAtom(rd, t.el);
    const withH = k >= t.n - hCount;
    addBond(rd, ch.cur, a, ch.order, !withH && isOxo(rd, ch, t.el, 0, ch.cur) ? 2 : 0);
    if (withH) addHydrogens(rd, a, 1);
  }
  ch.order = 0;
}

// Returns true when t, before the first atom, is n > 1 terminal atoms of
// O, S, Se or a halogen written before the atom they are bonded to (O2N in
// O2NNO2, F3C in F3CCF3).
function leadsTerminals(rd, t) {
  const next = rd.tokens[rd.pos];
  return t.n > 1 && (OXO.has(t.el) || HALOGEN.has(t.el)) && !!next && !!next.el && next.el !== 'H';
}

// Reads terminal atoms written before the first atom: they wait for it
// (see readRun), and H atoms written before them go one each on them (HO2C
// is HO–C(=O)).
function readLeadTerminals(rd, ch, t) {
  if (ch.pendingH > t.n || (ch.pendingH && !OXO.has(t.el))) throw new Error(MOL.read);
  for (let k = 0; k < t.n; k++) ch.pendingTerms.push([t.el, k < ch.pendingH]);
  ch.pendingH = 0;
}

// Returns true when t is the second O (or S) of HOOC opening a chain: it
// waits for the C and becomes its =O.
function opensCarboxyl(rd, ch, t, hCount) {
  const next = rd.tokens[rd.pos];
  const after = rd.tokens[rd.pos + 1];
  return t.n === 1 && hCount === 0 && (t.el === 'O' || t.el === 'S') && ch.path.length === 1 &&
    rd.atoms[ch.cur] === t.el && rd.free[ch.cur] === 1 && ch.held < 0 &&
    !!next && next.el === 'C' && next.n === 1 && !(after && after.el === 'H');
}

// Adds a run of t.n atoms to the chain with the hCount H atoms written
// after them, then whatever waited for the chain's first atom.
function readRun(rd, ch, t, hCount) {
  const run = [];
  if (t.el === 'C' && t.n === 6 && hCount === 5) {
    run.push(addPhenyl(rd));
    hCount = 0;
  } else {
    for (let k = 0; k < t.n; k++) run.push(addAtom(rd, t.el));
  }
  for (let k = 0; k < run.length; k++) attach(rd, ch, run[k], k === 0 ? hCount : 0);
  const more = rd.pos < rd.tokens.length && !rd.tokens[rd.pos].close;
  shareHydrogens(rd, run, hCount, more);
  if (ch.held >= 0) {
    addBond(rd, run[0], ch.held, 0, 2);
    ch.held = -1;
  }
  if (ch.pendingH && ch.head === run[0]) {
    addHydrogens(rd, run[0], ch.pendingH);
    ch.pendingH = 0;
  }
  if (ch.pendingTerms.length && ch.head === run[0]) {
    for (const [el, withH] of ch.pendingTerms) {
      const a = addAtom(rd, el);
      addBond(rd, run[0], a, 0, !withH && OXO.has(el) ? 2 : 0);
      if (withH) addHydrogens(rd, a, 1);
    }
    ch.pendingTerms = [];
  }
  if (ch.pendingGroups.length && ch.head === run[0]) {
    for (const g of ch.pendingGroups) for (const r of g.roots) addBond(rd, run[0], r, g.order);
    ch.pendingGroups = [];
  }
  // An atom with no bond left after its hydrogen atoms hands the chain
  // back to the atom it is bonded to (CH3OH's H, a Cl in CH2ClCH3).
  if (rd.free[ch.cur] < 1 && ch.path.length > 1 && valence(t.el) === 1) ch.cur = ch.path[ch.path.length - 2];
}

// Adds C6H5 as a benzene ring: six C atoms in a ring, an H on each but the
// first; returns the first, which takes the bond to the rest of the
// formula. Each ring atom keeps a bond for the ring's double bonds, so the
// first has one bond to give.
function addPhenyl(rd) {
  const ring = [];
  for (let k = 0; k < 6; k++) ring.push(addAtom(rd, 'C'));
  for (let k = 0; k < 6; k++) addBond(rd, ring[k], ring[(k + 1) % 6], 0);
  for (let k = 1; k < 6; k++) addHydrogens(rd, ring[k], 1);
  for (const a of ring) rd.free[a]--;
  return ring[0];
}

// Bonds atom a into the chain at its current atom, or the nearest earlier
// one with a bond to give; a terminal =O leaves the current atom as it was.
function attach(rd, ch, a, hCount) {
  if (ch.head < 0) ch.head = a;
  if (ch.cur >= 0) {
    let to = ch.cur;
    for (let k = ch.path.length - 1; k >= 0 && rd.free[to] < 1; k--) if (rd.free[ch.path[k]] >= 1) to = ch.path[k];
    const oxo = isOxo(rd, ch, rd.atoms[a], hCount, to);
    addBond(rd, to, a, ch.order, oxo ? 2 : 0);
    ch.order = 0;
    if (oxo) return;
  }
  ch.cur = a;
  ch.path.push(a);
}

// Gives a run's hCount H atoms to its atoms from the first, each up to its
// free bonds, keeping one on the last for the next unit when more follows;
// any left over go to the last.
function shareHydrogens(rd, run, hCount, more) {
  let left = hCount;
  for (let k = 0; k < run.length && left > 0; k++) {
    const keep = k === run.length - 1 && more ? 1 : 0;
    const give = Math.max(0, Math.min(left, rd.free[run[k]] - keep));
    addHydrogens(rd, run[k], give);
    left -= give;
  }
  if (left > 0) addHydrogens(rd, run[run.length - 1], left);
}

// Reads a bracket group after "(" with the bond order just inside it (0:
// none) and its count, bonded to `anchor` (-1 before the first atom);
// returns { repeat, tail } (repeat when the group went on the chain, tail
// the atom the chain goes on from), or before the first atom { roots,
// order }: the heads of the group and its copies, waiting to be bonded.
function readGroup(rd, anchor, order) {
  const before = rd.atoms.length;
  const g = readChain(rd);
  const close = rd.tokens[rd.pos];
  if (!close || !close.close || g.head < 0) throw new Error(MOL.read);
  rd.pos++;
  const made = rd.atoms.length - before;
  const copies = repeatGroup(rd, g, before, close.n);
  if (anchor < 0) return { roots: copies.map((c) => c.head), order, repeat: false };
  // A lone O, S or Se in brackets is a terminal =O, as in CH3C(O)CH3.
  if (made === 1 && !order && OXO.has(rd.atoms[g.head])) {
    for (const c of copies) addBond(rd, anchor, c.head, 0, 2);
    return { repeat: false, tail: anchor };
  }
  // A group with a bond left at its tail once joined goes on the chain.
  if (rd.free[g.tail] - (g.head === g.tail ? order || 1 : 0) >= 1) {
    let at = anchor;
    for (const c of copies) {
      addBond(rd, at, c.head, order);
      at = c.tail;
    }
    return { repeat: true, tail: at };
  }
  for (const c of copies) addBond(rd, anchor, c.head, order);
  return { repeat: false, tail: anchor };
}

// Adds n − 1 copies of the group g just read (its atoms from `before` on,
// with their bonds); returns the group and its copies as { head, tail }.
function repeatGroup(rd, g, before, n) {
  const made = rd.atoms.length - before;
  const inner = rd.edges.filter(([a, b]) => a >= before && b >= before);
  const copies = [g];
  for (let k = 1; k < n; k++) {
    const base = rd.atoms.length;
    for (let j = 0; j < made; j++) addAtom(rd, rd.atoms[before + j]);
    for (const [a, b, o] of inner) addBond(rd, a - before + base, b - before + base, o);
    copies.push({ head: g.head - before + base, tail: g.tail - before + base });
  }
  return copies;
}
