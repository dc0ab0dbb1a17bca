// The page's first script: puts the engines' public objects on the page,
// where the views' script and the page's own hooks read them. The page's
// starter runs both scripts as async modules, in no set order; should the
// views' script run first, it leaves its start in globalThis.__kvhStart,
// called here once the engines are on the page.
import { BAL, ELS, LEW, TXT } from './index.js';

Object.assign(globalThis, { ELS, TXT, BAL, LEW });
if (typeof globalThis.__kvhStart === 'function') globalThis.__kvhStart();
