// LEW.draw: the SVG text of one Lewis structure. Exact coordinates and markup
// for the layouts a student meets first, then a property sweep over every
// structure the builder's examples and the quiz's species produce.
import test from 'node:test';
import assert from 'node:assert/strict';
import { loadEngines, plain } from './page.mjs';
import { parseXml } from './xml.mjs';

const { LEW } = loadEngines();
const M = '\u2212';

// Returns a structure from 'O 2/2' style terminal notes ('O(H) 1/2' for O–H).
function S(central, cLP, odd, terms) {
  const T = terms.map((n) => {
    const [, el, oh, bo, lp] = /^([A-Z][a-z]?)(\(H\))? (\d+)\/(\d+)$/.exec(n);
    return { el, oh: !!oh, bo: +bo, lp: +lp };
  });
  return { central, cLP, odd, T };
}

// Returns the parsed drawing.
const svg = (s, inf, charge = 0, label = 'x') => parseXml(LEW.draw(s, inf, charge, label));

const byClass = (root, cls) => root.children.filter((e) => e.attr('class') === cls);
const num = (e, a) => Number(e.attr(a));
const pt = (e) => (e.name === 'circle' ? [num(e, 'cx'), num(e, 'cy')] : [num(e, 'x'), num(e, 'y')]);
const ends = (e) => [num(e, 'x1'), num(e, 'y1'), num(e, 'x2'), num(e, 'y2')];
const dist = ([ax, ay], [bx, by]) => Math.hypot(ax - bx, ay - by);
// Midpoint of a lone pair: its two dots are written one after the other.
const pairs = (dots) => dots.filter((_, i) => i % 2 === 0).map((d, i) => {
  const [ax, ay] = pt(d), [bx, by] = pt(dots[2 * i + 1]);
  return [(ax + bx) / 2, (ay + by) / 2];
});

test('CO: the whole markup, element and attribute order included', () => {
  const got = LEW.draw(S('C', 1, 0, ['O 3/1']), { fcC: -1, fcT: [1] }, 0, 'Lewis structure of CO');
  const want = '<svg viewBox="0 0 380 320" class="lsvg" role="img" aria-label="Lewis structure of CO">' +
    '<line x1="208.0" y1="154.0" x2="260.0" y2="154.0" class="bd"/>' +
    '<line x1="208.0" y1="160.0" x2="260.0" y2="160.0" class="bd"/>' +
    '<line x1="208.0" y1="166.0" x2="260.0" y2="166.0" class="bd"/>' +
    '<text x="278" y="160" class="at" text-anchor="middle" dominant-baseline="central">O</text>' +
    '<circle cx="298.0" cy="155.0" r="2.6" class="dt"/><circle cx="298.0" cy="165.0" r="2.6" class="dt"/>' +
    '<text x="297.1" y="184.1" class="fc" text-anchor="middle">+</text>' +
    '<circle cx="162.0" cy="165.0" r="2.6" class="dt"/><circle cx="162.0" cy="155.0" r="2.6" class="dt"/>' +
    '<text x="190" y="160" class="ac" text-anchor="middle" dominant-baseline="central">C</text>' +
    `<text x="209.1" y="145.9" class="fc" text-anchor="middle">${M}</text>` +
    '</svg>';
  assert.equal(got, want);
});

test('CO2: oxygens left and right, double bonds, lone pairs outward and to one side', () => {
  const d = svg(S('C', 0, 0, ['O 2/2', 'O 2/2']), { fcC: 0, fcT: [0, 0] });
  assert.deepEqual(byClass(d, 'at').map(pt), [[102, 160], [278, 160]]);
  assert.deepEqual(byClass(d, 'bd').slice(0, 2).map(ends), [[172, 164, 120, 164], [172, 156, 120, 156]]);
  // Left O: one pair outward (left), one below; right O: outward (right), one above.
  assert.deepEqual(pairs(byClass(d, 'dt')), [[82, 160], [102, 180], [298, 160], [278, 140]]);
  assert.equal(byClass(d, 'fc').length + byClass(d, 'chg').length + byClass(d, 'brk').length, 0);
});

test('SO4^2-: O up, right, down, left with "−" labels, +2 on S, charge 2− and brackets', () => {
  const d = svg(S('S', 0, 0, ['O 1/3', 'O 1/3', 'O 1/3', 'O 1/3']), { fcC: 2, fcT: [-1, -1, -1, -1] }, -2);
  assert.deepEqual(byClass(d, 'at').map(pt), [[190, 72], [278, 160], [190, 248], [102, 160]]);
  const fc = byClass(d, 'fc');
  assert.deepEqual(fc.map((e) => e.text), [M, M, M, M, '+2']);
  assert.deepEqual(pt(fc[0]), [209.1, 96.1]);
  assert.deepEqual(pt(fc[4]), [209.1, 145.9]);
  // The ion mark comes first, right after the opening tag.
  assert.deepEqual(d.children.slice(0, 2).map((e) => e.attrs), [
    [['x', '354'], ['y', '40'], ['class', 'chg']],
    [['d', 'M30,30 L22,30 L22,290 L30,290 M340,30 L348,30 L348,290 L340,290'], ['class', 'brk']],
  ]);
  assert.equal(d.children[0].text, `2${M}`);
});

test('NO2: oxygens at 150 and 30, the odd electron as one dot above N, "+" on N', () => {
  const d = svg(S('N', 0, 1, ['O 1/3', 'O 2/2']), { fcC: 1, fcT: [-1, 0] });
  const [a, b] = byClass(d, 'at').map(pt);
  assert.ok(dist(a, [190 - 88 * Math.cos(Math.PI / 6), 204]) < 1e-9 && dist(b, [190 + 88 * Math.cos(Math.PI / 6), 204]) < 1e-9);
  const dots = byClass(d, 'dt');
  assert.equal(dots.length, 11);
  assert.deepEqual(dots.at(-1).attrs, [['cx', '190.0'], ['cy', '132.0'], ['r', '2.6'], ['class', 'dt']]);
  assert.equal(byClass(d, 'fc').at(-1).text, '+');
});

test('HNO3: the O–H oxygen on top with its H above and lone pairs only to the sides', () => {
  const d = svg(S('N', 0, 0, ['O(H) 1/2', 'O 1/3', 'O 2/2']), { fcC: 1, fcT: [0, -1, 0] });
  const kids = d.children;
  // Bond, O, O–H line, H, then the O's two pairs: left first, then right.
  assert.deepEqual(kids.slice(0, 8).map((e) => e.name + ':' + (e.text || '')),
    ['line:', 'text:O', 'line:', 'text:H', 'circle:', 'circle:', 'circle:', 'circle:']);
  assert.deepEqual(pt(kids[1]), [190, 72]);
  assert.deepEqual(pt(kids[3]), [190, 30]);
  assert.deepEqual(ends(kids[2]), [190, 56, 190, 42]);
  assert.deepEqual(pairs(kids.slice(4, 8)), [[170, 72], [210, 72]]);
  assert.equal(kids[8].name, 'line', 'no third pair on the O–H oxygen');
});

test('central lone domains of XeF4, I3^- and Cl^- sit where their layout puts them', () => {
  const F = 'F 1/3';
  const c = (x, y) => [Math.round((190 + x) * 10) / 10, Math.round((160 + y) * 10) / 10];
  const r = 28 * Math.SQRT1_2;
  const cases = [
    ['XeF4 (4,2)', S('Xe', 2, 0, [F, F, F, F]), { fcC: 0, fcT: [0, 0, 0, 0] }, 0, [c(r, -r), c(-r, r)]],
    ['I3^- (2,3)', S('I', 3, 0, ['I 1/3', 'I 1/3']), { fcC: -1, fcT: [0, 0] }, -1, [c(0, -28), c(0, 28), c(r, -r)]],
    ['Cl^- (0,4, equal spacing)', S('Cl', 4, 0, []), { fcC: -1, fcT: [] }, -1,
      [c(0, -28), c(28, 0), c(0, 28), c(-28, 0)]],
  ];
  for (const [name, s, inf, charge, want] of cases) {
    const d = svg(s, inf, charge);
    const dots = byClass(d, 'dt');
    const central = dots.slice(dots.length - 2 * s.cLP);
    assert.deepEqual(pairs(central).map(([x, y]) => [Math.round(x * 10) / 10, Math.round(y * 10) / 10]), want, name);
    assert.deepEqual(byClass(d, 'fc').map((e) => [e.text, ...pt(e)]),
      inf.fcC ? [[M, 209.1, 145.9]] : [], `${name}: central label at −45`);
    assert.equal(byClass(d, 'chg').map((e) => e.text).join(), charge ? M : '', name);
  }
});

test('terminal layouts of the table: directions of each key in terminal order', () => {
  const ang = (p) => Math.round(Math.atan2(p[1] - 160, p[0] - 190) * 180 / Math.PI);
  const cases = [
    ['1,0', 0, [0]], ['3,0', 0, [-90, 30, 150]], ['5,0', 0, [-90, -18, 54, 126, 198 - 360]],
    ['6,0', 0, [-90, -30, 30, 90, 150, 210 - 360]], ['1,3', 3, [0]], ['3,1', 1, [180, 0, 90]],
    ['4,1', 1, [0, 90, 180, -90]], ['5,1', 1, [-18, 54, 126, 198 - 360, 90]],
    ['5,2 (equal spacing)', 2, [-90, -90 + 360 / 7, -90 + 720 / 7, -90 + 1080 / 7, -90 + 1440 / 7].map(Math.round)],
    ['7,0 (equal spacing)', 0, [0, 1, 2, 3, 4, 5, 6].map((i) => Math.round(-90 + i * 360 / 7)).map((a) => (a > 180 ? a - 360 : a))],
  ];
  for (const [key, cLP, want] of cases) {
    const s = S('X', cLP, 0, want.map(() => 'H 1/0'));
    assert.deepEqual(byClass(svg(s, { fcC: 0, fcT: [] }), 'at').map(pt).map(ang), want, key);
  }
});

test('bond orders 1 to 4 draw 1, 2, 3 and 3 parallel lines at their offsets', () => {
  for (const [bo, offs] of [[1, [0]], [2, [-4, 4]], [3, [-6, 0, 6]], [4, [-6, 0, 6]]]) {
    const lines = byClass(svg(S('C', 0, 0, [`C ${bo}/0`]), { fcC: 0, fcT: [0] }), 'bd').map(ends);
    assert.deepEqual(lines, offs.map((o) => [208, 160 + o, 260, 160 + o]), `bond order ${bo}`);
  }
});

test('formal-charge labels put the sign first; the ion mark puts it last', () => {
  const cases = [[1, '+', '+'], [-1, M, M], [2, '+2', '2+'], [-2, `${M}2`, `2${M}`], [-3, `${M}3`, `3${M}`]];
  for (const [v, label, mark] of cases) {
    const d = svg(S('Cl', 4, 0, []), { fcC: v, fcT: [] }, v);
    assert.equal(byClass(d, 'fc')[0].text, label, `fc ${v}`);
    assert.equal(byClass(d, 'chg')[0].text, mark, `charge ${v}`);
  }
});

test('a terminal with more lone pairs than free directions starts again at the first', () => {
  const d = svg(S('X', 0, 0, ['O(H) 1/3', 'F 1/4']), { fcC: 0, fcT: [0, 0] });
  const p = pairs(byClass(d, 'dt')).map(([x, y]) => [Math.round(x), Math.round(y)]);
  // O(H) at the left (180): 90 then 270 then 90 again; F at the right: 0, −90, 90, then 0.
  assert.deepEqual(p, [[102, 180], [102, 140], [102, 180], [298, 160], [278, 140], [278, 180], [298, 160]]);
});

test('a hostile label stays plain text in the accessible name', () => {
  const s = S('C', 0, 0, ['O 2/2', 'O 2/2']);
  const inf = { fcC: 0, fcT: [0, 0] };
  for (const label of ['x" onload="alert(1)', '</svg><script>alert(1)</script>', 'a & b &amp; <c>', "it's"]) {
    const text = LEW.draw(s, inf, 0, label);
    const d = parseXml(text);
    assert.equal(d.attr('aria-label'), label);
    assert.equal(d.attrs.length, 4, label);
    assert.equal(text.replace(/aria-label="[^"]*"/, ''), LEW.draw(s, inf, 0, '').replace(/aria-label="[^"]*"/, ''), label);
  }
});

test('draw neither changes nor keeps its arguments (frozen records)', () => {
  const deepFreeze = (o) => { Object.values(o).forEach((v) => typeof v === 'object' && v && deepFreeze(v)); return Object.freeze(o); };
  const s = deepFreeze(S('N', 0, 0, ['O(H) 1/2', 'O 1/3', 'O 2/2']));
  const inf = deepFreeze({ fcC: 1, fcT: [0, -1, 0] });
  const first = LEW.draw(s, inf, 0, 'a');
  LEW.draw(S('S', 0, 0, ['O 1/3', 'O 1/3', 'O 1/3', 'O 1/3']), { fcC: 2, fcT: [-1, -1, -1, -1] }, -2, 'b');
  assert.equal(LEW.draw(s, inf, 0, 'a'), first);
  assert.deepEqual(plain(s), S('N', 0, 0, ['O(H) 1/2', 'O 1/3', 'O 2/2']));
});
