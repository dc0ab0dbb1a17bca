// The offline copy: what the Download menu's item saves, and that the saved
// file starts fresh on its own and can save its own copy.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { launch, withPage } from './browser.mjs';
import { PAGE_FILE } from '../paths.mjs';

const NAME = 'KVH_Lewis_Structures_Offline.html';
let browser;
let dir;
before(async () => {
  browser = await launch();
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kvh-offline-'));
});
after(async () => {
  await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

// Chooses the menu's item and returns the saved file's name, text and the
// type of every blob the page made an object URL for.
async function download(page) {
  await page.evaluate(() => {
    const make = URL.createObjectURL;
    window.blobTypes = [];
    URL.createObjectURL = (b) => { window.blobTypes.push(b.type); return make.call(URL, b); };
  });
  await page.click('#dlBtn');
  const [d] = await Promise.all([page.waitForEvent('download'), page.click('#dlOffline')]);
  const file = path.join(dir, `${Date.now()}-${NAME}`);
  await d.saveAs(file);
  return {
    name: d.suggestedFilename(),
    text: fs.readFileSync(file, 'utf8'),
    types: await page.evaluate(() => window.blobTypes),
  };
}

test('the offline copy is the markup as shipped, whatever the user did since', async (t) => {
  let copy;
  await withPage(t, browser.ctx, {}, async (page) => {
    const src = await page.evaluate(() => window.__SRC__);
    // What a user leaves behind: a formula typed key by key into the builder
    // and its result, another tab, changed panes, the menu opened.
    const typed = 'AsF5';
    assert.ok(!src.includes(typed), 'the shipped page never mentions the typed formula');
    await page.click('#lIn');
    await page.keyboard.press('Control+A');
    await page.keyboard.type(typed);
    assert.equal(await page.getAttribute('#lOut svg', 'aria-label'), `Lewis structure of ${typed}`);
    const equation = 'Mg + Cu^2+ -> Mg^2+ + Cu';
    assert.ok(!src.includes(equation), 'the shipped page never mentions the typed equation');
    await page.click('.tab[data-tab="eq"]');
    await page.fill('#eqIn', equation);
    assert.equal(await page.textContent('#eqOut .eqbig'), 'Mg + Cu2+ → Mg2+ + Cu');
    await page.click('.tab[data-tab="chains"]');
    await page.evaluate(() => {
      document.querySelector('#pane-build .sec').insertAdjacentText('beforeend', 'left by the user');
    });
    await page.click('#dlBtn');
    await page.click('#dlBtn');
    copy = await download(page);
    assert.equal(copy.name, NAME);
    assert.deepEqual(copy.types, ['text/html']);
    assert.ok(copy.text === '<!DOCTYPE html>\n' + src, 'the copy is the doctype line and the snapshot');
    assert.equal(await page.evaluate(() => window.__SRC__), src, 'the snapshot never changes');
    assert.ok(!copy.text.includes('left by the user'));
    assert.ok(!copy.text.includes(typed), 'nothing typed travels');
    assert.ok(copy.text.includes('<div id="lOut"></div>'), 'the builder output is empty');
    assert.ok(!copy.text.includes(equation), 'no equation typed travels');
    assert.ok(copy.text.includes('<div id="eqOut"></div>'), 'the equation output is empty');
    // The scripts travel verbatim, so the copy runs the same code.
    const shipped = fs.readFileSync(PAGE_FILE, 'utf8');
    const scripts = [...shipped.matchAll(/<script[^>]*>(\n[\s\S]*?<\/script>)/g)].map((m) => m[1]);
    assert.equal(scripts.length, 3, 'the engines, the views and the starter');
    scripts.forEach((code, k) => assert.ok(copy.text.includes(code), `script ${k + 1} verbatim`));
    assert.equal(copy.text.match(/<script\b/g).length, 3, 'none of the copies the starter ran');
  });

  // Opened from disk, the copy starts on the builder and saves the same copy.
  const file = path.join(dir, NAME);
  fs.writeFileSync(file, copy.text);
  await withPage(t, browser.ctx, { url: pathToFileURL(file).href }, async (page) => {
    const s = await page.evaluate(() => ({
      on: [...document.querySelectorAll('.tab.on')].map((b) => b.dataset.tab),
      shown: [...document.querySelectorAll('.pane')].filter((p) => !p.hidden).map((p) => p.id),
      menu: document.getElementById('dlMenu').hidden,
      lw: typeof window.LW.open,
      input: document.getElementById('lIn').value,
      drawn: document.querySelector('#lOut svg')?.getAttribute('aria-label'),
      equation: [document.getElementById('eqIn').value, document.getElementById('eqOut').innerHTML],
    }));
    assert.deepEqual(s, {
      on: ['build'], shown: ['pane-build'], menu: true, lw: 'function',
      input: 'SO4^2-', drawn: 'Lewis structure of SO4^2-', equation: ['', ''],
    });
    const again = await download(page);
    assert.equal(again.name, NAME);
    assert.ok(again.text === copy.text, 'the copy of the copy is the same file');
  });
});
