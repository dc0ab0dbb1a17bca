// LEW.draw's pictures as the page renders them: their size in a wide and a
// narrow column, the drawing's styles, and symbols that dots and labels keep
// clear of. Screenshots go to build/screenshots for a human look.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import fs from 'node:fs';
import { launch, withPage, SHOTS } from './browser.mjs';

/* global LEW, BAL -- the page's engines, reached inside page.evaluate */

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const SET = ['SO4^2-', 'NO2', 'HNO3', 'H2SO4', 'XeF4', 'I3^-', 'ICl4^-', 'CO', 'BrF5', 'ClF3', 'SCN^-', 'Cl^-'];

// Puts the octet drawing (and the expanded-octet one, if any) of every formula
// into a grid of `col`-pixel columns at the top of the page; returns per
// drawing its name, rendered size and the boxes of its symbols, dots and labels.
const render = (page, col) => page.evaluate(([set, col]) => {
  const box = document.createElement('div');
  box.id = 'drawTest';
  box.style.cssText = `display:grid;grid-template-columns:repeat(auto-fill,${col}px);gap:10px;padding:10px`;
  for (const f of set) {
    const r = LEW.build(BAL.parseSpecies(f));
    for (const [s, kind] of [[r.octet, ''], [r.fcmin, ' (expanded)']]) {
      if (!s) continue;
      const fig = document.createElement('figure');
      fig.style.margin = '0';
      fig.innerHTML = LEW.draw(s, r.info(s), r.charge, f + kind) + '<figcaption></figcaption>';
      fig.lastChild.textContent = f + kind;
      box.append(fig);
    }
  }
  document.body.prepend(box);
  const bb = (e) => { const b = e.getBBox(); return { x: b.x, y: b.y, w: b.width, h: b.height, t: e.textContent }; };
  return [...box.querySelectorAll('svg')].map((svg) => {
    const r = svg.getBoundingClientRect();
    return {
      name: svg.getAttribute('aria-label'), w: r.width, h: r.height,
      atoms: [...svg.querySelectorAll('.ac, .at')].map(bb),
      dots: [...svg.querySelectorAll('.dt')].map(bb),
      labels: [...svg.querySelectorAll('.fc')].map(bb),
    };
  });
}, [SET, col]);

// Returns the overlap of two boxes along x and y (both positive when they meet).
const overlap = (a, b) => [Math.min(a.x + a.w, b.x + b.w) - Math.max(a.x, b.x), Math.min(a.y + a.h, b.y + b.h) - Math.max(a.y, b.y)];
const meets = (a, b) => overlap(a, b).every((v) => v > 0);
const centre = (b) => [b.x + b.w / 2, b.y + b.h / 2];
const inside = ([x, y], b) => x > b.x && x < b.x + b.w && y > b.y && y < b.y + b.h;

// Saves a screenshot of the drawings alone.
async function shotGrid(page, name) {
  fs.mkdirSync(SHOTS, { recursive: true });
  await page.locator('#drawTest').screenshot({ path: path.join(SHOTS, `${name}.png`) });
}

test('drawings keep dots and labels off the atom symbols at full size', async (t) => {
  await withPage(t, browser.ctx, { width: 1280, height: 900 }, async (page) => {
    const all = await render(page, 380);
    assert.ok(all.length > SET.length, 'expanded-octet drawings too');
    const grazes = [];
    for (const d of all) {
      assert.ok(Math.abs(d.w - 380) < 0.5 && Math.abs(d.h / d.w - 320 / 380) < 0.01, `${d.name}: ${d.w}×${d.h}`);
      // Boxes include the glyphs' side bearings, so a mark may graze a symbol's
      // box; its centre must stay outside.
      for (const a of d.atoms) {
        for (const m of [...d.dots, ...d.labels]) {
          assert.ok(!inside(centre(m), a), `${d.name}: ${m.t || 'a dot'} on ${a.t}`);
          if (meets(a, m)) grazes.push(`${m.t || 'dot'} grazes ${a.t} in ${d.name}`);
        }
      }
      for (const l of d.labels) if (d.dots.some((x) => meets(l, x))) grazes.push(`${l.t} among dots in ${d.name}`);
    }
    // Left to the eye and the screenshot: marks that share room.
    t.diagnostic(grazes.join('; ') || 'nothing grazes');
    await shotGrid(page, 'drawing-380');
  });
});

test('drawings scale down with a narrow column and keep their styles', async (t) => {
  await withPage(t, browser.ctx, { width: 600, height: 900 }, async (page) => {
    const all = await render(page, 250);
    for (const d of all) assert.ok(Math.abs(d.w - 250) < 0.5 && Math.abs(d.h / d.w - 320 / 380) < 0.01, `${d.name}: ${d.w}×${d.h}`);
    const styles = await page.evaluate(() => {
      const svg = document.querySelector('#drawTest svg');
      const cs = (sel, props) => { const c = getComputedStyle(sel ? svg.querySelector(sel) : svg); return props.map((p) => c[p]).join(' '); };
      return {
        lsvg: cs('', ['borderTopWidth', 'borderTopStyle', 'borderTopColor', 'borderTopLeftRadius', 'backgroundColor']),
        ac: cs('.ac', ['fontSize', 'fontWeight', 'fill']),
        at: cs('.at', ['fontSize', 'fontWeight', 'fill']),
        bd: cs('.bd', ['stroke', 'strokeWidth']),
        dt: cs('.dt', ['fill']),
        fc: cs('.fc', ['fontSize', 'fontWeight', 'fill']),
        chg: cs('.chg', ['fontSize', 'fontWeight', 'fill']),
        brk: cs('.brk', ['fill', 'stroke', 'strokeWidth']),
      };
    });
    assert.deepEqual(styles, {
      lsvg: '1px solid rgb(227, 231, 238) 12px rgb(255, 255, 255)',
      ac: '30px 700 rgb(29, 35, 48)',
      at: '24px 600 rgb(29, 35, 48)',
      bd: 'rgb(29, 35, 48) 2.4px',
      dt: 'rgb(31, 79, 209)',
      fc: '15px 700 rgb(179, 38, 30)',
      chg: '20px 700 rgb(29, 35, 48)',
      brk: 'none rgb(29, 35, 48) 2px',
    });
    await shotGrid(page, 'drawing-250');
  });
});

test('the ion charge stays inside the canvas, whatever its width', async (t) => {
  await withPage(t, browser.ctx, { width: 1280, height: 900 }, async (page) => {
    const boxes = await page.evaluate(() => ['NH4^+', 'SO4^2-', 'PO4^3-', 'Cl^24-'].map((f) => {
      const r = LEW.build(BAL.parseSpecies(f));
      const box = document.createElement('div');
      box.style.width = '380px';
      box.innerHTML = LEW.draw(r.octet, r.info(r.octet), r.charge, f);
      document.body.prepend(box);
      const b = box.querySelector('.chg').getBBox();
      box.remove();
      return { f, x: b.x, y: b.y, right: b.x + b.width, bottom: b.y + b.height };
    }));
    for (const b of boxes) {
      assert.ok(b.x >= 0 && b.y >= 0 && b.right <= 380 && b.bottom <= 320, `${b.f}: ${JSON.stringify(b)}`);
    }
  });
});
