// The page's second script: the views, started in order once the engines
// (the first script) are on the page.
import './snapshot.js';
import './ionic.js';
import './molecule.js';
import './builder.js';
import './eq.js';
import './quiz.js';
import './shapes.js';
import { openTab } from './shell.js';
import { T } from './dom.js';

// The page's hook object.
window.LW = { _t: T, open: openTab };
