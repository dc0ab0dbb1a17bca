// The shell in the browser: tabs, fragment routing, the hook's open and the
// Download menu.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, withPage } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Returns the selected tab keys, the shown pane ids and the fragment.
const state = (page) => page.evaluate(() => ({
  on: [...document.querySelectorAll('.tab.on')].map((b) => b.dataset.tab),
  shown: [...document.querySelectorAll('.pane')].filter((p) => !p.hidden).map((p) => p.id),
  hash: location.hash,
}));

// Asserts that exactly the tab of key is selected and only its pane shown.
async function assertOpen(page, key, why) {
  const s = await state(page);
  assert.deepEqual({ on: s.on, shown: s.shown }, { on: [key], shown: ['pane-' + key] }, why);
}

// Sets the fragment as the address bar would and waits for its hashchange
// (the page's own handler, added first, has run by then).
const goHash = (page, h) => page.evaluate((h) => new Promise((done) => {
  window.addEventListener('hashchange', done, { once: true });
  location.hash = h;
}), h);

// Fragment at load → the tab it selects. The last two would go wrong if the
// fragment were ever used as a selector (a syntax error; a list that matches
// the builder pane).
const AT_LOAD = [
  ['#res', 'res'],
  ['#quiz', 'quiz'],
  ['#qui%7A', 'quiz'],
  ['#eq', 'eq'],
  ['#', 'build'],
  ['#nothing', 'build'],
  ['#pane-build', 'build'],
  ['#build b', 'build'],
  ['#%E0%A4%A', 'build'],
  ['#res%5D', 'build'],
  ['#build,%23pane-res', 'build'],
];

test('the fragment at load selects its tab; any other fragment is ignored', async (t) => {
  for (const [hash, key] of AT_LOAD) {
    await withPage(t, browser.ctx, { hash }, async (page) => {
      await assertOpen(page, key, `fragment ${hash}`);
      // The builder has shown its first result whichever pane is open.
      assert.equal(await page.getAttribute('#lOut svg', 'aria-label'), 'Lewis structure of SO4^2-', `fragment ${hash}`);
    });
  }
});

test('a changed fragment selects its tab and routing never rewrites it', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    // fragment set → tab selected afterwards (ignored ones keep the last)
    const steps = [['#exc', 'exc'], ['#nothing', 'exc'], ['#%E0%A4%A', 'exc'], ['#pane-res', 'exc'],
      ['#qui%7A', 'quiz'], ['', 'quiz'], ['#steps', 'steps']];
    for (const [hash, key] of steps) {
      await goHash(page, hash);
      await assertOpen(page, key, `fragment "${hash}"`);
      assert.equal((await state(page)).hash, hash, `fragment "${hash}" kept`);
    }
  });
});

test('a tab click adds a history entry for its fragment and jumps to the top', async (t) => {
  await withPage(t, browser.ctx, { hash: '#steps', height: 400 }, async (page) => {
    const before = await page.evaluate(() => {
      document.body.insertAdjacentHTML('beforeend', '<div style="width:4000px;height:4000px"></div>');
      window.scrollTo(40, 900);
      window.changes = 0;
      window.addEventListener('hashchange', () => { window.changes += 1; });
      return { len: history.length, x: scrollX, y: scrollY };
    });
    assert.deepEqual({ x: before.x, y: before.y }, { x: 40, y: 900 }, 'the page was scrolled first');
    await page.click('.tab[data-tab="fc"]');
    await page.evaluate(() => new Promise((r) => setTimeout(r, 50)));
    const after = await page.evaluate(() => ({
      len: history.length, state: history.state, hash: location.hash,
      changes: window.changes, x: scrollX, y: scrollY,
    }));
    assert.deepEqual(after, { len: before.len + 1, state: null, hash: '#fc', changes: 0, x: 40, y: 0 });
    await assertOpen(page, 'fc');
    // The open tab's own click adds nothing.
    await page.click('.tab[data-tab="fc"]');
    assert.equal(await page.evaluate(() => history.length), before.len + 1);
  });
});

test('the hook opens tabs by key; a key of no tab shows nothing and keeps the URL', async (t) => {
  await withPage(t, browser.ctx, { hash: '#res' }, async (page) => {
    assert.deepEqual(await page.evaluate(() => [Object.keys(window.LW), Object.keys(window.LW._t)]),
      [['_t', 'open'], ['analyse', 'QG', 'QL']]);
    await page.evaluate(() => window.LW.open('exc'));
    await assertOpen(page, 'exc');
    await page.evaluate(() => window.LW.open('nope'));
    assert.deepEqual(await state(page), { on: [], shown: [], hash: '#res' });
  });
});

test('the Download menu toggles on its button and closes on any other click', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const menu = page.locator('#dlMenu');
    const btn = page.locator('#dlBtn');
    assert.equal(await menu.isHidden(), true, 'hidden at load');
    // what is clicked while the menu is open → the menu is closed afterwards
    const closers = [
      ['the button again', () => btn.click()],
      ['a pane', () => page.click('#pane-build h2')],
      ['the footer', () => page.click('footer')],
      ['a tab', () => page.click('.tab[data-tab="res"]')],
      ['its item', () => Promise.all([page.waitForEvent('download'), page.click('#dlOffline')])],
    ];
    for (const [what, click] of closers) {
      await btn.click();
      assert.equal(await menu.isVisible(), true, `opens before clicking ${what}`);
      await click();
      assert.equal(await menu.isHidden(), true, `closes on ${what}`);
    }
    await assertOpen(page, 'res');
    // the keyboard reaches it too
    await btn.focus();
    await page.keyboard.press('Enter');
    assert.equal(await menu.isVisible(), true, 'opens from the keyboard');
  });
});
