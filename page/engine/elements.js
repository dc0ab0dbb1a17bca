// The element table both engines read: one record per element, { s
// symbol, n English name, m class ("Metal", "Nonmetal", "Metalloid"), Z
// atomic number, en Pauling electronegativity or null }. ELS, the public
// table, holds Z 1 (H) to 86 (Rn) in order, so an entry's position (from 1)
// is its Z; the heavy elements formulas may name past Rn and the hydrogen
// isotopes D and T follow in MORE_ELEMENTS, and BY_SYMBOL finds any of them
// by symbol. Names follow the page's usage: "Aluminum", "Cesium", "Sulfur".

export const ELS = [
  { s: 'H', n: 'Hydrogen', m: 'Nonmetal', Z: 1, en: 2.2 },
  { s: 'He', n: 'Helium', m: 'Nonmetal', Z: 2, en: null },
  { s: 'Li', n: 'Lithium', m: 'Metal', Z: 3, en: 0.98 },
  { s: 'Be', n: 'Beryllium', m: 'Metal', Z: 4, en: 1.57 },
  { s: 'B', n: 'Boron', m: 'Metalloid', Z: 5, en: 2.04 },
  { s: 'C', n: 'Carbon', m: 'Nonmetal', Z: 6, en: 2.55 },
  { s: 'N', n: 'Nitrogen', m: 'Nonmetal', Z: 7, en: 3.04 },
  { s: 'O', n: 'Oxygen', m: 'Nonmetal', Z: 8, en: 3.44 },
  { s: 'F', n: 'Fluorine', m: 'Nonmetal', Z: 9, en: 3.98 },
  { s: 'Ne', n: 'Neon', m: 'Nonmetal', Z: 10, en: null },
  { s: 'Na', n: 'Sodium', m: 'Metal', Z: 11, en: 0.93 },
  { s: 'Mg', n: 'Magnesium', m: 'Metal', Z: 12, en: 1.31 },
  { s: 'Al', n: 'Aluminum', m: 'Metal', Z: 13, en: 1.61 },
  { s: 'Si', n: 'Silicon', m: 'Metalloid', Z: 14, en: 1.9 },
  { s: 'P', n: 'Phosphorus', m: 'Nonmetal', Z: 15, en: 2.19 },
  { s: 'S', n: 'Sulfur', m: 'Nonmetal', Z: 16, en: 2.58 },
  { s: 'Cl', n: 'Chlorine', m: 'Nonmetal', Z: 17, en: 3.16 },
  { s: 'Ar', n: 'Argon', m: 'Nonmetal', Z: 18, en: null },
  { s: 'K', n: 'Potassium', m: 'Metal', Z: 19, en: 0.82 },
  { s: 'Ca', n: 'Calcium', m: 'Metal', Z: 20, en: 1.0 },
  { s: 'Sc', n: 'Scandium', m: 'Metal', Z: 21, en: 1.36 },
  { s: 'Ti', n: 'Titanium', m: 'Metal', Z: 22, en: 1.54 },
  { s: 'V', n: 'Vanadium', m: 'Metal', Z: 23, en: 1.63 },
  { s: 'Cr', n: 'Chromium', m: 'Metal', Z: 24, en: 1.66 },
  { s: 'Mn', n: 'Manganese', m: 'Metal', Z: 25, en: 1.55 },
  { s: 'Fe', n: 'Iron', m: 'Metal', Z: 26, en: 1.83 },
  { s: 'Co', n: 'Cobalt', m: 'Metal', Z: 27, en: 1.88 },
  { s: 'Ni', n: 'Nickel', m: 'Metal', Z: 28, en: 1.91 },
  { s: 'Cu', n: 'Copper', m: 'Metal', Z: 29, en: 1.9 },
  { s: 'Zn', n: 'Zinc', m: 'Metal', Z: 30, en: 1.65 },
  { s: 'Ga', n: 'Gallium', m: 'Metal', Z: 31, en: 1.81 },
  { s: 'Ge', n: 'Germanium', m: 'Metalloid', Z: 32, en: 2.01 },
  { s: 'As', n: 'Arsenic', m: 'Metalloid', Z: 33, en: 2.18 },
  { s: 'Se', n: 'Selenium', m: 'Nonmetal', Z: 34, en: 2.55 },
  { s: 'Br', n: 'Bromine', m: 'Nonmetal', Z: 35, en: 2.96 },
  { s: 'Kr', n: 'Krypton', m: 'Nonmetal', Z: 36, en: 3.0 },
  { s: 'Rb', n: 'Rubidium', m: 'Metal', Z: 37, en: 0.82 },
  { s: 'Sr', n: 'Strontium', m: 'Metal', Z: 38, en: 0.95 },
  { s: 'Y', n: 'Yttrium', m: 'Metal', Z: 39, en: 1.22 },
  { s: 'Zr', n: 'Zirconium', m: 'Metal', Z: 40, en: 1.33 },
  { s: 'Nb', n: 'Niobium', m: 'Metal', Z: 41, en: 1.6 },
  { s: 'Mo', n: 'Molybdenum', m: 'Metal', Z: 42, en: 2.16 },
  { s: 'Tc', n: 'Technetium', m: 'Metal', Z: 43, en: 1.9 },
  { s: 'Ru', n: 'Ruthenium', m: 'Metal', Z: 44, en: 2.2 },
  { s: 'Rh', n: 'Rhodium', m: 'Metal', Z: 45, en: 2.28 },
  { s: 'Pd', n: 'Palladium', m: 'Metal', Z: 46, en: 2.2 },
  { s: 'Ag', n: 'Silver', m: 'Metal', Z: 47, en: 1.93 },
  { s: 'Cd', n: 'Cadmium', m: 'Metal', Z: 48, en: 1.69 },
  { s: 'In', n: 'Indium', m: 'Metal', Z: 49, en: 1.78 },
  { s: 'Sn', n: 'Tin', m: 'Metal', Z: 50, en: 1.96 },
  { s: 'Sb', n: 'Antimony', m: 'Metalloid', Z: 51, en: 2.05 },
  { s: 'Te', n: 'Tellurium', m: 'Metalloid', Z: 52, en: 2.1 },
  { s: 'I', n: 'Iodine', m: 'Nonmetal', Z: 53, en: 2.66 },
  { s: 'Xe', n: 'Xenon', m: 'Nonmetal', Z: 54, en: 2.6 },
  { s: 'Cs', n: 'Cesium', m: 'Metal', Z: 55, en: 0.79 },
  { s: 'Ba', n: 'Barium', m: 'Metal', Z: 56, en: 0.89 },
  { s: 'La', n: 'Lanthanum', m: 'Metal', Z: 57, en: 1.1 },
  { s: 'Ce', n: 'Cerium', m: 'Metal', Z: 58, en: 1.12 },
  { s: 'Pr', n: 'Praseodymium', m: 'Metal', Z: 59, en: 1.13 },
  { s: 'Nd', n: 'Neodymium', m: 'Metal', Z: 60, en: 1.14 },
  { s: 'Pm', n: 'Promethium', m: 'Metal', Z: 61, en: 1.13 },
  { s: 'Sm', n: 'Samarium', m: 'Metal', Z: 62, en: 1.17 },
  { s: 'Eu', n: 'Europium', m: 'Metal', Z: 63, en: 1.2 },
  { s: 'Gd', n: 'Gadolinium', m: 'Metal', Z: 64, en: 1.2 },
  { s: 'Tb', n: 'Terbium', m: 'Metal', Z: 65, en: 1.1 },
  { s: 'Dy', n: 'Dysprosium', m: 'Metal', Z: 66, en: 1.22 },
  { s: 'Ho', n: 'Holmium', m: 'Metal', Z: 67, en: 1.23 },
  { s: 'Er', n: 'Erbium', m: 'Metal', Z: 68, en: 1.24 },
  { s: 'Tm', n: 'Thulium', m: 'Metal', Z: 69, en: 1.25 },
  { s: 'Yb', n: 'Ytterbium', m: 'Metal', Z: 70, en: 1.1 },
  { s: 'Lu', n: 'Lutetium', m: 'Metal', Z: 71, en: 1.27 },
  { s: 'Hf', n: 'Hafnium', m: 'Metal', Z: 72, en: 1.3 },
  { s: 'Ta', n: 'Tantalum', m: 'Metal', Z: 73, en: 1.5 },
  { s: 'W', n: 'Tungsten', m: 'Metal', Z: 74, en: 2.36 },
  { s: 'Re', n: 'Rhenium', m: 'Metal', Z: 75, en: 1.9 },
  { s: 'Os', n: 'Osmium', m: 'Metal', Z: 76, en: 2.2 },
  { s: 'Ir', n: 'Iridium', m: 'Metal', Z: 77, en: 2.2 },
  { s: 'Pt', n: 'Platinum', m: 'Metal', Z: 78, en: 2.28 },
  { s: 'Au', n: 'Gold', m: 'Metal', Z: 79, en: 2.54 },
  { s: 'Hg', n: 'Mercury', m: 'Metal', Z: 80, en: 2.0 },
  { s: 'Tl', n: 'Thallium', m: 'Metal', Z: 81, en: 1.62 },
  { s: 'Pb', n: 'Lead', m: 'Metal', Z: 82, en: 2.33 },
  { s: 'Bi', n: 'Bismuth', m: 'Metal', Z: 83, en: 2.02 },
  { s: 'Po', n: 'Polonium', m: 'Metal', Z: 84, en: 2.0 },
  { s: 'At', n: 'Astatine', m: 'Nonmetal', Z: 85, en: 2.2 },
  { s: 'Rn', n: 'Radon', m: 'Nonmetal', Z: 86, en: 2.2 },
];

// Elements the formula parser also reads: heavy elements past Rn (named by
// their symbols) and the hydrogen isotopes, which take hydrogen's Z and
// electronegativity.
export const MORE_ELEMENTS = [
  { s: 'Ra', n: 'Ra', m: 'Metal', Z: 88, en: 0.9 },
  { s: 'Ac', n: 'Ac', m: 'Metal', Z: 89, en: 1.1 },
  { s: 'Th', n: 'Th', m: 'Metal', Z: 90, en: 1.3 },
  { s: 'Pa', n: 'Pa', m: 'Metal', Z: 91, en: 1.5 },
  { s: 'U', n: 'U', m: 'Metal', Z: 92, en: 1.38 },
  { s: 'Np', n: 'Np', m: 'Metal', Z: 93, en: 1.36 },
  { s: 'Pu', n: 'Pu', m: 'Metal', Z: 94, en: 1.28 },
  { s: 'Am', n: 'Am', m: 'Metal', Z: 95, en: 1.3 },
  { s: 'D', n: 'Deuterium', m: 'Nonmetal', Z: 1, en: 2.2 },
  { s: 'T', n: 'Tritium', m: 'Nonmetal', Z: 1, en: 2.2 },
];

// Symbol → element record, for every record of ELS (the same objects) and
// MORE_ELEMENTS. No prototype, so BY_SYMBOL[s] is safe for any text s:
// readers use `s in BY_SYMBOL` or BY_SYMBOL[s].m / .en.
export const BY_SYMBOL = Object.create(null);
for (const e of [...ELS, ...MORE_ELEMENTS]) BY_SYMBOL[e.s] = e;

// Single-bond covalent radii in pm, by symbol, from Pyykkö and Atsumi,
// "Molecular single-bond covalent radii for elements 1–118", Chem. Eur. J.
// 15 (2009) 186–197: the 3D models' bond lengths come from them.
export const RADIUS = Object.freeze({
  H: 32, He: 46, Li: 133, Be: 102, B: 85, C: 75, N: 71, O: 63, F: 64, Ne: 67,
  Na: 155, Mg: 139, Al: 126, Si: 116, P: 111, S: 103, Cl: 99, Ar: 96,
  K: 196, Ca: 171, Sc: 148, Ti: 136, V: 134, Cr: 122, Mn: 119, Fe: 116, Co: 111, Ni: 110, Cu: 112, Zn: 118,
  Ga: 124, Ge: 121, As: 121, Se: 116, Br: 114, Kr: 117,
  Rb: 210, Sr: 185, Y: 163, Zr: 154, Nb: 147, Mo: 138, Tc: 128, Ru: 125, Rh: 125, Pd: 120, Ag: 128, Cd: 136,
  In: 142, Sn: 140, Sb: 140, Te: 136, I: 133, Xe: 131,
  Cs: 232, Ba: 196, La: 180, Hf: 152, Ta: 146, W: 137, Re: 131, Os: 129, Ir: 122, Pt: 123, Au: 124, Hg: 133,
  Tl: 144, Pb: 144, Bi: 151, Po: 145, At: 147, Rn: 142,
  D: 32, T: 32,
});
