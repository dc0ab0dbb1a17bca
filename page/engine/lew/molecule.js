// LEW section: molecule — Lewis structures of molecules and ions with more
// than one central atom (chains, branches, a ring). Uses VE, en, TARGET,
// MULTI_OK, EXPAND_OK, period (atoms.js), MAX_CHARGE, REFUSAL, msgUnsupported,
// msgZero and msgFraction (refusals.js), and parseSpecies.
//
// A text is read one of two ways:
//  - a condensed structural formula, which fixes which atoms are bonded,
//    when it holds a bond sign, a bracket, or one element written in two
//    places (CH3CH2OH, HOOH, CO(NH2)2);
//  - otherwise a molecular formula (C2H4, N2O4), whose skeleton is searched.
//
// Condensed grammar, read left to right:
//   formula := lead? unit (bond? unit)*
//   lead    := "H" n? | group+         written before the first atom, bonded to it
//   unit    := Sym n? ("H" n?)? group*  an atom and the hydrogen atoms on it
//   group   := "(" bond? formula ")" n?      a lone O, S or Se in brackets is =O
//   bond    := "-" | "=" | "#" | "≡"   fixes the bond's order (1, 2, 3)
// Each unit is bonded to the atom before it; when that atom has no bond left
// (by its usual valence: C 4, N 3, O 2, H and halogens 1), to the nearest
// earlier one that has. An O, S or Se with no hydrogen after an atom that
// still has two bonds to give is a terminal =O (CH3CHO, CH3COOH), and the
// chain goes on from the atom before it; HOOC opening a chain is the
// carboxyl group written backwards (HOOCCH2COOH). Sym n stands for n such atoms: a
// chain for atoms of valence 3 or more (C2H5, hydrogen atoms shared out
// from the first), n terminal atoms otherwise (CF3, NO2). A group bonded to
// the atom before it that still has a bond to give is a chain unit repeated
// n times (CH3(CH2)4CH3); otherwise it is n branches on that atom
// (CO(NH2)2, (CH3)2CO, C(CH3)4).
//
// Skeletons of a molecular formula are searched in passes, each one only
// when the ones before it found no octet structure: H and halogen atoms
// outside, no O–O or halogen–halogen bond, hydrogen atoms only up to each
// atom's usual valence; then hydrogen atoms up to four bonds; then Cl, Br
// and I allowed inside (Cl2O7); then the three again with O–O and
// halogen–halogen bonds allowed (H2O2). Among the skeletons of a pass that
// have an octet structure (H a duet) the choice is, in this order: fewest
// O–O and halogen–halogen bonds; most bonds between like atoms; the least
// electronegative atoms inside (the smallest sum of each inner atom's
// electronegativity above the lowest one present); the smallest formal
// charges (scored as the build section scores placements). Skeletons still
// tied are named in the note, and the one shown has the most equivalent
// resonance structures (acetate rather than an enolate for C2H3O2⁻), then
// the longest chain of non-hydrogen atoms, then was found first.
//
// Bounds: at most MAX_HEAVY atoms other than H; at most MAX_SKELETONS
// skeletons per pass, MAX_SHAPES shape comparisons per formula and
// MAX_NODES steps per bond-placement search; a text over these is refused
// with a message, never searched further.

import { EXPAND_OK, MULTI_OK, TARGET, VE, en, period } from './atoms.js';
import { MAX_CHARGE, REFUSAL, msgFraction, msgUnsupported, msgZero } from './refusals.js';
import { parseSpecies } from '../bal/formula.js';

const MAX_HEAVY = 12;
const MAX_SKELETONS = 4000;
const MAX_NODES = 200000;
const MAX_SHAPES = 6000;
const MAX_TEXT = 200;
const HALOGEN = new Set(['F', 'Cl', 'Br', 'I']);
// Bonds an atom usually makes when neutral.
const VALENCE = { H: 1, Be: 2, B: 3, Al: 3, Ga: 3, In: 3, C: 4, Si: 4, Ge: 4, Sn: 4, N: 3, P: 3, As: 3, Sb: 3,
  O: 2, S: 2, Se: 2, Te: 2, F: 1, Cl: 1, Br: 1, I: 1 };
const valence = (el) => (Object.hasOwn(VALENCE, el) ? VALENCE[el] : 1);
const BOND = { '-': 1, '=': 2, '#': 3, '≡': 3 };
const GROUP13 = new Set(['B', 'Al', 'Ga', 'In']);

// Textbook structures of formulas the rules above cannot settle, as the
// condensed text (or ring) that draws each, keyed by formula and charge.
const DEFAULTS = {
  'C6H6|0': { ring: ['C', 6, true], why: 'C₆H₆ is drawn as benzene, its textbook structure: a ring of six carbon atoms, each bonded to one H.' },
  'CH4N2O|0': { text: 'CO(NH2)2', why: 'CH₄N₂O is drawn as urea, CO(NH2)2, its textbook structure: C bonded to O and to two NH₂ groups.' },
  'C2H4O2|0': { text: 'CH3COOH', why: 'C₂H₄O₂ is drawn as acetic acid, CH3COOH, its textbook structure.',
    note: 'Methyl formate, HCOOCH3, has the same formula; type it to draw it.' },
  'S8|0': { ring: ['S', 8, false], why: 'S₈ is drawn as its textbook structure, a ring of eight sulfur atoms.' },
  'S2O3|-2': { star: ['S', ['S', 'O', 'O', 'O']], why: 'S₂O₃²⁻ is drawn like SO₄²⁻ with one O replaced by S: the central S is bonded to the other S and to three O atoms.' },
};

const MOL = {
  big: 'This formula has more than ' + MAX_HEAVY + ' atoms other than hydrogen; the builder draws molecules of up to ' + MAX_HEAVY + '.',
  long: 'This text is too long for one formula (at most ' + MAX_TEXT + ' characters).',
  none: 'No arrangement of these atoms gives every atom an octet (H two electrons), so there is no Lewis structure to draw.',
  many: 'This formula has too many possible skeletons to search; write it as a condensed formula such as CH3CH2OH to fix which atoms are bonded.',
  ways: 'This structure has too many ways to place its multiple bonds to search; try a smaller molecule.',
  condensed: 'The atoms of this condensed formula cannot all be given an octet (H two electrons) with the bonds it fixes.',
  read: 'This condensed formula cannot be read: each bracket must follow or precede an atom, and bond signs go between atoms.',
  apart: 'The atoms of this formula do not all join into one molecule.',
};
const msgBridge = (f) => f + ' is held together by bridging bonds, where one electron pair joins three atoms (or a halogen joins two metal atoms); a Lewis structure with ordinary bonds cannot show it.';

// Returns the formula of counts with Unicode subscripts ("B₂H₆").
function subFormula(counts) {
  let s = '';
  for (const [el, n] of Object.entries(counts)) s += el + (n > 1 ? String(n).replace(/\d/g, (d) => '₀₁₂₃₄₅₆₇₈₉'[d]) : '');
  return s;
}

// ---- reading the text ----

// Returns { body, bonds }: the formula part of the text with the bond signs
// taken out, and for each sign the index of the body character it stands
// before. A sign is a bond only between an atom (or ")" or a count) and an
// upper-case letter or "(".
function splitBonds(t) {
  let body = '';
  const bonds = [];
  for (let i = 0; i < t.length; i++) {
    const c = t[i];
    if (Object.hasOwn(BOND, c) && i > 0 && /[A-Za-z0-9)\]]/.test(t[i - 1]) && /[A-Z([]/.test(t[i + 1] || '')) {
      bonds.push([body.length, BOND[c]]);
    } else if (Object.hasOwn(BOND, c) && t[i - 1] === '(' && /[A-Z]/.test(t[i + 1] || '')) {
      bonds.push([body.length, BOND[c]]);
    } else {
      body += c;
    }
  }
  return { body, bonds };
}

// Returns the tokens of a formula body: atoms { el, n, at }, "(" and
// ")" with n, bond signs; throws MOL.read on anything else.
function tokens(body, bonds) {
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
      out.push({ el, n: d ? Number(d) : 1 });
    } else if (c === '(' || c === '[') {
      out.push({ open: true });
      i++;
    } else if (c === ')' || c === ']') {
      i++;
      const d = /^\d*/.exec(body.slice(i, i + 4))[0];
      i += d.length;
      out.push({ close: true, n: d ? Number(d) : 1 });
    } else {
      throw new Error(MOL.read);
    }
  }
  return out;
}

// Returns true when a formula body is to be read as a condensed formula.
function isCondensed(body, bonds) {
  if (bonds.length > 0 || /[([]/.test(body)) return true;
  const seen = new Set();
  let last = '';
  for (const m of body.matchAll(/[A-Z][a-z]?/g)) {
    if (m[0] !== last && seen.has(m[0])) return true;
    seen.add(m[0]);
    last = m[0];
  }
  return false;
}

// Returns the skeleton { atoms: [el], edges: [[a, b, order or 0]] } of a
// condensed formula's tokens; throws MOL.read when it cannot be read.
function readCondensed(tk) {
  const atoms = [];
  const edges = [];
  const free = [];
  let pos = 0;
  const add = (el) => { atoms.push(el); free.push(valence(el)); return atoms.length - 1; };
  // Bonds a and b with a fixed order (0: free), using `use` of each
  // atom's valence for the reading.
  const bond = (a, b, order, use) => {
    edges.push([a, b, order]);
    free[a] -= use || order || 1;
    free[b] -= use || order || 1;
  };
  const hydrogens = (a, n) => { for (let k = 0; k < n; k++) bond(a, add('H'), 1); };

  // Reads one formula up to a ")" or the end; `anchor` is the atom its
  // first atom is bonded to (-1 for none), `first` that bond's order.
  // Returns { head, tail }: its first atom and the atom a following unit
  // would be bonded to.
  function chain(anchor, first) {
    let cur = anchor;
    let head = -1;
    let pendingH = 0;
    let pendingGroups = [];
    let held = -1;
    let order = first;
    const path = [];
    // Bonds atom a into the chain at cur (or the nearest earlier atom with
    // a bond to give); a terminal =O keeps cur where it was.
    const attach = (a, hCount) => {
      if (head < 0) head = a;
      if (cur >= 0) {
        let to = cur;
        for (let k = path.length - 1; k >= 0 && free[to] < 1; k--) if (free[path[k]] >= 1) to = path[k];
        const terminal = !order && hCount === 0 && ['O', 'S', 'Se'].includes(atoms[a]) && free[to] >= 2;
        bond(to, a, order, terminal ? 2 : 0);
        order = 0;
        if (terminal) return;
      }
      cur = a;
      path.push(a);
    };
    while (pos < tk.length) {
      const t = tk[pos];
      if (t.close) break;
      if (t.bond) {
        if (order || cur < 0) throw new Error(MOL.read);
        order = t.bond;
        pos++;
        continue;
      }
      if (t.open) {
        pos++;
        const gOrder = tk[pos] && tk[pos].bond ? tk[pos++].bond : 0;
        const g = readGroup(cur, gOrder);
        if (cur < 0) pendingGroups.push(g);
        else if (g.repeat) cur = g.tail;
        continue;
      }
      pos++;
      if (t.el === 'H' && head < 0) {
        pendingH += t.n;
        continue;
      }
      // Hydrogen atoms written after this atom.
      let hCount = 0;
      if (t.el !== 'H' && tk[pos] && tk[pos].el === 'H' && !tk[pos].bond) hCount = tk[pos++].n;
      if (t.el === 'H') {
        if (cur < 0) throw new Error(MOL.read);
        hydrogens(cur, t.n);
        continue;
      }
      if (t.n > 1 && valence(t.el) <= 2 && cur >= 0) {
        for (let k = 0; k < t.n; k++) {
          const a = add(t.el);
          const terminal = !order && ['O', 'S', 'Se'].includes(t.el) && free[cur] >= 2 && hCount === 0;
          bond(cur, a, order, terminal ? 2 : 0);
        }
        order = 0;
        if (hCount) throw new Error(MOL.read);
        continue;
      }
      // HOOC at the start of a chain is a carboxyl group written backwards:
      // the second O waits for the C and becomes its =O.
      if (t.n === 1 && hCount === 0 && ['O', 'S'].includes(t.el) && path.length === 1 && atoms[cur] === t.el
        && free[cur] === 1 && held < 0 && tk[pos] && tk[pos].el === 'C' && tk[pos].n === 1
        && !(tk[pos + 1] && tk[pos + 1].el === 'H')) {
        held = add(t.el);
        continue;
      }
      // A run of t.n atoms; hydrogen atoms go to the first ones up to
      // their free bonds, keeping one for the next unit on the last.
      const run = [];
      for (let k = 0; k < t.n; k++) run.push(add(t.el));
      for (let k = 0; k < run.length; k++) {
        attach(run[k], k === 0 ? hCount : 0);
      }
      let left = hCount;
      const more = pos < tk.length && !tk[pos].close;
      for (let k = 0; k < run.length && left > 0; k++) {
        const keep = k === run.length - 1 && more ? 1 : 0;
        const give = Math.max(0, Math.min(left, free[run[k]] - keep));
        hydrogens(run[k], give);
        left -= give;
      }
      if (left > 0) hydrogens(run[run.length - 1], left);
      if (held >= 0) {
        bond(run[0], held, 0, 2);
        held = -1;
      }
      if (pendingH && head === run[0]) {
        hydrogens(run[0], pendingH);
        pendingH = 0;
      }
      if (pendingGroups.length && head === run[0]) {
        for (const g of pendingGroups) for (const r of g.roots) bond(run[0], r, g.order);
        pendingGroups = [];
      }
      // An atom with no bond left after its hydrogen atoms hands the chain
      // back to the atom it is bonded to (CH3OH's H, a Cl in CH2ClCH3).
      if (free[cur] < 1 && path.length > 1 && valence(t.el) === 1) cur = path[path.length - 2];
    }
    if (pendingH || pendingGroups.length) throw new Error(MOL.read);
    if (order) throw new Error(MOL.read);
    return { head, tail: cur };
  }

  // Reads a bracket group after "("; returns { repeat, tail, roots, order }.
  function readGroup(anchor, gOrder) {
    const before = atoms.length;
    const g = chain(-1, 0);
    if (!tk[pos] || !tk[pos].close || g.head < 0) throw new Error(MOL.read);
    const n = tk[pos].n;
    pos++;
    const made = atoms.length - before;
    const copies = [g];
    // Copies of the group's atoms and bonds for a count above 1.
    const inner = edges.filter(([a, b]) => a >= before && b >= before);
    for (let k = 1; k < n; k++) {
      const base = atoms.length;
      for (let j = 0; j < made; j++) add(atoms[before + j]);
      for (const [a, b, o] of inner) bond(a - before + base, b - before + base, o);
      copies.push({ head: g.head - before + base, tail: g.tail - before + base });
    }
    if (anchor < 0) return { roots: copies.map((c) => c.head), order: gOrder, repeat: false };
    // A lone O, S or Se in brackets is a terminal =O, as in CH3C(O)CH3.
    if (made === 1 && !gOrder && ['O', 'S', 'Se'].includes(atoms[g.head])) {
      for (const c of copies) bond(anchor, c.head, 0, 2);
      return { repeat: false, tail: anchor };
    }
    // A group with a bond left at its tail once joined goes on the chain.
    if (free[g.tail] - (g.head === g.tail ? gOrder || 1 : 0) >= 1) {
      let at = anchor;
      for (const c of copies) {
        bond(at, c.head, gOrder);
        at = c.tail;
      }
      return { repeat: true, tail: at };
    }
    for (const c of copies) bond(anchor, c.head, gOrder);
    return { repeat: false, tail: anchor };
  }

  chain(-1, 0);
  if (pos !== tk.length) throw new Error(MOL.read);
  return { atoms, edges: edges.map(([a, b, o]) => [a, b, o || 0]) };
}

// ---- skeletons of a molecular formula ----

// Shapes compared so far by the search under way (see MAX_SHAPES).
const shapes = { n: 0 };

// Returns a canonical text of a tree or graph's shape with atom labels lab,
// equal for isomorphic trees (rooted at the centre of the tree).
function canon(n, adj, lab) {
  if (++shapes.n > MAX_SHAPES) throw new Error(MOL.many);
  if (n === 0) return '';
  const deg = adj.map((a) => a.length);
  let leaves = [];
  for (let i = 0; i < n; i++) if (deg[i] <= 1) leaves.push(i);
  let left = n;
  const gone = new Array(n).fill(false);
  while (left > 2) {
    const next = [];
    for (const l of leaves) {
      gone[l] = true;
      left--;
      for (const m of adj[l]) if (!gone[m] && --deg[m] === 1) next.push(m);
    }
    leaves = next;
  }
  const centres = [];
  for (let i = 0; i < n; i++) if (!gone[i]) centres.push(i);
  const rooted = (v, p) => {
    const kids = [];
    for (const w of adj[v]) if (w !== p) kids.push(rooted(w, v));
    kids.sort();
    return lab[v] + '(' + kids.join(',') + ')';
  };
  let best = null;
  for (const c of centres) {
    const s = rooted(c, -1);
    if (best === null || s < best) best = s;
  }
  return best;
}

// Returns the heavy-atom trees over els (sorted), each as its atoms'
// symbols and edges { els, edges }, with no O–O or halogen–halogen bond
// unless `pairs` allows them. Trees grow one atom at a time from any atom
// of any element still to place, so every tree is reached; shapes already
// met are dropped. Throws MOL.many past the bound.
function heavyTrees(els, pairs) {
  const bad = (x, y) => !pairs && ((x === 'O' && y === 'O') || (HALOGEN.has(x) && HALOGEN.has(y)));
  const cap = (el) => (el === 'F' || el === 'H' ? 1 : el === 'O' ? 3 : 4);
  const kinds = [...new Set(els)];
  const want = new Map();
  for (const el of els) want.set(el, (want.get(el) || 0) + 1);
  let level = kinds.map((el) => ({ els: [el], edges: [], deg: [0] }));
  for (let k = 1; k < els.length; k++) {
    const seen = new Set();
    const next = [];
    for (const s of level) {
      const have = new Map();
      for (const el of s.els) have.set(el, (have.get(el) || 0) + 1);
      for (const el of kinds) {
        if ((have.get(el) || 0) >= want.get(el)) continue;
        for (let p = 0; p < k; p++) {
          if (s.deg[p] >= cap(s.els[p]) || bad(s.els[p], el)) continue;
          const e2 = s.els.concat([el]);
          const edges = s.edges.concat([[p, k]]);
          const adj = Array.from({ length: k + 1 }, () => []);
          for (const [a, b] of edges) { adj[a].push(b); adj[b].push(a); }
          const key = canon(k + 1, adj, e2);
          if (seen.has(key)) continue;
          seen.add(key);
          const deg = s.deg.slice();
          deg[p]++;
          deg.push(1);
          next.push({ els: e2, edges, deg });
          if (next.length > MAX_SKELETONS) throw new Error(MOL.many);
        }
      }
    }
    level = next;
  }
  return level;
}

// Returns every way to hang the terminal atoms (H and halogens, `terms`
// as [symbol, count] pairs) on the heavy atoms of a tree, at most room(el)
// bonds per atom, distinct up to symmetry: each way as a list of
// [heavy atom, symbol, count].
function hang(els, edges, terms, room) {
  const n = els.length;
  const adj = Array.from({ length: n }, () => []);
  for (const [a, b] of edges) { adj[a].push(b); adj[b].push(a); }
  let states = [{ on: [], used: adj.map((x) => x.length), lab: els.slice() }];
  for (const [t, total] of terms) {
    const seen = new Set();
    const next = [];
    for (const s of states) {
      const rooms = els.map((el, i) => (HALOGEN.has(el) ? 0 : Math.max(0, room(el) - s.used[i])));
      const after = new Array(n + 1).fill(0);
      for (let i = n - 1; i >= 0; i--) after[i] = after[i + 1] + rooms[i];
      const got = new Array(n).fill(0);
      const visit = (i, left) => {
        if (left > after[i]) return;
        if (i === n) {
          const lab = s.lab.map((l, j) => (got[j] ? l + t + got[j] : l));
          const key = canon(n, adj, lab);
          if (seen.has(key)) return;
          seen.add(key);
          const on = s.on.slice();
          const used = s.used.slice();
          for (let j = 0; j < n; j++) if (got[j]) { on.push([j, t, got[j]]); used[j] += got[j]; }
          next.push({ on, used, lab });
          if (next.length > MAX_SKELETONS) throw new Error(MOL.many);
          return;
        }
        for (let v = Math.min(rooms[i], left); v >= 0; v--) {
          got[i] = v;
          visit(i + 1, left - v);
        }
        got[i] = 0;
      };
      visit(0, total);
    }
    states = next;
  }
  return states.map((s) => s.on);
}

// ---- electrons ----

// Returns the best octet structure of a skeleton { atoms, edges } for
// `total` valence electrons, or null when it has none: { order, lp, odd,
// fc, score, ties }. Fixed orders (above 0) are kept. Throws MOL.ways past
// the search bound.
function place(sk, total) {
  const n = sk.atoms.length;
  const E = sk.edges.length;
  const deg = new Array(n).fill(0);
  for (const [a, b] of sk.edges) { deg[a]++; deg[b]++; }
  const target = sk.atoms.map((el, i) => {
    if (el === 'H') return 2;
    if (TARGET.has(el)) return Math.min(8, Math.max(TARGET.get(el), 2 * deg[i]));
    return 8;
  });
  const odd = total % 2;
  let maxE = 0;
  for (const el of sk.atoms) maxE = Math.max(maxE, en(el, 0));
  const part = (f, el) => 10 * Math.abs(f) + f * f + (f < 0 ? (maxE - en(el, 0)) * -f : 0);
  let best = null;
  let nodes = 0;
  const oddAt = odd ? sk.atoms.map((el, i) => i).filter((i) => sk.atoms[i] !== 'H') : [-1];
  for (const o of oddAt) {
    const t = target.slice();
    if (o >= 0) t[o] = 7;
    let sumT = 0;
    for (const x of t) sumT += x;
    if ((sumT - total) % 2) continue;
    const pi = (sumT - total) / 2 - E;
    // Bond orders so far and each atom's room for more.
    const order = sk.edges.map((e) => e[2] || 1);
    const bsum = new Array(n).fill(0);
    sk.edges.forEach(([a, b], k) => { bsum[a] += order[k]; bsum[b] += order[k]; });
    let fixedExtra = 0;
    sk.edges.forEach((e) => { if (e[2] > 1) fixedExtra += e[2] - 1; });
    let left = pi - fixedExtra;
    if (left < 0) continue;
    const cap = (i) => Math.floor((t[i] - (i === o ? 1 : 0)) / 2) - bsum[i];
    let bad = false;
    for (let i = 0; i < n; i++) if (cap(i) < 0) bad = true;
    if (bad) continue;
    const vars = [];
    sk.edges.forEach(([a, b, f], k) => {
      if (!f && MULTI_OK.has(sk.atoms[a]) && MULTI_OK.has(sk.atoms[b])) vars.push(k);
    });
    const finish = () => {
      const lp = [];
      const fc = [];
      let s = 0;
      for (let i = 0; i < n; i++) {
        const lone = t[i] - (i === o ? 1 : 0) - 2 * bsum[i];
        lp.push(lone / 2);
        const f = VE[sk.atoms[i]] - lone - (i === o ? 1 : 0) - bsum[i];
        fc.push(f);
        s += part(f, sk.atoms[i]);
      }
      if (best === null || s < best.score - 1e-9) {
        best = { order: order.slice(), lp, odd: o, fc, score: s, ties: 1 };
      } else if (Math.abs(s - best.score) <= 1e-9) {
        best.ties++;
      }
    };
    const visit = (j, rest) => {
      if (++nodes > MAX_NODES) throw new Error(MOL.ways);
      if (rest === 0) { finish(); return; }
      if (j === vars.length) return;
      const k = vars[j];
      const [a, b] = sk.edges[k];
      const most = Math.min(2, rest, cap(a), cap(b));
      for (let v = most; v >= 0; v--) {
        order[k] += v; bsum[a] += v; bsum[b] += v;
        visit(j + 1, rest - v);
        order[k] -= v; bsum[a] -= v; bsum[b] -= v;
      }
    };
    visit(0, left);
  }
  return best;
}

// Returns the expanded-octet alternative of a placed structure, or null:
// lone pairs of negative neighbours become bonds to a period-3-or-later atom
// with a positive formal charge, by the same score.
function expand(sk, st) {
  const n = sk.atoms.length;
  const centre = [];
  for (let i = 0; i < n; i++) if (st.fc[i] > 0 && period(sk.atoms[i]) >= 3) centre.push(i);
  if (!centre.length) return null;
  const vars = [];
  sk.edges.forEach(([a, b], k) => {
    for (const [c, t] of [[a, b], [b, a]]) {
      if (centre.includes(c) && st.fc[t] < 0 && EXPAND_OK.has(sk.atoms[t]) && st.lp[t] >= 1) vars.push([k, c, t]);
    }
  });
  if (!vars.length) return null;
  let maxE = 0;
  for (const el of sk.atoms) maxE = Math.max(maxE, en(el, 0));
  const part = (f, el) => 10 * Math.abs(f) + f * f + (f < 0 ? (maxE - en(el, 0)) * -f : 0);
  const order = st.order.slice();
  const fc = st.fc.slice();
  const lp = st.lp.slice();
  let best = null;
  let nodes = 0;
  const visit = (j) => {
    if (++nodes > MAX_NODES) throw new Error(MOL.ways);
    if (j === vars.length) {
      let s = 0;
      for (let i = 0; i < n; i++) s += part(fc[i], sk.atoms[i]);
      if (s >= st.score - 1e-9) return;
      if (best === null || s < best.score - 1e-9) best = { order: order.slice(), lp: lp.slice(), odd: st.odd, fc: fc.slice(), score: s, ties: 1 };
      else if (Math.abs(s - best.score) <= 1e-9) best.ties++;
      return;
    }
    const [k, c, t] = vars[j];
    for (let v = 0; fc[c] - v >= 0 && fc[t] + v <= 0 && lp[t] - v >= 0 && v <= 2; v++) {
      order[k] += v; fc[c] -= v; fc[t] += v; lp[t] -= v;
      visit(j + 1);
      order[k] -= v; fc[c] += v; fc[t] -= v; lp[t] += v;
    }
  };
  visit(0);
  return best;
}

// ---- choosing a skeleton ----

// Returns the rule figures of a skeleton: [O–O and halogen pairs, −like
// bonds, inner electronegativity], smaller first.
function ruleKey(sk, enMin) {
  let pairs = 0;
  let like = 0;
  const heavyDeg = new Array(sk.atoms.length).fill(0);
  for (const [a, b] of sk.edges) {
    const x = sk.atoms[a], y = sk.atoms[b];
    if (x === 'H' || y === 'H') continue;
    heavyDeg[a]++;
    heavyDeg[b]++;
    if ((x === 'O' && y === 'O') || (HALOGEN.has(x) && HALOGEN.has(y))) pairs++;
    else if (x === y) like++;
  }
  let inner = 0;
  sk.atoms.forEach((el, i) => { if (heavyDeg[i] >= 2) inner += en(el, 0) - enMin; });
  return [pairs, -like, Math.round(inner * 100) / 100];
}

// Returns the number of non-hydrogen atoms on the longest chain.
function longest(sk) {
  const n = sk.atoms.length;
  const adj = Array.from({ length: n }, () => []);
  for (const [a, b] of sk.edges) if (sk.atoms[a] !== 'H' && sk.atoms[b] !== 'H') { adj[a].push(b); adj[b].push(a); }
  const far = (s) => {
    const d = new Array(n).fill(-1);
    d[s] = 0;
    const q = [s];
    let last = s;
    while (q.length) {
      const v = q.shift();
      last = v;
      for (const w of adj[v]) if (d[w] < 0) { d[w] = d[v] + 1; q.push(w); }
    }
    return [last, d[last]];
  };
  const start = sk.atoms.findIndex((el) => el !== 'H');
  if (start < 0) return 0;
  const [a] = far(start);
  return far(a)[1] + 1;
}

// Returns the candidate skeletons of one pass of the search.
function skeletons(counts, pairs, room, inside) {
  const heavy = [];
  const terms = [];
  const hasCore = Object.keys(counts).some((el) => el !== 'H' && !HALOGEN.has(el));
  const outer = (el) => el === 'H' || (hasCore && (el === 'F' || (HALOGEN.has(el) && !inside)));
  for (const [el, n] of Object.entries(counts)) {
    if (outer(el)) terms.push([el, n]);
    else for (let k = 0; k < n; k++) heavy.push(el);
  }
  heavy.sort((x, y) => en(x, 9) - en(y, 9) || (x < y ? -1 : x > y ? 1 : 0));
  terms.sort((x, y) => (x[0] === 'H') - (y[0] === 'H') || (x[0] < y[0] ? -1 : 1));
  if (heavy.length === 0) return [];
  const out = [];
  for (const tree of heavyTrees(heavy, pairs)) {
    const edges = tree.edges;
    for (const on of hang(tree.els, edges, terms, room)) {
      const atoms = tree.els.slice();
      const all = edges.map(([a, b]) => [a, b, 0]);
      for (const [h, t, k] of on) {
        for (let j = 0; j < k; j++) {
          atoms.push(t);
          all.push([h, atoms.length - 1, 0]);
        }
      }
      out.push({ atoms, edges: all });
      if (out.length > MAX_SKELETONS) throw new Error(MOL.many);
    }
  }
  return out;
}

// Returns { sk, st, ties } for the best skeleton of a molecular formula,
// ties being the other skeletons equal on every rule; throws MOL.none.
function search(counts, total) {
  shapes.n = 0;
  let enMin = 9;
  for (const el of Object.keys(counts)) if (el !== 'H') enMin = Math.min(enMin, en(el, 9));
  const usual = (el) => valence(el);
  const four = (el) => (el === 'O' ? 3 : 4);
  const halogens = Object.keys(counts).some((el) => HALOGEN.has(el) && el !== 'F');
  const passes = [[false, usual, false], [false, four, false], [false, four, true], [true, usual, false], [true, four, false], [true, four, true]];
  for (const [pairs, room, inside] of passes) {
    if (inside && !halogens) continue;
    const cands = skeletons(counts, pairs, room, inside).map((sk) => ({ sk, key: ruleKey(sk, enMin) }));
    cands.sort((x, y) => x.key[0] - y.key[0] || x.key[1] - y.key[1] || x.key[2] - y.key[2]);
    let i = 0;
    while (i < cands.length) {
      let j = i;
      const k = cands[i].key;
      while (j < cands.length && cands[j].key.join() === k.join()) j++;
      let best = null;
      let tied = [];
      for (let m = i; m < j; m++) {
        const st = place(cands[m].sk, total);
        if (!st) continue;
        if (best === null || st.score < best.st.score - 1e-9) {
          best = { sk: cands[m].sk, st };
          tied = [];
        } else if (Math.abs(st.score - best.st.score) <= 1e-9) {
          tied.push({ sk: cands[m].sk, st });
        }
      }
      if (best) {
        const all = [best].concat(tied);
        all.forEach((c) => { c.len = longest(c.sk); });
        all.sort((x, y) => y.st.ties - x.st.ties || y.len - x.len);
        return { sk: all[0].sk, st: all[0].st, ties: all.slice(1).map((c) => c.sk), rivals: all.length - 1 };
      }
      i = j;
    }
  }
  throw new Error(MOL.none);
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

// ---- writing a skeleton back as a condensed formula ----

// Returns a condensed formula that reads back as skeleton sk.
function condensedOf(sk) {
  const n = sk.atoms.length;
  const adj = Array.from({ length: n }, () => []);
  for (const [a, b] of sk.edges) { adj[a].push(b); adj[b].push(a); }
  const heavyN = (v) => adj[v].filter((w) => sk.atoms[w] !== 'H');
  const hOn = (v) => adj[v].filter((w) => sk.atoms[w] === 'H').length;
  // The far end of the longest chain, from the first heavy atom.
  const far = (s) => {
    const prev = new Array(n).fill(-2);
    prev[s] = -1;
    const q = [s];
    let last = s;
    while (q.length) {
      const v = q.shift();
      last = v;
      for (const w of heavyN(v)) if (prev[w] === -2) { prev[w] = v; q.push(w); }
    }
    return [last, prev];
  };
  const s0 = sk.atoms.findIndex((el) => el !== 'H');
  const [a] = far(s0);
  const [b, prev] = far(a);
  const path = [];
  for (let v = b; v >= 0; v = prev[v]) path.push(v);
  // Written from the end whose atom is less electronegative (CH3CH2OH).
  if (en(sk.atoms[b], 9) > en(sk.atoms[a], 9)) path.reverse();
  const sub = (k) => (k > 1 ? String(k) : '');
  // Writes atom v and everything beyond it, away from p.
  const unit = (v) => sk.atoms[v] + (hOn(v) ? 'H' + sub(hOn(v)) : '');
  const branch = (v, p) => {
    let s = unit(v);
    const kids = heavyN(v).filter((w) => w !== p);
    const [first, ...rest] = kids;
    for (const w of rest) s += '(' + branch(w, v) + ')';
    if (first !== undefined) s += branch(first, v);
    return s;
  };
  let s = '';
  path.forEach((v, i) => {
    // A bare O or S inside the chain is marked single, or it would read as =O.
    if (i > 0 && i < path.length - 1 && !hOn(v) && ['O', 'S', 'Se'].includes(sk.atoms[v])) s += '-';
    s += unit(v);
    const side = heavyN(v).filter((w) => w !== path[i - 1] && w !== path[i + 1]);
    for (const w of side) {
      const lone = heavyN(w).length === 1 && hOn(w) === 0 && ['O', 'S', 'Se'].includes(sk.atoms[w]);
      s += '(' + (lone ? '=' : '') + branch(w, v) + ')';
    }
  });
  return s;
}

// ---- the operation ----

// Takes a formula text; returns the MoleculeResult { atoms: [{ el, lp, odd,
// fc }], bonds: [{ a, b, order }], charge, resonance, note, total,
// counts, skeleton, expanded } of its best Lewis structure; throws a
// sentence for the user when it has none.
export function buildMolecule(text) {
  const raw = String(text ?? '');
  if (raw.length > MAX_TEXT) throw new Error(MOL.long);
  const clean = raw.replace(/[\s\u0085]+/g, '').replace(/[₀-₉]/g, (c) => String('₀₁₂₃₄₅₆₇₈₉'.indexOf(c)));
  const { body: plainText, bonds } = splitBonds(clean);
  const sp = parseSpecies(plainText);
  if (sp.e) throw new Error('Enter a molecule or ion.');
  const counts = sp.counts;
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
  if (Math.abs(sp.charge) > MAX_CHARGE) throw new Error(REFUSAL.charge);
  const charge = sp.charge || 0;
  let total = -charge;
  for (const [el, n] of list) total += VE[el] * n;
  if (total <= 0) throw new Error(REFUSAL.noE);
  if (list.every(([el]) => el === 'H' || HALOGEN.has(el) || GROUP13.has(el)) && list.some(([el, n]) => GROUP13.has(el) && n >= 2)) {
    throw new Error(msgBridge(subFormula(counts)));
  }
  // The formula body: the text before its charge, as the parser kept it.
  const body = sp.f;
  const fixedBody = clean.length >= body.length ? bonds.filter(([i]) => i < body.length) : [];
  const key = Object.entries(counts).map(([el, n]) => el + (n > 1 ? n : '')).join('') + '|' + charge;
  let sk;
  let st;
  let why;
  let ties = [];
  let rivals = 0;
  let extra = '';
  if (isCondensed(body, fixedBody)) {
    sk = readCondensed(tokens(body, fixedBody));
    if (!connected(sk)) throw new Error(MOL.apart);
    st = place(sk, total);
    if (!st) throw new Error(MOL.condensed);
    why = 'The condensed formula fixes which atoms are bonded: each atom to the nearest one before it with a bond to spare, each H to the atom it follows, and a bracket holds a group.';
  } else if (Object.hasOwn(DEFAULTS, key)) {
    const d = DEFAULTS[key];
    sk = d.ring ? ring(d.ring[0], d.ring[1], d.ring[2]) : d.star ? star(d.star[0], d.star[1]) : readCondensed(tokens(d.text, []));
    st = place(sk, total);
    why = d.why;
    extra = d.note || '';
  } else {
    const found = search(counts, total);
    sk = found.sk;
    st = found.st;
    ties = found.ties;
    rivals = found.rivals;
    why = skeletonWhy(sk);
  }
  const ex = expand(sk, st);
  const out = {
    atoms: sk.atoms.map((el, i) => ({ el, lp: st.lp[i], odd: st.odd === i ? 1 : 0, fc: st.fc[i] })),
    bonds: sk.edges.map(([a, b], k) => ({ a, b, order: st.order[k] })),
    charge,
    resonance: st.ties,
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

// Returns true when every atom of sk is joined to the first.
function connected(sk) {
  const n = sk.atoms.length;
  const adj = Array.from({ length: n }, () => []);
  for (const [a, b] of sk.edges) { adj[a].push(b); adj[b].push(a); }
  const seen = new Array(n).fill(false);
  const stack = [0];
  seen[0] = true;
  let k = 1;
  while (stack.length) {
    for (const w of adj[stack.pop()]) if (!seen[w]) { seen[w] = true; k++; stack.push(w); }
  }
  return k === n;
}

// Returns the sentence saying why a searched skeleton was chosen.
function skeletonWhy(sk) {
  const hasH = sk.atoms.includes('H');
  const hasX = sk.atoms.some((el) => HALOGEN.has(el));
  const outside = hasH && hasX ? 'H and halogen atoms go on the outside, ' : hasH ? 'H atoms go on the outside, '
    : hasX ? 'Halogen atoms go on the outside, ' : '';
  const like = ruleKey(sk, 0)[1] < 0 ? 'like atoms are bonded to each other, ' : '';
  const text = outside + like + 'the less electronegative atoms are inside, and of the skeletons that give every atom an octet this one has the smallest formal charges.';
  return text[0].toUpperCase() + text.slice(1);
}

// Returns the note: resonance, isomers passed over, the textbook default.
function noteOf(r, ties, rivals) {
  const parts = [];
  if (r.resonance > 1) {
    parts.push(r.resonance + ' equivalent structures differ only in where the multiple bonds'
      + (r.atoms.some((a) => a.odd) ? ' and the unpaired electron' : '') + ' are placed (resonance); one is shown.');
  }
  if (rivals > 0) {
    const names = ties.slice(0, 3).map(condensedOf);
    parts.push('Other skeletons fit this formula equally well (' + names.join(', ')
      + (rivals > 3 ? ' and ' + (rivals - 3) + ' more' : '')
      + '); the one shown has the most resonance structures, then the longest chain; type a condensed formula to draw another.');
  }
  return parts.join(' ');
}

// Throws when a result breaks the electron bookkeeping; cheap, so always run.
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
  if (ve !== used || fcs !== r.charge) throw new Error('Internal error: the electrons of this structure do not add up.');
}
