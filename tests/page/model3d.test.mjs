// The rotatable 3D models: turned and zoomed from the keyboard and by a
// drag, Home bringing back the opening view; the shared switches for bond
// angles and partial charges; the words a screen reader gets; and the
// builder's shape and polarity lines for several centres.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { enter, launch, withPage } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Returns the drawing of the builder's first model, after the next frame.
const picture = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(
  () => done(document.querySelector('#lOut .m3d-box svg').innerHTML)))));

test('keys turn and zoom a model, Home brings back its opening view, a drag turns it too', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    await enter(page, 'CH3OH');
    const start = await picture(page);
    const box = page.locator('#lOut .m3d-box').first();
    await box.focus();
    const seen = new Set([start]);
    for (const key of ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', '+', '-']) {
      await page.keyboard.press('Home');
      await page.keyboard.press(key);
      const now = await picture(page);
      assert.ok(!seen.has(now), `${key} changes the drawing`);
      seen.add(now);
    }
    await page.keyboard.press('Home');
    assert.equal(await picture(page), start, 'Home restores the opening view');
    // A key the model does not use leaves it, and the page, alone.
    await page.keyboard.press('a');
    assert.equal(await picture(page), start);
    const b = await box.boundingBox();
    await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2);
    await page.mouse.down();
    await page.mouse.move(b.x + b.width / 2 + 40, b.y + b.height / 2 + 20, { steps: 4 });
    await page.mouse.up();
    assert.notEqual(await picture(page), start, 'a drag turns it');
    // Nothing moves by itself.
    const still = await picture(page);
    await page.waitForTimeout(300);
    assert.equal(await picture(page), still);
  });
});

test('the switches label bond angles and partial charges on every model, and stay set as the input changes', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    await enter(page, 'CH3OH');
    const marks = () => page.evaluate(() => ({
      angles: [...document.querySelectorAll('#lOut .m3d-ang')].map((e) => e.textContent).sort(),
      charges: [...document.querySelectorAll('#lOut .m3d-pc')].map((e) => e.textContent).sort(),
    }));
    // The visible note on a model with no partial charges to mark, or null.
    const none = () => page.evaluate(() => {
      const note = document.querySelector('#lOut .m3d-note');
      return note && !note.hidden ? note.textContent : null;
    });
    await picture(page);
    assert.deepEqual(await marks(), { angles: [], charges: [] }, 'off at first');
    await page.locator('#lOut input[data-show="angles"]').check();
    await page.locator('#lOut input[data-show="charges"]').check();
    await picture(page);
    // Methanol's O is drawn with water's squeeze, but its angle is its own.
    assert.deepEqual(await marks(), { angles: ['109.5°', '< 109.5°'], charges: ['δ+', 'δ+', 'δ−'] });
    assert.equal(await none(), null, 'no note where charges are marked');
    await enter(page, 'H2O');
    assert.deepEqual(await marks(), { angles: ['104.5°'], charges: ['δ+', 'δ+', 'δ−'] }, 'still on for the next formula');
    await enter(page, 'PH3');
    assert.deepEqual((await marks()).angles, ['< 109.5°'], 'PH3 is not given NH3\'s 107°');
    // PH3's P–H bonds differ by 0.01: the switch says why nothing is marked.
    assert.deepEqual((await marks()).charges, []);
    assert.equal(await none(), 'No bond has an electronegativity difference of 0.4 or more, so no partial charges are marked.');
    // SF4's seesaw is drawn at the ideal angles; its lone pair squeezes each (about 87°, 102°, 173°).
    await enter(page, 'SF4');
    assert.deepEqual([...new Set((await marks()).angles)].sort(), ['< 120°', '< 180°', '< 90°'], 'SF4 is not given the ideal angles');
    assert.equal(await page.locator('#lOut input[data-show="angles"]').isChecked(), true);
  });
});

test('a model is focusable, named and described by its shapes and polarity', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    await enter(page, 'CH3COOH');
    const box = page.locator('#lOut .m3d-box').first();
    assert.equal(await box.getAttribute('aria-label'), '3D model of CH3COOH');
    const words = await page.evaluate(() => {
      const b = document.querySelector('#lOut .m3d-box');
      return document.getElementById(b.getAttribute('aria-describedby')).textContent;
    });
    assert.equal(words, 'C1: tetrahedral, 109.5°, sp³ · C2: trigonal planar, 120°, sp² · O: bent, < 109.5°, sp³. '
      + 'Polar: the bond dipoles do not cancel. Drag it, or use the arrow keys, to turn it; + and − zoom and Home turns it back.');
    await box.focus();
    const ring = await box.evaluate((e) => getComputedStyle(e).outlineStyle);
    assert.equal(ring, 'solid', 'a visible focus ring');
  });
});

// [input, the shape and polarity lines under a drawing with several centres]
const LINES = [
  ['CH3OH', 'C: tetrahedral, 109.5°, sp³ · O: bent, < 109.5°, sp³', 'Polar: the bond dipoles do not cancel.'],
  ['CH3OH', 'C: tetrahedral, 109.5°, sp³ · O: bent, < 109.5°, sp³', 'C–O 0.89 (polar covalent), O–H 1.24 (polar covalent), C–H 0.35 (nonpolar)'],
  ['CH2ClCH2Cl', 'C1, C2: tetrahedral, 109.5°, sp³', 'Polar: the bond dipoles cancel only with the single bonds turned one exact way'],
  ['C2H2Cl2', 'C1, C2: trigonal planar, 120°, sp²', 'Whether it is polar depends on the arrangement about its double bond'],
];

test('several centres: the shape at each centre and the polarity with each bond\'s ΔEN', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    // Drawn around one central atom, CH₃OH's shape is C's, not the molecule's.
    const line = await enter(page, 'CH3OH', (p) => p.locator('#lOut .lgrid > div:first-child > p.muted').first().textContent());
    assert.ok(line.endsWith('tetrahedral electron geometry, tetrahedral around C (about 109.5°) (see VSEPR Shapes).'), line);
    for (const [f, shapes, polarity] of LINES) {
      const text = await enter(page, f, (p) => p.locator('#lOut .lgrid > div:first-child').textContent());
      assert.ok(text.includes('Shape at each centre: ' + shapes + ' (hybridisation as the textbook model gives it).'), `${f}: ${text}`);
      assert.ok(text.includes(polarity), `${f}: ${text}`);
    }
  });
});

// [input, the drawings' partial charges with the switch on (sorted, one list
// per drawing), what the first drawing's description then says of them]
const PARTIAL = [
  ['H2O', [['δ+', 'δ+', 'δ−']], 'Partial charges: δ+ on the 2 H atoms bonded to O; δ− on O.'],
  // Several centres.
  ['CH3COOH', [['δ+', 'δ+', 'δ−', 'δ−']], 'Partial charges: δ+ on C2'],
  // Polar, but no bond reaches 0.4: nothing to mark, and the words say why.
  ['CH3I', [[]], 'no partial charges are marked.'],
  // The octet structure and the expanded-octet one both get them.
  ['SO4^2-', [['δ+', 'δ−', 'δ−', 'δ−', 'δ−'], ['δ+', 'δ−', 'δ−', 'δ−', 'δ−']], 'Partial charges: δ+ on S;'],
];

test('the partial-charge switch marks the Lewis drawings and their descriptions too, in place, and the marks go to Enlarge', async (t) => {
  await withPage(t, browser.ctx, {}, async (page) => {
    // Returns the δ marks of each drawing and the first drawing's description.
    const read = () => page.evaluate(() => ({
      marks: [...document.querySelectorAll('#lOut .lfig > svg.lsvg')].map((s) => [...s.querySelectorAll('.pc')].map((e) => e.textContent).sort()),
      words: document.querySelector('#lOut svg.lsvg + p.vh').textContent,
    }));
    await enter(page, 'H2O');
    const off = await read();
    assert.deepEqual(off.marks, [[]], 'none while the switch is off');
    assert.ok(!off.words.includes('artial charges'), off.words);
    // The switch redraws the drawing where it is: the model keeps its turn, the switch the focus.
    await page.locator('#lOut .m3d-box').first().evaluate((b) => { b.dataset.kept = '1'; });
    const box = page.locator('#lOut input[data-show="charges"]');
    await box.focus();
    await page.keyboard.press('Space');
    assert.equal(await page.locator('#lOut .m3d-box[data-kept="1"]').count(), 1, 'the model is not rebuilt');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.show), 'charges');
    assert.deepEqual((await read()).marks, [['δ+', 'δ+', 'δ−']], 'marked at once');
    for (const [f, marks, words] of PARTIAL) {
      const now = await enter(page, f, read);
      assert.deepEqual(now.marks, marks, f);
      assert.ok(now.words.includes(words), `${f}: ${now.words}`);
    }
    await page.locator('#lOut .dtools .dz').first().click();
    assert.equal(await page.locator('#zoomDlg .zbody svg.lsvg .pc').count(), 5, 'Enlarge shows them');
    await page.keyboard.press('Escape');
    await box.uncheck();
    assert.deepEqual((await read()).marks, [[], []], 'gone when it is off again');
  });
});
