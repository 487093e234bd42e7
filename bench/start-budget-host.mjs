// Where the time of a start goes, phase by phase: the home page in
// kavio_probe (the same shell, web view and home page as the program), its
// window's pixels read from the X server every 15 ms (kavio_window_watch),
// with a bare WebKitGTK window in the same run as the yardstick of what the
// system's web view itself costs here.
//
// The page is watched from a start script, which runs before its own: the
// document's timing, each worker's start (a stand-in module in front of the
// worker's own stamps the worker's first moment, the end of its modules'
// loading and evaluation, and each picture's arrival and answer), every
// answer's arrival in the page and the time the page's thread spends on it,
// the cards' insertion, the style and layout that follows it (forced, and
// timed, right after the overlay is told to go: the frame would do the same
// work a moment later), the next frame, and the pictures on screen.
//
//   node bench/start-budget-host.mjs [rounds] [build folder...] [--threads N,...]
// (default 5 rounds, build/). With several build folders each round runs each
// of them, so builds are compared alternated in one run; --threads runs each
// build again with the page seeing that many threads
// (navigator.hardwareConcurrency) as well. Held to two cores:
// `taskset -c 0,1 node bench/start-budget-host.mjs ...`.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { WATCH_OVERLAY, ensureDisplay, median, seeThreads } from './support/host-probe.mjs';
import { PICTURE_COLOURS, WindowWatch } from './support/window-watch.mjs';

ensureDisplay();
const ROOT = fileURLToPath(new URL('../', import.meta.url));
const args = process.argv.slice(2);
const threadsAt = args.indexOf('--threads');
const threadCounts = threadsAt < 0 ? [] : args.splice(threadsAt, 2)[1].split(',').map(Number);
const [roundsArg, ...names] = args;
const rounds = Number(roundsArg ?? 5);
const builds = names.length > 0 ? names : ['build'];
const BENCH_TOOLS = path.resolve(ROOT, builds[0], 'bench');
// Each build as the page finds it, then seeing each thread count asked for.
const variants = builds.flatMap((build) => [{ build, label: build },
  ...threadCounts.map((threads) => ({ build, threads, label: `${build}, page sees ${threads} threads` }))]);
const PATTERN_NAMES = ['hills', 'wave', 'sand', 'mountains', 'arcs', 'desert'];

const nowMs = () => Number(process.hrtime.bigint()) / 1e6;
// This process's monotonic clock (the watcher's and the probe's) against the
// wall clock the pages' performance.timeOrigin is read on.
const epochOffset = () => performance.timeOrigin + performance.now() - nowMs();

// The modules a drawing worker runs first: stamps and listeners in front of
// the worker's own. The page's start script puts them before its module.
const WORKER_FRONT = `
  const now = () => performance.timeOrigin + performance.now();
  globalThis.__timing = { started: now() };
  const add = globalThis.addEventListener.bind(globalThis);
  globalThis.addEventListener = (type, listener, options) => add(type,
    type === 'message' ? (event) => { globalThis.__timing.received = now(); listener(event); } : listener, options);
  const post = globalThis.postMessage.bind(globalThis);
  globalThis.postMessage = (message, transfer) => {
    const { started, loaded, received } = globalThis.__timing;
    post({ ...message, timing: { started, loaded, received, posted: now() } }, transfer);
  };`;

const START_SCRIPT = `${WATCH_OVERLAY}
  (() => {
    const now = () => performance.timeOrigin + performance.now();
    const budget = window.__budget = { marks: { navigationStart: performance.timeOrigin }, requests: {}, answers: [],
      workers: [], handlerMs: 0, transferMs: 0 };
    document.addEventListener('DOMContentLoaded', () => { budget.marks.domContentLoaded = now(); });
    const RealWorker = window.Worker;
    const front = URL.createObjectURL(new Blob([${JSON.stringify(WORKER_FRONT)}], { type: 'text/javascript' }));
    if (RealWorker) {
      window.Worker = class extends RealWorker {
        constructor(url, options) {
          const created = now();
          const real = new URL(url, location.href).href;
          const loaded = 'globalThis.__timing.loaded = performance.timeOrigin + performance.now();';
          const source = "import '" + front + "'; import '" + real + "'; " + loaded;
          super(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })), options);
          const index = budget.workers.push({ created }) - 1;
          super.addEventListener('message', ({ data }) => {
            budget.answers.push({ worker: index, id: data.id, arrived: now(), ...data.timing });
            Object.assign(budget.workers[index], { started: data.timing.started, loaded: data.timing.loaded });
          });
        }
        postMessage(message, transfer) {
          budget.requests[message.id] = { pattern: message.pattern, w: message.w, h: message.h, sent: now() };
          super.postMessage(message, transfer);
        }
        addEventListener(type, listener, options) {
          if (type !== 'message') return super.addEventListener(type, listener, options);
          return super.addEventListener(type, (event) => {
            const start = performance.now();
            listener(event);
            budget.handlerMs += performance.now() - start;
          }, options);
        }
      };
    }
    const transfer = ImageBitmapRenderingContext.prototype.transferFromImageBitmap;
    ImageBitmapRenderingContext.prototype.transferFromImageBitmap = function (bitmap) {
      const start = performance.now();
      transfer.call(this, bitmap);
      budget.transferMs += performance.now() - start;
    };
    const append = Element.prototype.append;
    Element.prototype.append = function (...nodes) {
      if (this.id !== 'sectionsContainer') return append.apply(this, nodes);
      budget.marks.insertStart = now();
      append.apply(this, nodes);
      budget.marks.insertEnd = now();
    };
    new MutationObserver((records, observer) => {
      const overlay = document.getElementById('loadingOverlay');
      if (!overlay || !overlay.classList.contains('hidden')) return;
      observer.disconnect();
      budget.marks.overlayHidden = now();
      document.documentElement.getBoundingClientRect();
      budget.marks.layoutDone = now();
      requestAnimationFrame(() => { budget.marks.nextFrame = now(); });
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['class'] });
  })();`;

function run(file, args, env) {
  const child = spawn(file, args, { env: { ...process.env, ...env } });
  let out = '';
  let err = '';
  child.stdout.on('data', (chunk) => { out += chunk; });
  child.stderr.on('data', (chunk) => { err += chunk; });
  const closed = new Promise((resolve) => child.on('close', (status) => resolve({ status, out, err })));
  return { child, closed };
}

async function bareRound() {
  const watch = new WindowWatch(BENCH_TOOLS, 'kavio-bare-window');
  const spawned = nowMs();
  const { child, closed } = run(path.join(BENCH_TOOLS, 'kavio_bare_window'), []);
  try {
    const mapped = (await watch.first(spawned, () => true)).at;
    const shown = (await watch.first(spawned, (r) => r.rgb[0] >= r.rgb[1] + 8)).at;
    child.kill();
    const { err } = await closed;
    const finished = /load-finished-us (\d+)/.exec(err);
    return { mapped: mapped - spawned, loaded: Number(finished?.[1]) / 1000 - spawned, shown: shown - spawned };
  } finally {
    child.kill();
    watch.stop();
  }
}

async function homeRound({ build, threads }) {
  const data = mkdtempSync(path.join(tmpdir(), 'kavio-budget-'));
  const watch = new WindowWatch(BENCH_TOOLS, 'kavio');
  try {
    const offset = epochOffset();
    const spawned = nowMs();
    const { closed } = run(path.resolve(ROOT, build, 'host/e2e/kavio_probe'),
      ['index.html', 'window.__budget?.marks.nextFrame !== undefined',
        'await new Promise((done) => setTimeout(done, 1000)); const entry = performance.getEntriesByType("navigation")[0];' +
        ' return { ...window.__budget, responseEnd: performance.timeOrigin + entry.responseEnd };',
        START_SCRIPT + (threads === undefined ? '' : seeThreads(threads))],
      { XDG_DATA_HOME: data });
    const mapped = (await watch.first(spawned, () => true)).at;
    const shown = (await watch.first(spawned, (r) => r.colours >= PICTURE_COLOURS)).at;
    const { status, out, err } = await closed;
    if (status !== 0) throw new Error(`kavio_probe failed: ${err}`);
    const budget = JSON.parse(out);
    // Every page time as ms from spawn.
    const t = (epochMs) => epochMs - offset - spawned;
    const { marks, answers, requests, workers } = budget;
    const perPattern = {};
    for (const answer of answers) {
      const { pattern, w, h } = requests[answer.id];
      const key = `${PATTERN_NAMES[pattern]} ${w}×${h}`;
      (perPattern[key] ??= []).push(answer.posted - answer.received);
    }
    const drawMs = answers.reduce((sum, a) => sum + (a.posted - a.received), 0);
    const firstCreated = Math.min(...workers.map((w) => w.created));
    return {
      mapped: mapped - spawned,
      navigationStart: t(marks.navigationStart),
      documentLoaded: t(budget.responseEnd),
      loadFinished: Number(/load-finished-us (\d+)/.exec(err)[1]) / 1000 - spawned,
      domContentLoaded: t(marks.domContentLoaded),
      workersCreated: t(firstCreated),
      workers: workers.length,
      workerStarted: median(workers.map((w) => w.started - w.created)),
      workerLoaded: median(workers.map((w) => w.loaded - w.started)),
      firstAnswer: t(Math.min(...answers.map((a) => a.arrived))),
      lastAnswer: t(Math.max(...answers.map((a) => a.arrived))),
      drawMs,
      // The answer's way from the worker's post to the page's handler.
      handOverMs: median(answers.map((a) => a.arrived - a.posted)),
      handlerMs: budget.handlerMs,
      transferMs: budget.transferMs,
      insertStart: t(marks.insertStart),
      insertMs: marks.insertEnd - marks.insertStart,
      overlayHidden: t(marks.overlayHidden),
      layoutMs: marks.layoutDone - marks.overlayHidden,
      nextFrame: t(marks.nextFrame),
      shown: shown - spawned,
      perPattern: Object.fromEntries(Object.entries(perPattern).map(([k, v]) => [k, { count: v.length, median: median(v), sum: v.reduce((a, b) => a + b, 0) }])),
    };
  } finally {
    watch.stop();
    rmSync(data, { recursive: true, force: true });
  }
}

const loadBefore = loadavg()[0];
const bare = [];
const homes = new Map(variants.map(({ label }) => [label, []]));
for (let round = 0; round < rounds; round++) {
  bare.push(await bareRound());
  for (const variant of variants) {
    const home = await homeRound(variant);
    homes.get(variant.label).push(home);
    console.log(`round ${round + 1} ${variant.label}: overlay hidden ${home.overlayHidden.toFixed(0)}, on screen ${home.shown.toFixed(0)} ms`);
  }
}

const med = (rows, key) => median(rows.map((r) => r[key]));
const f = (v) => v.toFixed(0).padStart(6);
console.log(`\n${rounds} rounds, medians in ms; load average ${loadBefore.toFixed(1)} at the start, ${loadavg()[0].toFixed(1)} at the end`);
console.log(`bare window: mapped ${f(med(bare, 'mapped'))}, load finished ${f(med(bare, 'loaded'))}, on screen ${f(med(bare, 'shown'))}`);
for (const [build, rows] of homes) {
  const m = (key) => med(rows, key);
  console.log(`\n${build} (${m('workers')} workers)                       from spawn   phase`);
  const phases = [
    ['process start, GTK, window mapped', m('mapped'), m('mapped')],
    ['web context and process, navigation start', m('navigationStart'), m('navigationStart') - m('mapped')],
    ['document fetched', m('documentLoaded'), m('documentLoaded') - m('navigationStart')],
    ['modules loaded and run, workers created', m('workersCreated'), m('workersCreated') - m('documentLoaded')],
    ['  (load finished, as the shell hears it)', m('loadFinished'), NaN],
    ['workers: thread started (median)', NaN, m('workerStarted')],
    ['workers: engine loaded and compiled (median)', NaN, m('workerLoaded')],
    ['first picture in the page', m('firstAnswer'), m('firstAnswer') - m('workersCreated')],
    ['last picture in the page', m('lastAnswer'), m('lastAnswer') - m('firstAnswer')],
    ['  drawing, all workers together (processor ms)', NaN, m('drawMs')],
    ['  an answer\'s way from worker to page (median)', NaN, m('handOverMs')],
    ['  page thread on answers (handlers)', NaN, m('handlerMs')],
    ['  of which bitmaps handed to canvases', NaN, m('transferMs')],
    ['cards inserted', m('insertStart') + m('insertMs'), m('insertMs')],
    ['overlay told to go (the next frame)', m('overlayHidden'), m('overlayHidden') - m('insertStart') - m('insertMs')],
    ['style and layout of the page', NaN, m('layoutMs')],
    ['the frame after', m('nextFrame'), m('nextFrame') - m('overlayHidden')],
    ['pictures on screen (paint, compositor)', m('shown'), m('shown') - m('overlayHidden')],
  ];
  for (const [label, from, phase] of phases) {
    console.log(`  ${label.padEnd(50)} ${Number.isNaN(from) ? '      ' : f(from)}   ${Number.isNaN(phase) ? '' : f(phase)}`);
  }
  console.log(`  on screen = ${(m('shown') / med(bare, 'shown')).toFixed(2)} × the bare window's`);
  const keys = Object.keys(rows[0].perPattern);
  console.log('  drawing per picture in the workers: median ms (pictures, processor ms in all)');
  for (const key of keys) {
    const per = rows.map((r) => r.perPattern[key]).filter(Boolean);
    console.log(`    ${key.padEnd(22)} ${median(per.map((p) => p.median)).toFixed(1).padStart(6)} (${per[0].count}, ${median(per.map((p) => p.sum)).toFixed(0)})`);
  }
}
