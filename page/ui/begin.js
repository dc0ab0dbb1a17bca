// The user-interface script: wires the views, the tabs, fragment routing and
// the offline copy. The snapshot of the markup is taken first, before any
// view runs, so the offline copy always starts fresh.
window.__SRC__ = document.documentElement.outerHTML;
(function () {
  'use strict';
  // The first element matching a selector, within root or the document.
  const $ = (sel, root) => (root || document).querySelector(sel);
  // Every element matching a selector, as a list.
  const $$ = (sel, root) => Array.from((root || document).querySelectorAll(sel));
  // Test hooks, exposed as window.LW._t; the views add their operations.
  const T = {};
  // Set by the quiz view to a function that makes a quiz only while none has
  // been made since load; openTab calls it on every opening of the quiz tab.
  let startFirstQuiz = null;
