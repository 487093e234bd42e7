// Start-up of the host: from spawning the process to the end of the home
// document's load, in the host's own web view. Median of several runs.
//   node bench/host-startup.mjs [runs]
import { ensureDisplay, median, runProbe } from './support/host-probe.mjs';

ensureDisplay();
const runs = Number(process.argv[2] ?? 9);
const times = [];
for (let i = 0; i < runs; i++) {
  times.push(runProbe('index.html', 'true', 'return 0;').startupMs);
}
console.log(`start-up to home load-finished, ${runs} runs: ${times.map((t) => t.toFixed(0)).join(', ')} ms`);
console.log(`median: ${median(times).toFixed(0)} ms`);
