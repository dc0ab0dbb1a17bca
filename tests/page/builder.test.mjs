// The builder: its pane markup, every text it shows for typed formulas, the
// drawings it places, errors shown as text, blank input and the examples.
/* global LEW -- the page's engine, reached inside page.evaluate */
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { enter, launch, withPage, shot } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Returns what the builder's output area shows: each result column's
// children as "tag.class: text" (a drawing or 3D model as its accessible
// name, a drawing and its model side by side as two items; the drawings'
// descriptions, shown to screen readers only, are left to the
// accessibility tests), the derivation's items, the bold parts of the
// derivation, any error paragraph and the markup.
const read = (page) => page.evaluate(() => {
  const out = document.getElementById('lOut');
  const item = (e) => (e.tagName === 'svg' ? 'svg: ' + e.getAttribute('aria-label')
    : e.matches('.m3d-wrap') ? 'model: ' + e.querySelector('.m3d-box').getAttribute('aria-label')
      : [e.tagName.toLowerCase(), ...e.classList].join('.') + ': ' + e.textContent);
  const parts = (c) => [...c.children].flatMap((e) => (e.matches('.lfig') ? [...e.children] : [e]));
  return {
    // A drawing's tools (Enlarge, Save) are the page's, not the result's.
    cols: [...out.querySelectorAll('.lgrid > div')].map((c) => parts(c).filter((e) => !e.matches('.vh, .dtools')).map(item)),
    steps: [...out.querySelectorAll('ol.steps > li')].map((li) => li.textContent),
    bold: [...out.querySelectorAll('ol.steps b')].map((b) => b.textContent),
    err: [...out.querySelectorAll('p.err')].map((p) => p.textContent),
    html: out.innerHTML,
  };
});

const FC = 'Formal charges (FC = valence e⁻ − lone-pair e⁻ − ½ bonding e⁻): ';
const FILL = 'Complete the octets of the outer atoms (H needs only 2), then put any electrons left on ';
const H_OCTET = 'h3: Lewis structure (octet rule)';
const H_EXPANDED = 'h3: Formal charges minimised (expanded octet)';
const ACCEPT = '. Many current texts prefer the octet structure with formal charges, since calculations find little'
  + ' d-orbital part in the bonding; AP accepts both, and the measured S–O length in sulfate (149 pm) lies between'
  + ' S=O (~143 pm) and S–OH (~157 pm).';
// The resonance note of n equivalent forms whose changing bonds are `same`.
const resonance = (n, same) => `p.note2: Resonance: ${n} equivalent structures differ only in where the multiple`
  + ` bonds are placed (all drawn below). The real structure is an average of them (a resonance hybrid): ${same} are the`
  + ' same length, between a single and a double bond.';
const O2_NOTE = 'p.note2: This Lewis structure shows O=O with all electrons paired, but O₂ is actually'
  + ' paramagnetic (two unpaired electrons) — explained by molecular orbital theory.';
// The line of bond polarities: each kind of bond's ΔEN, then the rule of thumb.
const dEN = (bonds) => `p.muted.small: Electronegativity differences (Pauling): ${bonds}; below 0.4 nonpolar, 0.4 to 1.8`
  + ' polar covalent, above 1.8 mostly ionic, as a rule of thumb.';
const PLACEMENT = 'p.note2: Resonance: other structures with the multiple bonds placed differently also'
  + ' contribute; the one shown has the smallest formal charges, with any negative charge on the most'
  + ' electronegative atom.';

// Typed text → what must show. `cols` and `steps` are exact and whole;
// `step` gives single derivation items by number; `notes` is the exact list
// of notes under the first drawing; `ncols` the number of result columns.
const CASES = [
  ['SO4^2-', {
    cols: [
      [H_OCTET, 'svg: Lewis structure of SO4^2-', 'model: 3D model of SO4^2-',
        'p.muted.small: 4 bonded atoms and 0 lone pairs on S → 4 electron domains: tetrahedral electron geometry,'
          + ' tetrahedral ion (109.5°) (see VSEPR Shapes).',
        'p.muted.small: The ion\'s bond dipoles cancel by symmetry. Hybridisation of S: sp³.',
        dEN('S–O 0.86 (polar covalent)')],
      [H_EXPANDED, 'svg: Expanded-octet structure of SO4^2-', 'model: 3D model of SO4^2-, expanded octet',
        'p.muted.small: S is in period 3, so it may hold 12 electrons. This structure puts formal charge 0 on S;'
          + ' it has 6 resonance forms' + ACCEPT],
    ],
    steps: [
      'Count valence electrons: S (6) + 4 × O (6) = 30; add 2 for the negative charge → 32 electrons (16 pairs).',
      'Central atom: S — the least electronegative atom (never H or F).',
      'Single bonds from S to each surrounding atom: 4 bonds use 8 electrons.',
      FILL + 'S.',
      'S has 8 electrons. Every atom now has an octet.',
      FC + 'S +2; O −1, O −1, O −1, O −1. Sum = −2 = charge.',
    ],
    bold: ['Count valence electrons:', '32 electrons (16 pairs)', 'Central atom:', 'Single bonds',
      'Complete the octets of the outer atoms', 'S has 8 electrons.', 'Formal charges'],
  }],
  ['NO2', {
    cols: [['h3: Lewis structure (odd-electron species)', 'svg: Lewis structure of NO2', 'model: 3D model of NO2',
      'p.muted.small: 2 bonded atoms and 0 lone pairs on N + 1 unpaired electron → 3 electron domains:'
        + ' trigonal planar electron geometry, bent molecule (see VSEPR Shapes).',
      'p.muted.small: Polar: the bond dipoles do not cancel. Hybridisation of N: sp².',
      dEN('N–O 0.40 (polar covalent)'),
      resonance(2, 'both N–O bonds')]],
    steps: [
      'Count valence electrons: N (5) + 2 × O (6) = 17 → 17 electrons (8 pairs + 1 unpaired).',
      'Central atom: N — the least electronegative atom (never H or F).',
      'Single bonds from N to each surrounding atom: 2 bonds use 4 electrons.',
      FILL + 'N — one electron is left unpaired (a free radical).',
      'N has 7 electrons. Lone pairs from outer atoms were turned into double bond(s), but the odd number of'
        + ' electrons prevents an octet on N (a free radical).',
      FC + 'N +1; O −1, O 0. Sum = 0 = charge.',
    ],
  }],
  ['HNO3', {
    cols: [[H_OCTET, 'svg: Lewis structure of HNO3', 'model: 3D model of HNO3',
      'p.muted.small: 3 bonded atoms and 0 lone pairs on N → 3 electron domains: trigonal planar electron'
        + ' geometry, trigonal planar around N (about 120°) (see VSEPR Shapes).',
      'p.muted.small: Polar: the bond dipoles do not cancel. Hybridisation of N: sp².',
      'p.muted.small: Shape at each centre: N: trigonal planar, 120°, sp² · O: bent, < 109.5°, sp³'
        + ' (hybridisation as the textbook model gives it).',
      dEN('N–O 0.40 (polar covalent), O–H 1.24 (polar covalent)'),
      resonance(2, 'the 2 N–O bonds that change between them')]],
    steps: [
      'Count valence electrons: H (1) + N (5) + 3 × O (6) = 24 → 24 electrons (12 pairs).',
      'Central atom: N — the least electronegative atom (never H or F); in oxyacids each H is bonded to an O atom.',
      'Single bonds from N to each surrounding atom (and O–H bonds): 4 bonds use 8 electrons.',
      FILL + 'N.',
      'N has 8 electrons. To complete its octet, lone pairs from outer atoms were turned into double bond(s).',
      FC + 'N +1; O(H) 0, O −1, O 0. Sum = 0 = charge.',
    ],
  }],
  ['Cl^-', {
    cols: [[H_OCTET, 'svg: Lewis structure of Cl^-',
      'p.muted.small: 0 bonded atoms and 4 lone pairs on Cl → 4 electron domains (see VSEPR Shapes).']],
    steps: [
      'Count valence electrons: Cl (7) = 7; add 1 for the negative charge → 8 electrons (4 pairs).',
      'Central atom: none — a single atom has no central atom; its electrons are drawn around Cl.',
      'No bonds: a single atom has no bonds, so every electron is placed on Cl.',
      'Place the electrons on Cl (4 lone pairs).',
      'Cl has 8 electrons. Cl now has an octet.',
      FC + 'Cl −1. Sum = −1 = charge.',
    ],
  }],
  ['N2', {
    notes: [],
    step: {
      2: 'Central atom: none — with only two atoms there is no central atom, so the structure is drawn from one N atom.',
      3: 'Single bond between the two atoms: 1 bond uses 2 electrons.',
      4: FILL + 'N (1 lone pair).',
      5: 'N has 8 electrons. To complete its octet, lone pairs from outer atoms were turned into a triple bond.',
    },
  }],
  ['O2', { notes: [O2_NOTE], ncols: 1 }],
  ['O2^2-', { notes: [] }],
  ['O2^-', { notes: [] }],
  ['SCN^-', { notes: [PLACEMENT], ncols: 1 }],
  ['OCN^-', { notes: [PLACEMENT] }],
  ['N3^-', { notes: [PLACEMENT] }],
  ['N2O', { notes: [PLACEMENT] }],
  // The note names the first outer atom with a multiple bond, not the first
  // outer atom.
  ['ClNO2', { notes: [resonance(2, 'both N–O bonds')] }],
  ['NO3^-', {
    notes: [resonance(3, 'all 3 N–O bonds')],
    step: { 1: 'Count valence electrons: N (5) + 3 × O (6) = 23; add 1 for the negative charge → 24 electrons (12 pairs).' },
  }],
  ['XeF4', {
    ncols: 1,
    notes: [],
    step: {
      4: FILL + 'Xe (2 lone pairs).',
      5: 'Xe has 12 electrons. Xe is in period 3 or below, so it can hold more than 8 electrons (expanded octet).',
      6: FC + 'Xe 0; F 0, F 0, F 0, F 0. Sum = 0 = charge.',
    },
  }],
  ['NH4^+', {
    step: {
      1: 'Count valence electrons: N (5) + 4 × H (1) = 9; subtract 1 for the positive charge → 8 electrons (4 pairs).',
      5: 'N has 8 electrons. Each H has 2 electrons and every other atom has an octet.',
      6: FC + 'N +1; H 0, H 0, H 0, H 0. Sum = +1 = charge.',
    },
  }],
  ['BF3', { step: { 5: 'B has 6 electrons. B is stable with an incomplete octet (an exception).' } }],
  ['HF', { cols: [[H_OCTET, 'svg: Lewis structure of HF', 'model: 3D model of HF',
    'p.muted.small: 1 bonded atom and 0 lone pairs on H → 1 electron domain (see VSEPR Shapes).',
    'p.muted.small: Linear: two atoms always lie on one line.',
    dEN('F–H 1.78 (polar covalent)').replace(': E', ': Polar: the bond dipoles do not cancel. E')]] }],
  ['HCl', { step: { 2: 'Central atom: none — with only two atoms there is no central atom, so the structure'
    + ' is drawn from H.',
  5: 'H has 2 electrons. That is a full shell for H (a duet), and Cl has an octet.' } }],
  ['IO4^-', {
    cols: [
      [H_OCTET, 'svg: Lewis structure of IO4^-', 'model: 3D model of IO4^-',
        'p.muted.small: 4 bonded atoms and 0 lone pairs on I → 4 electron domains: tetrahedral electron geometry,'
          + ' tetrahedral ion (109.5°) (see VSEPR Shapes).',
        'p.muted.small: The ion\'s bond dipoles cancel by symmetry. Hybridisation of I: sp³.',
        dEN('I–O 0.78 (polar covalent)')],
      [H_EXPANDED, 'svg: Expanded-octet structure of IO4^-', 'model: 3D model of IO4^-, expanded octet',
        'p.muted.small: I is in period 5, so it may hold 14 electrons. This structure puts formal charge 0 on I;'
          + ' it has 4 resonance forms' + ACCEPT],
    ],
  }],
  // The expanded-octet text names the formal charge the structure has: in
  // ClO2^+ no outer atom is left to take a bond once Cl is at +1.
  ['ClO2^+', {
    cols: [
      [H_OCTET, 'svg: Lewis structure of ClO2^+', 'model: 3D model of ClO2^+',
        'p.muted.small: 2 bonded atoms and 1 lone pair on Cl → 3 electron domains: trigonal planar electron'
          + ' geometry, bent ion (< 120°) (see VSEPR Shapes).',
        'p.muted.small: Although the ion\'s Cl–O bonds are only slightly polar, the lone pair on the central Cl is not cancelled.'
          + ' Hybridisation of Cl: sp².',
        dEN('Cl–O 0.28 (nonpolar)'),
        resonance(2, 'both Cl–O bonds')],
      [H_EXPANDED, 'svg: Expanded-octet structure of ClO2^+', 'model: 3D model of ClO2^+, expanded octet',
        'p.muted.small: Cl is in period 3, so it may hold 10 electrons. This structure puts formal charge +1'
          + ' on Cl' + ACCEPT],
    ],
  }],
];

// Sentences that were false for these species: typed text → [step number
// (0 for the notes under the drawing, 'err' for the message), the sentence
// that must show, the old one that must not].
const MENDED = [
  ['H2O', 5, 'O has 8 electrons. Each H has 2 electrons and every other atom has an octet.',
    'O has 8 electrons. Every atom now has an octet.'],
  ['HClO4', 5, 'Cl has 8 electrons. H has 2 electrons and every other atom has an octet.',
    'Cl has 8 electrons. Every atom now has an octet.'],
  ['F2', 2, 'Central atom: none — with only two atoms there is no central atom, so the structure is drawn'
    + ' from one F atom.', 'Central atom: F — the least electronegative atom (never H or F).'],
  ['N2', 2, 'Central atom: none — with only two atoms there is no central atom, so the structure is drawn'
    + ' from one N atom.', 'Central atom: N — the least electronegative atom'],
  ['H^-', 2, 'Central atom: none — a single atom has no central atom; its electrons are drawn around H.',
    'the least electronegative atom (never H or F)'],
  ['N^3-', 2, 'Central atom: none — a single atom has no central atom; its electrons are drawn around N.', 'Central atom: N'],
  ['O^2-', 6, FC + 'O −2. Sum = −2 = charge.', 'O −2; .'],
  ['He', 5, 'He has 2 electrons. That is a full shell for He (a duet).', 'He is stable with an incomplete octet'],
  ['H2', 1, 'Count valence electrons: 2 × H (1) = 2 → 2 electrons (1 pair).', '(1 pairs)'],
  ['HOCl', 2, 'Central atom: O — H and Cl each form one bond, so both are bonded to O (as in every oxyacid, the H is on O).',
    'Central atom: Cl'],
  ['XeF4', 0, 'h3: Lewis structure (expanded octet)', 'Lewis structure (octet rule)'],
  ['PCl5', 0, 'p.muted.small: Nonpolar: the bond dipoles cancel by symmetry. Hybridisation of P: sp³d (the textbook model).',
    'Hybridisation of P: sp³d.'],
  ['BF3', 0, 'h3: Lewis structure (incomplete octet)', 'Lewis structure (octet rule)'],
  ['NO2', 0, 'h3: Lewis structure (odd-electron species)', 'Lewis structure (octet rule)'],
  ['HCO3^-', 0, resonance(2, 'the 2 C–O bonds that change between them'), 'all these bonds are the same length'],
  ['HN3', 0, 'p.note2: Resonance: 2 resonance structures with equally small formal charges differ in where the multiple bonds'
    + ' are placed; they are not equivalent, so the real structure is not an even average of them. All of them are drawn below.',
  'equivalent structures'],
  ['Cl2O7', 2, 'Skeleton: Of the skeletons that give every atom an octet (H two electrons), the one drawn has no O–O or'
    + ' halogen–halogen bond, the smallest formal charges and then the less electronegative atoms inside. Bonded pairs: 8 Cl–O.',
  'Halogen atoms go on the outside'],
  ['CH3CH2Cl', 2, 'Skeleton: The condensed formula fixes which atoms are bonded: each atom to the nearest one before it'
    + ' with a bond to spare, each H to the atom it follows, and a bracket holds a group. Bonded pairs: 1 C–C, 1 C–Cl, 5 C–H.',
  'Central atom: Cl'],
  ['H2', 5, 'H has 2 electrons. That is a full shell for each H (a duet).', 'H has 2 electrons. Every atom now has an octet.'],
  ['OH^-', 5, 'H has 2 electrons. That is a full shell for H (a duet), and O has an octet.',
    'H has 2 electrons. Every atom now has an octet.'],
  ['CN', 5, 'C has 7 electrons. Lone pairs from outer atoms were turned into a triple bond, but the odd number of'
    + ' electrons prevents an octet on C (a free radical).',
  'C has 7 electrons. To complete its octet, lone pairs from outer atoms were turned into a triple bond.'],
  ['ClO2', 5, 'Cl has 7 electrons. The odd number of electrons prevents an octet on Cl (a free radical).',
    'Cl has 7 electrons. Cl is stable with an incomplete octet (an exception).'],
  ['CH3^+', 5, 'C has 6 electrons. C is left with fewer than 8 electrons; species like this are very reactive.',
    'C has 6 electrons. C is stable with an incomplete octet (an exception).'],
  // The H atom of OH sits outside: O holds the odd electron.
  ['OH', 5, 'O has 7 electrons. The odd number of electrons prevents an octet on O (a free radical).',
    'H has 3 electrons. Every atom now has an octet.'],
  ['CH3OH', 2, 'Central atom: C — the least electronegative atom (never H or F); 1 H is bonded to an O atom and 3 H to C.',
    'Central atom: C — the least electronegative atom (never H or F); in oxyacids each H is bonded to an O atom.'],
  ['H3PO3', 2, 'Central atom: P — the least electronegative atom (never H or F); 2 H are bonded to O atoms and 1 H to P.',
    'Central atom: P — the least electronegative atom (never H or F); in oxyacids each H is bonded to an O atom.'],
  ['Cl2O', 2, 'Central atom: O — the least electronegative of the atoms that occur only once (never H or F).',
    'Central atom: O — the least electronegative atom (never H or F).'],
  ['SO4', 5, 'S has 8 electrons. S has an octet, but there are too few electrons to give every outer atom a full shell.',
    'S has 8 electrons. Every atom now has an octet.'],
  ['NCS^-', 0, PLACEMENT, null],
  ['NCO^-', 0, PLACEMENT, null],
  // CH3NH2 is now drawn by the molecule view, so no refusal names it at all.
  ['CH3NH2', 2, 'Skeleton: The condensed formula fixes which atoms are bonded: each atom to the nearest one before it'
    + ' with a bond to spare, each H to the atom it follows, and a bracket holds a group. Bonded pairs: 1 C–N, 3 C–H, 2 N–H.',
  'See More examples for CH₃OH, HCOOH, CH₃NH₂ and similar molecules.'],
  ['S8', 2, 'Skeleton: S₈ is drawn as its textbook structure, a ring of eight sulfur atoms (a puckered crown, drawn flat). Bonded pairs: 8 S–S.',
    'form a ring or a cage with no single central atom'],
  ['Bi', 'err', 'Bi is not supported: the builder has data only for the main-group elements of periods 1 to 5.',
    'Bi is not supported (main-group elements only).'],
];

test('sentences that were false for some species now hold for them', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    for (const [input, n, now, old] of MENDED) {
      const got = await enter(page, input, read);
      const shown = n === 'err' ? got.err : n === 0 ? got.cols[0].map((x) => x.replace(/^p\.note2: /, '')) : [got.steps[n - 1]];
      const want = n === 0 ? now.replace(/^p\.note2: /, '') : now;
      assert.ok(shown.includes(want), `${input}: ${want}\n  shows: ${shown.join(' | ')}`);
      const all = [...got.steps, ...got.err, ...got.cols.flat()];
      if (old) assert.ok(!all.some((x) => x.includes(old)), `${input}: still says ${old}`);
    }
  });
});

test('a neutral formula of a common ion gets a line offering the ion above what is shown, and its button draws the ion', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    // [typed, the line, whether a structure is drawn below it]
    for (const [input, line, drawn] of [['NH4', 'Did you mean the ion NH₄⁺ (type NH4^+)? Use NH₄⁺', false],
      ['SO4', 'Did you mean the ion SO₄²⁻ (type SO4^2-)? Use SO₄²⁻', true]]) {
      const got = await enter(page, input, read);
      const first = await page.$eval('#lOut > :first-child', (e) => [e.className, e.textContent]);
      assert.deepEqual(first, ['note2 sugg', line], input);
      assert.equal(got.cols.length > 0, drawn, `${input}: drawn`);
      assert.equal(got.err.length, drawn ? 0 : 1, `${input}: refused`);
      assert.ok(!got.html.includes('9 electrons'), `${input}: no N with 9 electrons`);
    }
    await page.click('#lOut .sgb');
    assert.equal(await page.inputValue('#lIn'), 'SO4^2-');
    const ion = await read(page);
    assert.deepEqual(ion.err, []);
    assert.ok(!ion.html.includes('Did you mean'), 'the ion itself gets no line');
  });
});

test('each typed formula shows its structures, figures, notes and derivation word for word', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    for (const [input, want] of CASES) {
      const got = await enter(page, input, read);
      assert.deepEqual(got.err, [], `${input}: no error`);
      if (want.cols) assert.deepEqual(got.cols, want.cols, `${input}: result panel`);
      if (want.ncols) assert.equal(got.cols.length, want.ncols, `${input}: columns`);
      if (want.notes) {
        assert.deepEqual(got.cols[0].filter((s) => s.startsWith('p.note2')), want.notes, `${input}: notes`);
      }
      if (want.steps) assert.deepEqual(got.steps, want.steps, `${input}: derivation`);
      for (const [n, text] of Object.entries(want.step || {})) {
        assert.equal(got.steps[n - 1], text, `${input}: step ${n}`);
      }
      if (want.bold) assert.deepEqual(got.bold, want.bold, `${input}: bold parts`);
      assert.equal(got.steps.length, 6, `${input}: six steps`);
    }
  });
});

test('the drawings are the engine\'s own for the octet and expanded-octet structures', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    for (const input of ['SO4^2-', 'NO2', 'H2SO4', 'XeF4', 'I3^-']) {
      await enter(page, input);
      const same = await page.evaluate((v) => {
        const { r } = window.LW._t.analyse(v);
        const want = [LEW.draw(r.octet, r.info(r.octet), r.charge, 'Lewis structure of ' + v)];
        if (r.fcmin) want.push(LEW.draw(r.fcmin, r.info(r.fcmin), r.charge, 'Expanded-octet structure of ' + v));
        const t = document.createElement('template');
        t.innerHTML = want.join('');
        const shown = [...document.querySelectorAll('#lOut .lgrid svg.lsvg')];
        return shown.length === want.length && shown.every((s, k) => s.isEqualNode(t.content.children[k]));
      }, input);
      assert.ok(same, `${input}: drawings`);
    }
  });
});

test('blank input empties the output; surrounding blanks change nothing but are left out of the labels', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const plain = await enter(page, 'NO2', read);
    for (const blank of ['', '   ', '\t \n']) {
      assert.equal((await enter(page, blank, read)).html, '', `${JSON.stringify(blank)}: nothing shown`);
    }
    const padded = await enter(page, '  NO2 \t', read);
    assert.equal(padded.html, plain.html);
    assert.equal(padded.cols[0][1], 'svg: Lewis structure of NO2');
    assert.equal(await page.inputValue('#lIn'), '  NO2 \t', 'the input is left as typed');
    // Blanks inside are no part of the formula; a long text is labelled by an excerpt.
    const long = await enter(page, 'N' + ' '.repeat(60) + 'O2', read);
    assert.equal(long.cols[0][1], `svg: Lewis structure of N${' '.repeat(29)}…${' '.repeat(7)}O2`);
  });
});

// Typed text → the one message shown, as text.
const ERRORS = [
  ['e', 'Enter a molecule or ion.'],
  [' e^- ', 'Enter a molecule or ion.'],
  ['Xx2', 'Unknown element "Xx" in Xx2'],
  ['H2O)', 'Unbalanced brackets in H2O)'],
  ['HgO', 'Hg is not supported (main-group elements only).'],
  ['B2H6', 'B₂H₆ is held together by bridging bonds, where one electron pair joins three atoms'
    + ' (or a halogen joins two metal atoms); a Lewis structure with ordinary bonds cannot show it.'],
  ['C13H28', 'This formula has more than 12 atoms other than hydrogen; the builder draws molecules of up to 12.'],
  ['<img src=x onerror=alert(1)>', 'Unexpected "<" in <imgsrc=xonerror=alert(1)>'],
  ['a&b', 'Unexpected "a" in a&b'],
  // A count no number can hold once froze the tab; a long paste of combining
  // marks is quoted as a short excerpt, not laid out whole.
  ['C(OH)2' + '0'.repeat(308), 'The count 200000000…00 is too large.'],
  ['\u0301'.repeat(20000), `Unexpected "\\u0301" in ${'\\u0301'.repeat(30)}…${'\\u0301'.repeat(9)}`],
];

test('errors replace the result with their message as text, and the next input recovers', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const dialogs = [];
    page.on('dialog', (d) => { dialogs.push(d.message()); d.dismiss(); });
    for (const [input, message] of ERRORS) {
      const got = await enter(page, input, read);
      assert.deepEqual(got.err, [message], input);
      const out = await page.evaluate(() => ({
        children: [...document.getElementById('lOut').querySelectorAll('*')].map((e) => e.outerHTML.slice(0, 15)),
        imgs: document.querySelectorAll('img').length,
      }));
      assert.deepEqual(out, { children: ['<p class="err">'], imgs: 0 }, `${input}: one paragraph, no markup`);
      assert.equal(await page.inputValue('#lIn'), input, `${input}: the input is left for correcting`);
    }
    assert.deepEqual(dialogs, [], 'no script ran');
    const back = await enter(page, 'CO2', read);
    assert.deepEqual(back.err, []);
    assert.equal(back.cols[0][1], 'svg: Lewis structure of CO2');
  });
});

// Inputs off the beaten track: hydrates, states, brackets, Unicode charges,
// radicals, lone atoms, noble gases, large ions and malformed text.
const ODD_INPUTS = ['SO4·0.5H2O', 'H2O(aq)', 'CuSO4·5H2O', '[NH4]+', 'SO4²⁻', 'NH₄⁺', 'CO3--', 'B(OH)3',
  'H3PO3', 'HCOOH', 'C2', 'S8', 'ClO2', 'NO', 'H', 'He', 'O^2-', 'KrF2', 'IO6^5-', 'XeF6', 'IF7', 'AlCl4^-',
  'SO4^99-', 'C'.repeat(300), ')(', '^', '2', '+', '()', '.', 'D2O', 'H^+'];

test('every input shows either a whole result or one message, never a broken text', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    for (const input of ODD_INPUTS) {
      const got = await enter(page, input, read);
      const text = await page.textContent('#lOut');
      if (got.err.length) {
        assert.deepEqual([got.err.length, got.steps.length, got.cols.length], [1, 0, 0], input);
        assert.ok(got.err[0].trim().length > 0, `${input}: a message`);
      } else {
        assert.equal(got.steps.length, 6, `${input}: six steps`);
        assert.ok(got.cols.length >= 1, `${input}: a drawing`);
      }
      assert.doesNotMatch(text, /undefined|NaN|null|\[object/, input);
    }
  });
});

const EXAMPLES = ['H2O', 'CO2', 'NH3', 'SO4^2-', 'NO3^-', 'CO3^2-', 'O3', 'PCl5', 'SF6', 'XeF4', 'BF3',
  'HCN', 'H2SO4', 'HNO3', 'NO2', 'ClF3', 'I3^-', 'SCN^-'];

test('the pane offers its hint, a labelled input, the examples, a live summary and the output; it opens on SO4^2-', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const pane = await page.evaluate(() => {
      const sec = document.querySelector('#pane-build > .sec');
      const inp = document.getElementById('lIn');
      return {
        kids: [...sec.children].map((e) => e.tagName.toLowerCase() + (e.id ? '#' + e.id : '')
          + (e.className ? '.' + e.className : '')),
        h2: sec.querySelector('h2').textContent,
        hint: sec.querySelector('p.muted').textContent,
        mono: [...sec.querySelectorAll('p.muted span.mono')].map((s) => s.textContent),
        input: [inp.type, inp.getAttribute('autocomplete'), inp.getAttribute('spellcheck'),
          inp.getAttribute('aria-label'), inp.hasAttribute('value')],
        examples: [...sec.querySelectorAll('.ex > button')].map((b) => [b.textContent, b.dataset.f]),
        live: ['lSay', 'lOut'].map((id) => document.getElementById(id).getAttribute('aria-live')),
      };
    });
    assert.deepEqual(pane, {
      kids: ['h2', 'div.hintrow', 'input#lIn', 'div.ex', 'p#lSay.vh', 'div#lOut'],
      h2: 'Lewis structure builder',
      hint: 'Type a molecule or ion: CO2, SO4^2-, NH4^+, H2SO4, or one with several central atoms: C2H4, N2O4.'
        + ' A condensed formula such as CH3CH2OH, CO(NH2)2 or CH2=CH2 fixes which atoms are bonded: each atom to the'
        + ' nearest one before it with a bond to spare, each H to the atom it follows, a bracket holds a group, and = or #'
        + ' marks a double or triple bond. Lone pairs are blue dots; formal charges are shown in red.',
      mono: ['CO2', 'SO4^2-', 'NH4^+', 'H2SO4', 'C2H4', 'N2O4', 'CH3CH2OH', 'CO(NH2)2', 'CH2=CH2'],
      input: ['text', 'off', 'false', 'Formula', false],
      examples: EXAMPLES.map((f) => [f, f]),
      live: ['polite', null],
    });
    assert.equal(await page.inputValue('#lIn'), 'SO4^2-');
    const first = await read(page);
    assert.equal(first.html, (await enter(page, 'SO4^2-', read)).html, 'the result for SO4^2- is shown at load');
  });
});

test('each example button puts its formula in the input and shows its result at once', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    for (const f of EXAMPLES) {
      await enter(page, 'e');
      await page.click(`.ex button[data-f="${f}"]`);
      const clicked = await read(page);
      assert.equal(await page.inputValue('#lIn'), f);
      assert.deepEqual(clicked.err, [], f);
      assert.equal(clicked.cols[0][1], `svg: Lewis structure of ${f}`);
      assert.equal(clicked.html, (await enter(page, f, read)).html, `${f}: as if typed`);
    }
  });
});

test('the hook\'s analyse gives the species and build, and refuses the electron', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const got = await page.evaluate(() => {
      const { sp, r } = window.LW._t.analyse('NO3^-');
      let refused;
      try { window.LW._t.analyse('e-'); } catch (e) { refused = e.message; }
      return [sp.f, sp.charge, r.total, r.central, refused];
    });
    assert.deepEqual(got, ['NO3', -1, 24, 'N', 'Enter a molecule or ion.']);
  });
});

test('the result columns sit side by side on a wide screen and stack on a phone without widening the page', async (t) => {
  for (const width of [1280, 375, 320]) {
    await withPage(t, browser.ctx, { width, height: 900 }, async (page) => {
      for (const input of ['SO4^2-', 'NO2', 'HNO3', 'XeF4', '<img src=x onerror=alert(1)>']) {
        await enter(page, input);
        const m = await page.evaluate(() => {
          const sec = document.querySelector('#pane-build .sec');
          const cs = getComputedStyle(sec);
          const inner = sec.getBoundingClientRect();
          const left = inner.left + parseFloat(cs.borderLeftWidth) + parseFloat(cs.paddingLeft);
          const right = inner.right - parseFloat(cs.borderRightWidth) - parseFloat(cs.paddingRight);
          const boxes = [...document.querySelectorAll('#lOut .lgrid > div, #lOut svg, #lOut p:not(.vh)')]
            .map((e) => e.getBoundingClientRect());
          return {
            inside: boxes.every((b) => b.left >= left - 0.5 && b.right <= right + 0.5),
            cardScrolls: sec.scrollWidth > sec.clientWidth,
            pageScrolls: document.documentElement.scrollWidth > window.innerWidth,
            cols: [...document.querySelectorAll('#lOut .lgrid > div')].map((c) => c.getBoundingClientRect().top),
          };
        });
        // Columns are at least 320px, so a 375px phone's card may scroll
        // sideways; below 375px they take the card's width. The page itself
        // never scrolls sideways.
        assert.ok(!m.pageScrolls, `${width}px ${input}: the page does not scroll sideways`);
        if (width !== 375) assert.ok(m.inside && !m.cardScrolls, `${width}px ${input}: within the card`);
        if (m.cols.length === 2) {
          assert.equal(m.cols[0] === m.cols[1], width === 1280, `${width}px ${input}: columns side by side`);
        }
        await shot(page, `builder-${width}-${input.startsWith('<') ? 'error' : input}`);
      }
    });
  }
});
