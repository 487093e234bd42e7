// Every page with the keyboard only: Tab visits every control once, in
// reading order, each with the focus ring and in view; Enter and Space act on
// the control Tab reached; Escape closes the viewer's download menu.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { pageSession } from './support/session.js';
import { PAGES, VIEWER_ENTRY, openPage } from './support/pages.js';
import { wallpapers, getFeatured, PATTERN_SECTIONS } from '../../web/scripts/catalogue.js';
import { PALETTES, PATTERN_LABELS } from '../../web/scripts/engine.js';

const NAV = ['Início', 'Criar papel de parede', 'Tema escuro', 'Tema claro'];
const FOOTER = '@kavio.wallpapers';
const sectionEntries = (row) => wallpapers.filter((wp) => wp.pattern === row.pattern);
const [FIRST, SECOND] = PATTERN_SECTIONS;

const WALKS = {
  home: [
    ...NAV,
    'Ver Papel de Parede',
    ...PATTERN_SECTIONS.flatMap((row) => [
      `${row.title}: rolar para a esquerda`, `${row.title}: rolar para a direita`, row.title,
      ...sectionEntries(row).map((wp) => wp.name),
    ]),
    FOOTER,
  ],
  create: [
    ...NAV, ...PATTERN_LABELS, ...PALETTES.map((p) => p.name),
    'Escuro', 'Claro', 'GERAR VARIAÇÃO', 'Definir Papel de Parede', 'Baixar Desktop', 'Baixar iPhone',
  ],
  viewer: ['Voltar à galeria', 'Baixar', 'Definir Papel de Parede'],
};

const viewerUrl = (wp) => new RegExp(`/wallpaper/index\\.html\\?id=${wp.id}$`);
const scrolled = (title) => (page) => page.waitForFunction(
  (label) => document.querySelector(`.carousel[aria-label="${label}"]`).scrollLeft > 0, title);

// Each row: page, the control Tab is taken to, the key, and what must follow.
const ACTIONS = [
  ['home', sectionEntries(FIRST)[3].name, 'Enter', (page) => page.waitForURL(viewerUrl(sectionEntries(FIRST)[3]))],
  ['home', sectionEntries(SECOND)[0].name, 'Space', (page) => page.waitForURL(viewerUrl(sectionEntries(SECOND)[0]))],
  ['home', 'Ver Papel de Parede', 'Enter', (page) => page.waitForURL(viewerUrl(getFeatured()))],
  ['home', FIRST.title, 'ArrowRight', scrolled(FIRST.title)],
  ['home', `${SECOND.title}: rolar para a direita`, 'Space', scrolled(SECOND.title)],
  ['home', 'Tema claro', 'Space', (page) => page.waitForFunction(() =>
    localStorage.getItem('kavio-theme') === 'light'
    && document.getElementById('themeLight').getAttribute('aria-pressed') === 'true')],
  ['create', PATTERN_LABELS[3], 'Space', (page) => page.waitForFunction((title) =>
    document.querySelector('#styleGrid .style-btn.active').title === title, PATTERN_LABELS[3])],
  ['create', PALETTES[5].name, 'Enter', (page) => page.waitForFunction((title) =>
    document.querySelector('#paletteRow .palette-swatch.active').title === title, PALETTES[5].name)],
  ['create', 'Claro', 'Space', (page) => page.waitForFunction(() =>
    document.getElementById('btnLight').classList.contains('active')
    && !document.getElementById('btnDark').classList.contains('active'))],
  ['create', 'Início', 'Enter', (page) => page.waitForURL(/\/index\.html$/)],
  ['viewer', 'Baixar', 'Space', (page) => page.waitForFunction(() =>
    document.getElementById('downloadDropdown').classList.contains('open'))],
  ['viewer', 'Voltar à galeria', 'Enter', (page) => page.waitForURL(/\/index\.html$/)],
];

const session = pageSession();

const pageSpec = (name) => PAGES.find((p) => p.name === name);

// The focused control as a person meets it: its name (label, text or
// tooltip), whether it shows the page's focus ring, whether it is in view.
function focused(page) {
  return page.evaluate(() => {
    const el = document.activeElement;
    if (!el || el === document.body) return null;
    // Controls ease their styles in; the ring is read at its end state.
    for (const animation of el.getAnimations()) animation.finish();
    const style = getComputedStyle(el);
    const box = el.getBoundingClientRect();
    return {
      name: el.getAttribute('aria-label') || el.querySelector('.wall-card-name')?.textContent
        || el.textContent.replace(/\s+/g, ' ').trim() || el.title,
      ring: style.outlineStyle === 'solid' && style.outlineWidth === '2px',
      inView: box.right > 0 && box.left < innerWidth && box.bottom > 0 && box.top < innerHeight,
    };
  });
}

// Tab from the start of the page until focus leaves its last control.
async function walk(page, limit) {
  const stops = [];
  for (let i = 0; i <= limit; i++) {
    await page.keyboard.press('Tab');
    const stop = await focused(page);
    if (!stop) break;
    stops.push(stop);
  }
  return stops;
}

async function tabTo(page, name) {
  for (let i = 0; i < 300; i++) {
    await page.keyboard.press('Tab');
    if ((await focused(page))?.name === name) return;
  }
  assert.fail(`Tab never reached "${name}"`);
}

for (const spec of PAGES) {
  test(`${spec.name} page: Tab visits every control in reading order, ringed and in view`, async (t) => {
    const page = await openPage(t, session.browser, session.server.origin, spec);
    const expected = WALKS[spec.name];
    const stops = await walk(page, expected.length + 5);
    assert.deepEqual(stops.map((s) => s.name), expected);
    assert.deepEqual(stops.filter((s) => !s.ring || !s.inView), []);
    assert.deepEqual(page.errors, []);
  });
}

for (const [name, control, key, outcome] of ACTIONS) {
  test(`${name} page: ${key} on "${control}" acts`, async (t) => {
    const page = await openPage(t, session.browser, session.server.origin, pageSpec(name));
    await tabTo(page, control);
    await page.keyboard.press(key);
    await outcome(page);
    assert.deepEqual(page.errors, []);
  });
}

test('viewer: the open download menu comes next in Tab order and Escape closes it onto its toggle', async (t) => {
  const page = await openPage(t, session.browser, session.server.origin, pageSpec('viewer'));
  const menu = () => page.evaluate(() => ({
    open: document.getElementById('downloadDropdown').classList.contains('open'),
    expanded: document.getElementById('btnDownload').getAttribute('aria-expanded'),
  }));
  await tabTo(page, 'Baixar');
  assert.deepEqual(await menu(), { open: false, expanded: 'false' });
  await page.keyboard.press('Enter');
  assert.deepEqual(await menu(), { open: true, expanded: 'true' });

  const after = [];
  for (let i = 0; i < 3; i++) {
    await page.keyboard.press('Tab');
    after.push((await focused(page)).name);
  }
  assert.deepEqual(after, [
    'Baixar para desktop, 3840×2160', 'Baixar para celular, 1290×2796', 'Definir Papel de Parede',
  ]);

  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Escape');
  assert.deepEqual(await menu(), { open: false, expanded: 'false' });
  assert.equal((await focused(page)).name, 'Baixar');
  assert.equal(VIEWER_ENTRY.id, new URL(page.url()).searchParams.get('id'));
  assert.deepEqual(page.errors, []);
});
