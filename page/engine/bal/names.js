// The common names students type for a substance or ion, and the formula
// each stands for: the one table the builder, the Equations view and the
// naming of what is drawn ("H₂O — water") all read. Each row is the
// formula texts (the first is the one a name is read as, written so that
// the builder draws the textbook structure; the others name the same
// substance when typed) and then the names, the first of them the one
// shown. Formulas as in the usual general-chemistry tables (Atkins,
// Chemical Principles; Zumdahl, Chemistry, tables of common ions and
// acids). "sulf" names are also read spelt "sulph", and a name ending in
// " ion" as the name without it.

import { parseSpecies } from './formula.js';

const NAMES = [
  // Elements as they are written in equations.
  [['H2'], ['hydrogen', 'hydrogen gas']],
  [['O2'], ['oxygen', 'oxygen gas']],
  [['N2'], ['nitrogen', 'nitrogen gas']],
  [['F2'], ['fluorine']],
  [['Cl2'], ['chlorine', 'chlorine gas']],
  [['Br2'], ['bromine']],
  [['I2'], ['iodine']],
  [['C'], ['carbon']],
  [['S'], ['sulfur']],
  [['Na'], ['sodium']],
  [['K'], ['potassium']],
  [['Li'], ['lithium']],
  [['Mg'], ['magnesium']],
  [['Ca'], ['calcium']],
  [['Al'], ['aluminium', 'aluminum']],
  [['Fe'], ['iron']],
  [['Cu'], ['copper']],
  [['Zn'], ['zinc']],
  [['Ag'], ['silver']],
  // Molecules.
  [['H2O'], ['water']],
  [['NH3'], ['ammonia']],
  [['CH4'], ['methane']],
  [['CH3CH3', 'C2H6'], ['ethane']],
  [['CH3CH2CH3', 'C3H8'], ['propane']],
  [['CH3CH2CH2CH3', 'C4H10'], ['butane']],
  [['C2H4'], ['ethene', 'ethylene']],
  [['C2H2'], ['ethyne', 'acetylene']],
  [['C6H6'], ['benzene']],
  [['CH3OH'], ['methanol', 'methyl alcohol']],
  [['CH3CH2OH', 'C2H5OH'], ['ethanol', 'ethyl alcohol', 'alcohol']],
  [['CH3COOH', 'C2H4O2'], ['acetic acid', 'ethanoic acid']],
  [['HCOOH'], ['formic acid', 'methanoic acid']],
  [['CH2O', 'HCHO'], ['formaldehyde', 'methanal']],
  [['CH3COCH3'], ['acetone', 'propanone']],
  [['CO(NH2)2', 'CH4N2O'], ['urea']],
  [['C6H12O6'], ['glucose']],
  [['C12H22O11'], ['sucrose']],
  [['CO2'], ['carbon dioxide']],
  [['CO'], ['carbon monoxide']],
  [['CS2'], ['carbon disulfide']],
  [['CCl4'], ['carbon tetrachloride', 'tetrachloromethane']],
  [['CHCl3'], ['chloroform', 'trichloromethane']],
  [['O3'], ['ozone']],
  [['H2O2'], ['hydrogen peroxide']],
  [['N2H4'], ['hydrazine']],
  [['PH3'], ['phosphine']],
  [['SiH4'], ['silane']],
  [['SO2'], ['sulfur dioxide']],
  [['SO3'], ['sulfur trioxide']],
  [['NO'], ['nitric oxide', 'nitrogen monoxide']],
  [['NO2'], ['nitrogen dioxide']],
  [['N2O'], ['nitrous oxide', 'dinitrogen monoxide']],
  [['N2O4'], ['dinitrogen tetroxide']],
  [['SiO2'], ['silicon dioxide', 'silica']],
  [['BF3'], ['boron trifluoride']],
  [['BeCl2'], ['beryllium chloride']],
  [['NF3'], ['nitrogen trifluoride']],
  [['PCl3'], ['phosphorus trichloride']],
  [['PCl5'], ['phosphorus pentachloride']],
  [['SF6'], ['sulfur hexafluoride']],
  [['SF4'], ['sulfur tetrafluoride']],
  [['ClF3'], ['chlorine trifluoride']],
  [['XeF2'], ['xenon difluoride']],
  [['XeF4'], ['xenon tetrafluoride']],
  [['HCN'], ['hydrogen cyanide', 'hydrocyanic acid']],
  [['H2S'], ['hydrogen sulfide']],
  // Acids.
  [['HCl'], ['hydrochloric acid', 'hydrogen chloride']],
  [['HF'], ['hydrogen fluoride', 'hydrofluoric acid']],
  [['HBr'], ['hydrogen bromide', 'hydrobromic acid']],
  [['HI'], ['hydrogen iodide', 'hydroiodic acid']],
  [['H2SO4'], ['sulfuric acid']],
  [['H2SO3'], ['sulfurous acid']],
  [['HNO3'], ['nitric acid']],
  [['HNO2'], ['nitrous acid']],
  [['H3PO4'], ['phosphoric acid']],
  [['H2CO3'], ['carbonic acid']],
  [['HClO4'], ['perchloric acid']],
  [['HClO3'], ['chloric acid']],
  [['HClO'], ['hypochlorous acid']],
  // Ionic compounds.
  [['NaCl'], ['sodium chloride', 'salt', 'table salt']],
  [['KCl'], ['potassium chloride']],
  [['NaOH'], ['sodium hydroxide']],
  [['KOH'], ['potassium hydroxide']],
  [['Ca(OH)2'], ['calcium hydroxide']],
  [['CaCO3'], ['calcium carbonate']],
  [['Na2CO3'], ['sodium carbonate']],
  [['NaHCO3'], ['sodium hydrogen carbonate', 'sodium bicarbonate', 'baking soda']],
  [['MgO'], ['magnesium oxide']],
  [['CaO'], ['calcium oxide']],
  [['MgCl2'], ['magnesium chloride']],
  [['CaCl2'], ['calcium chloride']],
  [['NaNO3'], ['sodium nitrate']],
  [['AgNO3'], ['silver nitrate']],
  [['AgCl'], ['silver chloride']],
  [['CuSO4'], ['copper(II) sulfate', 'copper sulfate']],
  [['KMnO4'], ['potassium permanganate']],
  [['NH4Cl'], ['ammonium chloride']],
  [['Fe2O3'], ['iron(III) oxide']],
  [['Al2O3'], ['aluminium oxide', 'aluminum oxide']],
  // Polyatomic ions.
  [['SO4^2-'], ['sulfate']],
  [['SO3^2-'], ['sulfite']],
  [['HSO4^-'], ['hydrogen sulfate', 'bisulfate']],
  [['NO3^-'], ['nitrate']],
  [['NO2^-'], ['nitrite']],
  [['PO4^3-'], ['phosphate']],
  [['CO3^2-'], ['carbonate']],
  [['HCO3^-'], ['hydrogen carbonate', 'bicarbonate']],
  [['OH^-'], ['hydroxide']],
  [['CN^-'], ['cyanide']],
  [['SCN^-'], ['thiocyanate']],
  [['ClO^-'], ['hypochlorite']],
  [['ClO3^-'], ['chlorate']],
  [['ClO4^-'], ['perchlorate']],
  [['MnO4^-'], ['permanganate']],
  [['CrO4^2-'], ['chromate']],
  [['Cr2O7^2-'], ['dichromate']],
  [['CH3COO^-'], ['acetate', 'ethanoate']],
  [['O2^2-'], ['peroxide']],
  [['N3^-'], ['azide']],
  [['I3^-'], ['triiodide']],
  [['NH4^+'], ['ammonium']],
  [['H3O^+'], ['hydronium', 'oxonium']],
];

// Returns a typed name as the table's keys are written: lower case, single
// spaces, "sulph" as "sulf", without a closing " ion".
export function nameKey(text) {
  return String(text).trim().toLowerCase().replace(/\s+/g, ' ').replace(/sulph/g, 'sulf').replace(/ ion$/, '');
}

// Name key → { f, name }: the formula text a name is read as, and the name shown.
const BY_NAME = new Map();
// Formula and charge ("SO4|-2") → the name shown.
const BY_FORMULA = new Map();
for (const [formulas, names] of NAMES) {
  for (const n of names) BY_NAME.set(nameKey(n), { f: formulas[0], name: names[0] });
  for (const f of formulas) {
    const sp = parseSpecies(f);
    BY_FORMULA.set(sp.f + '|' + sp.charge, names[0]);
  }
}

// Every name key, for telling a name still being typed.
export const NAME_KEYS = [...BY_NAME.keys()];

// Returns { f, name } for a typed common name (any case, "sulphate" or
// "sulfate ion" alike): the formula text it is read as and the name shown;
// null for anything else. fromName('Water') = { f: 'H2O', name: 'water' }.
export function fromName(text) {
  const s = String(text ?? '');
  // No name is longer than this; longer text is not looked at.
  if (s.length > 60) return null;
  return BY_NAME.get(nameKey(s)) ?? null;
}

// Returns the common name of a species (by its formula as typed and its
// charge), or '' when the table has none: nameOf(parseSpecies('H2O')) = 'water'.
export function nameOf(sp) {
  if (!sp || sp.e) return '';
  return BY_FORMULA.get(sp.f + '|' + sp.charge) ?? '';
}
