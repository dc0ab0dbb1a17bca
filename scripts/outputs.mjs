// Records what the assembled page shows for many inputs, and compares two
// such records, so that a change to the page can show which outputs it
// changed and that no other did.
//   node scripts/outputs.mjs dump PAGE.html OUT.jsonl
//   node scripts/outputs.mjs diff A.jsonl B.jsonl [--limit N]
// A dump is one JSON line per record, { kind, key, ...fields }: the panes as
// loaded, the examples the page offers, the builder's output and summary for
// every formula of scripts/outputs-corpus.mjs, the Equations view's output
// and announcement for every equation (with the half-reaction steps redone
// in basic and then acidic solution where the view offers the choice), each
// example button clicked, what BAL and LEW return for every input, quizzes
// made and answered under a seeded Math.random, and the page's errors.
/* global document, window, location, BAL, LEW -- used inside page.evaluate, which runs in the page */
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { launch, open } from '../tests/page/browser.mjs';
import { prng } from '../tests/engine/prng.mjs';
import { corpus } from './outputs-corpus.mjs';

// Inputs per page.evaluate, by kind: large enough to save round trips,
// small enough that one failure costs little to redo input by input.
const CHUNK = { build: 40, eq: 20, engineFormula: 40, engineEquation: 20 };
// How long one chunk, one input and the quiz run may take before the
// browser is restarted.
const CHUNK_MS = 60_000;
const ITEM_MS = 15_000;
// Quizzes made through the buttons, and samples of each question kind.
const QUIZZES = 30;
const SAMPLES = 25;

// Runs in the page before its own scripts: Math.random becomes a seeded
// generator that __kvhSeed(n) restarts, and __kvhOut holds the helpers the
// recording functions share (they cannot close over Node's scope).
const INIT = `(() => {
  const make = ${prng.toString()};
  let next = make(1);
  Math.random = function random() { return next(); };
  // Returns v as JSON-safe data: functions and symbols dropped, undefined,
  // non-finite numbers, -0 and bigints as marked strings, maps and sets as
  // marked lists, a reference back to an enclosing object as "#cycle".
  function plain(v, stack = []) {
    if (v === null) return null;
    switch (typeof v) {
      case 'number': return Object.is(v, -0) ? '#-0' : Number.isFinite(v) ? v : '#' + v;
      case 'string': case 'boolean': return v;
      case 'undefined': return '#undefined';
      case 'bigint': return '#' + v + 'n';
      case 'function': case 'symbol': return undefined;
    }
    if (stack.includes(v)) return '#cycle';
    stack.push(v);
    let r;
    if (Array.isArray(v)) r = v.map((x) => { const p = plain(x, stack); return p === undefined ? null : p; });
    else if (v instanceof Map) r = { '#map': [...v].map(([k, x]) => [plain(k, stack), plain(x, stack)]) };
    else if (v instanceof Set) r = { '#set': [...v].map((x) => plain(x, stack)) };
    else if (v instanceof Error) r = { '#error': errText(v) };
    else {
      r = {};
      for (const k of Object.keys(v)) { const p = plain(v[k], stack); if (p !== undefined) r[k] = p; }
    }
    stack.pop();
    return r;
  }
  // Returns an error as text: its message, led by its name unless plain Error.
  function errText(e) {
    if (!e || typeof e !== 'object') return String(e);
    const name = e.name && e.name !== 'Error' ? e.name + ': ' : '';
    return name + String(e.message);
  }
  // Returns { v } with fn's result as plain data, or { error } with its error.
  function safe(fn) {
    try { return { v: plain(fn()) }; } catch (e) { return { error: errText(e) }; }
  }
  // The errors the page reports (uncaught in its handlers), since the last run.
  const seen = [];
  window.addEventListener('error', (e) => seen.push(e.message));
  // Returns fn's result (or { error } when it throws) with the errors the
  // page reported while it ran as its errors field.
  function run(fn) {
    seen.length = 0;
    let r;
    try { r = fn(); } catch (e) { r = { error: errText(e) }; }
    if (seen.length) r.errors = seen.slice();
    return r;
  }
  Object.defineProperty(window, '__kvhSeed', { value: (s) => { next = make(s); } });
  // Returns a promise that settles once the builder has made what it puts
  // off until after a result is painted (nothing is aria-busy), with the
  // errors the page reported since the last run.
  function settled() {
    return new Promise((done) => {
      const check = () => (document.querySelector('[aria-busy="true"]') ? setTimeout(check, 0) : done(seen.slice()));
      check();
    });
  }
  Object.defineProperty(window, '__kvhOut', { value: Object.freeze({ plain, safe, errText, run, settled }) });
})();`;

// ---------------------------------------------------------------- in the page

// Returns the panes, header and footer as loaded, and the document title.
function readPanes() {
  // A pane's content is made when its tab first opens.
  for (const key of ['shapes', 'build']) window.LW.open(key);
  const out = [['title', { text: document.title }]];
  for (const el of document.querySelectorAll('header, footer, section')) {
    out.push([el.id || el.tagName.toLowerCase(), { html: el.outerHTML }]);
  }
  return out;
}

// Returns what the page offers to try: every element with a formula to
// enter (data-f, by its pane), the quiz's species, the shapes table's examples.
function readOffered() {
  const { safe } = window.__kvhOut;
  const buttons = [...document.querySelectorAll('[data-f]')].map((el) => {
    const pane = el.closest('section');
    return { pane: pane ? pane.id : '', f: el.dataset.f, m: el.dataset.m || '' };
  });
  return {
    buttons,
    quiz: safe(() => window.LW._t.QL),
    shapes: safe(() => LEW.SHAPES.map((row) => row.ex)),
  };
}

// Returns the builder's output markup and summary for each formula of list,
// each entered as a user types it (the value set, then one input event),
// read once what follows the result's paint is in place.
async function runBuilder({ list }) {
  const inp = document.getElementById('lIn');
  const out = document.getElementById('lOut');
  const say = document.getElementById('lSay');
  const { run, settled } = window.__kvhOut;
  const results = [];
  for (const f of list) {
    const r = run(() => {
      inp.value = f;
      inp.dispatchEvent(new Event('input', { bubbles: true }));
      return {};
    });
    const errors = await settled();
    results.push(r.error ? r : { html: out.innerHTML, say: say.textContent, ...(errors.length ? { errors } : {}) });
  }
  return results;
}

// Returns the Equations view's output markup and announcement for each
// equation of list; where the output offers the solution's medium, also the
// output after choosing Basic, then Acidic again (so each equation starts
// from acidic, the page's default).
function runEquations({ list }) {
  const inp = document.getElementById('eqIn');
  const out = document.getElementById('eqOut');
  const say = document.getElementById('eqSay');
  const { run } = window.__kvhOut;
  const radio = (m) => out.querySelector('input[type="radio"][value="' + m + '"]');
  return list.map((q) => run(() => {
    inp.value = q;
    inp.dispatchEvent(new Event('input', { bubbles: true }));
    const r = { html: out.innerHTML, say: say.textContent };
    if (radio('basic')) {
      radio('basic').click();
      r.basic = { html: out.innerHTML, say: say.textContent };
      if (radio('acidic')) {
        radio('acidic').click();
        r.acidic = { html: out.innerHTML, say: say.textContent };
      }
    }
    return r;
  }));
}

// Returns, for every element with data-f in document order, what clicking it
// shows: the output and summary of the view it fills, the open tab and the
// fragment.
async function runExamples() {
  const { run, settled } = window.__kvhOut;
  const seen = new Map();
  const results = [];
  for (const el of document.querySelectorAll('[data-f]')) {
    const pane = el.closest('section');
    const id = pane ? pane.id : '';
    let key = id + ' ' + el.dataset.f;
    seen.set(key, (seen.get(key) || 0) + 1);
    if (seen.get(key) > 1) key += ' #' + seen.get(key);
    const eq = id === 'pane-eq';
    const r = run(() => {
      el.click();
      return {};
    });
    const errors = await settled();
    const tab = document.querySelector('.tab.on');
    results.push([key, r.error ? r : {
      html: document.getElementById(eq ? 'eqOut' : 'lOut').innerHTML,
      say: document.getElementById(eq ? 'eqSay' : 'lSay').textContent,
      tab: tab ? tab.dataset.tab : '',
      hash: location.hash,
      ...(errors.length ? { errors } : {}),
    }]);
  }
  return results;
}

// Returns what BAL and LEW make of each formula of list.
function runEngineFormulas({ list }) {
  const { safe } = window.__kvhOut;
  return list.map((f) => ({
    parse: safe(() => BAL.parseSpecies(f)),
    build: safe(() => {
      const sp = BAL.parseSpecies(f);
      const r = LEW.build(sp);
      return { ...r, info: r.info(r.octet), fcminInfo: r.fcmin ? r.info(r.fcmin) : null, shape: LEW.shapeOf(r.octet, sp) };
    }),
    ionic: safe(() => LEW.ionic(BAL.parseSpecies(f))),
    molecule: safe(() => LEW.buildMolecule(f)),
    ox: safe(() => BAL.oxNums(BAL.parseSpecies(f))),
  }));
}

// Returns what BAL makes of each equation of list: the parse, the balance,
// the oxidation-number changes, whether it is a skeleton, and the
// half-reaction method in acidic and in basic solution. Each operation gets
// a fresh parse, so none sees what another did to its arguments.
function runEngineEquations({ list }) {
  const { safe } = window.__kvhOut;
  return list.map((q) => {
    const sides = () => BAL.parseEquation(q);
    const on = (fn) => safe(() => { const { L, R } = sides(); return fn(L, R); });
    return {
      parse: safe(sides),
      balance: on((L, R) => BAL.balance(L, R)),
      changes: on((L, R) => BAL.oxChanges(L, R)),
      skeleton: on((L, R) => BAL.skeleton(L, R)),
      acidic: on((L, R) => BAL.halfMethod(L, R, 'acidic')),
      basic: on((L, R) => BAL.halfMethod(L, R, 'basic')),
    };
  });
}

// Returns n quizzes as a user meets them: the first made by opening the quiz
// tab, the rest by New quiz, each under its own seed. Every question is
// recorded as shown, then answered (option (quiz + question) mod count, so
// both right and wrong answers come up; a Draw-it question's skeleton as it
// starts) and recorded with its feedback;
// the score closes each quiz.
function runQuizzes({ n, seed }) {
  const { run } = window.__kvhOut;
  const body = document.getElementById('quizBody');
  const out = [];
  for (let i = 0; i < n; i++) {
    out.push(['quiz ' + (i + 1), run(() => {
      window.__kvhSeed(seed + i);
      if (i === 0) document.querySelector('.tab[data-tab="quiz"]').click();
      else document.getElementById('quizNew').click();
      const questions = [];
      for (let k = 0; k < 20; k++) {
        const opts = [...body.querySelectorAll('.qo')];
        const check = body.querySelector('#qCheck');
        if (!opts.length && !check) break;
        const q = { shown: body.innerHTML };
        if (opts.length) opts[(i + k) % opts.length].click();
        else check.click();
        q.answered = body.innerHTML;
        questions.push(q);
        const next = body.querySelector('.qfb button');
        if (!next) break;
        next.click();
      }
      return { questions, end: body.innerHTML };
    })]);
  }
  return out;
}

// Returns samples of each of the quiz's question generators (the test hook
// LW._t.QG), each under its own seed, as data.
function runQuizKinds({ n, seed }) {
  const { safe } = window.__kvhOut;
  const QG = window.LW && window.LW._t && window.LW._t.QG;
  if (!QG) return [['generators', { error: 'no LW._t.QG' }]];
  const out = [];
  QG.forEach((gen, k) => {
    for (let s = 0; s < n; s++) {
      window.__kvhSeed(seed + 1000 * k + s);
      out.push(['kind ' + (k + 1) + ' #' + (s + 1), safe(gen)]);
    }
  });
  return out;
}

// ---------------------------------------------------------------- in Node

// Returns the first line of an error's message.
const firstLine = (e) => String((e && e.message) || e).split('\n')[0];

// Returns promise's value, or throws "timed out" once ms have passed.
function timed(promise, ms) {
  let timer;
  const limit = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error('timed out')), ms); });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

// Returns a session on the page at url: page() the open tab, restart()
// replaces the whole browser (after a hang or crash), problems() every page
// error and console error seen in any tab so far, close() ends it.
async function session(url) {
  let browser = null;
  let tab = null;
  const problems = [];
  // Moves the open tab's problems to the list; returns nothing.
  const collect = () => { if (tab) problems.push(...tab.problems()); };
  // Starts a browser with the seeding in place and opens the page in it.
  const start = async () => {
    browser = await launch();
    await browser.ctx.addInitScript(INIT);
    tab = await open(browser.ctx, { url });
  };
  // Closes the browser, keeping what its tab saw.
  const stop = async () => {
    collect();
    tab = null;
    if (browser) await timed(browser.close(), 30_000).catch(() => {});
    browser = null;
  };
  await start();
  return {
    page: () => tab,
    restart: async () => { await stop(); await start(); },
    problems: () => { collect(); const p = problems.slice(); problems.length = 0; return p; },
    close: stop,
  };
}

// Returns fn's results for items, run in chunks of size in the page; a chunk
// that fails is redone input by input on a fresh browser, and an input that
// fails alone gets an error of the dump in place of its result.
async function chunked(s, items, size, fn) {
  const results = [];
  for (let i = 0; i < items.length; i += size) {
    const chunk = items.slice(i, i + size);
    try {
      results.push(...await timed(s.page().evaluate(fn, { list: chunk }), CHUNK_MS));
      continue;
    } catch {
      await s.restart();
    }
    for (const item of chunk) {
      try {
        results.push(...await timed(s.page().evaluate(fn, { list: [item] }), ITEM_MS));
      } catch (e) {
        results.push({ error: 'dump: ' + (firstLine(e) === 'timed out' ? 'timed out' : 'page failed') });
        await s.restart();
      }
    }
  }
  return results;
}

// Returns fn(arg)'s value in the page, or [[what, { error }]] when it fails.
async function whole(s, fn, arg, what) {
  try {
    return await timed(s.page().evaluate(fn, arg), CHUNK_MS);
  } catch (e) {
    await s.restart();
    return [[what, { error: 'dump: ' + (firstLine(e) === 'timed out' ? 'timed out' : 'page failed') }]];
  }
}

// Returns list with the entries of more that it lacks appended, in order.
const merged = (list, more) => [...new Set([...list, ...more])];

// Writes the dump of the page at pageFile to outFile (through a temporary
// file, so an interrupted dump leaves no partial file under that name);
// returns the number of records per kind.
async function dump(pageFile, outFile) {
  if (!fs.existsSync(pageFile)) throw new Error(`no page at ${pageFile}`);
  const url = pathToFileURL(path.resolve(pageFile)).href;
  const tmp = outFile + '.part';
  const fd = fs.openSync(tmp, 'w');
  const counts = {};
  // Appends one record and counts it; returns nothing.
  const write = (kind, key, fields) => {
    counts[kind] = (counts[kind] || 0) + 1;
    fs.writeSync(fd, JSON.stringify({ kind, key, ...fields }) + '\n');
  };
  const s = await session(url);
  try {
    for (const [key, r] of await whole(s, readPanes, undefined, 'panes')) write('pane', key, r);

    // The corpus, with anything the page offers that it lacks.
    let { formulas, equations } = corpus();
    const none = { error: 'dump: page failed' };
    const offered = await timed(s.page().evaluate(readOffered), CHUNK_MS)
      .catch(async () => { await s.restart(); return { buttons: [], quiz: none, shapes: none }; });
    write('offered', 'buttons', { list: offered.buttons });
    write('offered', 'quiz', offered.quiz);
    write('offered', 'shapes', offered.shapes);
    const eqButtons = offered.buttons.filter((b) => b.pane === 'pane-eq').map((b) => b.f);
    formulas = merged(formulas, [...offered.buttons.filter((b) => b.pane !== 'pane-eq').map((b) => b.f),
      ...(offered.quiz.v || []), ...(offered.shapes.v || [])]);
    equations = merged(equations, eqButtons);

    // Records fn's result for each input of items as a record of kind.
    const each = async (kind, items, size, fn) => {
      const rs = await chunked(s, items, size, fn);
      items.forEach((item, k) => write(kind, item, rs[k]));
    };
    await each('build', formulas, CHUNK.build, runBuilder);
    await each('eq', equations, CHUNK.eq, runEquations);
    await each('engine-formula', formulas, CHUNK.engineFormula, runEngineFormulas);
    await each('engine-equation', equations, CHUNK.engineEquation, runEngineEquations);
    // Clicks and quizzes last: they move the tabs and the fragment.
    for (const [key, r] of await whole(s, runExamples, undefined, 'examples')) write('example', key, r);
    for (const [key, r] of await whole(s, runQuizzes, { n: QUIZZES, seed: 1000 }, 'quizzes')) write('quiz', key, r);
    for (const [key, r] of await whole(s, runQuizKinds, { n: SAMPLES, seed: 50_000 }, 'kinds')) write('quiz-kind', key, r);
    write('problems', 'page', { list: s.problems() });
  } finally {
    await s.close();
    fs.closeSync(fd);
  }
  fs.renameSync(tmp, outFile);
  return counts;
}

// Returns the records of a dump as Map kind → Map key → fields.
function readDump(file) {
  const kinds = new Map();
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    if (!line) continue;
    const { kind, key, ...fields } = JSON.parse(line);
    if (!kinds.has(kind)) kinds.set(kind, new Map());
    kinds.get(kind).set(key, fields);
  }
  return kinds;
}

// Returns true for an object that is neither null nor an array.
const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

// Returns the differing leaves of a and b as [path, a value, b value] (a
// value missing on one side is undefined there), in the order of a's keys
// then b's extra keys.
function leaves(a, b, at = '', out = []) {
  if (JSON.stringify(a) === JSON.stringify(b)) return out;
  const both = (Array.isArray(a) && Array.isArray(b)) || (isObject(a) && isObject(b));
  if (!both) {
    out.push([at, a, b]);
    return out;
  }
  const keys = Array.isArray(a)
    ? Array.from({ length: Math.max(a.length, b.length) }, (_, k) => k)
    : [...new Set([...Object.keys(a), ...Object.keys(b)])];
  for (const k of keys) leaves(a[k], b[k], Array.isArray(a) ? `${at}[${k}]` : at ? `${at}.${k}` : k, out);
  return out;
}

// Returns text as one line, control characters escaped as JSON escapes them.
const oneLine = (text) => JSON.stringify(text).slice(1, -1);

// Returns the lines showing where two values first differ (other values
// than texts as their JSON): ~80 characters around the first difference on
// each side and a caret under it, led for texts by its place and the lengths.
function contrast(a, b) {
  // Returns a value as the text compared.
  const text = (v) => (v === undefined ? '(missing)' : typeof v === 'string' ? v : JSON.stringify(v));
  const [x, y] = [text(a), text(b)];
  let i = 0;
  while (i < x.length && i < y.length && x[i] === y[i]) i++;
  const from = Math.max(0, i - 40);
  // Returns the part of t around the first difference, on one line.
  const cut = (t) => (from ? '…' : '') + oneLine(t.slice(from, i)) + oneLine(t.slice(i, i + 40)) + (t.length > i + 40 ? '…' : '');
  const caret = ' '.repeat((from ? 1 : 0) + oneLine(x.slice(from, i)).length) + '^';
  const lines = [`A: ${cut(x)}`, `B: ${cut(y)}`, `   ${caret}`];
  return typeof a === 'string' || typeof b === 'string'
    ? [`first differs at ${i} (lengths ${x.length} / ${y.length})`, ...lines] : lines;
}

// Prints the comparison of two dumps: per kind, the records compared, those
// that differ and those found in one dump only; then the first limit
// differences of each kind, each with the first differing place of each
// changed field.
function diff(fileA, fileB, limit) {
  const A = readDump(fileA);
  const B = readDump(fileB);
  const kinds = [...new Set([...A.keys(), ...B.keys()])];
  const rows = [];
  const shown = [];
  for (const kind of kinds) {
    const a = A.get(kind) || new Map();
    const b = B.get(kind) || new Map();
    const changed = [];
    let compared = 0;
    for (const [key, fa] of a) {
      if (!b.has(key)) continue;
      compared++;
      const d = leaves(fa, b.get(key));
      if (d.length) changed.push([key, d]);
    }
    const onlyA = [...a.keys()].filter((k) => !b.has(k));
    const onlyB = [...b.keys()].filter((k) => !a.has(k));
    rows.push([kind, compared, changed.length, onlyA.length, onlyB.length]);
    if (changed.length || onlyA.length || onlyB.length) shown.push([kind, changed, onlyA, onlyB]);
  }
  const w = Math.max(4, ...kinds.map((k) => k.length));
  console.log(`A: ${fileA}\nB: ${fileB}\n`);
  console.log(`${'kind'.padEnd(w)}  compared  differ  only A  only B`);
  for (const [kind, n, d, oa, ob] of rows) {
    console.log(`${kind.padEnd(w)}  ${String(n).padStart(8)}  ${String(d).padStart(6)}  ${String(oa).padStart(6)}  ${String(ob).padStart(6)}`);
  }
  const total = rows.reduce((t, r) => t + r[2] + r[3] + r[4], 0);
  console.log(`\n${total ? total + ' differences' : 'no differences'} in ${rows.reduce((t, r) => t + r[1], 0)} records compared`);
  // Returns a record's key for display, quoted and cut to 80 characters.
  const name = (key) => JSON.stringify(key.length > 80 ? key.slice(0, 80) + '…' : key);
  for (const [kind, changed, onlyA, onlyB] of shown) {
    console.log(`\n== ${kind}: ${changed.length} differ`);
    for (const [key, d] of changed.slice(0, limit)) {
      console.log(`-- ${name(key)}: ${d.length} place${d.length === 1 ? '' : 's'} differ`);
      for (const [at, x, y] of d.slice(0, 3)) {
        console.log(`   ${at}:\n     ` + contrast(x, y).join('\n     '));
      }
      if (d.length > 3) console.log(`   … and ${d.length - 3} more`);
    }
    if (changed.length > limit) console.log(`… and ${changed.length - limit} more records`);
    if (onlyA.length) console.log(`only in A: ${onlyA.slice(0, limit).map(name).join(', ')}${onlyA.length > limit ? ', …' : ''}`);
    if (onlyB.length) console.log(`only in B: ${onlyB.slice(0, limit).map(name).join(', ')}${onlyB.length > limit ? ', …' : ''}`);
  }
}

const USAGE = 'usage: node scripts/outputs.mjs dump PAGE.html OUT.jsonl\n'
  + '       node scripts/outputs.mjs diff A.jsonl B.jsonl [--limit N]';
const [cmd, ...args] = process.argv.slice(2);
if (cmd === 'dump' && args.length === 2) {
  const t0 = Date.now();
  const counts = await dump(args[0], args[1]);
  for (const [kind, n] of Object.entries(counts)) console.log(`${kind.padEnd(16)} ${n}`);
  console.log(`wrote ${args[1]} in ${((Date.now() - t0) / 1000).toFixed(1)} s`);
} else if (cmd === 'diff' && (args.length === 2 || (args.length === 4 && args[2] === '--limit'))) {
  const limit = args.length === 4 ? Math.max(0, Number(args[3]) || 0) : 5;
  diff(args[0], args[1], limit);
} else {
  console.error(USAGE);
  process.exitCode = 2;
}
