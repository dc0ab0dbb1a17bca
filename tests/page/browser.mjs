// Opens the assembled page in Debian's Chromium through playwright-core.
// Every page opened here fails its test on a page error, a console error or
// any request that would leave the machine (only file:, data: and blob: pass).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { BUILD, PAGE_FILE } from '../paths.mjs';

export const PAGE_URL = pathToFileURL(PAGE_FILE).href;
export const SHOTS = path.join(BUILD, 'screenshots');
const LOCAL = /^(file|data|blob):/;

// Returns a headless Chromium with a fresh user-data folder; close() removes it.
export async function launch() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kvh-chromium-'));
  const ctx = await chromium.launchPersistentContext(dir, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    acceptDownloads: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const close = async () => { await ctx.close(); fs.rmSync(dir, { recursive: true, force: true }); };
  return { ctx, close };
}

// Returns a new tab on url (default: the page) with the watchers attached;
// problems() lists every error and non-local request seen so far.
export async function open(ctx, { url = PAGE_URL, hash = '', width = 1280, height = 900 } = {}) {
  const page = await ctx.newPage();
  await page.setViewportSize({ width, height });
  const seen = [];
  page.on('pageerror', (e) => seen.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') seen.push(`console error: ${m.text()}`); });
  page.on('request', (r) => { if (!LOCAL.test(r.url())) seen.push(`non-local request: ${r.url()}`); });
  await page.route(/^(?!(file|data|blob):)/, (route) => route.abort());
  await page.goto(url + hash);
  await settled(page);
  page.problems = () => seen.slice();
  return page;
}

// Runs body(page) on a fresh tab, then asserts the page stayed clean; on any
// failure saves a screenshot named after the test and rethrows.
export async function withPage(t, ctx, opts, body) {
  const page = await open(ctx, opts);
  try {
    await body(page);
    const p = page.problems();
    if (p.length) throw new Error(p.join('\n'));
  } catch (e) {
    await shot(page, `FAILED-${t.name}`).catch(() => {});
    throw e;
  } finally {
    await page.close();
  }
}

// Puts text into an input (the builder's unless another is named) and
// raises one input event, as typing does; returns read(page) when a reader
// is given, once the page has made what it puts off until after the result
// is painted. The value is set in the page, so any text arrives intact (lone
// surrogates included) and the focus stays where it was.
export async function enter(page, text, read, input = '#lIn') {
  await page.evaluate(([sel, value]) => {
    const el = document.querySelector(sel);
    el.value = value;
    el.dispatchEvent(new Event('input', { bubbles: true }));
  }, [input, text]);
  await settled(page);
  return read ? read(page) : undefined;
}

// Waits until the page has made what it puts off until after a result is
// painted (3D models, resonance forms): no element is aria-busy. Returns
// nothing.
export async function settled(page) {
  await page.waitForFunction(() => !document.querySelector('[aria-busy="true"]'));
}

// Saves a full-page screenshot under build/screenshots and returns its path.
export async function shot(page, name) {
  fs.mkdirSync(SHOTS, { recursive: true });
  const file = path.join(SHOTS, `${name.replace(/[^\w.-]+/g, '_')}.png`);
  await page.screenshot({ path: file, fullPage: true });
  return file;
}
