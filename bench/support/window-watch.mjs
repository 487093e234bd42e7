// A window's pixels as the X server shows them, read every 15 ms by
// build/bench/kavio_window_watch: each reading's time on this process's
// monotonic clock, the window's size, a hash of its pixels, how many colours
// it shows and its mean colour.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { createInterface } from 'node:readline';

// A window showing this many colours or more shows pictures.
export const PICTURE_COLOURS = 64;
const TIMEOUT_MS = 60_000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const nowMs = () => Number(process.hrtime.bigint()) / 1e6;

export class WindowWatch {
  // Watches the window of class `windowClass` with the watcher of the
  // benchmark tools' folder `tools`.
  constructor(tools, windowClass) {
    this.readings = [];
    this.child = spawn(path.join(tools, 'kavio_window_watch'), [windowClass, '600'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    createInterface({ input: this.child.stdout }).on('line', (line) => {
      const [us, width, height, hash, colours, r, g, b] = line.split(' ');
      const at = Number(us) / 1000;
      this.readings.push(width === 'none' ? { at, none: true } :
        { at, width: Number(width), height: Number(height), hash, colours: Number(colours), rgb: [r, g, b].map(Number) });
    });
  }

  // The first reading after `from` for which `test` holds.
  async first(from, test) {
    for (const deadline = nowMs() + TIMEOUT_MS; nowMs() < deadline; await sleep(15)) {
      const found = this.readings.find((r) => r.at >= from && !r.none && test(r));
      if (found) return found;
    }
    throw new Error('the window never showed what was waited for');
  }

  // Waits until the window has shown the same picture, with pictures in it,
  // for `restMs` and returns the first reading of that last, unchanged
  // stretch; a stretch of the picture `unlike` (the page before a press,
  // still shown while the next one loads) does not count.
  async settled(from, restMs, { unlike, timeoutMs = TIMEOUT_MS } = {}) {
    for (const deadline = nowMs() + timeoutMs; nowMs() < deadline; await sleep(50)) {
      const last = this.readings.at(-1);
      // A page still drawing in its one thread holds its window still too,
      // but shows no pictures yet.
      if (!last || last.none || last.at < from || last.colours < PICTURE_COLOURS) continue;
      let i = this.readings.length - 1;
      while (i > 0 && this.readings[i - 1].hash === last.hash && this.readings[i - 1].at >= from) i--;
      if (last.hash !== unlike && last.at - this.readings[i].at >= restMs) return this.readings[i];
    }
    throw new Error('the window never came to rest');
  }

  stop() {
    this.child.kill();
  }
}
