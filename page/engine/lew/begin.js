// KVH Lewis structure engine — single central atom (plus terminal OH groups), octet and formal-charge-minimised structures
// LEW: one strict-mode scope, run once after BAL. It opens here and closes in
// end.js; build.js, draw.js, ionic.js and shapes.js are its sections. It
// reads ELS, TXT (to quote user text), and BAL's parser once at load (for the
// shape table's examples); it holds nothing but constant tables, and every
// operation works on its arguments.
const LEW = (function () {
  'use strict';
