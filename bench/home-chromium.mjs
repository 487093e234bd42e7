// Home page start-up in headless Chromium: the time from navigation start to
// the moment the loading overlay receives `hidden`, i.e. all 169 pictures
// drawn and one animation frame later. Prints every run and the median.
//
//   node bench/home-chromium.mjs [runs]   (default 7)
import { launchBrowser } from '../tests/pages/support/browser.js';
import { startServer } from '../tests/pages/support/server.js';
import { WATCH_OVERLAY, median } from './support/host-probe.mjs';

const runs = Number(process.argv[2] ?? 7);

const server = await startServer();
const browser = await launchBrowser();
const times = [];
try {
  for (let i = 0; i < runs; i++) {
    // A fresh context per run: nothing cached between visits, as in the program.
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    await context.addInitScript(WATCH_OVERLAY);
    const page = await context.newPage();
    await page.goto(`${server.origin}/index.html`);
    await page.waitForFunction(() => window.overlayHiddenAt !== undefined, null, { timeout: 120_000 });
    const ms = await page.evaluate(() => window.overlayHiddenAt);
    times.push(ms);
    console.log(`run ${i + 1}: ${ms.toFixed(0)} ms`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(`median of ${runs}: ${median(times).toFixed(0)} ms (min ${Math.min(...times).toFixed(0)}, max ${Math.max(...times).toFixed(0)})`);
