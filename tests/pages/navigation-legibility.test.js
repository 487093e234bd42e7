// The floating navigation pills stay legible over whatever lies beneath
// them: every icon state against its own background, measured on the
// rendered page over the lightest and the darkest catalogue picture, in both
// themes and at both window sizes; and the home page scrolled so that a
// section heading passes under the pills. Screenshots go to artifacts/ for a
// person to look at.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { ARTIFACTS } from './support/browser.js';
import { pageSession } from './support/session.js';

const session = pageSession();

const SIZES = [{ width: 800, height: 600 }, { width: 1280, height: 800 }];
const THEMES = ['dark', 'light'];
// WCAG's least contrast for the parts of a control a person must see.
const MIN_CONTRAST = 3;

const ICON_STATES = [
  { name: 'Home tab (active)', selector: '.nav-tab.active', group: '.nav-tabs', active: true },
  { name: 'Criar tab', selector: '.nav-tab:not(.active)', group: '.nav-tabs', active: false },
  { name: 'active theme button', selector: '.theme-tab.active', group: '.theme-tabs', active: true },
  { name: 'other theme button', selector: '.theme-tab:not(.active)', group: '.theme-tabs', active: false },
];

function luminance([r, g, b]) {
  const linear = (c) => {
    const s = c / 255;
    return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

function contrast(a, b) {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

async function openHome(t, { width, height }, theme) {
  const context = await session.browser.newContext({ viewport: { width, height } });
  t.after(() => context.close());
  await context.addInitScript((value) => localStorage.setItem('kavio-theme', value), theme);
  const page = await context.newPage();
  await page.goto(`${session.server.origin}/index.html`);
  await page.waitForSelector('#loadingOverlay.hidden', { state: 'attached' });
  // The overlay's fade and the theme's colour transitions run out first.
  await page.waitForTimeout(450);
  return page;
}

// The ids of the catalogue pictures whose top band, where the bar floats, is
// the lightest and the darkest.
async function extremePictures(page) {
  return page.evaluate(async () => {
    const { wallpapers } = await import('./scripts/catalogue.js');
    const { renderToCanvas } = await import('./scripts/home.js');
    const band = (wp) => {
      const data = renderToCanvas(wp, 320, 200).getContext('2d').getImageData(0, 0, 320, 40).data;
      let sum = 0;
      for (let i = 0; i < data.length; i += 4) sum += 0.2126 * data[i] + 0.7152 * data[i + 1] + 0.0722 * data[i + 2];
      return sum / (data.length / 4);
    };
    const ranked = wallpapers.map((wp) => ({ id: wp.id, light: band(wp) })).sort((a, b) => a.light - b.light);
    return { darkest: ranked[0].id, lightest: ranked.at(-1).id };
  });
}

// Puts the entry's picture in the hero, under the bar, as the page draws it.
async function showInHero(page, id) {
  await page.evaluate(async (entryId) => {
    const { wallpapers } = await import('./scripts/catalogue.js');
    const { renderToCanvas } = await import('./scripts/home.js');
    const hero = renderToCanvas(wallpapers.find((wp) => wp.id === entryId), 1920, 820);
    hero.style.cssText = 'width: 100%; height: 100%; object-fit: cover; display: block;';
    document.querySelector('#featuredHero canvas').replaceWith(hero);
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  }, id);
}

// What the page shows, as the screenshot has it: rgb of pixels in the box.
async function shownPixels(page, clip) {
  const png = await page.screenshot({ clip });
  return page.evaluate(async ({ data, width, height }) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const ctx = canvas.getContext('2d');
    ctx.drawImage(image, 0, 0);
    return Array.from(ctx.getImageData(0, 0, width, height).data);
  }, { data: png.toString('base64'), width: clip.width, height: clip.height });
}

// The median colour of the pixels of the box that lie outside `hole`.
async function backgroundAround(page, box, hole) {
  const clip = { x: Math.round(box.x), y: Math.round(box.y), width: Math.round(box.width),
    height: Math.round(box.height) };
  const data = await shownPixels(page, clip);
  const samples = [];
  for (let y = 0; y < clip.height; y++) {
    for (let x = 0; x < clip.width; x++) {
      const px = clip.x + x;
      const py = clip.y + y;
      if (px >= hole.x - 2 && px <= hole.x + hole.width + 2 && py >= hole.y - 2 && py <= hole.y + hole.height + 2) continue;
      const i = (y * clip.width + x) * 4;
      samples.push([data[i], data[i + 1], data[i + 2]]);
    }
  }
  samples.sort((a, b) => luminance(a) - luminance(b));
  return samples[samples.length >> 1];
}

function rgb(text) {
  return text.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
}

for (const size of SIZES) {
  for (const theme of THEMES) {
    test(`navigation icons stand out over the lightest and darkest pictures, ${theme} theme, ${size.width} × ${size.height}`,
      async (t) => {
        const page = await openHome(t, size, theme);
        const pictures = await extremePictures(page);
        for (const [shade, id] of Object.entries(pictures)) {
          await showInHero(page, id);
          await page.screenshot({ path: fileURLToPath(new URL(
            `navigation-${theme}-${size.width}x${size.height}-${shade}.png`, ARTIFACTS)), clip: { x: 0, y: 0,
            width: size.width, height: 120 } });
          // The pill group around each tab is what the inactive tab stands on.
          const groupBackground = {};
          for (const group of ['.nav-tabs', '.theme-tabs']) {
            const inactive = page.locator(`${group} :is(.nav-tab, .theme-tab):not(.active)`);
            groupBackground[group] = await backgroundAround(page, await inactive.boundingBox(),
              await inactive.locator('svg').boundingBox());
          }
          for (const state of ICON_STATES) {
            const button = page.locator(state.selector);
            const box = await button.boundingBox();
            const icon = await button.locator('svg').boundingBox();
            const iconColour = rgb(await button.evaluate((el) => getComputedStyle(el).color));
            const background = await backgroundAround(page, box, icon);
            const ratio = contrast(iconColour, background);
            assert.ok(ratio >= MIN_CONTRAST,
              `${state.name} over ${id}: icon ${iconColour} on ${background} is ${ratio.toFixed(2)}:1`);
            if (!state.active) continue;
            // The active tab is told from the pill it sits in by its edge.
            const group = state.group;
            const edge = await shownPixels(page, { x: Math.round(box.x + box.width / 2), y: Math.round(box.y) - 1,
              width: 1, height: 1 });
            const edgeRatio = Math.max(contrast(edge.slice(0, 3), groupBackground[group]),
              contrast(background, groupBackground[group]));
            assert.ok(edgeRatio >= MIN_CONTRAST,
              `${state.name} over ${id}: its edge ${edge.slice(0, 3)} on the pill ${groupBackground[group]} is ` +
              `${edgeRatio.toFixed(2)}:1`);
          }
        }
      });
  }
}

test('a section heading that scrolls under the pills leaves them legible', async (t) => {
  for (const theme of THEMES) {
    const page = await openHome(t, SIZES[0], theme);
    await page.evaluate(() => {
      document.querySelectorAll('.section-header')[1].scrollIntoView();
      document.scrollingElement.scrollTop -= 30;
    });
    await page.waitForTimeout(100);
    await page.screenshot({ path: fileURLToPath(new URL(`navigation-${theme}-800x600-scrolled.png`, ARTIFACTS)),
      clip: { x: 0, y: 0, width: 800, height: 120 } });
    // Under a pill the heading's letters are blurred into its background:
    // the backdrop filter is in force on both groups.
    const filters = await page.evaluate(() => ['.nav-tabs', '.theme-tabs'].map((s) => {
      const style = getComputedStyle(document.querySelector(s));
      return style.backdropFilter || style.webkitBackdropFilter;
    }));
    assert.deepEqual(filters, ['blur(20px)', 'blur(20px)']);
  }
});
