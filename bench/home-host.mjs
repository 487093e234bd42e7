// Home page start-up in the host's own web view (WebKitGTK, 2D canvas
// acceleration off): navigation start to the loading overlay receiving
// `hidden`, i.e. all 169 pictures drawn and one animation frame later.
//
//   node bench/home-host.mjs [runs]   (default 7)
import { ensureDisplay, median, runProbe } from './support/host-probe.mjs';

ensureDisplay();
const runs = Number(process.argv[2] ?? 7);

// Runs at the start of the document, before its own scripts.
const WATCH_OVERLAY = `
  new MutationObserver((records, observer) => {
    for (const { target } of records) {
      if (target.id === 'loadingOverlay' && target.classList.contains('hidden')) {
        window.overlayHiddenAt = performance.now();
        observer.disconnect();
        return;
      }
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['class'] });`;

const times = [];
for (let i = 0; i < runs; i++) {
  const { value } = runProbe('index.html', 'window.overlayHiddenAt !== undefined', 'return window.overlayHiddenAt;',
    WATCH_OVERLAY);
  times.push(value);
}
console.log(`host web view, navigation start to overlay hidden, ${runs} runs: ${times.map((t) => t.toFixed(0)).join(', ')} ms`);
console.log(`median: ${median(times).toFixed(0)} ms`);
