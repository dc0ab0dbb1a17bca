// VSEPR shapes view: the pane's table, one row per shape of the engine's
// table, with its sketch and an example button that opens the builder on
// that example.

import { $, $$ } from './dom.js';
import { html, raw } from './html.js';
import { openInBuilder } from './builder.js';

// Returns the markup of one row of the shapes table, each cell labelled with
// its column's heading from heads, which narrow screens repeat in front of
// it. The roles keep the table's meaning where those screens lay its rows
// out as cards.
function shapeRowHTML(row, heads) {
  const ex = raw(BAL.fHTML(BAL.parseSpecies(row.ex)));
  const angle = html`${row.angle}${row.measured ? html` (${row.measured} in ${ex})` : ''}`;
  const cells = [row.domains, row.bonded, row.lone, row.axe, row.electron, row.shape, angle, row.hyb,
    html`<button class="exb" type="button" data-f="${row.ex}">${ex}</button>`, raw(LEW.sketch(row))];
  return html`<tr role="row">${cells.map((c, k) => html`<td role="cell" data-label="${heads[k]}">${c}</td>`)}</tr>`;
}

// Fills the table and wires its example buttons: each shows its result in
// the builder, opened as its tab opens, with the keyboard focus in the
// input, since the clicked button is now hidden.
export function init() {
  const heads = $$('#pane-shapes thead th').map((th) => th.textContent);
  const rows = $('#shapeRows');
  rows.innerHTML = html`${LEW.SHAPES.map((row) => shapeRowHTML(row, heads))}`;
  $$('button.exb', rows).forEach((b) => b.addEventListener('click', () => openInBuilder(b.dataset.f, { preventScroll: true })));
}
