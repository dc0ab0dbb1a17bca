// Quiz questions on Lewis structures: valence electrons, lone pairs, formal
// charge, resonance, the central atom, and whether a compound is ionic and
// which ions it holds. Every answer is read from LEW.structure's record,
// the one answer the builder shows (its first structure, or the ionic
// split), and every explanation writes out the engine's arithmetic.

import { parseSpecies } from '../bal/formula.js';
import { structure } from '../lew/structure.js';
import { describe } from '../lew/describe.js';
import { BY_SYMBOL } from '../elements.js';
import { VE } from '../lew/atoms.js';
import { count, html, MINUS } from '../text.js';
import { options } from './random.js';
import { fHTML, sgn, spUni, term, uni } from './words.js';

// The records of the species asked about, by text: the quiz's lists are
// fixed, so this holds at most one record per entry.
const RECORDS = new Map();

// Returns LEW.structure's record of a formula, or throws its refusal.
export function recordOf(text) {
  if (!RECORDS.has(text)) RECORDS.set(text, structure(text));
  return RECORDS.get(text);
}

// Returns { sp, rec, at } for a formula drawn around one central atom: its
// Species, its record and the central atom, which the record puts first
// (a two-atom species' first atom is the one the builder calls central);
// null for an ionic compound or a structure with several centres.
export function read(text) {
  const rec = recordOf(text);
  if (rec.kind !== 'molecule' || !rec.single) return null;
  return { sp: parseSpecies(text), rec, at: rec.atoms[0] };
}

// Returns the atoms bonded to the central atom (index 0), each { el, lp,
// order, oh }: oh when it has a bond of its own (the O of an O–H group).
function outer(rec) {
  const degree = rec.atoms.map((_, i) => rec.bonds.filter((b) => b.a === i || b.b === i).length);
  return rec.bonds.filter((b) => b.a === 0 || b.b === 0).map((b) => {
    const j = b.a === 0 ? b.b : b.a;
    return { el: rec.atoms[j].el, lp: rec.atoms[j].lp, order: b.order, oh: degree[j] > 1 };
  });
}

// Returns a valence-electron question: "6 + 4 × 6 + 2 = 32".
export function valence(rand, text) {
  const x = read(text);
  if (!x) return null;
  const { sp } = x;
  const t = x.rec.total;
  const q = sp.charge || 0;
  const els = Object.entries(sp.counts);
  const sum = els.map(([el, n]) => (n > 1 ? n + ' × ' : '') + VE[el]).join(' + ')
    + (q < 0 ? ' + ' + -q : q > 0 ? ' ' + MINUS + ' ' + q : '');
  // "S brings 6, each O brings 6", its first word capitalised.
  const each = els.map(([el, n]) => (n > 1 ? 'each ' : '') + el + ' brings ' + VE[el]).join(', ').replace(/^e/, 'E');
  const charge = q < 0 ? '; the ' + -q + MINUS + ' charge adds ' + count(-q, 'electron')
    : q > 0 ? '; the ' + q + '+ charge removes ' + count(q, 'electron') : '';
  return {
    q: 'How many valence electrons are in ' + fHTML(sp) + '?',
    o: options(rand, t, [q ? t + q : null, q ? t - q : null, t - 2, t + 2, t + 8].filter((n) => n > 0)),
    a: String(t),
    why: each + charge + ': ' + sum + ' = ' + t + '.',
  };
}

// Returns a question on the lone pairs of a central atom, or on each atom of
// a diatomic species, which has no central atom.
export function lonePairs(rand, text) {
  const x = read(text);
  if (!x || x.rec.total % 2) return null;
  const { sp, rec, at } = x;
  const n = at.lp;
  const c = at.el;
  const two = rec.atoms.length === 2;
  const other = rec.atoms[1];
  if (two && other.el === c && other.lp !== n) return null;
  const who = two ? (other.el === c ? 'each ' + c + ' atom' : 'the ' + c + ' atom') : 'the central atom (' + c + ')';
  const outside = two ? (other.el === c ? 'the other ' + c + ' atom' : 'the ' + other.el + ' atom') : 'the outer atoms';
  const b = rec.bonds.reduce((a, bond) => a + bond.order, 0);
  const o = rec.atoms.slice(1).reduce((a, t) => a + t.lp, 0);
  const left = rec.total - 2 * b - 2 * o;
  const end = two && other.el === c ? ', the same as ' + outside : '';
  return {
    q: 'How many lone pairs are on ' + html(who) + ' in ' + fHTML(sp) + '?',
    o: options(rand, n, n <= 3 ? [0, 1, 2, 3] : [n - 1, n - 2, n - 3]),
    a: String(n),
    why: 'Of the ' + rec.total + ' valence electrons, 2 × ' + b + ' = ' + 2 * b + ' are in bonds and 2 × ' + o + ' = ' + 2 * o
      + ' in lone pairs on ' + outside + ', so ' + rec.total + ' ' + MINUS + ' ' + 2 * b + ' ' + MINUS + ' ' + 2 * o + ' = ' + left
      + ' are left: ' + count(n, 'lone pair') + ' on ' + c + end + '.',
  };
}

// Returns a question on the central atom's formal charge, for a species with
// no expanded-octet structure (for those the octet structure's charge is not
// the one textbooks settle on).
export function formalCharge(rand, text) {
  const x = read(text);
  if (!x || x.rec.alt || x.rec.atoms.length === 2) return null;
  const { sp, rec, at } = x;
  const a = at.fc;
  const bonds = outer(rec).reduce((n, t) => n + t.order, 0);
  // Where outer atoms of the central element carry other charges (O₃, I₃⁻),
  // the question names the central one.
  const who = rec.atoms.some((t, k) => k > 0 && t.el === at.el && t.fc !== a) ? 'the central atom (' + at.el + ')' : at.el;
  return {
    q: 'What is the formal charge on ' + html(who) + ' in the Lewis structure of ' + fHTML(sp) + '?',
    o: options(rand, sgn(a), [sgn(-a), sgn(a + 1), sgn(a - 1), sgn(a + 2), sgn(a - 2)]),
    a: sgn(a),
    why: 'Formal charge = valence electrons ' + MINUS + ' lone-pair electrons ' + MINUS + ' ½ × bonding electrons = '
      + VE[at.el] + ' ' + MINUS + ' ' + (2 * at.lp + at.odd) + ' ' + MINUS + ' ½ × ' + 2 * bonds + ' = ' + sgn(a) + '.',
  };
}

// Returns a question on whether the structure the builder draws has
// resonance structures, named as it is drawn: an octet structure, or one
// with fewer than 8 electrons on its central atom (BF₃).
export function resonance(rand, text) {
  const x = read(text);
  if (!x || x.rec.total % 2) return null;
  const { sp, rec, at } = x;
  const few = rec.electrons[0] < 8 && at.el !== 'H';
  const what = few ? 'the Lewis structure of ' + fHTML(sp) + ' with ' + rec.electrons[0] + ' electrons around ' + html(at.el)
    : 'the octet Lewis structure of ' + fHTML(sp);
  const res = rec.resonance;
  const T = outer(rec);
  const multi = T.find((t) => t.order > 1);
  let why;
  if (res > 1) {
    const same = T.filter((t) => t.el === multi.el && !t.oh).length;
    why = 'The ' + (multi.order === 2 ? 'double' : 'triple') + ' bond can be drawn to ' + (same === 2 ? 'either' : 'any') + ' of ' + same + ' ' + multi.el
      + ' atoms without changing the formal charges, so ' + spUni(sp) + ' has ' + res + ' resonance structures.';
  } else if (multi && T.length === 1) {
    why = 'With only two atoms, the ' + (multi.order === 2 ? 'double' : 'triple') + ' bond can go in only one place.';
  } else if (!multi) {
    why = 'All its bonds are single, so there is no multiple bond to place elsewhere.';
  } else {
    why = 'Its multiple bond can go in only one place that keeps the formal charges this small.';
  }
  return {
    q: 'Does ' + what + ' have resonance structures?',
    o: ['Yes', 'No'],
    a: res > 1 ? 'Yes' : 'No',
    why,
  };
}

// Returns the Pauling electronegativity of an element as text ("2.58").
const enText = (el) => el + ' ' + BY_SYMBOL[el].en.toFixed(2);

// Returns a question on which atom is central, for a species of three or
// more atoms whose centre is its least electronegative atom.
export function central(rand, text) {
  const x = read(text);
  if (!x) return null;
  const { sp, rec } = x;
  const els = Object.keys(sp.counts);
  if (rec.single.notes.pick !== 'least' || els.length < 2 || rec.atoms.length < 3) return null;
  const c = rec.single.central;
  const cands = els.filter((el) => el !== 'H' && el !== 'F').sort((x, y) => BY_SYMBOL[x].en - BY_SYMBOL[y].en);
  const one = els.filter((el) => el === 'H' || el === 'F');
  const why = cands.length === 1
    ? one.join(' and ') + ' form' + (one.length === 1 ? 's' : '') + ' only one bond, so ' + c + ' is the central atom.'
    : 'The central atom is the least electronegative atom that can form more than one bond'
      + (one.length ? ' (' + one.join(' and ') + ' form' + (one.length === 1 ? 's' : '') + ' only one)' : '')
      + ': ' + cands.map(enText).join(', ') + ', so ' + c + '.';
  return {
    q: 'Which atom is the central atom in ' + fHTML(sp) + '?',
    o: options(rand, c, els),
    a: c,
    why,
  };
}

// Returns the ions of a split as text: "Ca²⁺ and 2 Cl⁻"; ions are [n, f, charge].
const ionsText = (ions) => ions.map(([n, f, q]) => (n > 1 ? n + ' ' : '') + uni(f, q)).join(' and ');

// Returns an ionic-or-covalent question: ionic when the engine splits the
// compound into ions, covalent for a compound of nonmetals only.
export function bonding(rand, text) {
  const sp = parseSpecies(text);
  const rec = recordOf(text);
  const split = rec.kind === 'ionic' ? rec : null;
  const els = Object.keys(sp.counts);
  if (split && split.compound) {
    const [cat, ...ans] = split.ions;
    if (cat.kind !== 'metal') return null;
    const an = ans.map((x) => (x.kind === 'monatomic' ? x.f + ' a nonmetal' : x.text + ' a polyatomic ion')).join(', ');
    return {
      q: 'Is ' + fHTML(sp) + ' ionic or covalent?',
      o: ['Ionic', 'Covalent'],
      a: 'Ionic',
      why: cat.f + ' is a metal and ' + an + ', so ' + spUni(sp) + ' is made of ions: '
        + ionsText(split.ions.map((x) => [x.n, x.f, x.charge])) + '.',
    };
  }
  if (split || !els.every((el) => BY_SYMBOL[el].m === 'Nonmetal')) return null;
  return {
    q: 'Is ' + fHTML(sp) + ' ionic or covalent?',
    o: ['Ionic', 'Covalent'],
    a: 'Covalent',
    why: (els.length === 1 ? els[0] + ' is a nonmetal' : els.slice(0, -1).join(', ') + ' and ' + els.at(-1) + ' are all nonmetals')
      + ', so ' + spUni(sp) + ' is held together by shared electrons: covalent bonds.',
  };
}

// Returns a question on the ions of a compound of one metal and one anion,
// with the usual slips as distractors: charges swapped, the atoms of an ion
// run together (Cl₂²⁻), a charge one out.
export function ions(rand, text) {
  const sp = parseSpecies(text);
  const split = recordOf(text);
  if (split.kind !== 'ionic' || !split.compound || split.ions.length !== 2 || split.ions[0].kind !== 'metal') return null;
  const [cat, an] = split.ions;
  const key = [[cat.n, cat.f, cat.charge], [an.n, an.f, an.charge]];
  const wrong = [];
  if (cat.charge !== -an.charge) wrong.push([[cat.n, cat.f, -an.charge], [an.n, an.f, -cat.charge]]);
  if (an.n > 1 && an.kind === 'monatomic') wrong.push([[cat.n, cat.f, cat.charge], [1, an.f + an.n, an.charge * an.n]]);
  if (cat.n > 1) wrong.push([[1, cat.f + cat.n, cat.charge * cat.n], [an.n, an.f, an.charge]]);
  wrong.push([[cat.n, cat.f, cat.charge + 1], [an.n, an.f, an.charge]]);
  wrong.push([[cat.n, cat.f, cat.charge], [an.n, an.f, an.charge - 1]]);
  const origin = an.kind === 'monatomic' ? an.f + ' gains ' + count(-an.charge, 'electron') + ' to make ' + an.text
    : an.text + ' is the ' + an.name + ' ion';
  return {
    q: 'Which ions make up ' + fHTML(sp) + '?',
    o: options(rand, ionsText(key), wrong.map(ionsText)),
    a: ionsText(key),
    why: cat.f + ' loses ' + count(cat.ve, 'valence electron') + ' to make ' + cat.text + ' and ' + origin
      + '; the charges cancel: ' + cat.n + ' × ' + term(cat.charge) + ' + ' + an.n + ' × ' + term(an.charge) + ' = 0.',
  };
}


// Returns a Draw-it question: the student draws the species' Lewis
// structure, which LEW.grade marks against the builder's, so the key is
// the species itself and there are no options; the explanation is the
// structure's summary, for a drawing marked right.
export function drawIt(rand, text) {
  const rec = recordOf(text);
  if (rec.kind !== 'molecule') return null;
  const sp = parseSpecies(text);
  const pairs = count(Math.floor(rec.total / 2), 'pair') + (rec.total % 2 ? ' and 1 unpaired electron' : '');
  const forms = rec.resonance > 1 ? ' Any of its ' + rec.resonance + ' resonance structures is right.' : '';
  const alt = rec.alt ? ' Its expanded-octet structure is right too.' : '';
  return {
    q: 'Draw the Lewis structure of ' + fHTML(sp) + '.',
    o: [],
    a: text,
    why: spUni(sp) + ' has ' + count(rec.total, 'valence electron') + ' (' + pairs + '). Its structure: ' + describe(rec) + forms + alt,
  };
}
