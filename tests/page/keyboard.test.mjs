// The page used with the keyboard alone, wide, on a phone and zoomed: every
// stop of the Tab order is named, ringed and in sight (not under the sticky
// header), the strip is one stop whose arrow keys open the tabs, and a quiz
// runs from its tab to its score, a Draw-it question checked as it starts.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, withPage } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Returns the focused control: a short key, its accessible name as the
// browser computes it, whether a focus outline is drawn and whether some of
// it shows (a tab at the edge of the strip may be half scrolled in, a pane
// may be taller than the window), not hidden under the sticky header or
// another layer.
async function focused(page) {
  const snap = await page.locator(':focus').ariaSnapshot();
  const name = (snap.match(/^- \w+ "(.*?)"/) || [])[1] || '';
  const el = await page.evaluate(() => {
    const a = document.activeElement;
    const cs = getComputedStyle(a);
    const r = a.getBoundingClientRect();
    const y = (Math.max(r.top, 0) + Math.min(r.bottom, window.innerHeight)) / 2;
    const shows = [0.25, 0.5, 0.75].some((f) => {
      const top = document.elementFromPoint(r.left + f * r.width, y);
      return !!top && (top === a || a.contains(top));
    });
    return {
      key: a.dataset.tab || a.id || a.dataset.f || a.className,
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

test('the keyboard alone reaches the formula, opens tabs and takes a quiz to its score', async (t) => {
  for (const width of [1280, 320]) {
    await withPage(t, browser.ctx, { width, height: 640 }, async (page) => {
      // On a phone the builder's hint, cut to one line, has its "more" button.
      const more = width === 320 ? ['more'] : [];
      assert.deepEqual(await tabTo(page, 'lIn'), ['build', 'themeBtn', 'sizeBtn', 'dlBtn', 'pane-build', ...more, 'lIn'],
        `${width}px: the selected tab, the looks, the menu, the pane, then the input`);
      await page.keyboard.press('Control+A');
      await page.keyboard.type('NO3^-');
      assert.match(await page.textContent('#lOut'), /3 equivalent structures/, `${width}px: typed result`);
      const exs = await tabTo(page, 'SCN^-');
      assert.equal(exs.length, 18, `${width}px: the 18 examples follow the input`);
      await page.keyboard.press('Enter');
      assert.equal(await page.inputValue('#lIn'), 'SCN^-', `${width}px: Enter presses an example`);

      await tabTo(page, 'build', true);
      // From the first tab, the left arrow goes round to the last.
      await page.keyboard.press('ArrowLeft');
      assert.equal((await focused(page)).key, 'quiz');
      assert.equal(await page.evaluate(() => location.hash), '#quiz');
      assert.equal(await page.isVisible('#pane-quiz'), true, `${width}px: the arrow opens the quiz`);
      await tabTo(page, 'qo');
      for (let q = 0; q < 10; q++) {
        // A Draw-it question starts on its editor; Tab leads on to Check.
        if (await page.locator('#qCheck').count()) await tabTo(page, 'qCheck');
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

// Zoomed to 200% and 400% of a 1280 × 720 and a 1280 × 1024 screen: going
// down the builder and back up with Tab and Shift+Tab, then through a quiz
// question, no control ever sits under the sticky header.
test('at 200% and 400% zoom the focused control is never under the sticky header', async (t) => {
  for (const [width, height] of [[640, 360], [320, 256]]) {
    await withPage(t, browser.ctx, { width, height }, async (page) => {
      await tabTo(page, 'SCN^-');
      await tabTo(page, 'build', true);
      await page.keyboard.press('End');
      await tabTo(page, 'qo');
      await page.keyboard.press('Enter');
      assert.equal((await focused(page)).inSight, true, `${width}px: Next in sight`);
      await tabTo(page, 'quiz', true);
    });
  }
});
