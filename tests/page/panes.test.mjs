// The reference panes: routing to each, their fixed headings and tables,
// the layout of the exception cards and tables, and the agreement of their
// figures with the page's own engines.
/* global BAL, LEW */
import test from 'node:test';
import assert from 'node:assert/strict';
import { launch, withPage } from './browser.mjs';

// What each pane must hold, in document order: its h2, its h3s, the bold
// leads of its numbered steps and the rows of each of its tables.
const PANES = {
  steps: {
    h2: 'How to draw a Lewis structure',
    h3: ['Worked example: CO₂'],
    leads: [
      'Count the valence electrons',
      'Choose the central atom',
      'Connect',
      'Complete octets of the outer atoms',
      'Place leftover electrons on the central atom',
      'If the central atom has fewer than 8 electrons',
      'Check formal charges',
    ],
    tables: [],
  },
  fc: {
    h2: 'Formal charge',
    h3: [],
    leads: [],
    tables: [[
      ['Atom', 'FC 0', 'FC +1', 'FC −1'],
      ['C', '4 bonds, 0 lone pairs', '3 bonds, 0 lone pairs', '3 bonds, 1 lone pair'],
      ['N', '3 bonds, 1 lone pair', '4 bonds, 0 lone pairs', '2 bonds, 2 lone pairs'],
      ['O', '2 bonds, 2 lone pairs', '3 bonds, 1 lone pair', '1 bond, 3 lone pairs'],
      ['Halogen', '1 bond, 3 lone pairs', '2 bonds, 2 lone pairs', '0 bonds, 4 lone pairs (X⁻)'],
    ]],
  },
  res: { h2: 'Resonance', h3: [], leads: [], tables: [] },
  exc: {
    h2: 'Exceptions to the octet rule',
    h3: ['Incomplete octet', 'Odd-electron species (free radicals)', 'Expanded octet', 'Hydrogen and helium'],
    leads: [],
    tables: [],
  },
  chains: {
    h2: 'Molecules with more than one central atom',
    h3: [],
    leads: [],
    tables: [[
      ['Molecule', 'Valence e⁻', 'Lewis structure (in words)'],
      ['H₂O₂', '14', 'H–O–O–H; each O has 2 lone pairs.'],
      ['N₂H₄ (hydrazine)', '14', 'H₂N–NH₂; each N has 1 lone pair.'],
      ['C₂H₆ (ethane)', '14', 'H₃C–CH₃; all single bonds.'],
      ['C₂H₄ (ethene)', '12', 'H₂C=CH₂; one C=C double bond.'],
      ['C₂H₂ (ethyne)', '10', 'H–C≡C–H; one C≡C triple bond.'],
      ['CH₃OH (methanol)', '14', 'H₃C–O–H; O has 2 lone pairs.'],
      ['HCOOH (methanoic acid)', '18',
        'H–C(=O)–O–H; the C=O oxygen and the O–H oxygen each have 2 lone pairs.'],
      ['CH₃COOH (ethanoic acid)', '24', 'H₃C–C(=O)–O–H.'],
      ['N₂O', '16', 'N=N=O ↔ N≡N–O (central N; formal charges −1/+1/0 and 0/+1/−1).'],
      ['N₂O₄', '34', 'O₂N–NO₂; each N has one N=O and one N–O⁻ (resonance).'],
      ['C₆H₆ (benzene)', '30',
        '6-membered ring of alternating C=C and C–C bonds, one H per C; 2 resonance forms.'],
    ]],
  },
  // The shapes table is made from the engine's table; shapes.test.mjs checks its rows.
  shapes: { h2: 'VSEPR shapes', h3: [], leads: [], tables: null },
};
const KEYS = Object.keys(PANES);

// Typographic faults in static chemistry text: an ASCII digit as a
// subscript, a hyphen drawn as a bond, a hyphen-minus used as a minus sign.
const TYPO = [
  [/[A-Z][a-z]?\d/, 'ASCII digit after an element symbol'],
  [/[A-Z)]-[A-Z(]/, 'hyphen as a bond'],
  [/(?<![A-Za-z])-\d|\d-(?![a-z])/, 'hyphen-minus as a sign'],
];

// Returns which pane is shown and which tab is selected.
const shown = (page) => page.evaluate(() => ({
  panes: [...document.querySelectorAll('.pane')].filter((p) => !p.hidden).map((p) => p.id),
  tabs: [...document.querySelectorAll('.tab.on')].map((b) => b.dataset.tab),
}));

// Returns the headings, step leads and table rows of one pane as text.
const contents = (page, key) => page.evaluate((k) => {
  const pane = document.getElementById('pane-' + k);
  const texts = (sel, root = pane) => [...root.querySelectorAll(sel)].map((e) => e.textContent.trim());
  return {
    h2: texts(':scope > .sec > h2'),
    h3: texts('h3'),
    leads: texts('ol.steps > li > b:first-child'),
    tables: [...pane.querySelectorAll('table')].map((t) => ({
      cls: t.className,
      head: [...t.rows[0].cells].every((c) => c.tagName === 'TH'),
      rows: [...t.rows].map((r) => texts('th, td', r)),
    })),
    // Text node by text node, so neighbouring cells never run together.
    text: (() => {
      const w = document.createTreeWalker(pane, NodeFilter.SHOW_TEXT);
      const out = [];
      while (w.nextNode()) out.push(w.currentNode.nodeValue);
      return out.join('\n');
    })(),
  };
}, key);

test('each reference pane opens from its tab and from its fragment', async (t) => {
  const { ctx, close } = await launch();
  try {
    await withPage(t, ctx, {}, async (page) => {
      for (const key of KEYS) {
        await page.click(`.tab[data-tab="${key}"]`);
        assert.deepEqual(await shown(page), { panes: ['pane-' + key], tabs: [key] }, `tab ${key}`);
      }
    });
    for (const key of KEYS) {
      await withPage(t, ctx, { hash: '#' + key }, async (page) => {
        assert.deepEqual(await shown(page), { panes: ['pane-' + key], tabs: [key] }, `#${key}`);
      });
    }
  } finally { await close(); }
});

test('the panes hold exactly their headings, steps and table rows, typeset as chemistry', async (t) => {
  const { ctx, close } = await launch();
  try {
    await withPage(t, ctx, {}, async (page) => {
      for (const [key, want] of Object.entries(PANES)) {
        const got = await contents(page, key);
        assert.deepEqual(got.h2, [want.h2], `${key} h2`);
        assert.deepEqual(got.h3, want.h3, `${key} h3`);
        assert.deepEqual(got.leads, want.leads, `${key} step leads`);
        if (want.tables) assert.deepEqual(got.tables.map((x) => x.rows), want.tables, `${key} tables`);
        for (const x of got.tables) assert.ok(x.cls === 'kvt' && x.head, `${key}: kvt table with a header row`);
        for (const [re, what] of TYPO) assert.doesNotMatch(got.text, re, `${key}: ${what}`);
      }
      assert.equal(await page.locator('#pane-exc .grid2 > .rule > h3 + p').count(), 4);
      assert.equal(await page.locator('#pane-fc .sec > p.muted.small:last-child').count(), 1);
    });
  } finally { await close(); }
});

test('the exception cards stand in one column below 614px of room, otherwise in two or more', async (t) => {
  const { ctx, close } = await launch();
  try {
    // Columns of the grid = distinct left edges of its cards.
    const layout = (page) => page.evaluate(() => {
      const g = document.querySelector('#pane-exc .grid2');
      const cards = [...g.children];
      return { room: g.clientWidth, cols: new Set(cards.map((c) => c.getBoundingClientRect().left)).size };
    });
    // Find the viewport widths that give the grid 613px and 614px of room.
    let margin;
    await withPage(t, ctx, { hash: '#exc' }, async (page) => {
      const { room } = await layout(page);
      margin = 1280 - room;
    });
    for (const width of [375, margin + 613, margin + 614, 1000, 1280, 1600]) {
      await withPage(t, ctx, { hash: '#exc', width }, async (page) => {
        const { room, cols } = await layout(page);
        if (width === margin + 613) assert.equal(room, 613);
        if (width === margin + 614) assert.equal(room, 614);
        if (room < 614) assert.equal(cols, 1, `${room}px of room`);
        else assert.ok(cols >= 2, `${room}px of room: ${cols} column(s)`);
      });
    }
  } finally { await close(); }
});

// From 320px the tables fit their cards (the accessibility tests check it);
// narrower still, they scroll inside them.
test('on a very narrow screen a wide table scrolls inside its card, not the page', async (t) => {
  const { ctx, close } = await launch();
  try {
    for (const key of ['fc', 'chains']) {
      await withPage(t, ctx, { hash: '#' + key, width: 240 }, async (page) => {
        const m = await page.evaluate((k) => {
          const card = document.querySelector(`#pane-${k} .sec`);
          const table = card.querySelector('table');
          card.scrollLeft = 1e6;
          return {
            table: table.getBoundingClientRect().width, room: card.clientWidth,
            scrolled: card.scrollLeft, right: card.getBoundingClientRect().right,
            page: document.documentElement.scrollWidth,
          };
        }, key);
        assert.ok(m.table > m.room, `${key}: the table is wider than the card at 240px`);
        assert.ok(m.scrolled > 0, `${key}: the card scrolls sideways`);
        assert.ok(m.right <= 240 && m.page <= 240, `${key}: the page does not widen`);
      });
    }
  } finally { await close(); }
});

// Computed styles the tables and exception cards must end up with, whatever
// else in the style block also matches them (the card's own h3 rule above all).
const STYLES = [
  ['fc', '.kvt', { borderCollapse: 'collapse', fontSize: '14px', width: '$card' }],
  ['fc', '.kvt th', {
    borderBottom: '1px solid rgb(227, 231, 238)', padding: '7px 10px', textAlign: 'left',
    verticalAlign: 'top', backgroundColor: 'rgb(247, 248, 251)', fontWeight: '600',
  }],
  ['chains', '.kvt td', {
    borderBottom: '1px solid rgb(227, 231, 238)', padding: '7px 10px', textAlign: 'left',
    verticalAlign: 'top', backgroundColor: 'rgba(0, 0, 0, 0)', fontWeight: '400',
  }],
  ['exc', '.grid2', { display: 'grid', gap: '14px' }],
  ['exc', '.rule', {
    border: '1px solid rgb(227, 231, 238)', borderRadius: '12px', padding: '12px 16px',
    backgroundColor: 'rgb(251, 252, 254)',
  }],
  ['exc', '.rule h3', { margin: '0px 0px 6px', color: 'rgb(29, 35, 48)', fontSize: '16px' }],
];

test('tables and exception cards carry their styles', async (t) => {
  const { ctx, close } = await launch();
  try {
    for (const [key, sel, want] of STYLES) {
      await withPage(t, ctx, { hash: '#' + key }, async (page) => {
        const got = await page.evaluate(([k, q, props]) => {
          const el = document.querySelector(`#pane-${k} ${q}`);
          const cs = getComputedStyle(el);
          const card = el.closest('.sec');
          const inner = card.clientWidth - parseFloat(getComputedStyle(card).paddingLeft) * 2;
          return Object.fromEntries(props.map((p) => [p, p === 'width' ? `${el.offsetWidth === inner}` : cs[p]]));
        }, [key, sel, Object.keys(want)]);
        const expect = Object.fromEntries(Object.entries(want).map(([p, v]) => [p, v === '$card' ? 'true' : v]));
        assert.deepEqual(got, expect, `${key} ${sel}`);
      });
    }
  } finally { await close(); }
});

// Bond symbols by bond order.
const BOND = ['', '–', '=', '≡'];

test('the worked CO₂ example and the tables agree with the engines', async (t) => {
  const { ctx, close } = await launch();
  try {
    await withPage(t, ctx, { hash: '#steps' }, async (page) => {
      const r = await page.evaluate(() => {
        const b = LEW.build(BAL.parseSpecies('CO2'));
        const i = b.info(b.octet);
        return {
          total: b.total, central: b.central, T: b.octet.T.map((x) => ({ el: x.el, bo: x.bo, lp: x.lp })),
          cLP: b.octet.cLP, fc: [i.fcC, ...i.fcT],
          text: document.querySelector('#pane-steps h3 + p').textContent,
          bold: document.querySelector('#pane-steps h3 + p b').textContent,
        };
      });
      assert.deepEqual(r.fc, [0, 0, 0], 'CO₂ formal charges');
      assert.equal(new Set(r.T.map((x) => x.lp)).size, 1, 'both O have the same lone pairs');
      const [a, z] = r.T;
      assert.equal(r.bold, `${a.el}${BOND[a.bo]}${r.central}${BOND[z.bo]}${z.el}`);
      assert.match(r.text, new RegExp(`= ${r.total} valence electrons`));
      assert.match(r.text, new RegExp(`each O keeps ${a.lp} lone pairs`));
      assert.match(r.text, /every formal charge is 0/);
      assert.equal(r.cLP, 0);

      // Valence-electron column of the More examples table, and the formal
      // charge each bonds/lone-pairs cell of the formal-charge table implies.
      const bad = await page.evaluate(() => {
        const out = [];
        const cells = (sel) => [...document.querySelectorAll(sel)].slice(1).map((r) => [...r.cells].map((c) => c.textContent));
        for (const [mol, ve] of cells('#pane-chains .kvt tr')) {
          const sp = BAL.parseSpecies(mol.replace(/ \(.*\)$/, ''));
          let n = 0;
          for (const [el, k] of Object.entries(sp.counts)) n += LEW.VE[el] * k;
          if (String(n) !== ve) out.push(`${mol}: ${ve} given, ${n} counted`);
        }
        const V = { C: LEW.VE.C, N: LEW.VE.N, O: LEW.VE.O, Halogen: LEW.VE.Cl };
        const FC = [0, 1, -1];
        for (const [atom, ...row] of cells('#pane-fc .kvt tr')) {
          row.forEach((cell, j) => {
            const [b, l] = /^(\d+) bonds?, (\d+) lone pairs?/.exec(cell).slice(1).map(Number);
            const fc = V[atom] - 2 * l - b;
            if (fc !== FC[j]) out.push(`${atom}, ${cell}: formal charge ${fc}, column ${FC[j]}`);
          });
        }
        return out;
      });
      assert.deepEqual(bad, []);
    });
  } finally { await close(); }
});
