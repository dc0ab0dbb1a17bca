// Forgiving readings of typed text: the formula a text in the wrong case
// stands for (h2o, CL2), a likelier formula for one that reads as a rare
// element (Co2 as cobalt beside CO₂) or two capitals that spell a common
// element (SN beside Sn, tin), and whether a text that cannot be read
// yet is the start of one that can (SO4^ on the way to SO4^2-).

import { BY_SYMBOL } from '../elements.js';
import { SPACED_MSG, fHTML, parseSpecies } from './formula.js';
import { EQUATION_MSG, parseEquation } from './equation.js';
import { NAME_KEYS, fromName, nameKey, nameOf } from './names.js';
import { ionCharge, subscript, superscript } from '../text.js';

// Elements a student is likely to mean when a letter pair could be one
// symbol or two: "nacl" is NaCl, "co" is C and O rather than cobalt.
const COMMON = new Set(['H', 'He', 'Li', 'Be', 'B', 'C', 'N', 'O', 'F', 'Ne', 'Na', 'Mg', 'Al', 'Si', 'P', 'S',
  'Cl', 'Ar', 'K', 'Ca', 'Cr', 'Mn', 'Fe', 'Ni', 'Cu', 'Zn', 'Br', 'Kr', 'Ag', 'Sn', 'I', 'Xe', 'Ba', 'Pt',
  'Au', 'Hg', 'Pb']);
// Symbols no letter run is recased to: the hydrogen isotopes, which a
// lower-case d or t never means.
const NEVER = new Set(['D', 'T']);
// Longest text looked at for another reading; longer text gets none.
const MAX_LOOK = 60;
// What may follow a text to complete a formula: a charge after a caret, a
// closing bracket, the rest of a bracketed charge.
const SPECIES_TAILS = ['-', '2-', ')', ']', '}', 'O)', '2-)', '2-]', '2-}'];
// What may follow a text to complete an equation: a species, the rest of
// an arrow and a species, or a formula's own completion with or without an
// arrow and a species after it.
const EQUATION_TAILS = [' H', 'H', '> H', '-> H', '=> H', ' -> H',
  ...SPECIES_TAILS, ...SPECIES_TAILS.map((t) => t + ' -> H')];
// How an equation still being typed ends: a caret, a sign, an opening
// bracket, part of an arrow, or a caret and digits. Text ending otherwise
// ("H2 + O2 H2O") gets its message at once.
const EQUATION_END = /[\^+\-−–=<>([{]$|\^\d+$/;
const CASE_WHY = 'Element symbols are a capital letter, then any second letter in lower case.';

// Returns the symbol for letters in any case, or '' when none is one.
function symbolOf(letters) {
  const s = letters[0].toUpperCase() + letters.slice(1).toLowerCase();
  return s in BY_SYMBOL && !NEVER.has(s) ? s : '';
}

// Returns a run of letters split into element symbols in their usual case,
// preferring common elements and then fewer symbols ("nacl" → "NaCl",
// "co" → "CO"), or the run as it is when no split exists.
function recaseRun(run) {
  const n = run.length;
  // best[i]: [cost, text] of the cheapest split of run's first i letters.
  const best = [[0, '']];
  for (let i = 1; i <= n; i++) {
    best[i] = null;
    for (const len of [1, 2]) {
      if (i < len || !best[i - len]) continue;
      const sym = symbolOf(run.slice(i - len, i));
      if (!sym) continue;
      const cost = best[i - len][0] + (COMMON.has(sym) ? 1 : 3);
      if (!best[i] || cost < best[i][0]) best[i] = [cost, best[i - len][1] + sym];
    }
  }
  return best[n] ? best[n][1] : run;
}

// Returns text with each run of letters recased by recaseRun.
const recase = (text) => text.replace(/[A-Za-z]+/g, recaseRun);

// Returns the species of text, or null when it cannot be read.
function tryParse(text) {
  try {
    return parseSpecies(text);
  } catch {
    return null;
  }
}

/**
 * Returns another reading of a typed formula, or null: { text, html, why,
 * kind }, the text to put in its place, its formula as HTML and the
 * sentence saying why. kind 'case' when the text cannot be read as typed
 * but can with its letters recased ("h2o" → H2O); 'likelier' when it reads
 * as a rare element but recased it is a common substance ("Co2" is cobalt;
 * CO2 is carbon dioxide), or is two capitals that also spell a common
 * element ("SN" is sulfur and nitrogen; Sn is tin).
 * @param {unknown} text
 */
export function suggest(text) {
  const s = String(text ?? '').trim();
  if (s === '' || s.length > MAX_LOOK || fromName(s)) return null;
  let typed = null;
  let fault = '';
  try {
    typed = parseSpecies(s);
  } catch (e) {
    fault = e.message;
  }
  if (!typed) {
    const alt = recase(s);
    const sp = alt !== s ? tryParse(alt) : null;
    if (!sp || sp.e) return null;
    // A symbol in its proper case that is no element here ("No") was not
    // mistyped in case.
    const unknown = /^Unknown element "([A-Z][a-z])" in /.exec(fault);
    const why = unknown ? `${unknown[1]} is not an element symbol this page knows.` : CASE_WHY;
    return { text: alt, html: fHTML(sp), why, kind: 'case' };
  }
  if (typed.e) return null;
  // Two capitals that also spell one common element ("SN" beside Sn, tin;
  // "NI" beside Ni), unless the two atoms are a substance with a name.
  const pair = /^[A-Z]{2}$/.test(s) ? symbolOf(s) : '';
  if (pair && COMMON.has(pair) && !nameOf(typed)) {
    const [a, b] = Object.keys(typed.counts).map((el) => BY_SYMBOL[el].n.toLowerCase());
    const why = `${s} is read as ${a} and ${b}; did you mean ${pair}, ${BY_SYMBOL[pair].n.toLowerCase()}?`;
    return { text: pair, html: fHTML(parseSpecies(pair)), why, kind: 'likelier' };
  }
  const rare = Object.keys(typed.counts).find((el) => !COMMON.has(el));
  if (!rare) return null;
  const alt = recase(s.toLowerCase());
  const sp = alt !== s ? tryParse(alt) : null;
  const name = sp ? nameOf(sp) : '';
  if (!name || rare in sp.counts) return null;
  const why = `${rare} is ${BY_SYMBOL[rare].n.toLowerCase()}; did you mean ${formulaText(sp)}, ${name}?`;
  return { text: alt, html: fHTML(sp), why, kind: 'likelier' };
}

// Returns a species' formula and charge as text with sub- and superscripts
// ("CO₂", "NO₃⁻").
const formulaText = (sp) => subscript(sp.f) +
  (sp.charge ? superscript(ionCharge(sp.charge)).replace('+', '⁺').replace('\u2212', '⁻') : '');

// Returns the message read(text) throws, or '' when it reads.
function failure(read, text) {
  try {
    read(text);
    return '';
  } catch (e) {
    return e.message;
  }
}

// Returns true when letters (and spaces) are the start of a common name.
const namePrefix = (t) => /^[a-z][a-z ()]*$/i.test(t) && NAME_KEYS.some((k) => k.startsWith(nameKey(t)) && k !== nameKey(t));

/**
 * Returns why a text that cannot be read yet may be the start of one that
 * can: 'name' when it begins a common name, 'charge' when it ends in a
 * number after a space that a sign completes, 'arrow' when it is reactants
 * that read, with no arrow yet, 'formula' (what is 'species')
 * or 'equation' (what is 'equation') when another short ending completes
 * it; '' otherwise, and for text that can be read already.
 * @param {unknown} text
 * @param {'species' | 'equation'} what
 * @returns {'' | 'name' | 'charge' | 'arrow' | 'formula' | 'equation'}
 */
export function incomplete(text, what) {
  const s = String(text ?? '').trim();
  if (s === '' || s.length > 200) return '';
  const eq = what === 'equation';
  const reads = eq ? (t) => { try { parseEquation(t); return true; } catch { return false; } } : (t) => tryParse(t) !== null;
  if (reads(s) || (!eq && fromName(s))) return '';
  if (!eq && namePrefix(s)) return 'name';
  const tails = !eq ? SPECIES_TAILS : EQUATION_END.test(s) ? EQUATION_TAILS : [];
  if (tails.some((tail) => reads(s + tail))) {
    // A number after a space waits for its sign ("SO4 2", "Fe 3").
    if (!eq && failure(parseSpecies, s) === SPACED_MSG) return 'charge';
    return eq ? 'equation' : 'formula';
  }
  // Reactants read, and only the arrow and products are missing.
  if (eq && failure(parseEquation, s) === EQUATION_MSG.arrow && reads(s + ' -> H')) return 'arrow';
  if (eq) {
    // The last substance may be a name still being typed: the equation
    // must then read with that name finished.
    const cut = Math.max(s.lastIndexOf('+'), s.lastIndexOf('>'), s.lastIndexOf('='));
    const last = s.slice(cut + 1).trim();
    const key = last && /^[a-z][a-z ()]*$/i.test(last) ? NAME_KEYS.find((k) => k.startsWith(nameKey(last))) : null;
    const done = key ? s.slice(0, cut + 1) + ' ' + key : '';
    if (key && (reads(done) || reads(done + ' -> H'))) return 'equation';
  }
  return '';
}
