// Image comparison (not a test): draws every pattern with the engine
// committed at REVISION and with the current one in headless Chromium and
// counts the pixels that differ (at all, and by more than 2 in a channel,
// beyond the rounding of 8-bit blending), with the largest channel difference. For
// the hills it also writes before, after and difference images (differing
// pixels in white) to artifacts/patterns-diff/.
//
//   node bench/patterns-diff-chromium.mjs REVISION
import { mkdir, writeFile } from 'node:fs/promises';
import { openBenchPage } from './patterns-chromium-support.mjs';

const revision = process.argv[2];
if (!revision) {
  console.error('usage: node bench/patterns-diff-chromium.mjs REVISION');
  process.exit(2);
}
const OUT = new URL('../artifacts/patterns-diff/', import.meta.url);
const SIZES = [[120, 75], [320, 200], [640, 360], [1920, 1080], [1290, 2796], [3840, 2160]];
const CASES = [{ palette: 4, seed: 42, inverted: false }, { palette: 10, seed: 7, inverted: true }];

const bench = await openBenchPage();
try {
  const rows = await bench.page.evaluate(async ({ urls, sizes, cases }) => {
    const [before, after] = await Promise.all(urls.map((url) => import(url)));
    const pixels = (engine, w, h, p, c) => {
      const canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      const ctx = canvas.getContext('2d');
      engine.drawPattern(ctx, w, h, p, c.palette, c.seed, c.inverted);
      return { canvas, data: ctx.getImageData(0, 0, w, h).data };
    };
    const out = [];
    for (const [w, h] of sizes) {
      for (const c of cases) {
        for (let p = 0; p < after.PATTERNS.length; p++) {
          const a = pixels(before, w, h, p, c);
          const b = pixels(after, w, h, p, c);
          let differing = 0;
          let beyondRounding = 0;
          let maxDelta = 0;
          const diff = new ImageData(w, h);
          for (let i = 0; i < a.data.length; i += 4) {
            let delta = 0;
            for (let k = 0; k < 4; k++) delta = Math.max(delta, Math.abs(a.data[i + k] - b.data[i + k]));
            if (delta > 0) differing += 1;
            if (delta > 2) beyondRounding += 1;
            maxDelta = Math.max(maxDelta, delta);
            diff.data.fill(delta > 0 ? 255 : 0, i, i + 3);
            diff.data[i + 3] = 255;
          }
          const row = { w, h, p, ...c, differing, beyondRounding, share: differing / (w * h), maxDelta };
          if (p === 0 && w === 640 && !c.inverted) {
            const diffCanvas = document.createElement('canvas');
            diffCanvas.width = w;
            diffCanvas.height = h;
            diffCanvas.getContext('2d').putImageData(diff, 0, 0);
            row.images = { before: a.canvas.toDataURL(), after: b.canvas.toDataURL(), diff: diffCanvas.toDataURL() };
          }
          out.push(row);
        }
      }
    }
    return out;
  }, { urls: [bench.engineUrl(revision), bench.engineUrl(null)], sizes: SIZES, cases: CASES });

  await mkdir(OUT, { recursive: true });
  const names = ['hills', 'wave', 'sand', 'mountains', 'arcs', 'desert'];
  console.log(`${revision} vs current, Chromium: pixels with any channel different`);
  console.log('size        palette/seed/mode   pattern     differing   share     delta>2   share  max delta');
  for (const r of rows) {
    const mode = r.inverted ? 'light' : 'dark';
    console.log([
      `${r.w}×${r.h}`.padEnd(12), `${r.palette}/${r.seed}/${mode}`.padEnd(20), (names[r.p] ?? String(r.p)).padEnd(10),
      String(r.differing).padStart(10), `${(r.share * 100).toFixed(3)}%`.padStart(9),
      String(r.beyondRounding).padStart(10), `${((r.beyondRounding / (r.w * r.h)) * 100).toFixed(3)}%`.padStart(8),
      String(r.maxDelta).padStart(10),
    ].join(' '));
    for (const [kind, url] of Object.entries(r.images ?? {})) {
      await writeFile(new URL(`hills-640x360-${kind}.png`, OUT), Buffer.from(url.split(',')[1], 'base64'));
    }
  }
} finally {
  await bench.close();
}
