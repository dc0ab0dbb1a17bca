// Starts the views, once the engines (the page's first script) are on the
// page: main.js imports this module then. Importing a view changes
// nothing; its init() fills and wires its part of the page. ionic.js and
// molecule.js only make the builder's markup, and have nothing to start.
import * as builder from './builder.js';
import * as chains from './chains.js';
import * as eq from './eq.js';
import * as practice from './practice.js';
import * as model3d from './model3d.js';
import * as figures from './figures.js';
import * as look from './look.js';
import * as quiz from './quiz.js';
import * as shapes from './shapes.js';
import * as shell from './shell.js';

// The markup of the page as shipped, taken before any view changes it, so
// that the offline copy always starts fresh: first without the copies of
// the two script blocks that the starter ran (both have run by now).
for (const copy of document.querySelectorAll('script[data-run]')) copy.remove();
window.__SRC__ = document.documentElement.outerHTML;

model3d.init();
look.init();
chains.init();
builder.init();
eq.init();
practice.init();
quiz.init();
shapes.init();
figures.init();
// A pane's content is made on its first opening, the fragment's included:
// the quiz tab makes a quiz, the shapes tab fills its table.
const FIRST_OPEN = { quiz: quiz.startFirstQuiz, shapes: shapes.fill };
shell.init({ onOpen: (key) => { if (Object.hasOwn(FIRST_OPEN, key)) FIRST_OPEN[key](); } });
// A fragment that names a quiz (#quiz=1234) opens that quiz.
quiz.fromHash();

// The page's hook object: the tests' operations and the tab opener.
window.LW = { _t: { analyse: builder.analyse, QG: quiz.QG, QL: quiz.QL }, open: shell.openTab };
