// The home page's drawing workers: how many to start, and the pool that deals
// the pictures to them (each worker runs drawing-worker.js) and puts each
// answer into its canvas.

// Pictures each worker holds at once, so it never waits for the page between two.
const WORKER_IN_FLIGHT = 2;
// A worker that owes pictures and stays silent this long is lost; the page
// draws what it owed.
const WORKER_SILENCE_MS = 10_000;
// The page's thread draws for this long at a time, then takes the answers
// waiting: shorter than a costly picture, so no worker runs out of work.
const PAGE_SLICE_MS = 4;

// One worker for every two threads the web view reports, and no more than
// one fewer than the processors the host says the program may run on (the
// page's thread, which draws beside them, and the web view's painting need
// one), at least one; or none
// where workers cannot draw on an OffscreenCanvas and hand the picture back.
// Each worker pays for its own start and for warming the engine's code up,
// and the count reported is often twice the cores that draw: logical threads
// of shared cores, or WebKitGTK's 4 on any machine of fewer than 8 cores and
// 8 on a larger one held to two of its cores. There one worker puts the
// pictures up sooner than two, and two sooner than four.
export function workerCount() {
  if (typeof Worker === 'undefined' || typeof OffscreenCanvas === 'undefined' || typeof ImageBitmap === 'undefined') {
    return 0;
  }
  const reported = Math.max(1, Math.floor((navigator.hardwareConcurrency || 1) / 2));
  const processors = globalThis.hostBridge?.processors;
  if (!Number.isInteger(processors) || processors < 1) return reported;
  return Math.max(1, Math.min(reported, processors - 1));
}

// Puts a worker's picture into its canvas. Handing the bitmap over leaves its
// pixels where the worker put them; copying them in with drawImage made the
// page's thread, which takes every answer in turn, the slowest part of the
// drawing. A canvas that offers no bitmap renderer gets the copy.
function showBitmap(canvas, bitmap) {
  const renderer = canvas.getContext('bitmaprenderer');
  if (renderer) {
    renderer.transferFromImageBitmap(bitmap);
    return;
  }
  canvas.getContext('2d').drawImage(bitmap, 0, 0);
  bitmap.close();
}

// Deals the pictures (each { canvas, wp }) to `count` module workers running
// the engine and puts each answer into its canvas; resolves with the pictures
// no worker drew, those of workers that failed to start, failed to draw or
// fell silent. With `drawHere`, the page's thread draws pictures too, taking
// them from the queue's far end (the cheap ones: the costly come first) in
// slices of PAGE_SLICE_MS between the answers, once the first picture is
// back: a worker's modules load through the page's thread, so drawing sooner
// would hold the workers back.
export function drawInWorkers(pictures, count, drawHere) {
  return new Promise((resolve) => {
    const queue = [...pictures];
    const left = [];
    const owed = new Map(); // worker -> Map(request id -> picture)
    const silence = new Map(); // worker -> its timer
    let nextId = 0;
    let done = false;
    let drawingHere = false;

    const settle = () => {
      const busy = [...owed.values()].some((pictures) => pictures.size > 0);
      if (done || busy || (queue.length > 0 && owed.size > 0)) return;
      done = true;
      for (const worker of owed.keys()) worker.terminate();
      resolve([...left, ...queue]);
    };
    const watch = (worker) => {
      clearTimeout(silence.get(worker));
      if (owed.get(worker)?.size) silence.set(worker, setTimeout(() => lose(worker), WORKER_SILENCE_MS));
    };
    const lose = (worker) => {
      if (!owed.has(worker)) return;
      clearTimeout(silence.get(worker));
      worker.terminate();
      left.push(...owed.get(worker).values());
      owed.delete(worker);
      settle();
    };
    const feed = (worker) => {
      const mine = owed.get(worker);
      while (mine.size < WORKER_IN_FLIGHT && queue.length > 0) {
        const picture = queue.shift();
        const { canvas, wp } = picture;
        mine.set(nextId, picture);
        worker.postMessage({ id: nextId++, w: canvas.width, h: canvas.height, pattern: wp.pattern,
          palette: wp.palette, seed: wp.seed, inverted: wp.inverted });
      }
      watch(worker);
    };

    const drawSlice = () => {
      if (done || queue.length === 0) return;
      const started = performance.now();
      while (queue.length > 0 && performance.now() - started < PAGE_SLICE_MS) drawHere(queue.pop());
      settle();
      setTimeout(drawSlice, 0);
    };

    const url = new URL('./drawing-worker.js', import.meta.url);
    for (let i = 0; i < count; i++) {
      let worker;
      try {
        worker = new Worker(url, { type: 'module' });
      } catch {
        break;
      }
      owed.set(worker, new Map());
      worker.addEventListener('message', ({ data }) => {
        const picture = owed.get(worker)?.get(data.id);
        if (!picture) return;
        if (!data.bitmap) {
          lose(worker);
          return;
        }
        showBitmap(picture.canvas, data.bitmap);
        if (drawHere && !drawingHere) {
          drawingHere = true;
          setTimeout(drawSlice, 0);
        }
        owed.get(worker).delete(data.id);
        feed(worker);
        settle();
      });
      worker.addEventListener('error', () => lose(worker));
      worker.addEventListener('messageerror', () => lose(worker));
      feed(worker);
    }
    settle();
  });
}
