// The builder's molecule view: species with more than one central atom drawn
// with their note and six-step derivation, their refusals as one message,
// and the More examples formulas opening the builder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { enter, launch, withPage } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Returns what the builder's output shows.
const read = (page) => page.evaluate(() => {
  const out = document.getElementById('lOut');
  return {
    heads: [...out.querySelectorAll('.lgrid h3')].map((h) => h.textContent),
    svgs: [...out.querySelectorAll('.lgrid svg.lsvg')].map((s) => [s.getAttribute('aria-label'), s.getAttribute('role'),
      s.getBoundingClientRect().width, s.parentElement.getBoundingClientRect().width, s.viewBox.baseVal.width,
      s.closest('.lgrid > div').getBoundingClientRect().width]),
    notes: [...out.querySelectorAll('.lgrid p:not(.vh):not(.m3d-bar)')].map((p) => p.className + ': ' + p.textContent),
    steps: [...out.querySelectorAll('ol.steps > li')].map((li) => li.textContent),
    err: [...out.querySelectorAll('p.err')].map((p) => p.textContent),
    width: out.getBoundingClientRect().width,
  };
});

// The shape and polarity lines under a drawing: the shape at each centre,
// then the polarity sentence with each kind of bond's ΔEN.
const shapes = (text) => `muted small: Shape at each centre: ${text} (hybridisation as the textbook model gives it).`;
const polarity = (why, bonds) => `muted small: ${why} Electronegativity differences (Pauling): ${bonds}; below 0.4`
  + ' nonpolar, 0.4 to 1.8 polar covalent, above 1.8 mostly ionic, as a rule of thumb.';

// [input, headings, note paragraphs, derivation]
const VIEWS = [
  ['N2O4', ['Lewis structure (octet rule)'], [
    shapes('N1, N2: trigonal planar, 120°, sp²'),
    polarity('Nonpolar: the bond dipoles cancel by symmetry.', 'N–O 0.40 (polar covalent), N–N 0.00 (nonpolar)'),
    'note2: Resonance: 4 equivalent structures differ only in where the multiple bonds are placed (all drawn below).'
      + ' The real structure is an average of them (a resonance hybrid): all 4 N–O bonds are the same length,'
      + ' between a single and a double bond.'], [
      'Count valence electrons: 2 × N (5) + 4 × O (6) = 34 → 34 electrons (17 pairs).',
      'Skeleton: N₂O₄ is drawn as its textbook structure, O2NNO2, two NO₂ groups joined by an N–N bond.'
        + ' Bonded pairs: 4 N–O, 1 N–N.',
      'Single bonds between the bonded atoms: 5 bonds use 10 electrons.',
      'Lone pairs: the 24 electrons left after the single bonds complete the octets of the outer atoms first'
        + ' (H needs only 2), then go to the inner atoms.',
      'Multiple bonds: atoms still short of an octet share lone pairs of their neighbours, giving 2 more bond pairs:'
        + ' 2 N=O. Every atom now has an octet (H two electrons).',
      'Formal charges (FC = valence e⁻ − lone-pair e⁻ − ½ bonding e⁻): N +1 (× 2), O −1 (× 2); every other atom 0.'
        + ' Sum = 0 = charge.',
    ]],
  ['CH3CH2OH', ['Lewis structure (octet rule)'], [
    shapes('C1, C2: tetrahedral, 109.5°, sp³ · O: bent, < 109.5°, sp³'),
    polarity('Polar: the bond dipoles do not cancel.',
      'C–H 0.35 (nonpolar), C–C 0.00 (nonpolar), C–O 0.89 (polar covalent), O–H 1.24 (polar covalent)'),
  ], [
    'Count valence electrons: 2 × C (4) + 6 × H (1) + O (6) = 20 → 20 electrons (10 pairs).',
    'Skeleton: The condensed formula fixes which atoms are bonded: each atom to the nearest one before it with a bond'
      + ' to spare, each H to the atom it follows, and a bracket holds a group. Bonded pairs: 1 C–C, 1 C–O, 5 C–H, 1 O–H.',
    'Single bonds between the bonded atoms: 8 bonds use 16 electrons.',
    'Lone pairs: the 4 electrons left after the single bonds complete the octets of the outer atoms first'
      + ' (H needs only 2), then go to the inner atoms.',
    'No multiple bonds are needed. Every atom now has an octet (H two electrons).',
    'Formal charges (FC = valence e⁻ − lone-pair e⁻ − ½ bonding e⁻): every atom 0. Sum = 0 = charge.',
  ]],
  ['S2O3^2-', ['Lewis structure (octet rule)', 'Formal charges minimised (expanded octet)'], [
    shapes('S: tetrahedral, 109.5°, sp³'),
    polarity('The ion\'s bond dipoles do not cancel.', 'S–S 0.00 (nonpolar), S–O 0.86 (polar covalent)'),
    'muted small: Atoms of period 3 and below may hold more than 8 electrons; this structure has smaller formal'
      + ' charges and 3 resonance forms. Many current texts prefer the octet structure with formal charges, since'
      + ' calculations find little d-orbital part in the bonding; AP accepts both, and the measured S–O length in'
      + ' sulfate (149 pm) lies between S=O (~143 pm) and S–OH (~157 pm).',
  ], null],
];

test('a species with several central atoms: drawing, note and the six steps', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    for (const [f, heads, notes, steps] of VIEWS) {
      const got = await enter(page, f, read);
      assert.deepEqual(got.heads, heads, f);
      assert.deepEqual(got.svgs.map(([label, role]) => [label, role]), heads.map((h, i) =>
        [(i ? 'Expanded-octet structure of ' : 'Lewis structure of ') + f, 'img']), f);
      assert.deepEqual(got.notes, notes, f);
      if (steps) assert.deepEqual(got.steps, steps, f);
      assert.equal(got.steps.length, 6, f);
      assert.deepEqual(got.err, [], f);
    }
    // Bond signs reach the molecule view past the formula parser.
    for (const f of ['CH2=CH2', 'HC≡CH', 'HC#CH', 'H3C-CH3']) {
      assert.deepEqual((await enter(page, f, read)).svgs.map(([label]) => label), ['Lewis structure of ' + f], f);
    }
    // Single-centre species keep their own view.
    const so4 = await enter(page, 'SO4^2-', read);
    assert.deepEqual(so4.heads, ['Lewis structure (octet rule)', 'Formal charges minimised (expanded octet)']);
    assert.match(so4.steps[1], /^Central atom: S/);
  });
});

test('refusals show one message, and a long chain keeps its symbols at the body size on a phone', async (t) => {
  await withPage(t, browser.ctx, { width: 375 }, async (page) => {
    for (const [f, msg] of [['Al2Cl6', /^Al₂Cl₆ is held together by bridging bonds/], ['C2F8', /^No arrangement of these atoms/],
      ['CH3=CH3', /^The atoms of this condensed formula cannot all be given an octet/]]) {
      const got = await enter(page, f, read);
      assert.equal(got.err.length, 1, f);
      assert.match(got.err[0], msg, f);
      assert.deepEqual(got.svgs, [], f);
    }
    const long = await enter(page, 'CH3(CH2)10CH3', read);
    // Shrunk no further than symbols of 15px (22 units each), it scrolls
    // sideways inside its own box, which keeps to the column.
    const [, , drawn, box, units, column] = long.svgs[0];
    assert.ok(22 * drawn / units >= 15 - 0.05, `drawing ${drawn}px for ${units} units`);
    assert.ok(box <= column + 0.5, `its box ${box}px in a ${column}px column`);
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 375, 'the page does not widen');
  });
});

test('the summary and labels quote at most 40 characters; an odd electron with no room on the centre goes to another atom', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const f = 'CH3-' + 'CH2-'.repeat(10) + 'CH3';
    const got = await enter(page, f, read);
    const quoted = f.slice(0, 30) + '…' + f.slice(-9);
    assert.equal(got.svgs[0][0], 'Lewis structure of ' + quoted);
    assert.ok((await page.textContent('#lSay')).startsWith(quoted + ': '), 'the summary quotes the excerpt');
    const radical = await enter(page, 'CH3O', read);
    assert.match(radical.steps[3], /one electron is left unpaired/);
    assert.match((await enter(page, 'NH4^-', read)).err[0], /^This formula would give N 10 electrons/);
  });
});

test('a formula whose search is too large for a keystroke is finished off it, and the newest text wins', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    // Typed key by key, each text answers at once; the last is drawn when its search ends.
    await page.fill('#lIn', '');
    await page.keyboard.type('C12H26');
    await page.waitForFunction(() => document.querySelector('#lOut svg'), null, { timeout: 20000 });
    assert.equal(await page.inputValue('#lIn'), 'C12H26');
    assert.match(await page.textContent('#lSay'), /^C12H26: 74 electrons, 38 atoms/);
    // A search refused in full shows its refusal, not the note that it is working.
    await page.fill('#lIn', 'C11H');
    await page.waitForFunction(() => document.querySelector('#lOut .err'), null, { timeout: 20000 });
    assert.match(await page.textContent('#lOut .err'), /too many possible skeletons/);
  });
});

test('the More examples formulas open the builder with them, by mouse or keyboard', async (t) => {
  await withPage(t, browser.ctx, { hash: '#chains' }, async (page) => {
    const buttons = await page.$$eval('#pane-chains .kvt button', (bs) => bs.map((b) => [b.textContent, b.dataset.f]));
    assert.deepEqual(buttons.map(([, f]) => f), ['H2O2', 'N2H4', 'C2H6', 'C2H4', 'C2H2', 'CH3OH', 'HCOOH', 'CH3COOH',
      'N2O', 'N2O4', 'C6H6']);
    await page.click('#pane-chains button[data-f="C6H6"]');
    assert.equal(await page.isVisible('#pane-build'), true);
    assert.equal(await page.evaluate(() => location.hash), '#build=C6H6');
    assert.equal(await page.inputValue('#lIn'), 'C6H6');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'lIn');
    assert.match(await page.textContent('#lOut'), /2 equivalent structures/);
    await page.evaluate(() => { location.hash = '#chains'; });
    await page.focus('#pane-chains button[data-f="N2O"]');
    await page.keyboard.press('Enter');
    assert.equal(await page.inputValue('#lIn'), 'N2O');
    assert.match(await page.textContent('#lOut'), /Central atom: N/, 'a single-centre example keeps its view');
  });
});
