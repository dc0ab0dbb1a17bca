// LEW.draw: the SVG text of one Lewis structure. Exact coordinates and markup
// for the layouts a student meets first, then a property sweep over every
// structure the builder's examples and the quiz's species produce.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL, LEW } from '../../page/engine/index.js';
import { parseXml } from './xml.mjs';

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
    [['x', '376'], ['y', '24'], ['class', 'chg'], ['text-anchor', 'end']],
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
  // The central label: up and to the right, or up and to the left where a
  // lone pair takes the right.
  const label = { 'I3^- (2,3)': [M, 170.9, 145.9], 'Cl^- (0,4, equal spacing)': [M, 209.1, 145.9] };
  for (const [name, s, inf, charge, want] of cases) {
    const d = svg(s, inf, charge);
    const dots = byClass(d, 'dt');
    const central = dots.slice(dots.length - 2 * s.cLP);
    assert.deepEqual(pairs(central).map(([x, y]) => [Math.round(x * 10) / 10, Math.round(y * 10) / 10]), want, name);
    assert.deepEqual(byClass(d, 'fc').map((e) => [e.text, ...pt(e)]), inf.fcC ? [label[name]] : [], `${name}: central label`);
    assert.equal(byClass(d, 'chg').map((e) => e.text).join(), charge ? M : '', name);
  }
});

test('every key of the layout table, and equal spacing: terminal and lone-domain directions', () => {
  // Angles in (−180, 180], so 198, 210 and 270 read as −162, −150 and −90.
  const norm = (a) => { const r = ((Math.round(a) % 360) + 540) % 360 - 180; return r === -180 ? 180 : r; };
  const ang = (p) => norm(Math.atan2(p[1] - 160, p[0] - 190) * 180 / Math.PI);
  const eq = (n) => [...Array(n).keys()].map((i) => -90 + i * 360 / n);
  const cases = [
    ['1,0', [0], []], ['2,0', [180, 0], []], ['3,0', [-90, 30, 150], []], ['4,0', [-90, 0, 90, 180], []],
    ['5,0', [-90, -18, 54, 126, 198], []], ['6,0', [-90, -30, 30, 90, 150, 210], []],
    ['1,1', [0], [180]], ['1,2', [0], [180, -90]], ['1,3', [0], [180, -90, 90]],
    ['2,1', [150, 30], [-90]], ['2,2', [180, 0], [-90, 90]], ['2,3', [180, 0], [-90, 90, -45]],
    ['3,1', [180, 0, 90], [-90]], ['3,2', [180, 0, 90], [-120, -60]],
    ['4,1', [0, 90, 180, 270], [-45]], ['4,2', [0, 90, 180, 270], [-45, 135]],
    ['5,1', [-18, 54, 126, 198, 90], [-90]],
    ['5,2 (equal spacing)', eq(7).slice(0, 5), eq(7).slice(5)],
    ['7,0 (equal spacing)', eq(7), []],
    ['1,4 (equal spacing)', eq(5).slice(0, 1), eq(5).slice(1)],
  ];
  for (const [key, tDirs, lDirs] of cases) {
    const s = S('X', lDirs.length, 0, tDirs.map(() => 'H 1/0'));
    const d = svg(s, { fcC: 0, fcT: [] });
    assert.deepEqual(byClass(d, 'at').map(pt).map(ang), tDirs.map(norm), `${key}: terminals`);
    assert.deepEqual(pairs(byClass(d, 'dt')).map(ang), lDirs.map(norm), `${key}: lone domains`);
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

// Every species the builder offers or the quiz asks about, plus layouts with
// O–H groups, odd electrons and equal spacing.
const EXAMPLES = ['H2O', 'CO2', 'NH3', 'SO4^2-', 'NO3^-', 'CO3^2-', 'O3', 'PCl5', 'SF6', 'XeF4', 'BF3', 'HCN',
  'H2SO4', 'HNO3', 'NO2', 'ClF3', 'I3^-', 'SCN^-'];
const QL = ['H2O', 'CO2', 'NH3', 'CH4', 'BF3', 'SO2', 'SO3', 'SO4^2-', 'NO3^-', 'CO3^2-', 'PO4^3-', 'ClO4^-',
  'NH4^+', 'H3O^+', 'PCl5', 'SF6', 'XeF4', 'ICl4^-', 'I3^-', 'O3', 'HCN', 'N2', 'CO', 'NO2^-', 'BeCl2', 'ClF3',
  'XeF2', 'CN^-', 'OF2', 'BrF5', 'SO3^2-', 'CH2O', 'CS2', 'PCl3', 'H2S', 'SCN^-', 'ClO3^-', 'NO2', 'IF5', 'SiCl4'];
const EXTRA = ['Cl^-', 'C2', 'NO', 'ClO2', 'H3PO4', 'HSO4^-', 'B(OH)3', 'H3PO3', 'OH', 'IF7', 'OH^-',
  'BrF4^-', 'IF4^+', 'ClF2^-', 'PCl6^-', 'SF5^-'];
const ALL = [...new Set([...EXAMPLES, ...QL, ...EXTRA])];

const ATOM_ATTRS = 'x,y,class,text-anchor,dominant-baseline';
const ATTRS = { line: 'x1,y1,x2,y2,class', circle: 'cx,cy,r,class', fc: 'x,y,class,text-anchor', chg: 'x,y,class,text-anchor', path: 'd,class' };
const ONE_DP = /^-?\d+\.\d$/;
const near = (a, b, tol = 0.08) => Math.abs(a - b) <= tol;
const fcText = (f) => (f > 0 ? '+' : M) + (Math.abs(f) > 1 ? Math.abs(f) : '');

// Checks one drawing against its structure; returns nothing, throws on a fault.
function checkDrawing(name, s, inf, charge) {
  const label = `Lewis structure of ${name}`;
  const d = parseXml(LEW.draw(s, inf, charge, label));
  assert.equal(d.name, 'svg');
  assert.deepEqual(d.attrs, [['viewBox', '0 0 380 320'], ['class', 'lsvg'], ['role', 'img'], ['aria-label', label]]);
  for (const e of d.children) {
    const cls = e.attr('class');
    const want = cls === 'at' || cls === 'ac' ? ATOM_ATTRS : ATTRS[cls === 'fc' || cls === 'chg' ? cls : e.name];
    assert.equal(e.attrs.map((a) => a[0]).join(), want, `${name}: attributes of <${e.name} class=${cls}>`);
    if (e.name === 'line') assert.ok(ends(e).every((_, i) => ONE_DP.test(e.attrs[i][1])), `${name}: line format`);
    if (e.name === 'circle' || cls === 'fc') assert.ok(ONE_DP.test(e.attrs[0][1]) && ONE_DP.test(e.attrs[1][1]), `${name}: ${cls} format`);
    if (cls === 'at' || cls === 'ac') assert.equal(String(Number(e.attr('x'))), e.attr('x'));
  }

  // Atoms: terminals in terminal order on the circle of 88, each O–H's H 42 beyond its O.
  const at = byClass(d, 'at');
  assert.deepEqual(at.map((e) => e.text), s.T.flatMap((t) => (t.oh ? [t.el, 'H'] : [t.el])), `${name}: symbols`);
  const C = [190, 160];
  const pos = [];
  let k = 0;
  for (const t of s.T) {
    const p = pt(at[k++]);
    assert.ok(near(dist(p, C), 88, 1e-9), `${name}: terminal distance`);
    if (t.oh) {
      const h = pt(at[k++]);
      assert.ok(near(dist(h, p), 42, 1e-9) && near(dist(h, C), 130, 1e-9), `${name}: H beyond its O`);
      pos.push({ t, p, h });
    } else pos.push({ t, p });
  }
  assert.deepEqual(byClass(d, 'ac').map((e) => [e.text, ...pt(e)]), [[s.central, 190, 160]]);
  const atoms = [C, ...pos.flatMap((q) => (q.h ? [q.p, q.h] : [q.p]))];
  for (let i = 0; i < atoms.length; i++) {
    for (let j = i + 1; j < atoms.length; j++) assert.ok(dist(atoms[i], atoms[j]) > 40, `${name}: atoms ${i} and ${j} crowd`);
  }

  // Lines: per terminal, its bond lines parallel to the bond and 18 short of both
  // atoms, then one O–H line between O and H.
  const lines = byClass(d, 'bd').map(ends);
  let li = 0;
  for (const { t, p, h } of pos) {
    const n = t.bo >= 3 ? 3 : t.bo;
    const offs = n === 3 ? [-6, 0, 6] : n === 2 ? [-4, 4] : [0];
    for (const o of offs) {
      const [x1, y1, x2, y2] = lines[li++];
      assert.ok(near(dist([x1, y1], C), Math.hypot(18, o), 0.1) && near(dist([x2, y2], p), Math.hypot(18, o), 0.1),
        `${name}: bond line ends`);
      assert.ok(near(dist([x1, y1], [x2, y2]), 52, 0.15), `${name}: bond line length`);
    }
    if (h) {
      const [x1, y1, x2, y2] = lines[li++];
      assert.ok(near(dist([x1, y1], p), 16) && near(dist([x2, y2], h), 12), `${name}: O–H line`);
    }
  }
  assert.equal(li, lines.length, `${name}: no stray lines`);

  // Dots: 20 from their own terminal (clear of its bond), 28 from the centre; one
  // single dot for the odd electron; no two dots overlap; all on the canvas.
  const dots = byClass(d, 'dt').map(pt);
  assert.equal(dots.length, s.T.reduce((n, t) => n + 2 * t.lp, 0) + 2 * s.cLP + s.odd, `${name}: dot count`);
  let di = 0;
  for (const { t, p, h } of pos) {
    for (let j = 0; j < 2 * t.lp; j++, di++) {
      assert.ok(near(dist(dots[di], p), Math.hypot(20, 5)), `${name}: terminal dot distance`);
      assert.ok(dist(dots[di], C) > 85, `${name}: terminal dot on the bond side`);
      if (h) assert.ok(dist(dots[di], h) > 35, `${name}: dot between O and H`);
    }
  }
  for (let j = 0; j < 2 * s.cLP; j++, di++) assert.ok(near(dist(dots[di], C), Math.hypot(28, 5)), `${name}: central pair`);
  if (s.odd) assert.ok(near(dist(dots[di], C), 28), `${name}: odd electron`);
  for (let i = 0; i < dots.length; i++) {
    assert.ok(dots[i][0] > 3 && dots[i][0] < 377 && dots[i][1] > 3 && dots[i][1] < 317, `${name}: dot off the canvas`);
    for (let j = i + 1; j < dots.length; j++) assert.ok(dist(dots[i], dots[j]) >= 5.2, `${name}: dots ${i} and ${j} overlap`);
  }

  // Labels: one per non-zero formal charge, 27 from its atom before the baseline shift.
  const want = [];
  pos.forEach(({ p }, i) => { if (inf.fcT[i]) want.push([fcText(inf.fcT[i]), p]); });
  if (inf.fcC) want.push([fcText(inf.fcC), C]);
  const fc = byClass(d, 'fc');
  assert.deepEqual(fc.map((e) => e.text), want.map((w) => w[0]), `${name}: labels`);
  fc.forEach((e, i) => {
    const [x, y] = pt(e);
    assert.ok(near(dist([x, y - 5], want[i][1]), 27), `${name}: label distance`);
  });
  // The central label keeps clear of the central lone pairs and the bonds.
  if (inf.fcC) {
    const at = [pt(fc.at(-1))[0], pt(fc.at(-1))[1] - 5];
    assert.ok(dots.every((p) => dist(p, at) > 12), `${name}: central label among dots`);
    for (const { p } of pos) {
      const t = Math.min(0.8, Math.max(0.2, ((p[0] - 190) * (at[0] - 190) + (p[1] - 160) * (at[1] - 160)) / (88 * 88)));
      assert.ok(dist(at, [190 + t * (p[0] - 190), 160 + t * (p[1] - 160)]) > 10, `${name}: central label on a bond`);
    }
  }

  // Ion mark only for an ion.
  assert.deepEqual(byClass(d, 'chg').map((e) => e.text), charge ? [(Math.abs(charge) > 1 ? Math.abs(charge) : '') + (charge > 0 ? '+' : M)] : []);
  assert.equal(byClass(d, 'brk').length, charge ? 1 : 0);
  assert.equal(d.children.length, at.length + 1 + lines.length + dots.length + fc.length + (charge ? 2 : 0), `${name}: stray elements`);
}

test('every structure built from the examples and quiz species draws where its layout says', () => {
  for (const f of ALL) {
    const r = LEW.build(BAL.parseSpecies(f));
    for (const s of [r.octet, r.fcmin]) {
      if (!s) continue;
      const inf = r.info(s);
      const before = JSON.stringify([s, inf]);
      checkDrawing(f, s, inf, r.charge);
      assert.equal(JSON.stringify([s, inf]), before, `${f}: draw changed its arguments`);
      assert.equal(LEW.draw(s, inf, r.charge, f), LEW.draw(s, inf, r.charge, f), `${f}: same input, same text`);
    }
  }
});

test('draw neither changes nor keeps its arguments (frozen records)', () => {
  const deepFreeze = (o) => { Object.values(o).forEach((v) => typeof v === 'object' && v && deepFreeze(v)); return Object.freeze(o); };
  const s = deepFreeze(S('N', 0, 0, ['O(H) 1/2', 'O 1/3', 'O 2/2']));
  const inf = deepFreeze({ fcC: 1, fcT: [0, -1, 0] });
  const first = LEW.draw(s, inf, 0, 'a');
  LEW.draw(S('S', 0, 0, ['O 1/3', 'O 1/3', 'O 1/3', 'O 1/3']), { fcC: 2, fcT: [-1, -1, -1, -1] }, -2, 'b');
  assert.equal(LEW.draw(s, inf, 0, 'a'), first);
  assert.deepEqual(s, S('N', 0, 0, ['O(H) 1/2', 'O 1/3', 'O 2/2']));
});
