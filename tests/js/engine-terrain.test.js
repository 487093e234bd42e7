// Terrain patterns: flowing hills with their pine trees, and mountains.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { drawPattern, drawPineTree, getColor, mulberry32, outlineBuffer, treeOutline } from '../../web/scripts/engine.js';
import { RecordingContext, countingRng } from './support/recording-context.js';
import { rendererOf } from './support/renderers.js';

// Runs one renderer as drawPattern would (noise seed and sequence from the
// seed) with every number taken recorded in the drawing log.
function render(key, w, h, seed, rng = mulberry32(seed)) {
  drawPattern(new RecordingContext(), 1, 1, -1, 0, seed);
  const ctx = new RecordingContext();
  const counted = countingRng(rng, ctx.log);
  rendererOf(key)(ctx, w, h, 0, counted, false);
  return { ctx, count: counted.count };
}

function near(actual, expected, tolerance, label) {
  assert.ok(Math.abs(actual - expected) <= tolerance, `${label}: ${actual} vs ${expected}`);
}

// Splits a flowing-hills log into its five layers. Each layer starts where its
// colour is set; its outline is the lineTo points up to its first fill (less
// the two closing corners); each tree runs from save to restore. A tree's
// contour starts at its apex, bottomY − height, and reaches down to the base
// of its last crown triangle, bottomY + 0.22 × height, which gives the row's
// bottom line (to rounding).
function hillsLayers(log) {
  const layers = [];
  let layer = null;
  let tree = null;
  for (const entry of log) {
    if (entry.op === 'set' && entry.name === 'fillStyle') {
      layer = { colour: entry.value, outline: [], outlineDone: false, bottoms: [], numbers: 0, fills: new Set() };
      layers.push(layer);
    } else if (entry.op === 'lineTo' && !layer.outlineDone) {
      layer.outline.push(entry.args);
    } else if (entry.op === 'fill') {
      layer.outlineDone = true;
      layer.fills.add(entry.fillStyle);
    } else if (entry.op === 'save') {
      tree = [];
    } else if ((entry.op === 'moveTo' || entry.op === 'lineTo') && tree) {
      tree.push(entry.args[1]);
    } else if (entry.op === 'restore') {
      const apex = tree[0];
      layer.bottoms.push(apex + (Math.max(...tree) - apex) / 1.22);
      tree = null;
    } else if (entry.op === 'rng') {
      layer.numbers += 1;
    }
  }
  for (const l of layers) {
    l.outline = l.outline.slice(0, -2);
    // Row 0 of a column stands on its anchor, a ridge point.
    const ridge = l.outline.map(([, y]) => y);
    l.columns = l.bottoms.filter((bottom) => ridge.some((y) => Math.abs(bottom - y) < 1e-9)).length;
    l.trees = l.bottoms.length;
  }
  return layers;
}

test('hills outline: geometryStep, point count and last point by width', () => {
  const cases = [
    { w: 120, h: 75, step: 4, n: 32, last: 124 },
    { w: 145, h: 314, step: 4, n: 38, last: 148 },
    { w: 539, h: 300, step: 4, n: 136, last: 540 },
    { w: 540, h: 300, step: 5, n: 110, last: 545 },
    { w: 640, h: 360, step: 5, n: 130, last: 645 },
    { w: 1290, h: 2796, step: 11, n: 119, last: 1298 },
    { w: 3840, h: 2160, step: 32, n: 122, last: 3872 },
  ];
  for (const { w, h, step, n, last } of cases) {
    drawPattern(new RecordingContext(), 1, 1, -1, 0, 42);
    const ctx = new RecordingContext();
    // Layer 0 alone: stop at its fill, before any tree.
    const rng = () => { throw new Error('layer 0 takes no number'); };
    assert.throws(() => rendererOf('flowing-hills')(ctx, w, h, 0, rng, false), /takes no number/);
    const [layer0] = hillsLayers(ctx.log);
    const xs = layer0.outline.map(([x]) => x);
    assert.deepEqual([xs[1] - xs[0], xs.length, xs.at(-1)], [step, n, last], `w ${w}`);
  }
});

test('hills seed 42: columns, trees and numbers per layer at several sizes', () => {
  const landscape = { columns: [104, 96, 90, 84], trees: [312, 768, 630, 504], numbers: 137272 };
  const portrait = { columns: [24, 23, 22, 22], trees: [24, 115, 88, 66], numbers: 18170 };
  const cases = [
    { w: 640, h: 360, ...landscape },
    { w: 3840, h: 2160, ...landscape },
    { w: 145, h: 314, ...portrait },
    { w: 1290, h: 2796, ...portrait },
    { w: 120, h: 75, columns: [94, 87, 81, 75], trees: [282, 696, 567, 450], numbers: 123694 },
  ];
  for (const { w, h, columns, trees, numbers } of cases) {
    const { ctx, count } = render('flowing-hills', w, h, 42);
    const layers = hillsLayers(ctx.log);
    assert.equal(layers.length, 5);
    assert.deepEqual(layers.map((l) => l.trees), [0, ...trees], `${w}×${h} trees`);
    assert.deepEqual(layers.slice(1).map((l) => l.columns), columns, `${w}×${h} columns`);
    assert.equal(count, numbers, `${w}×${h} numbers`);
    assert.equal(4 + 62 * trees.reduce((a, b) => a + b), numbers);
    assert.deepEqual(layers.map((l) => l.numbers), [0, ...trees.map((t) => 1 + 62 * t)], 'layer 0 takes none');
  }
});

test('hills: tree columns advance by repeated addition of stepX', () => {
  // At 343 × 200, layer 1's stepX is 3.43: 100 × stepX is exactly 343, but the
  // running sum of 100 steps passes 343, so the layer has 100 columns, not 101.
  const [, layer1] = hillsLayers(render('flowing-hills', 343, 200, 42).ctx.log);
  assert.equal(layer1.columns, 100);
});

test('hills: layer colours, and every tree in its ridge colour', () => {
  const { ctx } = render('flowing-hills', 640, 360, 42);
  const layers = hillsLayers(ctx.log);
  assert.deepEqual(layers.map((l) => l.colour), [0.27, 0.44, 0.61, 0.78, 0.95].map((p) => getColor(0, p, false)));
  for (const l of layers) assert.deepEqual([...l.fills], [l.colour]);
});

test('hills: a square canvas takes the portrait form (rows per column 1, 5, 4, 3)', () => {
  const cases = [
    { w: 300, h: 300, rows: [1, 5, 4, 3] },
    { w: 301, h: 300, rows: [3, 8, 7, 6] },
    { w: 145, h: 314, rows: [1, 5, 4, 3] },
  ];
  for (const { w, h, rows } of cases) {
    const layers = hillsLayers(render('flowing-hills', w, h, 42).ctx.log).slice(1);
    assert.deepEqual(layers.map((l) => l.trees / l.columns), rows, `${w}×${h}`);
  }
});

test('hills seed 1: rows more than 20 px below the bottom edge are skipped without numbers', () => {
  const cases = [
    { w: 3840, h: 2160, trees: 2178, numbers: 135040, skipped: 36 },
    { w: 640, h: 360, trees: 2214, numbers: 137272, skipped: 0 },
  ];
  const rows = [3, 8, 7, 6];
  for (const { w, h, trees, numbers, skipped } of cases) {
    const { ctx, count } = render('flowing-hills', w, h, 1);
    const layers = hillsLayers(ctx.log).slice(1);
    const drawn = layers.reduce((sum, l) => sum + l.trees, 0);
    const possible = layers.reduce((sum, l, k) => sum + l.columns * rows[k], 0);
    assert.deepEqual([drawn, count, possible - drawn], [trees, numbers, skipped], `${w}×${h}`);
    for (const l of layers) for (const bottom of l.bottoms) assert.ok(bottom <= h + 20 + 1e-9);
  }
});

// Splits a log into the sub-paths each fill paints: [{ points, fill }].
function filledPolygons(log) {
  const polygons = [];
  let open = [];
  for (const entry of log) {
    if (entry.op === 'beginPath') open = [];
    else if (entry.op === 'moveTo') open.push([entry.args]);
    else if (entry.op === 'lineTo') open.at(-1).push(entry.args);
    else if (entry.op === 'fill') for (const points of open) polygons.push({ points, fill: entry });
  }
  return polygons;
}

function signedArea(points) {
  let sum = 0;
  points.forEach(([x1, y1], k) => {
    const [x2, y2] = points[(k + 1) % points.length];
    sum += x1 * y2 - x2 * y1;
  });
  return sum / 2;
}

test('pine tree: trunk and 30 crown triangles, 60 numbers with the left jitter first', () => {
  const ctx = new RecordingContext();
  ctx.fillStyle = '#123456';
  ctx.log.length = 0;
  // Left corners take 0 (jitter -0.04 width), right corners 0.75 (+0.02 width).
  // Every corner then juts out beyond the triangle below, so the outline would
  // have 119 points and the tree is drawn as its 94 shapes' points.
  let k = 0;
  const rng = countingRng(() => (k++ % 2 === 0 ? 0 : 0.75));
  const [x, bottomY, width, height] = [100, 200, 50, 100];
  drawPineTree(ctx, x, bottomY, width, height, rng);

  assert.equal(rng.count, 60);
  assert.equal(ctx.log[0].op, 'save');
  assert.equal(ctx.log.at(-1).op, 'restore');
  assert.deepEqual(ctx.ops('set'), [], 'the tree sets no style');

  const polygons = filledPolygons(ctx.log);
  const trunk = polygons.filter((p) => p.points.length === 4);
  const crown = polygons.filter((p) => p.points.length === 3);
  // The trunk's corners from the right foot, turning as the crown's triangles do.
  assert.deepEqual(trunk.map((p) => p.points), [[[104, 200], [104, 185], [96, 185], [96, 200]]]);
  assert.equal(crown.length, 30);
  const expectCorners = [
    // [apex y, base y, left x, right x] of the top and the bottom triangle
    [crown[0].points, [100, 122, 100 - 6.25 - 2, 100 + 6.25 + 1]],
    [crown[29].points, [145, 222, 75 - 2, 125 + 1]],
  ];
  for (const [[apex, left, right], [apexY, baseY, leftX, rightX]] of expectCorners) {
    near(apex[0], x, 1e-9, 'apex x');
    near(apex[1], apexY, 1e-9, 'apex y');
    for (const [actual, expected] of [[left[1], baseY], [right[1], baseY], [left[0], leftX], [right[0], rightX]]) {
      near(actual, expected, 1e-9, 'base corner');
    }
  }
  for (const p of polygons) assert.equal(p.fill.fillStyle, '#123456');
});

test('pine tree: one contour from the apex, down the right side and up the left', () => {
  const ctx = new RecordingContext();
  ctx.fillStyle = '#123456';
  ctx.log.length = 0;
  const numbers = [];
  const source = mulberry32(1);
  const tree = [100, 200, 50, 100];
  drawPineTree(ctx, ...tree, () => { const u = source(); numbers.push(u); return u; });
  assert.deepEqual(ctx.ops('set'), [], 'the tree sets no style');
  const [contour, ...more] = filledPolygons(ctx.log);
  assert.deepEqual(more, [], 'one contour');
  assert.equal(contour.fill.fillStyle, '#123456');
  assert.ok(contour.points.length < 94, `${contour.points.length} points`);
  // The corners and the apex are the shapes' own numbers; the bottom
  // triangle's base is the contour's one edge on its lowest line.
  const shapes = pineShapes(...tree, numbers);
  const [apex, bottomLeft, bottomRight] = shapes[30];
  const lowest = Math.max(...contour.points.map(([, y]) => y));
  assert.deepEqual(contour.points[0], shapes[1][0], 'the top apex first');
  assert.equal(lowest, bottomLeft[1]);
  const onBase = contour.points.filter(([, y]) => y === lowest);
  assert.deepEqual(onBase, [bottomRight, bottomLeft], 'right corner, then left');
  assert.ok(apex[1] > contour.points[0][1]);
});

// A tree's shapes recomputed here from the numbers it takes, as the hills'
// geometry defines them: the trunk, then 30 triangles (apex, left, right).
function pineShapes(x, bottomY, width, height, numbers) {
  const trunk = [
    [x - width * 0.08, bottomY], [x - width * 0.08, bottomY - height * 0.15],
    [x + width * 0.08, bottomY - height * 0.15], [x + width * 0.08, bottomY],
  ];
  const crown = [];
  for (let k = 0; k < 30; k++) {
    const t = k / 29;
    const apexY = bottomY - height + height * t * 0.45;
    const baseY = bottomY - height + height * (t + 0.22);
    const half = (width * (0.25 + t * 0.75)) / 2;
    const [uL, uR] = numbers.slice(2 * k, 2 * k + 2);
    crown.push([[x, apexY], [x - half + (uL - 0.5) * width * 0.08, baseY], [x + half + (uR - 0.5) * width * 0.08, baseY]]);
  }
  return [trunk, ...crown];
}

// Winding number of a point around closed polygons (a path's sub-paths).
function winding(polygons, [px, py]) {
  let total = 0;
  for (const points of polygons) {
    points.forEach(([x1, y1], k) => {
      const [x2, y2] = points[(k + 1) % points.length];
      const side = (x2 - x1) * (py - y1) - (px - x1) * (y2 - y1);
      if (y1 <= py && y2 > py && side > 0) total += 1;
      else if (y1 > py && y2 <= py && side < 0) total -= 1;
    });
  }
  return total;
}

// Compares, on a grid over the shapes' bounds, what a path paints under the
// nonzero rule with the union of the shapes; a single contour must also be
// simple, painting the same under the even-odd rule. The grid's offsets keep
// its points off the shapes' edges.
function assertPaintsUnion(polygons, shapes, label) {
  const xs = shapes.flat().map(([x]) => x);
  const ys = shapes.flat().map(([, y]) => y);
  const [x0, x1, y0, y1] = [Math.min(...xs), Math.max(...xs), Math.min(...ys), Math.max(...ys)];
  const n = 90;
  let inside = 0;
  for (let i = 0; i < n; i++) {
    for (let j = 0; j < n; j++) {
      const q = [x0 - 1 + ((i + 0.3183) * (x1 - x0 + 2)) / n, y0 - 1 + ((j + 0.2718) * (y1 - y0 + 2)) / n];
      const inUnion = shapes.some((shape) => winding([shape], q) !== 0);
      const w = winding(polygons, q);
      assert.equal(w !== 0, inUnion, `${label}: (${q}) painted ${w !== 0}, in the union ${inUnion}`);
      if (polygons.length === 1) assert.equal(Math.abs(w) === 1, inUnion, `${label}: the contour is simple at (${q})`);
      if (inUnion) inside += 1;
    }
  }
  assert.ok(inside > n, `${label}: the grid reaches into the shapes`);
}

test('pine tree: the contour covers exactly the union of its 31 shapes', () => {
  const sequence = (values) => { let k = 0; return () => values[k++ % values.length]; };
  // `paths`: the sub-paths drawn, 1 for the contour, 31 for the shapes
  // themselves; `points`: the contour's points, drawn or not. Jitters that
  // are the same for every triangle let every corner jut out beyond the
  // triangle below: 119 points, more than the shapes' 94.
  const cases = [
    { label: 'landscape thumbnail tree', tree: [100, 200, 9.5, 11], rng: mulberry32(1), paths: 1 },
    { label: 'tall and narrow', tree: [40, 80, 5, 40], rng: mulberry32(2), paths: 1 },
    { label: 'wide and low', tree: [40, 80, 40, 10], rng: mulberry32(3), paths: 1 },
    { label: 'a 4K tree', tree: [3000.25, 2000.5, 120, 200], rng: mulberry32(4), paths: 1 },
    { label: 'below a pixel', tree: [10.3, 20.7, 0.5, 0.6], rng: mulberry32(5), paths: 1 },
    { label: 'left corners in, right corners out by turns', tree: [100, 200, 50, 100], rng: sequence([0.9999999, 0.9999999, 0, 0.9999999]), paths: 1 },
    { label: 'alternating jitters', tree: [100, 200, 50, 100], rng: sequence([0, 0.75, 0.9999999, 0.1]), paths: 1 },
    { label: 'no jitter: symmetric', tree: [100, 200, 50, 100], rng: sequence([0.5]), paths: 31, points: 119 },
    { label: 'every corner shifted left', tree: [100, 200, 50, 100], rng: sequence([0]), paths: 31, points: 119 },
    { label: 'every corner shifted in', tree: [100, 200, 50, 100], rng: sequence([0.9999999, 0]), paths: 31, points: 119 },
    { label: 'negative width', tree: [40, 80, -12, 30], rng: mulberry32(6), paths: 31, points: 0 },
    { label: 'negative height', tree: [40, 80, 12, -30], rng: mulberry32(7), paths: 31, points: 0 },
  ];
  for (const { label, tree, rng, paths, points } of cases) {
    const ctx = new RecordingContext();
    const numbers = [];
    drawPineTree(ctx, ...tree, () => { const u = rng(); numbers.push(u); return u; });
    const polygons = filledPolygons(ctx.log).map((p) => p.points);
    assert.equal(polygons.length, paths, `${label}: sub-paths`);
    const shapes = pineShapes(...tree, numbers);
    assertPaintsUnion(polygons, shapes, label);
    // The outline of the same shapes, whether drawn or not.
    const [[trunkLeft, trunkBottom], [, trunkTop], [trunkRight]] = shapes[0];
    const crown = shapes.slice(1).flatMap(([[, apexY], [left, baseY], [right]]) => [apexY, baseY, left, right]);
    const out = outlineBuffer(30);
    const length = treeOutline(tree[0], [trunkLeft, trunkTop, trunkRight, trunkBottom], crown, 30, out);
    if (points !== undefined) assert.equal(length / 2, points, `${label}: outline points`);
    if (length > 0) {
      const contour = [];
      for (let i = 0; i < length; i += 2) contour.push([out[i], out[i + 1]]);
      assertPaintsUnion([contour], shapes, `${label}, outline`);
    }
  }
});

test('tree outline: crowns of any shape, or 0 where it cannot describe them', () => {
  // [apex y, base y, left x, right x] per triangle, the axis at x = 0, and the
  // trunk as [left, top, right, bottom].
  const thin = [-0.1, 6, 0.1, 9];
  const cases = [
    { label: 'one triangle', crown: [[0, 10, -4, 6]], trunk: thin },
    { label: 'a triangle inside the one before it (same base)', crown: [[0, 10, -5, 5], [2, 10, -3, 3], [4, 20, -8, 8]], trunk: thin },
    { label: 'edges that never cross: every corner juts out', crown: [[0, 10, -6, 6], [5, 20, -7, 7], [12, 30, -9, 9]], trunk: thin },
    { label: 'the next triangle hides a corner', crown: [[0, 10, -4, 4], [2, 12, -9, 9]], trunk: thin },
    { label: 'the second next triangle reaches farthest', crown: [[0, 10, -4, 4], [3, 11, -4.2, 4.2], [4, 14, -12, 12]], trunk: thin },
    { label: 'a hidden corner on one side, a jutting one on the other', crown: [[0, 10, -4, 7], [2, 12, -9, 5]], trunk: thin },
    { label: 'two apexes at one height', crown: [[0, 10, -3, 3], [0, 12, -5, 2]], trunk: thin },
    { label: 'an apex on the base above', crown: [[0, 10, -3, 3], [10, 20, -5, 5]], trunk: [-0.1, 12, 0.1, 15] },
    { label: 'a trunk that just fits', crown: [[0, 10, -10, 10]], trunk: [-5, 5, 5, 10] },
    { label: 'a trunk wider than the crown', crown: [[0, 10, -3, 3]], trunk: [-5, 8, 5, 10], expect: 0 },
    { label: 'a trunk out on the right only', crown: [[0, 10, -6, 3]], trunk: [-0.1, 8, 4, 10], expect: 0 },
    { label: 'a trunk wider than the notch below a jutting corner', crown: [[0, 10, -6, 6], [5, 20, -7, 7]], trunk: [-3, 9, 3, 12], expect: 0 },
    { label: 'a trunk that fits the notch', crown: [[0, 10, -6, 6], [5, 20, -7, 7]], trunk: [-2, 9, 2, 12] },
    { label: 'a trunk above the apex', crown: [[0, 10, -3, 3]], trunk: [-0.1, -1, 0.1, 5], expect: 0 },
    { label: 'a trunk below the crown', crown: [[0, 10, -3, 3]], trunk: [-0.1, 5, 0.1, 12], expect: 0 },
    { label: 'a corner on the axis', crown: [[0, 10, 0, 3]], trunk: thin, expect: 0 },
    { label: 'a base above the one before', crown: [[0, 10, -3, 3], [2, 9, -2, 2]], trunk: thin, expect: 0 },
    { label: 'an apex above the one before', crown: [[2, 10, -3, 3], [1, 12, -4, 4]], trunk: thin, expect: 0 },
    { label: 'a gap between two triangles', crown: [[0, 10, -3, 3], [11, 20, -5, 5]], trunk: [-0.1, 12, 0.1, 15], expect: 0 },
    { label: 'a flat triangle', crown: [[10, 10, -3, 3]], trunk: [-0.1, 10, 0.1, 10], expect: 0 },
  ];
  for (const { label, crown, trunk, expect } of cases) {
    const out = outlineBuffer(crown.length);
    const length = treeOutline(0, Float64Array.from(trunk), Float64Array.from(crown.flat()), crown.length, out);
    if (expect === 0) {
      assert.equal(length, 0, label);
      continue;
    }
    assert.ok(length > 0, label);
    const contour = [];
    for (let i = 0; i < length; i += 2) contour.push([out[i], out[i + 1]]);
    const [left, top, right, bottom] = trunk;
    const shapes = [
      [[left, bottom], [left, top], [right, top], [right, bottom]],
      ...crown.map(([apexY, baseY, l, r]) => [[0, apexY], [l, baseY], [r, baseY]]),
    ];
    assertPaintsUnion([contour], shapes, label);
  }
});

test('hills: every tree of a picture is one contour', () => {
  for (const [w, h] of [[640, 360], [145, 314]]) {
    let tree = null;
    for (const entry of render('flowing-hills', w, h, 42).ctx.log) {
      if (entry.op === 'save') tree = { moves: 0, points: 0 };
      else if (entry.op === 'moveTo' && tree) tree.moves += 1;
      else if (entry.op === 'lineTo' && tree) tree.points += 1;
      else if (entry.op === 'restore') {
        assert.equal(tree.moves, 1, `${w}×${h}`);
        assert.ok(tree.points < 93, `${w}×${h}: ${tree.points + 1} points`);
        tree = null;
      }
    }
  }
});

test('pine tree: shapes filled together wind the same way, so overlaps never cancel', () => {
  // A negative width is drawn as the shapes themselves, 31 sub-paths.
  for (const width of [12, -12]) {
    const ctx = new RecordingContext();
    drawPineTree(ctx, 40, 80, width, 30, mulberry32(5));
    const byFill = new Map();
    for (const { points, fill } of filledPolygons(ctx.log)) {
      if (!byFill.has(fill)) byFill.set(fill, []);
      byFill.get(fill).push(Math.sign(signedArea(points)));
    }
    for (const signs of byFill.values()) assert.equal(new Set(signs).size, 1, `width ${width}`);
  }
});

// The numbers taken after one outline point and up to the next belong to the
// later column; those before the first column make the range's peaks.
function numbersPerColumn(rangeLog) {
  const perColumn = new Map();
  let pending = 0;
  for (const entry of rangeLog) {
    if (entry.op === 'rng') pending += 1;
    else if (entry.op === 'moveTo') pending = 0;
    else if (entry.op === 'lineTo') {
      perColumn.set(entry.args[0], pending);
      pending = 0;
    }
  }
  return perColumn;
}

// Splits a mountains log into ranges, each from the end of the previous one
// to its own fill. A range's first number is its peak count (2 or 3).
function mountainRanges(log) {
  const ranges = [];
  let start = log.findIndex((e) => e.op === 'rng') + 1;
  log.forEach((entry, k) => {
    if (entry.op === 'fill') {
      ranges.push(log.slice(start, k + 1));
      start = k + 1;
    }
  });
  return ranges.map((range) => {
    const lines = range.filter((e) => e.op === 'lineTo').map((e) => e.args);
    return {
      peaks: 2 + Math.floor(range.find((e) => e.op === 'rng').value * 2),
      columns: lines.slice(0, -1),
      close: lines.at(-1),
      perColumn: numbersPerColumn(range),
    };
  });
}

test('mountains seed 42: ranges, peaks per range, columns and numbers at several sizes', () => {
  const cases = [
    { w: 640, h: 360, peaks: [2, 3, 3, 3, 2, 3], columns: 323, numbers: 4226 },
    { w: 3840, h: 2160, peaks: [2, 3, 3, 2, 2, 2], columns: 1923, numbers: 21232 },
    { w: 120, h: 75, columns: 63, numbers: 819 },
  ];
  for (const { w, h, peaks, columns, numbers } of cases) {
    const { ctx, count } = render('mountains', w, h, 42);
    const ranges = mountainRanges(ctx.log);
    assert.equal(ranges.length, 6);
    if (peaks) assert.deepEqual(ranges.map((r) => r.peaks), peaks, `${w}×${h}`);
    for (const r of ranges) {
      assert.equal(r.columns.length, columns);
      assert.deepEqual([r.columns[0][0], r.close], [-2, [w + 2, h + 2]]);
    }
    assert.equal(count, numbers, `${w}×${h}`);
  }
});

test('mountains seed 42: the back range has the reference peaks at every size', () => {
  // Numbers 3 to 8 make the back range's two peaks: centre (of w), height and
  // half-width (of h). The second half-width is 1.1192848 h, 1.11928 to five places.
  const expected = [[0.63579, 0.12622, 0.91596], [0.31858, 0.19371, 1.11928]];
  const decode = ([u1, u2, u3]) => [0.1 + u1 * 0.8, 0.1 + u2 * 0.15, 0.6 + u3 * 0.6];
  for (const [w, h] of [[640, 360], [3840, 2160]]) {
    const { ctx } = render('mountains', w, h, 42);
    const numbers = ctx.ops('rng').map((e) => e.value);
    const peaks = [decode(numbers.slice(3, 6)), decode(numbers.slice(6, 9))];
    peaks.flat().forEach((value, k) => near(value, expected.flat()[k], 5e-6, `${w}×${h}`));
    // The columns both peaks cover take two numbers each: from the first
    // peak's left reach to the second peak's right reach.
    const [[cx1, , reach1], [cx2, , reach2]] = expected;
    const both = [...mountainRanges(ctx.log)[0].perColumn].filter(([, n]) => n === 2).map(([x]) => x);
    near(both[0], cx1 * w - reach1 * h, 2, `${w}×${h} left end`);
    near(both.at(-1), cx2 * w + reach2 * h, 2, `${w}×${h} right end`);
    assert.equal(both.length, (both.at(-1) - both[0]) / 2 + 1);
  }
});

test('mountains: a peak whose half-width equals the distance to a column takes no number there', () => {
  // With every number 0: five ranges of two peaks centred at 0.1 w = 20 with
  // half-width 0.6 h = 60, so the column at x = 80 lies exactly at the reach.
  const { ctx, count } = render('mountains', 200, 100, 0, () => 0);
  const back = mountainRanges(ctx.log)[0].perColumn;
  assert.deepEqual([back.get(78), back.get(80)], [2, 0]);
  assert.equal(count, 1 + 5 * (2 + 6 + 2 * 41));
});

test('mountains on an odd width: the last column at w + 1, then the corner at (w + 2, h + 2)', () => {
  const { ctx } = render('mountains', 145, 314, 42);
  for (const range of mountainRanges(ctx.log)) {
    assert.equal(range.columns.length, 75);
    assert.equal(range.columns.at(-1)[0], 146);
    assert.deepEqual(range.close, [147, 316]);
  }
});
