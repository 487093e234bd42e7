// A blank page in headless Chromium with a shell's start script, the host's
// side played by a stub the test installs first, and what the tests of the
// shells' transports read from it.
const PAGE_URL = 'http://kavio.test/';
const PAGE = `<!doctype html><html><body>
  <header data-drag-region style="height:40px">title bar</header>
</body></html>`;

// `installHost(hostOptions)` runs in the page before the start script;
// without it the page has no host at all.
export async function openTransportPage(browser, t, startScript, installHost, hostOptions) {
  const context = await browser.newContext();
  t.after(() => context.close());
  await context.route(PAGE_URL, (route) => route.fulfill({ body: PAGE, contentType: 'text/html' }));
  if (installHost) await context.addInitScript(installHost, hostOptions);
  await context.addInitScript({ content: startScript });
  const page = await context.newPage();
  await page.goto(PAGE_URL);
  return page;
}

// Every settlement of the page's calls, in order, kept on the page.
export const SETTLEMENTS = () => {
  window.settlements = [];
  window.track = (name, promise) =>
    promise.then(
      (value) => window.settlements.push({ name, resolved: value }),
      (reason) => window.settlements.push({ name, rejected: reason, type: typeof reason }),
    );
};

// Lets the page run its pending promise reactions.
export const settle = (page) => page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
