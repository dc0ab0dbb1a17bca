// Lint for the page's two scripts (linted as assembled, since their sources
// are sections of one scope), the unpacker that leads a packed page, the
// tests and the benchmarks.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['page/**', 'node_modules/**'] },
  js.configs.recommended,
  {
    files: ['**/page/engine.js'],
    languageOptions: { sourceType: 'script', ecmaVersion: 2022, globals: {} },
    rules: { 'no-undef': 'error', 'no-unused-vars': ['error', { vars: 'local' }] },
  },
  {
    files: ['**/page/unpack.js'],
    languageOptions: { sourceType: 'script', ecmaVersion: 2022, globals: { ...globals.browser } },
    rules: { 'no-undef': 'error', 'no-unused-vars': ['error', { vars: 'local' }] },
  },
  {
    files: ['**/page/ui.js'],
    languageOptions: {
      sourceType: 'script', ecmaVersion: 2022,
      globals: { ...globals.browser, ELS: 'readonly', TXT: 'readonly', BAL: 'readonly', LEW: 'readonly' },
    },
    rules: { 'no-undef': 'error', 'no-unused-vars': ['error', { vars: 'local' }] },
  },
  {
    files: ['**/*.mjs', 'eslint.config.js'],
    languageOptions: { sourceType: 'module', ecmaVersion: 2022, globals: { ...globals.node } },
    rules: { 'no-undef': 'error', 'no-unused-vars': 'error' },
  },
  {
    // Browser tests hand functions to the page, which run there.
    files: ['tests/page/**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
