// WCAG 2 A/AA check of every page in both themes with axe-core, injected into
// the page as the browser loaded it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { pageSession } from './support/session.js';
import { PAGES, openPage } from './support/pages.js';

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
const THEMES = ['dark', 'light'];

const session = pageSession();

for (const spec of PAGES) {
  for (const theme of THEMES) {
    test(`${spec.name} page, ${theme} theme: no WCAG 2 A/AA violation`, async (t) => {
      const page = await openPage(t, session.browser, session.server.origin, spec, theme);
      // The theme really took: pages with theme buttons mark the stored one.
      const marked = await page.evaluate(() => {
        const light = document.getElementById('themeLight');
        return light ? (light.classList.contains('active') ? 'light' : 'dark') : null;
      });
      if (marked !== null) assert.equal(marked, theme);

      await page.addScriptTag({ path: AXE });
      const result = await page.evaluate((tags) => window.axe.run(document, {
        runOnly: { type: 'tag', values: tags },
      }), TAGS);
      const violations = result.violations.map((v) => ({
        rule: v.id, nodes: v.nodes.map((n) => n.target.join(' ')),
      }));
      assert.deepEqual(violations, []);
      // Every page has buttons and links, so their naming rules must have run and passed.
      const passed = result.passes.map((p) => p.id);
      for (const rule of ['button-name', 'link-name']) assert.ok(passed.includes(rule), rule);
      assert.deepEqual(page.errors, []);
    });
  }
}
