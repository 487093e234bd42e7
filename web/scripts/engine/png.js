// A picture as a PNG: drawn on a canvas of its own and encoded by the web view.

import { drawPattern } from './patterns.js';

/** A new canvas of w × h, not in the document, with the picture drawn on it. */
export function drawnCanvas(w, h, patternIdx, paletteIdx, s, inv) {
  const canvas = document.createElement('canvas');
  canvas.width = w;
  canvas.height = h;
  drawPattern(canvas.getContext('2d'), w, h, patternIdx, paletteIdx, s, inv);
  return canvas;
}

// Draws the picture on a canvas of its own, w × h, and encodes it as PNG. The
// drawing and the encoding request happen during the call; the promise
// rejects when the encoder gives no image. The message may reach the user.
export async function renderPng(w, h, patternIdx, paletteIdx, s, inv) {
  const canvas = drawnCanvas(w, h, patternIdx, paletteIdx, s, inv);
  const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
  if (!blob) throw new Error('a imagem não pôde ser codificada em PNG');
  return blob;
}
