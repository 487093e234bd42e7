// Times drawPattern in whatever browser runs it (headless Chromium here, the
// host's web view through its harness). No imports: the caller hands in the
// engine's drawPattern and the pattern indexes, so this module also works
// when injected as text.

export const BENCH_SIZES = [[120, 75], [320, 200], [640, 360], [1920, 1080], [1290, 2796], [3840, 2160]];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// Draws every pattern at every size `runs` times after one warm-up draw and
// returns one row per (pattern, size) with the median, fastest and slowest
// time in ms. Each timed draw ends with a 1-pixel read, which makes the
// canvas finish the painting it may have deferred: the time covers the
// rasterisation, not only the recording of the calls.
export function timePatterns(drawPattern, {
  patterns, sizes = BENCH_SIZES, runs = 5, palette = 4, seed = 42, inverted = false,
} = {}) {
  const rows = [];
  for (const [w, h] of sizes) {
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    const ctx = canvas.getContext('2d');
    for (const pattern of patterns) {
      const times = [];
      for (let run = 0; run <= runs; run++) {
        const start = performance.now();
        drawPattern(ctx, w, h, pattern, palette, seed, inverted);
        ctx.getImageData(0, 0, 1, 1);
        if (run > 0) times.push(performance.now() - start);
      }
      rows.push({ pattern, w, h, median: median(times), min: Math.min(...times), max: Math.max(...times) });
    }
  }
  return rows;
}

// Rows of timePatterns as a text table: one line per pattern, one column per
// size, ms; `stat` picks the median (default) or the fastest draw ('min'),
// which suffers least from other load on the machine.
export function formatTable(rows, stat = 'median', patternNames = ['hills', 'wave', 'sand', 'mountains', 'arcs', 'desert']) {
  const sizes = [...new Set(rows.map((r) => `${r.w}×${r.h}`))];
  const patterns = [...new Set(rows.map((r) => r.pattern))];
  const cell = (text, width) => String(text).padStart(width);
  const lines = [['pattern'.padEnd(10), ...sizes.map((s) => cell(s, 11))].join('')];
  for (const pattern of patterns) {
    const cells = sizes.map((size) => {
      const row = rows.find((r) => r.pattern === pattern && `${r.w}×${r.h}` === size);
      return cell(row ? row[stat].toFixed(1) : '-', 11);
    });
    lines.push([(patternNames[pattern] ?? String(pattern)).padEnd(10), ...cells].join(''));
  }
  return lines.join('\n');
}
