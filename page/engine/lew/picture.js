// The drawing rules every Lewis drawing follows, whatever laid its atoms
// out: one scale (a bond is BOND units, a symbol SYMBOL units high, and the
// page shows a unit as a pixel), bond lines that stop short of each
// symbol's box, lone pairs on the free axes of their atom with a clear gap
// from bonds and symbol, a formal charge at a superscript corner of its
// symbol clear of every line and dot, brackets fitted round an ion, and
// the structure centred in its frame. A partial bond (a resonance hybrid's
// 1⅓) is drawn as whole lines and one dashed line. Partial charges (δ+,
// δ−), when asked for, stand beside their symbols clear of everything else.

import { chargeLabel, ionCharge, xmlText } from '../text.js';

/** @typedef {import('../types.js').StructureGraph} StructureGraph */

export const BOND = 70;        // distance between bonded atoms' centres
export const SYMBOL = 22;      // symbol font size (CSS .at)
const LABEL = 14;              // formal-charge font size (CSS .fc)
const CHARGE = 18;             // ion charge font size (CSS .chg)
const BOND_GAP = 5;            // symbol box to the end of a bond line
const PAIR_GAP = 7;            // symbol box to the nearer edge of a dot
const DOT_R = 2.6;             // dot radius
const DOT_APART = 4.5;         // each dot of a pair from the pair's middle
const LINE_CLEAR = 3;          // least room between a label and a line or dot
const PAD = 14;                // frame to the nearest mark
const MIN_W = 240, MIN_H = 150; // smallest frame, so small species are not lost in a column
const BRACKET = 8;             // bracket arm, and its room from the marks it encloses
const PARTIAL = 14;            // partial-charge font size (CSS .pc)

// Widths of letters as shares of the symbol size, in a bold serif face
// (DejaVu Serif Bold, the widest of the stack): wide and narrow capitals,
// narrow lower-case letters, and the rest.
const WIDE = /[MW]/, SLIM = /[IJ]/, NARROW = /[iljtfr]/;

// Returns the half width and half height of the box of a symbol: each
// letter's width (a capital about 0.9 of the size, M and W 1.2, I and J
// 0.5, a lower-case letter 0.65, i, l, j, t, f and r 0.4) and a gap of 1.
export function symbolBox(sym) {
  let w = 0;
  for (const ch of String(sym)) {
    w += WIDE.test(ch) ? 1.2 : SLIM.test(ch) ? 0.5 : /[A-Z]/.test(ch) ? 0.9 : NARROW.test(ch) ? 0.4 : 0.65;
  }
  return [w * SYMBOL / 2 + 1, 0.4 * SYMBOL];
}

// Returns the distance from a symbol's centre to its box's edge in direction deg.
export function boxReach(sym, deg) {
  const [w, h] = symbolBox(sym);
  const [c, s] = unit(deg);
  return Math.min(Math.abs(c) > 1e-9 ? w / Math.abs(c) : Infinity, Math.abs(s) > 1e-9 ? h / Math.abs(s) : Infinity);
}

// Returns the unit vector [cos, sin] of a direction in degrees (0 right, 90 down).
export function unit(deg) {
  const r = deg * Math.PI / 180;
  return [Math.cos(r), Math.sin(r)];
}

// Returns the angle between two directions, 0 to 180.
export const apart = (x, y) => Math.abs((((x - y) % 360) + 540) % 360 - 180);

// Returns a coordinate rounded to one decimal, halves up, always showing
// that decimal ("172.0"); -0 comes out as "0.0".
export const coord = (v) => (Math.round(v * 10) / 10).toFixed(1);

// Returns the sideways offsets of the lines of a bond of order o (a
// partial order takes the lines of the next whole one).
const offsets = (o) => (o > 2 ? [-6, 0, 6] : o > 1 ? [-3.5, 3.5] : [0]);

// Returns the shortest distance from point p to the segment a–b.
export function segDist(p, a, b) {
  const dx = b[0] - a[0], dy = b[1] - a[1];
  const l2 = dx * dx + dy * dy;
  const t = l2 ? Math.max(0, Math.min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2)) : 0;
  return Math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

// Returns the shortest distance from the box [x0, y0, x1, y1] to the
// segment a–b: 0 when they meet.
function boxSegDist(box, a, b) {
  const [x0, y0, x1, y1] = box;
  const inBox = (p) => p[0] >= x0 && p[0] <= x1 && p[1] >= y0 && p[1] <= y1;
  if (inBox(a) || inBox(b)) return 0;
  const corners = [[x0, y0], [x1, y0], [x1, y1], [x0, y1]];
  let d = Infinity;
  for (let k = 0; k < 4; k++) {
    const p = corners[k], q = corners[(k + 1) % 4];
    if (segmentsMeet(a, b, p, q)) return 0;
    d = Math.min(d, segDist(p, a, b), segDist(a, p, q), segDist(b, p, q));
  }
  return d;
}

// Returns true when segments a–b and c–d meet.
function segmentsMeet(a, b, c, d) {
  const o = (p, q, r) => Math.sign((q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]));
  return o(a, b, c) * o(a, b, d) <= 0 && o(c, d, a) * o(c, d, b) <= 0
    && Math.max(a[0], b[0]) >= Math.min(c[0], d[0]) && Math.max(c[0], d[0]) >= Math.min(a[0], b[0])
    && Math.max(a[1], b[1]) >= Math.min(c[1], d[1]) && Math.max(c[1], d[1]) >= Math.min(a[1], b[1]);
}

// Returns the width of a short label of font size f: a digit or sign is
// about 0.62 of the size, a vulgar fraction about 0.9.
const labelWidth = (text, f) => [...text].reduce((w, ch) => w + f * (/[¼-¾⅐-⅞]/.test(ch) ? 0.9 : 0.62), 0);

// The corners a formal charge may take, in the order tried: the upper
// right (a superscript), then the upper left, the lower right and the
// lower left. Each is [side (1 right, −1 left), baseline below the centre
// as a share of the symbol's half height, direction for the lone pairs to
// keep clear of].
const CORNERS = [[1, -0.35, -35], [-1, -0.35, -145], [1, 1.75, 35], [-1, 1.75, 145]];

// Returns { x, y, anchor, box } of a formal-charge label of text t at a
// corner of the symbol sym centred on (x, y), moved out from the symbol by
// `push` ([sideways, up or down]).
function cornerLabel(sym, x, y, t, corner, push = [0, 0]) {
  const [w, h] = symbolBox(sym);
  const [side, down] = corner;
  const lx = x + side * (w + 0.5 + push[0]);
  const ly = y + down * h + (down < 1 ? -push[1] : push[1]);
  const lw = labelWidth(t, LABEL);
  const x0 = side > 0 ? lx : lx - lw;
  return { x: lx, y: ly, anchor: side > 0 ? 'start' : 'end', box: [x0, ly - 0.72 * LABEL, x0 + lw, ly + 0.1 * LABEL] };
}

// How far, at most, a label moves out from its corner to clear the marks
// around it: along the diagonal, sideways or up (down), a unit at a time.
const PUSH_MAX = 16;
const PUSHES = [];
for (let p = 0; p <= PUSH_MAX; p++) PUSHES.push([p, p], [p, 0], [0, p]);

// Returns the least push that takes the label of corner cn clear by
// LINE_CLEAR of every mark `clearance` measures, no further than `most`
// along either axis; null when none does.
function leastPush(clearance, sym, x, y, t, cn, most = PUSH_MAX) {
  for (const p of PUSHES) {
    if (p[0] > most || p[1] > most) break;
    if (clearance(cornerLabel(sym, x, y, t, cn, p).box) >= LINE_CLEAR) return p;
  }
  return null;
}

// Returns the distance of the point p from the box [x0, y0, x1, y1], 0 inside.
function pointBoxDist(p, [x0, y0, x1, y1]) {
  const dx = Math.max(x0 - p[0], 0, p[0] - x1), dy = Math.max(y0 - p[1], 0, p[1] - y1);
  return Math.hypot(dx, dy);
}

// Returns the distance between the boxes p and q, 0 when they meet.
const boxDist = (p, q) => Math.hypot(Math.max(0, q[0] - p[2], p[0] - q[2]), Math.max(0, q[1] - p[3], p[1] - q[3]));

// The directions (degrees) a partial charge is tried in beside its symbol:
// the upper corners, the lower ones, above, below, the sides, then every
// 15°; and how far out (units) it may move when none of them is clear.
const PC_DIRS = [-45, -135, 45, 135, -90, 90, 0, 180, ...Array.from({ length: 24 }, (_, k) => k * 15)];
const PC_OUT = 24;

// Returns the partial charge t of the symbol sym centred on (x, y) as
// { x, y, box, text }: in the first direction of PC_DIRS, as close as it
// may come, where `room` of its box is at least LINE_CLEAR; else where it
// has the most room.
function placePartial(sym, x, y, t, room) {
  const w = labelWidth(t, PARTIAL) / 2, h = 0.4 * PARTIAL;
  const at = (d, out) => {
    const [c, s] = unit(d);
    const r = boxReach(sym, d) + Math.abs(c) * w + Math.abs(s) * h + LINE_CLEAR + 1 + out;
    const [px, py] = [x + r * c, y + r * s];
    return { x: px, y: py, box: [px - w, py - h, px + w, py + h], text: t };
  };
  let best = null, most = -Infinity;
  for (let out = 0; out <= PC_OUT; out += 2) {
    for (const d of PC_DIRS) {
      const p = at(d, out);
      const r = room(p.box);
      if (r >= LINE_CLEAR) return p;
      if (r > most) { best = p; most = r; }
    }
  }
  return best;
}

// Returns `count` directions for an atom's lone domains: `fixed` when it
// has them, else the free axes first (right angles to its first bond, or
// the page's axes when it has no bonds or a bond along one), each time the
// axis furthest from everything placed, then, when the axes are used up,
// the middle of the widest gap. `taken` are the bond directions, `avoid`
// a label's direction the pairs keep clear of where they can.
export function loneDirs(taken, count, avoid, fixed) {
  if (fixed && fixed.length >= count) return fixed.slice(0, count);
  const out = [];
  const used = taken.slice();
  const base = taken.length && !taken.some((t) => Math.abs(Math.round(t / 90) * 90 - t) < 1) ? taken[0] : 0;
  const axes = [0, 1, 2, 3].map((k) => base + 90 * k);
  // Returns the least angle from d to the bonds and pairs placed.
  const room = (d) => {
    let g = 180;
    for (const t of used) g = Math.min(g, apart(d, t));
    return g;
  };
  // Returns a direction's rank: its room, less near the label, and a
  // little more up, then down, then right, so that ties fall one way.
  const rank = (d) => room(d) - (avoid !== null && avoid !== undefined && apart(d, avoid) < 40 ? 60 : 0)
    + (apart(d, -90) < 1 ? 0.3 : apart(d, 90) < 1 ? 0.2 : apart(d, 0) < 1 ? 0.1 : 0);
  for (let k = 0; k < count; k++) {
    let best = null, bestRoom = -Infinity;
    for (const d of axes) {
      if (room(d) >= 60 && rank(d) > bestRoom) { best = d; bestRoom = rank(d); }
    }
    if (best === null) {
      for (let c = -180; c < 180; c += 5) {
        const r = rank(c);
        if (r > bestRoom + 1e-9) { best = c; bestRoom = r; }
      }
    }
    out.push(best);
    used.push(best);
  }
  return out;
}

// Returns the text of a formal-charge label: the atom's own text where it
// carries one (a hybrid's "−⅔"), else the sign before the number.
const fcText = (at) => (at.fcText !== undefined ? String(at.fcText) : chargeLabel(at.fc));

// Returns the marks of graph g laid out at pos (in bond lengths), in
// drawing units: { P, lines, dots, labels, partials, box, frame, q },
// where box is the extent of the structure and frame that of everything
// drawn (with an ion's brackets and charge), each [x0, y0, x1, y1].
function marks(g, pos, opts) {
  const atoms = g.atoms || [];
  const bonds = g.bonds || [];
  const P = atoms.map((_, i) => [pos[i][0] * BOND, pos[i][1] * BOND]);
  const toward = (i, j) => Math.atan2(P[j][1] - P[i][1], P[j][0] - P[i][0]) * 180 / Math.PI;
  const dirs = atoms.map(() => []);
  for (const b of bonds) {
    dirs[b.a].push(toward(b.a, b.b));
    dirs[b.b].push(toward(b.b, b.a));
  }
  const lines = [];   // [x1, y1, x2, y2, dashed]
  const dots = [];    // [x, y]
  const labels = [];  // { x, y, anchor, box, text }
  for (const b of bonds) {
    const d = toward(b.a, b.b);
    const [c, s] = unit(d);
    const ia = boxReach(atoms[b.a].el, d) + BOND_GAP, ib = boxReach(atoms[b.b].el, d + 180) + BOND_GAP;
    const offs = offsets(b.order);
    offs.forEach((o, k) => {
      lines.push([P[b.a][0] + ia * c - o * s, P[b.a][1] + ia * s + o * c,
        P[b.b][0] - ib * c - o * s, P[b.b][1] - ib * s + o * c,
        b.order % 1 !== 0 && k === offs.length - 1]);
    });
  }
  // Returns the least room between a box and any line or dot.
  const clearance = (box) => {
    let r = Infinity;
    for (const l of lines) r = Math.min(r, boxSegDist(box, [l[0], l[1]], [l[2], l[3]]) - 1.2);
    for (const p of dots) r = Math.min(r, pointBoxDist(p, box) - DOT_R);
    return r;
  };
  // A lone atom's formal charge is the ion's charge: it is shown once, as the ion's.
  const alone = atoms.length === 1 && atoms[0].fc === (g.charge || 0);
  atoms.forEach((at, i) => {
    const [x, y] = P[i];
    const lone = (Number(at.lp) || 0) + (at.odd ? 1 : 0);
    // The label's corner is the first, in the order of CORNERS, that comes
    // clear of the lines close to the symbol; the dots then keep away from
    // it, and the label moves out past any dot still near.
    const t = at.fc && !alone ? fcText(at) : '';
    let corner = null;
    if (t) {
      corner = CORNERS.find((cn) => leastPush(clearance, at.el, x, y, t, cn, 4) !== null)
        || CORNERS.find((cn) => leastPush(clearance, at.el, x, y, t, cn) !== null) || CORNERS[0];
    }
    const ld = loneDirs(dirs[i], lone, corner ? corner[2] : null, opts.lone && opts.lone[i]);
    ld.forEach((d, k) => {
      const [c, s] = unit(d);
      const r = boxReach(at.el, d) + PAIR_GAP + DOT_R;
      const bx = x + r * c, by = y + r * s;
      if (at.odd && k === lone - 1) dots.push([bx, by]);
      else dots.push([bx + DOT_APART * s, by - DOT_APART * c], [bx - DOT_APART * s, by + DOT_APART * c]);
    });
    if (corner) {
      const push = leastPush(clearance, at.el, x, y, t, corner) ?? [PUSH_MAX, PUSH_MAX];
      labels.push({ ...cornerLabel(at.el, x, y, t, corner, push), text: t });
    }
  });
  // Partial charges (opts.partial, one per atom, '' for none) go last, so
  // that they move round everything else and nothing else moves for them.
  const symbols = atoms.map((at, i) => {
    const [w, h] = symbolBox(at.el);
    return [P[i][0] - w, P[i][1] - h, P[i][0] + w, P[i][1] + h];
  });
  const partials = [];
  const free = (b) => Math.min(clearance(b), ...[...labels, ...partials].map((l) => boxDist(b, l.box)),
    ...symbols.map((sb) => boxDist(b, sb)));
  atoms.forEach((at, i) => {
    const t = opts.partial && opts.partial[i];
    if (t) partials.push(placePartial(at.el, P[i][0], P[i][1], String(t), free));
  });
  // The extent of the structure: symbols, lines, dots and labels.
  let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
  const grow = (a, b, c, d) => { x0 = Math.min(x0, a); y0 = Math.min(y0, b); x1 = Math.max(x1, c); y1 = Math.max(y1, d); };
  atoms.forEach((at, i) => { const [w, h] = symbolBox(at.el); grow(P[i][0] - w, P[i][1] - h, P[i][0] + w, P[i][1] + h); });
  for (const l of lines) grow(Math.min(l[0], l[2]), Math.min(l[1], l[3]), Math.max(l[0], l[2]), Math.max(l[1], l[3]));
  for (const [x, y] of dots) grow(x - DOT_R, y - DOT_R, x + DOT_R, y + DOT_R);
  for (const l of [...labels, ...partials]) grow(...l.box);
  if (!atoms.length) grow(0, 0, 0, 0);
  // An ion's brackets stand BRACKET + 2 off the structure, its charge at
  // their upper right; the frame leaves the charge's room on both sides, so
  // the structure stays in the middle.
  // A lone atom with no electrons to show (a metal cation) gets no
  // brackets: its charge stands at its upper right like a superscript.
  const q = g.charge || 0;
  const bare = atoms.length === 1 && !atoms[0].lp && !atoms[0].odd;
  const room = q && !bare ? BRACKET + 2 : 0;
  const chargeW = q ? labelWidth(ionCharge(q), CHARGE) + 3 : 0;
  const rise = q ? 0.4 * CHARGE : 0;
  const frame = [x0 - room - chargeW, y0 - room - rise, x1 + room + chargeW, y1 + room + rise];
  return { P, lines, dots, labels, partials, box: [x0 - room, y0 - room, x1 + room, y1 + room], frame, q, bare };
}

/**
 * Returns the extent [x0, y0, x1, y1] of everything a drawing of graph g at
 * pos puts in its frame, in drawing units; drawings given the union of
 * their extents as opts.frame share one frame and one place per atom.
 * @param {StructureGraph} g
 * @param {number[][]} pos
 * @param {{ lone?: (number[] | undefined)[] }} [opts]
 * @returns {number[]}
 */
export const extent = (g, pos, opts = {}) => marks(g, pos, opts).frame;

/**
 * Returns the SVG markup of a structure graph g laid out at pos ([x, y]
 * per atom, in bond lengths), by the rules above. opts.lone gives, per
 * atom, fixed directions for its lone domains (the layout's table of a
 * central atom); opts.partial gives each atom's partial charge ('δ+', 'δ−'
 * or '', as LEW.polarity gives them) to mark beside it; opts.cls adds a class to the frame; opts.frame sets the
 * extent the frame is made round (see extent); opts.tight leaves out the
 * least frame size (for drawings set side by side in a frame of their own). The label is user text,
 * escaped. Keeps no state and changes neither argument.
 * @param {StructureGraph} g
 * @param {number[][]} pos
 * @param {string} label
 * @param {{ lone?: (number[] | undefined)[], partial?: string[], cls?: string, frame?: number[], tight?: boolean }} [opts]
 * @returns {string}
 */
export function picture(g, pos, label, opts = {}) {
  const { P, lines, dots, labels, partials, box, frame, q, bare } = marks(g, pos, opts);
  const [fx0, fy0, fx1, fy1] = opts.frame || frame;
  const W = Math.ceil(Math.max(opts.tight ? 0 : MIN_W, fx1 - fx0 + 2 * PAD));
  const H = Math.ceil(Math.max(opts.tight ? 0 : MIN_H, fy1 - fy0 + 2 * PAD));
  // The middle of everything drawn goes to the frame's middle.
  const dx = W / 2 - (fx0 + fx1) / 2, dy = H / 2 - (fy0 + fy1) / 2;
  const X = (v) => coord(v + dx), Y = (v) => coord(v + dy);
  const cls = 'lsvg' + (opts.cls ? ' ' + opts.cls : '');
  // The page shows every drawing at one scale of its width --w and never
  // below BODY / SYMBOL of it (drawing.css).
  let out = `<svg viewBox="0 0 ${W} ${H}" width="${W}" height="${H}" class="${cls}" style="--w:${W}" role="img" aria-label="${xmlText(label ?? '')}">`;
  for (const l of lines) {
    out += `<line x1="${X(l[0])}" y1="${Y(l[1])}" x2="${X(l[2])}" y2="${Y(l[3])}" class="${l[4] ? 'bd dsh' : 'bd'}"/>`;
  }
  (g.atoms || []).forEach((at, i) => {
    out += `<text x="${X(P[i][0])}" y="${Y(P[i][1])}" class="at" text-anchor="middle" dominant-baseline="central">${xmlText(at.el)}</text>`;
  });
  for (const [x, y] of dots) out += `<circle cx="${X(x)}" cy="${Y(y)}" r="${DOT_R}" class="dt"/>`;
  for (const l of labels) out += `<text x="${X(l.x)}" y="${Y(l.y)}" class="fc" text-anchor="${l.anchor}">${xmlText(l.text)}</text>`;
  for (const p of partials) out += `<text x="${X(p.x)}" y="${Y(p.y)}" class="pc" text-anchor="middle" dominant-baseline="central">${xmlText(p.text)}</text>`;
  if (q && bare) {
    const [, t, r] = box;
    out += `<text x="${X(r + 1)}" y="${Y(t + 0.35 * CHARGE)}" class="chg">${ionCharge(q)}</text>`;
  } else if (q) {
    const [l, t, r, b] = box;
    out += `<path d="M${X(l + BRACKET)},${Y(t)} L${X(l)},${Y(t)} L${X(l)},${Y(b)} L${X(l + BRACKET)},${Y(b)}`
      + ` M${X(r - BRACKET)},${Y(t)} L${X(r)},${Y(t)} L${X(r)},${Y(b)} L${X(r - BRACKET)},${Y(b)}" class="brk"/>`;
    out += `<text x="${X(r + 3)}" y="${Y(t + 0.35 * CHARGE)}" class="chg">${ionCharge(q)}</text>`;
  }
  return out + '</svg>';
}
