// The window at rest: share of one core that the host, its web processes and
// the X server use once the home page has been drawn and nobody touches it.
//
//   node bench/idle-host.mjs [seconds] [runs]   (default 10 s, 3 runs)
//   KAVIO_BUILD_DIR=build-x node bench/idle-host.mjs   (default build/)
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { BUILD, ensureDisplay, median } from './support/host-probe.mjs';
import { processes } from './support/processes.mjs';

ensureDisplay();
const KAVIO = path.join(BUILD, 'bin/kavio');
const seconds = Number(process.argv[2] ?? 10);
const runs = Number(process.argv[3] ?? 3);
const TICKS_PER_SECOND = 100;
const SETTLE_MS = 12_000;  // start-up, every picture drawn and the overlay faded, with room to spare

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The host and everything it started, and the display server of this run
// (started by scripts/with-display.sh, this benchmark's parent).
function watched(table, host) {
  const pids = new Set([host]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, { ppid }] of table) {
      if (pids.has(ppid) && !pids.has(pid)) {
        pids.add(pid);
        grew = true;
      }
    }
  }
  for (const [pid, { ppid, name }] of table) if (ppid === process.ppid && name === 'Xvfb') pids.add(pid);
  return pids;
}

const ticksOf = (table, pids) => {
  const byName = {};
  for (const pid of pids) {
    const p = table.get(pid);
    if (p) byName[p.name] = (byName[p.name] ?? 0) + p.ticks;
  }
  return byName;
};

const shares = [];
for (let run = 0; run < runs; run++) {
  const home = mkdtempSync(path.join(tmpdir(), 'kavio-idle-'));
  const host = spawn(KAVIO, [], { env: { ...process.env, HOME: home, XDG_DATA_HOME: '', XDG_CACHE_HOME: '' },
    stdio: 'ignore' });
  try {
    await sleep(SETTLE_MS);
    const pids = watched(processes(), host.pid);
    const before = ticksOf(processes(), pids);
    await sleep(seconds * 1000);
    const after = ticksOf(processes(), pids);
    const parts = Object.keys(after).map((name) =>
      [name, (100 * (after[name] - (before[name] ?? 0))) / TICKS_PER_SECOND / seconds]);
    const total = parts.reduce((sum, [, share]) => sum + share, 0);
    shares.push(total);
    console.log(`run ${run + 1}: ${total.toFixed(1)} % of a core (${parts.map(([n, s]) => `${n} ${s.toFixed(1)}`).join(', ')})`);
  } finally {
    host.kill();
    await new Promise((resolve) => host.once('exit', resolve));
    rmSync(home, { recursive: true, force: true });
  }
}
console.log(`median at rest over ${seconds} s: ${median(shares).toFixed(1)} % of a core`);
