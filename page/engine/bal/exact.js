// Exact arithmetic for the balancers: gcd and lcm, the exact value of a
// count or coefficient, fractions of BigInts, and fraction-free Gauss–Jordan
// elimination with the null space it gives. Elimination never rounds and
// its numbers grow only as the matrix's minors do. It runs on Numbers
// while every value stays a safe integer and starts again on BigInt rows
// otherwise (decimal counts, or minors past 2^53), with the same result.

/** @typedef {import('../types.js').Fraction} Fraction */

export const EXACT_MSG = {
  big: 'The coefficients are too large to compute exactly.',
  count: 'A count or charge in these formulas is too large to compute exactly.',
};
const MAX_SAFE = Number.MAX_SAFE_INTEGER;
const MAX_SAFE_BIG = BigInt(MAX_SAFE);

// Returns the greatest common divisor of |a| and |b|; also works on
// fractional values (gcd(4.5, 1) is 0.5), which half counts rely on.
export function gcd(a, b) {
  a = Math.abs(a);
  b = Math.abs(b);
  while (b) [a, b] = [b, a % b];
  return a;
}

// Returns the least common multiple; 0 when either argument is 0.
export function lcm(a, b) {
  const g = gcd(a, b);
  return g === 0 ? 0 : (a / g) * b;
}

// Returns the greatest common divisor of two BigInts, never negative.
function bigGcd(a, b) {
  if (a < 0n) a = -a;
  if (b < 0n) b = -b;
  while (b) [a, b] = [b, a % b];
  return a;
}

// Returns [n, d] as BigInts, the exact value a count, charge or coefficient
// denotes; throws when it cannot be held exactly.
export function exactOf(x) {
  if (typeof x === 'bigint') return [x, 1n];
  if (Number.isInteger(x)) {
    if (!Number.isSafeInteger(x)) throw new Error(EXACT_MSG.count);
    return [BigInt(x), 1n];
  }
  // A count that is not whole comes from a decimal multiplier, and the
  // parser holds it as the double nearest a decimal of at most 15 digits
  // and 15 places. No other such decimal has the same double, so the first
  // power of ten that gives the double back exactly finds that decimal;
  // a double no such decimal rounds to (NaN and Infinity included) is
  // refused rather than rounded.
  if (Number.isFinite(x)) {
    for (let k = 1, p = 10; k <= 15; k++, p *= 10) {
      const n = Math.round(x * p);
      if (!Number.isSafeInteger(n)) break;
      if (n / p === x) return [BigInt(n), BigInt(p)];
    }
  }
  throw new Error(EXACT_MSG.count);
}

// Returns the Fraction n/d in lowest terms with a positive denominator.
export function fraction(n, d) {
  if (d < 0n) {
    n = -n;
    d = -d;
  }
  const g = bigGcd(n, d) || 1n;
  return { n: n / g, d: d / g };
}

/**
 * Returns the Fraction n/d (Numbers or BigInts; d defaults to 1): 4.5 is 9/2.
 * @param {number | bigint} n
 * @param {number | bigint} d
 * @returns {Fraction}
 */
export function toFraction(n, d = 1) {
  const a = exactOf(n), b = exactOf(d);
  return fraction(a[0] * b[1], a[1] * b[0]);
}
// Returns a − b as a Fraction.
export const fracSub = (a, b) => fraction(a.n * b.d - b.n * a.d, a.d * b.d);
// Returns a × b as a Fraction.
export const fracMul = (a, b) => fraction(a.n * b.n, a.d * b.d);

// Brings the rows A (all Numbers or all BigInts, ncol columns) in place to
// p × their reduced row echelon form by fraction-free Gauss–Jordan
// elimination, p the last pivot: each row other than the pivot row is
// replaced by (lead × row − k × top) / prev, which combine(row, top, lead,
// k, prev) does and may refuse by returning false. Returns { piv, prev },
// the pivot column of each leading row in ascending order and the last
// pivot (`one` before the first), or null when combine refused.
function eliminate(A, ncol, one, combine) {
  const piv = [];
  let prev = one;
  for (let c = 0, r = 0; c < ncol && r < A.length; c++) {
    let p = r;
    while (p < A.length && !A[p][c]) p++;
    if (p === A.length) continue;
    [A[r], A[p]] = [A[p], A[r]];
    const top = A[r], lead = top[c];
    for (let i = 0; i < A.length; i++) {
      if (i !== r && !combine(A[i], top, lead, A[i][c], prev)) return null;
    }
    prev = lead;
    piv.push(c);
    r++;
  }
  return { piv, prev };
}

// Returns { A, piv, d }: M (rows of whole Numbers, ncol columns) brought to
// d × its reduced row echelon form by the same elimination as rrefBig, on
// Numbers; null when an entry is not a safe integer or a step would leave
// them. Each product and difference is checked against MAX_SAFE: rounding is
// monotone, so a true value past it rounds to one past it too, and a
// quotient whose true value is whole and safe comes out exact.
function rrefNum(M, ncol) {
  const A = [];
  for (const src of M) {
    const row = new Array(ncol);
    for (let j = 0; j < ncol; j++) {
      const x = src[j] ?? 0;
      if (!Number.isSafeInteger(x)) return null;
      row[j] = x + 0;
    }
    A.push(row);
  }
  const done = eliminate(A, ncol, 1, (row, top, lead, k, prev) => {
    for (let j = 0; j < ncol; j++) {
      const a = lead * row[j], b = k * top[j], v = a - b;
      if (a > MAX_SAFE || a < -MAX_SAFE || b > MAX_SAFE || b < -MAX_SAFE || v > MAX_SAFE || v < -MAX_SAFE) return false;
      row[j] = v / prev + 0;
    }
    return true;
  });
  if (!done) return null;
  const { piv, prev } = done;
  if (prev < 0) for (const row of A) for (let j = 0; j < ncol; j++) row[j] = -row[j] + 0;
  return { A, piv, d: prev < 0 ? -prev : prev };
}

// Returns { A, piv, d }: M (rows of numbers, ncol columns) brought to
// d × its reduced row echelon form, as rows of BigInts, by fraction-free
// Gauss–Jordan elimination (each row first scaled to whole numbers), with
// the pivot column of each leading row in ascending order and d > 0.
function rrefBig(M, ncol) {
  const A = M.map((row) => {
    const f = Array.from({ length: ncol }, (_, j) => toFraction(row[j] ?? 0));
    const m = f.reduce((l, x) => l / bigGcd(l, x.d) * x.d, 1n);
    return f.map((x) => x.n * (m / x.d));
  });
  // Every division is exact: each entry stays a minor of the scaled matrix
  // and prev, the last pivot, divides the next step's (Sylvester).
  const { piv, prev } = eliminate(A, ncol, 1n, (row, top, lead, k, prev) => {
    for (let j = 0; j < ncol; j++) row[j] = (lead * row[j] - k * top[j]) / prev;
    return true;
  });
  // Every leading entry now equals the last pivot; make it positive.
  if (prev < 0n) for (const row of A) for (let j = 0; j < ncol; j++) row[j] = -row[j];
  return { A, piv, d: prev < 0n ? -prev : prev };
}

// Returns { A, piv, d } as rrefBig does, its entries Numbers when the
// whole elimination stays within the safe integers, else BigInts.
export const rref = (M, ncol) => rrefNum(M, ncol) ?? rrefBig(M, ncol);

// Returns a basis of the null space of M (rows of numbers, ncol columns):
// one list of whole values (all Numbers or all BigInts) per free column,
// in ascending order; empty when every column has a pivot. Each vector is
// d times the one with a 1 in its free column.
export function nullspace(M, ncol) {
  const { A, piv, d } = rref(M, ncol);
  const zero = typeof d === 'number' ? 0 : 0n;
  const isPiv = new Set(piv);
  const basis = [];
  for (let f = 0; f < ncol; f++) {
    if (isPiv.has(f)) continue;
    const v = new Array(ncol).fill(zero);
    v[f] = d;
    piv.forEach((c, row) => { v[c] = zero - A[row][f]; });
    basis.push(v);
  }
  return basis;
}

// Returns a basis vector as whole Numbers with no common factor, its first
// non-zero entry made positive; throws when one is too large to be exact.
export function toInts(v) {
  if (typeof v[0] === 'number') {
    const g = v.reduce(gcd, 0) || 1;
    const s = v.find((x) => x !== 0) < 0 ? -g : g;
    return v.map((x) => x / s + 0);
  }
  const g = v.reduce(bigGcd, 0n) || 1n;
  const u = v.map((x) => x / g);
  const first = u.find((x) => x !== 0n);
  return u.map((x) => (first < 0n ? -x : x)).map((x) => {
    if (x > MAX_SAFE_BIG || x < -MAX_SAFE_BIG) throw new Error(EXACT_MSG.big);
    return Number(x);
  });
}

// Returns true when row (numbers) sums to exactly 0 under coef, in BigInt
// fractions.
function sumsToZero(row, coef) {
  let n = 0n, d = 1n;
  row.forEach((x, j) => {
    const f = toFraction(x);
    n = n * f.d + f.n * BigInt(coef[j]) * d;
    d *= f.d;
  });
  return n === 0n;
}

// Returns true when every row of M (numbers) sums to exactly 0 under coef
// (safe integers): on Numbers while every term and partial sum is a safe
// integer, which is then exact, else by sumsToZero.
export function conserves(M, coef) {
  return M.every((row) => {
    let s = 0;
    for (let j = 0; j < row.length; j++) {
      const t = row[j] * coef[j];
      s += t;
      if (!Number.isInteger(row[j]) || t > MAX_SAFE || t < -MAX_SAFE || s > MAX_SAFE || s < -MAX_SAFE) {
        return sumsToZero(row, coef);
      }
    }
    return s === 0;
  });
}
