// parseSpecies on arbitrary text: every input gets a well-formed Species or
// one of the parser's messages (the four, or one naming a number that cannot
// be held exactly), never another error; no Species holds a number that is
// not exact.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL } from '../../page/engine/index.js';
import { prng } from './prng.mjs';

// Pieces the notation gives meaning to, their look-alikes, and noise.
const PIECES = [
  'H', 'O', 'C', 'N', 'S', 'Fe', 'Co', 'Cl', 'Xe', 'D', 'Fr', 'Cx', 'e', 'E', 'a', 'q', 's', 'l', 'g',
  '(', ')', '[', ']', '{', '}', '^', '^{', '+', '-', '−', '(aq)', '(s)', '(-)',
  '0', '1', '2', '3', '5', '9', '12', '.', ',', '0.5', ',5', '·', '•', '∙', '*',
  ' ', '\t', '\n', '\u00a0', '\ufeff', '\u0085', '\u3000',
  '⁰', '¹', '²', '³', '⁴', '⁹', '⁺', '⁻', '₀', '₂', '₉',
  '$', '\u0000', '\u001f', '\u007f', '\ud800', '\udfff', '😀', 'ſ', 'K', 'é', '½', '<', '&', '"',
];

// Quoted text is an excerpt of at most 40 characters (its start and end
// around "…" when cut) in which every hidden character is written out.
const SHOWN = '(?:\\\\u[0-9A-F]{4}|[^\\u0000-\\u001f\\u007f-\\u009f\\ud800-\\udfff\\ufffe\\uffff])';
const QUOTE = `(?:${SHOWN}{1,40}|${SHOWN}{30}…${SHOWN}{9})`;
const MESSAGE = new RegExp('^(Empty formula' +
  `|Unbalanced brackets in ${QUOTE}|Unknown element "[A-Z][a-z]?" in ${QUOTE}|Unexpected "${SHOWN}" in ${QUOTE}|The (count|charge) [\\d.…]{1,12} is too large\\.` +
  '|The count [\\d.…]{1,12} has too many digits to compute exactly\\.' +
  '|The count of [A-Z][a-z]? (is too large|has too many digits to compute exactly)\\.' +
  `|No element symbol in ${QUOTE}; a charge goes after a caret, as in Fe\\^3\\+\\.` +
  '|A number after a space cannot be read; write a count straight after its symbol and a charge after a caret, as in SO4\\^2-\\.)$', 'u');
const STATES = ['', 's', 'l', 'g', 'aq'];

// Returns true for a safe integer, or a decimal of at most 15 significant
// digits and 15 places held as the double nearest it (whose shortest text,
// the one String writes, is then that decimal).
function exact(x) {
  if (Number.isSafeInteger(x)) return true;
  if (!Number.isFinite(x)) return false;
  const m = /^-?(\d+)(?:\.(\d+))?(?:e([+-]\d+))?$/.exec(String(x));
  const digits = (m[1] + (m[2] ?? '')).replace(/^0+/, '');
  return digits.length <= 15 && (m[2] ?? '').length - Number(m[3] ?? 0) <= 15;
}

// Checks one input's outcome; returns a note of what went wrong, or ''.
function verdict(input) {
  let sp;
  try {
    sp = BAL.parseSpecies(input);
  } catch (e) {
    if (typeof e?.message === 'string' && MESSAGE.test(e.message)) return '';
    return `threw ${e?.name}: ${e?.message}`;
  }
  const keys = Object.keys(sp.counts);
  if (sp.e === true) {
    return sp.f === 'e' && keys.length === 0 && sp.charge === -1 && sp.state === '' ? '' : 'bad electron';
  }
  if ('e' in sp) return 'e set on a non-electron';
  // f holds only what fHTML may emit unescaped.
  if (typeof sp.f !== 'string' || !/^[A-Za-z0-9()[\].,]+$/.test(sp.f)) return `bad f ${JSON.stringify(sp.f)}`;
  if (!keys.every((k) => /^[A-Z][a-z]?$/.test(k) && exact(sp.counts[k]))) return 'bad counts';
  if (!Number.isSafeInteger(sp.charge)) return `bad charge ${sp.charge}`;
  if (!STATES.includes(sp.state)) return `bad state ${sp.state}`;
  if (typeof BAL.spHTML(sp) !== 'string') return 'no HTML';
  return '';
}

// Checks that the forgiving readings of one input answer without throwing:
// another reading that itself parses, or null; a known kind of start, or ''.
function readings(input) {
  try {
    const alt = BAL.suggest(input);
    if (alt !== null && verdict(alt.text)) return `suggested ${JSON.stringify(alt.text)}`;
    for (const what of ['species', 'equation']) {
      if (!['', 'name', 'charge', 'arrow', 'formula', 'equation'].includes(BAL.incomplete(input, what))) return 'bad start';
    }
    return '';
  } catch (e) {
    return `reading threw ${e?.name}: ${e?.message}`;
  }
}

test('random formulas give a Species or one of the parser\'s messages', () => {
  const rnd = prng(20240611);
  const pick = (list) => list[Math.floor(rnd() * list.length)];
  const bad = [];
  for (let n = 0; n < 4000; n++) {
    let s = '';
    const len = Math.floor(rnd() * 24);
    for (let i = 0; i < len; i++) s += rnd() < 0.1 ? String.fromCharCode(Math.floor(rnd() * 0x10000)) : pick(PIECES);
    const why = verdict(s) || readings(s);
    if (why) bad.push([s, why]);
  }
  assert.deepEqual(bad, []);
});

test('long adversarial texts give a Species or one of the parser\'s messages', () => {
  const N = 5000;
  const r = (s, n = N / s.length) => s.repeat(Math.ceil(n));
  const inputs = [
    r('+') + 'x', r('+-') + 'x', r('+'), 'H' + r('-'),
    r('^{'), r('^{') + '}', r('^ '), '^' + r(' ') + 'x', r('^1') + '^', r('^1^'), r('^^') + '2-',
    r('9'), r('9') + '-', '^' + r('9') + '-', 'H' + r('9'), '(H' + r('9') + ')0', r('1.') + '5H', r('.'), r(','),
    r('0.') + 'H', r('1,') + 'H',
    r('('), r(')'), r('(H') + r(')2', N / 4), r('[2') + '-]', '{' + r('1') + '-}', '[' + r('1') + '+]',
    r('²'), r('₂'), r('⁺'), r('⁻²'), r('²⁻'), r(' '), r('\u0085'), r('\ud800'), r('😀'),
    r('(s)'), r('e') + '-', r('H2O·'), r('Fe3+'), r('SO42-'), r('(aq) '), r('Xe'), r('Cx'),
  ];
  const bad = inputs.map((s) => [s.slice(0, 12), verdict(s) || readings(s)]).filter(([, why]) => why);
  assert.deepEqual(bad, []);
});
