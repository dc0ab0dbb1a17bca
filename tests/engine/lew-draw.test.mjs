// Lewis drawings (LEW.draw, LEW.drawMolecule, LEW.drawForms) read back from
// their SVG numbers: one geometry check over every kind of drawing (no dot
// on a bond or a symbol, bonds short of every symbol, formal charges at a
// corner of their atom clear of lines and dots, pairs that read as pairs,
// everything inside the frame, the structure centred, brackets fitted, one
// scale), then the layouts a student meets
// first, and the resonance hybrid's arithmetic.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL, LEW } from '../../page/engine/index.js';
import { parseXml } from './xml.mjs';

const M = '\u2212';
const BOND = 70;      // a bond, centre to centre, in every drawing
const SYMBOL = 22;    // the symbol size the style sheet sets

const num = (e, a) => Number(e.attr(a));
const dist = ([ax, ay], [bx, by]) => Math.hypot(ax - bx, ay - by);

// Returns the shortest distance from point p to the segment a–b.
function segDist(p, a, b) {
  const dx = b[0] - a[0], dy = b[1] - a[1];
  const t = Math.max(0, Math.min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy || 1)));
  return Math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

// Returns the distance from point p to the box [x0, y0, x1, y1], 0 inside.
const boxDist = (p, [x0, y0, x1, y1]) => Math.hypot(Math.max(x0 - p[0], 0, p[0] - x1), Math.max(y0 - p[1], 0, p[1] - y1));

// Returns the box of a symbol's glyphs, drawn at SYMBOL size and centred on
// (x, y): a capital about 0.66 of the size wide, a lower-case letter 0.45,
// the capital 0.68 high. Kept a little inside the drawing's own estimate,
// so it is the ink that is checked.
function glyphBox(t, x, y) {
  const w = (0.66 + 0.45 * ([...t].length - 1)) * SYMBOL / 2;
  return [x - w, y - 0.34 * SYMBOL, x + w, y + 0.34 * SYMBOL];
}

// Returns the box of a label of size f: 0.55 of f a character, 0.7 high above its baseline.
function labelBox(e, f) {
  const w = 0.55 * f * [...e.text].length;
  const x = num(e, 'x'), y = num(e, 'y');
  const x0 = e.attr('text-anchor') === 'end' ? x - w : e.attr('text-anchor') === 'middle' ? x - w / 2 : x;
  return [x0, y - 0.7 * f, x0 + w, y];
}

// Returns the parsed drawing: its frame, symbols, lines, dots, labels and
// bracket path.
function read(svgText) {
  const svg = parseXml(svgText);
  const of = (cls) => svg.children.filter((e) => e.attr('class') === cls || (cls === 'bd' && e.attr('class') === 'bd dsh'));
  const [, , W, H] = svg.attr('viewBox').split(' ').map(Number);
  return {
    svg, W, H,
    atoms: of('at').map((e) => ({ t: e.text, p: [num(e, 'x'), num(e, 'y')] })),
    lines: of('bd').map((e) => ({ a: [num(e, 'x1'), num(e, 'y1')], b: [num(e, 'x2'), num(e, 'y2')], dashed: e.attr('class') === 'bd dsh' })),
    dots: of('dt').map((e) => [num(e, 'cx'), num(e, 'cy')]),
    labels: of('fc').map((e) => ({ t: e.text, box: labelBox(e, 14), e })),
    partials: of('pc').map((e) => {
      const w = 0.55 * 14 * [...e.text].length / 2, x = num(e, 'x'), y = num(e, 'y');
      return { t: e.text, box: [x - w, y - 0.35 * 14, x + w, y + 0.35 * 14] };
    }),
    charge: of('chg')[0],
    brackets: of('brk')[0],
  };
}

// Returns every fault of one drawing of graph g (its atoms in the order
// drawn, with g.partial the partial charges it was drawn with); [] for a
// good drawing.
function faults(svgText, g) {
  const d = read(svgText);
  const bad = [];
  const boxes = d.atoms.map((a) => glyphBox(a.t, ...a.p));
  // One scale: the drawing's size is its viewBox's, which the page scales
  // by one factor from its width --w, and bonds are one length.
  if (num(d.svg, 'width') !== d.W || num(d.svg, 'height') !== d.H || d.svg.attr('style') !== `--w:${d.W}`) bad.push('not drawn at one scale');
  // Every bond is BOND long, or longer where the layout moved crowded
  // branches apart.
  const lengths = g.bonds.map((b) => dist(d.atoms[b.a].p, d.atoms[b.b].p));
  if (lengths.length && (Math.min(...lengths) < BOND - 0.2 || Math.min(...lengths) > BOND + 0.2)) bad.push(`bonds ${Math.min(...lengths).toFixed(1)} long`);
  // Lines end short of every symbol (by a stroke's width and a gap).
  d.lines.forEach((l, i) => boxes.forEach((bx, j) => {
    if (Math.min(boxDist(l.a, bx), boxDist(l.b, bx)) < 2 || segDist(d.atoms[j].p, l.a, l.b) < 8) bad.push(`line ${i} runs into ${d.atoms[j].t}${j}`);
  }));
  // Dots: clear of every line and symbol; each dot's nearest is its
  // partner 9 away (or, for an unpaired electron, nothing within 12).
  const odd = g.atoms.reduce((n, a) => n + (a.odd ? 1 : 0), 0);
  let single = 0;
  d.dots.forEach((p, i) => {
    if (d.lines.some((l) => segDist(p, l.a, l.b) < 2.6 + 1.2 + 2)) bad.push(`dot ${i} on a bond`);
    boxes.forEach((bx, j) => { if (boxDist(p, bx) < 2.6 + 1.5) bad.push(`dot ${i} on ${d.atoms[j].t}${j}`); });
    const near = Math.min(...d.dots.filter((_, k) => k !== i).map((q) => dist(p, q)));
    if (Math.abs(near - 9) < 0.15) return;
    if (near >= 12) single++;
    else bad.push(`dot ${i} is ${near.toFixed(1)} from the nearest, neither a pair nor apart`);
  });
  if (single !== odd) bad.push(`${single} lone dots for ${odd} unpaired electrons`);
  const pairs = g.atoms.reduce((n, a) => n + (a.lp || 0), 0);
  if (d.dots.length !== 2 * pairs + odd) bad.push(`${d.dots.length} dots for ${pairs} pairs and ${odd} unpaired`);
  // Labels: one per charged atom, at a corner of its symbol (beside it and
  // above or below its middle), clear of lines, dots and symbols.
  // A lone atom's formal charge is the ion's charge, shown once, as the ion's.
  const lone = g.atoms.length === 1 && g.atoms[0].fc === g.charge;
  const charged = g.atoms.map((a, i) => [a, i]).filter(([a]) => a.fc && !lone);
  if (d.labels.length !== charged.length) bad.push(`${d.labels.length} labels for ${charged.length} charged atoms`);
  d.labels.forEach((l, k) => {
    const i = charged[k] ? charged[k][1] : 0;
    const [x, y] = d.atoms[i].p;
    const [x0, y0, x1, y1] = l.box;
    const bx = boxes[i];
    const beside = x0 >= bx[2] - 1 || x1 <= bx[0] + 1;
    const offMiddle = y1 <= y + 3 || y0 >= y - 3;
    if (!beside || !offMiddle || dist([(x0 + x1) / 2, (y0 + y1) / 2], [x, y]) > 38) bad.push(`label ${l.t} not at a corner of ${d.atoms[i].t}${i}`);
    if (d.lines.some((s) => segDist([(x0 + x1) / 2, (y0 + y1) / 2], s.a, s.b) < (y1 - y0) / 2 + 1.2
      || [s.a, s.b].some((p) => boxDist(p, l.box) < 1.2))) bad.push(`label ${l.t} on a bond`);
    if (d.dots.some((p) => boxDist(p, l.box) < 2.6)) bad.push(`label ${l.t} on a dot`);
    boxes.forEach((b2, j) => { if (j !== i && boxDist([(x0 + x1) / 2, (y0 + y1) / 2], b2) < 2) bad.push(`label ${l.t} on ${d.atoms[j].t}${j}`); });
  });
  // Partial charges: one per atom that has one, in atom order, beside it
  // and clear of lines, dots, labels, symbols and one another.
  const marked = (g.partial || []).flatMap((t, i) => (t ? [[t, i]] : []));
  if (d.partials.map((m) => m.t).join() !== marked.map(([t]) => t).join()) bad.push(`partial charges ${d.partials.map((m) => m.t)}`);
  const boxGap = (p, q) => Math.hypot(Math.max(0, q[0] - p[2], p[0] - q[2]), Math.max(0, q[1] - p[3], p[1] - q[3]));
  d.partials.forEach((m, k) => {
    const [x0, y0, x1, y1] = m.box;
    const mid = [(x0 + x1) / 2, (y0 + y1) / 2];
    const i = marked[k] ? marked[k][1] : 0;
    if (dist(mid, d.atoms[i].p) > 50) bad.push(`${m.t} ${k} not beside ${d.atoms[i].t}${i}`);
    if (d.lines.some((l) => [mid, [x0, y0], [x1, y0], [x0, y1], [x1, y1]].some((p) => segDist(p, l.a, l.b) < 1.2))) bad.push(`${m.t} ${k} on a bond`);
    if (d.dots.some((p) => boxDist(p, m.box) < 2.6)) bad.push(`${m.t} ${k} on a dot`);
    if (d.labels.some((l) => boxGap(l.box, m.box) < 0.5)) bad.push(`${m.t} ${k} on a formal charge`);
    if (boxes.some((b) => boxGap(b, m.box) < 0.5)) bad.push(`${m.t} ${k} on a symbol`);
    if (d.partials.some((o, j) => j !== k && boxGap(o.box, m.box) < 0.5)) bad.push(`${m.t} ${k} on another`);
  });
  // Inside the frame, with room to spare; the structure centred in it.
  const marks = [...boxes.flatMap(([a, b, c, e]) => [[a, b], [c, e]]), ...d.lines.flatMap((l) => [l.a, l.b]),
    ...d.dots, ...[...d.labels, ...d.partials].flatMap(({ box: [a, b, c, e] }) => [[a, b], [c, e]])];
  for (const [x, y] of marks) if (x < 4 || y < 4 || x > d.W - 4 || y > d.H - 4) { bad.push(`mark at ${x},${y} outside`); break; }
  const xs = marks.map((p) => p[0]), ys = marks.map((p) => p[1]);
  const mid = [(Math.min(...xs) + Math.max(...xs)) / 2, (Math.min(...ys) + Math.max(...ys)) / 2];
  const slack = g.slack ?? 1.5;
  if (Math.abs(mid[0] - d.W / 2) > slack || Math.abs(mid[1] - d.H / 2) > slack) bad.push(`off centre by ${(mid[0] - d.W / 2).toFixed(1)},${(mid[1] - d.H / 2).toFixed(1)}`);
  // A metal cation, a lone atom with no dots, has its charge and no brackets.
  const bare = g.atoms.length === 1 && !g.atoms[0].lp && !g.atoms[0].odd;
  if (!!g.charge !== !!d.charge || (!!g.charge && !bare) !== !!d.brackets) bad.push('brackets and charge for an ion only');
  if (bare && d.charge && (labelBox(d.charge, 18)[0] < boxes[0][2] - 1 || labelBox(d.charge, 18)[3] > d.atoms[0].p[1])) bad.push('charge not at the cation\'s upper right');
  // An ion's brackets enclose every mark with at most 16 to spare; the
  // charge sits at their upper right.
  if (d.brackets) {
    const n = d.brackets.attr('d').match(/-?\d+(\.\d+)?/g).map(Number);
    const bx = [Math.min(...n.filter((_, k) => k % 2 === 0)), Math.min(...n.filter((_, k) => k % 2)),
      Math.max(...n.filter((_, k) => k % 2 === 0)), Math.max(...n.filter((_, k) => k % 2))];
    const inside = marks.every(([x, y]) => x > bx[0] && x < bx[2] && y > bx[1] && y < bx[3]);
    const spare = Math.max(Math.min(...xs) - bx[0], bx[2] - Math.max(...xs), Math.min(...ys) - bx[1], bx[3] - Math.max(...ys));
    if (!inside || spare > 16) bad.push(`brackets ${bx} do not fit the structure`);
    const c = labelBox(d.charge, 18);
    if (c[0] < bx[2] || c[1] > bx[1] + 4 || c[2] > d.W - 2 || c[1] < 2) bad.push('charge not at the brackets\' upper right');
  }
  return bad;
}

// Every species the builder offers or the quiz asks about, and layouts with
// O–H groups, odd electrons, two-letter symbols and equal spacing.
const SINGLE = ['H2O', 'CO2', 'NH3', 'CH4', 'BF3', 'SO2', 'SO3', 'SO4^2-', 'NO3^-', 'CO3^2-', 'PO4^3-', 'ClO4^-',
  'NH4^+', 'H3O^+', 'PCl5', 'SF6', 'XeF4', 'ICl4^-', 'I3^-', 'O3', 'HCN', 'N2', 'CO', 'NO2^-', 'BeCl2', 'ClF3',
  'XeF2', 'CN^-', 'OF2', 'BrF5', 'SO3^2-', 'CH2O', 'CS2', 'PCl3', 'H2S', 'SCN^-', 'ClO3^-', 'NO2', 'IF5', 'SiCl4',
  'H2SO4', 'HNO3', 'SF4', 'Cl^-', 'OH^-', 'HCl', 'NO', 'ClO2', 'H3PO4', 'HSO4^-', 'B(OH)3', 'OH', 'IF7',
  'BrF4^-', 'IF4^+', 'ClF2^-', 'PCl6^-', 'SF5^-', 'XeO4', 'XeOF4', 'BrO3^-'];

// Molecules with several centres, condensed and searched.
const SEVERAL = ['H2O2', 'N2H4', 'C2H6', 'C2H4', 'C2H2', 'C6H6', 'C2H5OH', 'CH3OCH3', 'CH3COOH', 'CH3NH2',
  'CO(NH2)2', 'N2O4', 'CH3COO^-', 'S2O3^2-', 'N2O5', 'CH3CHO', 'CH3CN', '(CH3)2CO', 'HCOOCH3', 'HOCH2CH2OH',
  'C4H10', 'C(CH3)4', 'CH2ClCH2Cl', 'CH3NH3^+', 'CH3CH2', 'C2O4^2-', 'S8', 'C3H8', 'CH2=CHCl', 'HCOOH',
  'CH3CH2CH2OH', 'CH3COCl', 'Cl2O7', 'C2F4', 'CH3SH', 'HC≡CCH3', 'CH3CH2Br'];

test('every single-centre structure (octet and expanded) draws without a fault', () => {
  for (const f of SINGLE) {
    const r = LEW.build(BAL.parseSpecies(f));
    for (const s of [r.octet, r.fcmin]) {
      if (!s) continue;
      const inf = r.info(s);
      const before = JSON.stringify([s, inf]);
      assert.deepEqual(faults(LEW.draw(s, inf, r.charge, f), LEW.graph(s, inf, r.charge)), [], f + (s === r.fcmin ? ' expanded' : ''));
      assert.equal(JSON.stringify([s, inf]), before, `${f}: draw changed its arguments`);
    }
  }
});

test('every several-centre structure (and its expanded octet) draws without a fault', () => {
  for (const f of SEVERAL) {
    const r = LEW.buildMolecule(f);
    assert.deepEqual(faults(LEW.drawMolecule(r, f), { ...r, }), [], f);
    if (r.expanded) {
      const x = { atoms: r.expanded.atoms, bonds: r.expanded.bonds, charge: r.charge, };
      assert.deepEqual(faults(LEW.drawMolecule(x, f), x), [], `${f} expanded`);
    }
  }
});

test('partial charges, when asked for, stand beside their atoms clear of every other mark', () => {
  for (const f of SINGLE) {
    const r = LEW.build(BAL.parseSpecies(f));
    for (const s of [r.octet, r.fcmin]) {
      if (!s) continue;
      const g = LEW.graph(s, r.info(s), r.charge);
      const svg = LEW.draw(s, r.info(s), r.charge, f, { partial: true });
      assert.deepEqual(faults(svg, { ...g, partial: LEW.polarity(g).partial }), [], f + (s === r.fcmin ? ' expanded' : ''));
    }
  }
  for (const f of SEVERAL) {
    const r = LEW.buildMolecule(f);
    assert.deepEqual(faults(LEW.drawMolecule(r, f, { partial: true }), { ...r, partial: LEW.polarity(r).partial }), [], f);
  }
});

test('a lone ion and a metal cation draw by the same rules', () => {
  for (const g of [{ atoms: [{ el: 'O', lp: 4, odd: 0, fc: -2 }], bonds: [], charge: -2 },
    { atoms: [{ el: 'Br', lp: 4, odd: 0, fc: -1 }], bonds: [], charge: -1 },
    { atoms: [{ el: 'Al', lp: 0, odd: 0, fc: 3 }], bonds: [], charge: 3 }]) {
    assert.deepEqual(faults(LEW.drawMolecule(g, 'ion'), g), [], g.atoms[0].el);
  }
});

// Returns the direction, in degrees (−180, 180], from point a to point b.
const angle = (a, b) => {
  const r = Math.round(Math.atan2(b[1] - a[1], b[0] - a[0]) * 180 / Math.PI);
  return r === -180 ? 180 : r;
};
// Returns the middles of the lone pairs among dots, each as its two dots' middle.
const pairMiddles = (dots) => dots.flatMap((p, i) => dots.slice(i + 1).filter((q) => Math.abs(dist(p, q) - 9) < 0.15)
  .map((q) => [(p[0] + q[0]) / 2, (p[1] + q[1]) / 2]));

test('the layouts of the issue: lone pairs on free axes, pairs on slanted atoms, charges clear of bonds', () => {
  // [formula, the central atom's lone-pair directions, its bond directions]
  const cases = [
    ['XeF4', [-90, 90], [-135, -45, 45, 135]],
    ['SF4', [-90], [180, 0, 120, 60]],
    ['ClF3', [-135, -45], [180, 0, 90]],
    ['H2O', [-90, 90], [180, 0]],
    ['NH3', [-90], [180, 0, 90]],
  ];
  for (const [f, lone, bonds] of cases) {
    const r = LEW.build(BAL.parseSpecies(f));
    const d = read(LEW.draw(r.octet, r.info(r.octet), r.charge, f));
    const c = d.atoms[0].p;
    const central = pairMiddles(d.dots).filter((p) => dist(p, c) < 30);
    assert.deepEqual(central.map((p) => angle(c, p)).sort((x, y) => x - y), lone.slice().sort((x, y) => x - y), `${f}: central pairs`);
    assert.deepEqual(d.atoms.slice(1).map((a) => angle(c, a.p)), bonds, `${f}: bonds`);
  }
  // NO2: each O's pairs lie on the axes of its slanted bond (straight on or
  // at a right angle to it), so they read as pairs.
  const r = LEW.build(BAL.parseSpecies('NO2'));
  const d = read(LEW.draw(r.octet, r.info(r.octet), 0, 'NO2'));
  for (const o of [1, 2]) {
    const p = d.atoms[o].p;
    const bond = angle(p, d.atoms[0].p);
    const own = pairMiddles(d.dots).filter((m) => dist(m, p) < 30);
    assert.ok(own.length >= 2, `O${o}: pairs`);
    for (const m of own) {
      const rel = (((angle(p, m) - bond) % 90) + 90) % 90;
      assert.ok(rel < 1.5 || rel > 88.5, `O${o}: a pair ${rel}° off its axes`);
    }
  }
});

test('the drawing\'s marks: classes, bond lines by order, sign-first labels, number-first ion charges', () => {
  const g = (order, fc, charge) => ({ atoms: [{ el: 'C', lp: 0, odd: 0, fc }, { el: 'N', lp: 1, odd: 0, fc: 0 }], bonds: [{ a: 0, b: 1, order }], charge });
  for (const [order, lines] of [[1, 1], [2, 2], [3, 3], [4 / 3, 2], [3 / 2, 2], [5 / 2, 3]]) {
    const d = read(LEW.drawMolecule(g(order, 0, 0), 'x'));
    assert.equal(d.lines.length, lines, `order ${order}`);
    assert.equal(d.lines.filter((l) => l.dashed).length, order % 1 ? 1 : 0, `order ${order}: one dashed line for a partial bond`);
  }
  for (const [fc, label, mark] of [[1, '+', '+'], [-1, M, M], [2, '+2', '2+'], [-3, `${M}3`, `3${M}`]]) {
    const d = read(LEW.drawMolecule(g(3, fc, fc), 'x'));
    assert.equal(d.labels[0].t, label, `fc ${fc}`);
    assert.equal(d.charge.text, mark, `charge ${fc}`);
  }
});

test('one scale: a bond and a symbol are the same size in every drawing, and small species get a full frame', () => {
  const sizes = {};
  for (const f of ['HCl', 'OH^-', 'C2H4', 'CH3COOH', 'SO4^2-']) {
    let text;
    try {
      const r = LEW.build(BAL.parseSpecies(f));
      text = LEW.draw(r.octet, r.info(r.octet), r.charge, f);
    } catch {
      text = LEW.drawMolecule(LEW.buildMolecule(f), f);
    }
    const d = read(text);
    sizes[f] = [d.W, d.H];
    assert.ok(d.W >= 240 && d.H >= 150, `${f}: ${d.W}×${d.H}`);
  }
  // C2H4 is no longer shrunk: it is as tall as two bonds and its H atoms' room.
  assert.ok(sizes.C2H4[1] >= 2 * BOND, `C2H4 ${sizes.C2H4}`);
  assert.ok(sizes.CH3COOH[0] > sizes.C2H4[0], 'a longer chain, a wider frame');
});

test('a hostile label stays plain text in the accessible name', () => {
  const r = LEW.build(BAL.parseSpecies('CO2'));
  const inf = r.info(r.octet);
  const strip = (t) => t.replace(/aria-label="[^"]*"/, '');
  for (const label of ['x" onload="alert(1)', '</svg><script>alert(1)</script>', 'a & b &amp; <c>', "it's"]) {
    const text = LEW.draw(r.octet, inf, 0, label);
    const d = parseXml(text);
    assert.equal(d.attr('aria-label'), label);
    assert.equal(d.attr('role'), 'img');
    assert.equal(strip(text), strip(LEW.draw(r.octet, inf, 0, '')), label);
  }
});

// Hand-made resonance sets. A form is written 'C O O O | 0=1 0-2 0-3' with a
// formal charge after an atom ('O-1') and its lone pairs in brackets.
function form(text, charge) {
  const [a, b] = text.split('|').map((s) => s.trim().split(/\s+/));
  const atoms = a.map((t) => {
    const [, el, lp, fc] = /^([A-Z][a-z]?)(?:\((\d)\))?([+-]\d)?$/.exec(t);
    return { el, lp: Number(lp || 0), odd: 0, fc: Number(fc || 0) };
  });
  const bonds = b.map((t) => {
    const [, x, o, y] = /^(\d+)([-=#])(\d+)$/.exec(t);
    return { a: +x, b: +y, order: { '-': 1, '=': 2, '#': 3 }[o] };
  });
  return { atoms, bonds, charge };
}

// Benzene's ring of C0–C5 with H6–H11, its double bonds starting at `first`.
const benzene = (first) => form('C C C C C C H H H H H H | '
  + [0, 1, 2, 3, 4, 5].map((i) => i + ((i + first) % 2 ? '-' : '=') + ((i + 1) % 6)).join(' ')
  + ' ' + [0, 1, 2, 3, 4, 5].map((i) => i + '-' + (i + 6)).join(' '), 0);

const SETS = [
  ['CO3^2-', [form('C O(2) O(3)-1 O(3)-1 | 0=1 0-2 0-3', -2), form('C O(3)-1 O(2) O(3)-1 | 0-1 0=2 0-3', -2),
    form('C O(3)-1 O(3)-1 O(2) | 0-1 0-2 0=3', -2)],
  ['1⅓', '1⅓', '1⅓'], ['0', `${M}⅔`, `${M}⅔`, `${M}⅔`],
  `In the resonance hybrid, the 3 C–O bonds each have bond order 1⅓ and the 3 O atoms each carry a charge of ${M}⅔; dashed lines show the partial bonds.`],
  ['NO3^-', [form('N+1 O(2) O(3)-1 O(3)-1 | 0=1 0-2 0-3', -1), form('N+1 O(3)-1 O(2) O(3)-1 | 0-1 0=2 0-3', -1),
    form('N+1 O(3)-1 O(3)-1 O(2) | 0-1 0-2 0=3', -1)],
  ['1⅓', '1⅓', '1⅓'], ['+', `${M}⅔`, `${M}⅔`, `${M}⅔`], null],
  ['O3', [form('O(1)+1 O(2) O(3)-1 | 0=1 0-2', 0), form('O(1)+1 O(3)-1 O(2) | 0-1 0=2', 0)],
    ['1½', '1½'], ['+', `${M}½`, `${M}½`],
    `In the resonance hybrid, the 2 O–O bonds each have bond order 1½ and the 2 O atoms each carry a charge of ${M}½; dashed lines show the partial bonds.`],
  ['SO2', [form('S(1)+1 O(2) O(3)-1 | 0=1 0-2', 0), form('S(1)+1 O(3)-1 O(2) | 0-1 0=2', 0)],
    ['1½', '1½'], ['+', `${M}½`, `${M}½`], null],
  ['C6H6', [benzene(0), benzene(1)], [...Array(6).fill('1½'), ...Array(6).fill('1')], Array(12).fill('0'),
    'In the resonance hybrid, the 6 C–C bonds each have bond order 1½; dashed lines show the partial bonds.'],
  ['CH3COO^-', [form('C C O(2) O(3)-1 H H H | 0-1 1=2 1-3 0-4 0-5 0-6', -1), form('C C O(3)-1 O(2) H H H | 0-1 1-2 1=3 0-4 0-5 0-6', -1)],
    ['1', '1½', '1½', '1', '1', '1'], ['0', '0', `${M}½`, `${M}½`, '0', '0', '0'], null],
];

test('the resonance hybrid: bond orders and charges averaged over the forms, and said in words', () => {
  for (const [name, forms, orders, charges, words] of SETS) {
    const h = LEW.hybrid(forms);
    assert.deepEqual(h.bonds.map((b) => b.text), orders, `${name}: bond orders`);
    assert.deepEqual(h.atoms.map((a) => a.fcText), charges, `${name}: charges`);
    if (words) assert.equal(h.words, words, name);
    // The charges still add up to the species' charge.
    assert.ok(Math.abs(h.atoms.reduce((s, a) => s + a.fc, 0) - forms[0].charge) < 1e-9, `${name}: sum of charges`);
  }
});

test('every form and the hybrid draw at one layout, one frame size, without a fault', () => {
  for (const [name, forms] of SETS) {
    const charge = forms[0].charge;
    const d = LEW.drawForms(forms, charge, name);
    assert.equal(d.forms.length, forms.length, name);
    const read1 = d.forms.map(read);
    const h = read(d.hybrid);
    const at = (x) => x.atoms.map((a) => a.p.map((v) => v - x.W / 2));
    for (const [k, x] of read1.entries()) {
      assert.deepEqual(faults(d.forms[k], { ...forms[k], slack: 12 }), [], `${name} form ${k + 1}`);
      assert.deepEqual([x.W, x.H], [h.W, h.H], `${name} form ${k + 1}: frame size`);
      assert.deepEqual(at(x).map((p) => p[0]), at(read1[0]).map((p) => p[0]), `${name} form ${k + 1}: atoms moved`);
      assert.equal(x.svg.attr('aria-label'), `${name}, resonance form ${k + 1} of ${forms.length}`);
    }
    const hyb = LEW.hybrid(forms);
    assert.equal(h.lines.filter((l) => l.dashed).length, hyb.bonds.filter((b) => b.order % 1).length, `${name}: dashed lines`);
    assert.deepEqual(h.labels.map((l) => l.t), hyb.atoms.filter((a) => a.fc).map((a) => a.fcText), `${name}: hybrid labels`);
    assert.deepEqual(faults(d.hybrid, { ...hyb, slack: 12 }), [], `${name} hybrid`);
  }
});

test('a set that is not one species\' forms gets a sentence, not a hybrid', () => {
  const co3 = SETS[0][1];
  const bad = [[], [co3[0], form('C O O O | 0-1 0-2 1-3', -2)], [co3[0], form('N O O O | 0=1 0-2 0-3', -2)],
    [co3[0], { ...co3[1], bonds: co3[1].bonds.map((b) => ({ ...b, order: 1.5 })) }], 'CO3', [null]];
  for (const forms of bad) {
    assert.throws(() => LEW.hybrid(forms), /are not resonance forms of one species/, JSON.stringify(forms));
    assert.throws(() => LEW.drawForms(forms, -2, 'x'), /are not resonance forms of one species/);
  }
});
