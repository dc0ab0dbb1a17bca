// Page load in headless Chromium: the build's two forms of the page, plain
// (its scripts as they are) and packed (its scripts packed behind the
// unpacker), side by side. Cold: a fresh browser for every load, as when the
// launcher opens the page; warm: fresh tabs of one browser, which keeps
// compiled scripts between loads. Per load (median and p95): the main
// thread's script and task time from the DevTools metrics, and the
// navigation-timing points DOM interactive (every script has run) and load
// end. Then the unpacker alone on each packed script, first call in a fresh
// tab and warm.
// Usage: node bench/load.mjs [cold rounds, default 12] [warm rounds, default 40]
import fs from 'node:fs';
import vm from 'node:vm';
import { pathToFileURL } from 'node:url';
import { launch, open } from '../tests/page/browser.mjs';
import { scriptBlocks } from '../tests/engine/page.mjs';
import { PLAIN_FILE, PACKED_FILE } from '../tests/paths.mjs';

const cold = Number(process.argv[2]) || 12;
const warm = Number(process.argv[3]) || 40;
const quant = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
if (!fs.existsSync(PACKED_FILE)) throw new Error('no packed page: the build found no gzip');

const pages = [['plain', PLAIN_FILE], ['packed', PACKED_FILE]].map(([name, file]) => ({
  name, url: pathToFileURL(file).href, bytes: fs.statSync(file).size,
}));

// Returns the figures of one load of url in a new tab of ctx.
async function load(ctx, url) {
  const tab = await ctx.newPage();
  const cdp = await ctx.newCDPSession(tab);
  await cdp.send('Performance.enable');
  await tab.goto(url, { waitUntil: 'load' });
  const { metrics } = await cdp.send('Performance.getMetrics');
  const nav = await tab.evaluate(() => performance.getEntriesByType('navigation')[0].toJSON());
  await tab.close();
  const metric = (name) => metrics.find((x) => x.name === name).value * 1000;
  return { script: metric('ScriptDuration'), task: metric('TaskDuration'), interactive: nav.domInteractive, load: nav.loadEventEnd };
}

// Returns each page's loads, the pages taken in turn, fresh is true for a new browser per load.
async function rounds(n, fresh) {
  const got = pages.map(() => []);
  const shared = fresh ? null : await launch();
  try {
    for (let r = fresh ? 0 : -3; r < n; r++) {
      for (const k of r % 2 ? [0, 1] : [1, 0]) {
        const b = shared || await launch();
        try {
          const x = await load(b.ctx, pages[k].url);
          if (r >= 0) got[k].push(x); // a shared browser's first loads are its own warm-up
        } finally {
          if (!shared) await b.close();
        }
      }
    }
  } finally {
    if (shared) await shared.close();
  }
  return got;
}

const f = (list) => {
  const s = [...list].sort((a, b) => a - b);
  return `${quant(s, 0.5).toFixed(1).padStart(6)} ${quant(s, 0.95).toFixed(1).padStart(6)}`;
};
for (const [label, n, fresh] of [['cold: a fresh browser per load', cold, true], ['warm: fresh tabs of one browser', warm, false]]) {
  const got = await rounds(n, fresh);
  console.log(`page load in headless Chromium, ${label}, ${n} loads each, alternating; ms, median and p95`);
  console.log('page       bytes |  script (CDP)  |   task (CDP)   | DOM interactive |   load end');
  pages.forEach((pg, k) => {
    const m = (key) => f(got[k].map((x) => x[key]));
    console.log(`${pg.name.padEnd(7)} ${String(pg.bytes).padStart(7)} | ${m('script')}  | ${m('task')}  |  ${m('interactive')}  | ${m('load')}`);
  });
}

// The unpacker alone: the packed page's first script up to its call, then each packed script.
const blocks = scriptBlocks(PACKED_FILE);
const unpacker = blocks[0].slice(0, blocks[0].lastIndexOf('__PAGE__.script('));
const payloads = blocks.map((b) => /__PAGE__\.(?:script|run)\("([^"]*)",(\d+)\);\n$/.exec(b)).map((m) => ({ text: m[1], size: Number(m[2]) }));
const ctx = vm.createContext({ TextDecoder });
vm.runInContext(unpacker, ctx);
const first = [[], []], again = [[], []];
const browser = await launch();
try {
  for (let r = 0; r < warm; r++) {
    const tab = await open(browser.ctx);
    const t = await tab.evaluate(({ unpacker, payloads }) => {
      (0, eval)(unpacker);
      const U = globalThis.__PAGE__;
      const once = (p) => { const t0 = performance.now(); U.unpack(p.text, p.size); return performance.now() - t0; };
      const cold = payloads.map(once);
      return { cold, warm: payloads.map((p) => { for (let k = 0; k < 5; k++) once(p); return once(p); }) };
    }, { unpacker, payloads });
    await tab.close();
    t.cold.forEach((x, k) => first[k].push(x));
    t.warm.forEach((x, k) => again[k].push(x));
  }
} finally {
  await browser.close();
}
console.log('the unpacker alone (inflate, then UTF-8), first call in a fresh tab / warm; ms, median and p95');
['engine', 'ui'].forEach((n, k) => {
  const bytes = Buffer.byteLength(ctx.__PAGE__.unpack(payloads[k].text, payloads[k].size));
  console.log(`${n.padEnd(7)} ${String(payloads[k].text.length).padStart(6)} characters → ${String(bytes).padStart(6)} bytes:`
    + ` first ${f(first[k])} | warm ${f(again[k])}`);
});
