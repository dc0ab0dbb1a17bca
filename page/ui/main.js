// The page's second script. The page's scripts are async modules, which
// browsers run in document order, so the engines are normally on the page
// already; should this script ever run first, the engines' script calls
// globalThis.__kvhStart once they are. Either way the views start (start.js,
// whose modules run only when it is imported) with the engines in place.
const start = () => import('./start.js');

if (globalThis.LEW) start();
else globalThis.__kvhStart = start;
