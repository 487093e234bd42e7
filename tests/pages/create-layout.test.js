// The create page at the window's own default size and at a wide one: every
// control can be reached and pressed with the pointer, nothing lies beyond
// the right edge, and where the two columns fit the page is laid out as ever.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { ARTIFACTS } from './support/browser.js';
import { pageSession } from './support/session.js';

const NOTICE = 'Funcionalidade disponível apenas no app desktop.';

const session = pageSession();

const SIZES = [
  { width: 800, height: 600, columns: 1 },
  { width: 1280, height: 800, columns: 2 },
];

for (const size of SIZES) {
  test(`every control of the create page is reached and pressed at ${size.width} × ${size.height}`, async (t) => {
    const context = await session.browser.newContext({ viewport: { width: size.width, height: size.height },
      acceptDownloads: true });
    t.after(() => context.close());
    const page = await context.newPage();
    const dialogs = [];
    page.on('dialog', (dialog) => {
      dialogs.push(dialog.message());
      dialog.accept();
    });
    await page.goto(`${session.server.origin}/create/index.html`);
    await page.waitForFunction(() => document.querySelectorAll('#styleGrid .style-btn').length === 6 &&
      document.querySelectorAll('#paletteRow .palette-swatch').length === 14);

    const layout = await page.evaluate(() => {
      const box = (selector) => document.querySelector(selector).getBoundingClientRect();
      const previews = box('.preview-container');
      const panel = box('.controls-panel');
      return {
        overflowsRight: document.documentElement.scrollWidth > innerWidth,
        previewsInside: previews.left >= 0 && previews.right <= innerWidth,
        panelBeside: panel.left >= previews.right,
      };
    });
    assert.deepEqual(layout, { overflowsRight: false, previewsInside: true, panelBeside: size.columns === 2 });
    await page.screenshot({ path: fileURLToPath(new URL(`create-${size.width}x${size.height}.png`, ARTIFACTS)) });

    // Real pointer presses: each control is scrolled into view and clicked
    // at its centre, which must lie inside the window.
    const press = async (locator) => {
      await locator.scrollIntoViewIfNeeded();
      const box = await locator.boundingBox();
      assert.ok(box && box.x >= 0 && box.x + box.width <= size.width, 'the control lies inside the window');
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    };
    const active = (selector) => page.evaluate((s) =>
      [...document.querySelectorAll(s)].findIndex((el) => el.classList.contains('active')), selector);

    for (let i = 0; i < 6; i++) {
      await press(page.locator('#styleGrid .style-btn').nth(i));
      assert.equal(await active('#styleGrid .style-btn'), i);
    }
    for (let i = 0; i < 14; i++) {
      await press(page.locator('#paletteRow .palette-swatch').nth(i));
      assert.equal(await active('#paletteRow .palette-swatch'), i);
    }
    await press(page.locator('#btnLight'));
    assert.ok(await page.locator('#btnLight').evaluate((el) => el.classList.contains('active')));
    await press(page.locator('#btnDark'));
    assert.ok(await page.locator('#btnDark').evaluate((el) => el.classList.contains('active')));

    const preview = () => page.locator('#previewDesktop').evaluate((c) => c.toDataURL());
    const before = await preview();
    await press(page.locator('#btnShuffle'));
    assert.notEqual(await preview(), before, 'shuffle draws another seed');

    await press(page.locator('#btnApply'));
    for (let i = 0; i < 50 && dialogs.length === 0; i++) await page.waitForTimeout(20);
    assert.deepEqual(dialogs, [NOTICE]);

    for (const [button, name] of [['#btnDesktop', 'kavio-desktop-4k.png'], ['#btnMobile', 'kavio-iphone.png']]) {
      const [download] = await Promise.all([page.waitForEvent('download'), press(page.locator(button))]);
      assert.equal(download.suggestedFilename(), name);
    }
  });
}
