// Element look-ups, for every view.

// Returns the first element matching a selector, within root or the document.
export const $ = (sel, root) => (root || document).querySelector(sel);
// Returns every element matching a selector, as a list.
export const $$ = (sel, root) => Array.from((root || document).querySelectorAll(sel));
