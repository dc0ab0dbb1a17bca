// Equations balanced per second: parseEquation then balance over a fixed
// corpus of 50 equations of mixed size (combustion, ionic redox, hydrates,
// large organic and coordination compounds), on the assembled page; then
// the time for long typed equations at growing lengths.
// Usage: node bench/balance.mjs [seconds per run, default 2]
import { loadEngines } from '../tests/engine/page.mjs';

const CORPUS = [
  // Combustion and simple molecular reactions.
  'H2 + O2 -> H2O',
  'CH4 + O2 -> CO2 + H2O',
  'C3H8 + O2 -> CO2 + H2O',
  'C8H18 + O2 -> CO2 + H2O',
  'C2H5OH + O2 -> CO2 + H2O',
  'C6H12O6 + O2 -> CO2 + H2O',
  'C12H22O11 + O2 -> CO2 + H2O',
  'C16H34 + O2 -> CO2 + H2O',
  'NH3 + O2 -> NO + H2O',
  'FeS2 + O2 -> Fe2O3 + SO2',
  'Fe + O2 -> Fe2O3',
  'Al + O2 -> Al2O3',
  'P4 + O2 -> P4O10',
  'C2H2 + O2 -> CO2 + H2O',
  'Ca3(PO4)2 + SiO2 + C -> CaSiO3 + P4 + CO',
  'Ca(OH)2 + H3PO4 -> Ca3(PO4)2 + H2O',
  'Al2(SO4)3 + Ca(OH)2 -> Al(OH)3 + CaSO4',
  'KClO3 -> KCl + O2',
  'NaHCO3 -> Na2CO3 + CO2 + H2O',
  'Cu + HNO3 -> Cu(NO3)2 + NO + H2O',
  // Ionic redox, with the charge row.
  'MnO4^- + Fe^2+ + H^+ -> Mn^2+ + Fe^3+ + H2O',
  'Cr2O7^2- + Fe^2+ + H^+ -> Cr^3+ + Fe^3+ + H2O',
  'MnO4^- + C2O4^2- + H^+ -> Mn^2+ + CO2 + H2O',
  'Cu + 2 Ag^+(aq) -> Cu^2+(aq) + 2 Ag(s)',
  'Fe3+ + e- -> Fe2+',
  'MnO4^- + I^- + H2O -> MnO2 + I2 + OH^-',
  'Cl2 + OH^- -> Cl^- + ClO3^- + H2O',
  'Cr(OH)3 + ClO3^- + OH^- -> CrO4^2- + Cl^- + H2O',
  'Zn + NO3^- + H^+ -> Zn^2+ + NH4^+ + H2O',
  'H2O2 + MnO4^- + H^+ -> O2 + Mn^2+ + H2O',
  'As2S3 + NO3^- + H^+ + H2O -> H3AsO4 + SO4^2- + NO',
  'S2O3^2- + I2 -> S4O6^2- + I^-',
  'NH4++OH-=NH3+H2O',
  'Cu2+ + 2e- -> Cu',
  'BrO3^- + Br^- + H^+ -> Br2 + H2O',
  // Hydrates, with whole and decimal multipliers.
  'CuSO4·5H2O -> CuSO4 + H2O',
  'CaSO4·0.5H2O + H2O -> CaSO4·2H2O',
  'Na2CO3·10H2O -> Na2CO3·H2O + H2O',
  'MgSO4·7H2O -> MgSO4 + H2O',
  'CoCl2·6H2O -> CoCl2 + H2O',
  'FeSO4·7H2O -> Fe2O3 + SO2 + SO3 + H2O',
  'Na2CO3·1.5H2O2 -> Na2CO3 + H2O + O2',
  // Large organic and coordination compounds.
  'C57H110O6 + O2 -> CO2 + H2O',
  'C55H72MgN4O5 + O2 -> MgO + CO2 + NO2 + H2O',
  'C1728H3010N468O526S8 + O2 -> CO2 + H2O + NO2 + SO2',
  'K4[Fe(CN)6] + KMnO4 + H2SO4 -> KHSO4 + Fe2(SO4)3 + MnSO4 + HNO3 + CO2 + H2O',
  '[Cr(N2H4CO)6]4[Cr(CN)6]3 + KMnO4 + H2SO4 -> K2Cr2O7 + MnSO4 + CO2 + KNO3 + K2SO4 + H2O',
  'C6H5COOH + O2 -> CO2 + H2O',
  'C10H8 + O2 -> CO2 + H2O',
  'C27H46O + O2 -> CO2 + H2O',
];

const { BAL } = loadEngines();
const seconds = Number(process.argv[2]) || 2;

// Balances the whole corpus once; returns how many came out balanced.
function pass() {
  let ok = 0;
  for (const eq of CORPUS) {
    try {
      const { L, R } = BAL.parseEquation(eq);
      if (BAL.balance(L, R).coef) ok++;
    } catch {
      // Counted by the check below; timing covers failures too.
    }
  }
  return ok;
}

const ok = pass();
console.log(`corpus: ${CORPUS.length} equations, ${ok} with unique coefficients`);
for (let i = 0; i < 20; i++) pass(); // warm-up
let runs = 0;
const t0 = process.hrtime.bigint();
let dt = 0;
while (dt < seconds) {
  pass();
  runs++;
  dt = Number(process.hrtime.bigint() - t0) / 1e9;
}
const rate = (runs * CORPUS.length) / dt;
console.log(`balance: ${Math.round(rate)} equations/s (${runs} passes in ${dt.toFixed(2)} s, ` +
  `${(1e6 / rate).toFixed(1)} µs per equation)`);

// Returns milliseconds to parse and balance eq (refusals included): the
// fastest of three runs, since the machine is shared.
function time(eq) {
  let best = Infinity;
  for (let k = 0; k < 3; k++) {
    const t0 = process.hrtime.bigint();
    try {
      const { L, R } = BAL.parseEquation(eq);
      BAL.balance(L, R);
    } catch {
      // a refusal is an outcome like any other
    }
    best = Math.min(best, Number(process.hrtime.bigint() - t0) / 1e6);
  }
  return best;
}

// Long typed equations, at lengths growing fourfold: the "×4" column stays
// near 4 while the time per equation grows linearly with its length.
const families = {
  'whitespace inside': (n) => `H2${' '.repeat(n)}+ O2 -> H2O`,
  'many species': (n) => `${Array(Math.ceil(n / 5)).fill('H2').join(' + ')} -> H`,
  'many, compact': (n) => `${Array(Math.ceil(n / 3)).fill('H2').join('+')}=H`,
  'many products': (n) => `H2 + O2 -> ${Array(Math.ceil(n / 6)).fill('H2O').join(' + ')}`,
  'spaced pluses': (n) => `H2 ${'+ '.repeat(n / 2)}O2 -> H2O`,
};
const sizes = [1000, 4000, 16000, 64000];
console.log(`\nlong equations, ms each at lengths ${sizes.join(', ')}; ×4 = last / previous`);
for (const [name, make] of Object.entries(families)) {
  const ms = sizes.map((n) => time(make(n)));
  const ratio = ms[ms.length - 1] / ms[ms.length - 2];
  console.log(`  ${name.padEnd(18)} ${ms.map((x) => x.toFixed(2).padStart(8)).join(' ')}   ×4 ${ratio.toFixed(1)}`);
}
