// A 4K save_wallpaper through the Windows shell's message handler: the real
// kavio.exe under Wine on the fake web-view runtime (build-windows/, built
// by scripts/test-windows.sh, which also makes the Wine prefix), handed the
// page's message for a 3840 x 2160 picture's bytes. The fake times the
// shell's handler and reads the process's working set before it and its
// peak after it.
//
//   node bench/save-windows.mjs [runs]   (default 5)
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { median } from './support/host-probe.mjs';

const ROOT = fileURLToPath(new URL('../', import.meta.url));
const BUILD = path.join(ROOT, 'build-windows');
const PROGRAM = path.join(BUILD, 'bin/fake_web_view/kavio.exe');
const runs = Number(process.argv[2] ?? 5);
// A 4K export's PNG is about two megabytes: about seven million characters of numbers.
const PICTURE_BYTES = 2_000_000;

// The bytes of a picture that does not compress: every value from 0 to 255.
function pictureBytes() {
  const bytes = [];
  let state = 2160;
  for (let i = 0; i < PICTURE_BYTES; i++) {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    bytes.push(state >>> 24);
  }
  return bytes;
}

// The message the start script posts for hostBridge.invoke('save_wallpaper', args),
// as the runtime hands it to the shell.
function callMessage(args) {
  return JSON.stringify({ id: 1, command: 'save_wallpaper', args });
}

const wine = path.join(BUILD, 'wine');
const env = {
  ...process.env,
  WINEPREFIX: path.join(wine, 'prefix'),
  HOME: path.join(wine, 'home'),
  WINEDEBUG: '-all',
  LANG: 'C.UTF-8',
  WINEDLLOVERRIDES: 'mscoree,mshtml=;winemenubuilder.exe=d',
};
delete env.DISPLAY;
delete env.WAYLAND_DISPLAY;

const name = `kavio-bench-save-${process.pid}.png`;
const message = callMessage({ bytes: pictureBytes(), filename: name });
const rows = [];
for (let i = 0; i < runs; i++) {
  const folder = mkdtempSync(path.join(tmpdir(), 'kavio-bench-windows-'));
  try {
    writeFileSync(path.join(folder, 'script.txt'), `message kavio://app/index.html ${message}\nclose\n`);
    const run = spawnSync('/usr/lib/wine/wine64', [PROGRAM], {
      env: { ...env, KAVIO_FAKE_WEB_VIEW_DIR: `Z:${folder.replaceAll('/', '\\')}` }, encoding: 'utf8' });
    const log = readFileSync(path.join(folder, 'log.txt'), 'utf8');
    const handled = log.split('\n').find((line) => line.startsWith('message-handled\t'));
    if (run.status !== 0 || !handled || !log.includes('post-json\t{"id":1,"reply":"[true,')) {
      throw new Error(`kavio.exe ended with ${run.status}: ${run.stderr}\n${log.slice(0, 2000)}`);
    }
    const [micros, peakBefore, before, peakAfter] = handled.split('\t').slice(1).map(Number);
    if (peakAfter <= peakBefore) throw new Error('the process peaked before the handler ran: nothing to measure');
    rows.push({ ms: micros / 1000, before: before / 2 ** 20, peak: peakAfter / 2 ** 20 });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
spawnSync('/usr/lib/wine/wine64', ['cmd', '/c', `del "%USERPROFILE%\\Downloads\\${name}"`], { env });

const mb = (values) => `${median(values).toFixed(1)} MB`;
console.log(`save_wallpaper of ${PICTURE_BYTES} bytes (${message.length} characters of message), medians of ${runs} runs`);
console.log(`handler: ${median(rows.map((r) => r.ms)).toFixed(0)} ms`);
console.log(`working set: ${mb(rows.map((r) => r.before))} before the handler, peak ${mb(rows.map((r) => r.peak))}, ` +
  `+${mb(rows.map((r) => r.peak - r.before))} in the handler`);
