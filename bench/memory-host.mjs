// Resident memory of the host and its web process, in the host's own web
// view (kavio_probe, no commands, so the host answers every call at once):
//   - peak (VmHWM) of each once the home page is ready;
//   - peak of each through a 4K export from the viewer (draw, PNG, byte list,
//     JSON text, crossing the bridge);
//   - the host's resident memory before a bridge call carrying a 200 MB
//     argument and 4 s after its answer. Goal: back within 50 MB.
//
//   node bench/memory-host.mjs [runs]   (default 3)
//   KAVIO_BUILD_DIR=build-x node bench/memory-host.mjs   (default build/)
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { ensureDisplay, median, PROBE } from './support/host-probe.mjs';
import { processes } from './support/processes.mjs';

ensureDisplay();
const runs = Number(process.argv[2] ?? 3);
const PAYLOAD_CHARS = 200_000_000;
const GOAL_MB = 50;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Fields of /proc/PID/status in MB, or null once the process is gone.
function status(pid) {
  try {
    const text = readFileSync(`/proc/${pid}/status`, 'utf8');
    const kb = (field) => Number(new RegExp(`^${field}:\\s+(\\d+)`, 'm').exec(text)?.[1] ?? NaN);
    return { rss: kb('VmRSS') / 1024, peak: kb('VmHWM') / 1024 };
  } catch {
    return null;
  }
}

function webProcessOf(pid) {
  for (const [child, { ppid, name }] of processes()) {
    if (ppid === pid && name.startsWith('WebKitWebProces')) return child;
  }
  return null;
}

// Runs the probe; `sample(now)` is called every 20 ms with the host's and the
// web process's status while it runs. Resolves the page's result.
async function probe(document, ready, body, sample) {
  const data = mkdtempSync(path.join(tmpdir(), 'kavio-bench-'));
  const child = spawn(PROBE, [document, ready, body], { env: { ...process.env, XDG_DATA_HOME: data } });
  let stdout = '';
  let stderr = '';
  child.stdout.on('data', (chunk) => { stdout += chunk; });
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  let done = false;
  exited.then(() => { done = true; });
  let web = null;
  while (!done) {
    web ??= webProcessOf(child.pid);
    const host = status(child.pid);
    if (host) sample(Date.now(), host, web ? status(web) : null);
    await sleep(20);
  }
  rmSync(data, { recursive: true, force: true });
  const code = await exited;
  if (code !== 0) throw new Error(`kavio_probe failed (${code}): ${stderr}`);
  return JSON.parse(stdout);
}

// Peaks once a page is ready and `body` has run: the last status seen.
async function peaks(document, ready, body) {
  let last = null;
  await probe(document, ready, body, (now, host, web) => {
    // A process on its way out no longer reports its peak.
    if (web && Number.isFinite(host.peak) && Number.isFinite(web.peak)) last = { host: host.peak, web: web.peak };
  });
  return last;
}

const HOME = ['index.html', "document.getElementById('loadingOverlay').classList.contains('hidden')"];
const VIEWER = ['wallpaper/index.html?id=hills-fire', "document.getElementById('barTitle').textContent !== ''"];
const SETTLE = 'await new Promise((resolve) => setTimeout(resolve, 500));';

const EXPORT = `
  const { DESKTOP_W, DESKTOP_H, exportWallpaper } = await import('../scripts/engine.js');
  await exportWallpaper(DESKTOP_W, DESKTOP_H, 0, 4, 42, false, 'kavio-bench.png').catch(() => {});
  ${SETTLE}
  return true;`;

// The page notes wall-clock times: quiet before the call, the call's answer,
// and the end of the quiet after it.
const PAYLOAD = `
  const quietFrom = Date.now();
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const sent = Date.now();
  await hostBridge.invoke('nothing', { text: 'x'.repeat(${PAYLOAD_CHARS}) }).catch(() => {});
  const answered = Date.now();
  await new Promise((resolve) => setTimeout(resolve, 4000));
  return { quietFrom, sent, answered, end: Date.now() };`;

async function payloadRun() {
  const samples = [];
  const marks = await probe(...HOME, PAYLOAD, (now, host) => samples.push({ now, rss: host.rss }));
  const between = (from, to) => samples.filter((s) => s.now >= from && s.now < to).map((s) => s.rss);
  return {
    before: median(between(marks.quietFrom, marks.sent)),
    highest: Math.max(...between(marks.sent, marks.end)),
    after: median(between(marks.end - 500, marks.end)),
  };
}

const rows = { home: [], export: [], payload: [] };
for (let i = 0; i < runs; i++) {
  rows.home.push(await peaks(...HOME, `${SETTLE} return true;`));
  rows.export.push(await peaks(...VIEWER, EXPORT));
  rows.payload.push(await payloadRun());
}

const mb = (values) => `${median(values).toFixed(0)} MB`;
console.log(`medians of ${runs} runs`);
console.log(`home page ready, peak:  host ${mb(rows.home.map((r) => r.host))}, web process ${mb(rows.home.map((r) => r.web))}`);
console.log(`4K export, peak:        host ${mb(rows.export.map((r) => r.host))}, web process ${mb(rows.export.map((r) => r.web))}`);
const grown = rows.payload.map((r) => r.after - r.before);
console.log(`200 MB bridge call, host: before ${mb(rows.payload.map((r) => r.before))}, ` +
  `highest ${mb(rows.payload.map((r) => r.highest))}, 4 s after ${mb(rows.payload.map((r) => r.after))} ` +
  `(+${median(grown).toFixed(0)} MB; goal: within ${GOAL_MB} MB)`);
