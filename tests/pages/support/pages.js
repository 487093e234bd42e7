// The three documents as the accessibility and keyboard tests open them: the
// address, and when the page's module has finished building what it shows.
import { wallpapers } from '../../../web/scripts/catalogue.js';

export const VIEWER_ENTRY = wallpapers[0];

export const PAGES = [
  {
    name: 'home',
    path: '/index.html',
    ready: (page) => page.waitForSelector('#loadingOverlay.hidden', { state: 'attached' }),
  },
  {
    name: 'create',
    path: '/create/index.html',
    ready: (page) => page.waitForFunction(() => document.querySelectorAll('#paletteRow .palette-swatch').length > 0),
  },
  {
    name: 'viewer',
    path: `/wallpaper/index.html?id=${VIEWER_ENTRY.id}`,
    ready: (page) => page.waitForFunction(() => document.title !== 'KAVIO — Wallpaper'),
  },
];

// A fresh context at 1280 × 800 with the theme stored before the page runs;
// resolves with the page once it is ready.
export async function openPage(t, browser, origin, spec, theme = 'dark') {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  t.after(() => context.close());
  await context.addInitScript((value) => localStorage.setItem('kavio-theme', value), theme);
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(origin + spec.path);
  await spec.ready(page);
  return page;
}
