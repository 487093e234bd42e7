// The Windows shell's start script in headless Chromium, with a stub of the
// web view's message object standing in for the host: calls and replies both
// ways, each promise settled once, rejections as plain strings, drags.
/* global hostBridge, track -- the start script's bridge and SETTLEMENTS' helper, in page.evaluate */
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser } from './support/browser.js';
import { startScript as shellStartScript } from './support/start-script.js';

const PAGE_URL = 'http://kavio.test/';
const PAGE = `<!doctype html><html><body>
  <header data-drag-region style="height:40px">title bar</header>
</body></html>`;

// The web view's message object: what the page posts is kept (as the JSON it
// crosses as), and the test plays the host's messages back.
function installWebViewStub() {
  const listeners = [];
  window.chrome = {
    webview: {
      sent: [],
      broken: false,
      postMessage(message) {
        if (this.broken) throw new Error('the host is gone');
        this.sent.push(JSON.parse(JSON.stringify(message)));
      },
      addEventListener(type, listener) {
        if (type === 'message') listeners.push(listener);
      },
      hostSends(data) {
        for (const listener of listeners) listener({ data });
      },
    },
  };
}

let browser;
let startScript;

before(async () => {
  startScript = await shellStartScript('platform/windows/shell/transport.js');
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

async function openPage(t, { withWebView = true } = {}) {
  const context = await browser.newContext();
  t.after(() => context.close());
  await context.route(PAGE_URL, (route) => route.fulfill({ body: PAGE, contentType: 'text/html' }));
  if (withWebView) await context.addInitScript(installWebViewStub);
  await context.addInitScript({ content: startScript });
  const page = await context.newPage();
  await page.goto(PAGE_URL);
  return page;
}

// Every settlement of the page's calls, in order, kept on the page.
const SETTLEMENTS = () => {
  window.settlements = [];
  window.track = (name, promise) =>
    promise.then(
      (value) => window.settlements.push({ name, resolved: value }),
      (reason) => window.settlements.push({ name, rejected: reason, type: typeof reason }),
    );
};

// Lets the page run its pending promise reactions.
const settle = (page) => page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));

test('calls go out with their ids, and replies answered out of order reach their own promises', async (t) => {
  const page = await openPage(t);
  await page.evaluate(SETTLEMENTS);
  await page.evaluate(() => {
    track('save', hostBridge.invoke('save_wallpaper', { name: 'a.png', bytes: [1, 2] }));
    track('set', hostBridge.invoke('set_wallpaper', { name: 'b.png' }));
  });
  // The argument object itself: the runtime writes the whole message as JSON once.
  assert.deepEqual(await page.evaluate(() => window.chrome.webview.sent), [
    { id: 1, command: 'save_wallpaper', args: { name: 'a.png', bytes: [1, 2] } },
    { id: 2, command: 'set_wallpaper', args: { name: 'b.png' } },
  ]);

  await page.evaluate(() => window.chrome.webview.hostSends({ id: 2, reply: '[true,"C:\\\\b.png"]' }));
  await settle(page);
  assert.deepEqual(await page.evaluate(() => window.settlements), [{ name: 'set', resolved: 'C:\\b.png' }]);

  await page.evaluate(() => window.chrome.webview.hostSends({ id: 1, reply: '[true,{"saved":true}]' }));
  await settle(page);
  assert.deepEqual(await page.evaluate(() => window.settlements), [
    { name: 'set', resolved: 'C:\\b.png' },
    { name: 'save', resolved: { saved: true } },
  ]);
});

test('each call settles once: a repeated reply and a reply to no call change nothing', async (t) => {
  const page = await openPage(t);
  await page.evaluate(SETTLEMENTS);
  await page.evaluate(() => {
    track('first', hostBridge.invoke('save_wallpaper', {}));
    track('second', hostBridge.invoke('save_wallpaper', {}));
    const host = window.chrome.webview;
    host.hostSends({ id: 1, reply: '[true,"once"]' });
    host.hostSends({ id: 1, reply: '[false,"again"]' });
    host.hostSends({ id: 7, reply: '[true,"nobody asked"]' });
    host.hostSends('not a reply');
  });
  await settle(page);
  assert.deepEqual(await page.evaluate(() => window.settlements), [{ name: 'first', resolved: 'once' }]);

  await page.evaluate(() => window.chrome.webview.hostSends({ id: 2, reply: '[true,"its own"]' }));
  await settle(page);
  assert.deepEqual(await page.evaluate(() => window.settlements), [
    { name: 'first', resolved: 'once' },
    { name: 'second', resolved: 'its own' },
  ]);
});

test('rejections reach the page as plain strings, from the host and from a broken channel', async (t) => {
  const page = await openPage(t);
  await page.evaluate(SETTLEMENTS);
  await page.evaluate(() => {
    track('unknown', hostBridge.invoke('no_such_command', {}));
    window.chrome.webview.hostSends({ id: 1, reply: '[false,"Command no_such_command not found"]' });
  });
  await settle(page);
  await page.evaluate(() => {
    window.chrome.webview.broken = true;
    track('broken', hostBridge.invoke('save_wallpaper', {}));
  });
  await settle(page);
  assert.deepEqual(await page.evaluate(() => window.settlements), [
    { name: 'unknown', rejected: 'Command no_such_command not found', type: 'string' },
    { name: 'broken', rejected: 'the host is gone', type: 'string' },
  ]);
});

test('arguments that JSON cannot write reject the call with a string and send nothing', async (t) => {
  const page = await openPage(t);
  await page.evaluate(SETTLEMENTS);
  await page.evaluate(() => {
    const cyclic = { bytes: [1] };
    cyclic.self = cyclic;
    track('cyclic', hostBridge.invoke('save_wallpaper', cyclic));
  });
  await settle(page);
  const [settlement, ...more] = await page.evaluate(() => window.settlements);
  assert.deepEqual(more, []);
  assert.equal(settlement.type, 'string');
  assert.match(settlement.rejected, /circular/);
  assert.deepEqual(await page.evaluate(() => window.chrome.webview.sent), []);
});

test('a press on a drag region asks to move the window, a double press to toggle maximize', async (t) => {
  const page = await openPage(t);
  const header = await page.$('header');
  const box = await header.boundingBox();
  await page.mouse.dblclick(box.x + 10, box.y + 10);
  assert.deepEqual(await page.evaluate(() => window.chrome.webview.sent), [
    { drag: 'move' },
    { drag: 'toggle-maximize' },
  ]);
});

test('without the web view there is no bridge', async (t) => {
  const page = await openPage(t, { withWebView: false });
  assert.equal(await page.evaluate(() => typeof window.hostBridge), 'undefined');
});
