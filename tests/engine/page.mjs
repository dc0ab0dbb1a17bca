// Loads the first script of the assembled page into a fresh node:vm context,
// so engine tests exercise the shipped code and never a copy of it.
import fs from 'node:fs';
import vm from 'node:vm';
import { PAGE_FILE } from '../paths.mjs';

// Returns the texts of the page's two script blocks as shipped; throws when
// the page is missing.
export function scriptBlocks(file = PAGE_FILE) {
  const html = fs.readFileSync(file, 'utf8');
  const blocks = [...html.matchAll(/<script>\n([\s\S]*?)<\/script>/g)].map((m) => m[1]);
  if (blocks.length !== 2) throw new Error(`${file} has ${blocks.length} script blocks, not 2`);
  return blocks;
}

// Returns the engine source the page's first script runs. A packed page's
// first script is run as the page runs it, in a context with just the
// document calls its unpacker makes, and the source it hands to the new
// script element is returned.
export function firstScript(file = PAGE_FILE) {
  const [first] = scriptBlocks(file);
  if (!first.includes('__PAGE__')) return first;
  let src = null;
  const element = { remove() {} };
  const document = {
    createElement: () => element,
    head: { appendChild: (e) => ((src = e.text), e) },
  };
  vm.runInContext(first, vm.createContext({ TextDecoder, document }));
  if (typeof src !== 'string') throw new Error(`the first script of ${file} ran no engine`);
  return src;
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
