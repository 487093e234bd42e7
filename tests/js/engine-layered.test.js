// Layered patterns: smooth wave, sand dunes, concentric arcs, desert dunes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { drawPattern, getColor, mulberry32 } from '../../web/scripts/engine.js';
import { RecordingContext, countingRng } from './support/recording-context.js';
import { rendererOf } from './support/renderers.js';

// Runs one renderer as drawPattern would (noise seed and sequence from the
// seed) with every number taken recorded in the drawing log.
function render(key, w, h, seed, { pal = 0, inv = false, rng = null } = {}) {
  drawPattern(new RecordingContext(), 1, 1, -1, 0, seed);
  const ctx = new RecordingContext();
  const counted = countingRng(rng ?? mulberry32(seed), ctx.log);
  rendererOf(key)(ctx, w, h, pal, counted, inv);
  const numbers = ctx.ops('rng').map((entry) => entry.value);
  return { ctx, numbers };
}

function near(actual, expected, digits, label) {
  assert.ok(Math.abs(actual - expected) < 0.5 * 10 ** -digits, `${label}: ${actual} vs ${expected}`);
}

test('numbers taken by the layered patterns do not depend on the canvas size', () => {
  const expectedCount = {
    'smooth-wave': ({ fills }) => 3 + fills,
    'sand-dunes': ({ fills }) => 1 + 2 * fills,
    'concentric-arcs': () => 2,
    'desert-dunes': () => 945,
  };
  for (const [key, count] of Object.entries(expectedCount)) {
    for (const seed of [42, 3141, 5772, 90001]) {
      const sizes = [[640, 360], [145, 314], [3840, 2160], [120, 75]];
      const runs = sizes.map(([w, h]) => render(key, w, h, seed));
      const fills = runs[0].ctx.ops('fill').length;
      assert.equal(runs[0].numbers.length, count({ fills }), `${key} ${seed}`);
      for (const run of runs.slice(1)) assert.deepEqual(run.numbers, runs[0].numbers, `${key} ${seed}`);
    }
  }
});

test('smooth wave: reference layers, centre, base line and back-layer skew', () => {
  const cases = [
    { seed: 3141, layers: 10, centerX: 0.5412943169, baseY: 0.7888065002, backSkew: -0.0007946265 },
    { seed: 42, layers: 11, centerX: 0.4948290559, baseY: 0.8181972635 },
  ];
  const [w, h] = [640, 360];
  for (const { seed, layers, centerX, baseY, backSkew } of cases) {
    const { ctx, numbers } = render('smooth-wave', w, h, seed);
    const fills = ctx.ops('fill');
    assert.equal(fills.length, layers + 1);
    // The back layer's outline starts at its base line plus half its height (0.35 h).
    const start = ctx.ops('lineTo')[0].args;
    near(start[1] / h - 0.175, baseY, 9, `base line, seed ${seed}`);
    near(0.45 + numbers[1] * 0.1, centerX, 9, `centre, seed ${seed}`);
    if (backSkew !== undefined) near(numbers[3] * 0.2 - 0.10, backSkew, 9, 'back-layer skew');
    // Back layer first and darkest in the dark mode, the front one at 0.9.
    assert.equal(fills[0].fillStyle, getColor(0, 0.1, false));
    assert.equal(fills.at(-1).fillStyle, getColor(0, 0.9, false));
    // 121 outline points per layer, the last exactly at x = w.
    const outline = ctx.ops('lineTo').slice(1, 122).map((e) => e.args[0]);
    assert.equal(outline.length, 121);
    assert.equal(outline.at(-1), w);
  }
});

test('sand dunes: seed 5772 has 11 layers, the first with its reference frequency and phase', () => {
  const { ctx, numbers } = render('sand-dunes', 640, 360, 5772);
  assert.equal(ctx.ops('fill').length, 11);
  near(0.5 + numbers[1] * 0.8, 0.5807055876, 9, 'freq');
  near(numbers[2] * 10, 1.5969005553, 9, 'phase');
});

test('sand dunes on an odd width: the last sample at w - 1, then straight down to (w, h)', () => {
  const [w, h] = [145, 314];
  const { ctx } = render('sand-dunes', w, h, 5772);
  const firstPath = ctx.log.slice(0, ctx.log.findIndex((e) => e.op === 'fill'));
  const points = firstPath.filter((e) => e.op === 'moveTo' || e.op === 'lineTo').map((e) => e.args);
  assert.equal(points.length, 73 + 2);
  assert.equal(points[72][0], 144);
  assert.deepEqual(points.slice(-2), [[145, 314], [0, 314]]);
  for (const [, y] of points.slice(0, 73)) assert.ok(y < 0.994 * h, 'outline stays above the bottom edge');
});

test('concentric arcs: reference centre and ring count; with even rings the middle disc touches the bottom edge', () => {
  const cases = [
    { seed: 4669, originX: 0.5021321544, rings: 18 },
    { seed: 42, originX: 0.5101103752, rings: 16 },
  ];
  const [w, h] = [640, 360];
  for (const { seed, originX, rings } of cases) {
    const { ctx } = render('concentric-arcs', w, h, seed);
    const arcs = ctx.ops('arc').map((e) => e.args);
    assert.equal(arcs.length, rings + 1);
    near(arcs[0][0] / w, originX, 9, `centre, seed ${seed}`);
    for (const [, cy, , start, end, anticlockwise] of arcs) {
      assert.deepEqual([cy, start, end, anticlockwise], [h * 1.5, 0, Math.PI * 2, false]);
    }
    assert.equal(arcs[0][2], h, 'the largest disc has radius h');
    assert.equal(arcs.at(-1)[2], 0, 'the last disc has radius 0');
    // Even ring count: one disc's top lies exactly on the bottom edge.
    assert.equal(arcs.filter(([, cy, r]) => cy - r === h).length, rings % 2 === 0 ? 1 : 0);
  }
});

test('desert dunes: seed 8811 first stroke, its first segment and line width', () => {
  const [w, h] = [640, 360];
  const { ctx } = render('desert-dunes', w, h, 8811);
  const [x0, y0] = ctx.ops('moveTo')[0].args;
  near(x0 / w, 0.3744628606, 9, 'start x');
  near(y0 / h, 0.8282422924, 9, 'start y');
  const [c1x, c1y, c2x, c2y, x1, y1] = ctx.ops('bezierCurveTo')[0].args;
  const expected = [
    [c1x / w, 0.1897569764], [c1y / h, 0.6460677421], [c2x / w, 0.3550346659], [c2y / h, 0.6301167975],
    [x1 / w, 0.8283173384], [y1 / h, 0.7541827161],
  ];
  for (const [actual, value] of expected) near(actual, value, 9, 'first segment');
  const strokes = ctx.ops('stroke');
  assert.equal(strokes.length, 15);
  near(strokes[0].lineWidth, 2.993082, 6, 'line width');
  assert.equal(ctx.ops('bezierCurveTo').length, 150);
  assert.equal(ctx.ops('closePath').length + ctx.ops('fill').length, 0, 'strokes are open and never filled');
});

test('desert dunes: the first stroke has exactly the background colour in both modes', () => {
  const rgb = (text) => (text.startsWith('#')
    ? [1, 3, 5].map((i) => parseInt(text.slice(i, i + 2), 16)).join(',')
    : text.slice(4, -1));
  for (const inv of [false, true]) {
    for (const pal of [4, 13]) {
      const background = new RecordingContext();
      drawPattern(background, 10, 10, -1, pal, 8811, inv);
      const { ctx, numbers } = render('desert-dunes', 640, 360, 8811, { pal, inv });
      assert.equal(rgb(ctx.ops('stroke')[0].strokeStyle), rgb(background.log[1].fillStyle), `palette ${pal}`);
      assert.equal(numbers.length, 945, 'the invisible stroke still takes its numbers');
    }
  }
});

test('desert dunes: a line width of exactly 0 leaves the previous width in force', () => {
  const ctx = new RecordingContext();
  ctx.lineWidth = 2.5;
  rendererOf('desert-dunes')(ctx, 640, 360, 0, () => 0, false);
  const widthsSet = ctx.ops('set').filter((e) => e.name === 'lineWidth').slice(1);
  assert.deepEqual(new Set(widthsSet.map((e) => e.value)), new Set([0]));
  assert.deepEqual(new Set(ctx.ops('stroke').map((e) => e.lineWidth)), new Set([2.5]));
});
