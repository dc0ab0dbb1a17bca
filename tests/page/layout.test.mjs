// The header's layout on narrow and wide screens, with a screenshot of each,
// and where the open Download menu lands.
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
  return {
    h1: box('.hwrap h1'), tabs: box('nav.tabs'), dl: box('#dlBtn'), wrap: box('.hwrap'),
    spanShown: document.querySelector('.hwrap h1 span').getClientRects().length > 0,
    stripScrolls: nav.scrollWidth > nav.clientWidth,
    pageWider: document.documentElement.scrollWidth > window.innerWidth,
  };
});

test('narrow screens hide the heading span and give the tabs a row of their own', async (t) => {
  await withPage(t, browser.ctx, { width: 375, height: 700 }, async (page) => {
    const m = await measure(page);
    assert.equal(m.spanShown, false, 'span hidden');
    assert.ok(m.tabs.top >= Math.max(m.h1.bottom, m.dl.bottom), 'tabs below the title and button');
    assert.ok(m.tabs.width >= m.wrap.width - 2 * 10 - 1, 'tabs span the header');
    assert.ok(m.stripScrolls, 'the strip scrolls sideways');
    assert.equal(m.pageWider, false, 'the page itself does not scroll sideways');
    await shot(page, 'shell-375');
  });
});

test('wide screens keep the title, tabs and Download button on one row', async (t) => {
  for (const width of [1000, 1280]) {
    await withPage(t, browser.ctx, { width, height: 800 }, async (page) => {
      const m = await measure(page);
      assert.equal(m.spanShown, true, `${width}px: span shown`);
      for (const [a, b] of [['h1', 'tabs'], ['tabs', 'dl']]) {
        assert.ok(m[a].right <= m[b].left && m[a].bottom > m[b].top && m[b].bottom > m[a].top,
          `${width}px: ${a} beside ${b}`);
      }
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
