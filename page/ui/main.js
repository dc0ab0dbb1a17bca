// The page's second script. The page's starter runs both scripts as async
// modules once the document is parsed, in no set order: when the engines
// are not on the page yet, the engines' script calls globalThis.__kvhStart
// once they are. Either way the views start (start.js, whose modules run
// only when it is imported) with the engines in place.
const start = () => import('./start.js');

if (globalThis.LEW) start();
else globalThis.__kvhStart = start;
