// The command line's export against the page's own: `kavio --export
// hills-fire --out x.png` from spawn to exit (a hidden web view, the picture
// at 3840 × 2160, the file written), alternated with a press of the viewer's
// 4K download of the same picture in the host's window (kavio_bench_apply:
// press to file written, and its process from spawn to exit). Medians of the
// runs, with the range.
//
//   node bench/cli-export-host.mjs [runs]   (default 5)
//   KAVIO_BUILD_DIR=build-x node bench/cli-export-host.mjs   (default build/)
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, statSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import path from 'node:path';
import { BUILD, ensureDisplay, median } from './support/host-probe.mjs';

ensureDisplay();
const KAVIO = path.join(BUILD, 'bin/kavio');
const APPLY = path.join(BUILD, 'host/e2e/kavio_bench_apply');
const runs = Number(process.argv[2] ?? 5);

// Milliseconds from spawn to exit of a run that must succeed.
function timed(file, args, env) {
  const started = process.hrtime.bigint();
  const run = spawnSync(file, args, { encoding: 'utf8', env: { ...process.env, ...env } });
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  if (run.status !== 0) throw new Error(`${path.basename(file)} failed (${run.status}): ${run.stderr}`);
  return { ms, stdout: run.stdout };
}

function commandLine() {
  const home = mkdtempSync(path.join(tmpdir(), 'kavio-bench-'));
  try {
    const out = path.join(home, 'x.png');
    const { ms } = timed(KAVIO, ['--export', 'hills-fire', '--out', out], { XDG_DATA_HOME: home });
    return { spawnToExit: ms, pngBytes: statSync(out).size };
  } finally {
    rmSync(home, { recursive: true, force: true });
  }
}

function pageExport() {
  const { ms, stdout } = timed(APPLY, ['wallpaper/index.html?id=hills-fire',
    "document.getElementById('barTitle').textContent !== ''", 'btnDownloadDesktop']);
  const { page, host } = JSON.parse(stdout);
  return { spawnToExit: ms, pressToWritten: host.writeEnd - page.press, pngBytes: page.pngBytes };
}

const loadBefore = loadavg()[0];
const cli = [];
const pages = [];
for (let i = 0; i < runs; i++) {
  cli.push(commandLine());
  pages.push(pageExport());
}

const summary = (values) => `${median(values).toFixed(0)} (${Math.min(...values).toFixed(0)}–${Math.max(...values).toFixed(0)})`;
console.log(`hills-fire at 3840 × 2160, ${runs} alternated runs, ms, median (range); load average`
  + ` ${loadBefore.toFixed(1)} at the start, ${loadavg()[0].toFixed(1)} at the end`);
console.log(`kavio --export, spawn to exit:            ${summary(cli.map((r) => r.spawnToExit))}`);
console.log(`page's 4K download, press to file written: ${summary(pages.map((r) => r.pressToWritten))}`);
console.log(`page's 4K download, spawn to exit:         ${summary(pages.map((r) => r.spawnToExit))}`);
console.log(`PNG bytes: command line ${median(cli.map((r) => r.pngBytes))}, page ${median(pages.map((r) => r.pngBytes))}`);
