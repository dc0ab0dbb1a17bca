// What a substance becomes in water: the course's table of strong acids,
// strong bases and solubility, and the split of a formula into the ions it
// gives. The net-ionic step reads this and nothing else.

/**
 * @typedef {import('../types.js').Species} Species
 */

const GROUP1 = ['Li', 'Na', 'K', 'Rb', 'Cs'];

// The one table. Strong acids and bases by formula (H₂SO₄ gives up its
// first proton only); the cations whose salts all dissolve; each anion
// with whether its salts dissolve and the cations that break the rule.
// Anions not listed here (oxides among them) are never split.
export const SOLUTION = Object.freeze({
  acids: ['HCl', 'HBr', 'HI', 'HNO3', 'H2SO4', 'HClO4', 'HClO3'],
  bases: [...GROUP1.map((m) => `${m}OH`), 'Ca(OH)2', 'Sr(OH)2', 'Ba(OH)2'],
  soluble: [...GROUP1, 'NH4'],
  anions: [
    // [formula, counts, charge, salts soluble, exceptions]
    ['Cl', { Cl: 1 }, -1, true, ['Ag', 'Pb', 'Hg2']],
    ['Br', { Br: 1 }, -1, true, ['Ag', 'Pb', 'Hg2']],
    ['I', { I: 1 }, -1, true, ['Ag', 'Pb', 'Hg2']],
    ['NO3', { N: 1, O: 3 }, -1, true, []],
    ['CH3COO', { C: 2, H: 3, O: 2 }, -1, true, []],
    ['ClO4', { Cl: 1, O: 4 }, -1, true, []],
    ['ClO3', { Cl: 1, O: 3 }, -1, true, []],
    ['SO4', { S: 1, O: 4 }, -2, true, ['Ba', 'Sr', 'Pb', 'Ca']],
    ['HSO4', { H: 1, S: 1, O: 4 }, -1, true, []],
    ['MnO4', { Mn: 1, O: 4 }, -1, false, []],
    ['Cr2O7', { Cr: 2, O: 7 }, -2, false, []],
    ['CrO4', { Cr: 1, O: 4 }, -2, false, []],
    ['CO3', { C: 1, O: 3 }, -2, false, []],
    ['PO4', { P: 1, O: 4 }, -3, false, []],
    ['S', { S: 1 }, -2, false, []],
    ['OH', { O: 1, H: 1 }, -1, false, []],
  ],
  // Cations a salt may hold, with the charges they take.
  cations: [
    ...GROUP1.map((m) => [m, { [m]: 1 }, [1]]),
    ['NH4', { N: 1, H: 4 }, [1]],
    ['H', { H: 1 }, [1]],
    ...['Mg', 'Ca', 'Sr', 'Ba', 'Zn', 'Mn', 'Ni', 'Co', 'Pb', 'Sn'].map((m) => [m, { [m]: 1 }, [2]]),
    ['Fe', { Fe: 1 }, [2, 3]], ['Cu', { Cu: 1 }, [2, 1]], ['Cr', { Cr: 1 }, [3]],
    ['Al', { Al: 1 }, [3]], ['Ag', { Ag: 1 }, [1]], ['Hg2', { Hg: 2 }, [2]], ['Hg', { Hg: 1 }, [2]],
  ],
});

// Returns an ion record { f, counts, charge, state: '' }.
const ion = (f, counts, charge) => ({ f, counts: { ...counts }, charge, state: '' });

// Returns { cat, an, n, m, z } when counts are exactly n cations of charge
// z and m anions of the table, else null: ('Cu(NO3)2') = Cu²⁺ × 1, NO₃⁻ × 2.
function saltOf(counts) {
  for (const [af, ac, aq] of SOLUTION.anions) {
    const key = Object.keys(ac).find((el) => el !== 'O' && el !== 'H') || 'O';
    const m = (counts[key] || 0) / ac[key];
    if (!Number.isInteger(m) || m < 1) continue;
    const rest = { ...counts };
    let ok = true;
    for (const [el, k] of Object.entries(ac)) {
      rest[el] = (rest[el] || 0) - k * m;
      if (rest[el] < 0) ok = false;
      if (rest[el] === 0) delete rest[el];
    }
    if (!ok) continue;
    for (const [cf, cc, zs] of SOLUTION.cations) {
      const els = Object.keys(cc);
      if (Object.keys(rest).length !== els.length || !els.every((el) => el in rest)) continue;
      const n = rest[els[0]] / cc[els[0]];
      if (!Number.isInteger(n) || !els.every((el) => rest[el] === n * cc[el])) continue;
      const z = zs.find((q) => n * q === -aq * m);
      if (z !== undefined) return { cat: ion(cf, cc, z), an: ion(af, ac, aq), n, m, anion: af };
    }
  }
  return null;
}

/**
 * Returns the ions a species gives in water as [[ion, count], …] with what
 * it is ('acid', 'base' or 'salt'), or null when it stays whole: a solid,
 * gas or liquid by its state, a weak acid or base, an insoluble salt,
 * anything charged or not in the table. ('HNO3') = acid: H⁺ × 1, NO₃⁻ × 1.
 * @param {Species} sp
 * @returns {{ kind: string, ions: [Species, number][] } | null}
 */
export function ionsOf(sp) {
  if (sp.charge !== 0 || sp.e || (sp.state && sp.state !== 'aq')) return null;
  if (SOLUTION.acids.includes(sp.f)) {
    if (sp.f === 'H2SO4') return { kind: 'acid', ions: [[ion('H', { H: 1 }, 1), 1], [ion('HSO4', { H: 1, S: 1, O: 4 }, -1), 1]] };
  } else if (!SOLUTION.bases.includes(sp.f) && Object.keys(sp.counts).length < 2) {
    return null;
  }
  const s = saltOf(sp.counts);
  if (!s || s.anion === 'HSO4') return null;
  const kind = SOLUTION.acids.includes(sp.f) ? 'acid' : SOLUTION.bases.includes(sp.f) ? 'base' : 'salt';
  if (kind === 'salt') {
    if (s.cat.f === 'H' || s.anion === 'OH') return null;
    const rule = SOLUTION.anions.find((a) => a[0] === s.anion);
    const soluble = SOLUTION.soluble.includes(s.cat.f) || (rule[3] && !rule[4].includes(s.cat.f));
    if (!soluble) return null;
  }
  return { kind, ions: [[s.cat, s.n], [s.an, s.m]] };
}
