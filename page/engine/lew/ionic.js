// Ionic compounds: tells an ionic compound from a covalent species and
// splits it into its ions. A compound of a group 1 or group 2 metal
// (beryllium aside: its compounds are covalent) or of the ammonium ion with
// non-metals is ionic; its anions are monatomic or come from the table of
// polyatomic ions, and the split must balance the charges exactly. A metal
// compound with no such split is refused rather than drawn around a metal
// atom. Each ion other than a metal cation is drawn by the single-centre
// builder.

import { VE, Z_OF } from './atoms.js';
import { build, pairs } from './build.js';
import { ELS } from '../elements.js';
import { leadingAmmonium } from '../bal/formula.js';
import { subscript, superscript } from '../text.js';

/**
 * @typedef {import('../types.js').Species} Species
 * @typedef {import('../types.js').Ion} Ion
 * @typedef {import('../types.js').IonicResult} IonicResult
 */

// Metals whose compounds with non-metals are ionic: symbol → ion charge,
// which is also the number of valence electrons the atom gives away.
const CATION = Object.freeze({ Li: 1, Na: 1, K: 1, Rb: 1, Cs: 1, Mg: 2, Ca: 2, Sr: 2, Ba: 2 });

// Non-metals that form monatomic anions: symbol → electrons taken (the
// anion's charge, negative); each then has the arrangement of a noble gas.
const ANION = Object.freeze({ H: 1, N: 3, P: 3, As: 3, O: 2, S: 2, Se: 2, Te: 2, F: 1, Cl: 1, Br: 1, I: 1 });

// Polyatomic anions an ionic compound may hold, in the order a split tries
// them: [formula, charge, name]. Each has one central atom, so the builder
// draws it; an anion it cannot draw (acetate, thiosulfate) is left out, and
// a compound that needs one gets no split.
const POLYATOMIC = [
  ['OH', -1, 'hydroxide'], ['NO3', -1, 'nitrate'], ['NO2', -1, 'nitrite'],
  ['SO4', -2, 'sulfate'], ['SO3', -2, 'sulfite'], ['HSO4', -1, 'hydrogen sulfate'],
  ['HSO3', -1, 'hydrogen sulfite'], ['CO3', -2, 'carbonate'], ['HCO3', -1, 'hydrogen carbonate'],
  ['PO4', -3, 'phosphate'], ['HPO4', -2, 'hydrogen phosphate'], ['H2PO4', -1, 'dihydrogen phosphate'],
  ['ClO', -1, 'hypochlorite'], ['ClO2', -1, 'chlorite'], ['ClO3', -1, 'chlorate'],
  ['ClO4', -1, 'perchlorate'], ['BrO3', -1, 'bromate'], ['IO3', -1, 'iodate'], ['IO4', -1, 'periodate'],
  ['CN', -1, 'cyanide'], ['SCN', -1, 'thiocyanate'], ['OCN', -1, 'cyanate'],
  ['HS', -1, 'hydrogen sulfide'], ['NH2', -1, 'amide'], ['BH4', -1, 'tetrahydroborate'],
  ['AlH4', -1, 'tetrahydridoaluminate'], ['BF4', -1, 'tetrafluoroborate'],
  ['PF6', -1, 'hexafluorophosphate'], ['AlCl4', -1, 'tetrachloroaluminate'],
  ['SeO4', -2, 'selenate'], ['AsO4', -3, 'arsenate'],
  // One element only: a group of atoms that shares the charge.
  ['O2', -2, 'peroxide'], ['O2', -1, 'superoxide'], ['O3', -1, 'ozonide'],
  ['S2', -2, 'disulfide'], ['C2', -2, 'carbide'], ['N3', -1, 'azide'], ['I3', -1, 'triiodide'],
].map(([f, charge, name]) => ({ f, counts: countsOf(f), charge, name }));

// Returns the refusal for a compound of an ionic metal that has no split.
const msgNoSplit = (m) => m + ' forms ions, but this formula does not split into ions the builder knows'
  + ' (such as Cl⁻, O²⁻, OH⁻, NO₃⁻, SO₄²⁻ or NH₄⁺) with charges that cancel.';

const NOBLE = new Set(['He', 'Ne', 'Ar', 'Kr', 'Xe', 'Rn']);
// Largest count of one element a split considers, so that every product
// of counts and charges stays exact; larger formulas are the covalent
// builder's to refuse.
const MAX_COUNT = 1e6;

// Returns the counts of a plain table formula such as "H2PO4" (symbols and
// digits only, each symbol once).
export function countsOf(f) {
  const counts = {};
  for (const [, el, n] of f.matchAll(/([A-Z][a-z]?)(\d*)/g)) counts[el] = n ? Number(n) : 1;
  return counts;
}

// Returns an ion's formula with its charge in Unicode: "SO₄²⁻", "Na⁺".
export function ionText(f, charge) {
  const mag = Math.abs(charge);
  return subscript(f) + (mag > 1 ? superscript(mag) : '') + (charge > 0 ? '⁺' : '⁻');
}

// Returns the noble gas whose electron arrangement a monatomic ion has, or
// null when it has none.
function nobleOf(el, charge) {
  const z = Z_OF.get(el) - charge;
  const e = ELS[z - 1];
  return e && NOBLE.has(e.s) ? e.s : null;
}

/**
 * Returns one Ion record: { f, text, charge, n, kind ("metal", "monatomic"
 * or "polyatomic"), name, ve (valence electrons of the neutral atom of a
 * monatomic ion, else null), noble, build }; `build` is the builder's
 * BuildResult of the ion alone, null for a metal cation (no electrons left
 * to place). Throws what build throws.
 * @param {string} f
 * @param {Record<string, number>} counts
 * @param {number} charge
 * @param {number} n
 * @param {string | null | undefined} name
 * @returns {Ion}
 */
function ion(f, counts, charge, n, name) {
  const atoms = pairs(counts);
  const one = atoms.length === 1 && atoms[0][1] === 1 ? atoms[0][0] : null;
  const metal = one !== null && Object.hasOwn(CATION, one);
  return {
    f,
    text: ionText(f, charge),
    charge,
    n,
    kind: metal ? 'metal' : one !== null ? 'monatomic' : 'polyatomic',
    name: name || null,
    ve: one === null ? null : metal ? CATION[one] : VE[one],
    noble: one === null ? null : nobleOf(one, charge),
    build: metal ? null : build({ f, counts, charge, state: '' }),
  };
}

// Returns [[n, kind]] for the one anion kind that makes up `rest` exactly
// with total charge −take, or null. Kinds are the monatomic anion of a
// one-element rest, then the polyatomic table in order.
function oneKind(rest, take) {
  const els = Object.keys(rest);
  const kinds = [];
  if (els.length === 1 && Object.hasOwn(ANION, els[0])) {
    kinds.push({ f: els[0], counts: { [els[0]]: 1 }, charge: -ANION[els[0]], name: null });
  }
  for (const p of POLYATOMIC) kinds.push(p);
  for (const kind of kinds) {
    const ke = Object.keys(kind.counts);
    if (ke.length !== els.length || !ke.every((el) => Object.hasOwn(rest, el))) continue;
    const n = rest[ke[0]] / kind.counts[ke[0]];
    if (Number.isInteger(n) && ke.every((el) => rest[el] === n * kind.counts[el]) && n * -kind.charge === take) {
      return [[n, kind]];
    }
  }
  return null;
}

// Returns [[n1, kind1], [n2, kind2]] for the first two anion kinds that
// make up `rest` exactly with total charge −take, or null; polyatomic kinds
// are tried first. Mg(OH)Cl and Ca5(PO4)3OH need two kinds. Only
// polyatomic ions of two or more elements and monatomic anions other than
// hydride take part, so that no absurd formula is split into oxide and
// peroxide, and Mg(OH)Cl never into hydride and hypochlorite.
function twoKinds(rest, take) {
  const els = Object.keys(rest);
  const kinds = [];
  for (const p of POLYATOMIC) {
    const ke = Object.keys(p.counts);
    if (ke.length > 1 && ke.every((el) => Object.hasOwn(rest, el))) kinds.push(p);
  }
  for (const el of els) {
    if (el !== 'H' && Object.hasOwn(ANION, el)) kinds.push({ f: el, counts: { [el]: 1 }, charge: -ANION[el], name: null });
  }
  for (let i = 0; i < kinds.length; i++) {
    for (let j = i + 1; j < kinds.length; j++) {
      const [a, b] = [kinds[i], kinds[j]];
      // One equation per element and one for the charge: na·a + nb·b = want.
      const rows = els.map((el) => [a.counts[el] || 0, b.counts[el] || 0, rest[el]]);
      rows.push([-a.charge, -b.charge, take]);
      if (!els.every((el) => a.counts[el] || b.counts[el])) continue;
      const sol = solve2(rows);
      if (sol) return [[sol[0], a], [sol[1], b]];
    }
  }
  return null;
}

// Returns [x, y], positive whole numbers meeting every row p·x + q·y = r,
// or null when there are none (or more than one pair).
function solve2(rows) {
  for (let i = 0; i < rows.length; i++) {
    for (let j = i + 1; j < rows.length; j++) {
      const [p1, q1, r1] = rows[i];
      const [p2, q2, r2] = rows[j];
      const det = p1 * q2 - p2 * q1;
      if (det === 0) continue;
      const x = (r1 * q2 - r2 * q1) / det;
      const y = (p1 * r2 - p2 * r1) / det;
      const ok = Number.isInteger(x) && Number.isInteger(y) && x >= 1 && y >= 1 &&
        rows.every(([p, q, r]) => p * x + q * y === r);
      return ok ? [x, y] : null;
    }
  }
  return null;
}

/**
 * Takes a Species; returns its ions { compound, ions } when it is an ionic
 * compound (compound true; cations first, each kind once with its count n)
 * or a group 1 or 2 metal ion alone (compound false, one ion), else null:
 * the species is then the covalent builder's. Throws a sentence for the
 * user when a neutral compound of such a metal with supported elements has
 * no split, since drawing it around a metal atom would be false. Never
 * changes sp.
 * @param {Species} sp
 * @returns {IonicResult | null}
 */
export function ionic(sp) {
  if (!sp || sp.e) return null;
  const list = pairs(sp.counts);
  if (list.length === 0 || !list.every(([, n]) => Number.isInteger(n) && n >= 1 && n <= MAX_COUNT)) return null;
  const charge = sp.charge || 0;
  if (!Number.isSafeInteger(charge)) return null;
  if (list.length === 1 && list[0][1] === 1 && CATION[list[0][0]] === charge && charge > 0) {
    return { compound: false, ions: [ion(list[0][0], { [list[0][0]]: 1 }, charge, 1)] };
  }
  if (charge !== 0) return null;

  // Cations: every atom of an ionic metal, and the ammonium the formula begins with.
  const rest = {};
  let metal = null;
  let take = 0;
  for (const [el, n] of list) {
    if (Object.hasOwn(CATION, el)) {
      metal = metal || el;
      take += n * CATION[el];
    } else {
      rest[el] = n;
    }
  }
  const am = leadingAmmonium(sp.f || '');
  const nNH4 = am ? am.n : 0;
  if (am) {
    if (!(nNH4 >= 1 && rest.N >= nNH4 && rest.H >= 4 * nNH4)) return null;
    rest.N -= nNH4;
    rest.H -= 4 * nNH4;
    for (const el of ['N', 'H']) if (rest[el] === 0) delete rest[el];
    take += nNH4;
  }
  const els = Object.keys(rest);
  if (take === 0 || els.length === 0 || !els.every((el) => Object.hasOwn(VE, el))) return null;

  const split = oneKind(rest, take) || twoKinds(rest, take);
  let ions = null;
  if (split) {
    // Anions in the order the formula names them (by their first element).
    const at = (kind) => Math.min(...Object.keys(kind.counts).map((el) => list.findIndex(([e]) => e === el)));
    split.sort((a, b) => at(a[1]) - at(b[1]));
    try {
      ions = (nNH4 ? [ion('NH4', { N: 1, H: 4 }, 1, nNH4, 'ammonium')] : [])
        .concat(list.filter(([el]) => Object.hasOwn(CATION, el)).map(([el, n]) => ion(el, { [el]: 1 }, CATION[el], n)))
        .concat(split.map(([n, kind]) => ion(kind.f, kind.counts, kind.charge, n, kind.name)));
    } catch {
      // Every table ion builds; should one not, there is no split.
      ions = null;
    }
  }
  // The split is checked before it is returned: the charges cancel.
  if (ions && ions.reduce((s, x) => s + x.n * x.charge, 0) === 0) return { compound: true, ions };
  if (metal) throw new Error(msgNoSplit(metal));
  return null;
}
