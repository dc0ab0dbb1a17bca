// The page used with the keyboard alone, wide and on a phone: every stop of
// the Tab order is named, ringed and in sight (not under the sticky header),
// the tabs open by Enter, and a quiz runs from its tab to its score.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, withPage } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Returns the focused control: a short key, its accessible name as the
// browser computes it, whether a focus outline is drawn and whether some of
// it shows (a tab at the edge of the strip may be half scrolled in), not
// hidden under the sticky header or another layer.
async function focused(page) {
  const snap = await page.locator(':focus').ariaSnapshot();
  const name = (snap.match(/^- \w+ "(.*?)"/) || [])[1] || '';
  const el = await page.evaluate(() => {
    const a = document.activeElement;
    const cs = getComputedStyle(a);
    const r = a.getBoundingClientRect();
    const y = r.top + r.height / 2;
    const shows = [0.25, 0.5, 0.75].some((f) => {
      const top = document.elementFromPoint(r.left + f * r.width, y);
      return !!top && (top === a || a.contains(top));
    });
    return {
      key: a.id || a.dataset.tab || a.dataset.f || a.className,
      ring: cs.outlineStyle !== 'none' && parseFloat(cs.outlineWidth) >= 2,
      inSight: shows,
    };
  });
  return { ...el, name };
}

// Presses Tab (or Shift+Tab) until the focused control's key is want, checking
// every stop on the way; returns the keys passed.
async function tabTo(page, want, back = false) {
  const keys = [];
  for (let k = 0; k < 40; k++) {
    await page.keyboard.press(back ? 'Shift+Tab' : 'Tab');
    const f = await focused(page);
    assert.ok(f.name, `${f.key}: has an accessible name`);
    assert.ok(f.ring, `${f.key}: shows a focus ring`);
    assert.ok(f.inSight, `${f.key}: is in sight`);
    keys.push(f.key);
    if (f.key === want) return keys;
  }
  throw new Error(`${want} not reached by ${back ? 'Shift+Tab' : 'Tab'}: ${keys.join(' ')}`);
}

const TABS = ['build', 'steps', 'fc', 'res', 'exc', 'chains', 'eq', 'quiz'];

test('the keyboard alone reaches the formula, opens tabs and takes a quiz to its score', async (t) => {
  for (const width of [1280, 320]) {
    await withPage(t, browser.ctx, { width, height: 640 }, async (page) => {
      assert.deepEqual(await tabTo(page, 'lIn'), [...TABS, 'dlBtn', 'lIn'], `${width}px: header, then input`);
      await page.keyboard.press('Control+A');
      await page.keyboard.type('NO3^-');
      assert.match(await page.textContent('#lOut'), /3 equivalent structures/, `${width}px: typed result`);
      const exs = await tabTo(page, 'SCN^-');
      assert.equal(exs.length, 18, `${width}px: the 18 examples follow the input`);
      await page.keyboard.press('Enter');
      assert.equal(await page.inputValue('#lIn'), 'SCN^-', `${width}px: Enter presses an example`);

      await tabTo(page, 'quiz', true);
      await page.keyboard.press('Enter');
      assert.equal(await page.evaluate(() => location.hash), '#quiz');
      assert.equal(await page.isVisible('#pane-quiz'), true, `${width}px: Enter opens the quiz`);
      await tabTo(page, 'qo');
      for (let q = 0; q < 10; q++) {
        await page.keyboard.press('Enter');
        const next = await focused(page);
        assert.ok(next.ring && next.inSight && /^(Next question →|See score)$/.test(next.name),
          `${width}px question ${q + 1}: focus on "${next.name}"`);
        await page.keyboard.press('Enter');
      }
      assert.match(await page.textContent('#quizBody h3'), /^Score: \d+ \/ 10$/);
      const again = await focused(page);
      assert.deepEqual([again.key, again.name, again.ring], ['qAgain', 'New quiz', true], `${width}px: score`);
    });
  }
});
