// Runs the host's own web view (build/host/e2e/kavio_probe) on a private
// display, so a benchmark can time pages and drawing inside WebKitGTK.
// KAVIO_BUILD_DIR picks another build folder, to compare two builds; the
// benchmarks that alternate several builds in one run name them themselves.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = fileURLToPath(new URL('../../', import.meta.url));
export const BUILD = path.resolve(ROOT, process.env.KAVIO_BUILD_DIR ?? 'build');
export const PROBE = path.join(BUILD, 'host/e2e/kavio_probe');

// The build folders named on a benchmark's command line (relative to the
// checkout), or the one of KAVIO_BUILD_DIR.
export function buildFolders(names) {
  return names.length > 0 ? names.map((name) => path.resolve(ROOT, name)) : [BUILD];
}

// A start script for the home page, in the probe or in Chromium (it runs
// before the page's own scripts): stamps window.overlayHiddenAt, performance.now() from
// navigation start, when the loading overlay's class list gains `hidden`.
export const WATCH_OVERLAY = `
  new MutationObserver((records, observer) => {
    for (const { target } of records) {
      if (target.id === 'loadingOverlay' && target.classList.contains('hidden')) {
        window.overlayHiddenAt = performance.now();
        observer.disconnect();
        return;
      }
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['class'] });`;

// A start script making the page see `count` threads
// (navigator.hardwareConcurrency), 0 meaning no Worker at all.
export function seeThreads(count) {
  return count === 0 ? 'delete window.Worker;' :
    `Object.defineProperty(Navigator.prototype, 'hardwareConcurrency', { get: () => ${count} });`;
}

// Without a display, re-runs this very benchmark through scripts/with-display.sh.
export function ensureDisplay() {
  if (process.env.DISPLAY) return;
  const result = spawnSync('bash', [path.join(ROOT, 'scripts/with-display.sh'), process.execPath, ...process.argv.slice(1)],
    { stdio: 'inherit' });
  process.exit(result.status ?? 1);
}

// One run of the probe (of the build folder `build`) with a fresh storage
// folder. Resolves the page's result (parsed JSON) and the time from spawning
// the process to the load's end.
export function runProbe(document, ready, body, init, build = BUILD) {
  const data = mkdtempSync(path.join(tmpdir(), 'kavio-bench-'));
  try {
    const started = process.hrtime.bigint();
    const args = [document, ready, body, ...(init ? [init] : [])];
    const run = spawnSync(path.join(build, 'host/e2e/kavio_probe'), args, { env: { ...process.env, XDG_DATA_HOME: data }, encoding: 'utf8',
      maxBuffer: 64 << 20 });
    if (run.status !== 0) throw new Error(`kavio_probe failed (${run.status}): ${run.stderr}`);
    const finished = /load-finished-us (\d+)/.exec(run.stderr);
    const startupMs = finished ? Number(BigInt(finished[1]) * 1000n - started) / 1e6 : NaN;
    return { value: JSON.parse(run.stdout), startupMs };
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
