// The quiz: every kind's answers against the engines' own over many seeds,
// a table of textbook answers, and whole quizzes (no species twice, levels
// rising, kinds mixed, the seed reproducing the quiz).
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL, LEW } from '../../page/engine/index.js';
import { KINDS } from '../../page/engine/quiz/index.js';

const M = '\u2212';
const sp = (t) => BAL.parseSpecies(t);
const rec = (t) => LEW.structure(t);
// Returns the shape at the central atom of a species drawn around one (the record's first atom).
const centre = (t) => rec(t).centres.find((c) => c.atom === 0);
const fc = (n) => (n === 0 ? '0' : (n > 0 ? '+' : M) + Math.abs(n));
// Returns the half-reaction method's two halves of an equation, in acid.
const halves = (t) => { const { L, R } = BAL.parseEquation(t); return BAL.halfMethod(L, R, 'acidic'); };
// Returns the one element of an equation oxidised ('ox') or reduced ('red').
const changed = (t, type) => { const { L, R } = BAL.parseEquation(t); return BAL.oxChanges(L, R).find((c) => c.type === type).el; };

// Kind → the answer the engines' public objects give for a question of it,
// read without the quiz's code: for a species, from LEW.structure's record,
// the one answer the builder shows.
const ANSWER = {
  valence: (x) => String(rec(x.text).total),
  lonePairs: (x) => String(rec(x.text).atoms[0].lp),
  formalCharge: (x) => fc(rec(x.text).atoms[0].fc),
  resonance: (x) => (rec(x.text).resonance > 1 ? 'Yes' : 'No'),
  central: (x) => rec(x.text).single.central,
  bonding: (x) => (rec(x.text).compound ? 'Ionic' : 'Covalent'),
  ions: (x) => rec(x.text).ions.map((i) => (i.n > 1 ? i.n + ' ' : '') + i.text).join(' and '),
  geometry: (x) => centre(x.text).geometry,
  shape: (x) => centre(x.text).shape,
  angle: (x) => rec(x.text).single.shape.angle,
  polarity: (x) => (rec(x.text).polar ? 'Polar' : 'Nonpolar'),
  hybrid: (x) => centre(x.text).hyb,
  coefficient: (x) => {
    const { L, R } = BAL.parseEquation(x.text);
    const all = L.concat(R);
    const j = all.findIndex((s) => x.q.endsWith('coefficient of ' + BAL.fHTML(s) + '?'));
    return String(BAL.balance(L, R).coef[j]);
  },
  oxNumber: (x) => BAL.fmtON(BAL.oxNums(sp(x.text)).on[/oxidation number of (\w+) in/.exec(x.q)[1]]),
  oxRed: (x) => changed(x.text, x.q.includes('oxidised') ? 'ox' : 'red'),
  electrons: (x) => String(halves(x.text)[x.q.includes('are lost') ? 'ox' : 'red'].n),
  draw: (x) => x.text,
};

// Returns the record of LEW.structure as a drawing the editor could make.
const asDrawing = (r) => ({ atoms: r.atoms.map(({ el, lp, odd }) => ({ el, lp, odd })), bonds: r.bonds.map(({ a, b, order }) => ({ a, b, order })) });

// Kinds whose answer may be one of two: yes or no, or one of a compound's two elements.
const TWO = new Set(['resonance', 'central', 'bonding', 'polarity', 'oxRed']);

test('every kind, over 1,000 seeds: the key is the engines\' answer, the options distinct and holding it', () => {
  assert.deepEqual(LEW.QUIZ_KINDS.map((k) => k.id), Object.keys(ANSWER), 'each kind has its check');
  for (const { id: kind } of LEW.QUIZ_KINDS) {
    for (let seed = 1; seed <= 1000; seed++) {
      const x = LEW.quizQuestion(kind, seed);
      const name = `${kind} #${seed} (${x.text})`;
      assert.equal(x.a, ANSWER[kind](x), name);
      if (kind === 'draw') {
        // No options: the species is drawn in the editor on its task's
        // skeleton, and the builder's own structure, drawn there, is right.
        assert.deepEqual(x.o, [], name);
        const task = LEW.task(x.text);
        const r = LEW.structure(x.text);
        assert.deepEqual(task.atoms.map((a) => a.el), r.atoms.map((a) => a.el), name);
        assert.ok(LEW.grade(x.text, asDrawing(r)).ok, name);
        assert.ok(/^Draw the Lewis structure of .*\.$/.test(x.q) && /^[A-Z].*\.$/.test(x.why), `${name}: ${x.q} ${x.why}`);
      } else {
        assert.ok(x.o.length >= (TWO.has(kind) ? 2 : 3) && new Set(x.o).size === x.o.length && x.o.includes(x.a), `${name}: ${x.o}`);
        assert.ok(/^[A-Z].*\?$/.test(x.q) && /^[A-Z0-9].*\.\)?$/.test(x.why), `${name}: one question, one explanation`);
      }
      assert.ok(!/\bundefined\b|\bNaN\b|\bnull\b/.test(x.q + x.o + x.why), `${name}: ${x.why}`);
    }
  }
});

test('every entry of every kind\'s list makes a question or is passed over, never an error', () => {
  for (const kind of KINDS) {
    for (const [text] of kind.entries) {
      assert.doesNotThrow(() => kind.make(() => 0.3, text), `${kind.id} ${text}`);
    }
  }
});

// [kind, entry, rand, expected answer, a pattern the question or the
// explanation must match]: the answers general-chemistry texts give (VSEPR
// shapes and angles, formal charges, oxidation numbers, balanced equations
// and half-reactions), the arithmetic written out, and the wording of a
// diatomic's lone pairs and of BF₃'s resonance. rand picks among the parts
// of an entry a question may ask about (0 the first, 0.9 the last).
const TEXTBOOK = [
  ['valence', 'SO4^2-', 0, '32', /6 \+ 4 × 6 \+ 2 = 32\.$/],
  ['valence', 'NH4^+', 0, '8', /5 \+ 4 × 1 − 1 = 8\.$/],
  ['lonePairs', 'N2', 0, '1', /^How many lone pairs are on each N atom in N<sub>2<\/sub>\?/],
  ['lonePairs', 'CO', 0, '1', /^How many lone pairs are on the C atom in CO\?/],
  ['lonePairs', 'CN^-', 0, '1', /on the C atom in CN<sup>−<\/sup>/],
  ['lonePairs', 'XeF4', 0, '2', /36 − 8 − 24 = 4 are left: 2 lone pairs on Xe/],
  ['formalCharge', 'NH4^+', 0, '+1', /5 − 0 − ½ × 8 = \+1\./],
  ['resonance', 'BF3', 0, 'No', /^Does the Lewis structure of BF<sub>3<\/sub> with 6 electrons around B have resonance structures\?/],
  ['resonance', 'NO3^-', 0, 'Yes', /to any of 3 O atoms .* 3 resonance structures\./],
  ['resonance', 'CO2', 0, 'No', /^Does the octet Lewis structure of CO<sub>2<\/sub>/],
  ['central', 'SO4^2-', 0, 'S', /S 2\.58, O 3\.44/],
  ['bonding', 'MgO', 0, 'Ionic', /Mg²⁺ and O²⁻/],
  ['bonding', 'CCl4', 0, 'Covalent', /C and Cl are all nonmetals/],
  ['ions', 'CaCl2', 0, 'Ca²⁺ and 2 Cl⁻', /1 × \(\+2\) \+ 2 × \(−1\) = 0\./],
  ['geometry', 'NH3', 0, 'tetrahedral', /3 bonded atoms \+ 1 lone pair = 4 electron domains/],
  ['shape', 'NH3', 0, 'trigonal pyramidal', /AX₃E/],
  ['shape', 'SF4', 0, 'seesaw', /trigonal bipyramidal arrangement/],
  ['angle', 'H2O', 0, 'about 104.5°', /\(measured\)/],
  ['angle', 'PCl5', 0, '90°, 120°', /trigonal bipyramidal/],
  ['polarity', 'CO2', 0, 'Nonpolar', /cancel/],
  ['polarity', 'CH2Cl2', 0, 'Polar', /not all alike/],
  ['polarity', 'SO2', 0, 'Polar', /bent shape is not symmetrical/],
  ['hybrid', 'SF6', 0, 'sp³d²', /textbook hybrid-orbital model/],
  ['hybrid', 'H2O', 0, 'sp³', /4 electron domains/],
  ['coefficient', 'C3H8 + O2 -> CO2 + H2O', 0, '5', /C₃H₈ \+ 5 O₂ → 3 CO₂ \+ 4 H₂O\. O atoms: 5 × 2 = 10 on the left and 3 × 2 \+ 4 × 1 = 10 on the right\./],
  ['oxNumber', 'KIO4', 0.9, '+7', /I = \+7/],
  ['oxNumber', 'H2O2', 0.9, M + '1', /peroxide/],
  ['oxRed', 'Zn + Cu^2+ -> Zn^2+ + Cu', 0, 'Zn', /Zn goes from 0 to \+2/],
  ['oxRed', 'Zn + Cu^2+ -> Zn^2+ + Cu', 0.9, 'Cu', /Cu goes from \+2 to 0/],
  ['electrons', 'Cr2O7^2- + Fe^2+ -> Cr^3+ + Fe^3+', 0.9, '6', /2 × 3 = 6 electrons gained \(Cr₂O₇²⁻ \+ 14 H⁺ \+ 6 e⁻ → 2 Cr³⁺ \+ 7 H₂O\)/],
  ['electrons', 'MnO4^- + Fe^2+ -> Mn^2+ + Fe^3+', 0, '1', /acidic solution|Fe goes from \+2 to \+3/],
  ['draw', 'NO3^-', 0, 'NO3^-', /NO₃⁻ has 24 valence electrons \(12 pairs\)\. .* Any of its 3 resonance structures is right\.$/],
  ['draw', 'NO2', 0, 'NO2', /17 valence electrons \(8 pairs and 1 unpaired electron\)\. Its structure: N, 1 unpaired electron/],
  ['draw', 'SO2', 0, 'SO2', /Its expanded-octet structure is right too\.$/],
];

test('textbook answers, with their arithmetic and wording', () => {
  for (const [id, text, r, a, pattern] of TEXTBOOK) {
    const kind = KINDS.find((k) => k.id === id);
    const x = kind.make(() => r, text);
    assert.equal(x.a, a, `${id} ${text}`);
    assert.match(x.q + ' ' + x.why, pattern, `${id} ${text}: ${x.q} ${x.why}`);
  }
});

// [entry, element asked, key, slips the options hold]: oxidation numbers as
// general-chemistry texts give them (Mn +7 in permanganate, Cr +6 in
// chromate and dichromate, Fe +3 in Fe₂O₃, Cu +2 in CuSO₄, Cu +1 in Cu₂O),
// and the slips offered beside them: O counted as −1, the K or the charge
// left out of the sum, the atoms' total given for one atom's.
const OX_SLIPS = [
  ['KMnO4', 'Mn', '+7', ['+3', '+8']],
  ['K2Cr2O7', 'Cr', '+6', ['+7', '+12']],
  ['K2CrO4', 'Cr', '+6', ['+2', '+8']],
  ['Fe2O3', 'Fe', '+3', ['+6']],
  ['Cr2O3', 'Cr', '+3', ['+6']],
  ['Cu2O', 'Cu', '+1', ['+2']],
  ['CuSO4', 'Cu', '+2', ['+8']],
  ['SO4^2-', 'S', '+6', ['+8', '+2']],
  ['NH4^+', 'N', M + '3', [M + '4']],
  ['Na2O2', 'O', M + '1', ['0', M + '2']],
  ['NaH', 'H', M + '1', ['+1']],
];

test('oxidation numbers: the element the sum settles, the textbook key and slips a student makes', () => {
  const kind = KINDS.find((k) => k.id === 'oxNumber');
  for (const [text, el, key, slips] of OX_SLIPS) {
    const x = kind.make(() => 0, text);
    assert.match(x.q, new RegExp('oxidation number of ' + el + ' in '), text);
    assert.equal(x.a, key, text);
    for (const slip of slips) assert.ok(x.o.includes(slip), `${text}: ${slip} among ${x.o}`);
  }
});

// Returns the key under which a question's entry counts as one species or equation.
const entryKey = (x) => (x.tab === 'eq' ? x.text : BAL.spText(sp(x.text)));

test('200 quizzes of each topic: ten questions, no species twice, levels rising, kinds mixed and kept to the topic', () => {
  const topics = { all: null, lewis: 'lewis', shapes: 'shapes', equations: 'equations' };
  for (const [topic, only] of Object.entries(topics)) {
    for (let seed = 1; seed <= 200; seed++) {
      const { questions } = LEW.quiz(seed, topic);
      const name = `${topic} #${seed}`;
      assert.equal(questions.length, 10, name);
      const keys = questions.map(entryKey);
      assert.equal(new Set(keys).size, 10, `${name}: ${keys}`);
      // Draw-it questions: one in a quiz of all topics, two on Lewis
      // structures, never first, never two running.
      const drawn = questions.flatMap((x, k) => (x.kind === 'draw' ? [k] : []));
      assert.equal(drawn.length, { all: 1, lewis: 2 }[topic] || 0, `${name}: Draw-it at ${drawn}`);
      assert.ok(!drawn.includes(0), `${name}: Draw-it first`);
      questions.forEach((x, k) => {
        if (only) assert.equal(x.topic, only, name);
        if (k === 0) return;
        assert.ok(x.level >= questions[k - 1].level, `${name}: levels ${questions.map((q) => q.level)}`);
        assert.notEqual(x.kind, questions[k - 1].kind, `${name}: the same kind twice running`);
      });
      if (topic === 'all') assert.ok(new Set(questions.map((x) => x.topic)).size >= 2, `${name}: topics mixed`);
    }
  }
});

test('a seed makes the same quiz every time; other seeds other quizzes; a topic or kind that is not one is refused', () => {
  assert.deepEqual(LEW.quiz(1234, 'shapes'), LEW.quiz(1234, 'shapes'));
  assert.notDeepEqual(LEW.quiz(1234).questions.map((x) => x.text), LEW.quiz(1235).questions.map((x) => x.text));
  assert.throws(() => LEW.quiz(1, 'chemistry'), /no quiz topic chemistry/);
  assert.throws(() => LEW.quizQuestion('spelling', 1), /no question of kind spelling/);
});
