// The apply road in the host's own web view: a press of "Definir Papel de
// Parede" until the file is written and the wallpaper call made, and a press
// of a download until the file is written, split into its steps. Each run is a
// fresh kavio_bench_apply process (real commands, Linux platform in scratch
// folders, fake desktop portal); the table shows the median of the runs.
// Goal: press to wallpaper call made in 1.2 s or less on a 2-core machine.
//
//   node bench/apply-host.mjs [runs]   (default 5)
//   KAVIO_BUILD_DIR=build-x node bench/apply-host.mjs   (default build/)
import { spawnSync } from 'node:child_process';
import { loadavg } from 'node:os';
import path from 'node:path';
import { BUILD, ensureDisplay, median } from './support/host-probe.mjs';

ensureDisplay();
const BENCH = path.join(BUILD, 'host/e2e/kavio_bench_apply');
const runs = Number(process.argv[2] ?? 5);
const GOAL_MS = 1200;

const VIEWER = ['wallpaper/index.html?id=hills-fire', "document.getElementById('barTitle').textContent !== ''"];
const CREATE = ['create/index.html', "document.querySelectorAll('#styleGrid canvas').length === 6"];

const CASES = [
  { label: 'viewer set', page: VIEWER, button: 'btnSetWallpaper' },
  { label: 'create set', page: CREATE, button: 'btnApply' },
  { label: 'viewer 4K dl', page: VIEWER, button: 'btnDownloadDesktop' },
  { label: 'viewer phone dl', page: VIEWER, button: 'btnDownloadMobile' },
];

// Each step runs from one mark to the next; a missing mark leaves a blank.
const STEPS = [
  ['wait for paint', 'press', 'canvas'],
  ['draw', 'canvas', 'encodeRequested'],
  ['PNG encode', 'encodeRequested', 'encoded'],
  ['blob read', 'encoded', 'blobRead'],
  ['bytes list', 'blobRead', 'jsonStart'],
  ['JSON text', 'jsonStart', 'jsonEnd'],
  ['transfer to host', 'jsonEnd', 'received'],
  ['host decode', 'received', 'writeStart'],
  ['host write', 'writeStart', 'writeEnd'],
  ['wallpaper call', 'wallpaperStart', 'wallpaperEnd'],
  ['press to file written', 'press', 'writeEnd'],
  ['press to wallpaper call made', 'press', 'wallpaperEnd'],
];

function runOnce({ page: [document, ready], button }) {
  const run = spawnSync(BENCH, [document, ready, button], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`kavio_bench_apply failed (${run.status}): ${run.stderr}`);
  const { page, host, portalRequests } = JSON.parse(run.stdout);
  const marks = { ...page, ...host };
  for (const key of Object.keys(host)) if (host[key] === 0) delete marks[key];
  return { marks, pngBytes: page.pngBytes, jsonChars: page.jsonChars, portalRequests };
}

const loadBefore = loadavg()[0];
const columns = CASES.map((c) => {
  const results = Array.from({ length: runs }, () => runOnce(c));
  const step = ([, from, to]) => {
    const spans = results.filter(({ marks }) => marks[from] !== undefined && marks[to] !== undefined)
      .map(({ marks }) => marks[to] - marks[from]);
    return spans.length === results.length ? median(spans) : undefined;
  };
  const totals = results.filter(({ marks }) => marks.wallpaperEnd !== undefined)
    .map(({ marks }) => marks.wallpaperEnd - marks.press);
  return {
    label: c.label,
    steps: STEPS.map(step),
    fastestApply: totals.length ? Math.min(...totals) : undefined,
    png: median(results.map((r) => r.pngBytes)),
    json: median(results.map((r) => r.jsonChars)),
  };
});

const pad = (text, width) => String(text).padStart(width);
const ms = (value) => (value === undefined ? '–' : value.toFixed(0));
const nameWidth = Math.max(...STEPS.map(([name]) => name.length)) + 2;
const width = Math.max(...CASES.map((c) => c.label.length)) + 2;
console.log(`host web view, median of ${runs} runs, ms (load average ${loadBefore.toFixed(1)} at the start,`
  + ` ${loadavg()[0].toFixed(1)} at the end)`);
console.log(''.padEnd(nameWidth) + columns.map((c) => pad(c.label, width)).join(''));
STEPS.forEach(([name], i) => console.log(name.padEnd(nameWidth) + columns.map((c) => pad(ms(c.steps[i]), width)).join('')));
console.log('PNG size, kB'.padEnd(nameWidth) + columns.map((c) => pad((c.png / 1000).toFixed(0), width)).join(''));
console.log('JSON text, kchars'.padEnd(nameWidth) + columns.map((c) => pad((c.json / 1000).toFixed(0), width)).join(''));

// Other work on the machine only slows a run down, so the fastest run shows
// what the road itself costs.
const applyTotal = STEPS.findIndex(([name]) => name === 'press to wallpaper call made');
for (const c of columns) {
  const total = c.steps[applyTotal];
  if (total !== undefined) {
    console.log(`${c.label}: press to wallpaper call made, median ${ms(total)} ms, fastest ${ms(c.fastestApply)} ms;`
      + ` goal ${GOAL_MS} ms ${total <= GOAL_MS ? 'met' : 'NOT met'}`);
  }
}
