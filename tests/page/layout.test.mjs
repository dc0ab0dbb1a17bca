// The header's layout on narrow and wide screens, with a screenshot of each,
// the tab strip's room for ten tabs and its cue when they do not fit, and
// where the open Download menu lands.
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
      // From 1280px nothing of the strip is out of sight.
      if (width >= 1280) assert.equal(m.stripScrolls, false, `${width}px: all ten tabs in sight`);
      assert.equal(m.pageWider, false, `${width}px: no sideways scroll`);
      if (width === 1280) await shot(page, 'shell-1280');
    });
  }
});

// Returns how light (0 black to 255 white) the strip looks in the 3px at each
// of its ends, read from a screenshot.
async function stripEnds(page) {
  const clip = await page.evaluate(() => {
    const r = document.querySelector('nav.tabs').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  const png = await page.screenshot({ clip });
  return page.evaluate(async (src) => {
    const img = new Image();
    img.src = src;
    await img.decode();
    const g = Object.assign(document.createElement('canvas'), { width: img.width, height: img.height })
      .getContext('2d');
    g.drawImage(img, 0, 0);
    const light = (x) => {
      const d = g.getImageData(x, 0, 3, img.height).data;
      let s = 0;
      for (let i = 0; i < d.length; i += 4) s += (d[i] + d[i + 1] + d[i + 2]) / 3;
      return s / (d.length / 4);
    };
    return { left: light(0), right: light(img.width - 3) };
  }, 'data:image/png;base64,' + png.toString('base64'));
}

test('where the tabs do not fit, a shadow shows at the end of the strip that hides some', async (t) => {
  for (const width of [375, 1000]) {
    await withPage(t, browser.ctx, { width, height: 600 }, async (page) => {
      await fillStrip(page);
      // The cue is read from the strip alone: a selected tab's background,
      // scrolled to an end, would cover it wherever the tabs happen to fall.
      await page.evaluate(() => document.querySelector('.tab.on').classList.remove('on'));
      const ends = [];
      for (const at of ['start', 'end']) {
        await page.evaluate((at) => {
          const nav = document.querySelector('nav.tabs');
          nav.scrollLeft = at === 'start' ? 0 : nav.scrollWidth;
        }, at);
        ends.push(await stripEnds(page));
      }
      const [start, end] = ends;
      assert.ok(start.right < end.right - 20, `${width}px: right end darker while tabs hide there`);
      assert.ok(end.left < start.left - 20, `${width}px: left end darker while tabs hide there`);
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
