// Benchmark (not a test): ways of turning an encoded PNG into the plain list
// of byte values the host commands take, timed in headless Chromium on a
// 3840×2160 hills export. Median of several runs, ms. host.js's
// blobToByteList uses the fastest; JSON.stringify of the lists (what the
// bridge then does) is shown for scale and to see that the list's inner
// form does not slow it down.
//
//   node bench/patterns-bytes-chromium.mjs [--runs N]
import { parseArgs } from 'node:util';
import { openBenchPage } from './patterns-chromium-support.mjs';

const { values } = parseArgs({ options: { runs: { type: 'string', default: '9' } } });
const bench = await openBenchPage();
try {
  const result = await bench.page.evaluate(async ({ url, runs }) => {
    const { drawPattern, DESKTOP_W, DESKTOP_H } = await import(url);
    const { blobToByteList } = await import(new URL('host.js', new URL(url, location.href)).href);
    const canvas = document.createElement('canvas');
    canvas.width = DESKTOP_W;
    canvas.height = DESKTOP_H;
    drawPattern(canvas.getContext('2d'), DESKTOP_W, DESKTOP_H, 0, 4, 42, false);
    const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
    const bytes = new Uint8Array(await blob.arrayBuffer());

    const ways = {
      'Array.from(Uint8Array)': (u8) => Array.from(u8),
      'spread [...Uint8Array]': (u8) => [...u8],
      'Array.prototype.slice.call': (u8) => Array.prototype.slice.call(u8),
      'new Array(n) + index loop': (u8) => {
        const list = new Array(u8.length);
        for (let i = 0; i < u8.length; i++) list[i] = u8[i];
        return list;
      },
      'new Array(n).fill(0) + index loop': (u8) => {
        const list = new Array(u8.length).fill(0);
        for (let i = 0; i < u8.length; i++) list[i] = u8[i];
        return list;
      },
      '[] + push loop': (u8) => {
        const list = [];
        for (let i = 0; i < u8.length; i++) list.push(u8[i]);
        return list;
      },
    };
    const median = (v) => [...v].sort((a, b) => a - b)[v.length >> 1];
    const time = (fn) => {
      const times = [];
      for (let run = 0; run <= runs; run++) {
        const start = performance.now();
        fn();
        if (run > 0) times.push(performance.now() - start);
      }
      return median(times);
    };
    const rows = [['blob.arrayBuffer() + Uint8Array', median(await (async () => {
      const times = [];
      for (let run = 0; run <= runs; run++) {
        const start = performance.now();
        new Uint8Array(await blob.arrayBuffer());
        if (run > 0) times.push(performance.now() - start);
      }
      return times;
    })())]];
    for (const [name, fn] of Object.entries(ways)) rows.push([name, time(() => fn(bytes))]);
    const engineTimes = [];
    for (let run = 0; run <= runs; run++) {
      const start = performance.now();
      await blobToByteList(blob);
      if (run > 0) engineTimes.push(performance.now() - start);
    }
    rows.push(['host.js blobToByteList (with read)', median(engineTimes)]);
    const packed = Array.from(bytes);
    const holey = ways['new Array(n) + index loop'](bytes);
    rows.push(['JSON.stringify, Array.from list', time(() => JSON.stringify({ bytes: packed }))]);
    rows.push(['JSON.stringify, new Array(n) list', time(() => JSON.stringify({ bytes: holey }))]);
    return { size: blob.size, rows };
  }, { url: bench.engineUrl(null), runs: Number(values.runs) });
  console.log(`3840×2160 hills PNG, ${result.size} bytes; median of ${values.runs} runs, ms`);
  for (const [name, ms] of result.rows) console.log(`${name.padEnd(34)}${ms.toFixed(1).padStart(8)}`);
} finally {
  await bench.close();
}
