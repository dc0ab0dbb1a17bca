// Skeleton searches finished off the keystroke. A several-centre formula
// whose quick search runs out of budget is searched in full by a worker
// made from the page's own first script block (the engines, which never touch the
// page), so typing never waits for it; where no worker can be made, the
// search runs on the main thread once the current keystroke is answered.
// Only the newest request matters: a newer one ends the older search.

// The worker, while one is running a search, and the request it is on.
let worker = null;
let current = null;
// Set once a worker could not be made or failed, so later searches run here.
let noWorker = false;

// Returns the outcome of a full search for text: { r } (LEW.structure's
// record) or { message, hint } (its refusal, with any ion hint).
function searchHere(text) {
  try {
    return { r: LEW.structure(text) };
  } catch (e) {
    return { message: String(e && e.message ? e.message : e), hint: (e && e.hint) || null };
  }
}

// Returns a new worker holding the engines and answering each formula text
// with its outcome; throws when the browser will not make one.
function makeWorker() {
  const engines = document.getElementById('kvh-engines').text;
  const answer = '\n;onmessage = (e) => { let out; try { out = { r: LEW.structure(e.data) }; }'
    + ' catch (err) { out = { message: String(err && err.message ? err.message : err), hint: (err && err.hint) || null }; } postMessage(out); };\n';
  const url = URL.createObjectURL(new Blob([engines, answer], { type: 'text/javascript' }));
  try {
    return new Worker(url);
  } finally {
    // The worker has fetched its script by the time it answers; a later
    // revoke would keep the text for the page's whole life.
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }
}

// Ends the search under way, if any; returns nothing.
function stop() {
  if (worker) worker.terminate();
  worker = null;
  current = null;
}

// Searches text in full off the keystroke and calls done(outcome) with
// { r } (the record) or { message, hint } (the refusal), unless a newer
// request came first. Returns nothing.
export function searchLater(text, done) {
  stop();
  const request = { text, done };
  current = request;
  if (!noWorker) {
    try {
      worker = makeWorker();
      worker.onmessage = (e) => {
        if (current !== request) return;
        stop();
        done(e.data);
      };
      worker.onerror = () => {
        if (current !== request) return;
        stop();
        noWorker = true;
        setTimeout(() => { if (!current) done(searchHere(text)); }, 0);
      };
      worker.postMessage(text);
      return;
    } catch {
      noWorker = true;
      worker = null;
    }
  }
  setTimeout(() => {
    if (current !== request) return;
    current = null;
    done(searchHere(text));
  }, 0);
}

// Ends any search under way, for text that no longer needs one; returns nothing.
export const cancelLater = stop;
