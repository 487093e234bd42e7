// The create page in headless Chromium: initial state, controls and their
// marks, previews and thumbnails, downloads, the apply flow and the theme.
/* global btnApply, btnDark, btnLight, previewDesktop, previewMobile -- the page's elements by id, in page.evaluate */
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { launchBrowser, ARTIFACTS } from './support/browser.js';
import { startServer } from './support/server.js';

const SET_LABEL = 'Definir Papel de Parede';
const NOTICE = 'Funcionalidade disponível apenas no app desktop.';
const PATTERN_LABELS = ['Colinas', 'Onda', 'Dunas', 'Montanhas', 'Arcos', 'Deserto'];
// A Tuesday morning, so the clocks on the previews are the same in every draw.
const FIXED_TIME = new Date(2024, 2, 5, 9, 5);

let browser;
let server;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// The page's random source hands out these values in turn (seed 4711, then 99999).
function scriptRandom() {
  const values = [0.4711, 0.99999999, 0.12345];
  Math.random = () => values.shift() ?? 0.5;
}

async function openCreate(t, { init = [], fakeTimers = false } = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, acceptDownloads: true });
  t.after(() => context.close());
  await context.addInitScript(scriptRandom);
  for (const script of init) await context.addInitScript(script);
  const page = await context.newPage();
  const dialogs = [];
  page.on('dialog', (dialog) => {
    dialogs.push(dialog.message());
    dialog.accept();
  });
  if (fakeTimers) await page.clock.install({ time: FIXED_TIME });
  else await page.clock.setFixedTime(FIXED_TIME);
  await page.goto(`${server.origin}/create/index.html`);
  await page.waitForFunction(() => document.querySelectorAll('#styleGrid canvas').length === 6);
  return { context, page, dialogs };
}

function pngSize(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10], 'PNG signature');
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  return { width: view.getUint32(16), height: view.getUint32(20) };
}

// Polls from the Node side: the page's own timers may be frozen by a fake clock.
async function until(page, fn) {
  for (let i = 0; i < 300; i += 1) {
    if (await page.evaluate(fn)) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`condition never held: ${fn}`);
}

// Which element of each group is marked, as indices (-1 none, -2 several).
function marks(page) {
  return page.evaluate(() => {
    const which = (els) => {
      const on = [...els].flatMap((el, i) => (el.classList.contains('active') ? [i] : []));
      return on.length === 1 ? on[0] : on.length === 0 ? -1 : -2;
    };
    return {
      pattern: which(document.querySelectorAll('#styleGrid .style-btn')),
      palette: which(document.querySelectorAll('#paletteRow .palette-swatch')),
      mode: which([btnDark, btnLight]),
    };
  });
}

// Compares every canvas of the page with a fresh drawing of what it should show.
function canvasesMatch(page, state) {
  return page.evaluate(async ({ pattern, palette, seed, inverted }) => {
    const { drawPattern, drawClockOverlay } = await import('../scripts/engine.js');
    const fresh = (w, h, draw) => {
      const canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      draw(canvas.getContext('2d'));
      return canvas.toDataURL();
    };
    const preview = (w, h, type) => fresh(w, h, (ctx) => {
      drawPattern(ctx, w, h, pattern, palette, seed, inverted);
      drawClockOverlay(ctx, w, h, type, palette, inverted);
    });
    const thumbs = [...document.querySelectorAll('#styleGrid canvas')];
    return {
      thumbnails: thumbs.map((c, i) => c.width === 120 && c.height === 75
        && c.toDataURL() === fresh(120, 75, (ctx) => drawPattern(ctx, 120, 75, i, 0, 42, false))),
      desktop: previewDesktop.toDataURL() === preview(640, 360, 'desktop'),
      mobile: previewMobile.toDataURL() === preview(145, 314, 'mobile'),
    };
  }, state);
}

const ALL_MATCH = { thumbnails: [true, true, true, true, true, true], desktop: true, mobile: true };

test('starts on Colinas, Charcoal and dark with a seed below 10000', async (t) => {
  const { page } = await openCreate(t);
  assert.deepEqual(await marks(page), { pattern: 0, palette: 0, mode: 0 });
  const controls = await page.evaluate(() => ({
    patterns: [...document.querySelectorAll('#styleGrid .style-btn')].map((b) => b.title),
    swatches: [...document.querySelectorAll('#paletteRow .palette-swatch')].map((b) => [b.title, b.style.backgroundColor]),
    home: document.querySelector('nav .nav-tab[title="Home"]').href,
    criar: document.querySelector('nav .nav-tab.active').href,
  }));
  assert.deepEqual(controls.patterns, PATTERN_LABELS);
  assert.equal(controls.swatches.length, 14);
  assert.deepEqual(controls.swatches[0], ['Charcoal', 'rgb(115, 115, 115)']);
  assert.deepEqual(controls.swatches[13], ['Blood Moon', 'rgb(107, 0, 0)']);
  assert.deepEqual([controls.home, controls.criar], [`${server.origin}/index.html`, `${server.origin}/create/index.html`]);
  assert.deepEqual(await canvasesMatch(page, { pattern: 0, palette: 0, seed: 4711, inverted: false }), ALL_MATCH);
  await page.screenshot({ path: fileURLToPath(new URL('create.png', ARTIFACTS)) });
});

test('each control moves its group\'s one mark and redraws only the previews', async (t) => {
  const { page } = await openCreate(t);
  const presses = [
    { press: '#styleGrid .style-btn >> nth=3', state: { pattern: 3, palette: 0, seed: 4711, inverted: false }, marks: { pattern: 3, palette: 0, mode: 0 } },
    { press: '#paletteRow .palette-swatch >> nth=13', state: { pattern: 3, palette: 13, seed: 4711, inverted: false }, marks: { pattern: 3, palette: 13, mode: 0 } },
    { press: '#btnLight', state: { pattern: 3, palette: 13, seed: 4711, inverted: true }, marks: { pattern: 3, palette: 13, mode: 1 } },
    { press: '#btnShuffle', state: { pattern: 3, palette: 13, seed: 99999, inverted: true }, marks: { pattern: 3, palette: 13, mode: 1 } },
    { press: '#btnLight', state: { pattern: 3, palette: 13, seed: 99999, inverted: true }, marks: { pattern: 3, palette: 13, mode: 1 } },
    { press: '#styleGrid .style-btn >> nth=5', state: { pattern: 5, palette: 13, seed: 99999, inverted: true }, marks: { pattern: 5, palette: 13, mode: 1 } },
    { press: '#paletteRow .palette-swatch >> nth=7', state: { pattern: 5, palette: 7, seed: 99999, inverted: true }, marks: { pattern: 5, palette: 7, mode: 1 } },
    { press: '#btnDark', state: { pattern: 5, palette: 7, seed: 99999, inverted: false }, marks: { pattern: 5, palette: 7, mode: 0 } },
    { press: '#btnShuffle', state: { pattern: 5, palette: 7, seed: 12345, inverted: false }, marks: { pattern: 5, palette: 7, mode: 0 } },
  ];
  for (const step of presses) {
    await page.click(step.press);
    assert.deepEqual(await marks(page), step.marks, step.press);
    assert.deepEqual(await canvasesMatch(page, step.state), ALL_MATCH, step.press);
  }
});

test('without the bridge apply shows the notice and keeps its text and icon', async (t) => {
  const { page, dialogs } = await openCreate(t);
  const before = await page.$eval('#btnApply', (b) => b.innerHTML);
  await page.click('#btnApply');
  await until(page, () => true);
  assert.deepEqual(dialogs, [NOTICE]);
  assert.equal(await page.$eval('#btnApply', (b) => b.innerHTML), before);
  assert.equal(await page.$eval('#btnApply', (b) => b.disabled), false);
});

test('the download buttons save full-size PNGs under fixed names', async (t) => {
  const { page } = await openCreate(t);
  await page.click('#btnLight');
  const buttons = [
    { button: '#btnDesktop', name: 'kavio-desktop-4k.png', size: { width: 3840, height: 2160 } },
    { button: '#btnMobile', name: 'kavio-iphone.png', size: { width: 1290, height: 2796 } },
  ];
  for (const b of buttons) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click(b.button)]);
    assert.equal(download.suggestedFilename(), b.name);
    assert.deepEqual(pngSize(await readFile(await download.path())), b.size, b.name);
  }
});

// A stand-in for the host's bridge: records each call and lets the test settle it.
function installFakeBridge() {
  window.bridgeCalls = [];
  window.hostBridge = {
    invoke(command, args) {
      window.bridgeCalls.push({
        command,
        filename: args.filename,
        isArray: Array.isArray(args.bytes),
        head: args.bytes.slice(0, 24),
      });
      return new Promise((resolve, reject) => { window.settleBridge = { resolve, reject }; });
    },
  };
}

const applyState = (page) => page.$eval('#btnApply', (b) => ({ html: b.innerHTML, disabled: b.disabled }));

test('apply sends the composition of the press and runs through its states', async (t) => {
  for (const outcome of ['resolve', 'reject']) {
    const { page, dialogs } = await openCreate(t, { init: [installFakeBridge], fakeTimers: true });
    await page.clock.pauseAt(FIXED_TIME.getTime() + 60_000);

    await page.click('#btnApply');
    assert.deepEqual(await applyState(page), { html: 'Aplicando...', disabled: true });
    // A change made meanwhile touches the previews, not the picture being applied.
    await page.click('#btnShuffle');
    await page.clock.runFor(100);
    await until(page, () => window.bridgeCalls.length === 1);
    const [call] = await page.evaluate(() => window.bridgeCalls);
    assert.deepEqual([call.command, call.filename, call.isArray], ['set_wallpaper', 'kavio-custom-4711.png', true]);
    assert.deepEqual(pngSize(Uint8Array.from(call.head)), { width: 3840, height: 2160 });

    await page.clock.runFor(10_000);
    assert.deepEqual(await applyState(page), { html: 'Aplicando...', disabled: true }, 'waits for the command');

    if (outcome === 'reject') {
      await page.evaluate(() => window.settleBridge.reject('Falha ao definir (os error 2)'));
      await until(page, () => !btnApply.disabled);
      assert.deepEqual(dialogs, ['Erro: Falha ao definir (os error 2)']);
      assert.deepEqual(await applyState(page), { html: SET_LABEL, disabled: false });
      continue;
    }
    await page.evaluate(() => window.settleBridge.resolve('/tmp/kavio/kavio-custom-4711.png'));
    await until(page, () => true);
    const timeline = [[4990, 'Aplicando...', true], [20, 'Aplicado!', true], [1980, 'Aplicado!', true], [20, SET_LABEL, false]];
    for (const [ms, html, disabled] of timeline) {
      await page.clock.runFor(ms);
      assert.deepEqual(await applyState(page), { html, disabled }, `after ${ms} ms more`);
    }
    assert.deepEqual(dialogs, []);
  }
});

test('the stored theme picks the create page\'s value set and mark', async (t) => {
  const DARK = ['#0a0a0a', '#151515', '#1e1e1e', '#f0f0f0', '#888', '#222'];
  const LIGHT = ['#f0f0f0', '#ffffff', '#e4e4e4', '#111', '#666', '#ddd'];
  const theme = (page) => page.evaluate(() => ({
    tokens: ['--bg', '--bg-card', '--bg-hover', '--text', '--text-muted', '--border']
      .map((name) => document.documentElement.style.getPropertyValue(name)),
    marked: ['themeDark', 'themeLight'].filter((id) => document.getElementById(id).classList.contains('active')),
    stored: localStorage.getItem('kavio-theme'),
  }));
  const cases = [
    { stored: null, tokens: DARK, marked: ['themeDark'] },
    { stored: '', tokens: DARK, marked: ['themeDark'] },
    { stored: 'dark', tokens: DARK, marked: ['themeDark'] },
    { stored: 'light', tokens: LIGHT, marked: ['themeLight'] },
    { stored: 'sepia', tokens: DARK, marked: ['themeDark'] },
  ];
  const { page } = await openCreate(t);
  for (const c of cases) {
    await page.evaluate((value) => {
      if (value === null) localStorage.removeItem('kavio-theme');
      else localStorage.setItem('kavio-theme', value);
    }, c.stored);
    await page.reload();
    const shown = await theme(page);
    assert.deepEqual([shown.tokens, shown.marked], [c.tokens, c.marked], `stored ${c.stored}`);
  }

  await page.click('#themeLight');
  assert.deepEqual(await theme(page), { tokens: LIGHT, marked: ['themeLight'], stored: 'light' });
  await page.click('#themeDark');
  assert.deepEqual(await theme(page), { tokens: DARK, marked: ['themeDark'], stored: 'dark' });
});
