// Loads the first script of the assembled page into a fresh node:vm context,
// so engine tests exercise the shipped code and never a copy of it.
import fs from 'node:fs';
import vm from 'node:vm';
import { PAGE_FILE } from '../paths.mjs';

// Returns the text of the page's first script; throws when the page is missing.
export function firstScript(file = PAGE_FILE) {
  const html = fs.readFileSync(file, 'utf8');
  const m = /<script>\n([\s\S]*?)<\/script>/.exec(html);
  if (!m) throw new Error(`no script in ${file}`);
  return m[1];
}

// Returns { ELS, BAL, LEW, run } from a fresh context holding the first script;
// run(code) evaluates more code in that context (its top-level constants
// are lexical, so they are reached through code, not as properties).
export function loadEngines(file = PAGE_FILE) {
  const ctx = vm.createContext({});
  vm.runInContext(firstScript(file), ctx, { filename: 'engine.js' });
  const run = (code) => vm.runInContext(code, ctx);
  const pick = (name) => run(`typeof ${name} === 'undefined' ? undefined : ${name}`);
  return { ELS: pick('ELS'), BAL: pick('BAL'), LEW: pick('LEW'), run };
}

// Returns a copy of an engine value made in this realm, so deepStrictEqual
// compares contents rather than the other context's prototypes.
export const plain = (x) => structuredClone(x);
