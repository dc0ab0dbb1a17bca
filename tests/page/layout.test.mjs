// The header's layout on narrow and wide screens, with a screenshot of each,
// the tab strip's room for ten tabs, which wrap into rows where they do not
// fit, and where the open Download menu lands.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, withPage, shot } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Returns the header's boxes and whether the tab strip and page overflow.
const measure = (page) => page.evaluate(() => {
  const box = (sel) => {
    const r = document.querySelector(sel).getBoundingClientRect();
    return { top: r.top, bottom: r.bottom, left: r.left, right: r.right, width: r.width };
  };
  const nav = document.querySelector('nav.tabs');
  const tabs = [...document.querySelectorAll('.tab')].map((b) => b.getBoundingClientRect());
  return {
    h1: box('.hwrap h1'), tabs: box('nav.tabs'), dl: box('#dlBtn'), wrap: box('.hwrap'),
    spanShown: document.querySelector('.hwrap h1 span').getClientRects().length > 0,
    stripScrolls: nav.scrollWidth > nav.clientWidth,
    tabsInSight: tabs.every((r) => r.left >= 0 && r.right <= window.innerWidth && r.width > 0),
    tabRows: new Set(tabs.map((r) => Math.round(r.top))).size,
    pageWider: document.documentElement.scrollWidth > window.innerWidth,
  };
});

test('phones hide the heading span and wrap every tab into sight below the title', async (t) => {
  for (const width of [375, 320]) {
    await withPage(t, browser.ctx, { width, height: 700 }, async (page) => {
      const m = await measure(page);
      assert.equal(m.spanShown, false, `${width}px: span hidden`);
      assert.ok(m.tabs.top >= Math.max(m.h1.bottom, m.dl.bottom), `${width}px: tabs below the title and button`);
      assert.ok(m.tabs.width >= m.wrap.width - 2 * 10 - 1, `${width}px: tabs span the header`);
      assert.deepEqual([m.stripScrolls, m.tabsInSight, m.pageWider], [false, true, false],
        `${width}px: every tab in sight, nothing scrolls sideways`);
      assert.ok(m.tabRows <= 4, `${width}px: ${m.tabRows} rows of tabs`);
      // The Download button is a plain one here, not the header's loudest.
      assert.equal(await page.$eval('#dlBtn', (b) => getComputedStyle(b).backgroundColor),
        await page.$eval('#themeBtn', (b) => getComputedStyle(b).backgroundColor), `${width}px: Download is secondary`);
      if (width === 375) await shot(page, 'shell-375');
    });
  }
});

// The strip is built for ten tabs: those it lacks are added before the quiz.
const TEN = [['shapes', 'VSEPR shapes'], ['eq', 'Equations'], ['practice', 'Practice']];
const fillStrip = (page) => page.evaluate((more) => {
  const quiz = document.querySelector('.tab[data-tab="quiz"]');
  for (const [key, label] of more) {
    if (!document.querySelector(`.tab[data-tab="${key}"]`)) {
      quiz.insertAdjacentHTML('beforebegin', `<button class="tab" data-tab="${key}">${label}</button>`);
    }
  }
  return document.querySelectorAll('.tab').length;
}, TEN);

test('wide screens put the title and Download button on one row and every tab in sight below', async (t) => {
  for (const width of [1000, 1280, 1600]) {
    await withPage(t, browser.ctx, { width, height: 800 }, async (page) => {
      assert.equal(await fillStrip(page), 10);
      const m = await measure(page);
      assert.equal(m.spanShown, true, `${width}px: span shown`);
      assert.ok(m.h1.right <= m.dl.left && m.h1.bottom > m.dl.top && m.dl.bottom > m.h1.top,
        `${width}px: title beside the button`);
      assert.ok(m.tabs.top >= Math.max(m.h1.bottom, m.dl.bottom), `${width}px: tabs below them`);
      // Nothing of the strip is ever out of sight; from 1280px it is one row.
      assert.deepEqual([m.stripScrolls, m.tabsInSight], [false, true], `${width}px: all ten tabs in sight`);
      if (width >= 1280) assert.equal(m.tabRows, 1, `${width}px: one row of tabs`);
      assert.equal(m.pageWider, false, `${width}px: no sideways scroll`);
      if (width === 1280) await shot(page, 'shell-1280');
    });
  }
});

test('the open Download menu stays on the screen however the header wraps', async (t) => {
  // 320 and 375: narrow; 700 and 900: the header on three rows; 1280: one row.
  for (const width of [320, 375, 700, 900, 1280]) {
    await withPage(t, browser.ctx, { width, height: 600 }, async (page) => {
      await page.click('#dlBtn');
      const r = await page.evaluate(() => {
        const m = document.getElementById('dlMenu').getBoundingClientRect();
        return { left: m.left, right: m.right, inner: window.innerWidth };
      });
      assert.ok(r.left >= 0 && r.right <= r.inner, `${width}px: menu from ${r.left} to ${r.right}`);
      if (width === 375) await shot(page, 'menu-375');
    });
  }
});
