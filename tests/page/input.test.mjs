// Forgiving input: the button that takes another reading of a typed
// formula (by mouse and keyboard, announced politely), the quiet hint while
// a formula or equation is still being typed, and names in both views.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { enter, launch, withPage } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Returns what the builder shows: the suggestion's text and button, any
// error, hint and name line, the drawing's label, the live summary, the
// input's value and whether it has the focus.
const readBuilder = (page) => page.evaluate(() => {
  const out = document.getElementById('lOut');
  const text = (sel) => [...out.querySelectorAll(sel)].map((e) => e.textContent);
  return {
    sugg: text('.sugg'),
    button: text('.sgb'),
    err: text('.err'),
    hint: text('.hint'),
    name: text('.lname'),
    svg: out.querySelector('svg') ? out.querySelector('svg').getAttribute('aria-label') : '',
    say: document.getElementById('lSay').textContent,
    value: document.getElementById('lIn').value,
    focused: document.activeElement.id,
  };
});

const CASE_WHY = 'Element symbols are a capital letter, then any second letter in lower case.';

test('a recased reading replaces the message; its button takes it by mouse, Enter or Space', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const rows = [
      // typed, how the button is pressed, its text, the formula drawn
      ['h2o', 'click', 'Use H2O', 'H2O'],
      ['CL2', 'Enter', 'Use Cl2', 'Cl2'],
      ['so42-', 'Space', 'Use SO42−', 'SO42-'],
    ];
    for (const [typed, press, button, f] of rows) {
      const got = await enter(page, typed, readBuilder);
      assert.deepEqual([got.err, got.button, got.svg], [[], [button], ''], typed);
      assert.equal(got.sugg[0], `Did you mean ${button.slice(4)}? ${CASE_WHY} ${button}`, typed);
      assert.equal(got.say, `Did you mean ${f}? ${CASE_WHY}`, `${typed}: announced`);
      if (press === 'click') {
        await page.click('.sgb');
      } else {
        await page.focus('.sgb');
        await page.keyboard.press(press);
      }
      const after = await readBuilder(page);
      assert.deepEqual([after.value, after.focused, after.sugg, after.err], [f, 'lIn', [], []], `${typed}: taken by ${press}`);
      assert.match(after.svg, new RegExp(`^Lewis structure of ${f.replace(/[+^]/g, '\\$&')}$`), typed);
    }
    const live = await page.evaluate(() => document.getElementById('lSay').getAttribute('aria-live'));
    assert.equal(live, 'polite');
  });
});

test('a likelier reading sits beside what was typed, drawn or refused', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const co2 = await enter(page, 'Co2', readBuilder);
    assert.deepEqual(co2.err, ['Co is not supported (main-group elements only).']);
    assert.deepEqual(co2.sugg, ['Co is cobalt; did you mean CO₂, carbon dioxide? Use CO2']);
    await page.click('.sgb');
    const after = await readBuilder(page);
    assert.deepEqual([after.value, after.name, after.svg], ['CO2', ['CO2 — carbon dioxide'], 'Lewis structure of CO2']);
  });
});

test('names are drawn as their formula and what is drawn is named', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const rows = [
      ['water', ['H2O — water'], 'Lewis structure of H2O'],
      ['Sulphate ion', ['SO42− — sulfate'], 'Lewis structure of SO4^2-'],
      ['NH3', ['NH3 — ammonia'], 'Lewis structure of NH3'],
      ['PCl5', ['PCl5 — phosphorus pentachloride'], 'Lewis structure of PCl5'],
      ['ClO2', [], 'Lewis structure of ClO2'],
    ];
    for (const [typed, name, svg] of rows) {
      const got = await enter(page, typed, readBuilder);
      assert.deepEqual([got.name, got.svg, got.err], [name, svg, []], typed);
    }
  });
});

// Types text key by key into an input, recording every class of paragraph
// the output shows on the way; returns them per key.
async function typeWatching(page, input, output, text) {
  await page.fill(input, '');
  await page.focus(input);
  const seen = [];
  for (const ch of text) {
    await page.keyboard.type(ch);
    seen.push(await page.evaluate((sel) => [...document.querySelectorAll(`${sel} > p`)].map((p) => p.className), output));
  }
  return seen;
}

test('while a formula or equation is typed the output shows a quiet hint, never a red message', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const builder = await typeWatching(page, '#lIn', '#lOut', 'SO4^2-');
    assert.ok(builder.every((classes) => !classes.includes('err')), JSON.stringify(builder));
    assert.deepEqual(builder.slice(3, 5), [['hint'], ['hint']], 'SO4^ and SO4^2');
    const hint = await enter(page, 'SO4(2', readBuilder);
    assert.deepEqual([hint.hint, hint.err, hint.say], [['Keep typing: this is the start of a formula.'], [], '']);
    const style = await page.evaluate(() => {
      const p = document.querySelector('#lOut .hint');
      return { color: getComputedStyle(p).color, role: p.getAttribute('role') };
    });
    assert.deepEqual(style, { color: 'rgb(93, 103, 120)', role: null }, 'muted, not an alert');
    // Text no ending can mend is refused at once.
    const bad = await enter(page, 'SO4$', readBuilder);
    assert.deepEqual([bad.hint, bad.err], [[], ['Unexpected "$" in SO4$']]);

    await page.evaluate(() => window.LW.open('eq'));
    const eq = await typeWatching(page, '#eqIn', '#eqOut', 'H2 + O2 --> H2O');
    const ends = eq.map((classes, k) => [('H2 + O2 --> H2O').slice(0, k + 1), classes.includes('err') ? 'err' : classes.join(' ')]);
    for (const prefix of ['H2', 'H2 +', 'H2 + O2', 'H2 + O2 -', 'H2 + O2 --', 'H2 + O2 -->']) {
      assert.deepEqual(ends.find(([p]) => p === prefix), [prefix, 'hint'], prefix);
    }
    const result = await page.evaluate(() => [document.querySelector('#eqOut .eqbig').textContent, document.getElementById('eqSay').textContent]);
    assert.deepEqual(result, ['2H2 + O2 → 2H2O', '2H2 + O2 → 2H2O']);
    const hints = await page.evaluate(async () => {
      const said = [];
      for (const text of ['H2 + O2 H2O', 'H2 + O2 ->']) {
        const input = document.getElementById('eqIn');
        input.value = text;
        input.dispatchEvent(new Event('input', { bubbles: true }));
        said.push([document.querySelector('#eqOut .hint').textContent, document.getElementById('eqSay').textContent]);
      }
      return said;
    });
    assert.deepEqual(hints, [['Keep typing: an arrow (->) and the products come next.', ''],
      ['Keep typing: this is the start of an equation.', '']]);
  });
});

test('the Equations view reads names, says what each stands for, and keeps an equilibrium arrow', async (t) => {
  await withPage(t, browser.ctx, { hash: '#eq' }, async (page) => {
    const read = (p) => p.evaluate(() => [...document.querySelectorAll('#eqOut > p')].slice(0, 2).map((e) => e.textContent));
    assert.deepEqual(await enter(page, 'methane + oxygen -> carbon dioxide + water', read, '#eqIn'), [
      'Read as formulas: methane is CH4, oxygen is O2, carbon dioxide is CO2, water is H2O.', 'CH4 + 2O2 → CO2 + 2H2O']);
    assert.deepEqual((await enter(page, 'N2 + H2 <=> NH3', read, '#eqIn'))[0], 'N2 + 3H2 ⇌ 2NH3');
  });
});
