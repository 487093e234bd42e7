// ESLint (flat config): @eslint/js's recommended rules, which find faults
// (undefined names, unreachable code, unused variables, duplicate keys...),
// and no formatting rules. Run by `bash scripts/test.sh lint`.
import js from '@eslint/js';
import { defineConfig } from 'eslint/config';
import globals from 'globals';

export default defineConfig([
  {
    ignores: ['build*/', 'node_modules/', 'artifacts/'],
  },
  js.configs.recommended,
  {
    languageOptions: {
      ecmaVersion: 'latest',
      sourceType: 'module',
    },
    rules: {
      // `const { dropped, ...rest } = value` is how a key is left out of a copy.
      'no-unused-vars': ['error', { ignoreRestSiblings: true }],
    },
  },
  // The pages' scripts run in the browser (Chromium or the host's web view).
  // The engine also runs as a module worker and reaches the worker's own
  // globals through globalThis.
  {
    files: ['web/**/*.js', 'bench/patterns-bench-page.js'],
    languageOptions: { globals: globals.browser },
  },
  // The shells' start scripts: classic scripts the host runs in its pages.
  {
    files: ['host/**/*.js'],
    languageOptions: { sourceType: 'script', globals: globals.browser },
  },
  // The installer test asks Windows Installer through Windows Script Host
  // (cscript under Wine), whose script has only its own two globals.
  {
    files: ['host/platform/windows/package/tests/*.js'],
    languageOptions: { sourceType: 'script', globals: { ActiveXObject: 'readonly', WScript: 'readonly' } },
  },
  // Benchmarks and tests run in Node.
  {
    files: ['bench/**/*.mjs', 'tests/**/*.js'],
    languageOptions: { globals: globals.node },
  },
  // Those that drive Chromium also hand functions to the page
  // (page.evaluate), which run there with the browser's globals.
  {
    files: ['bench/*chromium*.mjs', 'tests/pages/**/*.js'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
]);
