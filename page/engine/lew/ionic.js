// Ionic compounds: tells an ionic compound from a covalent species and
// splits it into its ions. The rule, as tables below:
//  - a compound of a metal of CATIONS (or of the ammonium ion) with
//    non-metals is ionic: its anions are monatomic (ANIONS) or come from
//    POLYATOMIC, and the split must balance the charges exactly, each metal
//    taking one of its charges in CATIONS;
//  - except where textbooks draw the compound as a molecule (COVALENT):
//    Al³⁺, Sn⁴⁺ or Pb⁴⁺ with hydride, chloride, bromide or iodide (AlCl₃,
//    AlBr₃, AlI₃, AlH₃, SnCl₄), and beryllium, which CATIONS leaves out
//    (BeCl₂, BeF₂). The fluorides and oxides of aluminium are ionic
//    (AlF₃, Al₂O₃);
//  - the charge of a metal with more than one (Fe²⁺/Fe³⁺, Cu⁺/Cu²⁺) is the
//    one the anions fix; a formula two assignments fit is refused;
//  - a metal compound with no split is refused rather than drawn around a
//    metal atom, and so is a complex salt (K₃[Fe(CN)₆]), whose groups are
//    bonded to the metal rather than ions of their own.
// Each ion other than a metal cation is drawn by the single-centre builder,
// or by the several-centre builder (acetate, oxalate, thiosulfate); an
// oxoanion around a transition metal (MnO₄⁻, CrO₄²⁻, Cr₂O₇²⁻) gets no dot
// structure, with the reason.

import { VE, Z_OF } from './atoms.js';
import { build, pairs } from './build.js';
import { graph } from './describe.js';
import { buildMolecule } from './molecule/index.js';
import { ELS } from '../elements.js';
import { leadingAmmonium, parseSpecies } from '../bal/formula.js';
import { subscript, superscript } from '../text.js';

/**
 * @typedef {import('../types.js').Species} Species
 * @typedef {import('../types.js').Ion} Ion
 * @typedef {import('../types.js').IonicResult} IonicResult
 */

// Metals whose compounds with non-metals are ionic, as [symbol, name,
// charges, Stock numeral, lone pairs kept]. The charges are those of the
// common cations of first-year tables (Zumdahl, Chemistry, type I and type
// II cations), without the rarer Co³⁺, Sn⁴⁺ and Pb⁴⁺; a metal the numeral
// is written for is named with its charge ("iron(III)"), as it forms other
// ions elsewhere. Sn²⁺ and Pb²⁺ keep their outer s pair (Brown, Chemistry:
// The Central Science, draws Sn²⁺ with two dots).
const CATIONS = new Map([
  ['Li', 'lithium', [1]], ['Na', 'sodium', [1]], ['K', 'potassium', [1]], ['Rb', 'rubidium', [1]],
  ['Cs', 'caesium', [1]], ['Mg', 'magnesium', [2]], ['Ca', 'calcium', [2]], ['Sr', 'strontium', [2]],
  ['Ba', 'barium', [2]], ['Al', 'aluminium', [3]], ['Zn', 'zinc', [2]], ['Ag', 'silver', [1]],
  ['Fe', 'iron', [2, 3], true], ['Cu', 'copper', [1, 2], true], ['Ni', 'nickel', [2], true],
  ['Co', 'cobalt', [2], true], ['Mn', 'manganese', [2], true], ['Cr', 'chromium', [3], true],
  ['Pb', 'lead', [2], true, 1], ['Sn', 'tin', [2], true, 1],
].map(([el, name, charges, stock = false, lp = 0]) => [el, { name, charges, stock, lp }]));

// Metal ions whose compounds with these monatomic anions textbooks draw as
// molecules: [metal, charge, anions]. Their bonds are polar covalent (Al–Cl
// 1.55 on Pauling's scale, against 2.37 for Al–F): AlCl₃ sublimes near
// 180 °C as Al₂Cl₆ molecules, AlBr₃ and AlI₃ are made of Al₂X₆ molecules
// and SnCl₄ is a liquid. A charge here that CATIONS does not hold (Sn⁴⁺,
// Pb⁴⁺) makes no ion of its own.
const COVALENT = [
  ['Al', 3, ['H', 'Cl', 'Br', 'I']],
  ['Sn', 4, ['H', 'Cl', 'Br', 'I']],
  ['Pb', 4, ['H', 'Cl', 'Br', 'I']],
];

// Non-metals that form monatomic anions: symbol → [electrons taken (the
// anion's charge, negative), name]; each then has the arrangement of a
// noble gas. Hydride is the ion of group 1 and 2 metals only.
const ANIONS = new Map([
  ['H', [1, 'hydride']], ['N', [3, 'nitride']], ['P', [3, 'phosphide']], ['As', [3, 'arsenide']],
  ['O', [2, 'oxide']], ['S', [2, 'sulfide']], ['Se', [2, 'selenide']], ['Te', [2, 'telluride']],
  ['F', [1, 'fluoride']], ['Cl', [1, 'chloride']], ['Br', [1, 'bromide']], ['I', [1, 'iodide']],
]);
const S_ONLY = new Set(['H']);
// The metals of groups 1 and 2 in CATIONS.
const S_BLOCK = new Set(['Li', 'Na', 'K', 'Rb', 'Cs', 'Mg', 'Ca', 'Sr', 'Ba']);

// How a polyatomic ion is drawn: by the single-centre builder, by the
// several-centre builder, or not at all (a transition metal at its centre).
const ONE = 'one', SEVERAL = 'several', NONE = 'none';

// Polyatomic anions an ionic compound may hold, in the order a split tries
// them: [formula, charge, name, drawing, only with group 1 and 2 metals].
// The groups of one element that share a charge (peroxide, carbide) are
// read only with group 1 and 2 metals, since MnO₂, PbO₂ and SnO₂ are the
// oxides of a higher charge, not peroxides.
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
  ['CH3COO', -1, 'acetate', SEVERAL], ['C2O4', -2, 'oxalate', SEVERAL], ['S2O3', -2, 'thiosulfate', SEVERAL],
  ['MnO4', -1, 'permanganate', NONE], ['CrO4', -2, 'chromate', NONE], ['Cr2O7', -2, 'dichromate', NONE],
  // One element only: a group of atoms that shares the charge.
  ['O2', -2, 'peroxide', ONE, true], ['O2', -1, 'superoxide', ONE, true], ['O3', -1, 'ozonide', ONE, true],
  ['S2', -2, 'disulfide', ONE, true], ['C2', -2, 'carbide', ONE, true], ['N3', -1, 'azide'], ['I3', -1, 'triiodide'],
].map(([f, charge, name, drawn = ONE, sOnly = false]) => ({ f, counts: parseSpecies(f).counts, charge, name, drawn, sOnly }));

// Metals that sit inside a polyatomic anion of the table (Mn in MnO₄⁻).
const IN_ANION = new Set(POLYATOMIC.flatMap((p) => Object.keys(p.counts)).filter((el) => CATIONS.has(el)));

// Returns the refusal of a compound of the metal m with no split.
function msgNoSplit(m) {
  const ions = CATIONS.get(m).charges.map((q) => ionText(m, q));
  const lead = ions.length === 1 ? m + ' forms ' + ions[0] + ' ions, but this formula does not split into ' + ions[0] + ' and'
    : m + ' forms ' + ions.join(' or ') + ' ions, but with neither charge does this formula split into';
  return lead + ' ions the builder knows (such as Cl⁻, O²⁻, OH⁻, NO₃⁻, SO₄²⁻ or NH₄⁺) with charges that cancel.';
}

// Returns the refusal of a formula whose charges fit more than one set of
// ions: the metals are named in the order typed.
const msgAmbiguous = (metals) => 'The charges in this formula can be shared among ' + metals.join(' and ')
  + ' in more than one way, so the builder cannot tell which ions it holds.';

// Returns the refusal of a complex salt, whose groups are bonded to the metal m.
const msgComplex = (m) => 'This formula holds a complex ion, in which groups are bonded to ' + m
  + '; the builder does not draw complex ions.';

// Returns the metal of a complex salt: a table metal written inside square
// brackets (K3[Fe(CN)6], [Cu(NH3)4]SO4), or a d-block cation that shares
// a formula's cyanide with another cation (K4Fe(CN)6); else null.
function complexMetal(f, metals, ways, split) {
  // A bracket holding a metal and something bonded to it, not a metal alone.
  const inside = [...String(f).matchAll(/\[([^\]]*)\]/g)].map((m) => m[1]).filter((g) => (g.match(/[A-Z]/g) || []).length > 1);
  const bracketed = metals.find((el) => inside.some((g) => new RegExp(el + '(?![a-z])').test(g)));
  if (bracketed) return bracketed;
  if (!split || !split.some(([, k]) => k.f === 'CN')) return null;
  const cations = ways.filter((w) => w.q);
  return cations.length > 1 ? (cations.find((w) => dBlock(w.el)) || { el: null }).el : null;
}

// Returns why an ion around a transition metal gets no dot structure.
const msgNoDots = (text, m) => text + ' has a transition-metal atom, ' + m + ', at its centre, whose bonds use d orbitals,'
  + ' so no dot structure is drawn: the ion is shown as its formula and charge.';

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

// Returns a charge as a Roman numeral, 1 to 7: roman(3) = "III".
const roman = (q) => ['I', 'II', 'III', 'IV', 'V', 'VI', 'VII'][q - 1];

// Returns true for an element of the d block (groups 3 to 12).
function dBlock(el) {
  const z = Z_OF.get(el);
  return (z >= 21 && z <= 30) || (z >= 39 && z <= 48) || (z >= 72 && z <= 80);
}

// Returns the noble gas whose electron arrangement a monatomic ion has, or
// null when it has none.
function nobleOf(el, charge) {
  const z = Z_OF.get(el) - charge;
  const e = ELS[z - 1];
  return e && NOBLE.has(e.s) ? e.s : null;
}

// Returns the one-atom structure graph of a monatomic ion.
const bare = (el, lp, charge) => ({ atoms: [{ el, lp, odd: 0, fc: charge }], bonds: [], charge });

/**
 * Returns the Ion record of a metal cation el of charge q, n of them:
 * named in the Stock style where CATIONS says so ("iron(III)"). A d-block
 * ion keeps only d electrons beyond its core (d true); ve is the valence
 * electrons of a main-group atom, null for a d-block one.
 * @param {string} el
 * @param {number} q
 * @param {number} n
 * @returns {Ion}
 */
function cation(el, q, n) {
  const row = CATIONS.get(el);
  const d = dBlock(el);
  return {
    f: el, text: ionText(el, q), charge: q, n, kind: 'metal',
    name: row.name + (row.stock ? '(' + roman(q) + ')' : ''), charges: row.charges,
    ve: d ? null : q + 2 * row.lp, noble: nobleOf(el, q), lp: row.lp, d,
    build: null, mol: null, graph: bare(el, row.lp, q), note: null,
  };
}

/**
 * Returns the Ion record of an anion (or of ammonium) of a table row
 * { f, counts, charge, name, drawn }, n of them: `build` the single-centre
 * builder's BuildResult of it alone, `mol` the several-centre builder's
 * MoleculeResult, `graph` its structure graph, or all null with `note`
 * saying why no dot structure is drawn. Throws what the builders throw.
 * @param {{ f: string, counts: Record<string, number>, charge: number, name: string, drawn?: string }} kind
 * @param {number} n
 * @returns {Ion}
 */
function anion(kind, n) {
  const { f, counts, charge } = kind;
  const els = Object.keys(counts);
  const one = els.length === 1 && counts[els[0]] === 1 ? els[0] : null;
  const text = ionText(f, charge);
  const out = {
    f, text, charge, n, kind: one ? 'monatomic' : 'polyatomic', name: kind.name, charges: null,
    ve: one ? VE[one] : null, noble: one ? nobleOf(one, charge) : null, lp: null, d: false,
    build: null, mol: null, graph: null, note: null,
  };
  if (kind.drawn === NONE) {
    out.note = msgNoDots(text, els.find((el) => CATIONS.has(el)));
  } else if (kind.drawn === SEVERAL) {
    const m = buildMolecule(f + '^' + Math.abs(charge) + '-');
    out.mol = m;
    out.graph = { atoms: m.atoms, bonds: m.bonds, charge };
  } else {
    const r = build({ f, counts, charge, state: '' });
    out.build = r;
    out.graph = graph(r.octet, r.info(r.octet), charge);
    if (one) out.lp = r.octet.cLP;
  }
  return out;
}

// Returns the anion kinds a rest of atoms may hold: the monatomic anions of
// its elements, then the polyatomic table in order; with `sBlock` false,
// none of those that are ions of group 1 and 2 metals only.
function kindsOf(rest, sBlock) {
  const els = Object.keys(rest);
  const mono = els.filter((el) => ANIONS.has(el) && (sBlock || !S_ONLY.has(el)))
    .map((el) => ({ f: el, counts: { [el]: 1 }, charge: -ANIONS.get(el)[0], name: ANIONS.get(el)[1], drawn: ONE }));
  const poly = POLYATOMIC.filter((p) => (sBlock || !p.sOnly) && Object.keys(p.counts).every((el) => Object.hasOwn(rest, el)));
  return { mono, poly };
}

// Returns [[n, kind]] for the one anion kind that makes up `rest` exactly
// with total charge −take, or null. Kinds are the monatomic anion of a
// one-element rest, then the polyatomic table in order.
function oneKind(rest, take, { mono, poly }) {
  const els = Object.keys(rest);
  const kinds = (els.length === 1 ? mono : []).concat(poly);
  for (const kind of kinds) {
    const ke = Object.keys(kind.counts);
    if (ke.length !== els.length) continue;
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
function twoKinds(rest, take, { mono, poly }) {
  const els = Object.keys(rest);
  const kinds = poly.filter((p) => Object.keys(p.counts).length > 1).concat(mono.filter((k) => k.f !== 'H'));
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

// Returns the split of rest into one anion kind, else into two, or null.
const splitOf = (rest, take, kinds) => oneKind(rest, take, kinds) || twoKinds(rest, take, kinds);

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

// Returns every way to treat the metals of list: per metal, each of its
// ionic charges ({ el, q }), each charge COVALENT gives it ({ el, q, cov:
// true }) and, for a metal of a table anion, { el, q: 0 } (its atoms then
// belong to anions). At most 3 ways per metal of IN_ANION or COVALENT, so
// the product stays small.
function assignments(metals) {
  let out = [[]];
  for (const el of metals) {
    const ways = CATIONS.get(el).charges.map((q) => ({ el, q }));
    for (const [m, q] of COVALENT) if (m === el && !ways.some((w) => w.q === q)) ways.push({ el, q, cov: true });
    if (IN_ANION.has(el)) ways.push({ el, q: 0 });
    out = out.flatMap((a) => ways.map((w) => a.concat(w)));
  }
  return out;
}

// Returns true when a split puts a metal ion with an anion COVALENT names.
function covalentPair(ways, split) {
  const anions = new Set(split.map(([, k]) => k.f));
  return ways.some((w) => w.q && COVALENT.some(([m, q, els]) => m === w.el && q === w.q && els.some((el) => anions.has(el))));
}

/**
 * Takes a Species; returns its ions { compound, ions, name } when it is an
 * ionic compound (compound true; cations first, each kind once with its
 * count n; name the compound's name when it has one kind of cation and one
 * of anion, else null) or a table metal ion alone (compound false, one
 * ion), else null: the species is then the covalent builder's. Throws a
 * sentence for the user when a neutral compound of a table metal with
 * supported elements has no split, or more than one, since drawing it
 * around a metal atom would be false. Never changes sp.
 * @param {Species} sp
 * @returns {IonicResult | null}
 */
export function ionic(sp) {
  if (!sp || sp.e) return null;
  const list = pairs(sp.counts);
  if (list.length === 0 || !list.every(([, n]) => Number.isInteger(n) && n >= 1 && n <= MAX_COUNT)) return null;
  const charge = sp.charge || 0;
  if (!Number.isSafeInteger(charge)) return null;
  if (list.length === 1 && list[0][1] === 1 && charge > 0 && CATIONS.has(list[0][0])
    && CATIONS.get(list[0][0]).charges.includes(charge)) {
    return { compound: false, ions: [cation(list[0][0], charge, 1)], name: null };
  }
  if (charge !== 0) return null;

  // The ammonium the formula begins with is a cation.
  const base = Object.fromEntries(list);
  const am = leadingAmmonium(sp.f || '');
  const nNH4 = am ? am.n : 0;
  if (am) {
    if (!(nNH4 >= 1 && base.N >= nNH4 && base.H >= 4 * nNH4)) return null;
    base.N -= nNH4;
    base.H -= 4 * nNH4;
    for (const el of ['N', 'H']) if (base[el] === 0) delete base[el];
  }
  const metals = list.map(([el]) => el).filter((el) => CATIONS.has(el));
  const others = Object.keys(base).filter((el) => !CATIONS.has(el));
  if (metals.length + nNH4 === 0 || others.length === 0 || !others.every((el) => Object.hasOwn(VE, el))) return null;
  const bracketed = complexMetal(sp.f, metals, [], null);
  if (bracketed) throw new Error(msgComplex(bracketed));

  // Each way of treating the metals: the ions it gives, when the rest of
  // the formula splits into anions whose charges cancel theirs.
  const found = [];
  let covalent = false;
  for (const ways of assignments(metals)) {
    const rest = { ...base };
    let take = nNH4;
    for (const w of ways) {
      if (!w.q) continue;
      take += base[w.el] * w.q;
      delete rest[w.el];
    }
    if (take === 0) continue;
    // A pair textbooks draw as a molecule is looked for among every anion
    // (AlH₃ has hydride), an ionic split only among those the metals form.
    const all = splitOf(rest, take, kindsOf(rest, true));
    if (all && covalentPair(ways, all)) {
      covalent = true;
      continue;
    }
    const split = ways.every((w) => !w.q || S_BLOCK.has(w.el)) ? all : splitOf(rest, take, kindsOf(rest, false));
    if (split && !ways.some((w) => w.cov)) found.push({ ways, split });
  }
  // A metal compound with no split is refused; so is one with two.
  const none = () => {
    if (covalent || metals.length === 0) return null;
    throw new Error(msgNoSplit(metals[0]));
  };
  if (found.length > 1) throw new Error(msgAmbiguous(metals));
  if (found.length === 0) return none();

  const { ways, split } = found[0];
  const complex = complexMetal(sp.f, metals, ways, split);
  if (complex) throw new Error(msgComplex(complex));
  // Anions in the order the formula names them (by their first element).
  const at = (kind) => Math.min(...Object.keys(kind.counts).map((el) => list.findIndex(([e]) => e === el)));
  split.sort((a, b) => at(a[1]) - at(b[1]));
  let ions;
  try {
    ions = (nNH4 ? [anion({ f: 'NH4', counts: { N: 1, H: 4 }, charge: 1, name: 'ammonium' }, nNH4)] : [])
      .concat(ways.filter((w) => w.q).map((w) => cation(w.el, w.q, base[w.el])))
      .concat(split.map(([n, kind]) => anion(kind, n)));
  } catch {
    // Every table ion builds; should one not, there is no split.
    return none();
  }
  // The split is checked before it is returned: the charges cancel.
  if (ions.reduce((s, x) => s + x.n * x.charge, 0) !== 0) return none();
  const name = ions.length === 2 ? ions[0].name + ' ' + ions[1].name : null;
  return { compound: true, ions, name };
}
