// The assembled page: its bytes and block order as a file, then its frame
// as Chromium reads it (header, panes, footer, palette), opened cleanly and
// offline.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { launch, withPage, shot } from './browser.mjs';
import { PAGE_FILE } from '../paths.mjs';

// Tab key → its label, in tab order.
const TABS = [
  ['build', 'Lewis builder'], ['steps', 'How to draw'], ['fc', 'Formal charge'],
  ['res', 'Resonance'], ['exc', 'Exceptions'], ['chains', 'More examples'],
  ['shapes', 'VSEPR shapes'], ['eq', 'Equations'], ['practice', 'Practice'], ['quiz', 'Quiz'],
];

const HEAD = '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
  + '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
  + '<title>Ketravo &#xb7; Lewis Structures | Korvenhollow Education</title>\n'
  + '<meta name="description" content="Draw Lewis structures step by step: valence electrons, '
  + 'central atom, octet rule, multiple bonds, formal charge, resonance and exceptions (incomplete, '
  + 'expanded and odd-electron octets), with an interactive Lewis structure builder and quiz.">\n<style>\n';

test('the file: ASCII with LF endings, the head first, one style block, the scripts waiting in the head, the starter last', () => {
  const bytes = fs.readFileSync(PAGE_FILE);
  assert.ok(bytes.every((b) => b < 0x80), 'every byte ASCII (so UTF-8, with no byte-order mark)');
  const text = bytes.toString('latin1');
  assert.ok(!text.includes('\r'), 'LF line endings only');
  assert.ok(text.startsWith(HEAD), 'doctype line, html, head in order');
  assert.equal(text.match(/<style\b/g).length, 1, 'one style element');
  assert.deepEqual(text.match(/<script\b[^>]*>|<\/head>|<body>/g), [
    '<script type="text/x-kvh-module" id="kvh-engines">', '<script type="text/x-kvh-module" id="kvh-views">',
    '</head>', '<body>', '<script type="module" async>',
  ], 'the engines and views as inert blocks in the head, the starter at the end of the body');
  assert.ok(text.endsWith('</script>\n</body>\n</html>\n'), 'only closing tags after the starter');
});

test('the page opens with its header, its panes and footer, as marked up', async (t) => {
  const { ctx, close } = await launch();
  try {
    await withPage(t, ctx, {}, async (page) => {
      const got = await page.evaluate(() => {
        const one = (sel) => document.querySelector(sel);
        const root = getComputedStyle(document.documentElement);
        return {
          head: [...document.head.children].map((e) => e.tagName),
          body: [...document.body.children].map((e) => e.tagName),
          header: one('body > header').outerHTML.replace(/\n/g, ''),
          wrap: [...one('header.top > .hwrap').children].map((e) => e.tagName),
          tabs: [...one('nav.tabs').children].map((b) => b.outerHTML),
          panes: [...one('main').children].map((s) => [s.tagName, s.className, s.id, s.hidden,
            [...s.children].map((c) => c.tagName + '.' + c.className).join(), !!s.querySelector('.sec h2')]),
          footer: one('body > footer').innerHTML.replace(/\n/g, ''),
          palette: ['--ink', '--mut', '--line', '--bg', '--pri', '--pri2'].map((p) => root.getPropertyValue(p).trim()),
        };
      });
      // The copies of the script blocks that the starter ran are gone.
      assert.deepEqual(got.head, ['META', 'META', 'TITLE', 'META', 'STYLE', 'SCRIPT', 'SCRIPT']);
      // The drawing tools add their dialog, menu and announcer at the end.
      assert.deepEqual(got.body, ['HEADER', 'MAIN', 'FOOTER', 'SCRIPT', 'DIALOG', 'DIV', 'P']);
      assert.deepEqual(got.wrap, ['H1', 'NAV', 'DIV']);
      assert.match(got.header, /^<header class="top"><div class="hwrap"><h1>Ketravo <span>· Lewis Structures<\/span><\/h1><nav class="tabs" aria-label="Sections" role="tablist">/);
      assert.match(got.header, /<\/nav><div class="hctl"><button id="themeBtn" class="btn" type="button" aria-pressed="false" aria-label="Dark mode"><span aria-hidden="true">◐ <\/span>Dark<\/button><button id="sizeBtn" class="btn" type="button" aria-pressed="false" aria-label="Large mode, for projectors">Large<\/button><div class="dl"><button id="dlBtn" class="btn pri" aria-expanded="false" aria-controls="dlMenu">Download<span aria-hidden="true"> ▾<\/span><\/button><div id="dlMenu" class="dlmenu" hidden=""><button id="dlOffline">Offline version \(opens in any browser, no internet\)<\/button><button id="dlPrint">Print this<\/button><\/div><\/div><\/div><\/div><\/header>$/);
      // The shell script adds each tab's role, id, pane and state.
      assert.deepEqual(got.tabs, TABS.map(([key, label], k) => `<button class="tab${k ? '' : ' on'}" data-tab="${key}"`
        + ` role="tab" id="tab-${key}" aria-controls="pane-${key}" aria-selected="${!k}" tabindex="${k ? -1 : 0}">${label}</button>`));
      assert.deepEqual(got.panes, TABS.map(([key], k) => ['SECTION', 'pane', 'pane-' + key, k > 0, 'DIV.sec', true]));
      assert.equal(got.footer, '<span>Structures follow general-chemistry (octet and formal-charge) conventions.</span>'
        + '<span class="brand"><span class="mark">KVH</span> Korvenhollow Education</span>');
      assert.deepEqual(got.palette, ['#1d2330', '#5d6778', '#e3e7ee', '#f7f8fb', '#1f4fd1', '#e8eefc']);
      await shot(page, 'smoke-1280');
    });
  } finally { await close(); }
});

test('the page starts the same when its starter runs before the document is parsed', async (t) => {
  // The starter, moved to the head as a classic script, runs while the
  // parser has not yet reached the blocks it starts.
  const page = fs.readFileSync(PAGE_FILE, 'latin1');
  const starter = /<script type="module" async>\n([\s\S]*?)<\/script>\n<\/body>/.exec(page);
  assert.ok(starter, 'the starter ends the body');
  const early = page.replace(starter[0], '</body>').replace('</style>\n', `</style>\n<script>${starter[1]}</script>\n`);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kvh-early-'));
  const file = path.join(dir, 'early.html');
  fs.writeFileSync(file, early, 'latin1');
  const { ctx, close } = await launch();
  try {
    await withPage(t, ctx, { url: pathToFileURL(file).href }, async (tab) => {
      const got = await tab.evaluate(() => ({
        hook: typeof window.LW.open,
        drawn: document.querySelector('#lOut svg')?.getAttribute('aria-label'),
        runCopies: document.querySelectorAll('script[data-run]').length,
      }));
      assert.equal(got.hook, 'function', 'the views started');
      assert.match(got.drawn, /SO/, 'the builder drew its first result');
      assert.equal(got.runCopies, 0, 'the run copies are gone');
    });
  } finally {
    await close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
