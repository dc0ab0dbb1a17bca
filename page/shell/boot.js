// The page's starter, its last script. The engines and the views wait in the
// head as two inert blocks (#kvh-engines, #kvh-views) that the browser only
// reads while it parses, so the page is parsed and ready without compiling
// them. Once the document is parsed, this makes each block a module script
// of its own: the browser compiles and runs them as async scripts, which the
// load event waits for. They may run in either order (the views start once
// the engines are on the page, see page/ui/main.js); the views take the two
// copies out again before the page's snapshot (page/ui/start.js).

// Puts each block on the page as a module script; returns nothing.
function run() {
  for (const id of ['kvh-engines', 'kvh-views']) {
    const script = document.createElement('script');
    script.type = 'module';
    script.dataset.run = '';
    script.text = document.getElementById(id).text;
    document.head.append(script);
  }
}

// Async, this normally runs once parsing is done; should it run sooner, the
// blocks start when the document is parsed, still before the load event.
if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', run, { once: true });
else run();
