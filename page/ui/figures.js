// Drawing tools: under every drawing a view shows (a Lewis structure, an
// ionic compound's row of ions, a sketch of the shapes table) a button that
// opens it large in a dialog, and a menu that copies or saves it as SVG or
// saves it as PNG at 2× or 4× its size, on a white or a transparent ground.
// Drawings are found as the views show them, so no view needs to know of
// the tools. Everything runs offline: the SVG is written out with its
// computed styles inlined, in the light palette the page prints with, so it
// looks the same in another program, and the PNG is that SVG drawn on a
// canvas.

import { $, $$ } from './dom.js';
import { html } from './html.js';

// What counts as a drawing: a picture of an ion is drawn with its row.
const DRAWING = 'svg.lsvg, .ions, svg.sksvg';
// Computed properties copied onto each element of an exported drawing.
const PROPS = ['fill', 'fill-opacity', 'stroke', 'stroke-width', 'stroke-opacity', 'stroke-dasharray',
  'stroke-linecap', 'stroke-linejoin', 'opacity', 'font-family', 'font-size', 'font-weight', 'font-style'];
const SVG_NS = 'http://www.w3.org/2000/svg';
// The PNG sizes offered, as multiples of the drawing's own size.
const SCALES = [2, 4];
// The margin around an ion row's pictures, in pixels.
const ROW_PAD = 8;

// The shared menu and dialog (made by init), the drawing whose menu is open
// with its button, and whether exports leave the ground transparent.
let menu, dialog, say;
let opener = null;
let zoomOpener = null;
let clear = false;

// Returns the drawing's name: its own label, or its role group's.
const labelOf = (el) => el.getAttribute('aria-label') || 'Drawing';

// Returns the markup of the tools of a drawing named label.
const toolsHTML = (label) => html`<div class="dtools"><button type="button" class="dz" aria-label="${'Enlarge: ' + label}"><span aria-hidden="true">⤢ </span>Enlarge</button><button type="button" class="dm" aria-haspopup="menu" aria-expanded="false" aria-label="${'Save or copy: ' + label}">Save<span aria-hidden="true"> ▾</span></button></div>`;

// Returns the element the tools of drawing el follow: the drawing, or the
// description in words that a screen reader meets right after it.
function toolsPlace(el) {
  const next = el.nextElementSibling;
  return next && next.matches('.vh') ? next : el;
}

// Gives every drawing in root that has none its tools; returns nothing.
function decorate(root) {
  for (const el of $$(DRAWING, root)) {
    if (el.closest('.ions') && !el.matches('.ions')) continue;
    const at = toolsPlace(el);
    if (at.nextElementSibling && at.nextElementSibling.matches('.dtools')) continue;
    at.insertAdjacentHTML('afterend', String(toolsHTML(labelOf(el))));
  }
}

// Returns the drawing a tools button belongs to.
function drawingOf(button) {
  const before = button.closest('.dtools').previousElementSibling;
  return before.matches('.vh') ? before.previousElementSibling : before;
}

// Returns fn()'s result computed with the page in its light palette: the
// switch and its undoing happen within one task, so nothing is painted.
function inLight(fn) {
  const root = document.documentElement;
  const was = root.dataset.theme;
  root.dataset.theme = 'light';
  try {
    return fn();
  } finally {
    if (was === undefined) delete root.dataset.theme;
    else root.dataset.theme = was;
  }
}

// Returns a copy of svg element src with each element's computed style
// written into its style attribute.
function inlined(src) {
  const copy = src.cloneNode(true);
  const from = [src, ...src.querySelectorAll('*')];
  const to = [copy, ...copy.querySelectorAll('*')];
  from.forEach((e, k) => {
    const cs = getComputedStyle(e);
    to[k].setAttribute('style', PROPS.map((p) => p + ':' + cs.getPropertyValue(p)).join(';'));
  });
  return copy;
}

// Returns [width, height] of an svg element's viewBox.
function boxOf(svg) {
  const v = svg.viewBox.baseVal;
  return [v.width, v.height];
}

// Returns an ion row as one svg element, each ion's picture and count
// placed where the page shows them, in CSS pixels.
function rowSVG(group) {
  const g = rowBox(group);
  const node = document.createElementNS(SVG_NS, 'svg');
  const [w, h] = sizeOf(group);
  node.setAttribute('viewBox', `0 0 ${w} ${h}`);
  node.setAttribute('role', 'img');
  node.setAttribute('aria-label', labelOf(group));
  for (const el of $$('svg, .n', group)) {
    const r = el.getBoundingClientRect();
    const x = (r.left - g.left).toFixed(1), y = (r.top - g.top).toFixed(1);
    if (el.matches('svg')) {
      const part = inlined(el);
      for (const [k, v] of [['x', x], ['y', y], ['width', r.width.toFixed(1)], ['height', r.height.toFixed(1)]]) part.setAttribute(k, v);
      node.append(part);
    } else {
      const cs = getComputedStyle(el);
      const t = document.createElementNS(SVG_NS, 'text');
      t.setAttribute('x', x);
      t.setAttribute('y', (r.top - g.top + r.height / 2).toFixed(1));
      t.setAttribute('dominant-baseline', 'central');
      t.setAttribute('style', `fill:${cs.color};font-family:${cs.fontFamily};font-size:${cs.fontSize};font-weight:${cs.fontWeight}`);
      t.textContent = el.textContent;
      node.append(t);
    }
  }
  return node;
}

// Returns { text, w, h }: the SVG file of drawing el at `scale` times its
// own size in whole pixels (w × h), on white unless the ground is to be clear.
function svgFile(el, scale) {
  const node = inLight(() => (el.matches('.ions') ? rowSVG(el) : inlined(el)));
  const [pw, ph] = sizeOf(el).map((n) => n * scale);
  node.setAttribute('xmlns', SVG_NS);
  node.setAttribute('width', pw);
  node.setAttribute('height', ph);
  if (!clear) {
    const ground = document.createElementNS(SVG_NS, 'rect');
    for (const [k, v] of [['width', '100%'], ['height', '100%'], ['fill', '#fff']]) ground.setAttribute(k, v);
    node.prepend(ground);
  }
  return { text: new XMLSerializer().serializeToString(node), w: pw, h: ph };
}

// Returns the box an ion row's pictures and counts take, as the page shows
// them, with a margin of ROW_PAD: { left, top, width, height }.
function rowBox(group) {
  const rs = $$('svg, .n', group).map((e) => e.getBoundingClientRect());
  const left = Math.min(...rs.map((r) => r.left)) - ROW_PAD;
  const top = Math.min(...rs.map((r) => r.top)) - ROW_PAD;
  return { left, top, width: Math.max(...rs.map((r) => r.right)) + ROW_PAD - left, height: Math.max(...rs.map((r) => r.bottom)) + ROW_PAD - top };
}

// Returns [width, height] of drawing el's own size, in whole pixels.
function sizeOf(el) {
  if (!el.matches('.ions')) return boxOf(el).map(Math.round);
  const g = rowBox(el);
  return [Math.ceil(g.width), Math.ceil(g.height)];
}

// Returns a promise of drawing el as a PNG blob at `scale` times its size.
async function pngOf(el, scale) {
  const { text, w, h } = svgFile(el, scale);
  const url = URL.createObjectURL(new Blob([text], { type: 'image/svg+xml' }));
  try {
    const img = new Image();
    img.src = url;
    await img.decode();
    const canvas = Object.assign(document.createElement('canvas'), { width: w, height: h });
    canvas.getContext('2d').drawImage(img, 0, 0, w, h);
    return await new Promise((done, fail) => canvas.toBlob((b) => (b ? done(b) : fail(new Error('no PNG'))), 'image/png'));
  } finally {
    URL.revokeObjectURL(url);
  }
}

// Returns a file name made from a drawing's label, safe on every system.
function fileName(label, ext) {
  const base = label.replace(/[^\p{L}\p{N}^+().-]+/gu, '_').replace(/^_+|_+$/g, '').slice(0, 80);
  return (base || 'drawing') + '.' + ext;
}

// Saves blob as a download named name; returns nothing.
function save(blob, name) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 60_000);
}

// Returns a promise, settled once text is on the clipboard, or rejected
// when the browser allows neither the clipboard nor the copy command.
async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
    return;
  } catch {
    const area = Object.assign(document.createElement('textarea'), { value: text });
    area.setAttribute('readonly', '');
    area.className = 'vh';
    document.body.append(area);
    area.select();
    const ok = document.execCommand('copy');
    area.remove();
    if (!ok) throw new Error('no clipboard');
  }
}

// The menu's actions on drawing el, by the data-do of their item; each
// returns a promise of the sentence announced when it is done.
const ACTIONS = {
  copy: (el) => copyText(svgFile(el, 1).text).then(() => 'The SVG is copied.',
    () => 'This browser does not let the page copy; save the SVG instead.'),
  svg: async (el) => {
    save(new Blob([svgFile(el, 1).text], { type: 'image/svg+xml' }), fileName(labelOf(el), 'svg'));
    return 'The SVG is saved.';
  },
  png2: (el) => pngOf(el, 2).then((b) => { save(b, fileName(labelOf(el), 'png')); return 'The PNG is saved.'; }),
  png4: (el) => pngOf(el, 4).then((b) => { save(b, fileName(labelOf(el), 'png')); return 'The PNG is saved.'; }),
};

// Returns the markup of the menu's items for a drawing of size [w, h].
function itemsHTML([w, h]) {
  const png = SCALES.map((s) => html`<button type="button" role="menuitem" tabindex="-1" data-do="png${s}">Save PNG, ${w * s} × ${h * s} px</button>`);
  return html`<button type="button" role="menuitem" tabindex="-1" data-do="copy">Copy SVG</button><button type="button" role="menuitem" tabindex="-1" data-do="svg">Save SVG</button>${png}<button type="button" role="menuitemcheckbox" tabindex="-1" aria-checked="${String(clear)}" data-do="clear">Transparent background</button>`;
}

// Opens the menu under button b, its first item (or last) focused; returns nothing.
function openMenu(b, last = false) {
  closeMenu(false);
  opener = b;
  menu.innerHTML = itemsHTML(sizeOf(drawingOf(b)));
  b.parentElement.append(menu);
  menu.hidden = false;
  b.setAttribute('aria-expanded', 'true');
  const items = $$('[role^="menuitem"]', menu);
  (last ? items[items.length - 1] : items[0]).focus();
}

// Closes the menu, giving the focus back to its button when `refocus`;
// returns nothing.
function closeMenu(refocus) {
  if (!opener) return;
  const b = opener;
  opener = null;
  menu.hidden = true;
  b.setAttribute('aria-expanded', 'false');
  if (refocus && b.isConnected) b.focus();
}

// Runs the menu item `item`; returns nothing.
function choose(item) {
  if (item.dataset.do === 'clear') {
    clear = !clear;
    item.setAttribute('aria-checked', String(clear));
    return;
  }
  const el = drawingOf(opener);
  closeMenu(true);
  say.textContent = '';
  ACTIONS[item.dataset.do](el).then((text) => { say.textContent = text; },
    () => { say.textContent = 'The drawing could not be made into a picture here.'; });
}

// Key → the index of the item it moves to from item k of n (wrapping round).
const MENU_KEYS = {
  ArrowDown: (k, n) => (k + 1) % n,
  ArrowUp: (k, n) => (k + n - 1) % n,
  Home: () => 0,
  End: (k, n) => n - 1,
};

// Opens drawing el large in the dialog, with its name as the heading and
// the 3D model beside it where there is one (a copy that turns on its own,
// its description's id made unique); the focus comes back to button b when
// it closes. Returns nothing.
function zoom(el, b) {
  zoomOpener = b;
  $('#zoomTitle', dialog).textContent = labelOf(el);
  const copies = [el.cloneNode(true)];
  const model = el.parentElement && el.parentElement.querySelector('.m3d');
  if (model) {
    const m = model.cloneNode(true);
    for (const n of m.querySelectorAll('[id]')) n.id = 'zoom-' + n.id;
    for (const n of m.querySelectorAll('[aria-describedby]')) n.setAttribute('aria-describedby', 'zoom-' + n.getAttribute('aria-describedby'));
    copies.push(m);
  }
  $('.zbody', dialog).replaceChildren(...copies);
  dialog.showModal();
}

// Makes the dialog, the menu and the announcer, wires the tools and gives
// the drawings on the page, and every drawing shown later, their tools.
export function init() {
  document.body.insertAdjacentHTML('beforeend', String(html`<dialog id="zoomDlg" class="zoom" aria-labelledby="zoomTitle"><div class="zhead"><h2 id="zoomTitle"></h2><button type="button" class="btn" id="zoomClose">Close</button></div><div class="zbody"></div></dialog><div class="dmenu" role="menu" aria-label="Save or copy the drawing" hidden></div><p class="vh" id="drawSay" aria-live="polite"></p>`));
  dialog = $('#zoomDlg');
  menu = $('.dmenu');
  say = $('#drawSay');
  $('#zoomClose').addEventListener('click', () => dialog.close());
  // A click on the backdrop closes the dialog too; Escape closes it natively.
  dialog.addEventListener('click', (e) => { if (e.target === dialog) dialog.close(); });
  dialog.addEventListener('close', () => {
    $('.zbody', dialog).replaceChildren();
    if (zoomOpener && zoomOpener.isConnected) zoomOpener.focus();
    zoomOpener = null;
  });

  const main = $('main');
  main.addEventListener('click', (e) => {
    const b = e.target instanceof Element ? e.target.closest('.dtools > button') : null;
    if (b && b.matches('.dz')) zoom(drawingOf(b), b);
    else if (b && b.matches('.dm')) {
      e.stopPropagation();
      if (opener === b) closeMenu(true);
      else openMenu(b);
    }
  });
  main.addEventListener('keydown', (e) => {
    const b = e.target instanceof Element ? e.target.closest('.dtools > .dm') : null;
    if (!b || (e.key !== 'ArrowDown' && e.key !== 'ArrowUp')) return;
    e.preventDefault();
    openMenu(b, e.key === 'ArrowUp');
  });
  menu.addEventListener('click', (e) => {
    e.stopPropagation();
    const item = e.target.closest('[role^="menuitem"]');
    if (item) choose(item);
  });
  menu.addEventListener('keydown', (e) => {
    const items = $$('[role^="menuitem"]', menu);
    const k = items.indexOf(document.activeElement);
    if (e.key === 'Escape') {
      e.preventDefault();
      closeMenu(true);
    } else if (e.key === 'Tab') {
      closeMenu(false);
    } else if (MENU_KEYS[e.key] && k >= 0) {
      e.preventDefault();
      items[MENU_KEYS[e.key](k, items.length)].focus();
    }
  });
  menu.addEventListener('focusout', (e) => {
    if (opener && !menu.contains(e.relatedTarget) && e.relatedTarget !== opener) closeMenu(false);
  });
  document.addEventListener('click', () => closeMenu(false));

  decorate(main);
  new MutationObserver(() => decorate(main)).observe(main, { childList: true, subtree: true });
}
