// Where the tests find the assembled page: $KVH_BUILD (a CMake build folder)
// or build/ in the checkout; $KVH_PAGE names another page file to test.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
export const BUILD = path.resolve(process.env.KVH_BUILD || path.join(ROOT, 'build'));
export const PAGE_FILE = process.env.KVH_PAGE
  ? path.resolve(process.env.KVH_PAGE)
  : path.join(BUILD, 'page', 'KVH_Lewis_Structures.html');
