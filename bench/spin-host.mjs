// Home page starts held to two cores, as on the project's 2-core machines:
// how often a thread of the window's process spins for most of a second,
// and what that does to the overlay's time.
//
//   node bench/spin-host.mjs [runs] [build folder...]
//
// Each start is kavio_probe on cores 0 and 1 (taskset), its page made to see
// 4 threads, so it starts the 2 workers a 2-core machine gets. While it runs,
// every thread of the probe's process is read from /proc; a start counts as
// spinning when one of them used more than 500 ms of processor time (a start
// in all uses about 250 in the window's process). Several build folders are
// alternated start by start.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import path from 'node:path';
import { WATCH_OVERLAY, buildFolders, ensureDisplay, median, seeThreads } from './support/host-probe.mjs';
import { threads } from './support/processes.mjs';

ensureDisplay();
const [runsArg, ...names] = process.argv.slice(2);
const runs = Number(runsArg ?? 30);
const builds = buildFolders(names);
const SPIN_MS = 500;
const TICK_MS = 10; // /proc counts processor time in 1/100 s

const INIT = WATCH_OVERLAY + seeThreads(4);

async function start(build) {
  const data = mkdtempSync(path.join(tmpdir(), 'kavio-spin-'));
  try {
    const probe = spawn('taskset', ['-c', '0,1', path.join(build, 'host/e2e/kavio_probe'), 'index.html',
      'window.overlayHiddenAt !== undefined', 'return overlayHiddenAt;', INIT], { env: { ...process.env, XDG_DATA_HOME: data } });
    let out = '';
    probe.stdout.on('data', (chunk) => { out += chunk; });
    // Each thread's last reading; taskset execs the probe in place, so its
    // pid is the probe's.
    const seen = new Map();
    const watch = setInterval(() => {
      for (const [tid, thread] of threads(probe.pid)) seen.set(tid, thread);
    }, 20);
    const status = await new Promise((resolve) => probe.on('close', resolve));
    clearInterval(watch);
    if (status !== 0) throw new Error(`kavio_probe failed (${status})`);
    const busiest = [...seen.values()].reduce((a, b) => (b.ticks > a.ticks ? b : a), { name: '', ticks: 0 });
    return { overlayMs: JSON.parse(out), busiest: { name: busiest.name, ms: busiest.ticks * TICK_MS } };
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

const loadBefore = loadavg()[0];
const results = new Map(builds.map((build) => [build, []]));
for (let i = 0; i < runs; i++) {
  for (const build of builds) results.get(build).push(await start(build));
}
console.log(`${runs} starts a build on 2 cores, 2 workers; load average ${loadBefore.toFixed(1)} at the start, ` +
  `${loadavg()[0].toFixed(1)} at the end`);
for (const [build, starts] of results) {
  const overlay = starts.map((s) => s.overlayMs).sort((a, b) => a - b);
  const spinning = starts.filter((s) => s.busiest.ms > SPIN_MS);
  console.log(`${path.basename(build)}: navigation to overlay hidden median ${median(overlay).toFixed(0)} ms, ` +
    `slowest ${overlay.slice(-3).map((ms) => ms.toFixed(0)).join(', ')}; ` +
    `${spinning.length} of ${starts.length} starts with a thread over ${SPIN_MS} ms` +
    (spinning.length ? ` (${spinning.map((s) => `${s.busiest.name} ${s.busiest.ms}`).join(', ')})` : ''));
}
