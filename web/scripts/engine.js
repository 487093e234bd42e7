// Drawing engine: placeholder until the engine lands.
export function drawPattern(ctx, w, h) {
  ctx.fillStyle = '#0d39ff';
  ctx.fillRect(0, 0, w, h);
}
