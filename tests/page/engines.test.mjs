// The page in three browser engines (Chromium, Firefox, WebKit): the same
// checks in each, through the adapters of drivers.mjs. First the adapters'
// watchers are shown to see what they must see; then each engine opens
// clean, builds as it is typed to, opens every tab present by click and by
// fragment, takes a quiz to its score, saves the offline copy, draws inside
// its frames with boxes close to Chromium's, lays out wide and narrow
// without sideways scrolling, and walks by the Tab key. What the page
// computes must read the same in every engine as in Chromium, which runs
// first and leaves its figures in REF.
/* global LEW, BAL -- the page's engines, reached inside the page */
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { ENGINES, start } from './drivers.mjs';
import { PAGE_FILE } from '../paths.mjs';

const REF = {};
const OFFLINE = 'KVH_Lewis_Structures_Offline.html';

// Formulas drawn for the geometry check: every kind of layout, ions with a
// charge of each size, odd electrons and expanded octets.
const DRAWN = ['SO4^2-', 'PO4^3-', 'NH4^+', 'H3O^+', 'NO2', 'NO3^-', 'CO3^2-', 'HNO3', 'H2SO4',
  'XeF4', 'XeF2', 'I3^-', 'ICl4^-', 'CO', 'BrF5', 'ClF3', 'SF6', 'PCl5', 'SCN^-', 'Cl^-', 'H2O', 'BF3', 'BrF4^-', 'PCl6^-'];

// How far an engine's text boxes may differ from Chromium's: the engines
// pick different fonts for the same family list (WebKitGTK skips system-ui
// and takes Arial's stand-in), whose glyphs differ in width and height by up
// to about a quarter, so a size may differ by FONT_SLACK of the larger box
// and a centre by half of that, plus two viewBox units of rounding.
const FONT_SLACK = 0.3;

// Runs body(tab) on a fresh tab of browser b, then asserts the tab saw no
// page error, console error or non-local request; on failure saves a
// screenshot named after the engine and test.
async function withTab(t, b, opts, body) {
  const tab = await b.open(opts);
  try {
    await body(tab);
    const p = await tab.problems();
    assert.deepEqual(p, [], `${b.name}: the page stayed clean`);
  } catch (e) {
    await tab.shot(`FAILED-${t.name}`).catch(() => {});
    throw e;
  } finally {
    await tab.close();
  }
}

// Returns what the builder shows, once it is complete: the drawings' names,
// the output's text and any error.
const builderState = async () => {
  const out = document.getElementById('lOut');
  // What the builder makes just after a result is painted comes first.
  while (out.getAttribute('aria-busy') === 'true') await new Promise((f) => setTimeout(f, 10));
  return {
    input: document.getElementById('lIn').value,
    drawn: [...out.querySelectorAll('svg.lsvg')].map((s) => s.getAttribute('aria-label')),
    err: out.querySelector('.err')?.textContent ?? null,
    text: out.textContent,
  };
};

// Returns the tabs' keys in strip order, the key of the selected one and the
// ids of the panes shown.
const tabState = () => ({
  keys: [...document.querySelectorAll('.tab[data-tab]')].map((b) => b.dataset.tab),
  on: [...document.querySelectorAll('.tab[data-tab].on')].map((b) => b.dataset.tab),
  shown: [...document.querySelectorAll('.pane')].filter((p) => !p.hidden && p.offsetHeight > 0).map((p) => p.id),
  hash: location.hash,
});

// Draws every formula of set (octet and expanded structures) in 380 px
// columns at the top of the page; returns per drawing its name, viewBox and
// the boxes (viewBox units) of its texts, by kind, and of its dots.
const drawAll = (set) => {
  const box = document.createElement('div');
  box.style.cssText = 'display:grid;grid-template-columns:repeat(auto-fill,380px);gap:10px;padding:10px';
  for (const f of set) {
    const r = LEW.build(BAL.parseSpecies(f));
    for (const [s, kind] of [[r.octet, ''], [r.fcmin, ' (expanded)']]) {
      if (s) box.insertAdjacentHTML('beforeend', LEW.draw(s, r.info(s), r.charge, f + kind));
    }
  }
  document.body.prepend(box);
  const bb = (e, kind) => {
    const b = e.getBBox();
    return { kind, t: e.textContent, x: b.x, y: b.y, w: b.width, h: b.height };
  };
  const of = (svg, sel, kind) => [...svg.querySelectorAll(sel)].map((e) => bb(e, kind));
  const all = [...box.querySelectorAll('svg')].map((svg) => ({
    name: svg.getAttribute('aria-label'),
    view: svg.viewBox.baseVal && [svg.viewBox.baseVal.width, svg.viewBox.baseVal.height],
    texts: [...of(svg, '.ac, .at', 'symbol'), ...of(svg, '.fc', 'label'), ...of(svg, '.chg', 'charge')],
    dots: of(svg, '.dt', 'dot'),
  }));
  box.remove();
  return all;
};

const centre = (b) => [b.x + b.w / 2, b.y + b.h / 2];
const inside = ([x, y], b) => x > b.x && x < b.x + b.w && y > b.y && y < b.y + b.h;
// Returns whether box x is where box y is, within what fonts explain.
const closeTo = (x, y) => ['w', 'h'].every((d, i) => {
  const allow = FONT_SLACK * Math.max(x[d], y[d]) + 2;
  return Math.abs(x[d] - y[d]) <= allow && Math.abs(centre(x)[i] - centre(y)[i]) <= allow / 2 + 2;
});

// Returns, for the stop the Tab key reached, a short key, its name, whether a
// focus ring is drawn and whether it can be seen (some of it, not under the
// sticky header), and the keys of every control the Tab key should reach, in
// document order (no positive tabindex is used).
const focusState = () => {
  const keyOf = (a) => a.id || a.dataset.tab || a.dataset.f || a.className || a.tagName;
  const seen = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility === 'visible';
  const stops = [...document.querySelectorAll('a[href], button, input, select, textarea, [tabindex]')]
    .filter((e) => !e.disabled && e.tabIndex >= 0 && seen(e) && !e.closest('[hidden], [inert]'));
  const a = document.activeElement;
  const cs = getComputedStyle(a);
  const r = a.getBoundingClientRect();
  // The middle of the part in the viewport: a pane that takes the focus is
  // taller than the screen.
  const y = (Math.max(r.top, 0) + Math.min(r.bottom, window.innerHeight)) / 2;
  const labelled = a.getAttribute('aria-labelledby');
  const scrolls = (e) => !/^(INPUT|TEXTAREA|SELECT)$/.test(e.tagName)
    && /auto|scroll/.test(getComputedStyle(e).overflowX + getComputedStyle(e).overflowY);
  return {
    stops: stops.map(keyOf),
    key: a === document.body ? 'body' : keyOf(a),
    name: (a.getAttribute('aria-label')
      || (labelled && document.getElementById(labelled)?.textContent)
      || a.textContent || (a.labels && a.labels[0]?.textContent) || '').trim(),
    ring: cs.outlineStyle !== 'none' && parseFloat(cs.outlineWidth) >= 2,
    // WebKitGTK's hit test finds the box that scrolls a control sideways
    // rather than the control (see drivers.mjs); the control still shows there.
    inSight: [0.25, 0.5, 0.75].some((f) => {
      const top = document.elementFromPoint(r.left + f * r.width, y);
      return !!top && (top === a || a.contains(top) || (top.contains(a) && scrolls(top)));
    }),
    scroller: scrolls(a),
  };
};

// Returns the page's sideways overflow and the boxes that reach past the
// viewport: the root scrolls sideways when its content is wider than the
// room its scrollbar leaves.
const widthState = () => {
  const root = document.documentElement;
  const room = root.clientWidth;
  const pane = [...document.querySelectorAll('.pane')].find((p) => !p.hidden);
  const boxes = [document.querySelector('header'), ...document.querySelectorAll('header nav, header .dl'),
    ...(pane ? pane.querySelectorAll('.sec') : []), document.querySelector('footer')];
  return {
    scrollbar: window.innerWidth - room,
    wider: root.scrollWidth > room,
    past: boxes.filter((e) => e.getBoundingClientRect().right > room + 0.5).map((e) => e.className || e.tagName),
  };
};

for (const engine of ENGINES) {
  describe(engine, () => {
    let b;
    before(async () => { b = await start(engine); });
    after(async () => { await b?.close(); });

    // Compares got with Chromium's figure of the same name, or stores it.
    const same = (name, got, what) => {
      if (engine === 'chromium') REF[name] = got;
      else if (name in REF) assert.deepEqual(got, REF[name], `${engine}: ${what} as in Chromium`);
    };

    test('the watchers catch a thrown error, a console error and a non-local request', async () => {
      // A documentation address (TEST-NET-1): blocked before it leaves the
      // machine in every engine, and never routed anywhere if it did.
      const tab = await b.open({});
      try {
        await tab.run(() => {
          setTimeout(() => { throw new Error('thrown on purpose'); });
          console.error('logged on purpose');
          new Image().src = 'http://192.0.2.1/on-purpose.png';
        });
        const want = [/^page error: .*thrown on purpose/, /^console error: logged on purpose/,
          /^non-local request.*192\.0\.2\.1\/on-purpose/];
        let p = [];
        for (let k = 0; k < 30 && !want.every((w) => p.some((x) => w.test(x))); k++) {
          await new Promise((r) => setTimeout(r, 100));
          p = await tab.problems();
        }
        for (const w of want) assert.ok(p.some((x) => w.test(x)), `${engine}: ${w} in ${JSON.stringify(p)}`);
      } finally {
        await tab.close();
      }
    });

    test('opens clean and builds as each key is typed', async (t) => {
      await withTab(t, b, {}, async (tab) => {
        const first = await tab.run(builderState);
        assert.equal(first.input, 'SO4^2-');
        assert.deepEqual(first.drawn, ['Lewis structure of SO4^2-', 'Expanded-octet structure of SO4^2-']);
        same('first', first, 'the first result');
        // Key by key, an error and a result in turn; each key rebuilds the output.
        await tab.click('#lIn');
        await tab.press('Control+A');
        const steps = [];
        for (const ch of 'NO3^-') {
          await tab.type(ch);
          steps.push(await tab.run(builderState));
        }
        assert.deepEqual(steps.map((s) => s.input), ['N', 'NO', 'NO3', 'NO3^', 'NO3^-']);
        // The structure, then its three resonance forms and their hybrid.
        assert.deepEqual(steps.at(-1).drawn, ['Lewis structure of NO3^-', ...[1, 2, 3].map((k) => `Lewis structure of NO3^-, resonance form ${k} of 3`),
          'Lewis structure of NO3^-, resonance hybrid']);
        assert.match(steps.at(-1).text, /3 equivalent structures/);
        same('typed', steps, 'every key\'s result');
        await tab.shot('builder');
      });
    });

    test('every tab opens by click and by fragment', async (t) => {
      let keys;
      await withTab(t, b, {}, async (tab) => {
        ({ keys } = await tab.run(tabState));
        assert.ok(keys.length >= 7 && keys[0] === 'build' && keys.at(-1) === 'quiz', keys.join());
        assert.deepEqual((await tab.run(tabState)).shown, ['pane-build']);
        for (const key of [...keys.slice(1), keys[0]]) {
          await tab.click(`.tab[data-tab="${key}"]`);
          const s = await tab.run(tabState);
          // The builder's fragment carries its formula too.
          const value = key === 'build' ? '=SO4%5E2-' : '';
          assert.deepEqual([s.on, s.shown, s.hash], [[key], ['pane-' + key], '#' + key + value], `${key} by click`);
        }
      });
      // Opened at a fragment, then moved on by changing it.
      for (const [k, key] of keys.entries()) {
        const next = keys[(k + 1) % keys.length];
        await withTab(t, b, { hash: '#' + key }, async (tab) => {
          assert.deepEqual((await tab.run(tabState)).shown, ['pane-' + key], `opened at #${key}`);
          await tab.run((h) => { location.hash = h; }, '#' + next);
          await tab.run(() => new Promise((r) => setTimeout(r, 50)));
          assert.deepEqual((await tab.run(tabState)).shown, ['pane-' + next], `#${key} changed to #${next}`);
        });
      }
    });

    test('a whole quiz is clicked through to its score', async (t) => {
      await withTab(t, b, { hash: '#quiz' }, async (tab) => {
        let right = 0;
        for (let q = 0; q < 10; q++) {
          const n = await tab.run(() => document.querySelectorAll('#quizBody .qo').length);
          if (!n && await tab.run(() => Boolean(document.getElementById('qCheck')))) {
            // A Draw-it question, checked as it starts: its skeleton is marked
            // wrong unless it is the whole answer already (CH4's is).
            await tab.click('#qCheck');
            const mark = await tab.run(() => document.querySelector('#quizBody .qfb p').className);
            assert.ok(['okt', 'badt'].includes(mark), `question ${q + 1}: drawing marked`);
            if (mark === 'okt') right++;
            await tab.click('#quizBody .qfb button');
            continue;
          }
          assert.ok(n >= 2 && n <= 4, `question ${q + 1}: ${n} options`);
          const pick = q % n;
          await tab.click(`#quizBody .qo:nth-child(${pick + 1})`);
          const marks = await tab.run(() => [...document.querySelectorAll('#quizBody .qo')]
            .map((o) => [o.disabled, o.classList.contains('ok'), o.classList.contains('bad')]));
          assert.ok(marks.every(([d]) => d), `question ${q + 1}: options closed`);
          assert.equal(marks.filter(([, ok]) => ok).length, 1, `question ${q + 1}: one right answer shown`);
          if (marks[pick][1]) right++;
          else assert.ok(marks[pick][2], `question ${q + 1}: the wrong pick is marked`);
          await tab.click('#quizBody .qfb button');
        }
        const score = await tab.run(() => document.querySelector('#quizBody h3').textContent);
        assert.match(score, new RegExp(`\\b${right} / 10$`));
        await tab.shot('quiz-score');
      });
    });

    test('the offline copy is saved as the page was shipped', async (t) => {
      await withTab(t, b, {}, async (tab) => {
        await tab.click('#lIn');
        await tab.type('Xe');
        await tab.click('#dlBtn');
        const copy = await tab.download('#dlOffline');
        const src = await tab.run(() => window.__SRC__);
        assert.equal(copy.name.replace(/^\d+-/, ''), OFFLINE);
        assert.ok(copy.text === '<!DOCTYPE html>\n' + src, `${engine}: the copy is the doctype line and the snapshot`);
        // The scripts travel verbatim, so the copy runs the shipped code.
        const scripts = [...fs.readFileSync(PAGE_FILE, 'utf8').matchAll(/<script[^>]*>(\n[\s\S]*?<\/script>)/g)].map((m) => m[1]);
        assert.equal(scripts.length, 3, 'the engines, the views and the starter');
        scripts.forEach((code, k) => assert.ok(copy.text.includes(code), `script ${k + 1} verbatim`));
        assert.equal(copy.text.match(/<script\b/g).length, 3, `${engine}: none of the copies the starter ran`);
        assert.ok(!copy.text.includes('SO4^2-Xe'), 'nothing typed travels');
        same('copy', copy.text, 'the saved copy, byte for byte,');
        assert.equal(await tab.run(() => document.getElementById('dlMenu').hidden), true, 'the menu closed');
      });
    });

    test('drawings keep every text inside the frame, off the others, and where Chromium puts it', async (t) => {
      await withTab(t, b, {}, async (tab) => {
        const all = await tab.run(drawAll, DRAWN);
        assert.ok(all.length > DRAWN.length, 'expanded-octet drawings too');
        const faults = [];
        for (const d of all) {
          const [vw, vh] = d.view;
          for (const x of d.texts) {
            if (x.x < 0 || x.y < 0 || x.x + x.w > vw || x.y + x.h > vh) {
              faults.push(`${d.name}: ${x.kind} ${x.t} leaves the frame (${x.x.toFixed(1)}…${(x.x + x.w).toFixed(1)})`);
            }
            for (const o of [...d.texts, ...d.dots]) {
              if (o !== x && inside(centre(o), x)) faults.push(`${d.name}: ${o.kind} ${o.t} on ${x.kind} ${x.t}`);
            }
          }
        }
        assert.deepEqual(faults, []);
        if (engine === 'chromium') { REF.drawings = all; return; }
        if (!REF.drawings) return;
        const far = [];
        for (const [k, d] of all.entries()) {
          const c = REF.drawings[k];
          assert.equal(d.name, c.name);
          for (const [j, x] of [...d.texts, ...d.dots].entries()) {
            const y = [...c.texts, ...c.dots][j];
            if (!closeTo(x, y)) {
              far.push(`${d.name}: ${x.kind} ${x.t} at ${centre(x).map((v) => v.toFixed(1))} `
                + `(${x.w.toFixed(1)}×${x.h.toFixed(1)}), Chromium ${centre(y).map((v) => v.toFixed(1))} `
                + `(${y.w.toFixed(1)}×${y.h.toFixed(1)})`);
            }
          }
        }
        assert.deepEqual(far, []);
      });
    });

    test('every pane fits 1280 and 375 px with no sideways scroll of the page', async (t) => {
      for (const width of [1280, 375]) {
        await withTab(t, b, { width, height: 800 }, async (tab) => {
          const { keys } = await tab.run(tabState);
          const bars = [];
          for (const key of keys) {
            await tab.click(`.tab[data-tab="${key}"]`);
            const w = await tab.run(widthState);
            assert.deepEqual([w.wider, w.past], [false, []], `${width}px, ${key}: nothing reaches past the viewport`);
            bars.push(w.scrollbar);
            if (key === 'build' || key === 'quiz') await tab.shot(`${key}-${width}`);
          }
          t.diagnostic(`${engine} ${width}px: vertical scrollbar ${Math.max(...bars)} px`);
        });
      }
    });

    test('the Tab key walks the controls in order, each named, ringed and in sight', async (t) => {
      for (const width of [1280, 375]) {
        await withTab(t, b, { width, height: 640 }, async (tab) => {
          const { stops } = await tab.run(focusState);
          const upTo = stops.indexOf('SCN^-') + 1;
          assert.ok(upTo > stops.indexOf('lIn') && stops.indexOf('lIn') > 0, stops.join(' '));
          // Firefox also stops on boxes that scroll; they are checked like
          // any stop but kept out of the order.
          const walk = [];
          for (let k = 0; walk.length < upTo && k < upTo + 10; k++) {
            await tab.press('Tab');
            const f = await tab.run(focusState);
            assert.ok(f.name && f.ring && f.inSight, `${width}px, stop ${k + 1} (${f.key}): `
              + `name "${f.name}", ring ${f.ring}, in sight ${f.inSight}`);
            if (!f.scroller) walk.push(f.key);
          }
          assert.deepEqual(walk, stops.slice(0, upTo), `${width}px: the Tab order`);
          for (let k = 0; k < 3; k++) await tab.press('Shift+Tab');
          assert.equal((await tab.run(focusState)).key, stops[upTo - 4], `${width}px: Shift+Tab goes back`);
          await tab.press('Enter');
          assert.equal((await tab.run(builderState)).input, stops[upTo - 4], `${width}px: Enter presses an example`);
        });
      }
    });
  });
}
