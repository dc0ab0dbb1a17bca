// Rotatable ball-and-stick models: the markup of a model from LEW.model's
// coordinates, drawn as SVG with the nearest parts over the farthest, and
// the one set of listeners that turns any model on the page: a drag by
// mouse, pen or finger, the arrow keys, + and − to zoom, Home to go back.
// Nothing moves by itself. Two switches, shared by every model, show the
// bond angles at each centre and the partial charges the engine gives.

import { $$ } from './dom.js';
import { html } from './html.js';

// Drawing units: the half-width of the picture, and the radii of a
// hydrogen atom, any other atom and a lobe's long half-axis.
const HALF = 100, R_H = 9.5, R_ATOM = 14, LOBE = 17;
// One key press turns by this much (radians); the zoom stays within limits.
const STEP = Math.PI / 12, ZOOM = [0.5, 3];
// The turn every model opens with, after it is laid widest across the
// picture: a little, so that no model is seen edge on.
const TILT = (m) => rotX(-0.35, rotY(0.45, m));
const IDENTITY = [1, 0, 0, 0, 1, 0, 0, 0, 1];

// Each model's state on the page (its coordinates, turn and zoom), by element.
const STATE = new WeakMap();
// Whether the models show bond angles and partial charges (the builder's
// drawings follow the second too), and who is told when a switch changes.
const SHOW = { angles: false, charges: false };
const WATCHERS = [];

// Returns whether the switch `key` ('angles' or 'charges') is on.
export const showing = (key) => SHOW[key];

// Has fn(key) called after the switch `key` changes; returns nothing.
export function onSwitch(fn) {
  WATCHERS.push(fn);
}
// Returns a name for an element id made from text: the same text always
// gives the same id, so a result drawn twice is the same markup (FNV-1a).
function idOf(text) {
  let h = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) h = Math.imul(h ^ text.charCodeAt(i), 0x01000193) >>> 0;
  return 'm3d-' + h.toString(36);
}

// Returns the 3×3 matrix m (row-major) turned by t about the screen's x or y axis.
function rotX(t, m) {
  const c = Math.cos(t), s = Math.sin(t);
  return [m[0], m[1], m[2], c * m[3] - s * m[6], c * m[4] - s * m[7], c * m[5] - s * m[8],
    s * m[3] + c * m[6], s * m[4] + c * m[7], s * m[5] + c * m[8]];
}
function rotY(t, m) {
  const c = Math.cos(t), s = Math.sin(t);
  return [c * m[0] + s * m[6], c * m[1] + s * m[7], c * m[2] + s * m[8], m[3], m[4], m[5],
    -s * m[0] + c * m[6], -s * m[1] + c * m[7], -s * m[2] + c * m[8]];
}

// Returns the view a model opens at: its atoms' widest spread across the
// picture, the next widest up it and the narrowest towards the viewer (the
// axes of their spread, found by Jacobi rotations), then tilted. With
// `plain`, only the tilt, as a table's models of one centre are drawn alike.
function opening(md, plain) {
  const n = md.atoms.length;
  if (plain || n < 3) return TILT(IDENTITY);
  const a = [0, 0, 0, 0, 0, 0, 0, 0, 0];
  for (const p of md.atoms) {
    const v = [p.x, p.y, p.z];
    for (let i = 0; i < 3; i++) for (let j = 0; j < 3; j++) a[3 * i + j] += v[i] * v[j] / n;
  }
  const e = IDENTITY.slice();
  for (let sweep = 0; sweep < 20; sweep++) {
    for (const [p, q] of [[0, 1], [0, 2], [1, 2]]) {
      if (Math.abs(a[3 * p + q]) < 1e-12) continue;
      const t = 0.5 * Math.atan2(2 * a[3 * p + q], a[3 * q + q] - a[3 * p + p]);
      const c = Math.cos(t), s = Math.sin(t);
      for (let k = 0; k < 3; k++) {
        const [x, y] = [a[3 * k + p], a[3 * k + q]];
        a[3 * k + p] = c * x - s * y;
        a[3 * k + q] = s * x + c * y;
      }
      for (let k = 0; k < 3; k++) {
        const [x, y] = [a[3 * p + k], a[3 * q + k]];
        a[3 * p + k] = c * x - s * y;
        a[3 * q + k] = s * x + c * y;
      }
      for (let k = 0; k < 3; k++) {
        const [x, y] = [e[3 * k + p], e[3 * k + q]];
        e[3 * k + p] = c * x - s * y;
        e[3 * k + q] = s * x + c * y;
      }
    }
  }
  // Rows of the view: the axes (columns of e) by falling spread.
  const order = [0, 1, 2].sort((i, j) => a[4 * j] - a[4 * i]);
  const rows = order.map((i) => [e[i], e[3 + i], e[6 + i]]);
  const z = [rows[0][1] * rows[1][2] - rows[0][2] * rows[1][1], rows[0][2] * rows[1][0] - rows[0][0] * rows[1][2],
    rows[0][0] * rows[1][1] - rows[0][1] * rows[1][0]];
  return TILT([...rows[0], ...rows[1], ...z]);
}

// Returns a point {x, y, z} as seen: [right, down, towards the viewer].
function seen(m, p, k) {
  return [k * (m[0] * p.x + m[1] * p.y + m[2] * p.z), -k * (m[3] * p.x + m[4] * p.y + m[5] * p.z),
    m[6] * p.x + m[7] * p.y + m[8] * p.z];
}

// Rounds a drawing coordinate to 0.1.
const r1 = (x) => Math.round(x * 10) / 10;

// Returns the atoms bonded to each atom of a model.
const neighbours = (md) => {
  const nb = md.atoms.map(() => []);
  for (const b of md.bonds) {
    nb[b.a].push(b.b);
    nb[b.b].push(b.a);
  }
  return nb;
};

// Returns the angle labels of a model seen through m at scale k: at each
// atom with two or more neighbours, each different angle once (to 0.1°),
// on the pair of bonds that faces the viewer most; at a centre drawn with
// a textbook squeeze that is not this species' own, "< 109.5°" rather
// than the model's number.
function angleMarks(md, m, k, pts) {
  const out = [];
  neighbours(md).forEach((nb, c) => {
    if (nb.length < 2) return;
    const best = new Map();
    for (let i = 0; i < nb.length; i++) {
      for (let j = i + 1; j < nb.length; j++) {
        const u = sub3(md.atoms[nb[i]], md.atoms[c]), v = sub3(md.atoms[nb[j]], md.atoms[c]);
        const cos = (u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / Math.hypot(...u) / Math.hypot(...v);
        const deg = Math.round(Math.acos(Math.max(-1, Math.min(1, cos))) * 1800 / Math.PI) / 10;
        // How squarely the pair's plane faces the viewer: the seen normal's depth.
        const pu = pts[nb[i]], pv = pts[nb[j]], pc = pts[c];
        const face = Math.abs((pu[0] - pc[0]) * (pv[1] - pc[1]) - (pu[1] - pc[1]) * (pv[0] - pc[0]));
        const key = deg.toFixed(1);
        if (!best.has(key) || best.get(key).face < face) best.set(key, { face, i: nb[i], j: nb[j], deg });
      }
    }
    for (const { i, j, deg } of best.values()) out.push({ c, i, j, deg });
  });
  return out.slice(0, 24).map(({ c, i, j, deg }) => {
    const pc = pts[c];
    const dir = (p) => {
      const d = Math.hypot(p[0] - pc[0], p[1] - pc[1]) || 1;
      return [(p[0] - pc[0]) / d, (p[1] - pc[1]) / d];
    };
    const [a, b] = [dir(pts[i]), dir(pts[j])];
    const rad = 24;
    // Bonds seen nearly opposite have no inside to label: the label goes to one side.
    const open = Math.hypot(a[0] + b[0], a[1] + b[1]) < 0.3;
    const mid = open ? [-a[1], a[0]] : [a[0] + b[0], a[1] + b[1]];
    const ml = Math.hypot(...mid) || 1;
    const sweep = a[0] * b[1] - a[1] * b[0] > 0 ? 1 : 0;
    const tx = pc[0] + (mid[0] / ml) * (rad + 13), ty = pc[1] + (mid[1] / ml) * (rad + 13);
    const arc = open ? '' : html`<path class="m3d-arc" d="M${r1(pc[0] + a[0] * rad)} ${r1(pc[1] + a[1] * rad)} A${rad} ${rad} 0 0 ${sweep} ${r1(pc[0] + b[0] * rad)} ${r1(pc[1] + b[1] * rad)}"/>`;
    const text = md.atoms[c].approx ? below(deg) : String(deg).replace(/\.0$/, '') + '°';
    return { z: pc[2] + 0.01, m: html`${arc}<text class="m3d-ang" x="${r1(tx)}" y="${r1(ty)}" text-anchor="middle" dominant-baseline="central">${text}</text>` };
  });
}

// The ideal VSEPR angles a lone pair squeezes.
const IDEAL = [90, 109.5, 120, 180];

// Returns the label of an angle deg at a centre whose lone pairs squeeze
// it below what the model draws (another species' squeeze or the ideal):
// "< " the ideal angle it is squeezed from ("< 109.5°" for PH₃'s 107°
// drawn, "< 90°" for SF₄'s 90° drawn).
function below(deg) {
  return '< ' + (IDEAL.find((a) => a > deg - 0.05) ?? 180) + '°';
}

// Returns p − q for two points {x, y, z}.
const sub3 = (p, q) => [p.x - q.x, p.y - q.y, p.z - q.z];

// Returns the SVG content of a model md seen through matrix m at zoom z,
// with partial charges `partial` (one per atom) when they are shown.
function picture(md, m, z, partial) {
  let far = 0.5;
  for (const p of [...md.atoms, ...md.lone]) far = Math.max(far, Math.hypot(p.x, p.y, p.z));
  const k = (HALF - 16) / far * z;
  const pts = md.atoms.map((p) => seen(m, p, k));
  const rad = md.atoms.map((a) => (a.el === 'H' ? R_H : R_ATOM) * Math.min(1.6, Math.max(0.7, z)));
  const items = [];
  md.bonds.forEach((b) => {
    const p = pts[b.a], q = pts[b.b];
    const d = Math.hypot(q[0] - p[0], q[1] - p[1]);
    if (d < 1e-6) return;
    const ux = (q[0] - p[0]) / d, uy = (q[1] - p[1]) / d;
    const n = Math.max(1, Math.min(3, b.order || 1));
    let lines = '';
    for (let s = 0; s < n; s++) {
      const off = (s - (n - 1) / 2) * 5;
      lines = html`${lines}<line x1="${r1(p[0] + ux * rad[b.a] * 0.8 - uy * off)}" y1="${r1(p[1] + uy * rad[b.a] * 0.8 + ux * off)}" x2="${r1(q[0] - ux * rad[b.b] * 0.8 - uy * off)}" y2="${r1(q[1] - uy * rad[b.b] * 0.8 + ux * off)}"/>`;
    }
    items.push({ z: (p[2] + q[2]) / 2 - 0.001, m: html`<g class="m3d-b">${lines}</g>` });
  });
  md.lone.forEach((l) => {
    const c = pts[l.atom], p = seen(m, l, k);
    const dx = p[0] - c[0], dy = p[1] - c[1];
    const len = Math.hypot(dx, dy);
    const full = Math.hypot(l.x - md.atoms[l.atom].x, l.y - md.atoms[l.atom].y, l.z - md.atoms[l.atom].z) * k;
    const rx = LOBE * Math.min(1.6, Math.max(0.7, z)) * (0.45 + 0.55 * Math.min(1, len / (full || 1)));
    const deg = Math.atan2(dy, dx) * 180 / Math.PI;
    const cx = c[0] + dx * 1.15, cy = c[1] + dy * 1.15;
    items.push({ z: p[2], m: html`<ellipse class="m3d-lp${l.e === 1 ? ' m3d-odd' : ''}" cx="${r1(cx)}" cy="${r1(cy)}" rx="${r1(rx)}" ry="${r1(rx * 0.55)}" transform="rotate(${r1(deg)} ${r1(cx)} ${r1(cy)})"/>` });
  });
  md.atoms.forEach((a, i) => {
    const [x, y, d] = pts[i];
    const sign = SHOW.charges && partial && partial[i]
      ? html`<text class="m3d-pc" x="${r1(x + rad[i] * 0.9)}" y="${r1(y - rad[i] * 0.9)}">${partial[i]}</text>` : '';
    items.push({ z: d, m: html`<g class="m3d-at" data-el="${a.el}"><circle cx="${r1(x)}" cy="${r1(y)}" r="${r1(rad[i])}"/><text x="${r1(x)}" y="${r1(y)}" text-anchor="middle" dominant-baseline="central">${a.el}</text>${sign}</g>` });
  });
  if (SHOW.angles) items.push(...angleMarks(md, m, k, pts));
  items.sort((p, q) => p.z - q.z);
  return html`${items.map((it) => it.m)}`;
}

/**
 * Returns the markup of a rotatable model: md a Model (LEW.model), name
 * its accessible name, words its description (the shape sentences), and
 * pol its LEW.polarity record (each atom's partial charge, or why none is
 * marked), or null where there are none to show. `small` draws it for a
 * table cell.
 */
export function modelHTML(md, name, words, pol = null, small = false) {
  const partial = pol ? pol.partial : null;
  const data = JSON.stringify({ md, partial, small });
  const id = idOf(name + '\n' + words + '\n' + data);
  return html`<figure class="m3d${small ? ' m3d-s' : ''}"><div class="m3d-box" tabindex="0" role="img" aria-roledescription="3D model" aria-label="${name}" aria-describedby="${id}" data-model="${data}"><svg viewBox="${-HALF} ${-HALF} ${2 * HALF} ${2 * HALF}" aria-hidden="true">${picture(md, opening(md, small), 1, partial)}</svg></div>${noneNote(pol)}<p class="vh" id="${id}">${words} Drag it, or use the arrow keys, to turn it; + and − zoom and Home turns it back.</p></figure>`;
}

// Returns the engine's note on why a model with LEW.polarity record pol
// has no partial charge to mark, shown while partial charges are, so that
// the switch visibly does something (CH₃I, NCl₃); '' where some are marked
// or the model has none to show.
function noneNote(pol) {
  if (!pol || !pol.unmarked) return '';
  return html`<p class="m3d-note"${SHOW.charges ? '' : ' hidden'}>${pol.unmarked}</p>`;
}

// Returns the markup of the switches every model on the page shares.
export function switchesHTML(charges = true) {
  const box = (key, text) => html`<label class="m3d-sw"><input type="checkbox" data-show="${key}"${SHOW[key] ? ' checked' : ''}> ${text}</label>`;
  return html`<p class="m3d-bar">${box('angles', 'Show bond angles')}${charges ? box('charges', 'Show partial charges') : ''}</p>`;
}

// Returns the state of a model's box, read from its markup on first use.
function state(box) {
  if (!STATE.has(box)) {
    const { md, partial, small } = JSON.parse(box.dataset.model);
    const start = opening(md, small);
    STATE.set(box, { md, partial, start, m: start, z: 1, frame: 0 });
  }
  return STATE.get(box);
}

// Draws a model's box again from its state, once per animation frame.
function redraw(box) {
  const s = state(box);
  if (s.frame) return;
  s.frame = requestAnimationFrame(() => {
    s.frame = 0;
    box.firstElementChild.innerHTML = picture(s.md, s.m, s.z, s.partial);
    const note = box.parentElement.querySelector('.m3d-note');
    if (note) note.hidden = !SHOW.charges;
  });
}

// What each key does to a model's state.
const KEYS = {
  ArrowLeft: (s) => { s.m = rotY(-STEP, s.m); },
  ArrowRight: (s) => { s.m = rotY(STEP, s.m); },
  ArrowUp: (s) => { s.m = rotX(-STEP, s.m); },
  ArrowDown: (s) => { s.m = rotX(STEP, s.m); },
  '+': (s) => { s.z = Math.min(ZOOM[1], s.z * 1.2); },
  '=': (s) => { s.z = Math.min(ZOOM[1], s.z * 1.2); },
  '-': (s) => { s.z = Math.max(ZOOM[0], s.z / 1.2); },
  '\u2212': (s) => { s.z = Math.max(ZOOM[0], s.z / 1.2); },
  Home: (s) => { s.m = s.start; s.z = 1; },
};

// Wires every model the page shows now or later: keys and drags on a
// model's box, and the shared switches, which redraw every model.
export function init() {
  document.addEventListener('keydown', (e) => {
    const box = e.target.closest && e.target.closest('.m3d-box');
    const act = box && !e.altKey && !e.ctrlKey && !e.metaKey && KEYS[e.key];
    if (!act) return;
    e.preventDefault();
    act(state(box));
    redraw(box);
  });
  document.addEventListener('pointerdown', (e) => {
    const box = e.target.closest && e.target.closest('.m3d-box');
    if (!box || (e.pointerType === 'mouse' && e.button !== 0)) return;
    const s = state(box);
    let { clientX: x, clientY: y } = e;
    box.setPointerCapture(e.pointerId);
    const move = (ev) => {
      const unit = 2 * HALF / (box.clientWidth || 2 * HALF) * 0.012;
      s.m = rotX(-(ev.clientY - y) * unit, rotY((ev.clientX - x) * unit, s.m));
      x = ev.clientX;
      y = ev.clientY;
      redraw(box);
    };
    const end = () => {
      box.removeEventListener('pointermove', move);
      box.removeEventListener('pointerup', end);
      box.removeEventListener('pointercancel', end);
    };
    box.addEventListener('pointermove', move);
    box.addEventListener('pointerup', end);
    box.addEventListener('pointercancel', end);
  });
  document.addEventListener('change', (e) => {
    const key = e.target.dataset && e.target.dataset.show;
    if (!key || !(key in SHOW)) return;
    SHOW[key] = e.target.checked;
    for (const input of $$(`input[data-show="${key}"]`)) input.checked = SHOW[key];
    for (const box of $$('.m3d-box')) redraw(box);
    for (const fn of WATCHERS) fn(key);
  });
}
