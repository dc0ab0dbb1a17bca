// The builder's view of ionic compounds and of a metal ion typed alone: the
// ions side by side with their counts, brackets and charges, the note and
// the derivation, pictures that keep inside their frames, and the covalent
// view left to everything else.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { enter, launch, withPage, shot } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Returns, per ion of the builder's row, its count, its picture's name, dot
// count, whether it has brackets and its charge text; with the column's
// children, the derivation and any error.
const read = (page) => page.evaluate(() => {
  const out = document.getElementById('lOut');
  const item = (e) => [e.tagName.toLowerCase(), ...e.classList].join('.') + ': ' + (e.getAttribute('aria-label') || e.textContent);
  return {
    ions: [...out.querySelectorAll('.ions > .ion')].map((s) => {
      const svg = s.querySelector('svg');
      const n = s.querySelector('.n');
      return [n ? n.textContent : '', svg.getAttribute('aria-label'), svg.querySelectorAll('.dt').length,
        svg.querySelectorAll('.brk').length === 1, svg.querySelector('.chg').textContent];
    }),
    // A drawing's tools (Enlarge, Save) are the page's, not the result's.
    col: [...out.querySelectorAll('.lgrid > div > :not(.dtools)')].map(item),
    steps: [...out.querySelectorAll('ol.steps > li')].map((li) => li.textContent),
    err: [...out.querySelectorAll('p.err')].map((p) => p.textContent),
  };
});

const H_IONS = 'h3: Lewis structures of the ions (ionic compound)';
const note = (f, ions) => `p.note2: Ionic compound: ${f} is made of ${ions} ions, held together by the attraction`
  + ' between their opposite charges, not by electron pairs shared between them.';

// Typed text → the row of ions [count, label, dots, brackets, charge], the
// column and the derivation, exact and whole.
const CASES = [
  ['NaCl', {
    ions: [['', 'Lewis symbol of Na⁺', 0, false, '+'], ['', 'Lewis symbol of Cl⁻', 8, true, '−']],
    col: [H_IONS, 'div.ions: Ions of NaCl', note('NaCl', 'Na⁺ and Cl⁻')],
    steps: [
      'Na⁺: the Na atom has given away its valence electron, so Na⁺ is drawn with no dots; it has the electron arrangement of Ne.',
      'Cl⁻: the Cl atom has gained 1 electron, giving it 8 valence electrons (4 lone pairs), the electron arrangement of Ar.',
      'Charges balance: (+1) + (−1) = 0, so NaCl is neutral.',
    ],
  }],
  ['Na2O', {
    ions: [['2', 'Lewis symbol of Na⁺', 0, false, '+'], ['', 'Lewis symbol of O²⁻', 8, true, '2−']],
    col: [H_IONS, 'div.ions: Ions of Na2O', note('Na2O', 'Na⁺ and O²⁻')],
    steps: [
      'Na⁺: each Na atom has given away its valence electron, so Na⁺ is drawn with no dots; it has the electron arrangement of Ne.',
      'O²⁻: the O atom has gained 2 electrons, giving it 8 valence electrons (4 lone pairs), the electron arrangement of Ne.',
      'Charges balance: 2 × (+1) + (−2) = 0, so Na2O is neutral.',
    ],
  }],
  ['LiH', {
    ions: [['', 'Lewis symbol of Li⁺', 0, false, '+'], ['', 'Lewis symbol of H⁻', 2, true, '−']],
    steps: [
      'Li⁺: the Li atom has given away its valence electron, so Li⁺ is drawn with no dots; it has the electron arrangement of He.',
      'H⁻: the H atom has gained 1 electron, giving it 2 valence electrons (1 lone pair), the electron arrangement of He.',
      'Charges balance: (+1) + (−1) = 0, so LiH is neutral.',
    ],
  }],
  // Polyatomic ions are the builder's own drawings, with their formal charges.
  ['Mg3(PO4)2', {
    ions: [['3', 'Lewis symbol of Mg²⁺', 0, false, '2+'], ['2', 'Lewis structure of PO₄³⁻', 24, true, '3−']],
    steps: [
      'Mg²⁺: each Mg atom has given away its 2 valence electrons, so Mg²⁺ is drawn with no dots; it has the electron arrangement of Ne.',
      'PO₄³⁻: a polyatomic ion (phosphate), whose atoms are held together by covalent bonds; the whole ion carries a'
        + ' charge of −3 (type PO4^3- to see its structure built step by step).',
      'Charges balance: 3 × (+2) + 2 × (−3) = 0, so Mg3(PO4)2 is neutral.',
    ],
  }],
  ['NH4NO3', {
    ions: [['', 'Lewis structure of NH₄⁺', 0, true, '+'], ['', 'Lewis structure of NO₃⁻', 16, true, '−']],
    col: [H_IONS, 'div.ions: Ions of NH4NO3', note('NH4NO3', 'NH₄⁺ and NO₃⁻')],
  }],
  ['Na2O2', { ions: [['2', 'Lewis symbol of Na⁺', 0, false, '+'], ['', 'Lewis structure of O₂²⁻', 12, true, '2−']] }],
  ['CaC2', { ions: [['', 'Lewis symbol of Ca²⁺', 0, false, '2+'], ['', 'Lewis structure of C₂²⁻', 4, true, '2−']] }],
  // A metal ion alone: its Lewis symbol, no dots and no brackets.
  ['Mg^2+', {
    ions: [['', 'Lewis symbol of Mg²⁺', 0, false, '2+']],
    col: ['h3: Lewis symbol of the ion', 'div.ions: Ions of Mg^2+', 'p.muted.small: Mg²⁺ has given away its 2 valence'
      + ' electrons, so its Lewis symbol has no dots; it has the electron arrangement of Ne.'],
    steps: ['Count valence electrons: Mg (2) = 2; subtract 2 for the positive charge → 0 electrons.'],
  }],
  ['Na⁺', {
    ions: [['', 'Lewis symbol of Na⁺', 0, false, '+']],
    steps: ['Count valence electrons: Na (1) = 1; subtract 1 for the positive charge → 0 electrons.'],
  }],
];

test('ionic compounds show their ions side by side in brackets with charges, a note and a derivation', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    for (const [input, want] of CASES) {
      const got = await enter(page, input, read);
      for (const k of Object.keys(want)) assert.deepEqual(got[k], want[k], `${input}: ${k}`);
      assert.deepEqual(got.err, [], input);
    }
  });
});

test('species that are not ionic keep the covalent builder and its messages; a metal compound with no split is refused', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    for (const [input, h3] of [['BeCl2', 'h3: Lewis structure (octet rule)'], ['NH4^+', 'h3: Lewis structure (octet rule)'],
      ['AlCl3', 'h3: Lewis structure (octet rule)']]) {
      const got = await enter(page, input, read);
      assert.deepEqual([got.ions, got.col[0], got.steps.length], [[], h3, 6], input);
    }
    for (const [input, err] of [['H^+', 'No valence electrons left.'], ['Na^2+', 'No valence electrons left.'],
      ['CH3COONa', 'Na forms ions, but this formula does not split into ions the builder knows (such as Cl⁻, O²⁻,'
        + ' OH⁻, NO₃⁻, SO₄²⁻ or NH₄⁺) with charges that cancel.']]) {
      assert.deepEqual((await enter(page, input, read)).err, [err], input);
    }
  });
});

// Every symbol, dot, charge and bracket of every monatomic ion lies inside
// its picture's canvas (polyatomic ions are LEW.draw's own pictures, tested
// with it), and the row fits its card, at desktop and phone widths.
test('the ions keep inside their pictures and the row fits the card at 1280 and 375 px', async (t) => {
  for (const width of [1280, 375]) {
    await withPage(t, browser.ctx, { width }, async (page) => {
      for (const input of ['Mg3(PO4)2', 'Na2O', 'Ba^2+', 'Ca5(PO4)3OH', 'CsI', 'Mg3N2']) {
        await enter(page, input);
        const out = await page.evaluate(() => {
          const bad = [];
          for (const svg of document.querySelectorAll('#lOut .ions .metal svg, #lOut .ions .monatomic svg')) {
            const [, , w, h] = svg.getAttribute('viewBox').split(' ').map(Number);
            for (const e of svg.querySelectorAll('text, circle, path')) {
              const b = e.getBBox();
              if (b.x < 0 || b.y < 0 || b.x + b.width > w || b.y + b.height > h) {
                bad.push(`${svg.getAttribute('aria-label')}: ${e.textContent || e.tagName}`);
              }
            }
          }
          const sec = document.querySelector('#pane-build > .sec');
          const row = document.querySelector('#lOut .ions').getBoundingClientRect();
          const card = sec.getBoundingClientRect();
          return { bad, fits: row.left >= card.left && row.right <= card.right, scroll: sec.scrollWidth <= sec.clientWidth };
        });
        assert.deepEqual(out, { bad: [], fits: true, scroll: true }, `${input} at ${width}`);
      }
      await shot(page, `ionic-${width}`);
    });
  }
});
