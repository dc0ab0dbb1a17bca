// The electron editor: a formula's skeleton (atoms where LEW.task lays
// them out, single bonds to start) on which the student places electrons.
// A bond clicked or tapped cycles none, single, double, triple; an atom
// clicked is selected, and the buttons add or remove a lone pair or an
// unpaired electron on it. From the keyboard the arrow keys move between
// atoms and bonds, 0 to 3 set a bond's order, L and Shift+L add and remove
// a lone pair and "." an unpaired electron. Every change is announced in a
// polite live region with the count of electrons placed (LEW.tally). The
// quiz mounts the same editor.

import { $, $$ } from './dom.js';
import { html } from './html.js';
import { count } from './text.js';

const SCALE = 1.6;    // drawing units (a bond 56) to editor units
const PAD = 44;       // room round the atoms for dots
const DOT = 24;       // atom to the middle of its dots
const GAP = 6;        // sideways offset of each dot of a pair
const BOND_WORD = ['no bond', 'single', 'double', 'triple'];
const KEY_HELP = 'Arrow keys move between atoms and bonds; 0, 1, 2 or 3 sets a bond; L adds a lone pair, Shift+L removes one, and . adds or removes an unpaired electron.';
let made = 0;

// Returns each atom's name as the editor says it: its symbol, numbered (O1,
// O2) when its element has other atoms.
export function names(atoms) {
  const seen = {};
  for (const a of atoms) seen[a.el] = (seen[a.el] || 0) + 1;
  const nth = {};
  return atoms.map((a) => {
    if (seen[a.el] < 2) return a.el;
    nth[a.el] = (nth[a.el] || 0) + 1;
    return a.el + nth[a.el];
  });
}

// Returns `n` directions (degrees) for an atom's dots, away from its bonds
// at `taken`: the right angles clear of every bond first, as dot
// structures are drawn, then the directions with the most room.
function dotDirections(taken, n) {
  const apart = (x, y) => Math.abs((((x - y) % 360) + 540) % 360 - 180);
  const room = (d) => Math.min(180, ...taken.map((t) => apart(d, t)));
  const all = [0, 90, 180, 270, 45, 135, 225, 315];
  const score = (d, k) => (room(d) >= 40 && k < 4 ? 200 : 0) + room(d);
  return all.map((d, k) => [d, score(d, k)]).sort((p, q) => q[1] - p[1]).slice(0, n).map(([d]) => d);
}

// Returns [cos, sin] of a direction in degrees.
const unit = (d) => [Math.cos((d * Math.PI) / 180), Math.sin((d * Math.PI) / 180)];

// Returns a number rounded to one decimal, as SVG text.
const fix = (v) => (Math.round(v * 10) / 10).toFixed(1);

/**
 * Mounts an editor for formula `text` in `host`; onChange(drawing) is
 * called after every change with the drawing as LEW.grade takes it.
 * Returns { drawing, mark, names, task } (the drawing now, the ringing of
 * atoms at fault, the atoms' names and the task) or throws the engines'
 * refusal of the formula.
 */
export function mount(host, text, onChange = () => {}) {
  const task = LEW.task(text);
  const id = 'ed' + ++made;
  const label = names(task.atoms);
  const atoms = task.atoms.map((a) => ({ el: a.el, lp: 0, odd: 0 }));
  const bonds = task.bonds.map((b) => ({ a: b.a, b: b.b, order: 1 }));
  const xs = task.atoms.map((a) => a.x * SCALE);
  const ys = task.atoms.map((a) => a.y * SCALE);
  const x0 = Math.min(...xs) - PAD, y0 = Math.min(...ys) - PAD;
  const W = Math.max(...xs) - x0 + PAD, H = Math.max(...ys) - y0 + PAD;
  // The items the arrow keys step through: atoms, then bonds.
  const items = [...atoms.map((_, i) => ['a', i]), ...bonds.map((_, k) => ['b', k])];
  let sel = task.centre ?? 0;
  // Atoms a check found at fault, ringed until the next change.
  let bad = new Set();

  host.innerHTML = html`<div class="ed">
<p class="edcount" id="${id}-count"></p>
<div class="edbox"><svg class="edsvg" viewBox="${fix(x0)} ${fix(y0)} ${fix(W)} ${fix(H)}" role="group" aria-label="Electron editor" aria-describedby="${id}-keys"></svg></div>
<div class="edtools" role="group" aria-label="Change the selected atom or bond">
<button type="button" class="btn" data-do="order0">No bond</button><button type="button" class="btn" data-do="order1">Single</button><button type="button" class="btn" data-do="order2">Double</button><button type="button" class="btn" data-do="order3">Triple</button>
<button type="button" class="btn" data-do="lp+">Add lone pair</button><button type="button" class="btn" data-do="lp-">Remove lone pair</button><button type="button" class="btn" data-do="odd">Unpaired electron</button>
</div>
<p class="muted small" id="${id}-keys">${KEY_HELP}</p>
<p class="vh" aria-live="polite" id="${id}-say"></p>
</div>`;
  const svg = $('svg', host);
  const say = $('#' + id + '-say', host);
  const counter = $('#' + id + '-count', host);

  // Returns the drawing as LEW.grade takes it.
  const drawing = () => ({ atoms: atoms.map((a) => ({ ...a })), bonds: bonds.map((b) => ({ ...b })) });
  // Returns "Placed 22 of 24 electrons."
  const placedText = () => 'Placed ' + LEW.tally(drawing()).placed + ' of ' + task.total + ' electrons.';
  // Returns what an atom or bond holds, as said and as its label.
  const atomText = (i, name = label[i]) => name + ': ' + count(atoms[i].lp, 'lone pair') + (atoms[i].odd ? ' and an unpaired electron' : '');
  // An atom's accessible name holds its symbol as a word of its own ("Cl 1",
  // said as "Cl1" is), so that the name contains the symbol it shows.
  const atomName = (i) => atomText(i, label[i].replace(/(\D)(\d+)$/, '$1 $2'));
  const bondText = (k) => 'Bond ' + label[bonds[k].a] + '–' + label[bonds[k].b] + ': ' + BOND_WORD[bonds[k].order];

  // Returns the markup of bond k: a wide clear line to hit, then its lines.
  const bondMarkup = (k) => {
    const b = bonds[k];
    const [ax, ay, bx, by] = [xs[b.a], ys[b.a], xs[b.b], ys[b.b]];
    const len = Math.hypot(bx - ax, by - ay) || 1;
    const [c, s] = [(bx - ax) / len, (by - ay) / len];
    const offs = b.order === 3 ? [-6, 0, 6] : b.order === 2 ? [-4, 4] : [0];
    const cut = 16;
    const lines = offs.map((o) => html`<line x1="${fix(ax + cut * c - o * s)}" y1="${fix(ay + cut * s + o * c)}" x2="${fix(bx - cut * c - o * s)}" y2="${fix(by - cut * s + o * c)}" class="${b.order ? 'edb' : 'edb none'}"/>`);
    return html`<g class="edi${sel === atoms.length + k ? ' sel' : ''}" id="${id}-b${k}" data-i="${atoms.length + k}" role="button" tabindex="${sel === atoms.length + k ? 0 : -1}" aria-label="${bondText(k)}"><line x1="${fix(ax)}" y1="${fix(ay)}" x2="${fix(bx)}" y2="${fix(by)}" class="edhit"/>${lines}</g>`;
  };

  // Returns the markup of atom i: a clear disc to hit, its symbol and its dots.
  const atomMarkup = (i) => {
    const a = atoms[i];
    const taken = [];
    for (const b of bonds) {
      if (!b.order || (b.a !== i && b.b !== i)) continue;
      const j = b.a === i ? b.b : b.a;
      taken.push((Math.atan2(ys[j] - ys[i], xs[j] - xs[i]) * 180) / Math.PI);
    }
    const dirs = dotDirections(taken, a.lp + a.odd);
    const dots = dirs.map((d, k) => {
      const [c, s] = unit(d);
      const cx = xs[i] + DOT * c, cy = ys[i] + DOT * s;
      if (k >= a.lp) return html`<circle cx="${fix(cx)}" cy="${fix(cy)}" r="3.2" class="edd odd"/>`;
      return html`<circle cx="${fix(cx - GAP * s)}" cy="${fix(cy + GAP * c)}" r="3.2" class="edd"/><circle cx="${fix(cx + GAP * s)}" cy="${fix(cy - GAP * c)}" r="3.2" class="edd"/>`;
    });
    return html`<g class="edi${sel === i ? ' sel' : ''}${bad.has(i) ? ' bad' : ''}" id="${id}-a${i}" data-i="${i}" role="button" tabindex="${sel === i ? 0 : -1}" aria-label="${atomName(i)}"><circle cx="${fix(xs[i])}" cy="${fix(ys[i])}" r="17" class="edring"/><text x="${fix(xs[i])}" y="${fix(ys[i])}" class="edat" text-anchor="middle" dominant-baseline="central">${a.el}</text>${dots}</g>`;
  };

  // Redraws the skeleton and the counter, keeping the focus on the
  // selected item when the editor had it; returns nothing.
  const render = () => {
    const had = svg.contains(document.activeElement);
    svg.innerHTML = html`${bonds.map((_, k) => bondMarkup(k))}${atoms.map((_, i) => atomMarkup(i))}`;
    counter.textContent = placedText();
    const isBond = sel >= atoms.length;
    for (const b of $$('[data-do]', host)) b.disabled = b.dataset.do.startsWith('order') ? !isBond : isBond;
    if (had) $('[tabindex="0"]', svg).focus();
  };

  // Makes one change to the selected item, announces it and tells onChange; returns nothing.
  const act = (what) => {
    const isBond = sel >= atoms.length;
    let said;
    if (isBond) {
      const b = bonds[sel - atoms.length];
      const m = /^order(\d)$/.exec(what);
      if (what === 'cycle') b.order = (b.order + 1) % 4;
      else if (m) b.order = Number(m[1]);
      else return;
      said = bondText(sel - atoms.length);
    } else {
      const a = atoms[sel];
      if (what === 'lp+' && a.lp < 4) a.lp++;
      else if (what === 'lp-' && a.lp > 0) a.lp--;
      else if (what === 'odd') a.odd = a.odd ? 0 : 1;
      else if (what !== 'lp+' && what !== 'lp-') return;
      said = atomText(sel);
    }
    bad = new Set();
    render();
    say.textContent = said + '. ' + placedText();
    onChange(drawing());
  };

  // Selects item k (an index into items) and focuses it; returns nothing.
  const select = (k) => {
    sel = (k + items.length) % items.length;
    render();
    $('[tabindex="0"]', svg).focus();
  };

  svg.addEventListener('click', (e) => {
    const g = e.target.closest('[data-i]');
    if (!g) return;
    const k = Number(g.dataset.i);
    if (k >= atoms.length) {
      sel = k;
      act('cycle');
      $('[tabindex="0"]', svg).focus();
    } else {
      select(k);
    }
  });
  svg.addEventListener('keydown', (e) => {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    const move = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }[e.key];
    let what = null;
    if (move) {
      e.preventDefault();
      select(sel + move);
      return;
    }
    if (/^[0-3]$/.test(e.key)) what = 'order' + e.key;
    else if (e.key === 'l') what = 'lp+';
    else if (e.key === 'L') what = e.shiftKey ? 'lp-' : 'lp+';
    else if (e.key === '.') what = 'odd';
    else if (e.key === 'Enter' || e.key === ' ') what = sel >= atoms.length ? 'cycle' : null;
    if (!what) return;
    e.preventDefault();
    act(what);
  });
  $('.edtools', host).addEventListener('click', (e) => {
    const b = e.target.closest('[data-do]');
    if (b) act(b.dataset.do);
  });
  // Rings the atoms of `indices` as at fault until the next change; returns nothing.
  const mark = (indices) => {
    bad = new Set(indices);
    render();
  };
  render();
  return { drawing, mark, names: label, task };
}
