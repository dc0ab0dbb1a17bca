// The quiz in the page: a whole quiz answered right and wrong with the score
// moving at each answer, the end's one button and its review whose links
// open the builder and the Equations view, the topic choice, #quiz=SEED,
// a reload resuming, best scores and their reset, the keyboard, and how a
// quiz and its review look wide and narrow. What each question asks and
// answers is checked in tests/engine/quiz.test.mjs.
/* global LEW */
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, withPage, shot } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Forgets what earlier tests kept in the browser and opens the page afresh
// at hash; returns nothing.
async function fresh(page, hash) {
  await page.evaluate(() => localStorage.clear());
  await page.goto(page.url().replace(/#.*$/, '') + hash);
  await page.reload();
}

// Returns what the quiz pane shows: the progress line, the question, the
// options (text, disabled, marks), the feedback, the score, the review's
// items and which buttons are visible.
const view = (page) => page.evaluate(() => {
  const body = document.getElementById('quizBody');
  const text = (sel) => body.querySelector(sel)?.textContent ?? null;
  return {
    tab: document.querySelector('.tab.on')?.dataset.tab,
    progress: text('#qProg'),
    q: body.querySelector('#qText')?.innerHTML ?? null,
    opts: [...body.querySelectorAll('.qo')].map((b) => ({ text: b.textContent, disabled: b.disabled, cls: b.className.replace('qo', '').trim() })),
    fb: text('.qfb p'),
    score: text('#qScore'),
    review: [...body.querySelectorAll('.qri')].length,
    topics: Boolean(document.getElementById('quizTopic').offsetParent),
    buttons: [...document.querySelectorAll('#pane-quiz button')].filter((b) => b.offsetParent).map((b) => b.textContent),
  };
});

// Returns the questions of the quiz of a seed and topic, as the engine makes them.
const questionsOf = (page, seed, topic) => page.evaluate(([s, t]) => LEW.quiz(s, t).questions, [seed, topic]);

// Clicks the right option of question q, or a wrong one; a Draw-it
// question is drawn right from the keyboard, or left as its skeleton, and
// checked. Returns nothing.
async function choose(page, q, right) {
  if (q.kind === 'draw') {
    if (right) {
      await page.focus('#quizBody .edi[tabindex="0"]');
      await drawByKeys(page, q.text);
    }
    await page.click('#qCheck');
    return;
  }
  const k = q.o.findIndex((o) => (o === q.a) === right);
  await page.locator('#quizBody .qo').nth(k).click();
}

test('a quiz of ten: the score moves as each answer is chosen, and the end has one New quiz and a review of ten', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    await fresh(page, '#quiz=4321');
    const qs = await questionsOf(page, 4321, 'all');
    let score = 0;
    for (let i = 0; i < 10; i++) {
      const v0 = await view(page);
      assert.equal(v0.tab, 'quiz');
      assert.equal(v0.q, qs[i].q, `question ${i + 1} is the engine's`);
      assert.equal(v0.progress, `Question ${i + 1} of 10 · Score ${score}`);
      assert.equal(v0.topics, i === 0, 'the topic choice stands above the first question only');
      const right = i % 3 !== 0;
      await choose(page, qs[i], right);
      if (right) score++;
      const v = await view(page);
      assert.equal(v.progress, `Question ${i + 1} of 10 · Score ${score}`, `question ${i + 1}: the score moves at once`);
      if (qs[i].kind === 'draw') {
        assert.ok(right ? v.fb === 'Correct. ' + qs[i].why : v.fb.startsWith('Not quite: '), v.fb);
      } else {
        assert.ok(v.opts.every((o) => o.disabled));
        assert.equal(v.opts.find((o) => o.text === qs[i].a).cls, 'ok');
        assert.ok(v.fb.startsWith(right ? 'Correct. ' : `Not quite: the answer is ${qs[i].a}. `) && v.fb.endsWith(qs[i].why), v.fb);
      }
      await page.click('#quizBody .qfb button');
    }
    const end = await view(page);
    assert.equal(end.score, `Score: ${score} / 10`);
    assert.deepEqual(end.buttons.filter((b) => b === 'New quiz'), ['New quiz'], 'one New quiz button');
    assert.equal(end.review, 10);
    const items = await page.$$eval('#quizBody .qri', (lis) => lis.map((li) => li.textContent));
    items.forEach((text, k) => {
      const draw = qs[k].kind === 'draw';
      assert.ok(text.includes(draw ? 'Your drawing (' : 'Your answer: ') && text.includes(qs[k].why), `review ${k + 1}`);
      assert.equal(text.includes(`The answer: ${qs[k].a}`), k % 3 === 0 && !draw, `review ${k + 1}: the right answer under a wrong one`);
    });
    // Every link opens its species in the builder or its equation in the
    // Equations view, with a result and no message; the review waits.
    for (let k = 0; k < 10; k++) {
      await page.locator('#quizBody .qlink').nth(k).click();
      const opened = await page.evaluate(() => ({
        tab: document.querySelector('.tab.on').dataset.tab,
        build: document.getElementById('lIn').value,
        eq: document.getElementById('eqIn').value,
        err: Boolean(document.querySelector('#lOut .err, #eqOut .err')),
        focus: document.activeElement.id,
      }));
      const want = qs[k].tab === 'eq' ? { tab: 'eq', eq: qs[k].text, focus: 'eqIn' } : { tab: 'build', build: qs[k].text, focus: 'lIn' };
      assert.deepEqual({ tab: opened.tab, [want.tab === 'eq' ? 'eq' : 'build']: opened[want.tab === 'eq' ? 'eq' : 'build'], focus: opened.focus },
        want, `link ${k + 1}`);
      assert.equal(opened.err, false, `link ${k + 1}: ${qs[k].text} shows a result`);
      await page.click('.tab[data-tab="quiz"]');
      assert.equal((await view(page)).review, 10, 'the review is still there');
    }
    await page.click('#qAgain');
    const again = await view(page);
    assert.equal(again.progress, 'Question 1 of 10 · Score 0');
    assert.deepEqual(again.buttons.filter((b) => b === 'New quiz'), ['New quiz']);
  });
});

test('every species a question can link to is drawn by the builder, every equation worked by the Equations view', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const refused = await page.evaluate(() => {
      const out = [];
      // Returns the message the input's view shows for text, or null.
      const shown = (input, output, text) => {
        const el = document.getElementById(input);
        el.value = text;
        el.dispatchEvent(new Event('input', { bubbles: true }));
        return document.querySelector(`#${output} .err`)?.textContent ?? null;
      };
      for (const kind of LEW.QUIZ_KINDS) {
        for (const text of kind.entries) {
          const err = kind.tab === 'eq' ? shown('eqIn', 'eqOut', text) : shown('lIn', 'lOut', text);
          if (err) out.push(`${kind.id} ${text}: ${err}`);
        }
      }
      return out;
    });
    assert.deepEqual(refused, []);
  });
});

test('a reload resumes the quiz at its first question not answered; a finished one leaves its best score, which Reset clears', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    await fresh(page, '#quiz');
    const seed = await page.evaluate(() => JSON.parse(localStorage.getItem('kvh-lewis-quiz')).seed);
    const qs = await questionsOf(page, seed, 'all');
    await choose(page, qs[0], true);
    await page.click('#quizBody .qfb button');
    await choose(page, qs[1], false);
    await page.reload();
    const v = await view(page);
    assert.deepEqual([v.tab, v.q, v.progress, v.topics], ['quiz', qs[2].q, 'Question 3 of 10 · Score 1', false]);
    for (let i = 2; i < 10; i++) {
      await choose(page, qs[i], true);
      await page.click('#quizBody .qfb button');
    }
    assert.equal((await view(page)).score, 'Score: 9 / 10');
    assert.equal(await page.textContent('#quizBest'), 'Best scores: all topics 9 / 10.');
    await page.reload();
    const next = await view(page);
    assert.equal(next.progress, 'Question 1 of 10 · Score 0', 'a finished quiz is not resumed');
    assert.equal(await page.textContent('#quizBest'), 'Best scores: all topics 9 / 10.');
    await page.click('#quizReset');
    assert.equal(await page.textContent('#quizBest'), 'Your best score for each topic is kept in this browser.');
    assert.equal(await page.evaluate(() => localStorage.getItem('kvh-lewis-quiz-best')), null);
  });
});

test('#quiz=SEED-topic makes the same quiz anywhere; a topic chosen above the first question makes a quiz of it', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    await fresh(page, '#quiz=77-shapes');
    const qs = await questionsOf(page, 77, 'shapes');
    assert.equal((await view(page)).q, qs[0].q);
    assert.equal(await page.$eval('#quizTopic input:checked', (i) => i.value), 'shapes');
    // A second tab, and a fragment set while the page is open, make it too.
    const other = await browser.ctx.newPage();
    await other.goto(page.url());
    assert.equal(await other.$eval('#qText', (h) => h.innerHTML), qs[0].q);
    await other.close();
    await page.click('.tab[data-tab="build"]');
    await page.evaluate(() => { location.hash = '#quiz=77-shapes'; });
    await page.waitForFunction(() => document.querySelector('.tab.on').dataset.tab === 'quiz');
    assert.equal((await view(page)).q, qs[0].q);
    await page.check('#quizTopic input[value="equations"]');
    const saved = await page.evaluate(() => JSON.parse(localStorage.getItem('kvh-lewis-quiz')));
    assert.equal(saved.topic, 'equations');
    const eq = await questionsOf(page, saved.seed, 'equations');
    assert.equal((await view(page)).q, eq[0].q);
    assert.ok(eq.every((q) => q.topic === 'equations'));
  });
});

test('options are buttons used from the keyboard', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    await fresh(page, '#quiz');
    const active = () => page.evaluate(() => {
      const a = document.activeElement;
      return a.tagName + (a.id ? '#' + a.id : '') + '.' + a.className + ':' + a.textContent;
    });
    const opts = (await view(page)).opts;
    await page.focus('#quizTopic input:checked');
    await page.keyboard.press('Tab');
    assert.equal(await active(), `BUTTON.qo:${opts[0].text}`);
    await page.keyboard.press('Space');
    let v = await view(page);
    assert.ok(v.opts.every((o) => o.disabled) && v.fb, 'Space answers');
    assert.ok(v.opts[0].cls !== '', 'the focused option was the one chosen');
    assert.equal(await active(), 'BUTTON.btn pri:Next question →');
    await page.keyboard.press('Enter');
    v = await view(page);
    assert.equal(v.progress.slice(0, 14), 'Question 2 of ');
    assert.equal(await active(), `BUTTON.qo:${v.opts[0].text}`);
  });
});

// Draws the builder's structure of text in the editor from the keyboard,
// the focus on the editor's selected atom: the arrows step through atoms
// then bonds, L adds a lone pair, "." an unpaired electron, a digit sets a
// bond. Returns nothing.
async function drawByKeys(page, text) {
  const { atoms, bonds, start } = await page.evaluate((t) => {
    const r = LEW.structure(t);
    return { atoms: r.atoms, bonds: r.bonds, start: LEW.task(t).centre ?? 0 };
  }, text);
  let at = start;
  const go = async (k) => {
    for (; at < k; at++) await page.keyboard.press('ArrowRight');
    for (; at > k; at--) await page.keyboard.press('ArrowLeft');
  };
  for (const [i, a] of atoms.entries()) {
    await go(i);
    for (let n = 0; n < a.lp; n++) await page.keyboard.press('l');
    if (a.odd) await page.keyboard.press('.');
  }
  for (const [k, b] of bonds.entries()) {
    await go(atoms.length + k);
    await page.keyboard.press(String(b.order));
  }
}

// Presses Tab until the focus is on the element of id, at most 12 times; returns nothing.
async function tabTo(page, id) {
  for (let n = 0; n < 12 && await page.evaluate(() => document.activeElement.id) !== id; n++) await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), id);
}

test('Draw-it questions from the keyboard: one drawn right and one left as its skeleton, the score at once, and the review', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    await fresh(page, '#quiz=31-lewis');
    const qs = await questionsOf(page, 31, 'lewis');
    const drawn = qs.flatMap((q, k) => (q.kind === 'draw' ? [k] : []));
    assert.equal(drawn.length, 2);
    let score = 0;
    for (let i = 0; i < 10; i++) {
      if (qs[i].kind !== 'draw') {
        await choose(page, qs[i], true);
        score++;
        await page.keyboard.press('Enter');
        continue;
      }
      const right = i === drawn[0];
      const v = await view(page);
      assert.deepEqual([v.q, v.opts, v.progress], [qs[i].q, [], `Question ${i + 1} of 10 · Score ${score}`]);
      // The focus lands on the editor's selected atom, inside a group named
      // by the progress line and the question.
      assert.equal(await page.evaluate(() => document.activeElement.closest('.qdraw')?.getAttribute('aria-labelledby')), 'qProg qText');
      if (right) {
        await drawByKeys(page, qs[i].text);
        assert.match(await page.textContent('#quizBody .ed [aria-live]'), /Placed \d+ of \d+ electrons\.$/, 'the editor announces each change');
      }
      await tabTo(page, 'qCheck');
      await page.keyboard.press('Enter');
      if (right) score++;
      const after = await view(page);
      const first = await page.evaluate((t) => {
        const task = LEW.task(t);
        const e = LEW.grade(t, { atoms: task.atoms.map((a) => ({ el: a.el, lp: 0, odd: 0 })), bonds: task.bonds.map((b) => ({ ...b, order: 1 })) }).errors[0];
        return e.text;
      }, qs[i].text);
      assert.equal(after.progress, `Question ${i + 1} of 10 · Score ${score}`, 'the score moves at once');
      assert.ok(right ? after.fb === 'Correct. ' + qs[i].why : after.fb.startsWith('Not quite: ') && after.fb.endsWith(first), after.fb);
      assert.equal(await page.evaluate(() => [document.activeElement.textContent, document.querySelector('.qdraw').inert].join()),
        (i + 1 < 10 ? 'Next question →' : 'See score') + ',true');
      await page.keyboard.press('Enter');
    }
    assert.equal((await view(page)).score, `Score: ${score} / 10`);
    const items = await page.$$eval('#quizBody .qri', (lis) => lis.map((li) => ({ text: li.textContent, bad: li.classList.contains('bad') })));
    const [yes, no] = drawn.map((k) => items[k]);
    assert.ok(!yes.bad && yes.text.includes('Your drawing (right): ') && yes.text.includes(qs[drawn[0]].why), yes.text);
    assert.ok(no.bad && no.text.includes('Your drawing (not right): '), no.text);
    // The review's link opens the species drawn in the builder.
    await page.locator('#quizBody .qlink').nth(drawn[1]).click();
    assert.deepEqual(await page.evaluate(() => [document.querySelector('.tab.on').dataset.tab, document.getElementById('lIn').value]),
      ['build', qs[drawn[1]].text]);
  });
});

test('a whole quiz and its review, wide and narrow', async (t) => {
  for (const width of [1280, 375]) {
    await withPage(t, browser.ctx, { width, height: 800 }, async (page) => {
      await fresh(page, '#quiz=2026');
      const qs = await questionsOf(page, 2026, 'all');
      for (let i = 0; i < 10; i++) {
        if (i === 0) await shot(page, `quiz-question-${width}`);
        await choose(page, qs[i], i % 4 !== 1);
        if (i === 3) await shot(page, `quiz-answered-${width}`);
        await page.click('#quizBody .qfb button');
      }
      await shot(page, `quiz-review-${width}`);
      const wider = await page.evaluate(() => document.documentElement.scrollWidth > window.innerWidth);
      assert.equal(wider, false, `${width}px: no sideways scroll`);
    });
  }
});
