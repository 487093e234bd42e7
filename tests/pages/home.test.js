import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser, ARTIFACTS } from './support/browser.js';
import { startServer } from './support/server.js';
import { wallpapers, PATTERN_SECTIONS } from '../../web/scripts/catalogue.js';
import { PALETTES } from '../../web/scripts/engine.js';

const HOME_DARK = {
  '--bg': '#000000', '--bg-card': '#151515', '--bg-hover': '#1e1e1e',
  '--text': '#f0f0f0', '--text-muted': '#888', '--border': '#222',
};
const HOME_LIGHT = {
  '--bg': '#ffffff', '--bg-card': '#ffffff', '--bg-hover': '#e4e4e4',
  '--text': '#111', '--text-muted': '#666', '--border': '#ddd',
};

let server;
let browser;
// One home page, loaded once, for the checks that leave the theme alone;
// the test that navigates away from it runs last.
let home;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  home = await newPage();
  await openHome(home);
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// A fresh browser context (empty local storage) at the window's size, with
// page errors collected so a test can assert there were none.
async function newPage() {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  return page;
}

// Loads the home page and waits until the module has drawn everything.
async function openHome(page) {
  await page.goto(`${server.origin}/index.html`);
  await page.waitForSelector('#loadingOverlay.hidden', { state: 'attached' });
}

// The six theme tokens on the root element's inline style, and the marks.
function themeState(page) {
  return page.evaluate(() => {
    const style = document.documentElement.style;
    const tokens = {};
    for (const t of ['--bg', '--bg-card', '--bg-hover', '--text', '--text-muted', '--border']) {
      tokens[t] = style.getPropertyValue(t).trim();
    }
    return {
      tokens,
      dark: document.getElementById('themeDark').classList.contains('active'),
      light: document.getElementById('themeLight').classList.contains('active'),
      stored: localStorage.getItem('kavio-theme'),
      background: getComputedStyle(document.body).backgroundColor,
    };
  });
}

// The window as first shown, and scrolled down to the carousels. The body
// is the page's scroller (html and body are one window high), so a
// full-page capture would show only the first screen.
async function saveScreenshots(page, theme) {
  await page.waitForTimeout(400); // the overlay's fade
  await page.screenshot({ path: new URL(`home-${theme}.png`, ARTIFACTS).pathname });
  await page.evaluate(() => { document.body.scrollTop = 420; });
  await page.screenshot({ path: new URL(`home-${theme}-sections.png`, ARTIFACTS).pathname });
  await page.evaluate(() => { document.body.scrollTop = 0; });
}

test('sections, cards and hero show the catalogue', async () => {
  const shown = await home.evaluate(() => ({
    title: document.title,
    sections: [...document.querySelectorAll('#sectionsContainer > .section')].map((s) => ({
      title: s.querySelector('.section-header .section-title').textContent,
      subtitle: s.querySelector('.section-header .section-subtitle').textContent,
      arrows: [...s.querySelectorAll('.nav-arrows > button.nav-arrow')].map((b) => b.className),
      cards: [...s.querySelectorAll('.carousel.section-carousel > .carousel-card')].map((c) => {
        const canvas = c.querySelector(':scope > canvas');
        const box = c.getBoundingClientRect();
        return {
          name: c.querySelector('.wall-card-overlay .wall-card-info .wall-card-name').textContent,
          line: c.querySelector('.wall-card-info .wall-card-res').textContent,
          bitmap: [canvas.width, canvas.height],
          shown: [box.width, box.height],
        };
      }),
    })),
    hero: {
      img: document.getElementById('featuredImg'),
      bitmap: (() => {
        const c = document.querySelector('#featuredHero > canvas:first-child');
        return c && [c.width, c.height, c.nextElementSibling.className];
      })(),
      badge: document.querySelector('.featured-badge').textContent,
      title: document.getElementById('featuredTitle').textContent,
      meta: document.getElementById('featuredMeta').textContent,
      link: document.getElementById('featuredLink').getAttribute('href'),
      button: document.querySelector('#featuredLink > .btn.btn-primary').textContent.trim(),
    },
  }));

  assert.equal(shown.title, 'KAVIO');
  assert.deepEqual(shown.hero, {
    img: null,
    bitmap: [1920, 820, 'featured-overlay'],
    badge: 'DESTAQUE',
    title: 'Onda Tóxico',
    meta: 'Onda · Toxic Glow · Claro',
    link: 'wallpaper/index.html?id=wave-toxic',
    button: 'Ver Papel de Parede',
  });

  assert.deepEqual(shown.sections.map((s) => [s.title, s.subtitle]),
    PATTERN_SECTIONS.map((row) => [row.title, row.subtitle]));
  assert.deepEqual(shown.sections.map((s) => s.title),
    ['Arcos', 'Colinas', 'Ondas', 'Montanhas', 'Dunas', 'Rabisco']);
  shown.sections.forEach((section, i) => {
    assert.deepEqual(section.arrows, ['nav-arrow scroll-left', 'nav-arrow scroll-right']);
    const entries = wallpapers.filter((wp) => wp.pattern === PATTERN_SECTIONS[i].pattern);
    assert.equal(section.cards.length, 28, section.title);
    assert.deepEqual(section.cards.map((c) => [c.name, c.line]), entries.map((wp) =>
      [wp.name, `${PALETTES[wp.palette].name} · ${wp.inverted ? 'Claro' : 'Escuro'}`]));
    for (const card of section.cards) {
      assert.deepEqual(card.bitmap, [320, 200]);
      assert.deepEqual(card.shown, [280, 175]);
    }
  });
  const arcs = shown.sections[0].cards;
  assert.deepEqual([arcs[0].name, arcs[27].name], ['Arcos Fogo', 'Arcos Sangue Escuro']);
  const amber = shown.sections[1].cards.find((c) => c.name === 'Colinas Âmbar');
  assert.equal(amber.line, 'Arctic Winter · Claro');
  assert.deepEqual(home.errors, []);
});

// The roads the page may find for its drawing: workers as they are (one for
// every two threads the browser reports, at least one, and no more than one
// fewer than the processors a host says it may run on), the web platform's
// pieces missing, or a stand-in for the engine's worker that fails in one way
// (its source). Each road must show the very same 169 pictures. Where workers
// draw, the page's thread draws beside them once the first picture is back,
// so they send some of the pictures, at least one.
const ROADS = [
  { road: 'workers', workers: 'all', bitmaps: 'some' },
  { road: 'workers, a host held to two processors', processors: 2, workers: 1, bitmaps: 'some' },
  { road: 'no Worker', remove: 'Worker', workers: 0, bitmaps: 0 },
  { road: 'no OffscreenCanvas', remove: 'OffscreenCanvas', workers: 0, bitmaps: 0 },
  { road: 'module worker fails to load', script: 'throw new Error("lost");', workers: 'all', bitmaps: 0 },
  { road: 'worker cannot draw', workers: 'all', bitmaps: 0,
    script: 'onmessage = ({ data }) => postMessage({ id: data.id, error: "no 2D context" });' },
  { road: 'worker never answers', script: '', workers: 'all', bitmaps: 0 },
];

// Runs in the page before its scripts: takes the road's pieces away or puts
// its stand-in behind Worker, and counts workers and the pictures they send.
function takeRoad({ remove, script, processors }) {
  window.roads = { workers: 0, bitmaps: 0 };
  if (processors !== undefined) window.hostBridge = Object.freeze({ invoke: async () => null, processors });
  if (remove) {
    delete window[remove];
    return;
  }
  const RealWorker = window.Worker;
  window.Worker = class extends RealWorker {
    constructor(url, options) {
      super(script === undefined ? url : URL.createObjectURL(new Blob([script], { type: 'text/javascript' })), options);
      window.roads.workers++;
      this.addEventListener('message', ({ data }) => { if (data.bitmap) window.roads.bitmaps++; });
    }
  };
}

// A digest of every picture's pixels in page order (hero first), as shown;
// with `reference`, those of the same entries drawn afresh in this thread.
function pictureDigests(page, reference) {
  return page.evaluate(async ({ entries, reference }) => {
    const { renderToCanvas } = await import('./scripts/home.js');
    // A worker's picture is handed to its canvas as a bitmap, which offers no
    // 2D context: the pixels are read from a copy.
    const digest = (canvas) => {
      const copy = document.createElement('canvas');
      copy.width = canvas.width;
      copy.height = canvas.height;
      copy.getContext('2d').drawImage(canvas, 0, 0);
      const data = copy.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let hash = 2166136261;
      for (const word of new Uint32Array(data.buffer)) hash = Math.imul(hash ^ word, 16777619);
      return hash >>> 0;
    };
    const shown = [...document.querySelectorAll('#featuredHero > canvas, .carousel-card > canvas')];
    return shown.map((canvas, i) => digest(reference ? renderToCanvas(entries[i], canvas.width, canvas.height) : canvas));
  }, {
    entries: [wallpapers[30], ...PATTERN_SECTIONS.flatMap((row) => wallpapers.filter((wp) => wp.pattern === row.pattern))],
    reference,
  });
}

test('all 169 pictures, through workers or any fallback, are pixel for pixel the one-thread drawing', async () => {
  const oneThread = await pictureDigests(home, true);
  assert.equal(oneThread.length, 169);
  for (const road of ROADS) {
    const page = await newPage();
    await page.context().addInitScript(takeRoad, road);
    await openHome(page);
    const { cores, counted } = await page.evaluate(() => ({ cores: navigator.hardwareConcurrency, counted: window.roads }));
    const workers = road.workers === 'all' ? Math.max(1, Math.floor(cores / 2)) : road.workers;
    assert.equal(counted.workers, workers, road.road);
    if (road.bitmaps === 'some') assert.ok(counted.bitmaps >= 1 && counted.bitmaps <= 169, `${road.road}: ${counted.bitmaps}`);
    else assert.equal(counted.bitmaps, road.bitmaps, road.road);
    assert.deepEqual(await pictureDigests(page, false), oneThread, road.road);
    // The page under the overlay, kept unstyled while the first pictures are
    // drawn, is laid out on every road.
    assert.ok(await page.evaluate(() => ['nav', 'main', 'footer'].every((selector) =>
      document.querySelector(selector).getBoundingClientRect().height > 0)), `${road.road}: the page is laid out`);
    assert.deepEqual(page.errors, [], road.road);
    await page.context().close();
  }
});

test('the pool has a worker for every two threads reported, at most one fewer than the host\'s processors', async () => {
  const cases = [
    // [threads reported, host's processors ('none': no host), workers]
    [8, 'none', 4],
    [4, 'none', 2],
    [1, 'none', 1],
    [8, null, 4], // a host that cannot tell
    [8, 15, 4],
    [8, 2, 1],
    [8, 1, 1],
    [16, 4, 3],
    [4, 64, 2],
  ];
  const counts = await home.evaluate(async (cases) => {
    const { workerCount } = await import('./scripts/worker-pool.js');
    const real = Object.getOwnPropertyDescriptor(window, 'hostBridge');
    const counts = cases.map(([threads, processors]) => {
      Object.defineProperty(navigator, 'hardwareConcurrency', { value: threads, configurable: true });
      if (processors === 'none') delete window.hostBridge;
      else window.hostBridge = { processors };
      return workerCount();
    });
    delete navigator.hardwareConcurrency;
    delete window.hostBridge;
    if (real) Object.defineProperty(window, 'hostBridge', real);
    return counts;
  }, cases);
  assert.deepEqual(counts, cases.map(([, , workers]) => workers));
});

test('an arrow scrolls only its own carousel, stopping at the start', async () => {
  const page = home;
  const offsets = () => page.$$eval('.section-carousel', (list) => list.map((c) => c.scrollLeft));
  const settle = (expected) => page.waitForFunction(
    (want) => [...document.querySelectorAll('.section-carousel')].map((c) => c.scrollLeft).join() === want.join(),
    expected);

  const ondas = page.locator('.section').nth(2);
  await ondas.locator('.scroll-left').click();
  await page.waitForTimeout(400);
  assert.deepEqual(await offsets(), [0, 0, 0, 0, 0, 0]);

  await ondas.locator('.scroll-right').click();
  await settle([0, 0, 300, 0, 0, 0]);
  await ondas.locator('.scroll-right').click();
  await settle([0, 0, 600, 0, 0, 0]);
  await page.locator('.section').nth(4).locator('.scroll-right').click();
  await settle([0, 0, 600, 0, 300, 0]);
  await ondas.locator('.scroll-left').click();
  await settle([0, 0, 300, 0, 300, 0]);
});

test('hovering a card zooms its picture and shows its name and line', async () => {
  const card = home.locator('.section').first().locator('.carousel-card').nth(1);
  const look = () => card.evaluate((el) => ({
    transform: getComputedStyle(el.querySelector('canvas')).transform,
    overlay: getComputedStyle(el.querySelector('.wall-card-overlay')).opacity,
  }));
  await card.hover();
  await home.waitForTimeout(400); // the 0.3 s zoom and 0.2 s fade
  assert.deepEqual(await look(), { transform: 'matrix(1.05, 0, 0, 1.05, 0, 0)', overlay: '1' });
  await card.screenshot({ path: new URL('home-card-hover.png', ARTIFACTS).pathname });
  await home.mouse.move(5, 590);
  await home.waitForTimeout(400);
  assert.deepEqual(await look(), { transform: 'none', overlay: '0' });
});

test('theme: dark at first start, light stored and applied on reload', async () => {
  const page = await newPage();
  // Records the root's --bg at the moment the body is inserted, to show
  // what the early theme script wrote before any content existed.
  await page.context().addInitScript(() => {
    new MutationObserver((_, observer) => {
      if (!document.body) return;
      window.bgAtBody = document.documentElement.style.getPropertyValue('--bg');
      observer.disconnect();
    }).observe(document, { childList: true, subtree: true });
  });
  await openHome(page);
  assert.deepEqual(await themeState(page), {
    tokens: HOME_DARK, dark: true, light: false, stored: null, background: 'rgb(0, 0, 0)',
  });
  assert.equal(await page.evaluate(() => window.bgAtBody), '');
  await saveScreenshots(page, 'dark');

  await page.click('#themeLight');
  const light = { tokens: HOME_LIGHT, dark: false, light: true, stored: 'light', background: 'rgb(255, 255, 255)' };
  assert.deepEqual(await themeState(page), light);

  // The marked button again: the same value stored, the same tokens.
  await page.click('#themeLight');
  assert.deepEqual(await themeState(page), light);

  // The active tab keeps its own colours in the light theme, once its
  // colour transition has run.
  await page.evaluate(() => Promise.all(document.getAnimations()
    .filter((animation) => animation instanceof CSSTransition).map((transition) => transition.finished.catch(() => {}))));
  const activeColours = await page.$$eval('.nav-tab.active, .theme-tab.active', (list) => list.map((el) => {
    const s = getComputedStyle(el);
    return [s.color, s.backgroundColor];
  }));
  assert.deepEqual(activeColours, [['rgb(240, 240, 240)', 'rgb(26, 26, 26)'], ['rgb(240, 240, 240)', 'rgb(26, 26, 26)']]);

  await page.reload();
  await page.waitForSelector('#loadingOverlay.hidden', { state: 'attached' });
  assert.deepEqual(await themeState(page), light);
  assert.equal(await page.evaluate(() => window.bgAtBody), '#ffffff');
  await saveScreenshots(page, 'light');

  await page.click('#themeDark');
  assert.deepEqual(await themeState(page), {
    tokens: HOME_DARK, dark: true, light: false, stored: 'dark', background: 'rgb(0, 0, 0)',
  });
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('theme: a stored value other than dark or light reads as dark', async () => {
  for (const stored of ['', 'Light']) {
    const page = await newPage();
    await page.context().addInitScript((value) => localStorage.setItem('kavio-theme', value), stored);
    await openHome(page);
    assert.deepEqual(await themeState(page), {
      tokens: HOME_DARK, dark: true, light: false, stored, background: 'rgb(0, 0, 0)',
    }, JSON.stringify(stored));
    await page.context().close();
  }
});

test('the navigation bar is the window\'s drag handle, its controls are not', async () => {
  const regions = await home.evaluate(() => {
    const region = (el) => getComputedStyle(el).getPropertyValue('-webkit-app-region')
      || getComputedStyle(el).getPropertyValue('app-region');
    const nav = document.querySelector('body > nav');
    return {
      marker: nav.getAttribute('data-drag-region'),
      markedElements: document.querySelectorAll('[data-drag-region]').length,
      nav: region(nav),
      tabs: region(nav.querySelector('.nav-tabs')),
      links: [...nav.querySelectorAll('a')].map(region),
      buttons: [...nav.querySelectorAll('button')].map(region),
      themeGroup: region(nav.querySelector('.theme-tabs')),
      tabLinks: [...nav.querySelectorAll('.nav-tabs > a.nav-tab')].map((a) => [a.title, a.getAttribute('href'), a.classList.contains('active')]),
      themeButtons: [...nav.querySelectorAll('.nav-actions > .theme-tabs > button.theme-tab')].map((b) => [b.id, b.title, b.getAttribute('style')]),
      order: [...document.body.children].slice(0, 4).map((el) => el.id || el.tagName.toLowerCase()),
    };
  });
  assert.deepEqual(regions, {
    marker: '',
    markedElements: 1,
    nav: 'drag',
    tabs: 'no-drag',
    links: ['no-drag', 'no-drag'],
    buttons: ['no-drag', 'no-drag'],
    themeGroup: 'drag',
    tabLinks: [['Home', 'index.html', true], ['Criar', 'create/index.html', false]],
    themeButtons: [
      ['themeDark', 'Escuro', 'border: none; cursor: pointer;'],
      ['themeLight', 'Claro', 'border: none; cursor: pointer;'],
    ],
    order: ['loadingOverlay', 'nav', 'main', 'footer'],
  });
  const footer = await home.$eval('footer', (f) => ({
    text: f.textContent.replace(/\s+/g, ' ').trim(),
    target: f.querySelector('a').target,
    rel: f.querySelector('a').rel,
    secure: f.querySelector('a').href.startsWith('https://'),
  }));
  assert.match(footer.text, /^Criado por \S+$/);
  assert.deepEqual([footer.target, footer.rel, footer.secure], ['_blank', 'noopener', true]);
});

test('the hidden overlay lets clicks through; a card opens its viewer', async () => {
  const page = home;
  const hit = await page.evaluate(() => {
    document.body.scrollTop = 0;
    const overlay = document.getElementById('loadingOverlay');
    const atCentre = document.elementFromPoint(400, 300);
    return {
      inDocument: overlay.isConnected,
      pointerEvents: getComputedStyle(overlay).pointerEvents,
      blocked: overlay.contains(atCentre),
      heroHit: document.getElementById('featuredHero').contains(atCentre),
      // Out of sight, the spinner no longer turns (the window can rest).
      spinner: getComputedStyle(overlay.querySelector('.loading-spinner')).animationPlayState,
    };
  });
  assert.deepEqual(hit, { inDocument: true, pointerEvents: 'none', blocked: false, heroHit: true, spinner: 'paused' });

  const firstColinas = page.locator('.section').nth(1).locator('.carousel-card').first();
  await firstColinas.click();
  await page.waitForURL(`${server.origin}/wallpaper/index.html?id=hills-fire`);
});
