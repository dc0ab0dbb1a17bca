// The VSEPR shapes pane and the builder's shape lines: what the builder says
// of each species, the link from a result to the pane by mouse and keyboard,
// the pane's table against the engine's, its examples, the offline copy, and
// the layout wide and narrow.
/* global LEW, BAL -- the page's engines, reached inside page.evaluate */
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { launch, withPage, shot } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Returns the texts of the first result column's paragraphs of class muted.
const lines = (page) => page.evaluate(() => [...document.querySelectorAll('#lOut .lgrid > div:first-child > p.muted')]
  .map((p) => p.textContent));

const SEE = ' (see VSEPR Shapes).';
const POLAR = 'Polar: the bond dipoles do not cancel. ';
const NONPOLAR = 'Nonpolar: the bond dipoles cancel by symmetry. ';
const ION_POLAR = 'The ion\'s bond dipoles do not cancel. ';
const ION_NONPOLAR = 'The ion\'s bond dipoles cancel by symmetry. ';

// Typed formula → the domain line from its arrow on, and the line under it
// (none for a species with no shape). Every row of the pane's table is here.
const SPECIES = [
  ['CO2', '→ 2 electron domains: linear electron geometry, linear molecule (180°)', NONPOLAR + 'Hybridisation of C: sp.'],
  ['BF3', '→ 3 electron domains: trigonal planar electron geometry, trigonal planar molecule (120°)',
    NONPOLAR + 'Hybridisation of B: sp².'],
  ['SO2', '→ 3 electron domains: trigonal planar electron geometry, bent molecule (about 119°)',
    POLAR + 'Hybridisation of S: sp².'],
  // C–H (ΔEN 0.35) counts as a nonpolar bond.
  ['CH4', '→ 4 electron domains: tetrahedral electron geometry, tetrahedral molecule (109.5°)',
    'Nonpolar: its C–H bonds are only slightly polar, and their dipoles cancel out. Hybridisation of C: sp³.'],
  ['NH3', '→ 4 electron domains: tetrahedral electron geometry, trigonal pyramidal molecule (about 107°)',
    POLAR + 'Hybridisation of N: sp³.'],
  ['H2O', '→ 4 electron domains: tetrahedral electron geometry, bent molecule (about 104.5°)',
    POLAR + 'Hybridisation of O: sp³.'],
  ['PCl5', '→ 5 electron domains: trigonal bipyramidal electron geometry, trigonal bipyramidal molecule (90°, 120°)',
    NONPOLAR + 'Hybridisation of P: sp³d (the textbook model).'],
  ['SF4', '→ 5 electron domains: trigonal bipyramidal electron geometry, seesaw molecule (< 90°, < 120°)',
    POLAR + 'Hybridisation of S: sp³d (the textbook model).'],
  ['ClF3', '→ 5 electron domains: trigonal bipyramidal electron geometry, T-shaped molecule (about 87.5°)',
    POLAR + 'Hybridisation of Cl: sp³d (the textbook model).'],
  ['I3^-', '→ 5 electron domains: trigonal bipyramidal electron geometry, linear ion (180°)',
    ION_NONPOLAR + 'Hybridisation of I: sp³d (the textbook model).'],
  ['SF6', '→ 6 electron domains: octahedral electron geometry, octahedral molecule (90°)',
    NONPOLAR + 'Hybridisation of S: sp³d² (the textbook model).'],
  ['BrF5', '→ 6 electron domains: octahedral electron geometry, square pyramidal molecule (about 85°)',
    POLAR + 'Hybridisation of Br: sp³d² (the textbook model).'],
  ['XeF4', '→ 6 electron domains: octahedral electron geometry, square planar molecule (90°)',
    NONPOLAR + 'Hybridisation of Xe: sp³d² (the textbook model).'],
  ['NO2', '→ 3 electron domains: trigonal planar electron geometry, bent molecule', POLAR + 'Hybridisation of N: sp².'],
  ['Cl^-', '→ 4 electron domains', null],
  ['NH4^+', '→ 4 electron domains: tetrahedral electron geometry, tetrahedral ion (109.5°)',
    ION_NONPOLAR + 'Hybridisation of N: sp³.'],
  ['SO3^2-', '→ 4 electron domains: tetrahedral electron geometry, trigonal pyramidal ion (< 109.5°)',
    ION_POLAR + 'Hybridisation of S: sp³.'],
  ['CH3Cl', '→ 4 electron domains: tetrahedral electron geometry, tetrahedral molecule (about 109.5°)',
    POLAR + 'Hybridisation of C: sp³.'],
  // Five unlike positions may balance: the formula does not fix which, and the line says so.
  ['PCl3F2', '→ 5 electron domains: trigonal bipyramidal electron geometry, trigonal bipyramidal molecule'
    + ' (about 90°, 120°)', 'Whether it is polar depends on which positions the unlike atoms take around a centre,'
    + ' which the formula does not fix. Hybridisation of P: sp³d (the textbook model).'],
];

test('each species\' domain line names its geometry, shape and angle, and the line under it polarity and hybridisation', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    for (const [input, tail, under] of SPECIES) {
      await page.fill('#lIn', input);
      const got = await lines(page);
      assert.ok(got[0].endsWith(' ' + tail + SEE), `${input}: ${got[0]}`);
      assert.deepEqual(got.slice(1, 2), under ? [under] : [], `${input}: the line under it`);
      assert.equal(await page.locator('#lOut a.golink').count(), 1, `${input}: one link`);
    }
  });
});

// Returns which pane is shown, which tab is selected, the fragment, the
// history's length and the focused element.
const where = (page) => page.evaluate(() => ({
  panes: [...document.querySelectorAll('.pane')].filter((p) => !p.hidden).map((p) => p.id),
  tabs: [...document.querySelectorAll('.tab.on')].map((b) => b.dataset.tab),
  hash: location.hash,
  len: history.length,
  focus: document.activeElement.closest('#pane-shapes h2') ? 'heading' : document.activeElement.tagName,
  y: scrollY,
}));

test('the link in a result opens the shapes pane at its row by mouse and by keyboard, as its tab does', async (t) => {
  for (const how of ['mouse', 'Enter']) {
    await withPage(t, browser.ctx, { height: 500 }, async (page) => {
      await page.fill('#lIn', 'H2O');
      const len = await page.evaluate(() => history.length);
      const link = page.locator('#lOut a.golink');
      assert.equal(await link.getAttribute('href'), '#shapes=AX2E2');
      if (how === 'mouse') {
        await link.click();
      } else {
        await link.focus();
        await page.keyboard.press('Enter');
      }
      await page.evaluate(() => new Promise((r) => setTimeout(r, 50)));
      const w = await where(page);
      assert.deepEqual({ ...w, y: undefined },
        { panes: ['pane-shapes'], tabs: ['shapes'], hash: '#shapes=AX2E2', len: len + 1, focus: 'A', y: undefined }, how);
      // The row is marked, in sight, and its link holds the focus.
      const row = await page.evaluate(() => {
        const tr = document.querySelector('#shapeRows tr[aria-current="true"]');
        const r = tr.getBoundingClientRect();
        return { key: tr.dataset.row, inSight: r.top >= 0 && r.bottom <= innerHeight, focused: tr.contains(document.activeElement) };
      });
      assert.deepEqual(row, { key: 'AX2E2', inSight: true, focused: true }, how);
    });
  }
});

test('the pane\'s table is the engine\'s table, cell by cell, and each example builds its row\'s shape', async (t) => {
  await withPage(t, browser.ctx, { hash: '#shapes' }, async (page) => {
    const bad = await page.evaluate(() => {
      const out = [];
      const rows = [...document.querySelectorAll('#pane-shapes table tbody tr')];
      if (rows.length !== LEW.SHAPES.length) out.push(`${rows.length} rows`);
      LEW.SHAPES.forEach((row, k) => {
        const cells = [...rows[k].cells];
        const ex = BAL.fHTML(BAL.parseSpecies(row.ex));
        const want = [row.domains, row.bonded, row.lone, row.axe, row.electron, row.shape,
          row.angle + (row.measured ? ` (${row.measured} in ${ex.replace(/<[^>]*>/g, '')})` : ''), row.hyb];
        want.forEach((w, j) => { if (cells[j].textContent !== String(w)) out.push(`${row.axe} cell ${j}: ${cells[j].textContent}`); });
        const b = cells[8].querySelector('button');
        if (!b || b.dataset.f !== row.ex || b.innerHTML !== ex) out.push(`${row.axe}: example button`);
        // The last cell: the row's rotatable model, at least 160px, with its angle under it.
        const box = cells[9].querySelector('.m3d-box');
        const wide = box && box.getBoundingClientRect().width;
        if (!box || box.getAttribute('aria-label') !== `3D model of the ${row.shape} shape` || wide < 160) out.push(`${row.axe}: model ${wide}`);
        if (cells[9].querySelector('.m3d-cap').textContent !== (row.measured || row.angle)) out.push(`${row.axe}: model's angle`);
      });
      return out;
    });
    assert.deepEqual(bad, []);
    const heads = await page.locator('#pane-shapes thead th').allTextContents();
    assert.deepEqual(heads, ['Electron domains', 'Bonded atoms', 'Lone pairs', 'AXₘEₙ', 'Electron-domain geometry',
      'Molecular shape', 'Bond angle(s)', 'Hybridisation', 'Example', 'Model']);
    // Each example opens the builder on its formula, the focus in the input,
    // and the result names its row's shape.
    const rows = await page.evaluate(() => LEW.SHAPES.map((r) => [r.ex, r.electron, r.shape]));
    for (const [k, [ex, electron, shape]] of rows.entries()) {
      await page.evaluate(() => window.LW.open('shapes'));
      await page.locator('#shapeRows button.exb').nth(k).click();
      const w = await where(page);
      assert.deepEqual([w.panes, w.hash, w.focus, await page.inputValue('#lIn')],
        [['pane-build'], '#build=' + encodeURIComponent(ex), 'INPUT', ex], ex);
      const [line] = await lines(page);
      assert.match(line, new RegExp(`: ${electron} electron geometry, ${shape} (molecule|ion) `), ex);
    }
  });
});

test('the offline copy carries the pane and its tab, and fills the table when opened', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kvh-shapes-'));
  try {
    const file = path.join(dir, 'copy.html');
    await withPage(t, browser.ctx, {}, async (page) => {
      const src = await page.evaluate(() => window.__SRC__);
      assert.ok(src.includes('<tbody id="shapeRows"></tbody>') && src.includes('data-tab="shapes"'));
      fs.writeFileSync(file, '<!DOCTYPE html>\n' + src);
    });
    await withPage(t, browser.ctx, { url: pathToFileURL(file).href, hash: '#shapes' }, async (page) => {
      assert.equal(await page.locator('#pane-shapes tbody tr').count(), 13);
      assert.equal(await page.isVisible('#pane-shapes'), true);
    });
  } finally { fs.rmSync(dir, { recursive: true, force: true }); }
});

test('the pane and results fit 1280, 375 and 320px without a page-wide sideways scroll', async (t) => {
  for (const width of [1280, 375, 320]) {
    await withPage(t, browser.ctx, { hash: '#shapes', width }, async (page) => {
      const m = await page.evaluate(() => {
        const card = document.querySelector('#pane-shapes .sec');
        const sketch = document.querySelector('#shapeRows svg').getBoundingClientRect();
        return { page: document.documentElement.scrollWidth, card: card.getBoundingClientRect().right,
          sketch: sketch.right, cardScroll: card.scrollWidth - card.clientWidth };
      });
      // Narrow screens lay each row out as a card, so even the drawing is in sight without scrolling.
      assert.ok(m.page <= width && m.card <= width && m.sketch <= width, `${width}px: pane ${JSON.stringify(m)}`);
      if (width < 640) assert.equal(m.cardScroll, 0, `${width}px: the card does not scroll sideways`);
      if (width !== 320) await shot(page, `shapes-pane-${width}`);
      await page.evaluate(() => window.LW.open('build'));
      for (const f of ['H2O', 'SF4', 'NO2']) {
        await page.fill('#lIn', f);
        assert.ok(await page.evaluate(() => document.documentElement.scrollWidth) <= width, `${width}px: ${f}`);
        if (width !== 320) await shot(page, `shapes-${f}-${width}`);
      }
    });
  }
});
