// Wallpaper viewer: one catalogue entry over the whole window, its facts in
// the bottom bar, downloads at desktop and phone size, and setting it as the
// desktop wallpaper through the host.
import { getWallpaper } from './catalogue.js';
import {
  drawPattern, exportWallpaper, renderPng, PALETTES, PATTERN_LABELS, DESKTOP_W, DESKTOP_H, MOBILE_W, MOBILE_H,
} from './engine.js';
import { applyAsWallpaper, downloadFileName, wallpaperFileName } from './host.js';

const VIEW_W = 1920;
const VIEW_H = 1080;
const TOAST_DEFAULT = 'Download concluído';
const TOAST_SHOWN_MS = 2500;

let toastTimer = 0;

// Not called by any flow of the page; kept for messages a later flow may need.
export function showToast(text) {
  document.getElementById('toastMsg').textContent = text || TOAST_DEFAULT;
  const toast = document.getElementById('toast');
  toast.classList.add('show');
  clearTimeout(toastTimer);
  toastTimer = setTimeout(() => toast.classList.remove('show'), TOAST_SHOWN_MS);
}

function drawEntry(canvas, entry) {
  drawPattern(canvas.getContext('2d'), canvas.width, canvas.height,
    entry.pattern, entry.palette, entry.seed, entry.inverted);
}

function showEntry(entry) {
  const canvas = document.getElementById('wallpaperCanvas');
  canvas.width = VIEW_W;
  canvas.height = VIEW_H;
  drawEntry(canvas, entry);

  document.title = `KAVIO — ${entry.name}`;
  document.getElementById('barTitle').textContent = entry.name;
  document.getElementById('metaRes').textContent = `${DESKTOP_W}×${DESKTOP_H}`;
  document.getElementById('metaPattern').textContent = PATTERN_LABELS[entry.pattern];
  document.getElementById('metaPaletteName').textContent = PALETTES[entry.palette].name;
}

function attachDownloads(entry) {
  const dropdown = document.getElementById('downloadDropdown');
  const toggle = document.getElementById('btnDownload');
  const show = (open) => {
    dropdown.classList.toggle('open', open);
    toggle.setAttribute('aria-expanded', String(open));
  };
  const close = () => show(false);

  toggle.addEventListener('click', (event) => {
    event.stopPropagation();
    show(!dropdown.classList.contains('open'));
  });
  document.addEventListener('click', close);
  // Escape closes the menu and gives focus back to its toggle, so a keyboard
  // user is not left on a button that just went out of view.
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || !dropdown.classList.contains('open')) return;
    close();
    toggle.focus();
  });

  const sizes = [
    ['btnDownloadDesktop', DESKTOP_W, DESKTOP_H, 'desktop'],
    ['btnDownloadMobile', MOBILE_W, MOBILE_H, 'mobile'],
  ];
  for (const [id, w, h, size] of sizes) {
    document.getElementById(id).addEventListener('click', () => {
      // Started, not awaited: a download reports neither success nor failure.
      exportWallpaper(w, h, entry.pattern, entry.palette, entry.seed, entry.inverted, downloadFileName(entry, size));
      close();
    });
  }
}

function start() {
  const entry = getWallpaper(new URLSearchParams(location.search).get('id'));
  if (!entry) {
    location.replace('../index.html');
    return;
  }
  showEntry(entry);
  attachDownloads(entry);
  const setButton = document.getElementById('btnSetWallpaper');
  const drawDesktop = () =>
    renderPng(DESKTOP_W, DESKTOP_H, entry.pattern, entry.palette, entry.seed, entry.inverted);
  setButton.addEventListener('click', () => applyAsWallpaper(setButton, drawDesktop, wallpaperFileName(entry)));
}

start();
