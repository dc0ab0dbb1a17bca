// Polarity of a structure graph: each bond's electronegativity difference
// and kind, and whether the bond dipoles (with the lone pairs of its
// centres, as textbooks count them) cancel in the 3D model.

import { en } from './atoms.js';
import { model, size, unit } from './geometry.js';
import { bondLists } from './adjacency.js';
import { andList } from '../text.js';

/**
 * @typedef {import('../types.js').StructureGraph} StructureGraph
 * @typedef {import('../types.js').Polarity} Polarity
 */

// The rule of thumb for a bond's kind by Pauling electronegativity
// difference: below 0.4 nonpolar covalent, 0.4 to 1.8 polar covalent,
// above 1.8 mostly ionic.
export const BOND_KINDS = Object.freeze({ nonpolar: 0.4, polar: 1.8 });

// A net dipole shorter than this (in ΔEN × unit length) is nothing but rounding.
const ZERO = 1e-3;
// The twist (radians) given to a single bond between two centres, to see
// whether a cancellation holds only in one arrangement: turning about a
// single bond is free, so a dipole that cancels only when the groups are
// anti (HOCH₂CH₂OH, H₂O₂) is there on average.
const TWIST = 0.7;
// At most this many arrangements of unlike atoms around a centre are tried.
const MAX_TRIES = 120;

// Returns a bond's ΔEN rounded to 0.01, or null when an atom has no
// electronegativity (He, Ne, Ar).
function deltaEN(x, y) {
  const p = en(x, null), q = en(y, null);
  return p === null || q === null ? null : Math.round(Math.abs(p - q) * 100) / 100;
}

// Returns the kind of a bond of difference d.
const kindOf = (d) => (d === null ? 'unknown' : d < BOND_KINDS.nonpolar ? 'nonpolar' : d <= BOND_KINDS.polar ? 'polar' : 'ionic');

// Returns the net dipole of a model as [x, y, z]: along every bond,
// towards its more electronegative atom, its ΔEN (a bond the rule of thumb
// calls nonpolar still carries its small dipole, as C–I in CH₃I does);
// along each lone-pair lobe `lone` units, an unpaired electron's half that.
function dipole(atoms, m, w, lone = 1) {
  const v = [0, 0, 0];
  const push = (from, to, k) => {
    const u = unit([to.x - from.x, to.y - from.y, to.z - from.z]);
    for (let c = 0; c < 3; c++) v[c] += u[c] * k;
  };
  m.bonds.forEach((b, k) => {
    if (!w[k]) return;
    const [lo, hi] = en(atoms[b.a].el, 0) < en(atoms[b.b].el, 0) ? [b.a, b.b] : [b.b, b.a];
    push(m.atoms[lo], m.atoms[hi], w[k]);
  });
  if (lone) for (const l of m.lone) push(m.atoms[l.atom], l, (l.e === 2 ? 1 : 0.5) * lone);
  return v;
}

// Returns the factor each kind of bond (by its two elements, whatever its
// order, so resonance forms stay alike) is scaled by in the second sum of
// `balanced`, and the lone electrons' factor: unlike numbers with no simple
// ratio between them.
const kindScale = (n) => Math.sqrt(n + 2);
const LONE_SCALE = 0.618;

// Returns each bond's kind as a number: bonds between the same two
// elements share one.
function kindsOf(atoms, bonds) {
  const seen = new Map();
  return bonds.map((b) => {
    const k = [atoms[b.a].el, atoms[b.b].el].sort().join('-');
    if (!seen.has(k)) seen.set(k, seen.size);
    return seen.get(k);
  });
}

// Returns whether the dipoles of model m cancel by its shape: with the
// weights w, and again with each kind of bond and the lone electrons
// scaled by factors of their own, so that a sum that vanishes only because
// differences add up (in CH₃NH₃⁺, C–H 0.35 and C–N 0.49 against N–H 0.84)
// does not count as cancelling.
function balanced(atoms, m, w, kinds) {
  return size(dipole(atoms, m, w)) < ZERO
    && size(dipole(atoms, m, w.map((x, k) => x * kindScale(kinds[k])), LONE_SCALE)) < ZERO;
}

// Returns whether the dipoles of the graph's model cancel by its shape with
// the given extra twist per bond.
const cancels = (g, w, turn) => balanced(g.atoms, model(g, { turn, exact: true }), w, kindsOf(g.atoms, g.bonds));

// Returns a star graph (centre 0, bond n to atom n + 1) with its bonds
// taking the outer atoms in the order `order`.
function rearranged(star, order) {
  return { ...star, bonds: order.map((n, m) => ({ ...star.bonds[m], b: n + 1, order: star.bonds[n].order })) };
}

// Returns the distinct orders of a list's items, by key, at most MAX_TRIES.
function orders(keys) {
  const out = [];
  const seen = new Set();
  const walk = (left, taken) => {
    if (out.length >= MAX_TRIES) return;
    if (!left.length) {
      const k = taken.map((i) => keys[i]).join('|');
      if (!seen.has(k)) {
        seen.add(k);
        out.push(taken);
      }
      return;
    }
    const tried = new Set();
    left.forEach((i, n) => {
      if (tried.has(keys[i])) return;
      tried.add(keys[i]);
      walk([...left.slice(0, n), ...left.slice(n + 1)], [...taken, i]);
    });
  };
  walk(keys.map((_, i) => i), []);
  return out;
}

// The sentences of the answer, by case; an ion's say "the ion's". Those
// that name bonds or lone electrons are made by slightWhy and loneWhy.
const WHY = {
  polar: ['Polar: the bond dipoles do not cancel.', 'The ion\'s bond dipoles do not cancel.'],
  turned: ['Polar: the bond dipoles cancel only with the single bonds turned one exact way, so on average they do not.',
    'The ion\'s bond dipoles cancel only with the single bonds turned one exact way, so on average they do not.'],
  nonpolar: ['Nonpolar: the bond dipoles cancel by symmetry.', 'The ion\'s bond dipoles cancel by symmetry.'],
  none: ['Nonpolar: none of its bonds is polar.', 'None of the ion\'s bonds is polar.'],
  cisTrans: 'Whether it is polar depends on the arrangement about its double bond, which the formula does not fix: one arrangement (cis or trans) is polar and the other is not.',
  positions: 'Whether it is polar depends on which positions the unlike atoms take around a centre, which the formula does not fix.',
  single: 'A single atom has no bonds, so it has no bond dipoles.',
};

// Returns the kinds of the listed bonds as "C–I and C–H bonds" (or "I–Br
// bond" for one bond), a kind once, H always last and its bonds after the
// others, with whether the words are plural.
function bondWords(atoms, list) {
  const kinds = [];
  for (const b of list) {
    const [x, y] = [atoms[b.a].el, atoms[b.b].el];
    const k = x === 'H' ? y + '\u2013' + x : x + '\u2013' + y;
    const other = y === 'H' || x === 'H' ? k : y + '\u2013' + x;
    if (!kinds.includes(k) && !kinds.includes(other)) kinds.push(k);
  }
  kinds.sort((p, q) => p.endsWith('H') - q.endsWith('H'));
  const many = list.length > 1;
  return { text: andList(kinds) + (many ? ' bonds' : ' bond'), many };
}

// Returns the sentence on a structure whose bonds are all below the
// polar threshold (`slight` those with some difference), with the bond
// dipoles cancelling (`cancel`) or not.
function slightWhy(atoms, slight, ion, cancel) {
  const { text, many } = bondWords(atoms, slight);
  const lead = ion ? 'The ion\'s ' : cancel ? 'Nonpolar: its ' : 'Polar: its ';
  const their = many ? 'their dipoles' : 'its dipole';
  const tail = cancel ? ', and ' + their + (many ? ' cancel' : ' cancels') + ' out.'
    : many ? ', but their dipoles do not cancel.' : ', but nothing cancels its dipole.';
  return lead + text + (many ? ' are' : ' is') + ' only slightly polar' + tail;
}

// Returns the sentence on a structure made polar by the lone electrons of
// its centres `on` (atom indices; `centres` how many centres it has) that
// nothing cancels, when none of its bonds `list` is polar by the rule of
// thumb or their dipoles cancel; the bonds are named only in the first case.
function loneWhy(atoms, on, centres, list, ion) {
  const pairs = on.reduce((n, i) => n + (Number(atoms[i].lp) || 0), 0);
  const odd = on.reduce((n, i) => n + (Number(atoms[i].odd) || 0), 0);
  const [what, verb] = !odd ? (pairs === 1 ? ['the lone pair', 'is'] : ['the lone pairs', 'are'])
    : !pairs ? ['the unpaired electron', 'is'] : ['the nonbonding electrons', 'are'];
  const els = [...new Set(on.map((i) => atoms[i].el))];
  const where = on.length === 1 ? (centres === 1 ? 'the central ' : '') + els[0]
    : els.length === 1 ? 'the ' + els[0] + ' atoms' : 'its central atoms';
  const whose = ion ? 'the ion\'s ' : 'its ';
  const slight = list.filter((b) => b.kind === 'nonpolar' && b.dEN > 0);
  const zero = list.filter((b) => b.dEN === 0);
  const strong = list.some((b) => b.kind === 'polar' || b.kind === 'ionic');
  const bonds = strong ? '' : slight.length ? whose + bondWords(atoms, slight).text + (slight.length > 1 ? ' are' : ' is') + ' only slightly polar'
    : zero.length === list.length ? whose + bondWords(atoms, zero).text + (zero.length > 1 ? ' have' : ' has') + ' no electronegativity difference'
      : '';
  const main = what + ' on ' + where + ' ' + verb + ' not cancelled' + (ion ? '.' : ', so the molecule has a dipole.');
  if (!bonds) return (ion ? 'In the ion, ' : 'Polar: ') + main;
  return (ion ? 'Although ' : 'Polar: although ') + bonds + ', ' + main;
}

/**
 * Takes a structure graph; returns its Polarity: polar true, false or null
 * (when the formula does not fix the arrangement the answer depends on:
 * cis or trans about a double bond, or the positions of unlike atoms
 * around a centre of five to seven domains), `why` in one sentence, and each
 * bond's ΔEN (rounded to 0.01, null without an electronegativity) and kind
 * ('nonpolar', 'polar', 'ionic' or 'unknown'), each atom's partial
 * charge: 'δ+', 'δ−' or '', and `unmarked`, the sentence on why none is
 * marked when none is ('' otherwise). Throws when a bond names an atom the
 * graph does not have.
 * @param {StructureGraph} g
 * @returns {Polarity}
 */
export function polarity(g) {
  const atoms = g.atoms || [];
  const list = (g.bonds || []).map((b) => {
    if (!atoms[b.a] || !atoms[b.b]) throw new Error('A bond of the structure joins an atom it does not have.');
    const dEN = deltaEN(atoms[b.a].el, atoms[b.b].el);
    return { a: b.a, b: b.b, dEN, kind: kindOf(dEN) };
  });
  const ion = g.charge ? 1 : 0;
  const partial = partials(atoms, list);
  const unmarked = partial.some(Boolean) ? ''
    : 'No bond has an electronegativity difference of ' + BOND_KINDS.nonpolar + ' or more, so no partial charges are marked.';
  const answer = (polar, why) => ({ polar, why, bonds: list, partial, unmarked });
  if (!list.length) return answer(null, WHY.single);
  // Every bond carries its dipole, however small; an atom with no
  // electronegativity (a noble gas) none.
  const w = list.map((b) => (b.kind === 'unknown' ? 0 : b.dEN));
  const graph = { atoms, bonds: g.bonds, charge: g.charge };
  const adj = bondLists(atoms, g.bonds);
  const lone = (i) => (Number(atoms[i].lp) || 0) + (Number(atoms[i].odd) || 0);
  // Atoms all of one element, each with as many bonds and lone electrons
  // as the others (P₄, S₈), are placed alike, so nothing is uneven, though
  // a model built outward from one atom cannot show a cage that way.
  const alike = (a) => a.el === atoms[0].el && (Number(a.lp) || 0) === (Number(atoms[0].lp) || 0)
    && (Number(a.odd) || 0) === (Number(atoms[0].odd) || 0) && (a.fc || 0) === (atoms[0].fc || 0);
  const even = atoms.every(alike) && adj.every((l) => l.length === adj[0].length);
  // Unlike atoms around a centre of five to seven domains: try their places.
  for (let c = 0; c < atoms.length && !even; c++) {
    const mine = adj[c];
    const domains = mine.length + lone(c);
    if (mine.length < 2 || domains < 5 || domains > 7) continue;
    const keys = mine.map(([j, k]) => atoms[j].el + g.bonds[k].order + adj[j].length);
    if (new Set(keys).size < 2) continue;
    // Only the centre and its bonds matter here: a star of them is enough.
    const star = {
      atoms: [atoms[c], ...mine.map(([j]) => ({ el: atoms[j].el, lp: 0, odd: 0 }))],
      bonds: mine.map(([, k], n) => ({ a: 0, b: n + 1, order: g.bonds[k].order })),
    };
    const sw = mine.map(([, k]) => w[k]);
    const seen = new Set(orders(keys).map((o) => cancels(rearranged(star, o), o.map((n) => sw[n]))));
    if (seen.size > 1) return answer(null, WHY.positions);
  }
  // An atom a twist turns about: a centre, unless it is a flat or linear
  // one with no lone domain (B in B(OH)₃ keeps its O–H groups in its plane).
  const turns = (i) => adj[i].length >= 2 && (adj[i].length > 3 || lone(i) > 0);
  const single = (k) => (g.bonds[k].order === 1 && turns(g.bonds[k].a) && turns(g.bonds[k].b) ? TWIST : 0);
  const flip = (k) => (g.bonds[k].order === 2 ? Math.PI : 0);
  const m = model(graph, { exact: true });
  const base = even || balanced(atoms, m, w, kindsOf(atoms, g.bonds));
  const turned = even || cancels(graph, w, single);
  const flipped = even || cancels(graph, w, (k) => single(k) + flip(k));
  if (turned !== flipped) return answer(null, WHY.cisTrans);
  const strong = list.some((b) => b.kind === 'polar' || b.kind === 'ionic');
  const slight = list.filter((b) => b.kind === 'nonpolar' && b.dEN > 0);
  const centred = atoms.map((_, i) => i).filter((i) => adj[i].length >= 2 && lone(i));
  if (!base) {
    // Which part does not cancel: the bonds' dipoles, or the lone electrons'.
    const bondsCancel = size(dipole(atoms, m, w, 0)) < ZERO;
    const loneCancel = size(dipole(atoms, m, w.map(() => 0))) < ZERO;
    const centres = adj.filter((l) => l.length >= 2).length;
    if ((!strong || bondsCancel) && !loneCancel) return answer(true, loneWhy(atoms, centred, centres, list, ion));
    return answer(true, strong || !slight.length ? WHY.polar[ion] : slightWhy(atoms, slight, ion, false));
  }
  if (!turned) return answer(true, WHY.turned[ion]);
  if (strong || centred.length) return answer(false, WHY.nonpolar[ion]);
  return answer(false, slight.length ? slightWhy(atoms, slight, ion, true) : WHY.none[ion]);
}

// Returns each atom's partial charge from its polar bonds: 'δ−' when the
// ΔEN of the bonds pulling towards it outweighs that of those pulling away,
// 'δ+' the other way, '' when it has no polar bond or they balance.
function partials(atoms, list) {
  const pull = atoms.map(() => 0);
  for (const b of list) {
    if (b.kind !== 'polar' && b.kind !== 'ionic') continue;
    const towards = en(atoms[b.a].el, 0) > en(atoms[b.b].el, 0) ? b.a : b.b;
    pull[towards] += b.dEN;
    pull[towards === b.a ? b.b : b.a] -= b.dEN;
  }
  return pull.map((p) => (p > 1e-9 ? 'δ\u2212' : p < -1e-9 ? 'δ+' : ''));
}
