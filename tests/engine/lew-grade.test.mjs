// LEW.grade and the practice steps: textbook drawings, written out by hand
// with every resonance form, pass however their atoms are numbered; each
// kind of fault gets its own error first; the electron-total and
// central-atom checks name the mistake; the task lays out the skeleton.
import test from 'node:test';
import assert from 'node:assert/strict';
import { LEW } from '../../page/engine/index.js';
import { gradeAgainst } from '../../page/engine/lew/grade.js';
import { answersOf } from '../../page/engine/lew/answers.js';
import { prng } from './prng.mjs';

// Returns the drawing written as "N O(3) O(2). | 0-1 0=2": atoms with their
// lone pairs in brackets and "." for an unpaired electron, then bonds
// between their positions (- single, = double, # triple); each formal
// charge entered as the atom's electrons give it.
function drawing(text) {
  const [a, b = ''] = text.split('|');
  const atoms = a.trim().split(/\s+/).map((s) => {
    const [, el, lp, odd] = /^([A-Z][a-z]?)(?:\((\d)\))?(\.)?$/.exec(s);
    return { el, lp: Number(lp || 0), odd: odd ? 1 : 0 };
  });
  const bonds = b.trim() ? b.trim().split(/\s+/).map((s) => {
    const [, i, o, j] = /^(\d+)([-=#])(\d+)$/.exec(s);
    return { a: Number(i), b: Number(j), order: '-=#'.indexOf(o) + 1 };
  }) : [];
  const d = { atoms, bonds };
  const fc = LEW.tally(d).charges;
  atoms.forEach((at, i) => { at.fc = fc[i]; });
  return d;
}

// Returns the drawing with its atoms renumbered by a seeded shuffle, each
// bond's ends swapped and the bonds in reverse order.
function renumber(d, seed) {
  const rnd = prng(seed);
  const perm = d.atoms.map((_, i) => i);
  for (let k = perm.length - 1; k > 0; k--) {
    const j = Math.floor(rnd() * (k + 1));
    [perm[k], perm[j]] = [perm[j], perm[k]];
  }
  const atoms = [];
  perm.forEach((to, from) => { atoms[to] = { ...d.atoms[from] }; });
  const bonds = d.bonds.map((b) => ({ a: perm[b.b], b: perm[b.a], order: b.order })).reverse();
  return { atoms, bonds };
}

// Returns the forms of a centre bonded to outer atoms of one element, each
// with `doubles` of them doubly bonded (lone pairs 2) and the rest singly
// (lone pairs 3): every choice of which, as drawing texts.
function spread(centre, outer, n, doubles, rest = '', more = '') {
  const out = [];
  for (let mask = 0; mask < 1 << n; mask++) {
    let k = 0;
    for (let m = mask; m; m >>= 1) k += m & 1;
    if (k !== doubles) continue;
    const atoms = [centre];
    const bonds = [];
    for (let i = 0; i < n; i++) {
      const dbl = (mask >> i) & 1;
      atoms.push(outer + '(' + (dbl ? 2 : 3) + ')');
      bonds.push('0' + (dbl ? '=' : '-') + (i + 1));
    }
    out.push(atoms.join(' ') + (rest ? ' ' + rest : '') + ' | ' + bonds.join(' ') + (more ? ' ' + more : ''));
  }
  return out;
}

// Formula → every drawing that must pass: each resonance form of the
// octet structure and, where the builder offers one, of the expanded one.
const CORRECT = [
  ['H2O', ['O(2) H H | 0-1 0-2']],
  ['NH3', ['N(1) H H H | 0-1 0-2 0-3']],
  ['CH4', ['C H H H H | 0-1 0-2 0-3 0-4']],
  ['HCl', ['H Cl(3) | 0-1']],
  ['CO2', ['C O(2) O(2) | 0=1 0=2']],
  ['HCN', ['C H N(1) | 0-1 0#2']],
  ['N2', ['N(1) N(1) | 0#1']],
  ['CH2O', ['C H H O(2) | 0-1 0-2 0=3']],
  ['NH4^+', ['N H H H H | 0-1 0-2 0-3 0-4']],
  ['OH^-', ['O(3) H | 0-1']],
  ['CN^-', ['C(1) N(1) | 0#1']],
  ['NO3^-', spread('N', 'O', 3, 1)],
  ['CO3^2-', spread('C', 'O', 3, 1)],
  ['O3', ['O(1) O(3) O(2) | 0-1 0=2', 'O(1) O(2) O(3) | 0=1 0-2']],
  ['SO2', ['S(1) O(3) O(2) | 0-1 0=2', 'S(1) O(2) O(3) | 0=1 0-2', 'S(1) O(2) O(2) | 0=1 0=2']],
  ['BF3', ['B F(3) F(3) F(3) | 0-1 0-2 0-3']],
  ['PCl5', ['P Cl(3) Cl(3) Cl(3) Cl(3) Cl(3) | 0-1 0-2 0-3 0-4 0-5']],
  ['SF4', ['S(1) F(3) F(3) F(3) F(3) | 0-1 0-2 0-3 0-4']],
  ['XeF4', ['Xe(2) F(3) F(3) F(3) F(3) | 0-1 0-2 0-3 0-4']],
  ['NO2', ['N. O(3) O(2) | 0-1 0=2', 'N. O(2) O(3) | 0=1 0-2']],
  ['C2H4', ['C C H H H H | 0=1 0-2 0-3 1-4 1-5']],
  ['CH3OH', ['C O(2) H H H H | 0-1 1-2 0-3 0-4 0-5']],
  ['CH3COOH', ['C C O(2) O(2) H H H H | 0-1 1=2 1-3 3-4 0-5 0-6 0-7']],
  ['N2H4', ['N(1) N(1) H H H H | 0-1 0-2 0-3 1-4 1-5']],
  ['SO4^2-', [...spread('S', 'O', 4, 0), ...spread('S', 'O', 4, 2)]],
  ['PO4^3-', [...spread('P', 'O', 4, 0), ...spread('P', 'O', 4, 1)]],
  ['ClO4^-', [...spread('Cl', 'O', 4, 0), ...spread('Cl', 'O', 4, 3)]],
  ['SO3', [...spread('S', 'O', 3, 1), ...spread('S', 'O', 3, 3)]],
  ['H2SO4', [...spread('S', 'O', 2, 0, 'O(2) O(2) H H', '0-3 0-4 3-5 4-6'), ...spread('S', 'O', 2, 2, 'O(2) O(2) H H', '0-3 0-4 3-5 4-6')]],
  ['HNO3', ['N O(2) O(3) O(2) H | 0=1 0-2 0-3 3-4', 'N O(3) O(2) O(2) H | 0-1 0=2 0-3 3-4']],
  ['CH3COO^-', ['C C O(2) O(3) H H H | 0-1 1=2 1-3 0-4 0-5 0-6', 'C C O(3) O(2) H H H | 0-1 1-2 1=3 0-4 0-5 0-6']],
  ['H2O2', ['O(2) O(2) H H | 0-1 0-2 1-3']],
  ['C2H2', ['C C H H | 0#1 0-2 1-3']],
  ['CO', ['C(1) O(1) | 0#1']],
  ['NO^+', ['N(1) O(1) | 0#1']],
  ['H3O^+', ['O(1) H H H | 0-1 0-2 0-3']],
  ['I3^-', ['I(3) I(3) I(3) | 0-1 0-2']],
  ['BeCl2', ['Be Cl(3) Cl(3) | 0-1 0-2']],
  ['ClF3', ['Cl(2) F(3) F(3) F(3) | 0-1 0-2 0-3']],
  ['SF6', ['S F(3) F(3) F(3) F(3) F(3) F(3) | 0-1 0-2 0-3 0-4 0-5 0-6']],
  // Lone atoms: an H atom's one electron, He's duet.
  ['H', ['H.']],
  ['He', ['He(1)']],
  ['NO', ['N(1). O(2) | 0=1']],
  // Methyl formate: another skeleton of C₂H₄O₂ with formal charges as small.
  ['C2H4O2', ['C C O(2) O(2) H H H H | 0-1 1=2 1-3 3-4 0-5 0-6 0-7', 'C O(2) O(2) C H H H H | 0=1 0-2 2-3 0-4 3-5 3-6 3-7']],
];

test('every resonance form of a textbook structure passes, in several numberings', () => {
  for (const [f, forms] of CORRECT) {
    for (const text of forms) {
      const d = drawing(text);
      for (const [k, v] of [d, renumber(d, 1), renumber(d, 7), renumber(d, 42)].entries()) {
        assert.deepEqual(LEW.grade(f, v), { ok: true, errors: [] }, `${f}: ${text} (numbering ${k})`);
      }
    }
  }
});

// Formulas whose builder structures, renumbered, must grade as correct:
// rings, chains, condensed formulas, radicals and expanded octets.
const OWN = ['C6H6', 'C2H5OH', 'CH3CHO', 'HCOOH', 'N2O4', 'CO(NH2)2', 'S2O3^2-', 'C3H8', 'CH3NH2', 'HOOH',
  'SCN^-', 'N3^-', 'N2O', 'ClO2', 'XeO4', 'IF7', 'H3PO4', 'HSO4^-', 'CH3CN', 'ClO^-', 'BrF5', 'AlCl3', 'CH3-CH=CH2'];

test('every structure the builder draws, renumbered, passes', () => {
  for (const f of OWN) {
    for (const a of answersOf(f).answers) {
      const d = { atoms: a.atoms.map((x) => ({ ...x })), bonds: a.bonds.map((b) => ({ ...b })) };
      assert.deepEqual(LEW.grade(f, renumber(d, 3)), { ok: true, errors: [] }, `${f}${a.expanded ? ' (expanded)' : ''}`);
    }
  }
});

// [formula, drawing, options, kind of the first error, its text].
const FAULTS = [
  ['CO2', 'C O(3) O(2) | 0=1 0=2', {}, 'total', 'Valence electrons: 16 needed, 18 placed.'],
  ['NH3', 'N H H H | 0-1 0-2 0-3 1-2', {}, 'hbond', 'H forms only one bond; this H has 2.'],
  ['H2O', 'O(3) H H | 0-1', {}, 'skeleton', 'Not every atom is bonded into the structure: one H atom is not joined to the rest.'],
  ['HCN', 'N C(1) H | 0#1 0-2', {}, 'skeleton', /another way that gives smaller formal charges/],
  ['NO3^-', 'N(1) O(2) O(3) O(2) | 0=1 0-2 0-3', {}, 'over', 'N has 10 electrons; a period-2 atom holds at most 8.'],
  ['CH2O', 'C(1) H H O(2) | 0-1 0-2 0-3', {}, 'short', 'O has 6 electrons; it needs 8 for an octet.'],
  ['BF3', 'B(1) F(3) F(2) F(3) | 0-1 0-2 0-3', {}, 'short', 'F has 6 electrons; it needs 8 for an octet.'],
  ['NH4^+', 'N H H H H | 0-1 0-2 0-3 0-4', { fc: [0, 0, 0, 0, 0] }, 'fc', /^The formal charge entered on N does not fit its electrons/],
  ['SO4^2-', spread('S', 'O', 4, 2)[0], { accept: 'octet' }, 'octet', 'This course keeps every atom to an octet; here S has 12 electrons.'],
  ['NO2', 'N(1) O(2). O(2) | 0-1 0=2', {}, 'odd', 'The unpaired electron sits on the less electronegative atom that has room for it, not on O.'],
  ['CO2', 'C O(1) O(3) | 0#1 0-2', {}, 'best', 'This structure has formal charges of +1 and −1 where a structure with none exists.'],
  ['SO4^2-', spread('S', 'O', 4, 0)[0], { accept: 'expanded' }, 'best', /^This structure has formal charges of \+2, −1, −1, −1 and −1 where a structure with smaller ones exists\.$/],
  ['SO4^2-', spread('S', 'O', 4, 1)[0], {}, 'best', /where a structure with smaller ones exists/],
  ['NO3^-', 'N O(3) O(3) O(2) H | 0-1 0-2 0=3 0-4', {}, 'atoms', 'The drawing has 1 H atom; the formula has 0.'],
];

test('each kind of fault gets its own error first, naming the atoms at fault', () => {
  for (const [f, text, { fc, ...options }, kind, said] of FAULTS) {
    const d = drawing(text);
    if (fc) d.atoms.forEach((a, i) => { a.fc = fc[i]; });
    const r = LEW.grade(f, d, options);
    assert.equal(r.ok, false, `${f}: ${text}`);
    assert.equal(r.errors[0].kind, kind, `${f}: ${text}: ${r.errors[0].text}`);
    if (said instanceof RegExp) assert.match(r.errors[0].text, said, f);
    else assert.equal(r.errors[0].text, said, f);
    for (const i of r.errors[0].atoms) assert.ok(i >= 0 && i < d.atoms.length, `${f}: atom ${i}`);
  }
});

test('an error names the atoms it concerns, in the drawing\'s own numbering', () => {
  const r = LEW.grade('CH2O', drawing('H O(2) C(1) H | 0-2 1-2 2-3'));
  assert.deepEqual(r.errors.map((e) => [e.kind, e.atoms]), [['short', [1]]]);
  const over = LEW.grade('NH3', drawing('H H N(2) H | 0-2 1-2 2-3'));
  assert.deepEqual(over.errors.map((e) => [e.kind, e.atoms]), [['total', []], ['over', [2]]]);
});

test('a drawing without entered charges is graded on its electrons; a malformed one is refused with a sentence', () => {
  const d = drawing('C O(2) O(2) | 0=1 0=2');
  for (const a of d.atoms) delete a.fc;
  assert.equal(LEW.grade('CO2', d).ok, true);
  const bad = [
    null,
    { atoms: [] , bonds: [] },
    { atoms: [{ el: 'Xx', lp: 0, odd: 0 }], bonds: [] },
    { atoms: [{ el: 'C', lp: 1.5, odd: 0 }], bonds: [] },
    { atoms: [{ el: 'C', lp: 0, odd: 0 }], bonds: [{ a: 0, b: 3, order: 1 }] },
    { atoms: [{ el: 'C', lp: 0, odd: 0 }, { el: 'O', lp: 2, odd: 0 }], bonds: [{ a: 0, b: 1, order: 4 }] },
    { atoms: [{ el: 'C', lp: 0, odd: 0 }, { el: 'O', lp: 2, odd: 0 }], bonds: [{ a: 0, b: 1, order: 1 }, { a: 1, b: 0, order: 1 }] },
    { atoms: Array.from({ length: 100 }, () => ({ el: 'H', lp: 0, odd: 0 })), bonds: [] },
  ];
  for (const x of bad) assert.throws(() => LEW.grade('CO2', x), /^Error: This drawing cannot be checked: /, JSON.stringify(x)?.slice(0, 60));
  assert.throws(() => LEW.grade('NaCl', d), /^Error: NaCl is ionic: practice draws one molecule or polyatomic ion at a time\.$/);
  assert.throws(() => LEW.grade('Na^+', d), /^Error: Na\^\+ is a metal ion: /);
  assert.throws(() => LEW.grade('Xq2', d), /Xq/);
});

test('the grader takes a course that accepts only one of the octet and expanded forms', () => {
  const octet = drawing(spread('S', 'O', 4, 0)[0]);
  const expanded = drawing(spread('S', 'O', 4, 2)[3]);
  const ok = (opts, d) => LEW.grade('SO4^2-', d, opts).ok;
  assert.deepEqual([ok({}, octet), ok({}, expanded)], [true, true], 'both by default');
  assert.deepEqual([ok({ accept: 'octet' }, octet), ok({ accept: 'octet' }, expanded)], [true, false]);
  assert.deepEqual([ok({ accept: 'expanded' }, octet), ok({ accept: 'expanded' }, expanded)], [false, true]);
  // Where the builder offers no expanded form, either setting takes the octet one.
  assert.equal(LEW.grade('CO2', drawing('C O(2) O(2) | 0=1 0=2'), { accept: 'expanded' }).ok, true);
});

test('gradeAgainst grades against any answer records', () => {
  const answer = { atoms: [{ el: 'O', lp: 2, odd: 0, fc: 0 }, { el: 'O', lp: 2, odd: 0, fc: 0 }], bonds: [{ a: 0, b: 1, order: 2 }], charge: 0, expanded: false };
  assert.equal(gradeAgainst([answer], drawing('O(2) O(2) | 0=1')).ok, true);
  assert.deepEqual(gradeAgainst([answer], drawing('O(3) O(1) | 0=1')).errors.map((e) => e.kind), ['over', 'short']);
});

test('the tally counts what a drawing places', () => {
  const t = LEW.tally(drawing('N O(3) O(3) O(2) | 0-1 0-2 0=3'));
  assert.deepEqual([t.placed, t.electrons, t.bonds, t.charges], [24, [8, 8, 8, 8], [3, 1, 1, 1], [1, -1, -1, 0]]);
  assert.equal(LEW.tally({ atoms: [{ el: 'C', lp: 0, odd: 0 }, { el: 'O', lp: 0, odd: 0 }], bonds: [{ a: 0, b: 1, order: 0 }] }).placed, 0, 'order 0 is no bond');
});

// [formula, typed total, ok, what is said].
const COUNTS = [
  ['NO3^-', '24', true, 'Right: 5 (N) + 3 × 6 (O) + 1 for the charge = 24 electrons.'],
  ['NH4^+', '8', true, 'Right: 5 (N) + 4 × 1 (H) − 1 for the charge = 8 electrons.'],
  ['NO3^-', '22', false, 'You subtracted the charge; an anion gains electrons, so add one for each negative charge.'],
  ['NH4^+', '10', false, 'You added the charge; a cation has lost electrons, so take one away for each positive charge.'],
  ['CO3^2-', '22', false, 'You left out the charge: an anion has gained one electron for each unit of charge.'],
  ['SO4^2-', '14', false, 'Count each O: the formula has 4 of them.'],
  ['CH4', '12', false, 'H has 1 valence electron.'],
  ['CO2', '8', false, 'That is the number of electron pairs; count electrons, two to each pair.'],
  ['PCl5', '35', false, 'Check how many valence electrons Cl has: for a main-group element it is the last digit of its group number.'],
  ['H2O', '31', false, 'Not yet: add the valence electrons of every atom, then add one for each negative charge or take one away for each positive charge.'],
  ['H2O', 'eight', false, 'Enter the total as a whole number.'],
  ['H2O', '1e3', false, 'Enter the total as a whole number.'],
];

test('the electron-total step names the mistake without the total', () => {
  for (const [f, typed, ok, said] of COUNTS) assert.deepEqual(LEW.checkCount(f, typed), { ok, text: said }, `${f} ${typed}`);
});

// [formula, element picked, ok, what is said].
const CENTRES = [
  ['NO3^-', 'N', true, 'Right: N is the least electronegative atom that is not H or F, so it goes in the middle.'],
  ['O3', 'O', true, 'Right: Every atom is O, so one of them goes in the middle.'],
  ['H2O', 'H', false, 'H forms only one bond, so it is never the central atom.'],
  ['CO2', 'O', false, 'There are 2 O atoms; the central atom is usually one that occurs once.'],
  ['HCN', 'N', false, 'N is more electronegative than another atom here; the least electronegative atom usually goes in the middle.'],
  ['XeF4', 'F', false, 'F forms only one bond, so it is never the central atom.'],
  ['CO2', 'S', false, 'There is no S in this formula.'],
];

test('the central-atom step gives the reason after each pick', () => {
  for (const [f, el, ok, said] of CENTRES) assert.deepEqual(LEW.checkCentral(f, el), { ok, text: said }, `${f} ${el}`);
  assert.throws(() => LEW.checkCentral('C2H4', 'C'), /more than one central atom/);
});

// [formula, central atom's element or null, whether it is picked].
const TASKS = [['NO3^-', 'N', true], ['CH4', 'C', true], ['HCl', null, false], ['N2', null, false], ['CH3COOH', null, false], ['SO4^2-', 'S', true]];

test('the task lays the structure\'s atoms out apart and says who picks the centre', () => {
  for (const [f, centre, pick] of TASKS) {
    const t = LEW.task(f);
    assert.equal(t.centre === null ? null : t.atoms[t.centre].el, centre, f);
    assert.equal(t.pick, pick, f);
    for (let i = 0; i < t.atoms.length; i++) {
      for (let j = i + 1; j < t.atoms.length; j++) {
        assert.ok(Math.hypot(t.atoms[i].x - t.atoms[j].x, t.atoms[i].y - t.atoms[j].y) > 30, `${f}: atoms ${i} and ${j} apart`);
      }
    }
    assert.equal(t.bonds.length, t.atoms.length - 1, `${f}: a tree of bonds`);
  }
  assert.equal(LEW.task('NO3^-').total, 24);
});
