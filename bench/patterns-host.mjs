// Every pattern at six sizes in the host's own web view (WebKitGTK with its
// 2D canvas acceleration off), through kavio_probe. Prints the median table
// and the fastest-draw table, in ms.
//
//   node bench/patterns-host.mjs [runs]   (default 5)
import { readFileSync } from 'node:fs';
import { ensureDisplay, runProbe } from './support/host-probe.mjs';
import { formatTable } from './patterns-bench-page.js';

ensureDisplay();
const runs = Number(process.argv[2] ?? 5);
// The timing code runs inside the page, injected as text (documents are embedded).
const timing = readFileSync(new URL('./patterns-bench-page.js', import.meta.url), 'utf8').replace(/^export /gm, '');
const body = `${timing}
  const { drawPattern, PATTERNS } = await import('../scripts/engine.js');
  return timePatterns(drawPattern, { patterns: PATTERNS.map((_, i) => i), runs: ${runs} });`;
const { value: rows } = runProbe('create/index.html', "document.readyState === 'complete'", body);
console.log(`host web view, median of ${runs} draws (ms)`);
console.log(formatTable(rows, 'median'));
console.log(`\nhost web view, fastest of ${runs} draws (ms)`);
console.log(formatTable(rows, 'min'));
