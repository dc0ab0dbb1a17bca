// More examples view: the pane's formula buttons open the builder on their
// formula.

import { $$ } from './dom.js';
import { openInBuilder } from './builder.js';

// Wires the buttons. The input takes the focus, so a keyboard user lands
// where the result is; the page keeps its scroll position.
export function init() {
  $$('#pane-chains button[data-f]').forEach((b) => b.addEventListener('click', () => openInBuilder(b.dataset.f, { top: false })));
}
