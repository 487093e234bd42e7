// The pages' one road to the host: the bridge its start script puts on the
// window, the two wallpaper commands, and the set-as-wallpaper flow that the
// viewer and the create page share. In a plain browser there is no bridge:
// saving falls back to a download and setting says it needs the desktop app.
import { renderPng, blobToByteList, DESKTOP_W, DESKTOP_H } from './engine.js';

const SET_LABEL = 'Definir Papel de Parede';
const WORKING_LABEL = 'Aplicando...';
const APPLIED_LABEL = 'Aplicado!';
const BRIDGE_NOTICE = 'Funcionalidade disponível apenas no app desktop.';
const APPLIED_DELAY_MS = 5000;
const APPLIED_SHOWN_MS = 2000;
// The download reads the object URL after the click returns.
const DOWNLOAD_URL_KEPT_MS = 1000;

function findBridge() {
  return globalThis.hostBridge;
}

// Hands the PNG to a host command as { bytes, filename }, the bytes as a
// plain list of numbers; settles as the command does.
async function invokeWithPng(bridge, command, png, filename) {
  const bytes = await blobToByteList(png);
  await bridge.invoke(command, { bytes, filename });
}

function download(png, filename) {
  const url = URL.createObjectURL(png);
  const link = document.createElement('a');
  link.href = url;
  link.download = filename;
  link.click();
  setTimeout(() => URL.revokeObjectURL(url), DOWNLOAD_URL_KEPT_MS);
}

/** Draws the picture at w × h and saves it as PNG (save_wallpaper with the bridge, else a download); drawing and encoding start during the call, and it rejects when there is no image or the command fails. */
export async function exportWallpaper(w, h, patternIdx, paletteIdx, s, inv, filename) {
  const png = await renderPng(w, h, patternIdx, paletteIdx, s, inv);
  const bridge = findBridge();
  if (bridge) {
    await invokeWithPng(bridge, 'save_wallpaper', png, filename);
    return;
  }
  download(png, filename);
}

function wait(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Lets the browser paint the working state before the long full-size draw.
function nextPaint() {
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
}

function failureText(error) {
  return error instanceof Error ? error.message : String(error);
}

function showSetLabel(button) {
  button.textContent = SET_LABEL;
  button.disabled = false;
}

/** Makes the picture ({ pattern, palette, seed, inverted }) the desktop wallpaper through set_wallpaper, walking `button` through its working, applied and ready states; failures are alerted, never thrown. */
export async function applyAsWallpaper(button, picture, filename) {
  const bridge = findBridge();
  if (!bridge) {
    alert(BRIDGE_NOTICE);
    return;
  }
  button.textContent = WORKING_LABEL;
  button.disabled = true;
  try {
    await nextPaint();
    const png = await renderPng(DESKTOP_W, DESKTOP_H, picture.pattern, picture.palette, picture.seed, picture.inverted);
    await invokeWithPng(bridge, 'set_wallpaper', png, filename);
  } catch (error) {
    alert(`Erro: ${failureText(error)}`);
    showSetLabel(button);
    return;
  }
  // The desktop takes a moment to show the new picture after the call returns.
  await wait(APPLIED_DELAY_MS);
  button.textContent = APPLIED_LABEL;
  await wait(APPLIED_SHOWN_MS);
  showSetLabel(button);
}
