// The inputs scripts/outputs.mjs feeds the page: formulas for the builder
// and equations for the Equations view. Fixed lists (what the page offers,
// the benchmark corpus, the formulas and equations of the engine and page
// test tables, hand-picked species and hostile pastes) and a generated part
// drawn from a seeded generator, so every run yields the same inputs in the
// same order. The lists are copies, not imports, so that editing a test or
// a benchmark never changes what a saved dump is compared against.
import { prng } from '../tests/engine/prng.mjs';

// The seed of the generated part; changing it changes the corpus.
export const SEED = 20240611;

// What the page offers: the builder's examples, the quiz's species, the
// shapes table's examples not listed before (SF4) and the chains pane's.
const PAGE_FORMULAS = [
  'H2O', 'CO2', 'NH3', 'SO4^2-', 'NO3^-', 'CO3^2-', 'O3', 'PCl5', 'SF6', 'XeF4', 'BF3', 'HCN',
  'H2SO4', 'HNO3', 'NO2', 'ClF3', 'I3^-', 'SCN^-',
  'CH4', 'SO2', 'SO3', 'PO4^3-', 'ClO4^-', 'NH4^+', 'H3O^+', 'ICl4^-', 'N2', 'CO', 'NO2^-',
  'BeCl2', 'XeF2', 'CN^-', 'OF2', 'BrF5', 'SO3^2-', 'CH2O', 'CS2', 'PCl3', 'H2S', 'ClO3^-',
  'IF5', 'SiCl4',
  'SF4',
  'H2O2', 'N2H4', 'C2H6', 'C2H4', 'C2H2', 'CH3OH', 'HCOOH', 'CH3COOH', 'N2O', 'N2O4', 'C6H6',
];

// The Equations view's examples.
const PAGE_EQUATIONS = [
  'C3H8 + O2 -> CO2 + H2O', 'Fe + O2 -> Fe2O3', 'AgNO3(aq) + NaCl(aq) -> AgCl(s) + NaNO3(aq)',
  'Cu + HNO3 -> Cu(NO3)2 + NO + H2O', 'MnO4^- + Fe^2+ -> Mn^2+ + Fe^3+', 'Cr2O7^2- + I^- -> Cr^3+ + I2',
  'MnO4^- + I^- -> MnO2 + I2', 'Cl2 -> Cl^- + ClO3^-', 'CuSO4·5H2O -> CuSO4 + H2O', 'H2 + O2 -> H2O + H2O2',
];

// The 50 equations of bench/corpus.mjs, as they stood when this list was made.
const BENCH_EQUATIONS = [
  "H2 + O2 -> H2O", "CH4 + O2 -> CO2 + H2O", "C3H8 + O2 -> CO2 + H2O", "C8H18 + O2 -> CO2 + H2O",
  "C2H5OH + O2 -> CO2 + H2O", "C6H12O6 + O2 -> CO2 + H2O", "C12H22O11 + O2 -> CO2 + H2O",
  "C16H34 + O2 -> CO2 + H2O", "NH3 + O2 -> NO + H2O", "FeS2 + O2 -> Fe2O3 + SO2",
  "Fe + O2 -> Fe2O3", "Al + O2 -> Al2O3", "P4 + O2 -> P4O10", "C2H2 + O2 -> CO2 + H2O",
  "Ca3(PO4)2 + SiO2 + C -> CaSiO3 + P4 + CO", "Ca(OH)2 + H3PO4 -> Ca3(PO4)2 + H2O",
  "Al2(SO4)3 + Ca(OH)2 -> Al(OH)3 + CaSO4", "KClO3 -> KCl + O2", "NaHCO3 -> Na2CO3 + CO2 + H2O",
  "Cu + HNO3 -> Cu(NO3)2 + NO + H2O", "MnO4^- + Fe^2+ + H^+ -> Mn^2+ + Fe^3+ + H2O",
  "Cr2O7^2- + Fe^2+ + H^+ -> Cr^3+ + Fe^3+ + H2O", "MnO4^- + C2O4^2- + H^+ -> Mn^2+ + CO2 + H2O",
  "Cu + 2 Ag^+(aq) -> Cu^2+(aq) + 2 Ag(s)", "Fe3+ + e- -> Fe2+",
  "MnO4^- + I^- + H2O -> MnO2 + I2 + OH^-", "Cl2 + OH^- -> Cl^- + ClO3^- + H2O",
  "Cr(OH)3 + ClO3^- + OH^- -> CrO4^2- + Cl^- + H2O", "Zn + NO3^- + H^+ -> Zn^2+ + NH4^+ + H2O",
  "H2O2 + MnO4^- + H^+ -> O2 + Mn^2+ + H2O", "As2S3 + NO3^- + H^+ + H2O -> H3AsO4 + SO4^2- + NO",
  "S2O3^2- + I2 -> S4O6^2- + I^-", "NH4++OH-=NH3+H2O", "Cu2+ + 2e- -> Cu",
  "BrO3^- + Br^- + H^+ -> Br2 + H2O", "CuSO4·5H2O -> CuSO4 + H2O",
  "CaSO4·0.5H2O + H2O -> CaSO4·2H2O", "Na2CO3·10H2O -> Na2CO3·H2O + H2O",
  "MgSO4·7H2O -> MgSO4 + H2O", "CoCl2·6H2O -> CoCl2 + H2O",
  "FeSO4·7H2O -> Fe2O3 + SO2 + SO3 + H2O", "Na2CO3·1.5H2O2 -> Na2CO3 + H2O + O2",
  "C57H110O6 + O2 -> CO2 + H2O", "C55H72MgN4O5 + O2 -> MgO + CO2 + NO2 + H2O",
  "C1728H3010N468O526S8 + O2 -> CO2 + H2O + NO2 + SO2",
  "K4[Fe(CN)6] + KMnO4 + H2SO4 -> KHSO4 + Fe2(SO4)3 + MnSO4 + HNO3 + CO2 + H2O",
  "[Cr(N2H4CO)6]4[Cr(CN)6]3 + KMnO4 + H2SO4 -> K2Cr2O7 + MnSO4 + CO2 + KNO3 + K2SO4 + H2O",
  "C6H5COOH + O2 -> CO2 + H2O", "C10H8 + O2 -> CO2 + H2O", "C27H46O + O2 -> CO2 + H2O",
];

// Formulas and condensed formulas of the engine and page test tables,
// including the malformed ones the tests expect to be refused.
const TEST_FORMULAS = [
  "H", "C", "N", "O", "S", "Cl", "Na", "Fe", "Cu", "Mn", "F", "Mg", "Al", "Si", "P", "K", "Ca",
  "Zn", "Br", "Ag", "I", "Ba", "Pb", "H2 + O2 H2O", "Xe", "O2", "H2O", "H2", "Z", "He", "Ne", "Ar",
  "Cs", "W", "Hg", "Rn", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Fr", "Co", "D", "Cx", "E", "(", "[",
  "(aq)", "(s)", "(-)", "(H", "[2", "H2O·", "Fe3+", "SO42-", "(aq) ", "SO4^2-", "SO4", "NH4^+",
  "NH4", "NH₄⁺", "Cu2+", "O2-", "CO3--", "CO3", "I3^-", "I3", "I3-", "H2O(l)", "SO4^2-(aq)",
  "CuSO4·5H2O", "CuSO4.5H2O", "CaSO4·0.5H2O", "Na2CO3·1.5H2O2", "Ca(OH)2", "[Fe(CN)6]",
  "[Fe(CN)6]3-", "[Fe(CN)6]3", "NO3^-", "NO3", "H3O^+", "H3O", "SCN^-", "SCN", "SCN-", "OCN^-",
  "OCN", "N3^-", "N3", "N3-", "H2SO4", "HNO3", "H3PO3", "XeF4", "SO4[2-]", "NH4[+]",
  "[Fe(CN)6]^3-", "Fe^12+", "PO43-", "PO4", "Hg22+", "Hg2", "C6H12+", "C6H1", "NO3-", "Fe+++",
  "Na+-", "Cl-+", "SO4^0-", "SO40-", "SO4 2-", "SO42", "Fe 3+", "Fe3", "SO4^ ^2-", "SO4^2^-",
  "C₁₂H₂₂O₁₁", "C12H22O11", "CuSO4*5H2O", "Fe(S)", "NaCl(AQ)", "NaCl", "CO2(g)", "CO2", "CO",
  "D2O", "HDO", "T2", "RaU2Am", "(NH4)2SO4", "(OH]2", "CO0", "Ca(OH)0", "[(CH3)2]2", "E(-)",
  "CuSO4.", "CuSO4·.5H2O", "CuSO4..5H2O", "CaSO4.0.5(H2O)", "Me", "NaFr", "Fe+3", "SO4^-2",
  "SO4^^^2-", "SO4(aq)^2-", "H^2O22-", "Ca(OH))2", "Ca(OH2", "OH", "S2O8", "NH4+", "Fe^3+",
  "MnO4^-(aq)", "MnO4^-", "Fe^2+", "I^-", "I2", "Cu^2+", "Zn^2+", "H2O2", "C2O4^2-", "SO3^2-",
  "S2O3^2-", "S4O6^2-", "Cr(OH)3", "CrO4^2-", "NO2^-", "Cu2S", "Cu^2+ + SO4^2-", "H2S", "S8",
  "As2S3", "H3AsO4 + SO4^2-", "Mn^2+", "Fe(OH)2·0.5H2O", "CH3OH", "HCOOH", "Sn^2+", "Sn^4+", "N2",
  "CrO2^-", "MnO2", "Cr2O7^2-", "Cr^3+", "NO", "NO2", "ClO3^-", "Cl^-", "Cl2", "IO3^-", "Ag^+",
  "BiO3^-", "Bi^3+", "PbO2", "Pb^2+", "ClO^-", "H2S + Ca^2+", "K^+", "Na^+", "H^+", "OH^-", "(H)",
  "Li", "Be", "B", "Ga", "Ge", "As", "Se", "Kr", "Rb", "Sr", "In", "Sn", "Sb", "Te", "CO3^2-",
  "O3", "HCN", "N2O", "BF3", "ClF3", "PCl5", "SF6", "PO4^3-", "ClO4^-", "SO2", "SO3", "HSO4^-",
  "IO6^5-", "ClO2", "PCl4^+", "PSe4^3-", "HCO3^-", "HCOO^-", "C2", "H3PO2", "B(OH)3", "NaOH",
  "HOCl", "HClO", "NO3H", "BeCl2", "GaCl3", "CH3^+", "HF", "HCl", "SH", "HCHO", "CSe", "SeC",
  "Fe2O3", "HgCuO", "PbCl4", "P4", "H4", "Li^+", "C2H4", "CH3COOH", "H2F^+", "CH3NH2", "H3^+",
  "F3^-", "CH4^2+", "Fe^9+", "C2H4^12+", "H2F^9+", "CH3NH2^10+", "H^25+", "C2H4^25-", "H2F^30-",
  "CH5^25-", "SH30", "SH999999999", "F2", "Cl2O", "CN", "CH2", "SF999999999", "XeF99999999",
  "SF25", "S(OH)999999", "CH999999999", "C999999999H999999999", "Cl^999999999-", "SO4^25-",
  "S(OH)0", "H2O·0.5H2O", "CuSO4·0.5H2O", "SF24", "Cl^24-", "Te(OH)6", "SO2·0.5O2", "NH3", "CH4",
  "ICl4^-", "XeF2", "CN^-", "OF2", "BrF5", "CH2O", "CS2", "PCl3", "IF5", "SiCl4", "CO2^+", "H3PO4",
  "IF7", "BrF4^-", "IF4^+", "ClF2^-", "PCl6^-", "SF5^-", "Na⁺ + Cl⁻", "LiF", "Li⁺ + F⁻", "KBr",
  "K⁺ + Br⁻", "CsI", "Cs⁺ + I⁻", "MgCl2", "CaF2", "MgO", "CaO", "BaO", "Na2O", "K2S", "Li3N",
  "Mg3N2", "LiH", "Li⁺ + H⁻", "CaH2", "Na⁺ + OH⁻", "KNO3", "K⁺ + NO₃⁻", "Na2SO4", "Mg3(PO4)2",
  "NaHCO3", "Na⁺ + HCO₃⁻", "NaH2PO4", "Na⁺ + H₂PO₄⁻", "LiAlH4", "Li⁺ + AlH₄⁻", "NaCl(aq)", "Na2O2",
  "BaO2", "KO2", "K⁺ + O₂⁻", "CaC2", "NaN3", "Na⁺ + N₃⁻", "NH4Cl", "NH₄⁺ + Cl⁻", "NH4NO3",
  "NH₄⁺ + NO₃⁻", "Mg(OH)Cl", "Ca5(PO4)3OH", "Mg^2+", "K⁺", "Ba^2+", "Be^2+", "AlCl3", "NaMnO4",
  "Na^2+", "NaCl^-", "NaK", "NaCl·0.5H2O", "Na4503599627370496Cl4503599627370496", "NaCl2", "MgCl",
  "KO", "Na4O3", "Na2S2O3", "CH3COONa", "CaCl2·2H2O", "CsCl2", "NH4ClK", "(OH)", "(SO4)", "(NO3)",
  "(PO4)", "(CO3)", "HOOH", "N2H4", "H2NNH2", "C2H6", "CH3CH3", "H3C-CH3", "C₂H₄", "C2H2", "C6H6",
  "C2H5OH", "CH3CH2OH", "C2H6O", "CH3OCH3", "C2H4O2", "CO(NH2)2", "CH4N2O", "N2O4", "CH3COO^-",
  "CH3COO-", "C2H3O2^-", "N2O5", "CH3CHO", "CH3CN", "(CH3)2CO", "HCOOCH3", "HOCH2CH2OH",
  "CH3(CH2)2CH3", "C4H10", "C(CH3)4", "CH2ClCH2Cl", "CH3NH3^+", "CH3CH2", "C3H8O", "CH3CH2CH2OH",
  "HOCH2CH2CH3", "CH3-CH2-OH", "CH3(CH2)4CH3", "CH3CH2CH2CH2CH2CH3", "CH3CH(CH3)CH3", "(CH3)3CH",
  "CH3CH(OH)CH3", "(CH3)2CHOH", "CH3COCH3", "CH3C(O)CH3", "CH3CONH2", "CF3CF3", "C2F6", "CH3-NO2",
  "CH3CH2COOH", "HOOCCOOH", "B2H6", "Al2Cl6", "C13H28", "CH3(CH2)11CH3", "C12H12", "H999999999OOH",
  "C2F8", "C)(CH3", "CH3()CH3", "C2H4^30-", "CH3", "HO", "H2N", "NC", "HS", "NH", "CH(OH)", "CHCl",
  "N(CH3)", "C(CH3)2", "CF2", "CH", "NH2", "CHO", "COOH", "COO^-", "NH3^+", "O^-", "CF0",
  "SO4^30-", "AX", "AX₂", "AX₂E₂", "AX₄E₂", "AX₅E", "AX₂E", "H3N", "SF4", "CH3Cl", "SOF4", "SF5Cl",
  "PCl3F2", "SF4Cl2", "XeF6", "C(OH)2", "C(OH)₂", "(H0)", "Fe^", "C9007199254740993",
  "(H2)4503599627370496", "C9007199254740991", "CaSO4·0.3H2O", "H^9007199254740992+", "C(OH)9",
  "C(OH)", "CaSO4", "CuSO4", "Na2CO3", "CoCl2", "FeSO4", "KMnO4", "K2Cr2O7", "Cr", "NaH", "NaBH4",
  "Fe3O4", "C8H18", "Fe(CO)5", "CaOCl2", "S2O8^2-", "CrO5", "FeCO3", "FeS2", "FeCr2O4",
  "K3[Fe(CN)6]", "Cu3AsS4", "XeOF4", "O2^2-", "TiB2", "CrO8^3-", "Hg2^2+", "O2^-", "CsO3", "HO2^-",
  "Rb2O2", "LiO2", "HO2", "BaO2^2+", "ZnO2", "SiH4", "AsH3", "(CO)", "Ni(CO)4", "Ni", "Co2(CO)8",
  "Mn2(CO)10", "Fe(CO)", "Fe(CO)5^+", "Si(CO)4", "Ca(OCl)Cl", "CaCl(OCl)", "CaOCl2^2-", "(NH4)",
  "(NH4)Cl", "NH4H2PO4", "NH4NO8", "Mn2BrO5^+", "CuSOF", "FeSeTe", "NO4^2-", "SO^6+", "CSe2",
  "H2SO5", "O0^2-", "C0O^2-", "(NH4)2", "(NH4)3", "Co2", "Mn2", "CaOCl2^+", "NH4NO3^2-", "O0",
  "He2^+", "ArF", "CaCl2", "Xq2", "ClNO2", "IO4^-", "ClO2^+", "HClO4", "NCS^-", "NCO^-", "Bi",
  "Xx2", "H2O)", "SO4·0.5H2O", "H2O(aq)", "[NH4]+", "O^2-", "KrF2", "AlCl4^-", "SO4^99-", "()",
  "NO3^", "SO4^2-Xe", "NaNO3", "Cl^- + ClO3^-", "Fe^2+ + Fe^3+", "H2 + O2", "Na⁺", "CH3(CH2)10CH3",
  "AsF5", "H₂O₂", "N₂O", "N₂O₄", "TH", "H1", "CH2=CH2", "CH3C(=O)CH3", "CH3C(=O)NH2", "CH3N(=O)O",
  "CH3CH2C(=O)OH", "HOC(=O)C(=O)OH", "CH3=CH3", "CH2=CH", "C(=O)", "CH=CH", "H₃C–C(=O)–O–H.",
];

// Equations of the engine and page test tables, well-formed or not.
const TEST_EQUATIONS = [
  "H2 + O2 -> H2O", "Fe + O2 -> Fe2O3", "C3H8+O2=CO2+H2O", "2H2+O2=2H2O",
  "MnO4^- + Fe^2+ + H^+ -> Mn^2+ + Fe^3+ + H2O", "Cu + 2 Ag^+(aq) -> Cu^2+(aq) + 2 Ag(s)",
  "NH4++OH-=NH3+H2O", "Fe3+ + e- -> Fe2+", "CaSO4·0.5H2O + H2O -> CaSO4·2H2O", "e-+Fe3+=Fe2+",
  "Cu2+ + 2e- -> Cu", "0.5O2 + H2 -> H2O", "CO0 -> C", "CaSO4·0.3H2O + H2O -> CaSO4·2H2O",
  "Ca(OH)2 + H3PO4 -> Ca3(PO4)2 + H2O",
  "K4[Fe(CN)6] + KMnO4 + H2SO4 -> KHSO4 + Fe2(SO4)3 + MnSO4 + HNO3 + CO2 + H2O",
  "H2 + O2 -> H2O + H2O2", "H2 + O2 -> H2O + O2", "H2 + H2 -> H2", "C + O2 -> CO + CO2",
  "H2 + O2 ⇒ H2O -> H2O2", "H2 -> O2 -> H2O <=> H2O2 = X", "-> H2O", "H2 + O2 -> + ",
  "H2O(l) -> H2O(g)", "2H2O -> H2O", "H2 + O2 -> O2 + H2", "Na + Cl2 -> NaCl + K",
  "Na + Cl2 + K -> NaCl", "Xe + H2 -> He + H2", "Fe^3+ -> Fe^2+", "H2O -> H2O2", "H2 + O2 --> H2O",
  "H2O2 + O2 -> H2O", "O2 + H2O2 -> H2O", "NaCl + H2 -> NaCl + HCl", "H2+O2 -> H2O", "Cu2++2e-=Cu",
  "H2 + O2 -> H2O -> H2O2", "H2 + Xq -> H2O", "Ca(OH2 -> CaO + H2O", "Fe^3++3OH^-=Fe(OH)3",
  "Fe^3+ +e- -> Fe^2+", "+ H2 + O2 -> H2O", "10 H2  +\tO2 -> 2H2O", "H2 +\u0085O2 -> H2O",
  "Cu(s) + 2 Ag^+(aq) -> Cu^2+(aq) + 2 Ag(s)",
  "MnO4^-(aq) + Fe^2+(aq) + H^+(aq) -> Mn^2+(aq) + Fe^3+(aq) + H2O(l)",
  "H100000007 + O100000037 -> H2O", "H2N890614O1113668 + H1913080O2 -> O4 + H2N4O3",
  "H100000007O -> H2O + O100000037", "H9007199254740993 + O2 -> H2O", "MnO4^- + I^- -> MnO2 + I2",
  "Cl2 -> Cl^- + ClO3^-", "H2O2 -> H2O + O2", "MnO4^- + I^- + K^+ -> MnO2 + I2",
  "Cu + 2e- -> Cu^2+ + S", "MnO4^- + Fe^2+ -> Mn^2+ + Fe^3+", "Cr2O7^2- + Fe^2+ -> Cr^3+ + Fe^3+",
  "Cr2O7^2- + 6Fe^2+ + 14H^+ -> 2Cr^3+ + 6Fe^3+ + 7H2O", "Cu + NO3^- -> Cu^2+ + NO",
  "3Cu + 2NO3^- + 8H^+ -> 3Cu^2+ + 2NO + 4H2O", "Cu2S + NO3^- -> Cu^2+ + SO4^2- + NO",
  "3Cu2S + 10NO3^- + 16H^+ -> 6Cu^2+ + 3SO4^2- + 10NO + 8H2O", "2H2O2 -> 2H2O + O2",
  "3Cl2 + 3H2O -> 5Cl^- + ClO3^- + 6H^+", "NH4^+ + NO2^- -> N2", "NH4^+ + NO2^- -> N2 + 2H2O",
  "Cr(OH)3 + ClO3^- -> CrO4^2- + Cl^-", "2Cr(OH)3 + ClO3^- + 4OH^- -> 2CrO4^2- + Cl^- + 5H2O",
  "P4 -> PH3 + H2PO2^-", "P4 + 3OH^- + 3H2O -> PH3 + 3H2PO2^-",
  "MnO4^- + Fe^2+ + K^+ -> Mn^2+ + Fe^3+ + K^+", "MnO4^- + 5Fe^2+ + 8H^+ -> Mn^2+ + 5Fe^3+ + 4H2O",
  "MnO4^- + Fe(OH)2·0.5H2O -> Mn^2+ + Fe^3+",
  "2MnO4^- + 10Fe(OH)2.0,5H2O + 36H^+ -> 2Mn^2+ + 10Fe^3+ + 33H2O", "NaCl + AgNO3 -> AgCl + NaNO3",
  "Fe^2+ + Sn^2+ + MnO4^- -> Fe^3+ + Sn^4+ + Mn^2+", "Fe^2+ + Sn^2+ -> Fe^3+ + Sn^4+",
  "KMnO4 + FeSO4 -> MnSO4 + Fe2(SO4)3", "NH4NO2 -> N2 + H2O", "SiH3^- + KMnO4 -> SiH4 + MnSO4",
  "Fe^2+ + SiH4 -> Fe^3+ + SiH3^-", "SiH3^- + Fe^3+ -> SiH4 + Fe^2+",
  "Fe^2+ + H2O2 -> Fe^3+ + HO2^-", "C + F2 -> CO2 + OF2", "Fe3O4 + OF2 -> FeO + F2",
  "Fe^2+ + Fe^3+ -> Fe^3+ + Fe^2+ + Cl^-", "Fe + Cl2 -> Fe^9007199254740991+ + Cl^-",
  "MnO4^- + H2O2 -> Mn^2+ + O2", "Zn + Cu^2+ -> Zn^2+ + Cu",
  "H2O + MnO4^- + Fe^2+ -> Mn^2+ + Fe^3+ + H^+", "MnO4^- + 5Fe^2+ + 8H^+ -> Mn^2+ + 4H2O + 5Fe^3+",
  "0.1234567890123456789H2 + O2 -> H2O", "0.123456789012345H2 + O2 -> H2O",
  "0.123456789012345H999 + O2 -> H2O", "H9007199254740991 + O2 -> H2O",
  " + MnO4^- -> Fe^3+ + Mn^2+", "C3H8 + O2 -> CO2 + H2O", "KMnO4 + HCl -> KCl + MnCl2 + Cl2 + H2O",
  "NH4NO3 -> N2O + H2O", "NH4NO3 -> NH4^+ + NO3^-", "AgNO3 + NaCl -> AgCl + NaNO3",
  "CrO8^3- + e- -> Cr^3+ + O2", "C3H8 + 5O2 → 3CO2 + 4H2O",
  "AgNO3(aq) + NaCl(aq) -> AgCl(s) + NaNO3(aq)", "AgNO3(aq) + NaCl(aq) → AgCl(s) + NaNO3(aq)",
  "MnO4− + 5Fe2+ + 8H+ → Mn2+ + 5Fe3+ + 4H2O", "4Fe + 3O2 → 2Fe2O3",
  "Cu + HNO3 -> Cu(NO3)2 + NO + H2O", "CrO8^3- -> Cr^3+ + O2 + e-",
  "2MnO4− + 6I− + 4H2O → 2MnO2 + 3I2 + 8OH−", "Cr2O7^2- + I^- -> Cr^3+ + I2",
  "Cr2O72− + 6I− + 14H+ → 2Cr3+ + 3I2 + 7H2O", "CuSO4·5H2O -> CuSO4 + H2O", "H2 + O2 -> ",
  "\ud800 + H2 -> H2\udc00", " -> H2O", " -> Fe", "2H2 + O2 → 2H2O", "Zn + Cu2+ → Zn2+ + Cu",
];

// Common molecules and ions, with one central atom or several.
const COMMON = [
  'H2', 'O2', 'F2', 'Cl2', 'Br2', 'I2', 'HF', 'HCl', 'HBr', 'HI', 'NO', 'NO^+', 'NO2^+', 'N3^-',
  'OH^-', 'O2^2-', 'O2^-', 'C2^2-', 'CN^-', 'NH2^-', 'NH2', 'CH3', 'CH3^-', 'CH3^+', 'BH3', 'BH4^-',
  'AlH4^-', 'AlCl3', 'AlCl4^-', 'BCl3', 'BBr3', 'GaCl3', 'CCl4', 'CF4', 'CHCl3', 'CH2Cl2', 'CH3Cl',
  'CH3F', 'COCl2', 'COF2', 'CSe2', 'OCS', 'SiH4', 'SiF4', 'SiF6^2-', 'GeH4', 'GeCl4', 'SnCl4',
  'PbCl4', 'PH3', 'PF3', 'PF5', 'PF6^-', 'PCl4^+', 'PCl6^-', 'POCl3', 'AsH3', 'AsF5', 'AsF6^-',
  'SbCl5', 'SbF6^-', 'H2Se', 'H2Te', 'SeO2', 'SeO3', 'SeF4', 'SeF6', 'TeF6', 'TeCl4', 'SCl2',
  'S2Cl2', 'SOCl2', 'SO2Cl2', 'SOF2', 'SOF4', 'SF2', 'SF5^-', 'HSO3^-', 'HSO4^-', 'HSO4', 'S2O3^2-',
  'S2O8^2-', 'HS^-', 'S^2-', 'ClO^-', 'ClO2^-', 'ClO2', 'Cl2O', 'Cl2O7', 'ClF', 'ClF5', 'ClF2^+',
  'ClF4^-', 'BrF', 'BrF3', 'BrF4^-', 'BrO3^-', 'BrO^-', 'IO3^-', 'IO4^-', 'IO6^5-', 'IF', 'IF3', 'IF7',
  'ICl', 'ICl2^-', 'ICl3', 'I3^+', 'XeO3', 'XeO4', 'XeOF4', 'XeF6', 'XeF5^+', 'XeF3^+', 'KrF2',
  'NF3', 'NCl3', 'NOCl', 'NOF', 'NO2F', 'NO2Cl', 'N2F2', 'N2O3', 'N2O5', 'HNO2', 'HN3', 'NH2OH',
  'H3PO4', 'H3PO3', 'H3PO2', 'H2PO4^-', 'HPO4^2-', 'HClO', 'HClO2', 'HClO3', 'HClO4', 'HBrO3',
  'HIO4', 'H2CO3', 'HCO3^-', 'HCO2^-', 'H2SO3', 'H2S2O7', 'H2SeO4', 'B(OH)3', 'BO3^3-', 'CO3^2-',
  'SiO3^2-', 'SiO4^4-', 'AsO4^3-', 'SeO4^2-', 'TeO4^2-', 'CrO4^2-', 'MnO4^-', 'BeF2', 'BeH2',
  'BeF4^2-', 'MgCl2', 'LiH', 'He', 'Ne', 'Ar', 'Kr', 'Xe', 'Rn', 'H', 'H^+', 'H^-', 'He2', 'Li2',
  'B2', 'C2', 'N2^+', 'O2^+', 'F2^-', 'H2O^+', 'NH3^+', 'CH4^+', 'CO^+', 'NO^-', 'OF', 'SF',
  'HOF', 'HOCl', 'HOBr', 'HOI', 'H2NCl', 'CH2F2', 'CHF3', 'C2Cl4', 'C2F4', 'C3O2', 'CO2^-',
];

// Condensed and molecular organic formulas, typed as students write them.
const ORGANIC = [
  'CH3CH2OH', 'CH3COOH', 'CH3OCH3', 'CH3CHO', 'CH3COCH3', 'CH3CN', 'CH3NH2', 'CH3NO2', 'CH3SH',
  'CH3Cl', 'CH3CH2Cl', 'CH3CH2Br', 'CH3CH2NH2', 'CH3CONH2', 'CH3COCl', 'CH3COO^-', 'CH3COONa',
  'CH3CH2COOH', 'CH3CH2CH2OH', 'CH3CH(OH)CH3', '(CH3)2CHOH', '(CH3)3COH', '(CH3)3N', '(CH3)2NH',
  '(CH3)2O', '(CH3)2S', '(CH3)2SO', '(CH3)4Si', 'CH2=CHCl', 'CH2=CHCN', 'CH2=CHCH3', 'CH2=C=CH2',
  'CH≡CH', 'HC#CH', 'CH3C#CH', 'CH3C≡N', 'HC#N', 'N#N', 'O=O', 'O=C=O', 'H-C#N', 'H-O-H',
  'CH2=O', 'HCONH2', 'HCOOCH3', 'CH3COOCH3', 'CH3COOCH2CH3', 'HOCH2CH2OH', 'HOCH2CH(OH)CH2OH',
  'CH3CH=CHCH3', 'CH2=CHCH=CH2', 'CH3CH2CH=CH2', 'CH3(CH2)3OH', 'CH3(CH2)2CHO', 'CO(NH2)2',
  'NH2CH2COOH', 'CH3CH(NH2)COOH', 'HOOCCH2COOH', 'CH3CH2OCH2CH3', 'CH3CH2CH2CH2OH', 'CH2(OH)CH3',
  'CF3COOH', 'CCl3CHO', 'CH2ClCOOH', 'CH3CH2SH', 'CH3SCH3', 'CH3OOH', 'C6H5OH', 'C6H5CH3',
  'C6H12O6', 'C12H22O11', 'C2H5OH', 'C3H8', 'C4H10', 'C8H18', 'C3H6', 'C2H4O', 'C3H6O',
  'HC≡CH', 'CH3(CH2)10CH3', 'HOCH2(CH2)8CH2OH', 'CH3CH2CH(CH3)CH2C(=O)CH2CH2OCH2CH2Cl', 'C12H26',
  'C6H14', 'C2H6O', 'H2NNH2', 'HOOH',
];

// Formulas a teacher typed while trying the builder: organic molecules with
// a halogen, S or P, condensed formulas in typed order, rings, ionic
// compounds of transition metals, and common ions with the charge left off.
const TRIED = [
  'C2H5Br', 'C2H3Cl', 'CH2CHCl', 'C6H5Cl', 'CH3PH2', 'C2H5F', 'C2N2', 'O2NNO2', 'HNCO', 'HCNO', 'CH3OCl',
  'H2NCN', 'CH2O2', 'CH3CO2H', 'CH3SO3H', 'FeCl3', 'ZnS', 'AgCl', 'C6H5NH2', 'C6H5COOH', 'NH4', 'SO4', 'NO3',
  'PO4', 'OH', 'CO3', 'H3O', 'HClO', 'S8', 'P4', 'AlF3', 'Al2O3', 'CuSO4', 'KMnO4', 'K2Cr2O7', 'Na2S2O3',
  'Na2C2O4', 'Al2(SO4)3', 'N^3-', 'O^2-', 'C6H12', 'C3H8O', 'BeCl2', 'C2H5I', 'CH3CH2F', 'CH2Br2', 'CH3I',
  'C2H5SH', 'CH3OCH2Cl', 'CH2ClCH2Cl', 'CHCl=CCl2', 'C2H4Cl2', 'C3H7Cl', 'CH3CHClCH3', 'C2HCl3', 'C2H2Br2',
];

// Metal and ammonium cations, as [formula, charge]; monatomic anions and
// polyatomic ions, as [formula, charge], for the generated salts.
const CATIONS = [
  ['Li', 1], ['Na', 1], ['K', 1], ['Rb', 1], ['Cs', 1], ['NH4', 1], ['Ag', 1], ['Cu', 1],
  ['Be', 2], ['Mg', 2], ['Ca', 2], ['Sr', 2], ['Ba', 2], ['Fe', 2], ['Cu', 2], ['Zn', 2],
  ['Pb', 2], ['Sn', 2], ['Ni', 2], ['Co', 2], ['Mn', 2], ['Al', 3], ['Fe', 3], ['Cr', 3], ['Ga', 3],
];
const ANIONS = [
  ['F', -1], ['Cl', -1], ['Br', -1], ['I', -1], ['H', -1], ['O', -2], ['S', -2], ['N', -3], ['P', -3],
  ['OH', -1], ['NO3', -1], ['NO2', -1], ['CN', -1], ['SCN', -1], ['ClO', -1], ['ClO3', -1],
  ['ClO4', -1], ['MnO4', -1], ['HCO3', -1], ['HSO4', -1], ['H2PO4', -1], ['CH3COO', -1],
  ['SO4', -2], ['SO3', -2], ['CO3', -2], ['CrO4', -2], ['Cr2O7', -2], ['C2O4', -2], ['S2O3', -2],
  ['HPO4', -2], ['O2', -2], ['PO4', -3], ['AsO4', -3],
];

// The cations above the builder draws (the others are not main-group).
const MAIN_GROUP = ['Li', 'Na', 'K', 'Rb', 'Cs', 'NH4', 'Be', 'Mg', 'Ca', 'Sr', 'Ba', 'Al', 'Ga'];

// Ions written in every charge notation the generated part tries.
const IONS = [
  ['SO4', -2], ['NO3', -1], ['NH4', 1], ['CO3', -2], ['PO4', -3], ['OH', -1], ['H3O', 1],
  ['ClO4', -1], ['ClO3', -1], ['ClO2', -1], ['ClO', -1], ['MnO4', -1], ['CrO4', -2], ['Cr2O7', -2],
  ['SO3', -2], ['NO2', -1], ['CN', -1], ['SCN', -1], ['I3', -1], ['N3', -1], ['HCO3', -1],
  ['HSO4', -1], ['C2O4', -2], ['S2O3', -2], ['O2', -2], ['Fe', 3], ['Fe', 2], ['Cu', 2], ['Na', 1],
  ['Cl', -1], ['O', -2], ['N', -3], ['Mg', 2], ['Al', 3], ['BF4', -1], ['PF6', -1], ['ICl4', -1],
];

// Inputs no formula should break on: blanks, markup, huge counts, look-alike
// characters, unicode sub- and superscripts, and hostile pastes.
const BAD = [
  '', ' ', '   ', '\t', '\u00a0', '0', '1', '123', '-', '+', '^', '^2-', '()', '[]', '(', ')', '((H))',
  '<script>alert(1)</script>', '<img src=x onerror=alert(1)>', '<b>H2O</b>', 'H2O<br>', '&amp;',
  '&lt;H2O&gt;', '"H2O"', "'H2O'", '`H2O`', 'H2O; DROP TABLE', '${H2O}', '{{H2O}}', 'javascript:alert(1)',
  'h2o', 'co2', 'nacl', 'Co2', 'CO 2', 'NaCL', 'HHO', 'Xx', 'Qq2', 'Abc', 'H2O2-', 'H2O+', 'H2O^2+',
  'H2O^', 'SO4^^', 'SO4^2-^', 'NH4^+^+', 'H2O H2O', 'H2O + CO2', 'H2O -> H2', 'H2O = O',
  'H999999999', 'H1000000000000', 'C1000H2002', 'C100H202', 'H1e5', 'H0', 'O0', 'H-1', 'H2.5O',
  'H.5', 'Cl^1000-', 'Fe^99+', 'SO4^999999999999-', 'C(OH)2' + '0'.repeat(308), 'H2' + '9'.repeat(40),
  'H₂O', 'CO₂', 'SO₄²⁻', 'NH₄⁺', 'C₆H₁₂O₆', 'H²O', 'O₃', 'Fe³⁺', 'OH⁻', 'Ｈ２Ｏ', 'ＣＯ２', 'H2Ｏ',
  'Η2Ο', 'С2Н6', 'H\u200b2O', 'H\u200d2O', '\u202eH2O', '\ufeffH2O', 'H2O\u0301', '\u0301'.repeat(2000),
  'O\u00003', '💧', 'H2O💧', '\ud83d', 'H2O\udc00', '('.repeat(1000) + 'H', ')'.repeat(500),
  'H' + ' '.repeat(10000) + '2O', 'CH2'.repeat(500), 'C'.repeat(3000), 'H'.repeat(200) + 'O',
  'Na'.repeat(100) + 'Cl', '[' + '(CH3)'.repeat(50) + ']', 'x'.repeat(5000), 'CO\n2', 'CO\r\n2',
];

// Returns a function that picks an entry of a list at random from rand.
const picker = (rand) => (list) => list[Math.floor(rand() * list.length)];

// Returns the greatest common divisor of two positive integers.
const gcd = (a, b) => (b ? gcd(b, a % b) : a);

// Returns a group with its count: "Na2", "(SO4)3", "NH4" (a count of 1 is
// left out, a group of more than one element is bracketed).
function group(f, n) {
  if (n === 1) return f;
  return (/^[A-Z][a-z]?$/.test(f) ? f : '(' + f + ')') + n;
}

// Returns the formula of the neutral salt of a cation and an anion, each
// given as [formula, charge].
function salt([cf, cq], [af, aq]) {
  const g = gcd(cq, -aq);
  return group(cf, -aq / g) + group(af, cq / g);
}

// Returns the charge mark of q as typed after a caret: "2-", "+", "3+".
const mark = (q) => (Math.abs(q) > 1 ? Math.abs(q) : '') + (q > 0 ? '+' : '-');

// The digits as superscripts and as subscripts.
const SUP = '⁰¹²³⁴⁵⁶⁷⁸⁹';
const SUB = '₀₁₂₃₄₅₆₇₈₉';
// Returns the digits of n as superscripts (for "²⁻" and the like).
const sup = (n) => String(n).replace(/\d/g, (d) => SUP[d]);
// Returns f with its digits as subscripts ("SO₄").
const sub = (f) => f.replace(/\d/g, (d) => SUB[d]);

// Returns the ways a student may write ion f of charge q.
function notations(f, q) {
  const n = Math.abs(q);
  const s = q > 0 ? '+' : '-';
  return [
    f + '^' + mark(q), f + '^' + n + s, f + mark(q), f + ' ' + mark(q), f + '^' + s + n, f + s.repeat(n),
    f + '[' + mark(q) + ']', f + '(' + mark(q) + ')', sub(f) + (n > 1 ? sup(n) : '') + (q > 0 ? '⁺' : '⁻'),
    f + '^{' + mark(q) + '}', f + '^' + mark(q) + '(aq)',
  ];
}

// Returns the generated organic formulas: homologous series as condensed
// formulas and as molecular formulas.
function organicSeries() {
  const out = [];
  for (let n = 0; n <= 8; n++) {
    const chain = 'CH2'.repeat(n);
    out.push('CH3' + chain + 'CH3', 'CH3' + chain + 'OH', 'CH3' + chain + 'COOH', 'CH3' + chain + 'NH2',
      'CH3' + chain + 'CHO', 'CH3' + chain + 'Cl', 'CH2=CH' + chain + 'CH3', 'HC#C' + chain + 'CH3');
    if (n) out.push('CH3(CH2)' + n + 'CH3', 'CH3(CH2)' + n + 'OH', 'CH3(CH2)' + n + 'COOH');
  }
  for (let n = 1; n <= 12; n++) {
    out.push('C' + n + 'H' + (2 * n + 2), 'C' + n + 'H' + (2 * n + 1) + 'OH', 'C' + n + 'H' + (2 * n + 1) + 'COOH');
    if (n > 1) out.push('C' + n + 'H' + 2 * n, 'C' + n + 'H' + (2 * n - 2));
  }
  return out;
}

// Returns n random formula-shaped species: a central atom, up to three kinds
// of outer atoms with small counts, and sometimes a charge.
function randomSpecies(rand, n) {
  const pick = picker(rand);
  const centres = ['B', 'C', 'N', 'O', 'Si', 'P', 'S', 'Cl', 'As', 'Se', 'Br', 'I', 'Xe', 'Be', 'Al', 'Ge',
    'Sn', 'Sb', 'Te', 'Kr', 'Ga', 'Mg', 'Li', 'Na'];
  const outer = ['H', 'F', 'Cl', 'Br', 'I', 'O', 'S', 'N', 'C', 'OH'];
  const out = [];
  for (let k = 0; k < n; k++) {
    let f = pick(centres);
    const kinds = 1 + Math.floor(rand() * 3);
    for (let j = 0; j < kinds; j++) {
      const t = pick(outer);
      const c = 1 + Math.floor(rand() * 6);
      f += t === 'OH' && c > 1 ? '(OH)' + c : t + (c > 1 ? c : '');
    }
    const r = rand();
    if (r < 0.3) f += '^' + mark(pick([-1, -2, -3, 1, 2]));
    out.push(f);
  }
  return out;
}

// Returns n random strings from characters formulas are made of, in random
// order: what a slip of the keyboard or a bad paste looks like.
function garbage(rand, n) {
  const chars = 'HCNOSPFClBrIXeNaKMgCa0123456789()[]^+-=#·.* ()abcxyz<>&"\'/\\₂³⁻⁺\u2212→';
  const out = [];
  for (let k = 0; k < n; k++) {
    const len = 1 + Math.floor(rand() * 14);
    let s = '';
    for (let j = 0; j < len; j++) s += chars[Math.floor(rand() * chars.length)];
    out.push(s);
  }
  return out;
}

// Returns the generated formulas, in a fixed order for a given seed.
function generatedFormulas(rand) {
  const pick = picker(rand);
  // Salts of the main-group cations, and a sample of the others (which the
  // builder refuses, each for the same reason).
  const salts = [];
  for (const c of CATIONS) {
    const main = MAIN_GROUP.includes(c[0]);
    for (const a of ANIONS) if (main || rand() < 0.1) salts.push(salt(c, a));
  }
  const hydrates = [];
  const waters = ['0.5', '1.5', '', '2', '3', '4', '5', '6', '7', '8', '10', '12'];
  const dots = ['·', '.', '*', '•', ' · '];
  for (let k = 0; k < 90; k++) hydrates.push(pick(salts) + pick(dots) + pick(waters) + 'H2O');
  const charged = IONS.flatMap(([f, q]) => notations(f, q));
  return [
    ...COMMON, ...ORGANIC, ...organicSeries(), ...salts, ...hydrates, ...charged,
    ...salts.filter(() => rand() < 0.15).map((s) => s + pick(['(s)', '(aq)', '(l)', '(g)'])),
    ...randomSpecies(rand, 220), ...BAD, ...garbage(rand, 80),
  ];
}

// Acids and bases of the generated neutralisations, as [formula, ion].
const ACIDS = [['HCl', ['Cl', -1]], ['HBr', ['Br', -1]], ['HI', ['I', -1]], ['HF', ['F', -1]],
  ['HNO3', ['NO3', -1]], ['HClO4', ['ClO4', -1]], ['H2SO4', ['SO4', -2]], ['H2CO3', ['CO3', -2]],
  ['H3PO4', ['PO4', -3]], ['CH3COOH', ['CH3COO', -1]], ['H2C2O4', ['C2O4', -2]]];
const BASES = [['NaOH', ['Na', 1]], ['KOH', ['K', 1]], ['LiOH', ['Li', 1]], ['Ca(OH)2', ['Ca', 2]],
  ['Ba(OH)2', ['Ba', 2]], ['Mg(OH)2', ['Mg', 2]], ['Al(OH)3', ['Al', 3]], ['Fe(OH)3', ['Fe', 3]]];

// Redox skeletons and half-equations, with and without water, H⁺ and OH⁻.
const REDOX = [
  'MnO4^- + SO3^2- -> Mn^2+ + SO4^2-', 'MnO4^- + SO3^2- -> MnO2 + SO4^2-', 'MnO4^- + H2O2 -> Mn^2+ + O2',
  'MnO4^- + C2O4^2- -> Mn^2+ + CO2', 'MnO4^- + Cl^- -> Mn^2+ + Cl2', 'MnO4^- + NO2^- -> Mn^2+ + NO3^-',
  'Cr2O7^2- + Fe^2+ -> Cr^3+ + Fe^3+', 'Cr2O7^2- + SO3^2- -> Cr^3+ + SO4^2-', 'Cr2O7^2- + C2H5OH -> Cr^3+ + CH3COOH',
  'CrO4^2- + SO3^2- -> Cr(OH)3 + SO4^2-', 'Cr(OH)3 + H2O2 -> CrO4^2-', 'Zn + NO3^- -> Zn^2+ + NH4^+',
  'Cu + NO3^- -> Cu^2+ + NO2', 'Ag + NO3^- -> Ag^+ + NO', 'Fe^2+ + H2O2 -> Fe^3+ + H2O',
  'I^- + IO3^- -> I2', 'Br^- + BrO3^- -> Br2', 'S2O3^2- + Cl2 -> SO4^2- + Cl^-', 'H2S + NO3^- -> S + NO',
  'Sn^2+ + Fe^3+ -> Sn^4+ + Fe^2+', 'Al + OH^- -> Al(OH)4^- + H2', 'Zn + OH^- -> Zn(OH)4^2- + H2',
  'ClO^- + Cr(OH)4^- -> CrO4^2- + Cl^-', 'MnO4^- + CN^- -> MnO2 + CNO^-', 'H2O2 -> H2O + O2',
  'Cl2 -> Cl^- + ClO^-', 'Br2 -> Br^- + BrO3^-', 'P4 -> PH3 + H2PO2^-', 'NO2 -> NO3^- + NO',
  'As2O3 + NO3^- -> H3AsO4 + NO', 'PbO2 + Mn^2+ -> Pb^2+ + MnO4^-', 'BiO3^- + Mn^2+ -> Bi^3+ + MnO4^-',
  'Fe^3+ + e^- -> Fe^2+', 'Cu^2+ + e- -> Cu', 'MnO4^- + e- -> Mn^2+', 'O2 + H^+ + e- -> H2O',
];

// Malformed equations: missing sides, stray arrows, markup, huge numbers.
const BAD_EQUATIONS = [
  '', ' ', '->', '=', '→', 'H2O', 'H2 + O2', 'H2 + O2 ->', '-> H2O', 'H2 -> -> H2O', 'H2 => H2O',
  'H2 + O2 <- H2O', 'H2 + + O2 -> H2O', 'H2 +O2 = = H2O', 'Xx + O2 -> XxO', 'h2 + o2 -> h2o',
  '<script>alert(1)</script> -> H2O', 'H2 + O2 -> <b>H2O</b>', '&amp; -> &lt;', 'H2 + O2 -> H2O\u0301',
  'H999999999 + O2 -> H2O', 'C1000000H2000002 + O2 -> CO2 + H2O', '1e9H2 + O2 -> H2O',
  'H₂ + O₂ → H₂O', 'Ｈ２ + Ｏ２ → Ｈ２Ｏ', 'H2 + O2 -> H2O 💧', '(' .repeat(200) + 'H2 -> H2',
  Array.from({ length: 25 }, (_, k) => 'C' + (k + 1) + 'H4').join(' + ') + ' -> CH4',
  'H2 + O2 -> H2O' + ' '.repeat(5000), 'A + B -> C + D', 'Na + Cl2 -> NaCl -> Na2Cl',
];

// Returns the ways an equation may be written: the arrow replaced, the
// spaces taken out, states added.
function variants(eq) {
  return [
    eq.replace('->', '='), eq.replace('->', '→'), eq.replace('->', '<=>'), eq.replace('->', '-->'),
    eq.replace(/ /g, ''), eq.replace(/ \+ /g, '+'),
  ];
}

// Returns the generated equations, in a fixed order for a given seed.
function generatedEquations(rand) {
  const pick = picker(rand);
  const fuels = [];
  for (let n = 1; n <= 16; n++) fuels.push('C' + n + 'H' + (2 * n + 2));
  for (let n = 2; n <= 10; n++) fuels.push('C' + n + 'H' + 2 * n, 'C' + n + 'H' + (2 * n - 2));
  for (let n = 1; n <= 8; n++) fuels.push('C' + n + 'H' + (2 * n + 1) + 'OH');
  fuels.push('CH3COOH', 'C6H5OH', 'C6H6', 'CH3OCH3', 'C12H22O11', 'C6H12O6', 'CH3CH2OH', 'C2H5SH', 'CH3NH2');
  const combustion = fuels.map((f) => f + ' + O2 -> CO2 + H2O' + (/N/.test(f) ? ' + N2' : /S/.test(f) ? ' + SO2' : ''));
  const neutral = [];
  for (const [af, an] of ACIDS) for (const [bf, ca] of BASES) neutral.push(af + ' + ' + bf + ' -> ' + salt(ca, an) + ' + H2O');
  const metals = [['Na', 1], ['K', 1], ['Li', 1], ['Mg', 2], ['Ca', 2], ['Ba', 2], ['Zn', 2], ['Al', 3], ['Fe', 3]];
  const nonmetals = [['Cl2', ['Cl', -1]], ['Br2', ['Br', -1]], ['I2', ['I', -1]], ['O2', ['O', -2]], ['S8', ['S', -2]], ['N2', ['N', -3]]];
  const synthesis = [];
  for (const m of metals) for (const [x, an] of nonmetals) synthesis.push(m[0] + ' + ' + x + ' -> ' + salt(m, an));
  // Double displacements between two salts of different ions.
  const swap = [];
  for (let k = 0; k < 45; k++) {
    const c1 = pick(CATIONS), c2 = pick(CATIONS), a1 = pick(ANIONS), a2 = pick(ANIONS);
    if (c1 === c2 || a1 === a2) continue;
    swap.push(salt(c1, a1) + '(aq) + ' + salt(c2, a2) + '(aq) -> ' + salt(c1, a2) + ' + ' + salt(c2, a1));
  }
  const decomposition = ['CaCO3 -> CaO + CO2', 'MgCO3 -> MgO + CO2', 'KClO3 -> KCl + O2', 'NaClO3 -> NaCl + O2',
    'H2O2 -> H2O + O2', 'NH4NO3 -> N2O + H2O', 'NH4NO2 -> N2 + H2O', '(NH4)2Cr2O7 -> Cr2O3 + N2 + H2O',
    'Pb(NO3)2 -> PbO + NO2 + O2', 'NaHCO3 -> Na2CO3 + H2O + CO2', 'Cu(OH)2 -> CuO + H2O', 'HgO -> Hg + O2',
    'KNO3 -> KNO2 + O2', 'Ag2O -> Ag + O2', 'NaN3 -> Na + N2', 'CaSO4·2H2O -> CaSO4 + H2O',
    'CuSO4·5H2O -> CuSO4·H2O + H2O', 'Na2CO3·10H2O -> Na2CO3 + H2O', 'FeSO4·7H2O -> FeSO4 + H2O'];
  const base = [...combustion, ...neutral, ...synthesis, ...swap, ...decomposition, ...REDOX];
  const written = base.filter(() => rand() < 0.12).flatMap(variants);
  return [...base, ...written, ...BAD_EQUATIONS];
}

// Returns the list without repeats, keeping first places.
const unique = (list) => [...new Set(list)];

// Returns { formulas, equations }: every input of the corpus, once each, in
// a fixed order (what the page offers first, then the benchmark's, the
// tests', and the generated part).
export function corpus(seed = SEED) {
  const rand = prng(seed);
  const formulas = unique([...PAGE_FORMULAS, ...TEST_FORMULAS, ...generatedFormulas(rand), ...TRIED]);
  const equations = unique([...PAGE_EQUATIONS, ...BENCH_EQUATIONS, ...TEST_EQUATIONS, ...generatedEquations(rand)]);
  return { formulas, equations };
}
