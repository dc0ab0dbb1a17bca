// Grading a student's Lewis structure. A drawing { atoms: [{ el, lp, odd,
// fc }], bonds: [{ a, b, order }] } is compared with the structures the
// builders draw, however its atoms are numbered: it passes when its atoms
// are joined as in an accepted structure (or in another skeleton whose
// best formal charges are as small) with the same electrons around each
// atom and formal charges as small, which takes in every resonance form.
// Otherwise its faults are named in the order a teacher checks them:
// electron total, skeleton, shells over their limit, octets short, formal
// charges entered, and last a valid structure that is not the best.

import { TARGET, VE, en, period } from './atoms.js';
import { beats, chargeScorer, ties } from './score.js';
import { answersOf } from './answers.js';
import { breadthFirst } from './adjacency.js';
import { placeElectrons } from './molecule/electrons.js';
import { count, signed } from '../text.js';

/**
 * @typedef {import('../types.js').Drawing} Drawing
 * @typedef {import('../types.js').GradeAnswer} GradeAnswer
 * @typedef {import('../types.js').GradeResult} GradeResult
 * @typedef {import('../types.js').GradeError} GradeError
 * @typedef {import('../types.js').Tally} Tally
 */

// Most atoms and bonds a drawing may have; the largest structure the
// builders draw has 12 atoms other than H and 26 H.
const MAX_ATOMS = 64;
const MAX_BONDS = 128;
// Most steps of one matching search; past it the drawing counts as not matched.
const MAX_STEPS = 200000;

const BAD = 'This drawing cannot be checked: ';

// Returns the refusal of a drawing whose record is malformed.
const refuse = (why) => new Error(BAD + why);

// Returns true when v is a whole number from lo to hi.
const whole = (v, lo, hi) => Number.isInteger(v) && v >= lo && v <= hi;

/**
 * Takes a drawing; returns its Tally: the electrons it places, the
 * electrons around each atom, each atom's bonds and the formal charges its
 * electrons give. Bonds of order 0 are no bonds. Throws a sentence when
 * the record is malformed (an unknown element, a count that is not whole,
 * a bond to a missing atom or two bonds between one pair).
 * @param {Drawing} drawing
 * @returns {Tally}
 */
export function tally(drawing) {
  const atoms = drawing && Array.isArray(drawing.atoms) ? drawing.atoms : null;
  const bonds = drawing && Array.isArray(drawing.bonds) ? drawing.bonds : null;
  if (!atoms || !bonds) throw refuse('it needs a list of atoms and a list of bonds.');
  if (atoms.length < 1 || atoms.length > MAX_ATOMS) throw refuse('it must have from 1 to ' + MAX_ATOMS + ' atoms.');
  if (bonds.length > MAX_BONDS) throw refuse('it has more than ' + MAX_BONDS + ' bonds.');
  for (const a of atoms) {
    if (!a || typeof a.el !== 'string' || !Object.hasOwn(VE, a.el)) throw refuse('an atom has no supported element.');
    if (!whole(a.lp, 0, 4) || !whole(Number(a.odd || 0), 0, 1)) throw refuse('an atom has a number of electrons that is not possible.');
    if (a.fc != null && !whole(a.fc, -8, 8)) throw refuse('a formal charge is not a whole number from −8 to +8.');
  }
  const n = atoms.length;
  const electrons = atoms.map((a) => 2 * a.lp + Number(a.odd || 0));
  const order = atoms.map(() => 0);
  const links = atoms.map(() => []);
  const seen = new Set();
  let placed = electrons.reduce((s, e) => s + e, 0);
  for (const b of bonds) {
    if (!b || !whole(b.a, 0, n - 1) || !whole(b.b, 0, n - 1) || b.a === b.b) throw refuse('a bond joins atoms it does not have.');
    if (!whole(b.order, 0, 3)) throw refuse('a bond order is not 0, 1, 2 or 3.');
    const key = Math.min(b.a, b.b) * n + Math.max(b.a, b.b);
    if (seen.has(key)) throw refuse('two bonds join the same pair of atoms.');
    seen.add(key);
    if (!b.order) continue;
    placed += 2 * b.order;
    for (const [x, y] of [[b.a, b.b], [b.b, b.a]]) {
      electrons[x] += 2 * b.order;
      order[x] += b.order;
      links[x].push(y);
    }
  }
  const charges = atoms.map((a, i) => VE[a.el] - 2 * a.lp - Number(a.odd || 0) - order[i]);
  return { placed, electrons, bonds: links.map((l) => l.length), charges, links };
}

// Returns the least electrons atom el may have, `own` when it holds the
// unpaired electron of a radical: 2 in period 1 (1 for a lone H atom);
// 4 for Be and 6 for B and Al (stable with fewer than 8); 7 for the
// radical's atom; 8 otherwise.
function least(el, own) {
  if (period(el) === 1) return own ? 1 : 2;
  if (TARGET.has(el)) return TARGET.get(el);
  return own ? 7 : 8;
}

// Returns the most electrons el holds: 2 in period 1, 8 in period 2, no limit below.
const most = (el) => (period(el) === 1 ? 2 : period(el) === 2 ? 8 : Infinity);

// Returns "C has 6 electrons; it needs 8 for an octet." and its kin.
function shortText(el, e, need) {
  const want = need === 2 ? '2' : need === 8 ? '8 for an octet' : 'at least ' + need;
  return el + ' has ' + count(e, 'electron') + '; it needs ' + want + '.';
}

// Returns element → how many of atoms have it, in first-met order.
export function elementCounts(atoms) {
  const c = {};
  for (const a of atoms) c[a.el] = (c[a.el] || 0) + 1;
  return c;
}

// Returns the valence electrons a structure graph shows: 2 per lone pair
// and per bond order, 1 per unpaired electron.
export function electronTotal(g) {
  let n = 0;
  for (const a of g.atoms) n += 2 * a.lp + (a.odd ? 1 : 0);
  for (const b of g.bonds) n += 2 * b.order;
  return n;
}

// Returns the errors of a drawing whose elements are not the formula's, or [].
function atomErrors(drawing, answer) {
  const have = elementCounts(drawing.atoms);
  const want = elementCounts(answer.atoms);
  const out = [];
  for (const el of new Set([...Object.keys(want), ...Object.keys(have)])) {
    if ((have[el] || 0) === (want[el] || 0)) continue;
    const at = drawing.atoms.map((a, i) => (a.el === el ? i : -1)).filter((i) => i >= 0);
    out.push({ kind: 'atoms', atoms: at, text: 'The drawing has ' + count(have[el] || 0, el + ' atom') + '; the formula has ' + (want[el] || 0) + '.' });
  }
  return out;
}

// Returns the structure a graph makes as the matcher sees it: for each
// atom its element, the electrons around it, its unpaired electron and
// its links; heavy atoms (all atoms when there are only H) are matched,
// H atoms counted on the atom they hang from.
function shape(atoms, links, electrons) {
  const light = atoms.some((a) => a.el !== 'H') ? (i) => atoms[i].el === 'H' : () => false;
  const heavy = atoms.map((_, i) => i).filter((i) => !light(i));
  const near = links.map((l) => l.filter((j) => !light(j)));
  const hs = links.map((l) => l.filter(light).length);
  return { atoms, electrons, heavy, near, hs };
}

// Returns the links and electrons of an answer graph.
function answerShape(ans) {
  const links = ans.atoms.map(() => []);
  const electrons = ans.atoms.map((a) => 2 * a.lp + (a.odd ? 1 : 0));
  for (const b of ans.bonds) {
    if (!b.order) continue;
    links[b.a].push(b.b);
    links[b.b].push(b.a);
    electrons[b.a] += 2 * b.order;
    electrons[b.b] += 2 * b.order;
  }
  return shape(ans.atoms, links, electrons);
}

// Returns true when the heavy atoms of x map one to one onto those of y,
// keeping element, H atoms, links and (with `electrons`) the electrons
// and unpaired electron of each atom; false also past MAX_STEPS.
function matches(x, y, electrons) {
  if (x.heavy.length !== y.heavy.length) return false;
  // Returns the key an atom must share with its image.
  const key = (s, i) => s.atoms[i].el + '|' + s.near[i].length + '|' + s.hs[i]
    + (electrons ? '|' + s.electrons[i] + '|' + (s.atoms[i].odd ? 1 : 0) : '');
  const kx = new Map(x.heavy.map((i) => [i, key(x, i)]));
  const ky = new Map(y.heavy.map((i) => [i, key(y, i)]));
  // x's heavy atoms in breadth-first order, so each after the first has a placed neighbour.
  const order = [];
  const inOrder = new Set();
  for (const s of x.heavy) {
    if (inOrder.has(s)) continue;
    for (const v of breadthFirst(x.near, s).order) if (!inOrder.has(v)) { inOrder.add(v); order.push(v); }
  }
  const to = new Map();
  const used = new Set();
  let steps = 0;
  // Maps order[k] on, trying each free atom of y with its key; true when all map.
  const visit = (k) => {
    if (k === order.length) return true;
    if (++steps > MAX_STEPS) return false;
    const v = order[k];
    for (const w of y.heavy) {
      if (used.has(w) || ky.get(w) !== kx.get(v)) continue;
      // Every placed neighbour of v must map onto a neighbour of w, and back.
      let fit = true;
      for (const u of x.near[v]) if (to.has(u) && !y.near[w].includes(to.get(u))) { fit = false; break; }
      if (fit) {
        let placedNear = 0;
        for (const u of x.near[v]) if (to.has(u)) placedNear++;
        let imagedNear = 0;
        for (const u of y.near[w]) if (used.has(u)) imagedNear++;
        fit = placedNear === imagedNear;
      }
      if (!fit) continue;
      to.set(v, w);
      used.add(w);
      if (visit(k + 1)) return true;
      to.delete(v);
      used.delete(w);
    }
    return false;
  };
  return visit(0);
}

// Returns the formal-charge score of atoms with these charges.
function scoreOf(atoms, charges) {
  const score = chargeScorer(atoms.map((a) => a.el));
  return charges.reduce((s, fc, i) => s + score(fc, atoms[i].el), 0);
}

// Returns the charges as "+1 and −1", largest first.
const chargeList = (charges) => {
  const list = charges.filter((c) => c).sort((p, q) => q - p).map(signed);
  return list.length < 2 ? list.join('') : list.slice(0, -1).join(', ') + ' and ' + list[list.length - 1];
};

// Returns the sentence naming a valid structure that is not the best:
// its charges against the best accepted answer's.
function notBestText(charges, best) {
  const size = (cs) => cs.reduce((s, c) => s + Math.abs(c), 0);
  const ours = chargeList(charges);
  const one = charges.filter((c) => c).length === 1 ? 'a formal charge of ' : 'formal charges of ';
  if (size(best) === 0) return 'This structure has ' + one + ours + ' where a structure with none exists.';
  if (size(charges) > size(best)) return 'This structure has ' + one + ours + ' where a structure with smaller ones exists.';
  return 'This structure puts a negative formal charge on a less electronegative atom where a structure with it on a more electronegative one exists.';
}

/**
 * Takes the accepted structures of a formula (octet first; the expanded
 * alternative marked `expanded`), a drawing and { accept: 'both' |
 * 'octet' | 'expanded' } (which the course accepts where both exist,
 * 'both' by default); returns { ok, errors } with the errors in the order
 * a teacher checks them, each { kind, atoms (indices into the drawing),
 * text }. Kinds: atoms, total, skeleton, hbond, over, short, fc, octet,
 * odd, best. An atom whose fc is null or left out is taken as entered
 * correctly. Throws a sentence when the drawing is malformed.
 * @param {GradeAnswer[]} answers
 * @param {Drawing} drawing
 * @param {{ accept?: 'both' | 'octet' | 'expanded' }} [options]
 * @returns {GradeResult}
 */
export function gradeAgainst(answers, drawing, { accept = 'both' } = {}) {
  const t = tally(drawing);
  const atoms = drawing.atoms;
  const first = answers[0];
  /** @type {GradeError[]} */
  const errors = atomErrors(drawing, first);
  if (errors.length) return { ok: false, errors };

  // The electron total.
  const needed = electronTotal(first);
  if (t.placed !== needed) {
    errors.push({ kind: 'total', atoms: [], text: 'Valence electrons: ' + needed + ' needed, ' + t.placed + ' placed.' });
  }
  // The skeleton: every atom joined to the rest, each H by one bond.
  const reached = breadthFirst(t.links, 0).order;
  if (reached.length < atoms.length) {
    const apart = atoms.map((_, i) => i).filter((i) => !reached.includes(i));
    const which = apart.length === 1 ? 'one ' + atoms[apart[0]].el + ' atom is' : apart.length + ' atoms are';
    errors.push({ kind: 'skeleton', atoms: apart, text: 'Not every atom is bonded into the structure: ' + which + ' not joined to the rest.' });
  }
  atoms.forEach((a, i) => {
    if (a.el === 'H' && t.bonds[i] > 1) errors.push({ kind: 'hbond', atoms: [i], text: 'H forms only one bond; this H has ' + t.bonds[i] + '.' });
  });
  // Shells over their limit, then octets short of theirs.
  atoms.forEach((a, i) => {
    if (t.electrons[i] > most(a.el) && !(a.el === 'H' && t.bonds[i] > 1)) {
      errors.push({ kind: 'over', atoms: [i], text: a.el + ' has ' + t.electrons[i] + ' electrons; a period-' + period(a.el) + ' atom holds at most ' + most(a.el) + '.' });
    }
  });
  const oddTotal = needed % 2 === 1;
  atoms.forEach((a, i) => {
    const need = least(a.el, oddTotal && a.odd);
    if (t.electrons[i] < need) errors.push({ kind: 'short', atoms: [i], text: shortText(a.el, t.electrons[i], need) });
  });
  // Formal charges entered.
  atoms.forEach((a, i) => {
    if (a.fc != null && a.fc !== t.charges[i]) {
      errors.push({ kind: 'fc', atoms: [i], text: 'The formal charge entered on ' + a.el + ' does not fit its electrons: FC = valence electrons − lone-pair electrons − bonds.' });
    }
  });
  if (errors.length) return { ok: false, errors };

  // A course that keeps to the octet rule refuses an expanded octet.
  const expanded = answers.some((x) => x.expanded);
  if (accept === 'octet' && expanded) {
    const past = atoms.map((_, i) => i).filter((i) => t.electrons[i] > 8);
    if (past.length) {
      const i = past[0];
      return { ok: false, errors: [{ kind: 'octet', atoms: past, text: 'This course keeps every atom to an octet; here ' + atoms[i].el + ' has ' + t.electrons[i] + ' electrons.' }] };
    }
  }
  const accepted = answers.filter((x) => accept === 'both' || !expanded || x.expanded === (accept === 'expanded'));
  const ours = shape(atoms, t.links, t.electrons);
  const score = scoreOf(atoms, t.charges);
  const scored = accepted.map((x) => ({ x, s: answerShape(x), score: scoreOf(x.atoms, x.atoms.map((a) => a.fc)) }));
  for (const { s, score: best } of scored) {
    if (ties(score, best) && matches(ours, s, true)) return { ok: true, errors: [] };
  }
  const best = scored.reduce((p, q) => (beats(q.score, p.score) ? q : p));
  const bestCharges = best.x.atoms.map((a) => a.fc);
  const sameSkeleton = scored.some(({ s }) => matches(ours, s, false));
  if (!sameSkeleton) {
    // Another skeleton passes when its best octet structure is as good as
    // the octet answer's and the drawing is that structure.
    const octet = scored.find(({ x }) => !x.expanded) || scored[0];
    const own = ownBest(atoms, t.links, needed);
    if (own !== null && ties(own, octet.score) && ties(score, own)) return { ok: true, errors: [] };
    // A skeleton the builder's rules pass over (an O–O bond) may score better still.
    if (own === null || !ties(own, octet.score)) {
      const text = own === null || beats(octet.score, own)
        ? 'These atoms can be joined another way that gives smaller formal charges; look again at which atoms are bonded.'
        : 'These atoms are usually joined another way; look again at which atoms are bonded.';
      return { ok: false, errors: [{ kind: 'skeleton', atoms: [], text }] };
    }
  }
  // The unpaired electron on the wrong atom.
  const oddAt = atoms.findIndex((a) => a.odd);
  const wantOdd = best.x.atoms.find((a) => a.odd);
  if (oddAt >= 0 && wantOdd && atoms[oddAt].el !== wantOdd.el && en(atoms[oddAt].el, 0) > en(wantOdd.el, 0)) {
    return { ok: false, errors: [{ kind: 'odd', atoms: [oddAt], text: 'The unpaired electron sits on the less electronegative atom that has room for it, not on ' + atoms[oddAt].el + '.' }] };
  }
  const worse = t.charges.map((_, i) => i).filter((i) => t.charges[i]);
  return { ok: false, errors: [{ kind: 'best', atoms: worse, text: notBestText(t.charges, bestCharges) }] };
}

// Returns the formal-charge score of the best octet structure of the
// drawing's own skeleton, or null when it has none (or the search is too large).
function ownBest(atoms, links, total) {
  const edges = [];
  links.forEach((l, a) => { for (const b of l) if (a < b) edges.push([a, b, 0]); });
  try {
    const p = placeElectrons({ atoms: atoms.map((a) => a.el), edges }, total);
    return p ? p.score : null;
  } catch {
    return null;
  }
}

/**
 * Takes a formula text, a drawing and the options of gradeAgainst;
 * returns its GradeResult against the structures the builder draws for
 * the formula. Throws the builder's refusal of the formula, or a sentence
 * when the drawing is malformed.
 * @param {string} text
 * @param {Drawing} drawing
 * @param {{ accept?: 'both' | 'octet' | 'expanded' }} [options]
 * @returns {GradeResult}
 */
export function grade(text, drawing, options) {
  return gradeAgainst(answersOf(text).answers, drawing, options);
}
