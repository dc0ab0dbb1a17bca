// VSEPR shapes view: the pane's table, one row per shape of the engine's
// table, with a rotatable model of a central atom A with its X atoms and
// lone pairs, the row's angle under it, and an example button that opens
// the builder on that example. A row's AXₘEₙ links to it ("#shapes=AX2E2"):
// the link, or the builder's, marks the row and brings it into view.

import { $, $$ } from './dom.js';
import { html, raw } from './html.js';
import { openInBuilder } from './builder.js';
import { modelHTML, switchesHTML } from './model3d.js';

// Counting words for the models' descriptions.
const WORDS = ['no', 'one', 'two', 'three', 'four', 'five', 'six', 'seven'];

// Returns the markup of a row's model: a central atom A holding the row's
// lone pairs, bonded to its X atoms, with the row's angle under it.
function rowModel(row) {
  const atoms = [{ el: 'A', lp: row.lone, odd: 0, fc: 0 }];
  const bonds = [];
  for (let k = 1; k <= row.bonded; k++) {
    atoms.push({ el: 'X', lp: 0, odd: 0, fc: 0 });
    bonds.push({ a: 0, b: k, order: 1 });
  }
  const angle = row.measured || row.angle;
  const words = 'A central atom A with ' + WORDS[row.bonded] + ' bonded atoms X'
    + (row.lone ? ' and ' + WORDS[row.lone] + (row.lone > 1 ? ' lone pairs' : ' lone pair') : '')
    + ': ' + row.shape + ' (' + row.axe + '), ' + angle + '.';
  const md = LEW.model({ atoms, bonds, charge: 0 });
  return html`${modelHTML(md, '3D model of the ' + row.shape + ' shape', words, null, true)}<p class="m3d-cap">${angle}</p>`;
}
import { route } from './shell.js';
import { rowKey } from './text.js';

// Returns the markup of one row of the shapes table, each cell labelled with
// its column's heading from heads, which narrow screens repeat in front of
// it. The roles keep the table's meaning where those screens lay its rows
// out as cards.
function shapeRowHTML(row, heads) {
  const ex = raw(BAL.fHTML(BAL.parseSpecies(row.ex)));
  const angle = html`${row.angle}${row.measured ? html` (${row.measured} in ${ex})` : ''}`;
  const key = rowKey(row);
  const cells = [row.domains, row.bonded, row.lone, html`<a href="#shapes=${key}" class="golink" data-tab="shapes">${row.axe}</a>`, row.electron, row.shape, angle, row.hyb,
    html`<button class="exb" type="button" data-f="${row.ex}">${ex}</button>`, rowModel(row)];
  return html`<tr role="row" data-row="${key}">${cells.map((c, k) => html`<td role="cell" data-label="${heads[k]}">${c}</td>`)}</tr>`;
}

// Fills the table's rows (each with its rotatable model) the first time
// its pane is shown, and wires their buttons: an example opens in the
// builder, which takes the focus in its input, since the clicked button is
// now hidden. Later calls do nothing. Returns nothing.
export function fill() {
  const rows = $('#shapeRows');
  if (rows.children.length) return;
  const heads = $$('#pane-shapes thead th').map((th) => th.textContent);
  rows.innerHTML = html`${LEW.SHAPES.map((row) => shapeRowHTML(row, heads))}`;
  rows.closest('table').insertAdjacentHTML('beforebegin', String(switchesHTML(false)));
  $$('button.exb', rows).forEach((b) => b.addEventListener('click', () => openInBuilder(b.dataset.f, { preventScroll: true })));
}

// Keeps the marked row in the address; the table itself is filled when
// first shown (fill). Returns nothing.
export function init() {
  route('shapes', {
    restore: (key) => { fill(); markRow(key); },
    value: () => $('#shapeRows tr.on')?.dataset.row,
  });
}

// Marks the row of key (as rowKey writes it) and scrolls it into view once
// its pane shows; a key of no row, or none, marks none. Returns nothing.
function markRow(key) {
  let on = null;
  for (const tr of $$('#shapeRows tr')) {
    const hit = tr.dataset.row === key;
    tr.classList.toggle('on', hit);
    if (hit) { tr.setAttribute('aria-current', 'true'); on = tr; } else tr.removeAttribute('aria-current');
  }
  if (on) requestAnimationFrame(() => on.scrollIntoView({ block: 'center', behavior: 'instant' }));
}
