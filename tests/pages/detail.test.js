// The wallpaper viewer in headless Chromium: texts, redirect, dropdown,
// downloads, and the set-as-wallpaper flow with and without the host bridge.
/* global btnSetWallpaper, downloadDropdown, toastMsg, wallpaperCanvas -- the page's elements by id, in page.evaluate */
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { launchBrowser, ARTIFACTS } from './support/browser.js';
import { startServer } from './support/server.js';

const SET_LABEL = 'Definir Papel de Parede';
const NOTICE = 'Funcionalidade disponível apenas no app desktop.';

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

// A fresh context per case, so storage, clocks and init scripts never leak.
async function openPage(t, { viewport = { width: 1280, height: 720 } } = {}) {
  const context = await browser.newContext({ viewport, acceptDownloads: true });
  t.after(() => context.close());
  const page = await context.newPage();
  const dialogs = [];
  page.on('dialog', (dialog) => {
    dialogs.push(dialog.message());
    dialog.accept();
  });
  return { context, page, dialogs };
}

async function openViewer(page, id) {
  await page.goto(`${server.origin}/wallpaper/index.html?id=${id}`);
  await page.waitForFunction(() => document.title !== 'KAVIO — Wallpaper');
}

function pngSize(bytes) {
  const signature = [137, 80, 78, 71, 13, 10, 26, 10];
  assert.deepEqual([...bytes.subarray(0, 8)], signature, 'PNG signature');
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  return { width: view.getUint32(16), height: view.getUint32(20) };
}

// Polls from the Node side: the page's own timers may be frozen by a fake clock.
async function until(page, fn, arg) {
  for (let i = 0; i < 300; i += 1) {
    if (await page.evaluate(fn, arg)) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`condition never held: ${fn}`);
}

const buttonState = (page) => page.$eval('#btnSetWallpaper', (b) => ({ text: b.textContent, disabled: b.disabled }));

test('shows the entry, its three facts and its title', async (t) => {
  const cases = [
    { id: 'hills-fire-d', name: 'Colinas Fogo Escuro', pattern: 'Colinas', palette: 'Fire' },
    { id: 'hills-amber', name: 'Colinas Âmbar', pattern: 'Colinas', palette: 'Arctic Winter' },
    // Escaped ids are decoded; of two "id" parameters the first counts.
    { id: 'peaks%2Damber&id=hills-fire', name: 'Montanhas Âmbar', pattern: 'Montanhas', palette: 'Arctic Winter' },
  ];
  const { page } = await openPage(t);
  for (const c of cases) {
    await openViewer(page, c.id);
    assert.equal(await page.title(), `KAVIO — ${c.name}`);
    const shown = await page.evaluate(() => ({
      title: document.getElementById('barTitle').textContent,
      facts: ['metaRes', 'metaPattern', 'metaPaletteName'].map((id) => document.getElementById(id).textContent),
      bitmap: [wallpaperCanvas.width, wallpaperCanvas.height],
    }));
    assert.deepEqual(shown, { title: c.name, facts: ['3840×2160', c.pattern, c.palette], bitmap: [1920, 1080] }, c.id);
  }

  // The picture on screen is the entry's own drawing at 1920 × 1080.
  const same = await page.evaluate(async () => {
    const { drawPattern } = await import('../scripts/engine.js');
    const fresh = document.createElement('canvas');
    fresh.width = 1920;
    fresh.height = 1080;
    drawPattern(fresh.getContext('2d'), 1920, 1080, 3, 7, 1618, true);
    return fresh.toDataURL() === wallpaperCanvas.toDataURL();
  });
  assert.ok(same, 'viewer canvas holds the entry drawn at 1920 × 1080');
  await page.screenshot({ path: fileURLToPath(new URL('viewer.png', ARTIFACTS)) });
});

// Records, as the viewer document goes away, what it had done by then.
function recordViewerOnLeave() {
  let contexts = 0;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function countedGetContext(...args) {
    contexts += 1;
    return getContext.apply(this, args);
  };
  addEventListener('pagehide', () => {
    if (!location.pathname.startsWith('/wallpaper/')) return;
    const canvas = document.getElementById('wallpaperCanvas');
    sessionStorage.setItem('viewerLeft', JSON.stringify({
      title: document.title, contexts, bitmap: [canvas.width, canvas.height],
    }));
  });
}

test('an id naming no entry returns home without drawing', async (t) => {
  const { context, page } = await openPage(t);
  await context.addInitScript(recordViewerOnLeave);
  // A bare stand-in for the home page: only the address it reaches counts here.
  await page.route((url) => url.pathname === '/index.html',
    (route) => route.fulfill({ contentType: 'text/html', body: '<title>home</title>' }));
  for (const query of ['', '?id=', '?id=nope', '?id=HILLS-FIRE', '?id=hills-fire+', '?other=hills-fire']) {
    await page.goto(`${server.origin}/wallpaper/index.html${query}`);
    await page.waitForURL(`${server.origin}/index.html`);
    const left = await page.evaluate(() => JSON.parse(sessionStorage.getItem('viewerLeft')));
    assert.deepEqual(left, { title: 'KAVIO — Wallpaper', contexts: 0, bitmap: [300, 150] }, query);
    await page.evaluate(() => sessionStorage.clear());
  }
});

test('the download dropdown opens on its button and closes on any other press', async (t) => {
  const { page } = await openPage(t);
  await openViewer(page, 'hills-fire-d');
  const isOpen = () => page.$eval('#downloadDropdown', (d) => d.classList.contains('open'));
  // Presses land on the element's centre unless a point is given.
  const canvasCorner = { position: { x: 2, y: 2 } };
  const dropdownPadding = { position: { x: 90, y: 3 } };
  const sequences = [
    { presses: [['#btnDownload']], open: true },
    { presses: [['#btnDownload'], ['#btnDownload']], open: false },
    { presses: [['#btnDownload'], ['#wallpaperCanvas', canvasCorner]], open: false },
    { presses: [['#btnDownload'], ['#barTitle']], open: false },
    { presses: [['#btnDownload'], ['#downloadDropdown', dropdownPadding]], open: false },
    { presses: [['#btnDownload'], ['#btnSetWallpaper']], open: false },
  ];
  for (const { presses, open } of sequences) {
    await page.evaluate(() => downloadDropdown.classList.remove('open'));
    for (const [selector, options] of presses) await page.click(selector, options);
    assert.equal(await isOpen(), open, presses.map(([selector]) => selector).join(' then '));
    assert.equal(await page.isVisible('#btnDownloadDesktop'), open, 'options shown only while open');
  }
});

test('the options download PNGs with the entry\'s names at full size', async (t) => {
  const { page } = await openPage(t);
  await openViewer(page, 'wave-toxic');
  const options = [
    { button: '#btnDownloadDesktop', name: 'kavio-wave-toxic-desktop.png', size: { width: 3840, height: 2160 } },
    { button: '#btnDownloadMobile', name: 'kavio-wave-toxic-mobile.png', size: { width: 1290, height: 2796 } },
  ];
  for (const o of options) {
    await page.click('#btnDownload');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click(o.button)]);
    assert.equal(download.suggestedFilename(), o.name);
    assert.deepEqual(pngSize(await readFile(await download.path())), o.size, o.name);
    assert.equal(await page.$eval('#downloadDropdown', (d) => d.classList.contains('open')), false);
  }
});

test('without the bridge the set button only shows the notice', async (t) => {
  const { page, dialogs } = await openPage(t);
  await openViewer(page, 'hills-fire-d');
  await page.click('#btnSetWallpaper');
  await until(page, () => true);
  assert.deepEqual(dialogs, [NOTICE]);
  assert.deepEqual(await buttonState(page), { text: SET_LABEL, disabled: false });
});

test('showToast shows its text, or the default, and hides 2500 ms after the last call', async (t) => {
  const { page } = await openPage(t);
  await page.clock.install();
  await openViewer(page, 'hills-fire-d');
  await page.clock.pauseAt(Date.now() + 60_000);
  const toast = () => page.evaluate(() => ({ text: toastMsg.textContent, shown: toast.classList.contains('show') }));
  assert.deepEqual(await toast(), { text: 'Download concluído', shown: false });

  await page.evaluate(async () => (await import('../scripts/detail.js')).showToast('Pronto'));
  assert.deepEqual(await toast(), { text: 'Pronto', shown: true });
  await page.clock.runFor(2000);
  await page.evaluate(async () => (await import('../scripts/detail.js')).showToast(''));
  await page.clock.runFor(2000);
  assert.deepEqual(await toast(), { text: 'Download concluído', shown: true }, 'the second call restarts the wait');
  await page.clock.runFor(500);
  assert.deepEqual(await toast(), { text: 'Download concluído', shown: false });
});

// A stand-in for the host's bridge: records each call and lets the test settle it.
function installFakeBridge() {
  window.bridgeCalls = [];
  window.hostBridge = {
    invoke(command, args) {
      const head = args.bytes.slice(0, 24);
      window.bridgeCalls.push({
        command,
        filename: args.filename,
        isArray: Array.isArray(args.bytes),
        json: JSON.stringify(head),
        head,
      });
      return new Promise((resolve, reject) => { window.settleBridge = { resolve, reject }; });
    },
  };
}

test('setting the wallpaper runs through its states around the command', async (t) => {
  for (const outcome of ['resolve', 'reject']) {
    const { context, page, dialogs } = await openPage(t);
    await context.addInitScript(installFakeBridge);
    await page.clock.install();
    await openViewer(page, 'hills-fire-d');
    await page.clock.pauseAt(Date.now() + 60_000);

    await page.click('#btnSetWallpaper');
    assert.deepEqual(await buttonState(page), { text: 'Aplicando...', disabled: true });
    await page.clock.runFor(100); // the frame that shows the working state
    await until(page, () => window.bridgeCalls.length === 1);
    const [call] = await page.evaluate(() => window.bridgeCalls);
    assert.equal(call.command, 'set_wallpaper');
    assert.equal(call.filename, 'kavio-hills-fire-d.png');
    assert.ok(call.isArray, 'bytes travel as a plain list of numbers');
    assert.equal(call.json.startsWith('[137,80,78,71,13,10,26,10,'), true);
    assert.deepEqual(pngSize(Uint8Array.from(call.head)), { width: 3840, height: 2160 });

    // The command takes its time; the waits only start once it has returned.
    await page.clock.runFor(10_000);
    assert.deepEqual(await buttonState(page), { text: 'Aplicando...', disabled: true });
    await page.click('#btnSetWallpaper', { force: true });
    assert.equal(await page.evaluate(() => window.bridgeCalls.length), 1, 'a disabled button starts nothing');

    if (outcome === 'reject') {
      await page.evaluate(() => window.settleBridge.reject('Acesso negado. (os error 5)'));
      await until(page, () => !btnSetWallpaper.disabled);
      assert.deepEqual(dialogs, ['Erro: Acesso negado. (os error 5)']);
      assert.deepEqual(await buttonState(page), { text: SET_LABEL, disabled: false });
      continue;
    }
    await page.evaluate(() => window.settleBridge.resolve('/tmp/kavio/kavio-hills-fire-d.png'));
    await until(page, () => true);
    await page.clock.runFor(4990);
    assert.deepEqual(await buttonState(page), { text: 'Aplicando...', disabled: true });
    await page.clock.runFor(20);
    assert.deepEqual(await buttonState(page), { text: 'Aplicado!', disabled: true });
    await page.clock.runFor(1980);
    assert.deepEqual(await buttonState(page), { text: 'Aplicado!', disabled: true });
    await page.clock.runFor(20);
    assert.deepEqual(await buttonState(page), { text: SET_LABEL, disabled: false });
    assert.deepEqual(dialogs, []);
  }
});
