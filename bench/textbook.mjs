// The species the benchmarks share: the quiz's 40 and the builder's 18
// examples, typed as the page lists them.
export const QUIZ = ['H2O', 'CO2', 'NH3', 'CH4', 'BF3', 'SO2', 'SO3', 'SO4^2-', 'NO3^-', 'CO3^2-',
  'PO4^3-', 'ClO4^-', 'NH4^+', 'H3O^+', 'PCl5', 'SF6', 'XeF4', 'ICl4^-', 'I3^-', 'O3',
  'HCN', 'N2', 'CO', 'NO2^-', 'BeCl2', 'ClF3', 'XeF2', 'CN^-', 'OF2', 'BrF5',
  'SO3^2-', 'CH2O', 'CS2', 'PCl3', 'H2S', 'SCN^-', 'ClO3^-', 'NO2', 'IF5', 'SiCl4'];
export const EXAMPLES = ['H2O', 'CO2', 'NH3', 'SO4^2-', 'NO3^-', 'CO3^2-', 'O3', 'PCl5', 'SF6',
  'XeF4', 'BF3', 'HCN', 'H2SO4', 'HNO3', 'NO2', 'ClF3', 'I3^-', 'SCN^-'];
