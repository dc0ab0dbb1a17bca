// Where the tests find the assembled page: $KVH_BUILD (a CMake build folder)
// or build/ in the checkout; $KVH_PAGE names another page file to test (the
// build's other form, such as page/packed/KVH_Lewis_Structures.html).
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
export const BUILD = path.resolve(process.env.KVH_BUILD || path.join(ROOT, 'build'));
export const PAGE_FILE = process.env.KVH_PAGE
  ? path.resolve(process.env.KVH_PAGE)
  : path.join(BUILD, 'page', 'KVH_Lewis_Structures.html');
// The two forms the build makes, whichever is shipped.
export const PLAIN_FILE = path.join(BUILD, 'page', 'plain', 'KVH_Lewis_Structures.html');
export const PACKED_FILE = path.join(BUILD, 'page', 'packed', 'KVH_Lewis_Structures.html');
