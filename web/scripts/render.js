// The command line's drawing: the picture named in the address, drawn by the
// engine's own renderPng and handed to the host through host.js as the pages'
// export hands it (a list of byte values), so the file is the one the pages
// would save. The page names no file; the host writes where its command line
// says.

import { PALETTES, PATTERNS, renderPng } from './engine.js';
import { handOverPicture } from './host.js';

// Each parameter as a whole decimal number within its range.
const PARAMETERS = [
  ['width', 1, 16384],
  ['height', 1, 16384],
  ['pattern', 0, PATTERNS.length - 1],
  ['palette', 0, PALETTES.length - 1],
  ['seed', 0, 4294967295],
  ['light', 0, 1],
];

// The request in the address, or the text saying which parameter is wrong.
export function readRequest(search) {
  const query = new URLSearchParams(search);
  const request = {};
  for (const [name, min, max] of PARAMETERS) {
    const text = query.get(name) ?? '';
    const value = Number(text);
    if (!/^\d+$/.test(text) || value < min || value > max) {
      return { error: `parâmetro ${name} inválido: "${text}"` };
    }
    request[name] = value;
  }
  return { request };
}

// The requested picture as PNG; a wrong parameter fails with its text.
export function renderRequested(search) {
  const { request, error } = readRequest(search);
  if (error) throw new Error(error);
  const { width, height, pattern, palette, seed, light } = request;
  return renderPng(width, height, pattern, palette, seed, light === 1);
}

// Without the host's bridge (a plain browser) the page does nothing. The
// host has its answer even when it refuses one, so a refusal is left unsaid.
handOverPicture(() => renderRequested(location.search)).catch(() => {});
