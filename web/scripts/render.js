// The command line's drawing: the picture named in the address, drawn by the
// engine. Where the host asks for pixels ("pixels=1") the canvas's pixels are
// posted for the host to encode on its threads, which is several times
// quicker than the web view's one-threaded encoder on a large picture;
// otherwise the engine's own renderPng is handed over through
// host.js as the pages' export hands it (a list of byte values). Either way
// the file decodes to the pixels the pages draw. The page names no file; the
// host writes where its command line says.

import { PALETTES, PATTERNS, renderPng } from './engine.js';
import { drawnCanvas } from './engine/png.js';
import { handOverPicture, handOverPixels } from './host.js';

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

function requested(search) {
  const { request, error } = readRequest(search);
  if (error) throw new Error(error);
  return request;
}

// The requested picture as PNG; a wrong parameter fails with its text.
export function renderRequested(search) {
  const { width, height, pattern, palette, seed, light } = requested(search);
  return renderPng(width, height, pattern, palette, seed, light === 1);
}

// The requested picture on a canvas of its own; a wrong parameter fails with its text.
export function drawRequested(search) {
  const { width, height, pattern, palette, seed, light } = requested(search);
  return drawnCanvas(width, height, pattern, palette, seed, light === 1);
}

// Without the host's bridge (a plain browser) the page does nothing. The
// host has its answer even when it refuses one, so a refusal is left unsaid.
const handOver = new URLSearchParams(location.search).get('pixels') === '1'
  ? handOverPixels(() => drawRequested(location.search))
  : handOverPicture(() => renderRequested(location.search));
handOver.catch(() => {});
