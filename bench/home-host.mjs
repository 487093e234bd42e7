// Home page start-up in the host's own web view (WebKitGTK, 2D canvas
// acceleration off): navigation start to the loading overlay receiving
// `hidden`, i.e. all 169 pictures drawn and one animation frame later.
// With several build folders, each run takes them in turn, so two builds are
// compared under the same machine load.
//
//   node bench/home-host.mjs [runs] [build folder...]   (default 7 runs, build/)
import { loadavg } from 'node:os';
import path from 'node:path';
import { WATCH_OVERLAY, buildFolders, ensureDisplay, median, runProbe } from './support/host-probe.mjs';

ensureDisplay();
const [runsArg, ...names] = process.argv.slice(2);
const runs = Number(runsArg ?? 7);
const builds = buildFolders(names);

const loadBefore = loadavg()[0];
const times = new Map(builds.map((build) => [build, []]));
for (let i = 0; i < runs; i++) {
  for (const build of builds) {
    const { value } = runProbe('index.html', 'window.overlayHiddenAt !== undefined', 'return window.overlayHiddenAt;',
      WATCH_OVERLAY, build);
    times.get(build).push(value);
  }
}
console.log(`host web view, navigation start to overlay hidden, ${runs} runs; load average`
  + ` ${loadBefore.toFixed(1)} at the start, ${loadavg()[0].toFixed(1)} at the end`);
for (const [build, values] of times) {
  console.log(`${path.basename(build)}: median ${median(values).toFixed(0)} ms (${values.map((t) => t.toFixed(0)).join(', ')})`);
}
