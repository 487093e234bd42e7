// The Windows shell's start script in headless Chromium, with a stub of the
// web view's message object standing in for the host: what only this
// transport does (calls with their ids, each promise settled once). The cases
// every shell shares are in shell-transports.test.js.
/* global hostBridge, track -- the start script's bridge and SETTLEMENTS' helper, in page.evaluate */
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser } from './support/browser.js';
import { installWebViewStub } from './support/host-stubs.js';
import { startScript as shellStartScript } from './support/start-script.js';
import { openTransportPage, SETTLEMENTS, settle } from './support/transport-page.js';

let browser;
let startScript;

before(async () => {
  startScript = await shellStartScript('platform/windows/shell/transport.js');
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

const openPage = (t) => openTransportPage(browser, t, startScript, installWebViewStub);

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
