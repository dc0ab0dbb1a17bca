// LEW: the Lewis structure engine. One strict-mode scope, run once after BAL.
// It opens here and closes in end.js; build.js and draw.js are its sections.
const LEW = (function () {
  'use strict';
