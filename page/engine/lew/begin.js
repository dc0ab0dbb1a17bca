// KVH Lewis structure engine — single central atom (plus terminal OH groups), octet and formal-charge-minimised structures
// LEW: one strict-mode scope, run once after BAL. It opens here and closes in
// end.js; build.js, draw.js and ionic.js are its sections. It reads only ELS
// and TXT (to quote and escape user text), holds nothing but constant
// tables, and every operation works on its arguments.
const LEW = (function () {
  'use strict';
