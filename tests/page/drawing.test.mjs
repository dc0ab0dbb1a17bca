// Lewis drawings as the page renders them, with the fonts it really gets:
// one scale where the column has room, symbols never shown below the body
// text's size, at 1280 and 375 px; bond
// lines, dots and charge labels clear of the glyphs' real boxes; every mark
// inside its frame; a symbol face in which I, l and 1 differ; the drawing
// styles. Screenshots of the structures the issue names go to
// build/screenshots for a human look.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, withPage, enter, shot } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// One of each kind: single centre, expanded octet, odd electron, two-letter
// symbols, several centres, a ring, an ion, an ionic compound.
const KINDS = ['XeF4', 'SF4', 'NO2', 'I3^-', 'OH^-', 'C2H4', 'CH3COOH', 'CO3^2-', 'SO4^2-', 'ClF3', 'BrF5', 'HCl',
  'C6H6', 'CH3COO^-', 'Na2SO4', 'Mg3N2', 'CaCl2', 'CH3(CH2)6CH3'];

// Returns, per drawing in the builder's output, its name, the size a symbol
// is shown at and every fault found with the rendered glyphs' boxes.
const inspect = (page) => page.evaluate(() => [...document.querySelectorAll('#lOut svg.lsvg')].map((svg) => {
  const bad = [];
  const view = svg.viewBox.baseVal;
  const scale = svg.getBoundingClientRect().width / view.width;
  const box = (e) => { const b = e.getBBox(); return [b.x, b.y, b.x + b.width, b.y + b.height]; };
  const pt = (e, a, b) => [Number(e.getAttribute(a)), Number(e.getAttribute(b))];
  const inBox = ([x, y], [x0, y0, x1, y1], m = 0) => x > x0 - m && x < x1 + m && y > y0 - m && y < y1 + m;
  const atoms = [...svg.querySelectorAll('.at')];
  // The glyphs' own boxes: Chromium's box of a text is its font's line box,
  // so it is cut to the glyphs' height (0.72 of the size) about the middle.
  const glyphs = atoms.map((e) => {
    const [x0, , x1] = box(e);
    const y = Number(e.getAttribute('y')), h = 0.36 * parseFloat(getComputedStyle(e).fontSize);
    return [x0, y - h, x1, y + h];
  });
  const lines = [...svg.querySelectorAll('.bd')].map((e) => [pt(e, 'x1', 'y1'), pt(e, 'x2', 'y2')]);
  for (const [k, g] of glyphs.entries()) {
    for (const [a, b] of lines) if (inBox(a, g, 1) || inBox(b, g, 1)) bad.push(`a bond runs into ${atoms[k].textContent}`);
    for (const d of svg.querySelectorAll('.dt')) if (inBox(pt(d, 'cx', 'cy'), g, 2.6)) bad.push(`a dot on ${atoms[k].textContent}`);
    // A label or an ion's charge keeps its ink (its box cut to the glyphs'
    // middle) off every symbol.
    for (const l of svg.querySelectorAll('.fc, .chg')) {
      const [x0, y0, x1, y1] = box(l);
      const [gx0, gy0, gx1, gy1] = g;
      const h = y1 - y0;
      if (x0 < gx1 && x1 > gx0 && y0 + 0.3 * h < gy1 && y1 - 0.25 * h > gy0) bad.push(`${l.textContent} on ${atoms[k].textContent}`);
    }
  }
  // A label's ink (its box cut to the glyphs' middle) meets no bond line.
  for (const l of svg.querySelectorAll('.fc')) {
    const [x0, y0, x1, y1] = box(l);
    const ink = [x0, y0 + 0.25 * (y1 - y0), x1, y1 - 0.2 * (y1 - y0)];
    for (const [a, b] of lines) {
      for (let t = 0; t <= 1; t += 0.05) {
        if (inBox([a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])], ink, 1.2)) { bad.push(`${l.textContent} on a bond`); break; }
      }
    }
  }
  for (const e of svg.querySelectorAll('text, circle, line, path')) {
    const [x0, y0, x1, y1] = box(e);
    if (x0 < 0 || y0 < 0 || x1 > view.width || y1 > view.height) bad.push(`${e.textContent || e.tagName} outside the frame`);
  }
  return { name: svg.getAttribute('aria-label'), scale, symbol: scale * parseFloat(getComputedStyle(atoms[0] || svg).fontSize), bad };
}));

test('every kind of drawing keeps symbols at the body size and its marks clear of the real glyphs, at 1280 and 375 px', async (t) => {
  for (const width of [1280, 375]) {
    await withPage(t, browser.ctx, { width, height: 900 }, async (page) => {
      const body = await page.evaluate(() => parseFloat(getComputedStyle(document.body).fontSize));
      const scales = new Set();
      for (const f of KINDS) {
        const all = await enter(page, f, inspect);
        assert.ok(all.length > 0, `${f}: drawn`);
        for (const d of all) {
          scales.add(d.scale.toFixed(2));
          assert.ok(d.symbol >= body - 0.05, `${d.name} at ${width}: symbols ${d.symbol.toFixed(1)}px`);
          assert.deepEqual(d.bad, [], `${d.name} at ${width}`);
        }
      }
      // Where the column has room for all of them, all are at one scale.
      if (width === 1280) assert.deepEqual([...scales], ['1.25']);
      assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), width, 'the page does not widen');
    });
  }
});

test('symbols are set in a face where I, l and 1 differ, and the drawing styles hold', async (t) => {
  await withPage(t, browser.ctx, { width: 1280, height: 900 }, async (page) => {
    await enter(page, 'SO4^2-');
    const got = await page.evaluate(() => {
      const svg = document.querySelector('#lOut svg.lsvg');
      const probe = svg.querySelector('.at').cloneNode();
      svg.append(probe);
      // Each glyph drawn alone into a canvas in the symbols' font, as pixels.
      const font = getComputedStyle(probe).font;
      const ink = (ch) => {
        const c = document.createElement('canvas');
        c.width = 40; c.height = 40;
        const x = c.getContext('2d');
        x.font = font;
        x.fillText(ch, 8, 30);
        return [...x.getImageData(0, 0, 40, 40).data].filter((_, i) => i % 4 === 3).map((v) => (v > 127 ? 1 : 0));
      };
      const [I, l, one] = ['I', 'l', '1'].map(ink);
      const differ = (a, b) => a.reduce((n, v, i) => n + (v !== b[i]), 0);
      probe.remove();
      const cs = (sel, props) => { const c = getComputedStyle(sel ? svg.querySelector(sel) : svg); return props.map((p) => c[p]).join(' '); };
      return {
        differ: [differ(I, l), differ(I, one), differ(l, one)],
        serif: /serif/.test(getComputedStyle(svg.querySelector('.at')).fontFamily),
        styles: {
          lsvg: cs('', ['borderTopWidth', 'borderTopStyle', 'borderTopColor', 'borderTopLeftRadius', 'backgroundColor']),
          at: cs('.at', ['fontSize', 'fontWeight', 'fill']),
          bd: cs('.bd', ['stroke', 'strokeWidth']),
          dt: cs('.dt', ['fill']),
          fc: cs('.fc', ['fontSize', 'fontWeight', 'fill']),
          chg: cs('.chg', ['fontSize', 'fontWeight', 'fill']),
          brk: cs('.brk', ['fill', 'stroke', 'strokeWidth']),
        },
      };
    });
    // A bare bar for I and l would differ only in height: a few pixels.
    for (const n of got.differ) assert.ok(n > 20, `glyphs differ by ${got.differ}`);
    assert.ok(got.serif);
    assert.deepEqual(got.styles, {
      lsvg: '1px solid rgb(227, 231, 238) 12px rgb(255, 255, 255)',
      at: '22px 700 rgb(29, 35, 48)',
      bd: 'rgb(29, 35, 48) 2.4px',
      dt: 'rgb(31, 79, 209)',
      fc: '14px 700 rgb(179, 38, 30)',
      chg: '18px 700 rgb(29, 35, 48)',
      brk: 'none rgb(29, 35, 48) 2px',
    });
  });
});

test('screenshots of the structures the issue names, at 1280 and 375 px', async (t) => {
  for (const width of [1280, 375]) {
    await withPage(t, browser.ctx, { width, height: 900 }, async (page) => {
      for (const f of ['XeF4', 'SF4', 'NO2', 'I3^-', 'OH^-', 'C2H4', 'CH3COOH', 'CO3^2-']) {
        await enter(page, f);
        await shot(page, `drawing-${f.replace(/\W/g, '_')}-${width}`);
      }
    });
  }
});
