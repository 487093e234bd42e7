// What a person sees: the real `kavio` started and pressed, its window's own
// pixels read from the X server every 15 ms (build/bench/kavio_window_watch),
// alternated in one run with a bare WebKitGTK window (build/bench/kavio_bare_window)
// as the yardstick of what the system's web view itself costs here.
//
// Per round, times from spawning each program (from the start of the press for
// the presses):
//   bare window    its load finished; its page (black, a red block) on screen
//   kavio start    window mapped; how long it showed light frames (GTK's grey,
//                  the web view's white); from when it stayed dark until the
//                  pictures; the home page's pictures first on screen (the
//                  overlay starting to fade); each round also lists every plain
//                  colour the window showed and from when
//   press "+"      the create page on screen with every preview, pattern button and swatch
//                  (the pointer leaves the window after each press)
//   press a card   the viewer on screen with its picture
//   in the page    kavio_probe (the same shell and home page): spawn to the home
//                  document loaded, navigation start to the loading overlay
//                  hidden, and its window's pictures on screen
//
//   node bench/visible-host.mjs [rounds] [build folder...] [--workers N,...]
// (default 5 rounds, build/). With several build folders each round runs each
// of them, so two builds are compared alternated in one run. --workers adds
// kavio_probe runs in which the home page sees that many threads
// (navigator.hardwareConcurrency), 0 meaning no Worker at all.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { WATCH_OVERLAY, ensureDisplay, median, seeThreads } from './support/host-probe.mjs';
import { PICTURE_COLOURS, WindowWatch } from './support/window-watch.mjs';

ensureDisplay();
const ROOT = fileURLToPath(new URL('../', import.meta.url));
const args = process.argv.slice(2);
const workersAt = args.indexOf('--workers');
const workerCounts = workersAt < 0 ? [] : args.splice(workersAt, 2)[1].split(',').map(Number);
const rounds = Number(args[0] ?? 5);
const builds = args.length > 1 ? args.slice(1) : [process.env.KAVIO_BUILD_DIR ?? 'build'];
const BENCH_TOOLS = path.resolve(ROOT, builds[0], 'bench');

const KAVIO_CLASS = 'io.github.kavio_app.kavio';
const PROBE_CLASS = 'kavio';
const BARE_CLASS = 'kavio-bare-window';
// Points in the 800 × 600 window: the Criar tab, then the first card of the
// first carousel, whose top edge shows below the hero.
const PLUS_TAB = [120, 33];
const HOME_TAB = [47, 33];
const FIRST_CARD = [188, 590];
const SETTLED_MS = 1500;  // a picture unchanged this long is the page at rest
const PRESS_TIMEOUT_MS = 20_000;
// A plain frame has a handful of colours (a spinner, a border); a picture hundreds.

const nowMs = () => Number(process.hrtime.bigint()) / 1e6;

const isPlain = (r) => r.colours <= 4;
const isDark = (r) => Math.max(...r.rgb) < 48;
const isLight = (r) => Math.max(...r.rgb) >= 128;
const hex = (rgb) => `#${rgb.map((c) => c.toString(16).padStart(2, '0')).join('')}`;

// Each plain colour the window showed before the pictures, with when it began.
function plainColours(readings, spawned, until) {
  const phases = [];
  for (const r of readings) {
    if (r.none || r.at >= until) continue;
    const colour = isPlain(r) ? hex(r.rgb) : 'mixed';
    if (phases.at(-1)?.colour !== colour) phases.push({ colour, fromMs: r.at - spawned });
  }
  return phases;
}

function press([x, y]) {
  const found = spawnSync('xdotool', ['search', '--onlyvisible', '--classname', KAVIO_CLASS], { encoding: 'utf8' });
  const window = found.stdout.trim().split('\n')[0];
  if (!window) throw new Error('no kavio window to press in');
  const started = nowMs();
  // The pointer then leaves the window (10 px right of its edge): left on the
  // tab or card it pressed, it would light that spot up on the next page too,
  // a hover effect WebKit starts some time after the load and fades in over
  // 0.2 s, and the page would count as still arriving until that faded in.
  spawnSync('xdotool', ['mousemove', '--window', window, String(x), String(y), 'click', '1',
    'mousemove', '--window', window, '810', String(y)]);
  return started;
}

async function bareRound() {
  const watch = new WindowWatch(BENCH_TOOLS, BARE_CLASS);
  const spawned = nowMs();
  const bare = spawn(path.join(BENCH_TOOLS, 'kavio_bare_window'), [], { stdio: ['ignore', 'ignore', 'pipe'] });
  let loadedMs = NaN;
  createInterface({ input: bare.stderr }).on('line', (line) => {
    const finished = /load-finished-us (\d+)/.exec(line);
    if (finished) loadedMs = Number(finished[1]) / 1000 - spawned;
  });
  try {
    // The red block: the page's first and only frame.
    const shown = await watch.first(spawned, (r) => r.rgb[0] >= r.rgb[1] + 8);
    return { loadedMs, shownMs: shown.at - spawned };
  } finally {
    bare.kill();
    watch.stop();
  }
}

async function kavioRound(build) {
  const data = mkdtempSync(path.join(tmpdir(), 'kavio-visible-'));
  const watch = new WindowWatch(BENCH_TOOLS, KAVIO_CLASS);
  const spawned = nowMs();
  const kavio = spawn(path.resolve(ROOT, build, 'bin/kavio'), [],
    { env: { ...process.env, XDG_DATA_HOME: data }, stdio: 'ignore' });
  try {
    const mapped = await watch.first(spawned, () => true);
    const home = await watch.first(spawned, (r) => r.colours >= PICTURE_COLOURS);
    const homeAtRest = await watch.settled(home.at, SETTLED_MS);
    const before = watch.readings.filter((r) => !r.none && r.at < home.at);
    const phases = plainColours(before, spawned, home.at);
    // The dark that lasts until the pictures: what came before it was not dark.
    const notDark = before.findLastIndex((r) => !isDark(r));
    const lightReadings = before.filter(isLight);

    // A press that changes nothing on screen counts as a failed press, and
    // the round goes on without the stages after it.
    const pressed = async (point, unlike) => {
      const at = press(point);
      try {
        const shown = await watch.settled(at, SETTLED_MS, { unlike, timeoutMs: PRESS_TIMEOUT_MS });
        return { ms: shown.at - at, hash: shown.hash };
      } catch {
        return null;
      }
    };
    const create = await pressed(PLUS_TAB, homeAtRest.hash);
    // Back home for the press on a card.
    const homeAgain = create && await pressed(HOME_TAB, create.hash);
    const viewer = homeAgain && await pressed(FIRST_CARD, homeAgain.hash);
    return {
      mappedMs: mapped.at - spawned,
      // Light frames (GTK's grey, the view's white) and how long they stood.
      lightMs: lightReadings.length ? lightReadings.at(-1).at - lightReadings[0].at + 15 : 0,
      darkMs: before[notDark + 1] ? before[notDark + 1].at - spawned : null,
      homeMs: home.at - spawned,
      createMs: create?.ms ?? null,
      viewerMs: viewer?.ms ?? null,
      phases,
    };
  } finally {
    kavio.kill();
    watch.stop();
    rmSync(data, { recursive: true, force: true });
  }
}

// The same home page in kavio_probe: spawn to load finished, the page's own
// navigation start to the overlay hidden, and the pictures on its window.

async function probeRound(build, workers) {
  const data = mkdtempSync(path.join(tmpdir(), 'kavio-visible-'));
  const watch = new WindowWatch(BENCH_TOOLS, PROBE_CLASS);
  try {
    const spawned = nowMs();
    const probe = spawn(path.resolve(ROOT, build, 'host/e2e/kavio_probe'),
      // The window stays a moment after the overlay has gone, for the watcher.
      ['index.html', 'window.overlayHiddenAt !== undefined',
        'await new Promise((done) => setTimeout(done, 1000)); return overlayHiddenAt;',
        WATCH_OVERLAY + (workers === undefined ? '' : seeThreads(workers))],
      { env: { ...process.env, XDG_DATA_HOME: data } });
    let out = '';
    let err = '';
    probe.stdout.on('data', (chunk) => { out += chunk; });
    probe.stderr.on('data', (chunk) => { err += chunk; });
    const status = await new Promise((resolve) => probe.on('close', resolve));
    if (status !== 0) throw new Error(`kavio_probe failed: ${err}`);
    const finished = /load-finished-us (\d+)/.exec(err);
    const shown = await watch.first(spawned, (r) => r.colours >= PICTURE_COLOURS);
    return { loadedMs: Number(finished[1]) / 1000 - spawned, overlayHiddenMs: JSON.parse(out),
      homeMs: shown.at - spawned };
  } finally {
    watch.stop();
    rmSync(data, { recursive: true, force: true });
  }
}

const pageKey = (build, workers) => (workers === undefined ? build : `${build}, page sees ${workers} threads`);
const results = { bare: [], ...Object.fromEntries(builds.map((b) => [b, { screen: [], page: [] }])),
  ...Object.fromEntries(builds.flatMap((b) => workerCounts.map((n) => [pageKey(b, n), { page: [] }]))) };
for (let round = 0; round < rounds; round++) {
  results.bare.push(await bareRound());
  for (const build of builds) {
    const screen = await kavioRound(build);
    results[build].screen.push(screen);
    results[build].page.push(await probeRound(build));
    for (const n of workerCounts) results[pageKey(build, n)].page.push(await probeRound(build, n));
    console.log(`round ${round + 1} ${build}: ${screen.phases.map((p) => `${p.colour} ${p.fromMs.toFixed(0)}`).join(', ')}` +
      `; home ${screen.homeMs.toFixed(0)}, create ${screen.createMs?.toFixed(0)}, viewer ${screen.viewerMs?.toFixed(0)} ms`);
  }
}

const ms = (values) => {
  const present = values.filter((v) => v !== null && !Number.isNaN(v));
  if (present.length === 0) return 'never';
  const text = `${median(present).toFixed(0)} (${Math.min(...present).toFixed(0)}–${Math.max(...present).toFixed(0)})`;
  return present.length < values.length ? `${text}, ${present.length} of ${values.length}` : text;
};
function printProbe(page) {
  console.log(`  in page: navigation to overlay hidden ${ms(page.map((r) => r.overlayHiddenMs))}`);
  const homeMs = median(page.map((r) => r.homeMs));
  console.log(`  kavio_probe's window: home page on screen ${ms(page.map((r) => r.homeMs))}  = ${(homeMs / bareShown).toFixed(2)} × bare on screen`);
}

const bareShown = median(results.bare.map((r) => r.shownMs));
const bareLoaded = median(results.bare.map((r) => r.loadedMs));
console.log(`\n${rounds} rounds, median (range) in ms; ratios of medians to the bare window's in the same run`);
console.log(`bare window: load finished ${ms(results.bare.map((r) => r.loadedMs))}, on screen ${ms(results.bare.map((r) => r.shownMs))}`);
for (const build of builds) {
  const { screen, page } = results[build];
  const homeMs = median(screen.map((r) => r.homeMs));
  const loadedMs = median(page.map((r) => r.loadedMs));
  console.log(`${build}:`);
  console.log(`  window mapped            ${ms(screen.map((r) => r.mappedMs))}`);
  console.log(`  light frames (grey, white) for ${ms(screen.map((r) => r.lightMs))}, in ${screen.filter((r) => r.lightMs > 0).length} of ${rounds} starts`);
  console.log(`  dark until the pictures from ${ms(screen.map((r) => r.darkMs))}`);
  console.log(`  home page on screen      ${ms(screen.map((r) => r.homeMs))}  = ${(homeMs / bareShown).toFixed(2)} × bare on screen`);
  console.log(`  "+" to create on screen  ${ms(screen.map((r) => r.createMs))}`);
  console.log(`  card to viewer on screen ${ms(screen.map((r) => r.viewerMs))}`);
  console.log(`  in page: spawn to home loaded ${ms(page.map((r) => r.loadedMs))}  = ${(loadedMs / bareLoaded).toFixed(2)} × bare loaded`);
  printProbe(page);
}
for (const key of Object.keys(results).filter((k) => k.includes('page sees'))) {
  console.log(`${key}:`);
  printProbe(results[key].page);
}
