// Every pattern at six sizes in the host's own web view (WebKitGTK with its
// 2D canvas acceleration off), through kavio_probe. Prints the median table
// and the fastest-draw table, in ms. Each run is one probe that draws every
// pattern at every size once after a warm-up draw; with several build folders
// each run takes them in turn, so two engines are compared under the same
// machine load.
//
//   node bench/patterns-host.mjs [runs] [build folder...]   (default 5 runs, build/)
import { readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import path from 'node:path';
import { buildFolders, ensureDisplay, median, runProbe } from './support/host-probe.mjs';
import { formatTable } from './patterns-bench-page.js';

ensureDisplay();
const [runsArg, ...names] = process.argv.slice(2);
const runs = Number(runsArg ?? 5);
const builds = buildFolders(names);
// The timing code runs inside the page, injected as text (documents are embedded).
const timing = readFileSync(new URL('./patterns-bench-page.js', import.meta.url), 'utf8').replace(/^export /gm, '');
const body = `${timing}
  const { drawPattern, PATTERNS } = await import('../scripts/engine.js');
  return timePatterns(drawPattern, { patterns: PATTERNS.map((_, i) => i), runs: 1 });`;

const loadBefore = loadavg()[0];
const draws = new Map(builds.map((build) => [build, []]));
for (let i = 0; i < runs; i++) {
  for (const build of builds) {
    draws.get(build).push(runProbe('create/index.html', "document.readyState === 'complete'", body, undefined, build).value);
  }
}
console.log(`load average ${loadBefore.toFixed(1)} at the start, ${loadavg()[0].toFixed(1)} at the end`);
for (const [build, perRun] of draws) {
  // One row per (pattern, size) over the runs.
  const rows = perRun[0].map((row, k) => {
    const times = perRun.map((run) => run[k].median);
    return { ...row, median: median(times), min: Math.min(...times) };
  });
  console.log(`\n${path.basename(build)}: host web view, median of ${runs} draws (ms)`);
  console.log(formatTable(rows, 'median'));
  console.log(`\n${path.basename(build)}: host web view, fastest of ${runs} draws (ms)`);
  console.log(formatTable(rows, 'min'));
}
