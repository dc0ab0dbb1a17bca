// A structure in words, for readers who cannot see its drawing. Works on
// the structure graph every drawing is made from: { atoms: [{ el, lp, odd,
// fc }], bonds: [{ a, b, order }], charge }, where a and b index atoms;
// graph() makes one from a single-centre structure, and a several-centre
// result already is one.

import { andList, count, signed } from '../text.js';
import { polarity } from './polarity.js';

/**
 * @typedef {import('../types.js').Structure} Structure
 * @typedef {import('../types.js').StructureInfo} StructureInfo
 * @typedef {import('../types.js').StructureGraph} StructureGraph
 */

// Words for bond orders; any other order is said as a number.
const BOND_WORD = { 1: 'single', 2: 'double', 3: 'triple', 4: 'quadruple' };

/**
 * Takes a structure s of LEW.build with its StructureInfo inf (fcC, fcT) and
 * the species' charge; returns its structure graph: the central atom first,
 * then each terminal, an O–H group's H right after its O.
 * @param {Structure} s
 * @param {StructureInfo} inf
 * @param {number} charge
 * @returns {StructureGraph}
 */
export function graph(s, inf, charge) {
  const atoms = [{ el: s.central, lp: s.cLP || 0, odd: s.odd ? 1 : 0, fc: inf.fcC || 0 }];
  const bonds = [];
  (s.T || []).forEach((t, i) => {
    const o = atoms.length;
    atoms.push({ el: t.el, lp: t.lp, odd: 0, fc: (inf.fcT && inf.fcT[i]) || 0 });
    bonds.push({ a: 0, b: o, order: t.bo });
    if (t.oh) {
      atoms.push({ el: 'H', lp: 0, odd: 0, fc: 0 });
      bonds.push({ a: o, b: o + 1, order: 1 });
    }
  });
  return { atoms, bonds, charge: charge || 0 };
}

// Returns the lone pairs, unpaired electrons and formal charge of an atom
// as a list of phrases, leaving out whatever is zero.
function traits(at) {
  const out = [];
  const lp = Number(at.lp) || 0;
  const odd = Number(at.odd) || 0;
  if (lp) out.push(count(lp, 'lone pair'));
  if (odd) out.push(count(odd, 'unpaired electron'));
  if (at.fc) out.push('formal charge ' + signed(at.fc));
  return out;
}

/**
 * Takes a structure graph; returns it in words, one sentence per atom that
 * has two or more bonds (or none): the atom, its lone pairs, unpaired
 * electrons and formal charge, then each atom bonded to it with the bond's
 * order. Atoms with one bond are described where they are bonded, alike
 * ones counted together; an atom heading a sentence is numbered (O1, O2)
 * when its element has other atoms, so it is told apart. Ends with the
 * overall charge when there is one, then, with opts.partial, the partial
 * charges a drawing marks (see partialWords); '' for a graph without
 * atoms. Throws when a bond names an atom the graph does not have.
 * @param {StructureGraph} g
 * @param {{ partial?: boolean }} [opts]
 * @returns {string}
 */
export function describe(g, opts = {}) {
  const atoms = g.atoms || [];
  const bonds = g.bonds || [];
  const links = atoms.map(() => []);
  for (const b of bonds) {
    if (!links[b.a] || !links[b.b]) throw new Error('A bond of the structure joins an atom it does not have.');
    links[b.a].push([b.b, b.order]);
    links[b.b].push([b.a, b.order]);
  }
  // Heads of sentences: every atom but those with exactly one bond, and
  // the first atom of a pair bonded only to each other.
  const head = links.map((l) => l.length !== 1);
  links.forEach((l, i) => {
    if (l.length === 1 && links[l[0][0]].length === 1 && i < l[0][0]) head[i] = true;
  });
  const seen = {};
  for (const at of atoms) seen[at.el] = (seen[at.el] || 0) + 1;
  const nth = {};
  const name = atoms.map((at, i) => {
    if (!head[i] || seen[at.el] < 2) return at.el;
    nth[at.el] = (nth[at.el] || 0) + 1;
    return at.el + nth[at.el];
  });
  const sentences = [];
  atoms.forEach((at, i) => {
    if (!head[i]) return;
    const own = [name[i], ...traits(at)].join(', ');
    if (!links[i].length) {
      sentences.push(own + ', not bonded to any atom.');
      return;
    }
    // Neighbours alike in element, bond and traits are said once, counted.
    const alike = new Map();
    for (const [j, order] of links[i]) {
      const word = BOND_WORD[order] ? 'a ' + BOND_WORD[order] + ' bond' : 'a bond of order ' + order;
      const more = head[j] ? [] : traits(atoms[j]);
      const tail = word + (more.length ? ' (' + more.join(', ') + ')' : '');
      const key = name[j] + '\n' + tail;
      if (alike.has(key)) alike.get(key).n++;
      else alike.set(key, { el: name[j], tail, n: 1 });
    }
    const to = [...alike.values()].map((w) => (w.n === 1 ? w.el + ' by ' + w.tail
      : w.n + ' ' + w.el + ' atoms, each by ' + w.tail));
    sentences.push(own + ', bonded to: ' + to.join('; ') + '.');
  });
  if (g.charge) sentences.push('Overall charge ' + signed(g.charge) + '.');
  if (opts && opts.partial && atoms.length) sentences.push(partialWords(g, name, head, links));
  return sentences.join(' ');
}

// Returns the sentence on the partial charges of graph g (atoms named as
// describe names them): "Partial charges: δ+ on the 2 H atoms bonded to
// O; δ− on O.", an atom with one bond said with the atom it is bonded to,
// alike ones counted; or why none are marked.
function partialWords(g, name, head, links) {
  const { partial, unmarked } = polarity(g);
  const groups = { 'δ+': new Map(), 'δ\u2212': new Map() };
  partial.forEach((p, i) => {
    if (!p) return;
    const key = head[i] ? name[i] : g.atoms[i].el + '\n' + name[links[i][0][0]];
    groups[p].set(key, (groups[p].get(key) || 0) + 1);
  });
  const say = (key, n) => {
    const [el, to] = key.split('\n');
    if (to === undefined) return el;
    return 'the ' + (n === 1 ? el : n + ' ' + el + ' atoms') + ' bonded to ' + to;
  };
  const parts = Object.entries(groups).filter(([, m]) => m.size)
    .map(([sign, m]) => sign + ' on ' + andList([...m].sort(([p], [q]) => p.includes('\n') - q.includes('\n')).map(([k, n]) => say(k, n))));
  if (!parts.length) return unmarked;
  return 'Partial charges: ' + parts.join('; ') + '.';
}
