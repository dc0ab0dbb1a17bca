// One way to drive the page in each of three browser engines, so the same
// checks run in all of them: Chromium through playwright-core, Firefox ESR
// through puppeteer-core over WebDriver BiDi, and WebKitGTK's MiniBrowser
// through selenium-webdriver and WebKitWebDriver on a private X display.
// Every browser here is Debian's own: nothing is downloaded, and pages only
// ever reach loopback addresses. Each adapter gives the same tab:
//   run(fn, arg)  fn's result, evaluated in the page
//   click(sel)    a real mouse click on the first match
//   type(text)    key by key into the focused control
//   press(keys)   one key with modifiers: 'Tab', 'Shift+Tab', 'Enter', 'Control+A'
//   problems()    page errors, console errors and non-local requests so far
//   shot(name)    a screenshot of the viewport under build/screenshots
//   download(sel) clicks sel and returns the saved file's { name, text }
//   close()
// Scrollbars are shown as on a desktop: classic ones in Chromium and Firefox,
// WebKitGTK's overlay ones in WebKit.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import http from 'node:http';
import net from 'node:net';
import { spawn } from 'node:child_process';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import { Builder, Capabilities, Key, By } from 'selenium-webdriver';
import { PAGE_FILE } from '../paths.mjs';
import { SHOTS } from './browser.mjs';

export const ENGINES = ['chromium', 'firefox', 'webkit'];
const LOCAL = /^(file|data|blob|about):|^https?:\/\/127\.0\.0\.1[:/]/;
const DOWNLOAD_WAIT = 15000;

// Returns a started browser of engine: { name, open({ hash, width, height }), close() }.
export async function start(engine) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `kvh-${engine}-`));
  const starters = { chromium: startChromium, firefox: startFirefox, webkit: startWebKit };
  const b = await starters[engine](dir);
  return {
    name: engine,
    open: b.open,
    close: async () => {
      try { await b.close(); } finally { fs.rmSync(dir, { recursive: true, force: true }); }
    },
  };
}

// Returns the path of a new screenshot file named after the engine and name.
function shotFile(engine, name) {
  fs.mkdirSync(SHOTS, { recursive: true });
  return path.join(SHOTS, `${engine}-${name.replace(/[^\w.-]+/g, '_')}.png`);
}

// Returns the first file in dir that is complete (no partial-download
// companion), waiting up to DOWNLOAD_WAIT; throws when none arrives.
async function awaitFile(dir, before) {
  const end = Date.now() + DOWNLOAD_WAIT;
  while (Date.now() < end) {
    const names = fs.existsSync(dir) ? fs.readdirSync(dir).filter((n) => !before.has(n)) : [];
    const done = names.filter((n) => !/\.(part|download)$/.test(n) && !names.some((m) => m.startsWith(n + '.')));
    const file = done.map((n) => path.join(dir, n)).find((f) => fs.statSync(f).isFile() && fs.statSync(f).size > 0);
    if (file && !names.some((n) => /\.(part|download)$/.test(n))) return file;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`no download arrived in ${dir}`);
}

// Returns fn called with arg as the source of a script that returns its result.
const callSource = (fn, arg) => `return (${fn})(${JSON.stringify(arg)});`;

// Chromium: the Chromium tests' launcher, but with scrollbars shown.
async function startChromium(dir) {
  const ctx = await chromium.launchPersistentContext(path.join(dir, 'profile'), {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    acceptDownloads: true,
    ignoreDefaultArgs: ['--hide-scrollbars'],
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const open = async ({ hash = '', width = 1280, height = 900 } = {}) => {
    const page = await ctx.newPage();
    await page.setViewportSize({ width, height });
    const seen = [];
    page.on('pageerror', (e) => seen.push(`page error: ${e.message}`));
    page.on('console', (m) => { if (m.type() === 'error') seen.push(`console error: ${m.text()}`); });
    page.on('request', (r) => { if (!LOCAL.test(r.url())) seen.push(`non-local request: ${r.url()}`); });
    await page.route((u) => !LOCAL.test(u.href), (route) => route.abort());
    await page.goto(pathToFileURL(PAGE_FILE).href + hash);
    return {
      run: (fn, arg) => page.evaluate(fn, arg),
      click: (sel) => page.click(sel),
      type: (text) => page.keyboard.type(text),
      press: (keys) => page.keyboard.press(keys),
      problems: async () => seen.slice(),
      shot: async (name) => { const f = shotFile('chromium', name); await page.screenshot({ path: f }); return f; },
      download: async (sel) => {
        const [d] = await Promise.all([page.waitForEvent('download'), page.click(sel)]);
        const file = path.join(dir, `${Date.now()}.html`);
        await d.saveAs(file);
        return { name: d.suggestedFilename(), text: fs.readFileSync(file, 'utf8') };
      },
      close: () => page.close(),
    };
  };
  return { open, close: () => ctx.close() };
}

// Firefox ESR over WebDriver BiDi. Every proxy points at a closed loopback
// port, so nothing but file: and loopback pages can load; downloads go to a
// private folder without asking.
async function startFirefox(dir) {
  const downloads = path.join(dir, 'downloads');
  fs.mkdirSync(downloads);
  const dead = { host: '127.0.0.1', port: 9 };
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    userDataDir: path.join(dir, 'profile'),
    extraPrefsFirefox: {
      'network.proxy.type': 1,
      'network.proxy.share_proxy_settings': true,
      'network.proxy.http': dead.host, 'network.proxy.http_port': dead.port,
      'network.proxy.ssl': dead.host, 'network.proxy.ssl_port': dead.port,
      'network.proxy.socks': dead.host, 'network.proxy.socks_port': dead.port,
      'browser.download.folderList': 2,
      'browser.download.dir': downloads,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.download.start_downloads_in_tmp_dir': false,
      'browser.helperApps.neverAsk.saveToDisk': 'text/html',
      'browser.download.panel.shown': true,
    },
  });
  const open = async ({ hash = '', width = 1280, height = 900 } = {}) => {
    const page = await browser.newPage();
    await page.setViewport({ width, height });
    const seen = [];
    page.on('pageerror', (e) => seen.push(`page error: ${e.message}`));
    page.on('console', (m) => { if (m.type() === 'error') seen.push(`console error: ${m.text()}`); });
    page.on('request', (r) => { if (!LOCAL.test(r.url())) seen.push(`non-local request: ${r.url()}`); });
    await page.goto(pathToFileURL(PAGE_FILE).href + hash);
    return {
      run: (fn, arg) => page.evaluate(fn, arg),
      click: (sel) => page.click(sel),
      type: (text) => page.keyboard.type(text),
      press: async (keys) => {
        const parts = keys.split('+');
        const key = parts.pop();
        for (const m of parts) await page.keyboard.down(m);
        await page.keyboard.press(key.length === 1 ? key.toLowerCase() : key);
        for (const m of parts.reverse()) await page.keyboard.up(m);
      },
      problems: async () => seen.slice(),
      shot: async (name) => { const f = shotFile('firefox', name); await page.screenshot({ path: f }); return f; },
      download: async (sel) => {
        const before = new Set(fs.readdirSync(downloads));
        await page.click(sel);
        const file = await awaitFile(downloads, before);
        return { name: path.basename(file), text: fs.readFileSync(file, 'utf8') };
      },
      close: () => page.close(),
    };
  };
  return { open, close: () => browser.close() };
}

// Returns a TCP port that was free a moment ago on the loopback address.
function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
  });
}

// Returns the path of WebKitGTK's MiniBrowser, wherever the architecture puts it.
function miniBrowser() {
  for (const lib of fs.readdirSync('/usr/lib')) {
    for (const v of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
      const p = path.join('/usr/lib', lib, v, 'MiniBrowser');
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('MiniBrowser not found: install webkit2gtk-driver');
}

// Starts a private X server and returns { display, proc }.
async function startX() {
  const proc = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let out = '';
    proc.stdio[3].on('data', (d) => { out += d; if (out.includes('\n')) resolve(':' + out.trim()); });
    proc.on('exit', (code) => reject(new Error(`Xvfb exited with ${code}`)));
  });
  return { display, proc };
}

// The loopback server for WebKit: the page at /page.html and a frame at / that
// holds it at the wanted size. The frame listens on the page's window before
// the page's first script runs (a same-origin frame keeps its first window),
// so errors thrown at load are seen with their messages. A content policy
// lets the page reach nothing but its own origin and reports any attempt.
function serve(seen) {
  const page = fs.readFileSync(PAGE_FILE);
  const policy = "default-src 'self' 'unsafe-inline' data: blob:; report-uri /policy";
  const frame = `<!DOCTYPE html><html><head><meta charset="utf-8"><style>
html, body { margin: 0; background: #888; } iframe { border: 0; display: block; background: #fff; }
</style></head><body><script>
window.seen = [];
const q = new URLSearchParams(location.search);
const f = document.createElement('iframe');
f.width = q.get('w'); f.height = q.get('h'); f.src = '/page.html' + q.get('hash');
document.body.append(f);
const w = f.contentWindow;
w.addEventListener('error', (e) => seen.push('page error: ' + e.message));
w.addEventListener('unhandledrejection', (e) => seen.push('page error: ' + (e.reason && e.reason.message)));
w.console.error = (...a) => seen.push('console error: ' + a.join(' '));
</script></body></html>`;
  const server = http.createServer((q, s) => {
    const url = new URL(q.url, 'http://127.0.0.1');
    if (url.pathname === '/policy') {
      let body = '';
      q.on('data', (d) => { body += d; });
      q.on('end', () => { seen.push(`non-local request (blocked): ${body}`); s.end(); });
      return;
    }
    const body = { '/': frame, '/page.html': page }[url.pathname];
    if (body === undefined) { s.writeHead(204); s.end(); return; }
    s.writeHead(200, { 'content-type': 'text/html; charset=utf-8', 'content-security-policy': policy });
    s.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Returns (in the page, for the element given) whether hit testing at the
// element's centre, once it is scrolled into view, finds the box that
// scrolls it sideways instead. WebKitGTK 2.50 does so for every child of a
// box that scrolls, even in a page of two buttons, so neither WebDriver's
// click nor a real pointer reaches a tab of a strip that scrolls; such a
// click is sent to the element itself instead.
const SCROLLER_HIT = `const e = arguments[0];
e.scrollIntoView({ block: 'nearest', inline: 'nearest' });
const r = e.getBoundingClientRect();
const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
const cs = top && getComputedStyle(top);
return !!top && top !== e && top.contains(e) && /auto|scroll/.test(cs.overflowX + cs.overflowY);`;

// WebKitGTK's MiniBrowser in automation mode. Its window is never narrower
// than 447 px, so every page opens in a frame of the wanted size; downloads
// land in $HOME, a private folder here.
async function startWebKit(dir) {
  const home = path.join(dir, 'home');
  fs.mkdirSync(home);
  const seenByServer = [];
  const server = await serve(seenByServer);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const x = await startX();
  const port = await freePort();
  const drv = spawn(process.env.WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver', [`--port=${port}`, '--host=local'], {
    stdio: 'ignore',
    env: { ...process.env, HOME: home, DISPLAY: x.display, no_proxy: '127.0.0.1,localhost', http_proxy: 'http://127.0.0.1:9', https_proxy: 'http://127.0.0.1:9' },
  });
  const stop = async () => {
    drv.kill();
    x.proc.kill();
    await new Promise((r) => server.close(r));
  };
  let driver;
  try {
    const caps = new Capabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: miniBrowser(), args: ['--automation'] },
    });
    for (let k = 0; !driver; k++) {
      try {
        driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities(caps).build();
      } catch (e) {
        if (k > 50) throw e;
        await new Promise((r) => setTimeout(r, 200));
      }
    }
    await driver.manage().window().setRect({ x: 0, y: 0, width: 1500, height: 1100 });
  } catch (e) {
    await stop();
    throw e;
  }
  let busy = false;
  // Returns the problems the frame and the server saw, leaving the driver in the page's frame.
  const problems = async () => {
    await driver.switchTo().defaultContent();
    const inPage = await driver.executeScript('return window.seen.slice();');
    await driver.switchTo().frame(0);
    return [...inPage, ...seenByServer];
  };
  const open = async ({ hash = '', width = 1280, height = 900 } = {}) => {
    if (busy) throw new Error('WebKit opens one page at a time');
    busy = true;
    seenByServer.length = 0;
    const q = new URLSearchParams({ w: width, h: height, hash });
    await driver.switchTo().defaultContent();
    await driver.get(`${origin}/?${q}`);
    await driver.wait(() => driver.executeScript(
      'const d = document.querySelector("iframe").contentDocument; return d && d.readyState === "complete" && d.location.pathname === "/page.html";'), 10000);
    await driver.switchTo().frame(0);
    // Non-local requests the policy let through (none should) still show here.
    const requests = () => driver.executeScript(
      'return performance.getEntriesByType("resource").map((e) => e.name);');
    const keyOf = { Tab: Key.TAB, Enter: Key.ENTER, Shift: Key.SHIFT, Control: Key.CONTROL, Escape: Key.ESCAPE, Space: Key.SPACE };
    return {
      run: (fn, arg) => driver.executeScript(callSource(fn, arg)),
      click: async (sel) => {
        const el = await driver.findElement(By.css(sel));
        try {
          await el.click();
        } catch (e) {
          if (e.name !== 'ElementNotInteractableError' || !await driver.executeScript(SCROLLER_HIT, el)) throw e;
          await driver.executeScript('arguments[0].click();', el);
        }
      },
      type: (text) => driver.actions().sendKeys(...text).perform(),
      press: async (keys) => {
        const parts = keys.split('+');
        const key = parts.pop();
        let a = driver.actions();
        for (const m of parts) a = a.keyDown(keyOf[m]);
        a = a.sendKeys(keyOf[key] || key.toLowerCase());
        for (const m of parts.reverse()) a = a.keyUp(keyOf[m]);
        await a.perform();
      },
      problems: async () => [...await problems(),
        ...(await requests()).filter((u) => !LOCAL.test(u)).map((u) => `non-local request: ${u}`)],
      shot: async (name) => {
        const f = shotFile('webkit', name);
        fs.writeFileSync(f, Buffer.from(await driver.takeScreenshot(), 'base64'));
        return f;
      },
      download: async (sel) => {
        const before = new Set(fs.readdirSync(home));
        await (await driver.findElement(By.css(sel))).click();
        const file = await awaitFile(home, before);
        return { name: path.basename(file), text: fs.readFileSync(file, 'utf8') };
      },
      close: async () => { busy = false; },
    };
  };
  return {
    open,
    close: async () => {
      try { await driver.quit(); } finally { await stop(); }
    },
  };
}
