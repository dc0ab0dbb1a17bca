// VSEPR shapes view: the pane's table, one row per shape of the engine's
// table, with its sketch and an example button that opens the builder on
// that example. A row's AXₘEₙ links to it ("#shapes=AX2E2"): the link, or
// the builder's, marks the row and brings it into view.

import { $, $$ } from './dom.js';
import { html, raw } from './html.js';
import { openInBuilder } from './builder.js';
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
    html`<button class="exb" type="button" data-f="${row.ex}">${ex}</button>`, raw(LEW.sketch(row))];
  return html`<tr role="row" data-row="${key}">${cells.map((c, k) => html`<td role="cell" data-label="${heads[k]}">${c}</td>`)}</tr>`;
}

// Fills the table and wires its example buttons: each shows its result in
// the builder, opened as its tab opens, with the keyboard focus in the
// input, since the clicked button is now hidden.
export function init() {
  const heads = $$('#pane-shapes thead th').map((th) => th.textContent);
  const rows = $('#shapeRows');
  rows.innerHTML = html`${LEW.SHAPES.map((row) => shapeRowHTML(row, heads))}`;
  $$('button.exb', rows).forEach((b) => b.addEventListener('click', () => openInBuilder(b.dataset.f, { preventScroll: true })));
  route('shapes', { restore: markRow, value: () => $('tr.on', rows)?.dataset.row });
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
