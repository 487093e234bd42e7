// Home page: the featured hero and one carousel per section, every picture
// drawn at load, on every core where the web view allows; the loading overlay
// goes once all of them are in place.
import { wallpapers, getFeatured, PATTERN_SECTIONS } from './catalogue.js';
import { drawPattern, PALETTES, PATTERNS, PATTERN_LABELS } from './engine.js';
import { drawInWorkers, workerCount } from './worker-pool.js';

const THUMB_W = 320;
const THUMB_H = 200;
const HERO_W = 1920;
const HERO_H = 820;

const SCROLL_STEP = 300;
// The hills cost several times any other pattern: dealt first, so they
// spread across the workers instead of piling up at the end.
const COSTLY_PATTERN = PATTERNS.indexOf('flowing-hills');
const SEPARATOR = ' · ';
const SVG_NS = 'http://www.w3.org/2000/svg';

function blankCanvas(w, h) {
  const canvas = document.createElement('canvas');
  canvas.width = w;
  canvas.height = h;
  return canvas;
}

function drawEntry(canvas, wp) {
  drawPattern(canvas.getContext('2d'), canvas.width, canvas.height, wp.pattern, wp.palette, wp.seed, wp.inverted);
}

// A new canvas, not yet in the document, with the entry drawn at w × h.
export function renderToCanvas(wp, w, h) {
  const canvas = blankCanvas(w, h);
  drawEntry(canvas, wp);
  return canvas;
}

// The page under the overlay is styled and laid out once the workers are
// drawing (styles.css): this thread then has the time, as it does once it
// draws itself.
function styleUnderOverlay() {
  if (document.body.classList.contains('awaiting-pictures')) document.body.classList.remove('awaiting-pictures');
}

// Draws every picture, through workers where they can and in this thread
// beside them, and in this thread whatever they could not draw; each picture
// is the same either way.
async function drawPictures(pictures) {
  const count = workerCount();
  const drawHere = ({ canvas, wp }) => {
    styleUnderOverlay();
    drawEntry(canvas, wp);
  };
  const left = count > 0 ? await drawInWorkers(pictures, count, drawHere) : pictures;
  styleUnderOverlay();
  for (const { canvas, wp } of left) drawEntry(canvas, wp);
}

function modeWord(wp) {
  return wp.inverted ? 'Claro' : 'Escuro';
}

function viewerAddress(wp) {
  return `wallpaper/index.html?id=${wp.id}`;
}

function element(tag, className, text) {
  const el = document.createElement(tag);
  if (className) el.className = className;
  if (text !== undefined) el.textContent = text;
  return el;
}

// A 14 × 14 stroked chevron.
function chevron(d) {
  const svg = document.createElementNS(SVG_NS, 'svg');
  svg.setAttribute('width', '14');
  svg.setAttribute('height', '14');
  svg.setAttribute('fill', 'none');
  svg.setAttribute('stroke', 'currentColor');
  svg.setAttribute('stroke-width', '2');
  svg.setAttribute('stroke-linecap', 'round');
  const path = document.createElementNS(SVG_NS, 'path');
  path.setAttribute('d', d);
  svg.append(path);
  return svg;
}

// Each builder below makes blank canvases and adds them, with their entries,
// to `pictures`; they are drawn all together afterwards, before they join the
// document, so no picture arriving repaints the page beneath the overlay.
// Returns the hero's canvas, to put in place of the placeholder once drawn.
function showHero(wp, pictures) {
  const canvas = blankCanvas(HERO_W, HERO_H);
  pictures.push({ canvas, wp });
  canvas.style.cssText = 'width: 100%; height: 100%; object-fit: cover; display: block;';
  document.getElementById('featuredTitle').textContent = wp.name;
  document.getElementById('featuredMeta').textContent =
    [PATTERN_LABELS[wp.pattern], PALETTES[wp.palette].name, modeWord(wp)].join(SEPARATOR);
  document.getElementById('featuredLink').href = viewerAddress(wp);
  return canvas;
}

// A card is a link for the keyboard and screen readers too: it takes focus
// and opens with Enter or Space, as a click would.
function buildCard(wp, pictures) {
  const card = element('div', 'carousel-card');
  card.tabIndex = 0;
  card.setAttribute('role', 'link');
  const canvas = blankCanvas(THUMB_W, THUMB_H);
  pictures.push({ canvas, wp });
  canvas.style.width = '100%';
  canvas.style.height = '100%';
  const info = element('div', 'wall-card-info');
  info.append(
    element('div', 'wall-card-name', wp.name),
    element('div', 'wall-card-res', [PALETTES[wp.palette].name, modeWord(wp)].join(SEPARATOR)),
  );
  const overlay = element('div', 'wall-card-overlay');
  overlay.append(info);
  card.append(canvas, overlay);
  card.addEventListener('click', () => {
    window.location.href = viewerAddress(wp);
  });
  card.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    card.click();
  });
  return card;
}

// The arrows show only an icon, so their names come from the section title.
function arrowButton(direction, label, d, carousel, left) {
  const button = element('button', `nav-arrow ${direction}`);
  button.setAttribute('aria-label', label);
  button.append(chevron(d));
  button.addEventListener('click', () => {
    carousel.scrollBy({ left, behavior: 'smooth' });
  });
  return button;
}

// A section for the row, or null when no entry has the row's pattern.
function buildSection(row, pictures) {
  const entries = wallpapers.filter((wp) => wp.pattern === row.pattern);
  if (entries.length === 0) return null;

  const heading = element('div');
  heading.append(element('div', 'section-title', row.title), element('div', 'section-subtitle', row.subtitle));

  // A named region that takes focus, so the arrow keys scroll it.
  const carousel = element('div', 'carousel section-carousel');
  carousel.tabIndex = 0;
  carousel.setAttribute('role', 'region');
  carousel.setAttribute('aria-label', row.title);
  for (const wp of entries) carousel.append(buildCard(wp, pictures));

  const arrows = element('div', 'nav-arrows');
  arrows.append(
    arrowButton('scroll-left', `${row.title}: rolar para a esquerda`, 'M9 2L3 7l6 5', carousel, -SCROLL_STEP),
    arrowButton('scroll-right', `${row.title}: rolar para a direita`, 'M5 2l6 5-6 5', carousel, SCROLL_STEP),
  );

  const header = element('div', 'section-header');
  header.append(heading, arrows);
  const section = element('div', 'section');
  section.append(header, carousel);
  return section;
}

const pictures = [];
const heroCanvas = showHero(getFeatured(), pictures);
const sections = document.createDocumentFragment();
for (const row of PATTERN_SECTIONS) {
  const section = buildSection(row, pictures);
  if (section) sections.append(section);
}
// The hero first, then the hills; the order changes no picture.
const [hero, ...thumbnails] = pictures;
await drawPictures([hero, ...thumbnails.filter(({ wp }) => wp.pattern === COSTLY_PATTERN),
  ...thumbnails.filter(({ wp }) => wp.pattern !== COSTLY_PATTERN)]);
document.getElementById('featuredImg').replaceWith(heroCanvas);
document.getElementById('sectionsContainer').append(sections);

requestAnimationFrame(() => {
  document.getElementById('loadingOverlay')?.classList.add('hidden');
});
