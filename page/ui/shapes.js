// VSEPR shapes view: the pane's table, one row per shape of the engine's
// table, with its sketch and an example button that opens the builder on
// that example. Uses lIn and show (builder) and goTab (shell).

import { $, $$ } from './dom.js';
import { esc, openInBuilder } from './builder.js';

// The column headings, which narrow screens repeat in front of each cell.
const shapeHeads = $$('#pane-shapes thead th').map((th) => esc(th.textContent));

// Returns the markup of one row of the shapes table. The roles keep the
// table's meaning where narrow screens lay its rows out as cards.
function shapeRowHTML(row) {
  const ex = BAL.fHTML(BAL.parseSpecies(row.ex));
  const angle = row.angle + (row.measured ? ' (' + row.measured + ' in ' + ex + ')' : '');
  const cells = [row.domains, row.bonded, row.lone, row.axe, row.electron, row.shape, angle, row.hyb,
    '<button class="exb" type="button" data-f="' + esc(row.ex) + '">' + ex + '</button>', LEW.sketch(row)];
  return '<tr role="row">' + cells.map((c, k) => '<td role="cell" data-label="' + shapeHeads[k] + '">' + c + '</td>').join('')
    + '</tr>';
}

// Fills the table and wires its example buttons: each shows its result in
// the builder, opened as its tab opens, with the keyboard focus in the
// input, since the clicked button is now hidden.
export function init() {
  const shapeRows = $('#shapeRows');
  shapeRows.innerHTML = LEW.SHAPES.map(shapeRowHTML).join('');
  $$('button.exb', shapeRows).forEach((b) => b.addEventListener('click', () => openInBuilder(b.dataset.f, { preventScroll: true })));
}
