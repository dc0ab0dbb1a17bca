// Lint for the page's modules (the engines run anywhere and see no browser;
// the views see the browser and the engines' page globals; the starter sees
// the browser), the tests, the
// benchmarks and the scripts.
import js from '@eslint/js';
import globals from 'globals';

const strict = { 'no-undef': 'error', 'no-unused-vars': 'error' };

export default [
  { ignores: ['node_modules/**', 'build/**', 'build-*/**'] },
  js.configs.recommended,
  {
    files: ['page/engine/**/*.js'],
    languageOptions: { sourceType: 'module', ecmaVersion: 2022, globals: {} },
    rules: strict,
  },
  {
    files: ['page/ui/**/*.js'],
    languageOptions: {
      sourceType: 'module', ecmaVersion: 2022,
      globals: { ...globals.browser, ELS: 'readonly', TXT: 'readonly', BAL: 'readonly', LEW: 'readonly' },
    },
    rules: strict,
  },
  {
    // The page's starter sees the browser and nothing else.
    files: ['page/shell/**/*.js'],
    languageOptions: { sourceType: 'module', ecmaVersion: 2022, globals: { ...globals.browser } },
    rules: strict,
  },
  {
    files: ['**/*.mjs', 'eslint.config.js'],
    languageOptions: { sourceType: 'module', ecmaVersion: 2022, globals: { ...globals.node } },
    rules: strict,
  },
  {
    // Browser tests hand functions to the page, which run there.
    files: ['tests/page/**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
