// The page's first script: puts the engines' public objects on the page,
// where the views' script and the page's own hooks read them.
import { BAL, ELS, LEW, TXT } from './index.js';

Object.assign(globalThis, { ELS, TXT, BAL, LEW });
