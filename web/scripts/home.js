// Home page: the featured hero and one carousel per section, every picture
// drawn at load; the loading overlay goes once all of them are drawn.
import { wallpapers, getFeatured, PATTERN_SECTIONS } from './catalogue.js';
import { drawPattern, PALETTES, PATTERN_LABELS } from './engine.js';

const THUMB_W = 320;
const THUMB_H = 200;
const HERO_W = 1920;
const HERO_H = 820;

const SCROLL_STEP = 300;
const SEPARATOR = ' · ';
const SVG_NS = 'http://www.w3.org/2000/svg';

// A new canvas, not yet in the document, with the entry drawn at w × h.
export function renderToCanvas(wp, w, h) {
  const canvas = document.createElement('canvas');
  canvas.width = w;
  canvas.height = h;
  drawPattern(canvas.getContext('2d'), w, h, wp.pattern, wp.palette, wp.seed, wp.inverted);
  return canvas;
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

function showHero(wp) {
  const canvas = renderToCanvas(wp, HERO_W, HERO_H);
  canvas.style.cssText = 'width: 100%; height: 100%; object-fit: cover; display: block;';
  document.getElementById('featuredImg').replaceWith(canvas);
  document.getElementById('featuredTitle').textContent = wp.name;
  document.getElementById('featuredMeta').textContent =
    [PATTERN_LABELS[wp.pattern], PALETTES[wp.palette].name, modeWord(wp)].join(SEPARATOR);
  document.getElementById('featuredLink').href = viewerAddress(wp);
}

function buildCard(wp) {
  const card = element('div', 'carousel-card');
  const canvas = renderToCanvas(wp, THUMB_W, THUMB_H);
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
  return card;
}

function arrowButton(direction, d, carousel, left) {
  const button = element('button', `nav-arrow ${direction}`);
  button.append(chevron(d));
  button.addEventListener('click', () => {
    carousel.scrollBy({ left, behavior: 'smooth' });
  });
  return button;
}

// A section for the row, or null when no entry has the row's pattern.
function buildSection(row) {
  const entries = wallpapers.filter((wp) => wp.pattern === row.pattern);
  if (entries.length === 0) return null;

  const heading = element('div');
  heading.append(element('div', 'section-title', row.title), element('div', 'section-subtitle', row.subtitle));

  const carousel = element('div', 'carousel section-carousel');
  for (const wp of entries) carousel.append(buildCard(wp));

  const arrows = element('div', 'nav-arrows');
  arrows.append(
    arrowButton('scroll-left', 'M9 2L3 7l6 5', carousel, -SCROLL_STEP),
    arrowButton('scroll-right', 'M5 2l6 5-6 5', carousel, SCROLL_STEP),
  );

  const header = element('div', 'section-header');
  header.append(heading, arrows);
  const section = element('div', 'section');
  section.append(header, carousel);
  return section;
}

showHero(getFeatured());
const container = document.getElementById('sectionsContainer');
for (const row of PATTERN_SECTIONS) {
  const section = buildSection(row);
  if (section) container.append(section);
}

requestAnimationFrame(() => {
  document.getElementById('loadingOverlay')?.classList.add('hidden');
});
