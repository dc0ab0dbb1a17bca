// BAL: the formula-parsing and equation-balancing engine.
// One strict-mode scope, run once. It opens here and closes in end.js; the
// files between (formula, equation, oxidation, half) are its sections, in
// that order, and share its private tables. No operation keeps state.
const BAL = (function () {
  'use strict';
