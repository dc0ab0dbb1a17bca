// Oxidation numbers: a fixed sequence of textbook rules gives every element
// of one species a value (a number, possibly an average such as +8/3) and a
// sentence for the student saying why; and the changes of those values
// across an equation.

import { BY_SYMBOL } from '../elements.js';
import { elementsOf } from './equation.js';
import { leadingAmmonium } from './formula.js';
import { plural, sign } from '../text.js';

/**
 * @typedef {import('../types.js').Species} Species
 * @typedef {import('../types.js').OxidationResult} OxidationResult
 * @typedef {import('../types.js').OxidationChange} OxidationChange
 */

// Oxygen in named peroxides, superoxides and ozonides, by exact formula
// text and only for neutral species: [value, sentence].
const NAMED_OXIDES = {};
for (const [fs, v, why] of [
  [['H2O2', 'Na2O2', 'K2O2', 'BaO2', 'CaO2', 'Li2O2', 'SrO2', 'MgO2'], -1,
    'O in a peroxide is −1.'],
  [['KO2', 'NaO2', 'RbO2', 'CsO2'], -1 / 2, 'O in a superoxide is −½.'],
  [['KO3', 'RbO3', 'CsO3'], -1 / 3, 'O in an ozonide is −⅓.'],
]) for (const f of fs) NAMED_OXIDES[f] = [v, why];

// Usual positive charges of a metal, most usual first; the position counts
// in the two-unknown score and the first charge is the trial's fallback.
const USUAL_CHARGES = {
  Ag: [1], Cu: [2, 1], Fe: [3, 2], Pb: [2, 4], Sn: [2, 4], Hg: [2, 1],
  Zn: [2], Cd: [2], Ni: [2, 3], Co: [2, 3], Mn: [2, 3, 4, 6, 7],
  Cr: [3, 2, 6], Au: [3, 1], Pt: [2, 4], Tl: [1, 3], Bi: [3, 5], Ga: [3],
  In: [3], Ti: [4, 3], V: [5, 4, 3, 2], Sc: [3], U: [6, 4], Ce: [3, 4],
};

// Element sets of the fixed rules.
export const GROUP1 = ['Li', 'Na', 'K', 'Rb', 'Cs', 'Fr'];
export const GROUP2 = ['Be', 'Mg', 'Ca', 'Sr', 'Ba', 'Ra'];
const HEAVIER_HALOGENS = ['Cl', 'Br', 'I'];

// Values an element may take when a metal's usual charge decides it.
const ALLOWED = {
  N: [-3, -2, -1, 1, 2, 3, 4, 5], S: [-2, -1, 2, 4, 6],
  C: [-4, -3, -2, -1, 0, 1, 2, 3, 4], P: [-3, 1, 3, 5],
  Se: [-2, 4, 6], Te: [-2, 4, 6], B: [3],
  Si: [4, -4], As: [-3, 3, 5], Mn: [2, 3, 4, 6, 7], Cr: [2, 3, 6],
  Sb: [3, 5], Mo: [6, 4], W: [6], V: [5, 4], Fe: [2, 3, 6], Zn: [2],
  Sn: [2, 4], Pb: [2, 4], O: [-2],
};
for (const s of HEAVIER_HALOGENS) ALLOWED[s] = [-1, 1, 3, 5, 7];

// Preferred partner values in the two-unknown rule, most preferred first:
// [with oxygen in the species, without oxygen].
const PREFERRED = {
  N: [[5, 3], [-3]], S: [[6, 4], [-2, -1]], C: [[4], [-4]],
  P: [[5, 3], [-3]], Cl: [[7, 5, 3, 1], [-1]], Br: [[5, 7, 3, 1], [-1]],
  I: [[5, 7], [-1]], Se: [[6, 4], [-2]], Te: [[], [-2]], Cr: [[6], []],
  Mn: [[7, 6], []], As: [[5, 3], [-3]], Sb: [[5], []], Si: [[4], [-4]],
  B: [[3], []],
};

// Usual negative values. The three-unknown trial leaves oxygen out; the
// electronegativity loop also gives O −2.
const USUAL_NEGATIVE = { S: -2, Se: -2, Te: -2, N: -3, P: -3, As: -3, C: -4 };
for (const s of HEAVIER_HALOGENS) USUAL_NEGATIVE[s] = -1;
const USUAL_NEGATIVE_WITH_O = Object.assign({ O: -2 }, USUAL_NEGATIVE);

// Highest oxidation number of an element, for the peroxo correction.
const HIGHEST = {};
for (const [m, els] of [
  [8, 'Xe Os Ru'], [7, 'Mn Re Tc Cl Br I'], [6, 'S Se Te Cr Mo W'],
  [5, 'N P As Sb V Nb Ta'], [4, 'Ti Zr C Si Ge Sn Pb'], [3, 'B'], [2, 'Zn Cd'],
]) for (const s of els.split(' ')) HIGHEST[s] = m;

// O values that name the ion they come from when the other elements' fixed
// values leave them to O: [value, fewest O atoms, sentence].
const O_IONS = [
  [-1, 2, 'O in a peroxide is −1.'],
  [-1 / 2, 2, 'O in a superoxide is −½.'],
  [-1 / 3, 3, 'O in an ozonide is −⅓.'],
];

const OX_EPS = 1e-9;
const BLEACH = ['CaOCl2', 'Ca(OCl)Cl', 'CaCl(OCl)'];
const CARBONYL = /^([A-Z][a-z]?)\d*\(CO\)\d+$/;
const FAILED = 'The oxidation numbers here cannot be found from the simple rules ' +
  'alone (the compound needs its structure).';

// Returns true when x lies within 1e-9 of a whole number.
const isWhole = (x) => Math.abs(x - Math.round(x)) < OX_EPS;
// Returns true when the symbol is a metal of the element lookup.
const isMetal = (s) => !!BY_SYMBOL[s] && BY_SYMBOL[s].m === 'Metal';
// Returns the electronegativity used for ordering; a missing one counts as 0.
const enOf = (s) => (BY_SYMBOL[s] && BY_SYMBOL[s].en) || 0;

// Returns the OxidationResult (on, how) of one species by the rules in
// order, or null for the electron; never throws.
function ruleValues(sp) {
  if (!sp || sp.e) return null;
  const counts = sp.counts || {};
  const els = Object.keys(counts);
  const q = sp.charge || 0;
  const f = sp.f || '';
  const on = {};
  const how = [];

  if (els.length === 1) {
    const s = els[0];
    const n = counts[s];
    if (q === 0) {
      on[s] = 0;
      how.push('An element on its own has oxidation number 0.');
    } else if (!(n > 0)) {
      // A charge spread over no atoms has no value.
      on[s] = null;
      how.push(FAILED);
    } else {
      on[s] = q / n;
      if (f === 'O2' && q === -2) how.push('O in the peroxide ion is −1.');
      else if (n === 1) how.push('For a monatomic ion the oxidation number equals the charge.');
      else {
        how.push('In an ion made of one element the charge is shared equally by its ' +
          'atoms, so each has the charge divided by the number of atoms.');
      }
    }
    return { on, how };
  }

  const cm = CARBONYL.exec(f);
  if (cm && isMetal(cm[1]) && q === 0) {
    on[cm[1]] = 0;
    on.C = 2;
    on.O = -2;
    how.push('In a metal carbonyl the CO ligands are neutral molecules (C +2, O −2), ' +
      'so the metal is 0.');
    return { on, how };
  }

  let usualO = -1;
  const hydride = els.every((s) => s === 'H' || isMetal(s) || s === 'B' || s === 'Si' || s === 'Ge');
  const hasO = 'O' in counts;
  for (const s of els) {
    if (s === 'F') {
      on.F = -1;
      how.push('F is always −1.');
    } else if (GROUP1.includes(s)) {
      on[s] = 1;
      how.push(`${s} (group 1) is +1.`);
    } else if (GROUP2.includes(s)) {
      on[s] = 2;
      how.push(`${s} (group 2) is +2.`);
    } else if (s === 'Al') {
      on.Al = 3;
      how.push('Al is +3.');
    } else if (s === 'H') {
      if (!hydride) {
        on.H = 1;
        how.push('H is +1 with nonmetals.');
      } else {
        on.H = -1;
        how.push(els.some((x) => x === 'B' || x === 'Si' || x === 'Ge')
          ? 'H is −1 here: B, Si and Ge are less electronegative than H.'
          : 'H with a metal (metal hydride) is −1.');
      }
    } else if (s === 'O') {
      if (q === 0 && Object.prototype.hasOwnProperty.call(NAMED_OXIDES, f)) {
        on.O = NAMED_OXIDES[f][0];
        how.push(NAMED_OXIDES[f][1]);
      } else if (!('F' in counts)) {
        on.O = -2;
        usualO = how.push('O is −2 (usual).') - 1;
      }
    }
  }
  let unknowns = els.filter((s) => !(s in on));
  // Returns the sum of value × count over the elements that have a value.
  const settled = (skip) => els.reduce((t, s) => (s !== skip && s in on ? t + on[s] * counts[s] : t), 0);

  // Fixed values that do not add up to the charge (HO₂⁻, Rb₂O₂) cannot all
  // stand: O's usual −2 gives way, and O takes what the charge leaves it,
  // named when that is a peroxide's, superoxide's or ozonide's value in a
  // salt or in HO₂⁻, and otherwise found by the sum like any last element.
  if (!unknowns.length && usualO >= 0 && Math.abs(settled() - q) > OX_EPS) {
    const v = (q - settled('O')) / counts.O;
    // Named: a neutral peroxide (HOOH, Rb₂O₂), the hydroperoxide ion HO₂⁻,
    // or a neutral salt's superoxide or ozonide (never one holding H, as HO₂).
    const hydroperoxide = q === -1 && counts.H === 1 && counts.O === 2 && els.length === 2;
    const ion = O_IONS.find(([x, n]) => Math.abs(v - x) < OX_EPS && counts.O >= n &&
      (x === -1 ? q === 0 || hydroperoxide : q === 0 && !('H' in counts)));
    how.splice(usualO, 1);
    delete on.O;
    if (ion) {
      on.O = ion[0];
      how.push(ion[2]);
    } else {
      unknowns = ['O'];
    }
  }
  // Returns the first unknown that is a metal with usual charges, if any.
  const metalOf = () => unknowns.find((s) => isMetal(s) && USUAL_CHARGES[s]);

  if (unknowns.length === 2) {
    const m = metalOf();
    const x = m && unknowns.find((s) => s !== m);
    if (m && ALLOWED[x]) {
      const rest = settled();
      const pref = PREFERRED[x] ? PREFERRED[x][hasO ? 0 : 1] : [];
      let best = null;
      USUAL_CHARGES[m].forEach((c, i) => {
        const v = (q - rest - c * counts[m]) / counts[x];
        if (!isWhole(v) || !ALLOWED[x].includes(Math.round(v))) return;
        const at = pref.indexOf(Math.round(v));
        const score = i + (at < 0 ? 10 : at);
        if (!best || score < best.score) best = { q: c, score };
      });
      if (best) {
        on[m] = best.q;
        how.push(`${m} takes its usual charge +${best.q} here (the rest of the formula is a familiar ion).`);
        unknowns = unknowns.filter((s) => s !== m);
      }
    }
  } else if (unknowns.length > 2) {
    const m = metalOf();
    if (m) {
      let pick = USUAL_CHARGES[m][0];
      for (const c of USUAL_CHARGES[m]) {
        const trial = Object.assign({}, on, { [m]: c });
        const list = unknowns.filter((s) => s !== m).sort((a, b) => enOf(b) - enOf(a));
        while (list.length > 1) {
          const s = list.shift();
          if (!(s in USUAL_NEGATIVE)) break;
          trial[s] = USUAL_NEGATIVE[s];
        }
        if (list.length !== 1) continue;
        const last = list[0];
        const sum = els.reduce((t, s) => (s !== last && s in trial ? t + trial[s] * counts[s] : t), 0);
        const v = (q - sum) / counts[last];
        if (isWhole(v) && (!ALLOWED[last] || ALLOWED[last].includes(Math.round(v)))) {
          pick = c;
          break;
        }
      }
      on[m] = pick;
      how.push(`${m} takes its usual charge +${pick} here.`);
      unknowns = unknowns.filter((s) => s !== m);
    }
  }

  while (unknowns.length > 1) {
    let top = unknowns[0];
    for (const s of unknowns) if (enOf(s) > enOf(top)) top = s;
    if (!(top in USUAL_NEGATIVE_WITH_O)) break;
    on[top] = USUAL_NEGATIVE_WITH_O[top];
    how.push(`${top} is the most electronegative of the remaining elements, so it takes ` +
      `its usual negative value −${-USUAL_NEGATIVE_WITH_O[top]}.`);
    unknowns = unknowns.filter((s) => s !== top);
  }

  if (unknowns.length === 1) lastUnknown(unknowns[0], counts, els, q, on, how, settled);
  return { on, how };
}

// Settles the one element left by the charge sum, with the peroxo
// correction and the failure; writes into on and how, returns nothing.
function lastUnknown(s, counts, els, q, on, how, settled) {
  const n = counts[s];
  const v = (q - settled(s)) / n;
  const max = HIGHEST[s];
  const nO = counts.O;
  if (max !== undefined && v > max + OX_EPS && on.O === -2 && nO > 0) {
    const p = Math.round(((v - max) * n) / 2 * 1e6) / 1e6;
    if (Number.isInteger(p) && p > 0 && 2 * p <= nO) {
      const avg = (-2 * (nO - 2 * p) - 2 * p) / nO;
      on[s] = max;
      on.O = avg;
      const rest = nO - 2 * p;
      const os = rest === 0 ? (nO === 2 ? 'both O atoms are −1' : `all ${nO} O atoms are −1`)
        : `${2 * p} O atoms are −1 and the other ${rest === 1 ? 'one is' : rest + ' are'} −2 ` +
          `(average O ${fmtON(avg)})`;
      how.push(`Sum of oxidation numbers = charge would give ${s} ${fmtON(v)}, above its ` +
        `maximum of +${max}. So the ${q === 0 ? 'compound' : 'ion'} contains ${p} peroxo (O–O) ` +
        `${plural(p, 'group')}: ${s} is +${max}, ${os}.`);
      return;
    }
  }
  // Also catches a value that is not a number at all (an element counted 0).
  if (!(Math.abs(v) <= 8)) {
    on[s] = null;
    how.push(FAILED);
    return;
  }
  on[s] = v;
  const terms = els.filter((x) => x !== s)
    .map((x) => `+ ${counts[x] > 1 ? counts[x] + '×' : ''}(${fmtON(on[x])})`);
  how.push(`Sum of oxidation numbers = charge (${q}): ` +
    `${n > 1 ? n + ' × ' : ''}${s} ${terms.join(' ')} = ${q} → ${s} = ` +
    `${fmtON(v)}${isWhole(v) ? '' : ' (an average value)'}.`);
}

/**
 * Returns { on, how, sets } for a species, or null for the electron: the
 * general rules plus bleaching powder and ammonium salts; never throws.
 * @param {Species} sp
 * @returns {OxidationResult | null}
 */
export function oxNums(sp) {
  if (!sp || sp.e) return null;
  const f = sp.f || '';
  // Bleaching powder's values are fixed whatever charge was written.
  if (BLEACH.includes(f)) {
    return {
      on: { Ca: 2, O: -2, Cl: 0 },
      how: ['Bleaching powder is Ca²⁺ with one Cl⁻ and one OCl⁻ (hypochlorite) ion, so ' +
        'its two Cl atoms differ: −1 in Cl⁻ and +1 in OCl⁻ (0 is only the average).'],
      sets: { Ca: [2], O: [-2], Cl: [-1, 1] },
    };
  }
  // A count or charge that is not a finite number (the parser makes none;
  // records made elsewhere may hold NaN) leaves nothing to reason with:
  // give every element no value, never a made-up one.
  const counts0 = sp.counts || {};
  if (!Number.isFinite(sp.charge ?? 0) ||
      Object.keys(counts0).some((s) => !Number.isFinite(counts0[s]))) {
    return withSets({ on: Object.fromEntries(Object.keys(counts0).map((s) => [s, null])),
      how: [FAILED] });
  }
  const general = settle(sp, withSets(ruleValues(sp)));
  const am = leadingAmmonium(f);
  if (!am) return general;

  const k = am.n;
  const counts = sp.counts || {};
  const rest = {};
  for (const s of Object.keys(counts)) {
    const c = counts[s] - (s === 'N' ? k : s === 'H' ? 4 * k : 0);
    if (c !== 0) rest[s] = c;
  }
  if (Object.keys(rest).length === 0) return general;
  const anion = ruleValues({ f: f.slice(am.length), counts: rest, charge: (sp.charge || 0) - k, state: '' });
  const res = withSets({ on: Object.assign({}, anion.on),
    how: ['NH₄⁺ is treated as a unit: N −3, H +1.'].concat(anion.how) });
  // Atoms of N or H in the anion share the average with the ammonium ones;
  // an anion value that could not be found leaves the average unknown.
  const blend = (s, own, per) => {
    const r = rest[s] || 0;
    if (r > 0) {
      const a = anion.on[s];
      const ok = typeof a === 'number';
      res.sets[s] = [own, ok ? a : null];
      res.on[s] = ok ? (own * per * k + a * r) / counts[s] : null;
    } else {
      res.sets[s] = [own];
      res.on[s] = own;
    }
  };
  blend('N', -3, 1);
  blend('H', 1, 4);
  // Two states can only be named when the anion's N value was found.
  if (rest.N > 0 && res.on.N !== null) {
    res.how.push('So this compound has N in two states: −3 (in NH₄⁺) and ' +
      `${fmtON(anion.on.N)} (in the anion); ${fmtON(res.on.N)} is only the average.`);
  }
  return settle(sp, res);
}

// Returns r, or in its place the record that gives no values with the one
// sentence saying why, when r's values cannot stand: a compound of metals
// only (oxidation numbers are not defined for it), values that do not sum
// to the charge, or elements the rules left without a value.
function settle(sp, r) {
  const els = Object.keys(sp.counts || {});
  const q = sp.charge || 0;
  // Returns the record giving the elements without a value no value, with why.
  const none = (why, left = els) => {
    const on = {};
    for (const s of els) on[s] = left.includes(s) ? null : r.on[s];
    const out = withSets({ on, how: left === els ? [why] : r.how.concat([why]) });
    for (const s of els) if (!left.includes(s) && r.sets[s]) out.sets[s] = r.sets[s];
    return out;
  };
  if (els.length > 1 && els.every(isMetal)) {
    return none('Oxidation numbers are not defined for a compound of ' + (els.length === 2 ? 'two metals' : 'metals only')
      + ' (an alloy or intermetallic compound).');
  }
  const missing = els.filter((s) => !(s in r.on));
  if (missing.length) {
    const known = els.filter((s) => typeof r.on[s] === 'number');
    const names = missing.join(' and ');
    return none(known.length ? `The rules fix ${known.join(' and ')} but not how the rest is shared between ${names}.`
      : `The rules do not fix the oxidation numbers of ${names} here.`, missing);
  }
  if (els.every((s) => typeof r.on[s] === 'number')) {
    const sum = els.reduce((t, s) => t + r.on[s] * sp.counts[s], 0);
    if (Math.abs(sum - q) > OX_EPS) {
      return none('The usual rules give values that do not add up to the charge, so no oxidation numbers are given.');
    }
  }
  return r;
}

// Returns the record with sets: each value of on as a one-element list.
function withSets(r) {
  if (!r) return r;
  r.sets = {};
  for (const s of Object.keys(r.on)) r.sets[s] = [r.on[s]];
  return r;
}

/**
 * Returns the changes of oxidation number from the reactants L to the
 * products R, as { el, from, to, type } with type "ox" (the number rises)
 * or "red": for each element, in order of first appearance, every value
 * its atoms take on the left paired with every different value on the
 * right, unless each of the two values also stands on the other side (so
 * NH₄NO₃ → NH₄⁺ + NO₃⁻ changes nothing). Values come from the atoms'
 * environments (sets), so NH₄NO₃ → N₂O shows −3 → +1 and +5 → +1 where the
 * average alone would show none. Unknown values and the electron take no
 * part. Never throws.
 * @param {Species[]} L
 * @param {Species[]} R
 * @returns {OxidationChange[]}
 */
export function oxChanges(L, R) {
  // Returns true when two values are equal but for rounding.
  const same = (a, b) => Math.abs(a - b) <= OX_EPS;
  // Returns element → the distinct known values of its atoms on one side.
  const values = (list) => {
    const m = new Map();
    for (const sp of list) {
      const r = oxNums(sp);
      if (!r) continue;
      for (const [el, vs] of Object.entries(r.sets)) {
        if (!m.has(el)) m.set(el, []);
        const got = m.get(el);
        for (const v of vs) if (typeof v === 'number' && !got.some((x) => same(x, v))) got.push(v);
      }
    }
    return m;
  };
  const left = values(L);
  const right = values(R);
  const out = [];
  for (const el of elementsOf(L.concat(R))) {
    const a = left.get(el) || [];
    const b = right.get(el) || [];
    for (const from of a) {
      for (const to of b) {
        if (same(from, to) || (b.some((x) => same(x, from)) && a.some((x) => same(x, to)))) continue;
        out.push({ el, from, to, type: to > from ? 'ox' : 'red' });
      }
    }
  }
  return out;
}

// Returns an oxidation number as text: '+7', '−2', '0', '+8/3', '−2.29',
// or '?' for a missing value. Signs use U+2212; a whole number is written
// out in digits however large (never as 1e+21).
export function fmtON(v) {
  if (typeof v !== 'number' || !Number.isFinite(v)) return '?';
  let t = null;
  if (isWhole(v)) t = BigInt(Math.abs(Math.round(v))).toString();
  for (const d of [2, 3, 4, 5, 6, 8]) {
    if (t === null && isWhole(v * d)) t = `${Math.abs(Math.round(v * d))}/${d}`;
  }
  if (t === null) t = Math.abs(v).toFixed(2);
  if (t === '0') return t;
  return sign(v) + t;
}
