// One static server for web/ and one browser for a test file: started before
// its first test, closed after its last.
import { before, after } from 'node:test';
import { launchBrowser } from './browser.js';
import { startServer } from './server.js';

export function pageSession() {
  const session = { server: null, browser: null };
  before(async () => {
    session.server = await startServer();
    session.browser = await launchBrowser();
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  return session;
}
