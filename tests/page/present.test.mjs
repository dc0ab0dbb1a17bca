// Sharing, projecting and printing: links that carry a formula, an equation
// or a shapes row (on the page and on its offline copy), Back and Forward
// within the page, the drawings' Enlarge dialog and Save menu (SVG that
// parses, PNG of the stated size), the print layout, dark and large modes
// that persist, and the phone's one-line hint.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { enter, launch, withPage } from './browser.mjs';

let browser;
let dir;
before(async () => {
  browser = await launch();
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kvh-present-'));
});
after(async () => {
  await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

// Returns what the page shows: the open pane, both inputs, the marked
// shapes row, the fragment and the history's length.
const state = (page) => page.evaluate(() => ({
  pane: [...document.querySelectorAll('.pane')].filter((p) => !p.hidden).map((p) => p.id).join(),
  build: document.getElementById('lIn').value,
  eq: document.getElementById('eqIn').value,
  row: document.querySelector('#shapeRows tr[aria-current="true"]')?.dataset.row ?? null,
  hash: location.hash,
  len: history.length,
}));

// Fragment → [pane, builder input, equation input, marked row] once opened.
const LINKS = [
  ['#build=NH4%5E%2B', 'pane-build', 'NH4^+', '', null],
  ['#build=CH3COOH', 'pane-build', 'CH3COOH', '', null],
  ['#eq=Zn%20%2B%20Cu%5E2%2B%20-%3E%20Zn%5E2%2B%20%2B%20Cu', 'pane-eq', 'SO4^2-', 'Zn + Cu^2+ -> Zn^2+ + Cu', null],
  ['#shapes=AX4E2', 'pane-shapes', 'SO4^2-', '', 'AX4E2'],
  // A value no view knows, or one that does not decode, changes nothing more.
  ['#shapes=AX9', 'pane-shapes', 'SO4^2-', '', null],
  ['#build=%E0%A4%A', 'pane-build', 'SO4^2-', '', null],
  ['#quiz=12345', 'pane-quiz', 'SO4^2-', '', null],
];

// Asserts that each link opens what it names on the page at url.
async function followLinks(t, url, where) {
  for (const [hash, pane, build, eq, row] of LINKS) {
    await withPage(t, browser.ctx, { url, hash }, async (page) => {
      const s = await state(page);
      assert.deepEqual([s.pane, s.build, s.eq, s.row], [pane, build, eq, row], `${where} ${hash}`);
    });
  }
}

test('a link opens the formula, equation or shapes row it names, on the page and on its offline copy', async (t) => {
  let copy;
  await withPage(t, browser.ctx, {}, async (page) => {
    // What is shown travels in the address, not in the saved copy.
    await enter(page, 'AsF5');
    await page.waitForFunction(() => location.hash === '#build=AsF5');
    await page.click('#dlBtn');
    const [d] = await Promise.all([page.waitForEvent('download'), page.click('#dlOffline')]);
    copy = path.join(dir, 'copy.html');
    await d.saveAs(copy);
    assert.equal((await state(page)).hash, '#build=AsF5');
  });
  assert.ok(!fs.readFileSync(copy, 'utf8').includes('AsF5'), 'the copy keeps nothing typed');
  await followLinks(t, undefined, 'page');
  await followLinks(t, pathToFileURL(copy).href, 'copy');
  // The copy writes its own links as the page does, and a link made on it
  // opens it again.
  let link;
  await withPage(t, browser.ctx, { url: pathToFileURL(copy).href }, async (page) => {
    await page.click('.tab[data-tab="eq"]');
    await enter(page, 'H2 + O2 -> H2O', null, '#eqIn');
    await page.waitForFunction(() => location.hash.startsWith('#eq='));
    link = (await state(page)).hash;
    assert.equal(link, '#eq=H2%20%2B%20O2%20-%3E%20H2O');
  });
  await withPage(t, browser.ctx, { url: pathToFileURL(copy).href, hash: link }, async (page) => {
    assert.equal((await state(page)).eq, 'H2 + O2 -> H2O');
    assert.match(await page.textContent('#eqOut .eqbig'), /^2H2 \+ O2 → 2H2O$/);
  });
});

test('tabs and links between panes add history entries that Back and Forward walk through', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const start = (await state(page)).len;
    // Typing rewrites the current entry, once the result is painted.
    await page.fill('#lIn', '');
    await page.keyboard.type('NH3');
    await page.waitForFunction(() => location.hash === '#build=NH3');
    assert.deepEqual([(await state(page)).hash, (await state(page)).len], ['#build=NH3', start]);
    await page.click('.tab[data-tab="eq"]');
    await page.fill('#eqIn', 'CH4 + O2 -> CO2 + H2O');
    await page.click('#eqOut .splink[data-sp="CO2"]');
    await page.click('.tab[data-tab="shapes"]');
    await page.click('#shapeRows tr[data-row="AX3E"] a');
    // [pane, what it shows (the builder's input, the equation or the marked
    // row), fragment] of each entry, newest first.
    const walk = [
      ['pane-shapes', 'AX3E', '#shapes=AX3E'],
      ['pane-shapes', null, '#shapes'],
      ['pane-build', 'CO2', '#build=CO2'],
      ['pane-eq', 'CH4 + O2 -> CO2 + H2O', '#eq=CH4%20%2B%20O2%20-%3E%20CO2%20%2B%20H2O'],
      ['pane-build', 'NH3', '#build=NH3'],
    ];
    const SHOWS = { 'pane-shapes': 'row', 'pane-build': 'build', 'pane-eq': 'eq' };
    // Returns [pane, what it shows, fragment] after waiting for the fragment
    // to be hash.
    const at = async (hash) => {
      await page.waitForFunction((h) => location.hash === h, hash);
      const s = await state(page);
      assert.equal(s.len, start + walk.length - 1, 'walking adds no entries');
      return [s.pane, s[SHOWS[s.pane]], s.hash];
    };
    assert.deepEqual(await at(walk[0][2]), walk[0]);
    for (const w of walk.slice(1)) {
      await page.goBack();
      assert.deepEqual(await at(w[2]), w, `Back to ${w[2]}`);
    }
    for (const w of walk.slice(0, -1).reverse()) {
      await page.goForward();
      assert.deepEqual(await at(w[2]), w, `Forward to ${w[2]}`);
    }
  });
});

// Drawings of each kind: the builder input that shows them (or a pane) and
// the drawing's selector.
const KINDS = [
  ['single centre', 'SO4^2-', '#lOut svg.lsvg'],
  ['several centres', 'CH3COOH', '#lOut svg.lsvg'],
  ['ionic', 'Na2SO4', '#lOut .ions'],
];

// Opens the page on the drawing of kind [, input, sel] and returns the page's
// first such drawing's tools.
async function showKind(page, [, input, sel]) {
  if (input.startsWith('#')) await page.evaluate((k) => window.LW.open(k), input.slice(1));
  else await enter(page, input);
  await page.waitForSelector(sel + ' ~ .dtools');
  return page.locator(sel + ' ~ .dtools').first();
}

// Chooses the menu item named name for tools and returns the download's
// file name and bytes.
async function saveFrom(page, tools, name) {
  await tools.locator('.dm').click();
  const [d] = await Promise.all([page.waitForEvent('download'), tools.getByRole('menuitem', { name }).click()]);
  const file = path.join(dir, `${Date.now()}-${d.suggestedFilename()}`);
  await d.saveAs(file);
  return { name: d.suggestedFilename(), bytes: fs.readFileSync(file) };
}

// Returns what the page makes of a PNG: its size, and the alpha of its
// top-left pixel and of the pixel at its centre.
const decodePNG = (page, bytes) => page.evaluate(async (src) => {
  const img = new Image();
  img.src = src;
  await img.decode();
  const c = Object.assign(document.createElement('canvas'), { width: img.naturalWidth, height: img.naturalHeight });
  const g = c.getContext('2d');
  g.drawImage(img, 0, 0);
  return { w: img.naturalWidth, h: img.naturalHeight, corner: g.getImageData(0, 0, 1, 1).data[3] };
}, 'data:image/png;base64,' + bytes.toString('base64'));

test('every kind of drawing saves as SVG that parses and as PNG of the size its menu states', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    for (const kind of KINDS) {
      const tools = await showKind(page, kind);
      const svg = await saveFrom(page, tools, 'Save SVG');
      assert.match(svg.name, /\.svg$/, kind[0]);
      const parsed = await page.evaluate((text) => {
        const doc = new DOMParser().parseFromString(text, 'image/svg+xml');
        const root = doc.documentElement;
        return {
          ok: !doc.querySelector('parsererror') && root.localName === 'svg' && root.namespaceURI === 'http://www.w3.org/2000/svg',
          ground: root.firstElementChild.getAttribute('fill'),
          // Every shape and text carries its colour with it.
          styled: [...root.querySelectorAll('line, circle, text, path, polygon, ellipse')].every((e) => /fill:/.test(e.getAttribute('style'))),
          size: [root.getAttribute('width'), root.getAttribute('height')],
        };
      }, svg.bytes.toString('utf8'));
      assert.deepEqual([parsed.ok, parsed.ground, parsed.styled], [true, '#fff', true], kind[0]);
      for (const [scale, clear] of [[2, false], [4, true]]) {
        // The choice of ground keeps the menu open.
        if (clear) {
          await tools.locator('.dm').click();
          await tools.getByRole('menuitemcheckbox', { name: 'Transparent background' }).click();
          await page.keyboard.press('Escape');
        }
        const w = parsed.size.map((n) => Math.round(n * scale));
        const png = await saveFrom(page, tools, `Save PNG, ${w[0]} × ${w[1]} px`);
        const got = await decodePNG(page, png.bytes);
        assert.deepEqual(got, { w: w[0], h: w[1], corner: clear ? 0 : 255 }, `${kind[0]} at ${scale}×`);
        if (clear) {
          await tools.locator('.dm').click();
          await tools.getByRole('menuitemcheckbox').click();
          await page.keyboard.press('Escape');
        }
      }
    }
  });
});

test('the Save menu works from the keyboard and copies the SVG it saves', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    await page.evaluate(() => {
      window.copied = [];
      navigator.clipboard.writeText = async (s) => { window.copied.push(s); };
    });
    const tools = page.locator('#lOut svg.lsvg ~ .dtools').first();
    const btn = tools.locator('.dm');
    assert.deepEqual([await btn.getAttribute('aria-haspopup'), await btn.getAttribute('aria-expanded')], ['menu', 'false']);
    const focused = () => page.evaluate(() => document.activeElement.textContent);
    await btn.focus();
    // keys → the focused control and whether the menu is open
    for (const [key, want] of [
      ['ArrowDown', 'Copy SVG'], ['ArrowUp', 'Transparent background'], ['Home', 'Copy SVG'],
      ['End', 'Transparent background'], ['ArrowDown', 'Copy SVG'], ['Escape', 'Save ▾'],
    ]) {
      await page.keyboard.press(key);
      assert.equal(await focused(), want, key);
    }
    assert.equal(await btn.getAttribute('aria-expanded'), 'false', 'Escape closes it');
    await page.keyboard.press('Enter');
    assert.equal(await btn.getAttribute('aria-expanded'), 'true', 'Enter opens it');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('drawSay').textContent);
    assert.equal(await page.textContent('#drawSay'), 'The SVG is copied.');
    assert.equal(await focused(), 'Save ▾', 'the focus is back on the button');
    const [copied] = await page.evaluate(() => window.copied);
    const saved = await saveFrom(page, tools, 'Save SVG');
    assert.equal(copied, saved.bytes.toString('utf8'));
    assert.match(saved.name, /^Lewis_structure_of_SO4\^2-\.svg$/);
  });
});

test('Enlarge shows the drawing large in a dialog that Escape closes, giving the focus back', async (t) => {
  await withPage(t, browser.ctx, { width: 1280, height: 900 }, async (page) => {
    for (const kind of KINDS) {
      const tools = await showKind(page, kind);
      const label = await tools.evaluate((d) => d.parentElement.querySelector('[aria-label]').getAttribute('aria-label'));
      await tools.locator('.dz').click();
      const open = await page.evaluate(() => {
        const dlg = document.getElementById('zoomDlg');
        const shown = dlg.querySelector('.zbody > *');
        return { open: dlg.open, title: document.getElementById('zoomTitle').textContent,
          label: shown.getAttribute('aria-label'), w: shown.querySelector('svg')?.getBoundingClientRect().width ?? shown.getBoundingClientRect().width };
      });
      // Widths of the drawing, or of an ion row's first picture.
      const small = await tools.evaluate((d) => d.parentElement.querySelector('svg').getBoundingClientRect().width);
      assert.deepEqual([open.open, open.title, open.label], [true, label, label], kind[0]);
      assert.ok(open.w > 1.5 * small, `${kind[0]}: ${open.w} against ${small}`);
      await page.keyboard.press('Escape');
      assert.equal(await page.evaluate(() => document.getElementById('zoomDlg').open), false, kind[0]);
      assert.equal(await tools.locator('.dz').evaluate((b) => b === document.activeElement), true, `${kind[0]}: focus back`);
    }
    // A structure with a 3D model shows it beside the drawing, turning by key.
    await enter(page, 'CH3OH');
    await page.locator('#lOut .dtools .dz').first().click();
    const box = page.locator('#zoomDlg .m3d-box');
    const before = await box.innerHTML();
    await box.focus();
    await page.keyboard.press('ArrowRight');
    await page.waitForTimeout(100);
    assert.notEqual(await box.innerHTML(), before, 'the model in the dialog turns');
    assert.equal(await page.locator('[id^="zoom-"]').count(), 1, 'its description keeps a unique id');
    await page.keyboard.press('Escape');
  });
});

// Returns the controls and panes that print: every shown button, input,
// tab strip and example that is not a formula printed as text, and the
// panes shown.
const printed = (page) => page.evaluate(() => {
  const shows = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
  return {
    controls: [...document.querySelectorAll('button, nav, .ex, .dtools, select, input[type="radio"], header, footer')]
      .filter((e) => shows(e) && !e.matches('.splink, .fbtn')).map((e) => e.id || e.className || e.tagName),
    panes: [...document.querySelectorAll('.pane')].filter(shows).map((p) => p.id),
  };
});

test('printing shows the open pane\'s drawings and steps with no controls, each structure on its page', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    await page.evaluate(() => { window.printed = 0; window.print = () => { window.printed += 1; }; });
    await page.click('#dlBtn');
    await page.click('#dlPrint');
    assert.equal(await page.evaluate(() => window.printed), 1, 'Print this prints');
    // Paper gets the light palette whatever the screen shows.
    await page.click('#themeBtn');
    await page.emulateMedia({ media: 'print' });
    assert.equal(await page.evaluate(() => getComputedStyle(document.body).color), 'rgb(29, 35, 48)', 'printed in the light palette');
    for (const [open, text] of [['build', 'SO4^2-'], ['eq', 'Cu + HNO3 -> Cu(NO3)2 + NO + H2O'], ['shapes', ''], ['chains', '']]) {
      await page.evaluate((k) => window.LW.open(k), open);
      if (open === 'eq') await enter(page, text, null, '#eqIn');
      assert.deepEqual(await printed(page), { controls: [], panes: ['pane-' + open] }, open);
    }
    await page.evaluate(() => window.LW.open('build'));
    const m = await page.evaluate(() => ({
      drawings: [...document.querySelectorAll('#lOut svg.lsvg')].filter((s) => s.getClientRects().length).length,
      steps: document.querySelector('#lOut ol.steps').getClientRects().length > 0,
      breaks: [...document.querySelectorAll('#lOut .lgrid > div')].map((d) => getComputedStyle(d).breakBefore),
    }));
    assert.deepEqual(m, { drawings: 2, steps: true, breaks: ['auto', 'page'] });
    await page.emulateMedia({ media: 'screen' });
    await page.evaluate(() => localStorage.clear());
  });
});

test('dark and large modes follow their toggles and persist; dark follows the system until chosen', async (t) => {
  // Returns [theme, size, the toggles' pressed states, the page's ink].
  const looks = (page) => page.evaluate(() => [document.documentElement.dataset.theme, document.documentElement.dataset.size,
    document.getElementById('themeBtn').getAttribute('aria-pressed'), document.getElementById('sizeBtn').getAttribute('aria-pressed'),
    getComputedStyle(document.body).color]);
  await withPage(t, browser.ctx, {}, async (page) => {
    assert.deepEqual((await looks(page)).slice(0, 4), ['light', 'normal', 'false', 'false'], 'at first');
    await page.emulateMedia({ colorScheme: 'dark' });
    await page.waitForFunction(() => document.documentElement.dataset.theme === 'dark');
    assert.deepEqual((await looks(page)).slice(0, 3), ['dark', 'normal', 'true'], 'the system turns dark');
    await page.emulateMedia({ colorScheme: 'light' });
    const small = await page.$eval('#lOut svg', (s) => s.getBoundingClientRect().width);
    await page.click('#themeBtn');
    await page.click('#sizeBtn');
    const big = await page.$eval('#lOut svg', (s) => s.getBoundingClientRect().width);
    assert.ok(big > small * 1.2, `larger drawing: ${small} → ${big}`);
    assert.deepEqual(await looks(page), ['dark', 'large', 'true', 'true', 'rgb(230, 233, 239)'], 'chosen');
  });
  await withPage(t, browser.ctx, {}, async (page) => {
    assert.deepEqual((await looks(page)).slice(0, 2), ['dark', 'large'], 'kept for the next visit');
    assert.deepEqual(await page.evaluate(() => [document.documentElement.dataset.theme, window.__SRC__.slice(0, 16)]),
      ['dark', '<html lang="en">'], 'the offline copy carries no choice');
    // Other tests start with no choice made.
    await page.evaluate(() => localStorage.clear());
  });
});

test('on a phone the builder\'s hint is one line until "more" opens it', async (t) => {
  await withPage(t, browser.ctx, { width: 375, height: 700 }, async (page) => {
    const hint = () => page.$eval('#lHint', (p) => Math.round(p.getBoundingClientRect().height / parseFloat(getComputedStyle(p).lineHeight)));
    assert.equal(await hint(), 1);
    await page.click('button.more');
    assert.ok(await hint() > 5, 'the whole hint');
    assert.deepEqual([await page.getAttribute('button.more', 'aria-expanded'), await page.textContent('button.more')], ['true', 'less']);
  });
  await withPage(t, browser.ctx, { width: 1280 }, async (page) => {
    assert.equal(await page.isVisible('button.more'), false, 'wide screens show the whole hint');
  });
});
