// Small helpers every view uses: element look-ups and the page's hook object.

// The first element matching a selector, within root or the document.
export const $ = (sel, root) => (root || document).querySelector(sel);
// Every element matching a selector, as a list.
export const $$ = (sel, root) => Array.from((root || document).querySelectorAll(sel));
// Test hooks, exposed as window.LW._t; the views add their operations.
export const T = {};
// Set by the quiz view to a function that makes a quiz only while none has
// been made since load; openTab calls it on every opening of the quiz tab.
export const hooks = { startFirstQuiz: null };
