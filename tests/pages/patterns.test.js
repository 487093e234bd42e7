// The six patterns on a real canvas (headless Chromium): the same arguments
// give the same pixels, other seeds other pixels; one PNG per pattern goes to
// artifacts/patterns/ for a look (not compared with a stored image); and a
// picture saved as PNG by the engine's export, with and without the bridge.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import { launchBrowser, ARTIFACTS } from './support/browser.js';
import { startServer } from './support/server.js';

const OUT = new URL('patterns/', ARTIFACTS);
let server;
let browser;
let page;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  page = await browser.newPage();
  // Any document of the server's origin will do to import the modules.
  await page.goto(`${server.origin}/scripts/engine.js`);
  await page.evaluate(async () => {
    window.engine = await import('/scripts/engine.js');
  });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

test('each pattern: same arguments, same pixels (also after other draws); other seeds differ', async () => {
  const results = await page.evaluate(() => {
    const { drawPattern, PATTERNS } = window.engine;
    const [w, h] = [640, 360];
    const canvas = () => {
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      return c.getContext('2d');
    };
    const pixels = (ctx) => ctx.getImageData(0, 0, w, h).data;
    const same = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);
    return PATTERNS.map((key, p) => {
      const shared = canvas();
      drawPattern(shared, w, h, p, 4, 42, false);
      const first = pixels(shared);
      const fresh = canvas();
      drawPattern(fresh, w, h, p, 4, 42, false);
      // Another draw with other choices on the same canvas, then the first again.
      drawPattern(shared, w, h, (p + 1) % 6, 9, 7, true);
      drawPattern(shared, w, h, p, 4, 42, false);
      const other = canvas();
      drawPattern(other, w, h, p, 4, 43, false);
      return {
        key,
        repeatable: same(first, pixels(fresh)),
        afterOtherDraw: same(first, pixels(shared)),
        otherSeedDiffers: !same(first, pixels(other)),
      };
    });
  });
  for (const r of results) {
    assert.deepEqual(r, { key: r.key, repeatable: true, afterOtherDraw: true, otherSeedDiffers: true });
  }
});

test('export without the bridge downloads a PNG of the full size under the given name', async () => {
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.evaluate(() => window.engine.exportWallpaper(1290, 2796, 0, 10, 42, true, 'kavio-test-mobile.png')),
  ]);
  assert.equal(download.suggestedFilename(), 'kavio-test-mobile.png');
  const png = await readStream(await download.createReadStream());
  assert.deepEqual([...png.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10]);
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [1290, 2796]);
});

test('export with the bridge hands save_wallpaper the PNG as a list of byte values', async () => {
  const call = await page.evaluate(async () => {
    const calls = [];
    window.hostBridge = { invoke: async (command, args) => { calls.push({ command, args }); return '/tmp/x.png'; } };
    try {
      await window.engine.exportWallpaper(320, 200, 3, 2, 5, false, 'kavio-x.png');
    } finally {
      delete window.hostBridge;
    }
    const [{ command, args }] = calls;
    const { bytes, filename } = args;
    return {
      command, filename, isArray: Array.isArray(bytes), head: bytes.slice(0, 8),
      allBytes: bytes.every((b) => Number.isInteger(b) && b >= 0 && b <= 255),
      width: (bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19],
    };
  });
  assert.deepEqual(
    [call.command, call.filename, call.isArray, call.allBytes, call.width],
    ['save_wallpaper', 'kavio-x.png', true, true, 320],
  );
  assert.deepEqual(call.head, [137, 80, 78, 71, 13, 10, 26, 10]);
});

test('one PNG per pattern in artifacts/patterns/', async () => {
  const images = await page.evaluate(() => {
    const { drawPattern, PATTERNS } = window.engine;
    const choices = [[4, 42, false], [12, 3141, false], [3, 5772, true], [7, 42, false], [11, 4669, false], [0, 8811, true]];
    return PATTERNS.map((key, p) => {
      const canvas = document.createElement('canvas');
      canvas.width = 640;
      canvas.height = 360;
      const [palette, seed, inverted] = choices[p];
      drawPattern(canvas.getContext('2d'), 640, 360, p, palette, seed, inverted);
      return { key, url: canvas.toDataURL('image/png') };
    });
  });
  await mkdir(OUT, { recursive: true });
  for (const { key, url } of images) {
    await writeFile(new URL(`${key}.png`, OUT), Buffer.from(url.split(',')[1], 'base64'));
  }
  assert.equal(images.length, 6);
});

async function readStream(stream) {
  const chunks = [];
  for await (const chunk of stream) chunks.push(chunk);
  return Buffer.concat(chunks);
}
