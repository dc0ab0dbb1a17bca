// The Equations tab: what it shows for each kind of outcome, the oxidation
// numbers and their changes, the medium of the half-reaction method, links
// to the builder, hostile input, the keyboard, and the layout on wide and
// narrow screens.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { enter, launch, withPage, shot } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Returns what the output area shows, as text: the balanced equation, the
// messages, the note, the atom table rows, each species with its values,
// the changes, the medium chosen, the step titles and the final equation.
const read = (page) => page.evaluate(() => {
  const out = document.getElementById('eqOut');
  const all = (sel) => [...out.querySelectorAll(sel)];
  const text = (sel) => all(sel).map((e) => e.textContent);
  const checked = out.querySelector('input[name="eqMedium"]:checked');
  return {
    eq: text('.eqbig').join(''),
    err: text('p.err'),
    note: text('.note2').join(''),
    atoms: all('.eqt tbody tr').map((tr) => [...tr.children].map((c) => c.textContent)),
    species: all('.oxgrid > li').map((li) => [...li.children].map((c) => c.textContent).join(' | ')),
    changes: text('.oxch li'),
    medium: checked ? checked.value : null,
    steps: all('#eqSteps > ol > li > b').map((b) => b.textContent),
    final: text('.eqres').join(''),
    markup: out.querySelectorAll('img, script, iframe, [onerror]').length,
  };
});

const M = {
  none: 'No balanced form exists — check the formulas (and charges).',
  sides: 'This cannot be balanced with all substances on the sides given (a substance may be on the wrong side, or not take part).',
};
const MANY = 'This equation has more than 20 substances; the balancer takes at most 20.';
const oneSide = (el, side) => `${el} appears only on the ${side} side, so the equation cannot be balanced. Check the formulas.`;
const SKELETON = 'As written, this is a skeleton: water and H⁺ or OH⁻ are missing — the half-reaction method adds them.';
const ASSIGN = 'Assign oxidation numbers and find what changes';
const HALVES = [ASSIGN, 'Oxidation half-reaction', 'Reduction half-reaction', 'Make the electrons equal',
  'Add the half-reactions and cancel'];
const OXNUM = [ASSIGN, 'Count the electrons per formula', 'Make the electrons equal', 'Balance the rest by inspection'];

// Equation → what must show (fields not given must be empty).
const OUTCOMES = [
  // Combustion and elements: the oxidation-number method, no medium.
  ['C3H8 + O2 -> CO2 + H2O', {
    eq: 'C3H8 + 5O2 → 3CO2 + 4H2O', atoms: [['C', '3', '3'], ['H', '8', '8'], ['O', '10', '10']],
    species: 4, changes: ['C: −8/3 → +4, oxidised', 'O: 0 → −2, reduced'], steps: OXNUM,
    final: 'Balanced by the oxidation-number method: C3H8 + 5O2 → 3CO2 + 4H2O' }],
  ['AgNO3(aq) + NaCl(aq) -> AgCl(s) + NaNO3(aq)', {
    eq: 'AgNO3(aq) + NaCl(aq) → AgCl(s) + NaNO3(aq)', species: 4,
    atoms: [['Ag', '1', '1'], ['N', '1', '1'], ['O', '3', '3'], ['Na', '1', '1'], ['Cl', '1', '1']] }],
  // Water and H⁺ as typed: nothing is added, so no medium is named.
  ['MnO4^- + Fe^2+ + H^+ -> Mn^2+ + Fe^3+ + H2O', {
    eq: 'MnO4− + 5Fe2+ + 8H+ → Mn2+ + 5Fe3+ + 4H2O', species: 6,
    atoms: [['Mn', '1', '1'], ['O', '4', '4'], ['Fe', '5', '5'], ['H', '8', '8'], ['Charge', '+17', '+17']],
    changes: ['Fe: +2 → +3, oxidised', 'Mn: +7 → +2, reduced'], steps: HALVES,
    final: 'Balanced: MnO4− + 5Fe2+ + 8H+ → Mn2+ + 5Fe3+ + 4H2O' }],
  ['Fe + O2 -> Fe2O3', {
    eq: '4Fe + 3O2 → 2Fe2O3', atoms: [['Fe', '4', '4'], ['O', '6', '6']], species: 3,
    changes: ['Fe: 0 → +3, oxidised', 'O: 0 → −2, reduced'], steps: OXNUM,
    final: 'Balanced by the oxidation-number method: 4Fe + 3O2 → 2Fe2O3' }],
  // Between ions in solution: the net ionic equation, then the molecular one.
  ['Zn + HCl -> ZnCl2 + H2', {
    eq: 'Zn + 2HCl → ZnCl2 + H2', atoms: [['Zn', '1', '1'], ['H', '2', '2'], ['Cl', '2', '2']], species: 4,
    changes: ['Zn: 0 → +2, oxidised', 'H: +1 → 0, reduced'], steps: ['Write the net ionic equation', ...HALVES, 'Put the spectator ions back'],
    final: 'Net ionic equation: Zn + 2H+ → Zn2+ + H2With the spectator ions: Zn + 2HCl → ZnCl2 + H2' }],
  ['H2 + O2 -> H2O + H2O2', { err: ['This equation has 2 independent balances, so there is no single answer: '
    + 'write each reaction on its own, or take out a substance that plays no part.'] }],
  ['Fe^3+ -> Fe^2+', { err: [M.none] }],
  ['H2O2 + O2 -> H2O', { err: [M.sides] }],
  ['Na + Cl2 -> NaCl + K', { err: [oneSide('K', 'right')] }],
  // Text that only an arrow and products complete gets a hint instead (input.test.mjs).
  ['H2 + Xq', { err: ['Use an arrow (->) between reactants and products.'] }],
  // Redox skeletons the balancer cannot finish: the half-reaction method's answer comes first.
  ['MnO4^- + I^- -> MnO2 + I2', {
    eq: '2MnO4− + 6I− + 8H+ → 2MnO2 + 3I2 + 4H2O', note: SKELETON, species: 4,
    changes: ['I: −1 → 0, oxidised', 'Mn: +7 → +4, reduced'],
    medium: 'acidic', steps: HALVES, final: 'Balanced in acidic solution: 2MnO4− + 6I− + 8H+ → 2MnO2 + 3I2 + 4H2O' }],
  ['Cl2 -> Cl^- + ClO3^-', {
    eq: '3Cl2 + 3H2O → 5Cl− + ClO3− + 6H+', note: SKELETON, species: 3, changes: ['Cl: 0 → +5, oxidised', 'Cl: 0 → −1, reduced'],
    medium: 'acidic', steps: [...HALVES, 'Simplify'],
    final: 'Balanced in acidic solution: 3Cl2 + 3H2O → 5Cl− + ClO3− + 6H+' }],
];

test('each kind of outcome shows its result or one message', async (t) => {
  await withPage(t, browser.ctx, { hash: '#eq' }, async (page) => {
    for (const [eq, want] of OUTCOMES) {
      const got = await enter(page, eq, read, '#eqIn');
      const expect = {
        eq: '', err: [], note: '', atoms: [], changes: [], medium: null, steps: [], final: '', markup: 0, ...want,
      };
      got.species = got.species.length;
      expect.species = want.species || 0;
      assert.deepEqual(got, expect, eq);
    }
    // Blank input empties the output.
    await enter(page, '   ', read, '#eqIn');
    assert.equal(await page.innerHTML('#eqOut'), '');
  });
});

test('oxidation numbers under each species, averages, and values the rules cannot find', async (t) => {
  await withPage(t, browser.ctx, { hash: '#eq' }, async (page) => {
    const rows = [
      ['Cu + HNO3 -> Cu(NO3)2 + NO + H2O', ['Cu | Cu 0', 'HNO3 | H +1 | N +5 | O −2', 'Cu(NO3)2 | Cu +2 | N +5 | O −2',
        'NO | N +2 | O −2', 'H2O | H +1 | O −2'], ['Cu: 0 → +2, oxidised', 'N: +5 → +2, reduced']],
      // N in two states inside one compound: the average hides a change.
      ['NH4NO3 -> N2O + H2O', ['NH4NO3 | N −3 and +5 (average +1) | H +1 | O −2', 'N2O | N +1 | O −2',
        'H2O | H +1 | O −2'], ['N: −3 → +1, oxidised', 'N: +5 → +1, reduced']],
      ['CrO8^3- -> Cr^3+ + O2 + e-', ['CrO83− | Cr ? | O −2', 'Cr3+ | Cr +3', 'O2 | O 0'], ['O: −2 → 0, oxidised']],
    ];
    for (const [eq, species, changes] of rows) {
      const got = await enter(page, eq, read, '#eqIn');
      assert.deepEqual([got.species, got.changes], [species, changes], eq);
    }
    // The rule's failure sentence shows beside the "?", and every sentence is
    // one click away.
    assert.match(await page.textContent('#eqOut'), /CrO83−: O is −2 \(usual\)\. The oxidation numbers here cannot be found/);
    await enter(page, 'AgNO3(aq) + NaCl(aq) -> AgCl(s) + NaNO3(aq)', read, '#eqIn');
    assert.equal(await page.textContent('#eqOut .oxgrid + p'),
      'No element changes oxidation number, so this is not a redox reaction.');
    assert.equal(await page.isVisible('details.oxhow dd'), false);
    await page.click('details.oxhow summary');
    assert.equal(await page.textContent('details.oxhow dd'), 'O is −2 (usual). Ag takes its usual charge +1 here (the rest of the formula is a familiar ion). Sum of oxidation numbers = charge (0): N + (+1) + 3×(−2) = 0 → N = +5.');
  });
});

test('the medium: the radio group redoes the steps, and the examples choose it', async (t) => {
  await withPage(t, browser.ctx, { hash: '#eq' }, async (page) => {
    await enter(page, 'Cl2 -> Cl^- + ClO3^-', read, '#eqIn');
    await page.check('input[value="basic"]');
    let got = await read(page);
    // The first line follows the medium too, and the radio keeps the focus.
    assert.deepEqual([got.eq, got.medium, got.steps.slice(-2), got.final], ['3Cl2 + 6OH− → 5Cl− + ClO3− + 3H2O', 'basic',
      ['Convert to basic solution', 'Simplify'], 'Balanced in basic solution: 3Cl2 + 6OH− → 5Cl− + ClO3− + 3H2O']);
    assert.equal(await page.evaluate(() => document.activeElement.value), 'basic');
    // The choice stays while the equation changes.
    got = await enter(page, 'MnO4^- + Fe^2+ -> Mn^2+ + Fe^3+', read, '#eqIn');
    assert.equal(got.final, 'Balanced in basic solution: MnO4− + 5Fe2+ + 4H2O → Mn2+ + 5Fe3+ + 8OH−');
    // Example → its equation in the input, the medium, the final equation.
    for (const [label, eq, medium, final] of [
      ['Permanganate in acid', 'MnO4^- + Fe^2+ -> Mn^2+ + Fe^3+', 'acidic', 'MnO4− + 5Fe2+ + 8H+ → Mn2+ + 5Fe3+ + 4H2O'],
      ['Permanganate in base', 'MnO4^- + I^- -> MnO2 + I2', 'basic', '2MnO4− + 6I− + 4H2O → 2MnO2 + 3I2 + 8OH−'],
      ['Dichromate and iodide', 'Cr2O7^2- + I^- -> Cr^3+ + I2', 'acidic', 'Cr2O72− + 6I− + 14H+ → 2Cr3+ + 3I2 + 7H2O'],
      ['Hydrate', 'CuSO4·5H2O -> CuSO4 + H2O', null, ''],
    ]) {
      await page.click(`#pane-eq .ex button:text-is("${label}")`);
      got = await read(page);
      assert.equal(await page.inputValue('#eqIn'), eq, label);
      assert.deepEqual([got.medium, got.final.replace(/^Balanced in \w+ solution: /, '')], [medium, final], label);
    }
    // The builder's examples still fill the builder only.
    assert.equal(await page.inputValue('#lIn'), 'SO4^2-');
  });
});

test('a typed attempt: the verdict first, and the answer behind a button the keyboard opens', async (t) => {
  await withPage(t, browser.ctx, { hash: '#eq' }, async (page) => {
    // Returns the verdict, what is off, the button's state and whether the answer shows.
    const attempt = () => page.evaluate(() => {
      const out = document.getElementById('eqOut');
      const button = out.querySelector('#eqShow');
      const answer = out.querySelector('#eqAnswer');
      return {
        verdict: out.querySelector('.verdict')?.textContent ?? null,
        off: [...out.querySelectorAll('.offby li')].map((li) => li.textContent),
        expanded: button ? button.getAttribute('aria-expanded') : null,
        answer: answer ? !answer.hidden : !!out.querySelector('.eqbig'),
        say: document.getElementById('eqSay').textContent,
      };
    });
    for (const [eq, verdict, off, expanded] of [
      ['2H2 + O2 -> 3H2O', 'Your coefficients do not balance:', ['H: 4 on the left, 6 on the right', 'O: 2 on the left, 3 on the right'], 'false'],
      ['MnO4^- + 5Fe^2+ -> Mn^2+ + 5Fe^3+', 'Your coefficients do not balance:', ['O: 4 on the left, 0 on the right', 'Charge: +9 on the left, +17 on the right'], 'false'],
      ['2H2 + O2 -> 2H2O', 'Your coefficients balance.', [], null],
      ['4H2 + 2O2 -> 4H2O', 'Your coefficients balance, but not in the smallest whole numbers.', [], null],
    ]) {
      await enter(page, eq, read, '#eqIn');
      assert.deepEqual(await attempt(), { verdict, off, expanded, answer: expanded === null, say: verdict }, eq);
    }
    await enter(page, '2H2 + O2 -> 3H2O', read, '#eqIn');
    await page.focus('#eqShow');
    await page.keyboard.press('Enter');
    assert.deepEqual([(await attempt()).expanded, (await attempt()).answer, (await read(page)).eq], ['true', true, '2H2 + O2 → 2H2O']);
  });
});

test('a species opens in the builder; species the builder cannot draw are not links', async (t) => {
  await withPage(t, browser.ctx, { hash: '#eq' }, async (page) => {
    // Equation → the formulas that link (molecules, ions and ionic compounds
    // the builder draws, the copper and silver salts among them; not Cu).
    for (const [eq, links] of [
      ['Cu + HNO3 -> Cu(NO3)2 + NO + H2O', ['HNO3', 'Cu(NO3)2', 'NO', 'H2O']],
      ['AgNO3(aq) + NaCl(aq) -> AgCl(s) + NaNO3(aq)', ['AgNO3', 'NaCl', 'AgCl', 'NaNO3']],
    ]) {
      await enter(page, eq, read, '#eqIn');
      assert.deepEqual(await page.$$eval('#eqOut .splink', (bs) => bs.map((b) => b.dataset.sp)), links, eq);
    }
    await enter(page, 'Cl2 -> Cl^- + ClO3^-', read, '#eqIn');
    await page.focus('#eqOut .splink[data-sp="ClO3^-"]');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => location.hash), '#build=ClO3%5E-');
    assert.equal(await page.isVisible('#pane-build'), true);
    assert.equal(await page.inputValue('#lIn'), 'ClO3^-');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'lIn');
    assert.equal(await page.getAttribute('#lOut svg', 'aria-label'), 'Lewis structure of ClO3^-');
  });
});

test('the tab opens by click, fragment and the hook', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const shown = () => page.evaluate(() => [...document.querySelectorAll('.pane')].filter((p) => !p.hidden).map((p) => p.id));
    await page.click('.tab[data-tab="eq"]');
    assert.deepEqual([await shown(), await page.evaluate(() => location.hash)], [['pane-eq'], '#eq']);
    await page.evaluate(() => { window.LW.open('build'); location.hash = '#steps'; });
    await page.waitForFunction(() => !document.getElementById('pane-steps').hidden);
    await page.evaluate(() => { location.hash = '#eq'; });
    await page.waitForFunction(() => !document.getElementById('pane-eq').hidden);
    await page.evaluate(() => window.LW.open('build'));
    await page.evaluate(() => window.LW.open('eq'));
    assert.deepEqual(await shown(), ['pane-eq']);
  });
});

test('hostile input ends in a result or one message, shown as text', async (t) => {
  await withPage(t, browser.ctx, { hash: '#eq' }, async (page) => {
    const rows = [
      ['<img src onerror> -> <script>window.hit=1</script>', 'Unexpected "<" in <imgsrconerror>'],
      ['H2 + O2 -> ' + '<b>'.repeat(70000), null],
      // A lone surrogate is quoted as its escape, never as a broken character.
      ['\uD800 + H2 -> H2\uDC00', 'Unexpected "\\uD800" in \\uD800'],
      [Array(5000).fill('H2').join(' + ') + ' -> H2O', MANY],
      // A redox skeleton too long for the balancer is not handed on whole.
      [Array(2500).fill('Cl2').join(' + ') + ' -> ' + Array(1250).fill('Cl^- + ClO3^-').join(' + '), MANY],
      [Array(2500).fill('Fe^2+ + Fe^3+').join(' + ') + ' -> Fe', null],
      ['H2 + O2' + ' '.repeat(200000) + '-> H2O', 'eq'],
    ];
    for (const [eq, message] of rows) {
      const label = `${eq.slice(0, 30)}… (${eq.length} characters)`;
      const got = await enter(page, eq, read, '#eqIn');
      assert.equal(got.markup, 0, label);
      if (message === 'eq') {
        assert.deepEqual([got.eq, got.err], ['2H2 + O2 → 2H2O', []], label);
      } else {
        assert.equal(got.err.length, 1, label);
        if (message) assert.equal(got.err[0], message, label);
      }
    }
    assert.equal(await page.evaluate(() => window.hit), undefined);
  });
});

// Returns the focused control's key and whether it shows a focus ring.
const focused = (page) => page.evaluate(() => {
  const a = document.activeElement;
  const cs = getComputedStyle(a);
  return { key: a.id || a.value || a.textContent, ring: cs.outlineStyle !== 'none' && parseFloat(cs.outlineWidth) >= 2 };
});

test('the keyboard reaches the input, the examples, the medium and the links', async (t) => {
  await withPage(t, browser.ctx, { hash: '#eq' }, async (page) => {
    await page.focus('#eqIn');
    await page.keyboard.type('Cl2 -> Cl^- + ClO3^-');
    // Tab from the input: the ten examples, then the species links, the
    // summary, then the checked radio.
    const keys = [];
    for (let k = 0; k < 15; k++) {
      await page.keyboard.press('Tab');
      const f = await focused(page);
      assert.ok(f.ring, `${f.key}: shows a focus ring`);
      keys.push(f.key);
    }
    assert.deepEqual(keys.slice(0, 10), await page.$$eval('#pane-eq .ex button', (bs) => bs.map((b) => b.textContent)));
    assert.deepEqual(keys.slice(10), ['Cl2', 'Cl−', 'ClO3−', 'How each oxidation number is found', 'acidic']);
    // Arrow keys move through the radio group and redo the steps.
    await page.keyboard.press('ArrowRight');
    assert.deepEqual([(await focused(page)).key, (await read(page)).medium], ['basic', 'basic']);
    // Enter on an example fills the input and shows its result.
    await page.focus('#pane-eq .ex button:text-is("Combustion")');
    await page.keyboard.press('Enter');
    assert.equal((await read(page)).eq, 'C3H8 + 5O2 → 3CO2 + 4H2O');
  });
});

test('wide and narrow screens: the result fits, the page never scrolls sideways', async (t) => {
  for (const width of [1280, 375, 320]) {
    await withPage(t, browser.ctx, { hash: '#eq', width, height: 900 }, async (page) => {
      for (const eq of ['Cr2O7^2- + I^- -> Cr^3+ + I2', 'KMnO4 + HCl -> KCl + MnCl2 + Cl2 + H2O',
        'H2 + O2 -> ' + 'H2O'.repeat(400)]) {
        await enter(page, eq, read, '#eqIn');
        const m = await page.evaluate(() => ({
          pageWider: document.documentElement.scrollWidth > window.innerWidth,
          cardWider: document.querySelector('#pane-eq .sec').scrollWidth > document.querySelector('#pane-eq .sec').clientWidth,
        }));
        assert.deepEqual(m, { pageWider: false, cardWider: false }, `${width}px: ${eq.slice(0, 30)}`);
      }
      await page.click('#pane-eq .ex button:text-is("Permanganate in base")');
      if (width !== 320) await shot(page, `equations-${width}`);
    });
  }
});
