// What a structure's resonance forms say of it: whether they are
// equivalent (the same structure up to the molecule's symmetry, as the
// three forms of NO₃⁻ are and the two of HN₃ are not) and which bonds
// change between them, counted by kind ("N–O").

/** @typedef {import('../types.js').StructureGraph} StructureGraph */

// Returns the colours of the atoms of graph g under colour refinement: an
// atom starts as its element, lone pairs, odd electron and formal charge,
// and takes in, round by round, the colours of its neighbours with the
// orders of the bonds to them, until the partition stops growing.
function colours(g) {
  const links = g.atoms.map(() => []);
  for (const b of g.bonds) {
    links[b.a].push([b.b, b.order]);
    links[b.b].push([b.a, b.order]);
  }
  let c = g.atoms.map((a) => [a.el, a.lp, a.odd, a.fc].join(','));
  for (let round = 0; round < g.atoms.length; round++) {
    const next = c.map((own, i) => own + '(' + links[i].map(([j, o]) => o + ':' + c[j]).sort().join(';') + ')');
    // Each colour becomes its rank, so colours never grow past a few digits.
    const ranks = new Map([...new Set(next)].sort().map((k, r) => [k, String(r)]));
    const ranked = next.map((k) => ranks.get(k));
    const grew = new Set(ranked).size > new Set(c).size;
    c = ranked;
    if (!grew) break;
  }
  return c;
}

// Returns true when forms f and h are the same structure up to symmetry:
// refined together as one graph, their atoms' colours agree as multisets.
// For the trees and single rings the builders draw the answer is exact.
function alike(f, h) {
  const shift = f.atoms.length;
  const both = {
    atoms: f.atoms.concat(h.atoms),
    bonds: f.bonds.concat(h.bonds.map((b) => ({ a: b.a + shift, b: b.b + shift, order: b.order }))),
  };
  const c = colours(both);
  return c.slice(0, shift).sort().join('|') === c.slice(shift).sort().join('|');
}

/**
 * Returns true when every form is the first one up to symmetry.
 * @param {Array<Pick<StructureGraph, 'atoms' | 'bonds'>>} forms
 * @returns {boolean}
 */
export function equivalent(forms) {
  return forms.every((f) => alike(forms[0], f));
}

/**
 * Returns the bonds whose order changes between the forms, counted by
 * kind in first-met order: [{ kind: 'N–O', n: 2, low: 1, high: 2 }], low
 * and high the least and greatest order such a bond takes.
 * @param {Array<Pick<StructureGraph, 'atoms' | 'bonds'>>} forms
 * @returns {Array<{ kind: string, n: number, low: number, high: number }>}
 */
export function exchanged(forms) {
  const out = new Map();
  if (!forms.length) return [];
  const { atoms, bonds } = forms[0];
  bonds.forEach((b, k) => {
    const orders = forms.map((f) => f.bonds[k].order);
    const low = Math.min(...orders);
    const high = Math.max(...orders);
    if (low === high) return;
    const kind = [atoms[b.a].el, atoms[b.b].el].sort((p, q) => (p === 'H') - (q === 'H') || (p < q ? -1 : p > q ? 1 : 0)).join('–');
    const seen = out.get(kind) || { kind, n: 0, low, high };
    seen.n++;
    seen.low = Math.min(seen.low, low);
    seen.high = Math.max(seen.high, high);
    out.set(kind, seen);
  });
  return [...out.values()];
}
