// Accessibility: axe-core's WCAG 2.2 AA and best-practice rules in every state
// a student meets, wide and at 320px, where no text may need sideways
// scrolling either; then what axe cannot see, read from Chromium's
// accessibility tree: the builder's spoken summary, the drawings'
// descriptions, the quiz's group, feedback and score, the tabs' selection and
// the Download menu's state.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { launch, withPage } from './browser.mjs';

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Returns axe's violations on the page as it is now, one "rule: targets" line
// each; axe is injected from node_modules on first use.
async function axe(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: AXE });
  return page.evaluate(async (tags) => {
    const r = await window.axe.run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] });
    return r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  }, TAGS);
}

// Returns the boxes, other than the tab strip (which scrolls on purpose, with
// a cue) and text kept for screen readers, whose content is wider than they
// show, and "page" when the page itself is wider than the window.
const tooWide = (page) => page.evaluate(() => {
  const out = [...document.querySelectorAll('body, body *')].filter((e) => {
    // Visually hidden boxes (1px, clipped) hold text for screen readers only.
    if (e.matches('nav.tabs, .vh, .vh *') || getComputedStyle(e).overflowX === 'visible') return false;
    if (e.getBoundingClientRect().width <= 1) return false;
    return e.scrollWidth > e.clientWidth + 1;
  }).map((e) => e.tagName.toLowerCase() + (e.id ? '#' + e.id : '') + (e.className ? '.' + e.className : ''));
  if (document.documentElement.scrollWidth > window.innerWidth) out.push('page');
  return out;
});

// Takes the quiz on to its score, answering each open question with its
// first option and each Draw-it question with its skeleton as it starts;
// atDraw(what), when given, runs at a Draw-it question before and after Check.
async function finishQuiz(page, atDraw = async () => {}) {
  for (;;) {
    if (await page.locator('#quizBody .qfb button').count()) await page.click('#quizBody .qfb button');
    else if (await page.locator('#quizBody .qo').count()) await page.locator('#quizBody .qo').first().click();
    else if (await page.locator('#qCheck').count()) {
      await atDraw('drawing');
      await page.click('#qCheck');
      await atDraw('drawing checked');
    } else return;
  }
}

test('axe finds nothing on any tab, builder result, ion, error, quiz state or the open menu, wide and at 320px', async (t) => {
  for (const width of [1280, 320]) {
    await withPage(t, browser.ctx, { width, height: 800 }, async (page) => {
      // Checks the page in the state `what`; at 320px no text scrolls sideways.
      const check = async (what) => {
        assert.deepEqual(await axe(page), [], `${width}px ${what}: axe`);
        if (width === 320) assert.deepEqual(await tooWide(page), [], `${width}px ${what}: too wide`);
      };
      for (const key of await page.$$eval('.tab', (b) => b.map((e) => e.dataset.tab))) {
        await page.click(`.tab[data-tab="${key}"]`);
        await check(`tab ${key}`);
      }
      await page.click('.tab[data-tab="build"]');
      for (const f of ['HNO3', 'SO4^2-', 'NO2', 'CaCl2', 'Xq2', 'CH3COOH']) {
        await page.fill('#lIn', f);
        await check(`builder ${f}`);
      }
      // The 3D model's switches on, and the model turned from the keyboard.
      await page.locator('#lOut input[data-show="angles"]').check();
      await page.locator('#lOut input[data-show="charges"]').check();
      await page.locator('#lOut .m3d-box').first().focus();
      await page.keyboard.press('ArrowLeft');
      await check('builder CH3COOH, model with angles and partial charges');
      await page.click('.tab[data-tab="quiz"]');
      await page.locator('#quizBody .qo').first().click();
      await check('quiz answered');
      await finishQuiz(page, (what) => check('quiz ' + what));
      await check('quiz score');
      await page.click('#dlBtn');
      await check('menu open');
    });
  }
});

test('axe finds nothing in the practice steps, from the first check to the answer shown, wide and at 320px', async (t) => {
  for (const width of [1280, 320]) {
    await withPage(t, browser.ctx, { width, height: 800, hash: '#practice' }, async (page) => {
      // Checks the page in the state `what`; at 320px no text scrolls sideways.
      const check = async (what) => {
        assert.deepEqual(await axe(page), [], `${width}px ${what}: axe`);
        if (width === 320) assert.deepEqual(await tooWide(page), [], `${width}px ${what}: too wide`);
      };
      await page.click('#prReset');
      await page.click('#prL3');
      await page.fill('#prCount', '22');
      await page.press('#prCount', 'Enter');
      await check('a wrong count');
      await page.fill('#prCount', '24');
      await page.press('#prCount', 'Enter');
      await page.click('.prpick[data-el="N"]');
      await check('the editor');
      await page.click('#prCheck');
      await check('a wrong drawing');
      await page.click('#prShow');
      await check('the answer');
    });
  }
});

test('axe finds nothing on a Draw-it question whose atoms share a two-letter symbol (PCl5: Cl 1 to Cl 5)', async (t) => {
  // The first quiz whose first drawing is PCl5, found with the page's own engine.
  let hash = '';
  await withPage(t, browser.ctx, {}, async (page) => {
    hash = await page.evaluate(() => {
      for (let seed = 1; seed < 5000; seed++) {
        const draw = window.LEW.quiz(seed, 'lewis').questions.find((q) => q.kind === 'draw');
        if (draw && draw.text === 'PCl5') return `#quiz=${seed}-lewis`;
      }
      return '';
    });
  });
  assert.ok(hash, 'some quiz draws PCl5');
  await withPage(t, browser.ctx, { hash }, async (page) => {
    await finishQuiz(page, async (what) => {
      if (what === 'drawing') assert.deepEqual(await axe(page), [], 'PCl5 to draw: axe');
    });
  });
});

test('axe finds nothing in dark mode, nor on a drawing\'s menu and dialog in either mode', async (t) => {
  for (const scheme of ['dark', 'light']) {
    await withPage(t, browser.ctx, { width: 1280, height: 800 }, async (page) => {
      // The page follows the system's scheme while no choice is kept.
      await page.emulateMedia({ colorScheme: scheme });
      await page.waitForFunction((s) => document.documentElement.dataset.theme === s, scheme);
      const check = async (what) => assert.deepEqual(await axe(page), [], `${scheme} ${what}: axe`);
      if (scheme === 'dark') {
        for (const key of await page.$$eval('.tab', (b) => b.map((e) => e.dataset.tab))) {
          await page.click(`.tab[data-tab="${key}"]`);
          await check(`tab ${key}`);
        }
        await page.locator('#quizBody .qo').first().click();
        await check('quiz answered');
        await page.click('.tab[data-tab="eq"]');
        await page.fill('#eqIn', 'MnO4^- + Fe^2+ -> Mn^2+ + Fe^3+');
        await check('equation');
        await page.click('.tab[data-tab="build"]');
        for (const f of ['NO2', 'CaCl2', 'C2H4', 'Xq2', 'h2o']) {
          await page.fill('#lIn', f);
          await check(`builder ${f}`);
        }
      }
      await page.fill('#lIn', 'SO4^2-');
      await page.click('#lOut .dtools .dm');
      await check('drawing menu');
      await page.keyboard.press('Escape');
      await page.click('#lOut .dtools .dz');
      await check('drawing dialog');
      await page.keyboard.press('Escape');
    });
  }
});

// Returns the accessibility-tree node of the first element matching sel:
// role, name, description and states (selected, expanded, live…).
async function ax(page, sel) {
  const cdp = await browser.ctx.newCDPSession(page);
  try {
    const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: sel });
    const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
    const n = nodes[0];
    const states = Object.fromEntries((n.properties || []).map((p) => [p.name, p.value.value]));
    return { role: n.role && n.role.value, name: n.name && n.name.value, description: n.description && n.description.value, ...states };
  } finally {
    await cdp.detach();
  }
}

// Text typed key by key → what the summary says after each key.
const KEYS = [
  ['N', 'N: 5 electrons (2 pairs + 1 unpaired), no central atom.'],
  ['O', 'NO: 11 electrons (5 pairs + 1 unpaired), no central atom.'],
  ['3', 'Did you mean the ion NO₃⁻ (type NO3^-)? NO3: 23 electrons (11 pairs + 1 unpaired), central atom N.'],
  ['^', ''], // the start of a charge: a quiet hint, nothing said
  ['-', 'NO3^-: 24 electrons (12 pairs), central atom N, 3 resonance structures.'],
];

test('the builder speaks one short line per key; the result itself is not live', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const say = await ax(page, '#lSay');
    assert.deepEqual([say.role, say.live], ['paragraph', 'polite'], 'the summary is live');
    assert.equal((await ax(page, '#lOut')).live, undefined, 'the result is not');
    assert.equal(await page.textContent('#lSay'),
      'SO4^2-: 32 electrons (16 pairs), central atom S, also drawn with an expanded octet.', 'at load');
    await page.fill('#lIn', '');
    assert.equal(await page.textContent('#lSay'), '', 'blank input says nothing');
    for (const [key, said] of KEYS) {
      await page.keyboard.type(key);
      assert.equal(await page.textContent('#lSay'), said, `after "${key}"`);
    }
  });
});

// Returns a snapshot's quoted text without its quotes, or the text as it is
// when more follows the quotes.
const unquote = (s) => {
  try {
    return JSON.parse(s);
  } catch {
    return s;
  }
};

// Returns the accessibility tree under sel as lines "role: text" (an image
// as its name), read from playwright's snapshot of it.
const tree = async (page, sel) => (await page.locator(sel).ariaSnapshot()).split('\n').map((l) => {
  const m = /^- (\w+)(?: "(.*?)")?(?::? (.*))?$/.exec(l.trim());
  if (!m) return l;
  const text = m[1] === 'img' ? m[2] : m[3] && m[3].startsWith('"') ? unquote(m[3]) : m[3];
  return `${m[1]}: ${text}`;
});

test('each drawing is followed by the same structure in words', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    await page.fill('#lIn', 'SO4^2-');
    const lines = await tree(page, '#lOut .lgrid');
    for (const [name, words] of [
      ['Lewis structure of SO4^2-', 'S, formal charge +2, bonded to: 4 O atoms, each by a single bond (3 lone pairs,'
        + ' formal charge −1). Overall charge −2.'],
      ['Expanded-octet structure of SO4^2-', 'S, bonded to: 2 O atoms, each by a double bond (2 lone pairs);'
        + ' 2 O atoms, each by a single bond (3 lone pairs, formal charge −1). Overall charge −2.'],
    ]) {
      const k = lines.indexOf(`img: ${name}`);
      assert.ok(k >= 0, `${name}: drawn`);
      assert.equal(lines[k + 1], `paragraph: ${words}`, `${name}: described right after`);
    }
    // Two drawings' descriptions and their 3D models'.
    assert.deepEqual(await page.$$eval('#lOut p.vh', (ps) => ps.map((p) => p.getClientRects()[0].width)), [1, 1, 1, 1],
      'the descriptions take no room on the screen');
  });
});

test('the quiz names its options by progress and question, and reads out feedback and score', async (t) => {
  await withPage(t, browser.ctx, { hash: '#quiz' }, async (page) => {
    // A quiz another test left half-way would resume: start from a fresh one.
    await page.evaluate(() => localStorage.clear());
    await page.reload();
    const q = await page.textContent('#quizBody h3.qq');
    const group = await ax(page, '#quizBody .qopts');
    assert.deepEqual([group.role, group.name], ['group', `Question 1 of 10 · Score 0 ${q}`]);
    await page.locator('#quizBody .qo').first().click();
    const why = await page.textContent('#quizBody .qfb p');
    const next = await ax(page, '#quizBody .qfb button');
    assert.deepEqual([next.name, next.description, next.focused], ['Next question →', why, true]);
    await page.click('#quizBody .qfb button');
    // The second question may be one to draw, whose editor's group is named alike.
    assert.match((await ax(page, '#quizBody [role="group"]')).name, /^Question 2 of 10 · Score [01] /, 'the next question');
    await finishQuiz(page);
    const again = await ax(page, '#qAgain');
    assert.match(again.description, /^Score: \d+ \/ 10$/);
    assert.deepEqual([again.name, again.focused], ['New quiz', true], 'the score is read out with the focused button');
  });
});

test('the strip is a tablist: one tab selected, the arrows, Home and End open the others', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    const keys = await page.$$eval('.tab', (b) => b.map((e) => e.dataset.tab));
    const labels = await page.$$eval('.tab', (b) => b.map((e) => e.textContent));
    assert.deepEqual(await ax(page, 'nav.tabs').then((n) => [n.role, n.name]), ['tablist', 'Sections']);
    // Asserts that the tab at index k alone is selected, focused, and names
    // the one pane shown.
    const selected = async (k, why) => {
      for (let j = 0; j < keys.length; j++) {
        const n = await ax(page, `.tab[data-tab="${keys[j]}"]`);
        assert.deepEqual([n.role, n.name, n.selected], ['tab', labels[j], j === k], `${why}: tab ${keys[j]}`);
      }
      assert.equal(await page.evaluate(() => document.activeElement.dataset.tab), keys[k], `${why}: focus`);
      const pane = await ax(page, `#pane-${keys[k]}`);
      assert.deepEqual([pane.role, pane.name], ['tabpanel', labels[k]], `${why}: pane`);
      // The builder's fragment carries its formula too.
      const value = keys[k] === 'build' ? '=SO4%5E2-' : '';
      assert.equal(await page.evaluate(() => location.hash), '#' + keys[k] + value, `${why}: fragment`);
      assert.deepEqual(await page.$$eval('.pane:not([hidden])', (p) => p.map((e) => e.id)), [`pane-${keys[k]}`]);
    };
    await page.focus('.tab[data-tab="build"]');
    for (let k = 1; k < keys.length; k++) {
      await page.keyboard.press('ArrowRight');
      await selected(k, `ArrowRight to ${k}`);
    }
    const last = keys.length - 1;
    for (const [key, k] of [['ArrowRight', 0], ['ArrowLeft', last], ['Home', 0], ['End', last]]) {
      await page.keyboard.press(key);
      await selected(k, key);
    }
    // With no tab selected the first keeps the strip's one Tab stop.
    await page.evaluate(() => window.LW.open('nope'));
    assert.deepEqual(await page.$$eval('.tab', (b) => b.map((e) => [e.getAttribute('aria-selected'), e.tabIndex])),
      keys.map((_, j) => ['false', j ? -1 : 0]));
  });
});

test('the Download menu tells whether it is open, and Escape, leaving or choosing closes it', async (t) => {
  for (const width of [1280, 375]) {
    await withPage(t, browser.ctx, { width, height: 600 }, async (page) => {
      // Returns [menu shown, expanded state, focused tab key or id].
      const state = async () => [await page.isVisible('#dlMenu'), (await ax(page, '#dlBtn')).expanded,
        await page.evaluate(() => document.activeElement.dataset.tab || document.activeElement.id)];
      const btn = await ax(page, '#dlBtn');
      assert.deepEqual([btn.name, btn.expanded], ['Download', false], `${width}px: named without its arrow`);
      assert.equal(await page.getAttribute('#dlBtn', 'aria-controls'), 'dlMenu');
      await page.focus('#dlBtn');
      // keys pressed from the button → what follows
      const ways = [
        [['Enter'], [true, true, 'dlBtn'], 'opened'],
        [['Tab'], [true, true, 'dlOffline'], 'into the menu'],
        [['Escape'], [false, false, 'dlBtn'], 'Escape from the item'],
        [['Enter', 'Escape'], [false, false, 'dlBtn'], 'Escape from the button'],
        [['Enter', 'Shift+Tab'], [false, false, 'sizeBtn'], 'leaving backwards'],
        [['Tab', 'Enter', 'Tab', 'Tab', 'Tab'], [false, false, 'pane-build'], 'leaving forwards'],
      ];
      for (const [keys, want, why] of ways) {
        for (const k of keys) await page.keyboard.press(k);
        assert.deepEqual(await state(), want, `${width}px: ${why}`);
      }
      // The control focused after leaving is in sight, not under the menu.
      await page.focus('#dlBtn');
      await page.keyboard.press('Enter');
      await page.keyboard.press('Shift+Tab');
      assert.equal(await page.evaluate(() => {
        const r = document.activeElement.getBoundingClientRect();
        const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
        return document.activeElement.contains(top);
      }), true, `${width}px: the focused tab shows`);
      // Choosing the item gives the focus back to the button.
      await page.focus('#dlBtn');
      await page.keyboard.press('Enter');
      await page.keyboard.press('Tab');
      await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
      assert.deepEqual(await state(), [false, false, 'dlBtn'], `${width}px: after choosing`);
    });
  }
});
