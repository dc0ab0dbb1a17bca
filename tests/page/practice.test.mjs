// The Practice tab: a student works through CO2 step by step, with the
// mouse and with the keyboard alone, to a correct drawing and a wrong one,
// hearing each change; progress survives a reload and is reset.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, withPage } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Returns what the last change to the editor announced.
const said = (page) => page.textContent('#prS3 [aria-live]');

// Starts practice on CO2 as typed, gets the electron count and the central
// atom right, and returns once the editor shows.
async function toEditor(page) {
  await page.fill('#prIn', 'CO2');
  await page.press('#prIn', 'Enter');
  await page.fill('#prCount', '18');
  await page.press('#prCount', 'Enter');
  assert.equal(await page.textContent('#prCountFb'), 'Not yet. Check how many valence electrons O has: for a main-group element it is the last digit of its group number.');
  await page.fill('#prCount', '16');
  await page.press('#prCount', 'Enter');
  assert.equal(await page.textContent('#prCountFb'), 'Right: 4 (C) + 2 × 6 (O) = 16 electrons.');
  await page.click('.prpick[data-el="O"]');
  assert.equal(await page.textContent('#prPickFb'), 'Not yet. There are 2 O atoms; the central atom is usually one that occurs once.');
  await page.click('.prpick[data-el="C"]');
  await page.waitForSelector('#prS3 .edsvg');
}

// Clicks a bond: its wide clear line takes the click, though a level line
// has a box of no height, which Playwright would wait on as hidden.
const bond = (page, sel) => page.locator(sel).click({ force: true });

// Returns the grade shown and what was announced with it.
const result = async (page) => [await page.textContent('#prResult'), await page.textContent('#prSay')];

test('by mouse: a correct CO2, then a wrong one, each change announced', async (t) => {
  await withPage(t, browser.ctx, { hash: '#practice' }, async (page) => {
    await toEditor(page);
    assert.equal(await page.textContent('#prS3 .edcount'), 'Placed 4 of 16 electrons.', 'single bonds to start');
    // Atoms C, O1, O2, then the bonds C–O1 and C–O2.
    await bond(page, '#prS3 [data-i="3"] .edhit');
    assert.equal(await said(page), 'Bond C–O1: double. Placed 6 of 16 electrons.');
    await bond(page, '#prS3 [data-i="4"] .edhit');
    for (const i of [1, 2]) {
      await page.click(`#prS3 [data-i="${i}"] .edring`);
      await page.click('#prS3 [data-do="lp+"]');
      await page.click('#prS3 [data-do="lp+"]');
    }
    assert.equal(await said(page), 'O2: 2 lone pairs. Placed 16 of 16 electrons.');
    await page.click('#prCheck');
    assert.deepEqual(await result(page), ['Correct. This is a correct Lewis structure of CO2.', 'Correct. This is a correct Lewis structure of CO2.']);

    // O1≡C–O2 with O2's third lone pair: every electron placed, charges left at 0.
    await bond(page, '#prS3 [data-i="3"] .edhit');
    assert.equal(await said(page), 'Bond C–O1: triple. Placed 18 of 16 electrons.');
    await bond(page, '#prS3 [data-i="4"] .edhit');
    await bond(page, '#prS3 [data-i="4"] .edhit');
    await bond(page, '#prS3 [data-i="4"] .edhit');
    assert.equal(await said(page), 'Bond C–O2: single. Placed 16 of 16 electrons.');
    await page.click('#prS3 [data-i="1"] .edring');
    await page.click('#prS3 [data-do="lp-"]');
    await page.click('#prS3 [data-i="2"] .edring');
    await page.click('#prS3 [data-do="lp+"]');
    await page.click('#prHint');
    assert.deepEqual(await result(page), [
      'Hint:O1: The formal charge entered on O does not fit its electrons: FC = valence electrons − lone-pair electrons − bonds.',
      'Hint: O1: The formal charge entered on O does not fit its electrons: FC = valence electrons − lone-pair electrons − bonds.',
    ]);
    assert.equal(await page.locator('#prS3 .edi.bad').count(), 1, 'the atom at fault is ringed');
    await page.selectOption('#prFc select[data-i="1"]', '1');
    await page.selectOption('#prFc select[data-i="2"]', '-1');
    await page.click('#prCheck');
    assert.equal((await result(page))[1], 'Not yet. O1, O2: This structure has formal charges of +1 and −1 where a structure with none exists.');
    await page.click('#prShow');
    assert.match(await page.textContent('#prResult'), /The builder's structure/);
    assert.equal(await page.locator('#prResult svg.lsvg').count() >= 1, true, 'the answer is drawn');
    // The answer's drawing follows the partial-charge switch at once, the switch keeping the focus.
    const deltas = () => page.evaluate(() => [...document.querySelectorAll('#prResult svg.lsvg text')]
      .filter((e) => e.textContent.startsWith('δ')).length);
    assert.equal(await deltas(), 0);
    await page.locator('#prResult input[data-show="charges"]').check();
    assert.ok(await deltas() >= 3, 'δ+ on C and δ− on each O');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.show), 'charges');
    await page.locator('#prResult input[data-show="charges"]').uncheck();
    assert.equal(await deltas(), 0);
  });
});

test('by keyboard alone: arrows, 1 to 3, L, Shift+L and . to a correct CO2', async (t) => {
  await withPage(t, browser.ctx, { hash: '#practice' }, async (page) => {
    await page.focus('#prIn');
    await page.keyboard.type('CO2');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Tab');
    await page.keyboard.type('16');
    await page.keyboard.press('Enter');
    // The first atom to pick takes the focus; C is first in CO2.
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'C: 0 lone pairs', 'the editor has the focus');
    const keys = async (...list) => { for (const k of list) await page.keyboard.press(k); };
    await keys('ArrowRight', 'L', 'L', '.');
    assert.equal(await said(page), 'O1: 2 lone pairs and an unpaired electron. Placed 9 of 16 electrons.');
    await keys('.', 'L', 'Shift+L');
    assert.equal(await said(page), 'O1: 2 lone pairs. Placed 8 of 16 electrons.');
    await keys('ArrowRight', 'L', 'L', 'ArrowRight', '3', '2', 'ArrowRight', '2');
    assert.equal(await said(page), 'Bond C–O2: double. Placed 16 of 16 electrons.');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Bond C–O2: double');
    await keys('ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowLeft');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Bond C–O2: double', 'the arrows go round');
    // On through the editor's buttons and the formal charges to Check.
    for (let k = 0; k < 20 && await page.evaluate(() => document.activeElement.id) !== 'prCheck'; k++) await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    assert.equal((await result(page))[1], 'Correct. This is a correct Lewis structure of CO2.');
  });
});

test('progress is kept across a reload and cleared by Reset progress', async (t) => {
  await withPage(t, browser.ctx, { hash: '#practice' }, async (page) => {
    await page.click('#prReset');
    await page.click('#prL1');
    assert.match(await page.textContent('#prHead'), /^Draw CO2 \(Multiple bonds, 1 of 4\)$/);
    await page.fill('#prCount', '16');
    await page.press('#prCount', 'Enter');
    await page.click('.prpick[data-el="C"]');
    for (const k of [3, 4]) await bond(page, `#prS3 [data-i="${k}"] .edhit`);
    for (const i of [1, 2]) {
      await page.click(`#prS3 [data-i="${i}"] .edring`);
      await page.click('#prS3 [data-do="lp+"]');
      await page.click('#prS3 [data-do="lp+"]');
    }
    // At this level the formal charges shown are the drawing's own.
    assert.equal(await page.textContent('#prFc'), 'C 0O1 0O2 0');
    await page.click('#prCheck');
    assert.equal(await page.textContent('#prNext'), 'Next: HCN');
    const tally = async () => [await page.textContent('#prTally'), await page.textContent('#prL1 .prn')];
    assert.deepEqual(await tally(), ['Drawn: 1 of 24 level formulas.', '1 of 4']);
    await page.reload();
    assert.deepEqual(await tally(), ['Drawn: 1 of 24 level formulas.', '1 of 4'], 'after a reload');
    await page.click('#prL1');
    assert.match(await page.textContent('#prHead'), /^Draw HCN/, 'the level goes on where it was left');
    await page.click('#prReset');
    assert.deepEqual(await tally(), ['Drawn: 0 of 24 level formulas.', '0 of 4']);
    await page.reload();
    assert.deepEqual(await tally(), ['Drawn: 0 of 24 level formulas.', '0 of 4'], 'reset survives a reload');
  });
});

test('a formula with no structure to practise gets the builder\'s message', async (t) => {
  await withPage(t, browser.ctx, { hash: '#practice' }, async (page) => {
    for (const [typed, message] of [['NaCl', /NaCl is ionic/], ['Xq2', /Xq/], ['<b>x</b>', /./]]) {
      await page.fill('#prIn', typed);
      await page.press('#prIn', 'Enter');
      assert.match(await page.textContent('#prBody .err'), message, typed);
    }
    assert.equal(await page.locator('#prBody b').count(), 0, 'typed markup stays text');
  });
});
