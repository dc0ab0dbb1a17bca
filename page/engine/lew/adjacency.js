// Graph helpers for structures held as atoms and bonds: neighbour lists and
// a breadth-first walk.

// Returns, for each of n atoms, the atoms bonded to it in the order of
// `edges` ([a, b, …] each), keeping only the edges keep(a, b) accepts.
export function neighbours(n, edges, keep) {
  const adj = Array.from({ length: n }, () => []);
  for (const [a, b] of edges) {
    if (keep && !keep(a, b)) continue;
    adj[a].push(b);
    adj[b].push(a);
  }
  return adj;
}

// Returns the neighbour lists of the bonds between atoms other than H, for
// atoms given by symbol.
export const heavyNeighbours = (atoms, edges) => neighbours(atoms.length, edges, (a, b) => atoms[a] !== 'H' && atoms[b] !== 'H');

// Returns, for each atom of `atoms`, its bonds as [other atom, bond index]
// in the order of `bonds` ({ a, b } each).
export function bondLists(atoms, bonds) {
  const adj = atoms.map(() => []);
  bonds.forEach((b, k) => {
    adj[b.a].push([b.b, k]);
    adj[b.b].push([b.a, k]);
  });
  return adj;
}

// Returns { order, dist, prev } of a breadth-first walk over the neighbour
// lists adj from atom `start`, entering only atoms ok(w) accepts: order
// holds the atoms as they are reached (start first, the farthest last),
// dist each atom's distance in bonds (-1 when unreached), prev the atom it
// was reached from (-1 for start and the unreached).
export function breadthFirst(adj, start, ok) {
  const dist = new Array(adj.length).fill(-1);
  const prev = new Array(adj.length).fill(-1);
  dist[start] = 0;
  const order = [start];
  for (let h = 0; h < order.length; h++) {
    const v = order[h];
    for (const w of adj[v]) {
      if (dist[w] >= 0 || (ok && !ok(w))) continue;
      dist[w] = dist[v] + 1;
      prev[w] = v;
      order.push(w);
    }
  }
  return { order, dist, prev };
}
