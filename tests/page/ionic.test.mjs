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
        svg.querySelectorAll('.brk').length === 1, svg.querySelector('.chg') ? svg.querySelector('.chg').textContent : null];
    }),
    // A drawing's tools (Enlarge, Save) are the page's, not the result's.
    col: [...out.querySelectorAll('.lgrid > div > :not(.dtools)')].map(item),
    steps: [...out.querySelectorAll('ol.steps > li')].map((li) => li.textContent),
    err: [...out.querySelectorAll('p.err')].map((p) => p.textContent),
  };
});

const H_IONS = 'h3: Lewis structures of the ions (ionic compound)';
const note = (f, name, ions) => `p.note2: Ionic compound: ${f}, ${name}, is made of ${ions} ions, held together by the attraction`
  + ' between their opposite charges, not by electron pairs shared between them.';

// Typed text → the row of ions [count, label, dots, brackets, charge], the
// column and the derivation, exact and whole.
const CASES = [
  ['NaCl', {
    ions: [['', 'Lewis symbol of Na⁺', 0, false, '+'], ['', 'Lewis symbol of Cl⁻', 8, true, '−']],
    col: [H_IONS, 'div.ions: Ions of NaCl', note('NaCl', 'sodium chloride', 'Na⁺ and Cl⁻')],
    steps: [
      'Na⁺: the Na atom has given away its valence electron, so Na⁺ is drawn with no dots; it has the electron arrangement of Ne.',
      'Cl⁻: the Cl atom has gained 1 electron, giving it 8 valence electrons (4 lone pairs), the electron arrangement of Ar.',
      'Charges balance: (+1) + (−1) = 0, so NaCl is neutral.',
    ],
  }],
  ['Na2O', {
    ions: [['2', 'Lewis symbol of Na⁺', 0, false, '+'], ['', 'Lewis symbol of O²⁻', 8, true, '2−']],
    col: [H_IONS, 'div.ions: Ions of Na2O', note('Na2O', 'sodium oxide', 'Na⁺ and O²⁻')],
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
    col: [H_IONS, 'div.ions: Ions of NH4NO3', note('NH4NO3', 'ammonium nitrate', 'NH₄⁺ and NO₃⁻')],
  }],
  ['Na2O2', { ions: [['2', 'Lewis symbol of Na⁺', 0, false, '+'], ['', 'Lewis structure of O₂²⁻', 12, true, '2−']] }],
  ['CaC2', { ions: [['', 'Lewis symbol of Ca²⁺', 0, false, '2+'], ['', 'Lewis structure of C₂²⁻', 4, true, '2−']] }],
  // A transition-metal cation is its bare symbol, its charge fixed by the
  // anions and named; the note on d electrons is said once.
  ['FeCl3', {
    ions: [['', 'Lewis symbol of Fe³⁺', 0, false, '3+'], ['3', 'Lewis symbol of Cl⁻', 8, true, '−']],
    col: [H_IONS, 'div.ions: Ions of FeCl3', note('FeCl3', 'iron(III) chloride', 'Fe³⁺ and Cl⁻'),
      'p.muted.small: Lewis symbols show only s and p valence electrons, so the transition-metal ion Fe³⁺ is drawn with no dots:'
        + ' the electrons it keeps are d electrons.'],
    steps: [
      'Fe³⁺: the Fe atom has given away 3 electrons; Fe forms ions of charge +2 and +3, and the charges of the anions fix it'
        + ' here at +3, so it is named iron(III).',
      'Cl⁻: each Cl atom has gained 1 electron, giving it 8 valence electrons (4 lone pairs), the electron arrangement of Ar.',
      'Charges balance: (+3) + 3 × (−1) = 0, so FeCl3 is neutral.',
    ],
  }],
  // Al³⁺ has the arrangement of Ne; Sn²⁺ keeps its s pair.
  ['Al2(SO4)3', {
    ions: [['2', 'Lewis symbol of Al³⁺', 0, false, '3+'], ['3', 'Lewis structure of SO₄²⁻', 24, true, '2−']],
    steps: [
      'Al³⁺: each Al atom has given away its 3 valence electrons, so Al³⁺ is drawn with no dots; it has the electron arrangement of Ne.',
      'SO₄²⁻: a polyatomic ion (sulfate), whose atoms are held together by covalent bonds; the whole ion carries a'
        + ' charge of −2 (type SO4^2- to see its structure built step by step).',
      'Charges balance: 2 × (+3) + 3 × (−2) = 0, so Al2(SO4)3 is neutral.',
    ],
  }],
  ['SnCl2', {
    ions: [['', 'Lewis symbol of Sn²⁺', 2, true, '2+'], ['2', 'Lewis symbol of Cl⁻', 8, true, '−']],
    steps: [
      'Sn²⁺: the Sn atom has given away 2 of its 4 valence electrons and keeps the other 2 as a lone pair.',
      'Cl⁻: each Cl atom has gained 1 electron, giving it 8 valence electrons (4 lone pairs), the electron arrangement of Ar.',
      'Charges balance: (+2) + 2 × (−1) = 0, so SnCl2 is neutral.',
    ],
  }],
  // Acetate is the several-centre builder's drawing; permanganate gets no
  // dot structure, and says why.
  ['CH3COONa', { ions: [['', 'Lewis symbol of Na⁺', 0, false, '+'], ['', 'Lewis structure of CH₃COO⁻', 10, true, '−']] }],
  ['KMnO4', {
    ions: [['', 'Lewis symbol of K⁺', 0, false, '+'], ['', 'Formula of MnO₄⁻, no dot structure drawn', 0, false, null]],
    steps: [
      'K⁺: the K atom has given away its valence electron, so K⁺ is drawn with no dots; it has the electron arrangement of Ar.',
      'MnO₄⁻: a polyatomic ion (permanganate), whose atoms are held together by covalent bonds; the whole ion carries a'
        + ' charge of −1. MnO₄⁻ has a transition-metal atom, Mn, at its centre, whose bonds use d orbitals, so no dot'
        + ' structure is drawn: the ion is shown as its formula and charge.',
      'Charges balance: (+1) + (−1) = 0, so KMnO4 is neutral.',
    ],
  }],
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
  ['Fe^3+', {
    ions: [['', 'Lewis symbol of Fe³⁺', 0, false, '3+']],
    col: ['h3: Lewis symbol of the ion', 'div.ions: Ions of Fe^3+', 'p.muted.small: Fe³⁺, iron(III): Lewis symbols show only'
      + ' s and p valence electrons, and the electrons Fe keeps after giving away 3 electrons are d electrons, so its Lewis'
      + ' symbol has no dots.'],
    steps: ['Electrons given away: the charge +3 means the Fe atom has given away 3 electrons.'],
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
    for (const [input, h3] of [['BeCl2', 'incomplete octet'], ['BeF2', 'incomplete octet'], ['NH4^+', 'octet rule'],
      ['AlCl3', 'incomplete octet'], ['SnCl4', 'octet rule']]) {
      const got = await enter(page, input, read);
      assert.deepEqual([got.ions, got.col[0], got.steps.length], [[], 'h3: Lewis structure (' + h3 + ')', 6], input);
    }
    for (const [input, err] of [['H^+', 'No valence electrons left.'], ['Na^2+', 'No valence electrons left.'],
      ['NaCl2', 'Na forms Na⁺ ions, but this formula does not split into Na⁺ and ions the builder knows (such as Cl⁻, O²⁻,'
        + ' OH⁻, NO₃⁻, SO₄²⁻ or NH₄⁺) with charges that cancel.'],
      ['K3[Fe(CN)6]', 'This formula holds a complex ion, in which groups are bonded to Fe; the builder does not draw complex ions.']]) {
      assert.deepEqual((await enter(page, input, read)).err, [err], input);
    }
  });
});

// Every symbol, dot, charge and bracket of every monatomic ion, and every
// ion shown as its formula, lies inside its picture's canvas (other
// polyatomic ions are the builders' own pictures, tested with them), and
// the row fits its card, at desktop and phone widths.
test('the ions keep inside their pictures and the row fits the card at 1280 and 375 px', async (t) => {
  for (const width of [1280, 375]) {
    await withPage(t, browser.ctx, { width }, async (page) => {
      for (const input of ['Mg3(PO4)2', 'Na2O', 'Ba^2+', 'Ca5(PO4)3OH', 'CsI', 'Mg3N2', 'SnCl2', 'KMnO4', 'CH3COONa', 'K2Cr2O7']) {
        await enter(page, input);
        const out = await page.evaluate(() => {
          const bad = [];
          for (const svg of document.querySelectorAll('#lOut .ions .metal svg, #lOut .ions .monatomic svg, #lOut .ions .formula svg')) {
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
