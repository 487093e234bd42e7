// Create page: compose a wallpaper from pattern, palette, mode and seed, watch
// it in two previews with a lock-screen clock, download it or make it the
// desktop wallpaper through the host.
import {
  drawPattern, drawClockOverlay, exportWallpaper, renderPng,
  PALETTES, PATTERN_LABELS, DESKTOP_W, DESKTOP_H, MOBILE_W, MOBILE_H,
} from './engine.js';
import { applyAsWallpaper, downloadFileName, wallpaperFileName } from './host.js';

const THUMB_W = 120;
const THUMB_H = 75;
// The thumbnails show every pattern in one fixed look, whatever is chosen.
const THUMB_PALETTE = 0;
const THUMB_SEED = 42;
const SWATCH_COLOR = 5;
const PREVIEW_DESKTOP_W = 640;
const PREVIEW_DESKTOP_H = 360;
const PREVIEW_MOBILE_W = 145;
const PREVIEW_MOBILE_H = 314;

let currentPattern = 0;
let currentPalette = 0;
let seed = Math.floor(Math.random() * 10000);
let inverted = false;

// Draws both previews from the page state, then writes a clock over each.
function render() {
  const desktop = document.getElementById('previewDesktop').getContext('2d');
  const mobile = document.getElementById('previewMobile').getContext('2d');
  drawPattern(desktop, PREVIEW_DESKTOP_W, PREVIEW_DESKTOP_H, currentPattern, currentPalette, seed, inverted);
  drawPattern(mobile, PREVIEW_MOBILE_W, PREVIEW_MOBILE_H, currentPattern, currentPalette, seed, inverted);
  drawClockOverlay(desktop, PREVIEW_DESKTOP_W, PREVIEW_DESKTOP_H, 'desktop', currentPalette, inverted);
  drawClockOverlay(mobile, PREVIEW_MOBILE_W, PREVIEW_MOBILE_H, 'mobile', currentPalette, inverted);
}

// Moves the group's one `active` mark to the chosen element.
function markChosen(group, chosen) {
  for (const el of group) el.classList.toggle('active', el === chosen);
}

function buildPatternGrid() {
  const grid = document.getElementById('styleGrid');
  const buttons = [];
  PATTERN_LABELS.forEach((label, i) => {
    const button = document.createElement('button');
    button.className = 'style-btn';
    if (i === currentPattern) button.classList.add('active');
    button.title = label;
    const canvas = document.createElement('canvas');
    canvas.width = THUMB_W;
    canvas.height = THUMB_H;
    button.append(canvas);
    grid.append(button);
    drawPattern(canvas.getContext('2d'), THUMB_W, THUMB_H, i, THUMB_PALETTE, THUMB_SEED, false);
    button.addEventListener('click', () => {
      currentPattern = i;
      markChosen(buttons, button);
      render();
    });
    buttons.push(button);
  });
}

function buildPaletteRow() {
  const row = document.getElementById('paletteRow');
  const swatches = [];
  PALETTES.forEach((palette, i) => {
    const swatch = document.createElement('button');
    swatch.className = 'palette-swatch';
    if (i === currentPalette) swatch.classList.add('active');
    swatch.title = palette.name;
    swatch.style.background = palette.colors[SWATCH_COLOR];
    row.append(swatch);
    swatch.addEventListener('click', () => {
      currentPalette = i;
      markChosen(swatches, swatch);
      render();
    });
    swatches.push(swatch);
  });
}

function attachModeButtons() {
  const btnDark = document.getElementById('btnDark');
  const btnLight = document.getElementById('btnLight');
  for (const [button, light] of [[btnDark, false], [btnLight, true]]) {
    button.addEventListener('click', () => {
      inverted = light;
      markChosen([btnDark, btnLight], button);
      render();
    });
  }
}

function attachDownloads() {
  const sizes = [
    ['btnDesktop', DESKTOP_W, DESKTOP_H, 'desktop'],
    ['btnMobile', MOBILE_W, MOBILE_H, 'mobile'],
  ];
  for (const [id, w, h, size] of sizes) {
    document.getElementById(id).addEventListener('click', () => {
      // Started, not awaited: a download reports neither success nor failure.
      exportWallpaper(w, h, currentPattern, currentPalette, seed, inverted, downloadFileName({ seed }, size));
    });
  }
}

// The composition is taken at the press; later changes only touch the previews.
function applyChosen(button) {
  const [pattern, palette, chosenSeed, light] = [currentPattern, currentPalette, seed, inverted];
  const drawDesktop = () => renderPng(DESKTOP_W, DESKTOP_H, pattern, palette, chosenSeed, light);
  applyAsWallpaper(button, drawDesktop, wallpaperFileName({ seed: chosenSeed }));
}

function start() {
  buildPatternGrid();
  buildPaletteRow();
  attachModeButtons();
  document.getElementById('btnShuffle').addEventListener('click', () => {
    seed = Math.floor(Math.random() * 100000);
    render();
  });
  attachDownloads();
  const applyButton = document.getElementById('btnApply');
  applyButton.addEventListener('click', () => applyChosen(applyButton));
  render();
}

start();
