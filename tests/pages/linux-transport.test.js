// The Linux shell's start script in headless Chromium over a stub of WebKit's
// script message handlers: what only this transport does (arguments as JSON
// text, both channels needed). The cases every shell shares are in
// shell-transports.test.js.
/* global hostBridge, track -- the start script's bridge and SETTLEMENTS' helper, in page.evaluate */
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser } from './support/browser.js';
import { installMessageHandlersStub } from './support/host-stubs.js';
import { startScript as shellStartScript } from './support/start-script.js';
import { openTransportPage, SETTLEMENTS, settle } from './support/transport-page.js';

let browser;
let startScript;

before(async () => {
  startScript = await shellStartScript('platform/linux/shell/transport.js');
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

test('calls go out as the command and the JSON text of their arguments, "{}" when there are none', async (t) => {
  const page = await openTransportPage(browser, t, startScript, installMessageHandlersStub);
  await page.evaluate(SETTLEMENTS);
  await page.evaluate(() => {
    track('save', hostBridge.invoke('save_wallpaper', { name: 'a.png', bytes: [1, 2] }));
    track('bare', hostBridge.invoke('list_things'));
    track('unwritable', hostBridge.invoke('list_things', () => 'no JSON text'));
    track('text', hostBridge.invoke(42, 'só texto'));
  });
  // The shell hands the text to the dispatcher as it is.
  assert.deepEqual(await page.evaluate(() => window.webkit.messageHandlers.kavioBridge.sent), [
    { command: 'save_wallpaper', args: '{"name":"a.png","bytes":[1,2]}' },
    { command: 'list_things', args: '{}' },
    { command: 'list_things', args: '{}' },
    { command: '42', args: '"só texto"' },
  ]);
  await page.evaluate(() => window.webkit.messageHandlers.kavioBridge.hostReplies(1, '[true,null]'));
  await settle(page);
  assert.deepEqual(await page.evaluate(() => window.settlements), [{ name: 'bare', resolved: null }]);
});

test('without either of the two channels there is no bridge', async (t) => {
  for (const missing of [{ bridge: false }, { drag: false }]) {
    const page = await openTransportPage(browser, t, startScript, installMessageHandlersStub, missing);
    assert.equal(await page.evaluate(() => typeof window.hostBridge), 'undefined', JSON.stringify(missing));
  }
});
