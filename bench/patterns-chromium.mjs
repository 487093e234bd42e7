// Benchmark (not a test): every pattern at 120×75 (the create page's pattern
// buttons), 320×200, 640×360, 1920×1080, 1290×2796 and 3840×2160 in headless
// Chromium, several draws each, printed as tables of milliseconds: the
// median, and the fastest draw.
//
//   node bench/patterns-chromium.mjs [--runs N] [--compare REVISION]
//
// With --compare, the engine committed at REVISION is measured too, taking
// turns with the current one for every pattern and size, so that both see the
// same machine load.
import { parseArgs } from 'node:util';
import { openBenchPage } from './patterns-chromium-support.mjs';

const { values } = parseArgs({ options: { runs: { type: 'string', default: '7' }, compare: { type: 'string' } } });
const runs = Number(values.runs);
const engines = [{ label: 'current', revision: null }];
if (values.compare) engines.unshift({ label: values.compare, revision: values.compare });

const bench = await openBenchPage();
try {
  const results = await bench.page.evaluate(async ({ engines, runs }) => {
    const { timePatterns, formatTable, BENCH_SIZES } = await import('/bench/patterns-bench-page.js');
    const loaded = await Promise.all(engines.map((e) => import(e.url)));
    // Every pattern of the current engine, the last one loaded.
    const patterns = loaded.at(-1).PATTERNS.map((_, i) => i);
    const rows = engines.map(() => []);
    for (const size of BENCH_SIZES) {
      for (const pattern of patterns) {
        loaded.forEach((engine, k) => {
          rows[k].push(...timePatterns(engine.drawPattern, { sizes: [size], patterns: [pattern], runs }));
        });
      }
    }
    return engines.map((e, k) => ({
      label: e.label, median: formatTable(rows[k], 'median'), min: formatTable(rows[k], 'min'),
    }));
  }, { engines: engines.map((e) => ({ ...e, url: bench.engineUrl(e.revision) })), runs });
  console.log(`Chromium ${bench.page.context().browser().version()}, ${runs} draws per cell, ms`);
  for (const { label, median, min } of results) {
    console.log(`\n${label}, median\n${median}\n\n${label}, fastest\n${min}`);
  }
} finally {
  await bench.close();
}
