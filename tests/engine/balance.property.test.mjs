// Properties of the balancer over seeded random equations: every outcome is
// a conserving balance, a correctly sized family of balances, or one of the
// known messages; and an equation balanced by construction comes back with
// its own smallest coefficients.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL } from '../../page/engine/index.js';
import { prng } from './prng.mjs';

const KNOWN = [
  'The same substances are on both sides — nothing reacts.',
  'No balanced form exists — check the formulas (and charges).',
  'This cannot be balanced with all substances on the sides given ' +
    '(a substance may be on the wrong side, or not take part).',
];
const ONE_SIDE = /^[A-Z][a-z]? appears only on the (left|right) side, so the equation cannot be balanced\. Check the formulas\.$/;

const gcd = (a, b) => (b ? gcd(b, a % b) : Math.abs(a));

// A generated species: its element counts (a Map), its charge, and its text.
function species(counts, charge) {
  let t = [...counts].map(([el, n]) => (n === 1 ? el : el + n)).join('');
  if (charge) t += `^${Math.abs(charge) === 1 ? '' : Math.abs(charge)}${charge > 0 ? '+' : '-'}`;
  return { counts, charge, t };
}
const ELECTRON = { counts: new Map(), charge: -1, t: 'e-' };

// Returns the equation text, spaced or compact, optionally with coefficients.
// An electron can stand first on a side only in the compact mode, so
// equations with one are always spaced.
function text(L, R, rnd, coefs) {
  const compact = rnd() < 0.4 && ![...L, ...R].includes(ELECTRON);
  const side = (list, off) => list.map((sp, i) => {
    const c = coefs && rnd() < 0.5 ? String(coefs[off + i]) : '';
    return c + (compact || !c ? '' : ' ') + sp.t;
  }).join(compact ? '+' : ' + ');
  const arrow = ['->', '=', '→', '<=>'][Math.floor(rnd() * 4)];
  return side(L, 0) + (compact ? arrow : ` ${arrow} `) + side(R, L.length);
}

// The element rows (and the charge row) of a generated equation.
function matrix(L, R) {
  const all = [...L, ...R];
  const els = [...new Set(all.flatMap((sp) => [...sp.counts.keys()]))];
  const sign = (j) => (j < L.length ? 1 : -1);
  const rows = els.map((el) => all.map((sp, j) => sign(j) * (sp.counts.get(el) || 0)));
  rows.push(all.map((sp, j) => sign(j) * sp.charge));
  return rows;
}

// Returns the rank of a small integer matrix (exact, by fraction-free elimination).
function rank(rows) {
  const A = rows.map((r) => r.map(BigInt));
  let r = 0;
  for (let c = 0; c < (A[0] || []).length && r < A.length; c++) {
    const p = A.findIndex((row, i) => i >= r && row[c] !== 0n);
    if (p < 0) continue;
    [A[r], A[p]] = [A[p], A[r]];
    for (let i = r + 1; i < A.length; i++) {
      const k = A[i][c];
      A[i] = A[i].map((x, j) => x * A[r][c] - k * A[r][j]);
    }
    r++;
  }
  return r;
}

test('random equations balance, conserving everything, or fail with a known message', () => {
  const rnd = prng(20240611);
  const pick = (xs) => xs[Math.floor(rnd() * xs.length)];
  const POOL = ['H', 'C', 'N', 'O', 'S', 'Cl', 'Na', 'Fe', 'Cu', 'Mn'];
  // Few elements per equation, so that a fair share of them balance.
  let els;
  const make = () => {
    if (rnd() < 0.08) return ELECTRON;
    const counts = new Map();
    const n = 1 + Math.floor(rnd() * Math.min(3, els.length));
    while (counts.size < n) counts.set(pick(els), 1 + Math.floor(rnd() * 4));
    return species(counts, pick([0, 0, 0, 0, 1, -1, 2, -2, 3]));
  };
  const seen = new Set();
  for (let k = 0; k < 400; k++) {
    els = POOL.filter(() => rnd() < 0.3);
    if (!els.length) els = [pick(POOL)];
    const L = Array.from({ length: 1 + Math.floor(rnd() * 3) }, make);
    const R = Array.from({ length: 1 + Math.floor(rnd() * 3) }, make);
    const eq = text(L, R, rnd);
    let res;
    try {
      const p = BAL.parseEquation(eq);
      res = BAL.balance(p.L, p.R);
    } catch (e) {
      assert.ok(KNOWN.includes(e.message) || ONE_SIDE.test(e.message), `${eq}: ${e.message}`);
      seen.add(ONE_SIDE.test(e.message) ? 'one side' : e.message);
      continue;
    }
    const rows = matrix(L, R);
    const free = L.length + R.length - rank(rows);
    if (res.multi) {
      assert.equal(res.dim, free, eq);
    } else {
      assert.equal(free, 1, eq);
      assert.ok(res.coef.every((c) => Number.isInteger(c) && c > 0), eq);
      assert.equal(res.coef.reduce(gcd, 0), 1, eq);
      for (const row of rows) assert.equal(row.reduce((s, x, j) => s + x * res.coef[j], 0), 0, eq);
    }
    seen.add(res.multi ? 'multi' : 'balanced');
  }
  // The generator is only useful if it reaches the outcomes that matter.
  for (const o of ['balanced', 'multi', 'one side', KNOWN[1], KNOWN[2]]) assert.ok(seen.has(o), o);
});

// Returns an equation balanced by the hidden coefficients c. A spanning tree
// of elements, each shared by one reactant and one product, fixes the
// balance up to scale; further elements and charges, added in conserving
// pairs, only add rows the hidden solution already satisfies.
function constructed(rnd, big) {
  const SYMS = ['H', 'C', 'N', 'O', 'F', 'Na', 'Mg', 'Al', 'Si', 'P', 'S', 'Cl', 'K', 'Ca', 'Fe', 'Cu', 'Zn', 'Br', 'Ag', 'I', 'Ba', 'Pb'];
  const syms = [...SYMS].sort(() => rnd() - 0.5);
  const nl = 1 + Math.floor(rnd() * 3), nr = 1 + Math.floor(rnd() * 3), n = nl + nr;
  const top = big ? 1000 : 6;
  const c = Array.from({ length: n }, () => 1 + Math.floor(rnd() * top));
  const counts = Array.from({ length: n }, () => new Map());
  const charge = new Array(n).fill(0);
  const left = (j) => j < nl;
  // Gives reactant i and product j amounts that the hidden balance conserves.
  const pair = (i, j, t, add) => {
    const g = gcd(c[i], c[j]);
    add(i, (c[j] / g) * t);
    add(j, (c[i] / g) * t);
  };
  const addEl = (el) => (j, x) => counts[j].set(el, (counts[j].get(el) || 0) + x);
  const addQ = (j, x) => { charge[j] += x; };
  const order = [0, nl, ...[...Array(n).keys()].filter((j) => j !== 0 && j !== nl).sort(() => rnd() - 0.5)];
  const seen = [0];
  for (const j of order.slice(1)) {
    const other = seen.filter((k) => left(k) !== left(j));
    const k = other[Math.floor(rnd() * other.length)];
    const t = 1 + Math.floor(rnd() * 3);
    left(j) ? pair(j, k, t, addEl(syms.pop())) : pair(k, j, t, addEl(syms.pop()));
    seen.push(j);
  }
  const somePair = () => [Math.floor(rnd() * nl), nl + Math.floor(rnd() * nr)];
  for (let e = Math.floor(rnd() * 3); e > 0; e--) {
    const add = addEl(syms.pop());
    for (let m = 1 + Math.floor(rnd() * 2); m > 0; m--) pair(...somePair(), 1 + Math.floor(rnd() * 2), add);
  }
  if (rnd() < 0.5) pair(...somePair(), rnd() < 0.5 ? 1 : -1, addQ);
  const sps = counts.map((m, j) => {
    const shuffled = new Map([...m].sort(() => rnd() - 0.5));
    return species(shuffled, charge[j]);
  });
  return { L: sps.slice(0, nl), R: sps.slice(nl), c };
}

test('equations balanced by construction come back with their own smallest coefficients', () => {
  const rnd = prng(7);
  for (let k = 0; k < 300; k++) {
    const big = k % 3 === 2;
    // One reactant and one product can come out alike (A -> A); such an
    // equation is refused before balancing, so another is drawn.
    const same = (g) => g.L.map((sp) => sp.t).sort().join() === g.R.map((sp) => sp.t).sort().join();
    let gen;
    do gen = constructed(rnd, big); while (same(gen));
    const { L, R, c } = gen;
    const g = c.reduce(gcd, 0);
    const eq = text(L, R, rnd, c);
    const p = BAL.parseEquation(eq);
    const res = BAL.balance(p.L, p.R);
    assert.deepEqual(res.coef, c.map((x) => x / g), eq);
  }
});
