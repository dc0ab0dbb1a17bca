// The quiz: its species lists against the figures of their octet structures,
// its generators sampled many times in the page, a whole quiz clicked through
// to the score, new quizzes, tab switches, the fragment and the keyboard.
/* global BAL */
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, withPage, shot } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const M = '\u2212';

// Formula → [valence electrons, central atom, its lone pairs, its formal
// charge, resonance count, has an expanded-octet structure]. QL in order,
// then HNO3, which only the resonance kind asks about.
const FIG = {
  'H2O': [8, 'O', 2, 0, 1, false], 'CO2': [16, 'C', 0, 0, 1, false],
  'NH3': [8, 'N', 1, 0, 1, false], 'CH4': [8, 'C', 0, 0, 1, false],
  'BF3': [24, 'B', 0, 0, 1, false], 'SO2': [18, 'S', 1, 1, 2, true],
  'SO3': [24, 'S', 0, 2, 3, true], 'SO4^2-': [32, 'S', 0, 2, 1, true],
  'NO3^-': [24, 'N', 0, 1, 3, false], 'CO3^2-': [24, 'C', 0, 0, 3, false],
  'PO4^3-': [32, 'P', 0, 1, 1, true], 'ClO4^-': [32, 'Cl', 0, 3, 1, true],
  'NH4^+': [8, 'N', 0, 1, 1, false], 'H3O^+': [8, 'O', 1, 1, 1, false],
  'PCl5': [40, 'P', 0, 0, 1, false], 'SF6': [48, 'S', 0, 0, 1, false],
  'XeF4': [36, 'Xe', 2, 0, 1, false], 'ICl4^-': [36, 'I', 2, -1, 1, false],
  'I3^-': [22, 'I', 3, -1, 1, false], 'O3': [18, 'O', 1, 1, 2, false],
  'HCN': [10, 'C', 0, 0, 1, false], 'N2': [10, 'N', 1, 0, 1, false],
  'CO': [10, 'C', 1, -1, 1, false], 'NO2^-': [18, 'N', 1, 0, 2, false],
  'BeCl2': [16, 'Be', 0, 0, 1, false], 'ClF3': [28, 'Cl', 2, 0, 1, false],
  'XeF2': [22, 'Xe', 3, 0, 1, false], 'CN^-': [10, 'C', 1, -1, 1, false],
  'OF2': [20, 'O', 2, 0, 1, false], 'BrF5': [42, 'Br', 1, 0, 1, false],
  'SO3^2-': [26, 'S', 1, 1, 1, true], 'CH2O': [12, 'C', 0, 0, 1, false],
  'CS2': [16, 'C', 0, 0, 1, false], 'PCl3': [26, 'P', 1, 0, 1, false],
  'H2S': [8, 'S', 2, 0, 1, false], 'SCN^-': [16, 'C', 0, 0, 1, false],
  'ClO3^-': [26, 'Cl', 1, 2, 1, true], 'NO2': [17, 'N', 0, 1, 2, false],
  'IF5': [42, 'I', 1, 0, 1, false], 'SiCl4': [32, 'Si', 0, 0, 1, false],
  'HNO3': [24, 'N', 0, 1, 2, false],
};
const QL = Object.keys(FIG).slice(0, 40);
const RES = {
  yes: ['NO3^-', 'CO3^2-', 'O3', 'SO2', 'NO2^-', 'HNO3'],
  no: ['CO2', 'H2O', 'NH3', 'CH4', 'BF3', 'HCN', 'CH2O', 'PCl3', 'N2'],
};
const POOL = QL.filter((f) => !FIG[f][5]);

const fcText = (n) => (n === 0 ? '0' : (n > 0 ? '+' : M) + Math.abs(n));
const chargeOf = (f) => {
  const m = /\^(\d*)([+-])$/.exec(f);
  return m ? (m[2] === '-' ? -1 : 1) * Number(m[1] || 1) : 0;
};
const YES_WHY = 'A multiple bond can be drawn to more than one identical atom, giving equivalent structures.';
const NO_WHY = 'There is only one best (lowest formal charge) structure; any other forms are minor.';
// With only H around the centre no other structure can be drawn at all.
const ONLY = ['H2O', 'NH3', 'CH4'];
const ONLY_WHY = 'There is only one reasonable structure: no outer atom has a lone pair that could form a multiple bond.';
// Species whose outer atoms of the central element carry another formal
// charge: the formal-charge question names "the central atom".
const AMBIG = ['O3', 'I3^-'];

// The four question texts; each captures the formula's markup (and for two
// kinds the central atom).
const KINDS = [
  [1, /^How many valence electrons are in (?<m>.+)\?$/],
  [2, /^How many lone pairs are on the central atom \((?<c>\w+)\) in (?<m>.+)\?$/],
  [3, /^What is the formal charge on (?<w>the central atom \((?<c>\w+)\)|\w+) in the Lewis structure of (?<m>.+)\?$/],
  [4, /^Does (?<m>.+) have resonance structures \(in its octet Lewis structure\)\?$/],
];

// Returns the page's formula markup of every species above, as markup → formula.
const markups = async (page) => new Map(await page.evaluate(
  (fs) => fs.map((f) => [BAL.fHTML(BAL.parseSpecies(f)), f]), Object.keys(FIG)));

// Returns { kind, f, a, why } for a question's markup: its kind and species
// read from the text, and the answer and explanation the figures above give.
// For the formal charge, `why` is checked for its arithmetic instead.
function expected(q, marks) {
  for (const [kind, re] of KINDS) {
    const m = re.exec(q);
    if (!m) continue;
    const f = marks.get(m.groups.m);
    assert.ok(f, `known species in: ${q}`);
    const [ve, central, lp, fc, res] = FIG[f];
    if (m.groups.c) assert.equal(m.groups.c, central, `central atom in: ${q}`);
    const c = chargeOf(f);
    if (kind === 1) {
      const cl = c ? `, ${c < 0 ? 'plus' : 'minus'} ${Math.abs(c)} for the charge` : '';
      return { kind, f, a: String(ve), why: `Sum of the valence electrons of all atoms${cl} = ${ve}.` };
    }
    if (kind === 2) return { kind, f, a: String(lp), why: `Lewis structure: ${central} has ${lp} lone pair${lp === 1 ? '' : 's'}.` };
    if (kind === 3) {
      assert.equal(m.groups.w, AMBIG.includes(f) ? `the central atom (${central})` : central, `atom named in: ${q}`);
      return { kind, f, a: fcText(fc), why: null };
    }
    return { kind, f, a: res > 1 ? 'Yes' : 'No', why: res > 1 ? YES_WHY : ONLY.includes(f) ? ONLY_WHY : NO_WHY };
  }
  assert.fail(`question of no known kind: ${q}`);
}

// Checks a formal-charge explanation: "FC = V − n − ½(b) = a." adds up.
function checkFcWhy(why, a, f) {
  const m = new RegExp(`^FC = (\\d+) ${M} (\\d+) ${M} ½\\((\\d+)\\) = ([+${M}]?\\d+)\\.$`).exec(why);
  assert.ok(m, `${f}: explanation form: ${why}`);
  assert.equal(m[4], a, `${f}: explanation ends in the answer`);
  assert.equal(fcText(Number(m[1]) - Number(m[2]) - Number(m[3]) / 2), a, `${f}: ${why} adds up`);
}

// Returns the formula markups of one resonance list, in its order, read off
// the resonance generator: the first random number picks the list (below 0.5
// the one with resonance), the second walks it from end to end.
const resList = (page, side) => page.evaluate((side) => {
  const real = Math.random;
  const out = [];
  try {
    for (let k = 0; k < 600; k++) {
      const seq = [side, (k + 0.5) / 600];
      Math.random = () => (seq.length ? seq.shift() : real());
      const m = /^Does (.+) have /.exec(window.LW._t.QG[3]().q)[1];
      if (out[out.length - 1] !== m) out.push(m);
    }
  } finally {
    Math.random = real;
  }
  return out;
}, side);

test('every species the quiz asks about analyses to the figures of its octet structure', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const got = await page.evaluate((res) => {
      const T = window.LW._t;
      const fig = (f) => {
        const { r } = T.analyse(f);
        const i = r.info(r.octet);
        return [f, [r.total, r.central, r.octet.cLP, i.fcC, i.res, !!r.fcmin]];
      };
      return { QL: T.QL.slice(), figs: [...new Set([...T.QL, ...res.yes, ...res.no])].map(fig) };
    }, RES);
    assert.deepEqual(got.QL, QL);
    const marks = await markups(page);
    const lists = { yes: await resList(page, 0.25), no: await resList(page, 0.75) };
    assert.deepEqual({ yes: lists.yes.map((m) => marks.get(m)), no: lists.no.map((m) => marks.get(m)) }, RES);
    for (const [f, fig] of got.figs) assert.deepEqual(fig, FIG[f], f);
    // The lists agree with the builds, and the figures asked stay within the fixed options.
    for (const f of RES.yes) assert.ok(FIG[f][4] > 1, `${f} has resonance`);
    for (const f of RES.no) assert.equal(FIG[f][4], 1, `${f} has none`);
    assert.equal(POOL.length, 33);
  });
});

test('generated questions: options, answers and explanations of every kind', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const marks = await markups(page);
    const N = 1000;
    const sample = await page.evaluate((n) => window.LW._t.QG.map((g) => Array.from({ length: n }, () => g())), N);
    const seen = [new Map(), new Map(), new Map(), new Map()];
    const places = [new Set(), new Set(), new Set(), new Set()];
    let yes = 0;
    sample.forEach((list, g) => list.forEach((rec) => {
      const e = expected(rec.q, marks);
      const where = `q${g + 1} on ${e.f}: ${JSON.stringify(rec.o)}`;
      assert.equal(e.kind, g + 1, `generator q${g + 1} asks its own kind: ${rec.q}`);
      assert.equal(rec.a, e.a, `${where}: answer`);
      assert.equal(new Set(rec.o).size, rec.o.length, `${where}: options distinct`);
      assert.ok(rec.o.includes(rec.a), `${where}: answer among the options`);
      if (g === 0) {
        const ve = FIG[e.f][0];
        assert.equal(rec.o.length, 4, where);
        const allowed = [0, -2, 2, -1, 1, 8, -8].map((d) => ve + d).filter((n) => n > 0).map(String);
        for (const o of rec.o) assert.ok(allowed.includes(o), `${where}: ${o} allowed`);
      } else if (g === 1) {
        assert.deepEqual(rec.o, ['0', '1', '2', '3'], where);
      } else if (g === 2) {
        assert.equal(rec.o.length, 4, where);
        for (const o of rec.o) assert.ok(['−2', '−1', '0', '+1', '+2'].includes(o), `${where}: ${o} allowed`);
        checkFcWhy(rec.why, rec.a, e.f);
      } else {
        assert.deepEqual(rec.o, ['Yes', 'No'], where);
        if (rec.a === 'Yes') yes++;
      }
      if (e.why !== null) assert.equal(rec.why, e.why, where);
      seen[g].set(e.f, rec);
      places[g].add(rec.o.indexOf(rec.a));
    }));
    // The answer of the kinds with computed options turns up in every place.
    assert.deepEqual([...places[0]].sort(), [0, 1, 2, 3], 'q1 answer places');
    assert.deepEqual([...places[2]].sort(), [0, 1, 2, 3], 'q3 answer places');

    // Each kind draws from its whole list and nothing else; the formal-charge
    // kind leaves out the species with an expanded-octet structure.
    assert.deepEqual([...seen[0].keys()].sort(), [...QL].sort());
    assert.deepEqual([...seen[1].keys()].sort(), [...QL].sort());
    assert.deepEqual([...seen[2].keys()].sort(), [...POOL].sort());
    assert.deepEqual([...seen[3].keys()].sort(), [...RES.yes, ...RES.no].sort());
    assert.ok(yes > 0.35 * N && yes < 0.65 * N, `half the resonance questions come from each list: ${yes}`);

    // The examples worked by hand.
    const h2o = seen[0].get('H2O').o;
    assert.ok(h2o.every((o) => ['8', '6', '10', '7', '9', '16'].includes(o)), `H2O options ${h2o}`);
    assert.equal(seen[2].get('NO2').why, `FC = 5 ${M} 1 ${M} ½(6) = +1.`);
    assert.equal(seen[2].get('CO').a, `${M}1`);
    assert.equal(seen[2].get('I3^-').why, `FC = 7 ${M} 6 ${M} ½(4) = ${M}1.`);
    assert.deepEqual([seen[1].get('XeF2').a, seen[1].get('XeF2').why], ['3', 'Lewis structure: Xe has 3 lone pairs.']);
    assert.equal(seen[1].get('NH3').why, 'Lewis structure: N has 1 lone pair.');
    assert.equal(seen[0].get('SO4^2-').why, 'Sum of the valence electrons of all atoms, plus 2 for the charge = 32.');
    assert.equal(seen[0].get('NH4^+').why, 'Sum of the valence electrons of all atoms, minus 1 for the charge = 8.');
    assert.equal(seen[0].get('SO4^2-').q, 'How many valence electrons are in SO<sub>4</sub><sup>2−</sup>?');
    // No ASCII hyphen stands for a minus anywhere in the options or explanations.
    for (const list of sample) for (const rec of list) assert.ok(!/-/.test(rec.o.join() + rec.why), rec.why);
  });
});

// Returns what the quiz body shows.
const view = (page) => page.evaluate(() => {
  const body = document.getElementById('quizBody');
  const one = (sel) => body.querySelector(sel);
  const fb = one('.qfb');
  const fbp = fb && fb.querySelector('p');
  const fbb = fb && fb.querySelector('button');
  return {
    html: body.innerHTML,
    progress: one('p.muted') && one('p.muted').textContent,
    q: one('h3.qq') && one('h3.qq').innerHTML,
    opts: [...body.querySelectorAll('.qopts > button.qo')].map((b) => ({
      text: b.textContent, cls: [...b.classList].filter((c) => c !== 'qo').join(' '), disabled: b.disabled,
    })),
    fb: fbp && { cls: fbp.className, bold: fbp.querySelector('b').textContent, text: fbp.textContent },
    next: fbb && { text: fbb.textContent, cls: fbb.className },
    score: one('h3:not(.qq)') && one('h3:not(.qq)').textContent,
    again: one('#qAgain') && { text: one('#qAgain').textContent, cls: one('#qAgain').className },
    shown: !document.getElementById('pane-quiz').hidden,
    tab: document.querySelector('.tab.on') && document.querySelector('.tab.on').dataset.tab,
  };
});

// Answers the current question right or wrong; checks the marks and the
// feedback; returns the view afterwards.
async function answer(page, marks, right) {
  const before = await view(page);
  const e = expected(before.q, marks);
  const k = before.opts.findIndex((o) => (o.text === e.a) === right);
  await page.locator('#quizBody .qo').nth(k).click();
  const v = await view(page);
  const where = `${e.f}, ${right ? 'right' : 'wrong'}`;
  assert.equal(v.progress, before.progress, `${where}: the progress line keeps the old score`);
  assert.deepEqual(v.opts.map((o) => o.disabled), v.opts.map(() => true), `${where}: options disabled`);
  assert.deepEqual(v.opts.map((o) => o.cls),
    v.opts.map((o, j) => (o.text === e.a ? 'ok' : j === k ? 'bad' : '')), `${where}: marks`);
  assert.equal(v.fb.cls, right ? 'okt' : 'badt', where);
  assert.equal(v.fb.bold, right ? 'Correct.' : 'Not quite.', where);
  const why = v.fb.text.slice(v.fb.bold.length + 1);
  if (e.why === null) checkFcWhy(why, e.a, e.f);
  else assert.equal(why, e.why, where);
  return { v, kind: e.kind };
}

test('the first opening makes a quiz of ten, answered right and wrong through to the score', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const marks = await markups(page);
    assert.equal((await view(page)).html, '', 'no quiz before the tab opens');
    await page.click('.tab[data-tab="quiz"]');
    const kinds = { 1: 0, 2: 0, 3: 0, 4: 0 };
    let score = 0;
    for (let i = 0; i < 10; i++) {
      const v0 = await view(page);
      assert.equal(v0.progress, `Question ${i + 1} of 10 · Score ${score}`);
      assert.ok(v0.opts.every((o) => !o.disabled && o.cls === ''), 'fresh options');
      assert.equal(v0.fb, null);
      // Wrong, right, then alternating.
      const right = i % 2 === 1;
      const { v, kind } = await answer(page, marks, right);
      kinds[kind]++;
      if (right) score++;
      assert.deepEqual(v.next, { text: i < 9 ? 'Next question →' : 'See score', cls: 'btn pri' });
      await page.click('#quizBody .qfb button');
    }
    assert.deepEqual(kinds, { 1: 3, 2: 3, 3: 2, 4: 2 });
    const end = await view(page);
    assert.equal(end.score, 'Score: 5 / 10');
    assert.deepEqual(end.again, { text: 'New quiz', cls: 'btn pri' });
    assert.equal(end.progress, null);
    await page.click('#qAgain');
    assert.equal((await view(page)).progress, 'Question 1 of 10 · Score 0');
  });
});

test('#quiz at load makes the quiz; tab switches keep it; "New quiz" starts again mid-quiz', async (t) => {
  await withPage(t, browser.ctx, { hash: '#quiz' }, async (page) => {
    const marks = await markups(page);
    const v0 = await view(page);
    assert.equal(v0.shown, true);
    assert.equal(v0.tab, 'quiz');
    assert.equal(v0.progress, 'Question 1 of 10 · Score 0');
    await answer(page, marks, true);
    await page.click('#quizBody .qfb button');
    assert.equal((await view(page)).progress, 'Question 2 of 10 · Score 1');
    await answer(page, marks, false);
    const kept = await view(page);
    for (const tab of ['build', 'res', 'quiz']) await page.click(`.tab[data-tab="${tab}"]`);
    assert.deepEqual(await view(page), kept, 'the quiz is as it was left');
    // The hook opens it too, still without making a new one.
    await page.evaluate(() => { window.LW.open('fc'); window.LW.open('quiz'); });
    assert.deepEqual(await view(page), kept);
    // The ten questions are shuffled: the first is not always of the first kind.
    const firsts = new Set();
    for (let i = 0; i < 25; i++) {
      await page.click('#quizNew');
      firsts.add(expected((await view(page)).q, marks).kind);
    }
    assert.ok(firsts.size > 1, `first questions of kinds ${[...firsts]}`);
    const fresh = await view(page);
    assert.equal(fresh.progress, 'Question 1 of 10 · Score 0');
    assert.ok(fresh.opts.every((o) => !o.disabled && o.cls === ''));
    assert.equal(fresh.fb, null);
    assert.deepEqual(await page.evaluate(() => document.querySelector('#quizNew').className), 'btn');
  });
});

test('options are buttons used from the keyboard', async (t) => {
  await withPage(t, browser.ctx, { hash: '#quiz' }, async (page) => {
    const active = () => page.evaluate(() => {
      const a = document.activeElement;
      return a.tagName + (a.id ? '#' + a.id : '') + '.' + a.className + ':' + a.textContent;
    });
    const opts = (await view(page)).opts;
    await page.focus('#quizNew');
    await page.keyboard.press('Tab');
    assert.equal(await active(), `BUTTON.qo:${opts[0].text}`);
    await page.keyboard.press('Space');
    let v = await view(page);
    assert.ok(v.opts.every((o) => o.disabled) && v.fb, 'Space answers');
    assert.ok(v.opts[0].cls !== '', 'the focused option was the one chosen');
    // Focus moves on to the button that goes on, so Enter carries on.
    assert.equal(await active(), 'BUTTON.btn pri:Next question →');
    await page.keyboard.press('Enter');
    v = await view(page);
    assert.equal(v.progress.slice(0, 14), 'Question 2 of ');
    assert.equal(await active(), `BUTTON.qo:${v.opts[0].text}`);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    v = await view(page);
    assert.ok(v.fb && v.opts[1].cls !== '', 'Enter answers with the second option');
  });
});

test('a question before and after answering, wide and narrow', async (t) => {
  for (const width of [1280, 375]) {
    await withPage(t, browser.ctx, { hash: '#quiz', width, height: 800 }, async (page) => {
      await shot(page, `quiz-question-${width}`);
      await page.locator('#quizBody .qo').first().click();
      await shot(page, `quiz-answered-${width}`);
      const wider = await page.evaluate(() => document.documentElement.scrollWidth > window.innerWidth);
      assert.equal(wider, false, `${width}px: no sideways scroll`);
    });
  }
});
