// Quiz questions on equations: a coefficient of a balanced equation, the
// oxidation number of an atom, what is oxidised or reduced, and the
// electrons of a half-reaction. Every answer is the balancer's, the
// oxidation-number rules' or the half-reaction method's own.

import { balance, parseEquation } from '../bal/equation.js';
import { parseSpecies } from '../bal/formula.js';
import { GROUP1, GROUP2, fmtON, oxChanges, oxNums } from '../bal/oxidation.js';
import { halfMethod } from '../bal/half.js';
import { count, html } from '../text.js';
import { options, pick } from './random.js';
import { eqMarkup, eqUni, fHTML, sgn, spUni } from './words.js';

// Returns the atoms of el in a species (0 when it has none).
const atoms = (sp, el) => (sp.counts && sp.counts[el]) || 0;

// Returns a question on one coefficient of an equation balanced with the
// smallest whole numbers, asked of a species whose coefficient is not 1
// where there is one; the explanation counts one of its elements both sides.
export function coefficient(rand, text) {
  const { L, R } = parseEquation(text);
  const { coef } = balance(L, R);
  const all = L.concat(R);
  const big = all.map((_, j) => j).filter((j) => coef[j] > 1);
  const j = pick(rand, big.length ? big : all.map((_, k) => k));
  const sp = all[j];
  const key = coef[j];
  const el = Object.keys(sp.counts)[0];
  const cl = coef.slice(0, L.length);
  const cr = coef.slice(L.length);
  // Returns one side's count of el: "3 × 2 + 4 × 1 = 10".
  const side = (list, cs) => {
    const parts = list.map((s, k) => [cs[k], atoms(s, el)]).filter(([, n]) => n);
    return parts.map(([c, n]) => c + ' × ' + n).join(' + ') + ' = ' + parts.reduce((a, [c, n]) => a + c * n, 0);
  };
  const others = coef.filter((c, k) => k !== j);
  return {
    q: 'When ' + eqMarkup(L, R) + ' is balanced with the smallest whole numbers, what is the coefficient of ' + fHTML(sp) + '?',
    o: options(rand, key, [atoms(sp, el), key + 1, key - 1 || null, 2 * key, ...others, key + 2].filter((n) => n > 0)),
    a: String(key),
    why: eqUni(L, R, cl, cr) + '. ' + el + ' atoms: ' + side(L, cl) + ' on the left and ' + side(R, cr) + ' on the right.',
  };
}

// Returns the whole number x, or null for a fraction.
const whole = (x) => (Number.isInteger(x) ? x : null);

// Returns a question on the oxidation number of one element of a species,
// whole numbers only: one the sum settles, not O or H where there is
// another, nor a group 1 or 2 metal, whose number is a rule (KMnO₄ asks
// about Mn, Na₂O₂ about O). The explanation is the rules the engine
// applied, with its sum.
export function oxNumber(rand, text) {
  const sp = parseSpecies(text);
  const ox = oxNums(sp);
  if (!ox) return null;
  const els = Object.keys(ox.on).filter((el) => Number.isInteger(ox.on[el]));
  const free = (list) => list.filter((el) => !GROUP1.includes(el) && !GROUP2.includes(el));
  const main = els.filter((el) => el !== 'O' && el !== 'H');
  if (!els.length) return null;
  const ask = [free(main), free(els), main, els].find((list) => list.length);
  const el = pick(rand, ask);
  const v = ox.on[el];
  const n = atoms(sp, el);
  const q = sp.charge || 0;
  const O = ox.on.O === -2 && el !== 'O' ? atoms(sp, 'O') : 0;
  // The slips, likeliest first: the charge left out of the sum, O counted
  // as −1, another element's share left out (K in KMnO₄), the atoms' total
  // given, the sign turned, the charge given, one or two out.
  const others = els.filter((e) => e !== el && e !== 'O' && ox.on[e]);
  const slips = [
    q ? whole(v - q / n) : null,
    O && Math.sign(v - O / n) === Math.sign(v) ? whole(v - O / n) : null,
    ...others.map((e) => whole(v + (atoms(sp, e) * ox.on[e]) / n)),
    n > 1 ? n * v : null, -v, q || null, v + 1, v - 1, v + 2, v - 2,
  ];
  return {
    q: 'What is the oxidation number of ' + html(el) + ' in ' + fHTML(sp) + '?',
    o: options(rand, fmtON(v), slips.filter((x) => x !== null).map(fmtON)),
    a: fmtON(v),
    why: ox.how.join(' '),
  };
}

// Returns the one element oxidised and the one reduced in an equation, or
// null when more than one element changes either way.
function redoxPair(L, R) {
  const ch = oxChanges(L, R) || [];
  const ox = ch.filter((c) => c.type === 'ox');
  const red = ch.filter((c) => c.type === 'red');
  return ox.length === 1 && red.length === 1 && ox[0].el !== red[0].el ? { ox: ox[0], red: red[0] } : null;
}

// Returns a change as text: "Zn goes from 0 to +2".
const goes = (c) => c.el + ' goes from ' + sgn(c.from) + ' to ' + sgn(c.to);

// Returns a question on which element is oxidised, or reduced.
export function oxRed(rand, text) {
  const { L, R } = parseEquation(text);
  const pair = redoxPair(L, R);
  if (!pair) return null;
  const type = rand() < 0.5 ? 'ox' : 'red';
  const key = pair[type].el;
  const els = [...new Set(L.flatMap((sp) => Object.keys(sp.counts)))];
  return {
    q: 'In ' + eqMarkup(L, R) + ', which element is ' + (type === 'ox' ? 'oxidised' : 'reduced') + '?',
    o: options(rand, key, [pair[type === 'ox' ? 'red' : 'ox'].el, ...els]),
    a: key,
    why: goes(pair.ox) + ': it loses electrons, so it is oxidised. ' + goes(pair.red) + ': it gains electrons, so it is reduced.',
  };
}

// Returns a question on the electrons of one half-reaction of the
// half-reaction method (in acidic solution where water and H⁺ are added);
// the explanation multiplies the change per atom by the atoms that change.
export function electrons(rand, text) {
  const { L, R } = parseEquation(text);
  const pair = redoxPair(L, R);
  if (!pair) return null;
  const hm = halfMethod(L, R, 'acidic');
  const type = rand() < 0.5 ? 'ox' : 'red';
  const half = hm[type];
  const c = pair[type];
  const from = half.L.filter((t) => atoms(t.sp, c.el));
  const to = half.R.filter((t) => atoms(t.sp, c.el));
  const n = from.reduce((a, t) => a + t.c * atoms(t.sp, c.el), 0);
  const per = Math.abs(c.to - c.from);
  if (n * per !== half.n) return null;
  const solvent = half.L.concat(half.R).some((t) => ['H', 'H2O'].includes(t.sp.f));
  const word = type === 'ox' ? 'lost' : 'gained';
  const skeleton = from.map((t) => spUni(t.sp)).join(' + ') + ' → ' + to.map((t) => spUni(t.sp)).join(' + ');
  const balanced = eqUni(half.L.map((t) => t.sp), half.R.map((t) => t.sp), half.L.map((t) => t.c), half.R.map((t) => t.c));
  const other = hm[type === 'ox' ? 'red' : 'ox'].n;
  return {
    q: 'In ' + eqMarkup(L, R) + ', how many electrons are ' + word + ' in the balanced half-reaction ' + html(skeleton)
      + (solvent ? ' (in acidic solution)' : '') + '?',
    o: options(rand, half.n, [n > 1 ? per : null, other, half.n + 1, half.n - 1 || null, 2 * half.n, half.n + 2, half.n + 3].filter((x) => x !== null && x > 0)),
    a: String(half.n),
    why: goes(c) + ', ' + count(per, 'electron') + ' per atom, and the balanced half-reaction has ' + count(n, c.el + ' atom') + ': '
      + n + ' × ' + per + ' = ' + count(half.n, 'electron') + ' ' + word + ' (' + balanced + ').',
  };
}
