// Debian's Chromium, headless, driven by playwright-core (no browser downloads).
import { chromium } from 'playwright-core';

export const ARTIFACTS = new URL('../../../artifacts/', import.meta.url);

export function launchBrowser() {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run', '--disable-quic',
    ],
  });
}
