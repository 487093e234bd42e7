// KAVIO drawing engine: turns pattern, palette, seed, mode and pixel size into
// a picture on a canvas 2D context. Every picture is fixed by the arguments of
// drawPattern: the random sequence and the noise both come from the seed, and
// the numbers each renderer takes, in their order, are part of its pattern.
// Arithmetic is plain double precision in the order written below; reordering
// a sum or a product changes the last bits and, through the noise, the picture.

import CATALOGUE from './catalogue.json' with { type: 'json' };
import { savePng } from './host.js';

// ---------------------------------------------------------------------------
// Tables

export const DESKTOP_W = 3840;
export const DESKTOP_H = 2160;
export const MOBILE_W = 1290;
export const MOBILE_H = 2796;

// Ten colours per palette, darkest first: colour 0 is the dark-mode
// background, colour 9 the light-mode one. The palettes are written once, in
// catalogue.json, which the command line reads too.
export const PALETTES = Object.freeze(CATALOGUE.palettes.map(({ name, colors }) =>
  Object.freeze({ name, colors: Object.freeze([...colors]) })));

// ---------------------------------------------------------------------------
// Random numbers and noise

// Mulberry32: one unsigned 32-bit word of state; each call yields a number in
// [0, 1) with 32 random bits. `a | 0` converts the seed to a 32-bit word
// (fraction dropped, modulo 2^32); the word arithmetic below is modulo 2^32,
// so signed intermediates give the same bits.
export function mulberry32(a) {
  let state = a | 0;
  return function next() {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), state | 1);
    t = (t + Math.imul(t ^ (t >>> 7), t | 61)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The noise seed. Every drawPattern call sets it to its own seed before
// anything is painted, so a renderer always sees the noise of its own draw.
// Draws never overlap within a thread (they run synchronously) and each
// worker has its own instance of this module, so one module-wide value is
// enough.
export let _seed = 0;

function latticeValue(k) {
  const v = Math.sin(k * 127.1 + _seed * 0.01) * 43758.5453;
  return v - Math.floor(v);
}

// Value noise in [0, 1): lattice values blended with a smoothstep weight.
export function noise(x) {
  const ix = Math.floor(x);
  const fx = x - ix;
  const weight = fx * fx * (3 - 2 * fx);
  const a = latticeValue(ix);
  const b = latticeValue(ix + 1);
  return a + (b - a) * weight;
}

// Fractal sum of `octaves` noise octaves; amplitudes halve, frequencies grow
// by 2.1 as a running product (1, 2.1, 4.41, ...).
export function fbm(x, octaves) {
  let total = 0;
  let amplitude = 0.5;
  let frequency = 1;
  for (let o = 0; o < octaves; o++) {
    total += amplitude * noise(x * frequency);
    amplitude *= 0.5;
    frequency *= 2.1;
  }
  return total;
}

// ---------------------------------------------------------------------------
// Colours

function channels(hex) {
  return [
    parseInt(hex.slice(1, 3), 16),
    parseInt(hex.slice(3, 5), 16),
    parseInt(hex.slice(5, 7), 16),
  ];
}

// Math.round rounds exact halves up, which is the rounding the ramp needs.
export function lerpColor(c1, c2, t) {
  const from = channels(c1);
  const to = channels(c2);
  const mixed = from.map((p, k) => Math.round(p + (to[k] - p) * t));
  return `rgb(${mixed.join(',')})`;
}

// Piecewise-linear ramp over the palette's ten colours, reversed in the light
// mode and clamped at both ends (the ends come back as "#" texts).
export function getColor(palette, t, inv) {
  const colors = PALETTES[palette].colors;
  const position = inv ? 1 - t : t;
  const scaled = position * 9;
  const i = Math.floor(scaled);
  const f = scaled - i;
  if (i >= 9) return colors[9];
  if (i < 0) return colors[0];
  return lerpColor(colors[i], colors[i + 1], f);
}

export function getBgColor(palette, inv) {
  return PALETTES[palette].colors[inv ? 9 : 0];
}

// ---------------------------------------------------------------------------
// Layered patterns: the numbers they take do not depend on the canvas size.

function drawSmoothWave(ctx, w, h, pal, rng, inv) {
  const layers = 8 + Math.floor(rng() * 5);
  const centerX = w * (0.45 + rng() * 0.1);
  const baseY = h * (0.75 + rng() * 0.08);
  for (let i = layers; i >= 0; i--) {
    const t = i / layers;
    const spread = h * (0.8 + t * 1.8);
    const peakH = h * (0.05 + t * 0.3);
    const skew = rng() * 0.2 - 0.10;
    ctx.beginPath();
    ctx.moveTo(0, h);
    ctx.lineTo(0, baseY + peakH * 0.5);
    for (let s = 0; s <= 120; s++) {
      const st = s / 120;
      const x = st * w;
      const dist = (x - centerX) / spread;
      const bell = Math.exp(-dist * dist * 0.4);
      const asymmetry = 1 + skew * dist;
      const wave = bell * peakH * asymmetry;
      const micro = fbm((x / h) * 2 + i * 1.4, 3) * h * 0.008;
      ctx.lineTo(x, baseY - wave + micro);
    }
    ctx.lineTo(w, h);
    ctx.closePath();
    ctx.fillStyle = getColor(pal, 0.1 + (1 - t) * 0.8, inv);
    ctx.fill();
  }
}

function drawSandDunes(ctx, w, h, pal, rng, inv) {
  const layers = 7 + Math.floor(rng() * 5);
  for (let i = 0; i < layers; i++) {
    const t = (i + 1) / layers;
    const baseY = h * (0.55 + t * 0.35);
    const freq = 0.5 + rng() * 0.8;
    const phase = rng() * 10;
    ctx.beginPath();
    for (let x = 0; x <= w; x += 2) {
      const nx = x / h;
      const wave = Math.sin(nx * Math.PI * freq + phase) * h * 0.05;
      const n = fbm(nx * 0.8 + i * 2.1, 3) * h * 0.05;
      const y = baseY + wave + n;
      if (x === 0) ctx.moveTo(x, y);
      else ctx.lineTo(x, y);
    }
    ctx.lineTo(w, h);
    ctx.lineTo(0, h);
    ctx.closePath();
    ctx.fillStyle = getColor(pal, t * 0.8 + 0.15, inv);
    ctx.fill();
  }
}

// The centre is taken before the ring count (the reverse of the smooth wave).
// Discs that lie wholly below the bottom edge are still filled in turn.
function drawConcentricArcs(ctx, w, h, pal, rng, inv) {
  const maxR = h * 1.0;
  const originY = h * 1.5;
  const originX = w * (0.45 + rng() * 0.1);
  const rings = 14 + Math.floor(rng() * 6);
  for (let i = rings; i >= 0; i--) {
    const t = i / rings;
    const r = maxR * t;
    ctx.beginPath();
    ctx.arc(originX, originY, r, 0, Math.PI * 2, false);
    ctx.closePath();
    ctx.fillStyle = getColor(pal, 0.1 + (1 - t) * 0.8, inv);
    ctx.fill();
  }
}

// Fifteen open random-walk curves. A line width of exactly 0 is ignored by
// the canvas and leaves the previous width in force.
function drawDesertDunes(ctx, w, h, pal, rng, inv) {
  for (let i = 0; i < 15; i++) {
    const t = i / 15;
    ctx.beginPath();
    let x = w * rng();
    let y = h * (0.5 + rng() * 0.5);
    ctx.moveTo(x, y);
    for (let j = 0; j < 10; j++) {
      x = x + (rng() - 0.5) * w;
      y = y + (rng() - 0.4) * h * 0.2;
      const cp1y = h * (0.5 + rng() * 0.5);
      const cp2y = h * (0.5 + rng() * 0.5);
      const cp1x = w * rng();
      const cp2x = w * rng();
      ctx.bezierCurveTo(cp1x, cp1y, cp2x, cp2y, x, y);
    }
    ctx.strokeStyle = getColor(pal, t, inv);
    ctx.lineWidth = rng() * 3;
    ctx.stroke();
  }
}

// ---------------------------------------------------------------------------
// Terrain patterns: the numbers they take depend on the canvas.

// One pine tree in the fill colour in force: a trunk and 30 overlapping crown
// triangles, the top one first. Takes exactly 60 numbers, left jitter first.
//
// The tree is painted with one fill of one contour, the outline of the union
// of its 31 shapes (treeOutline): about 62 points where the shapes have 94,
// and the rasteriser's cost follows a path's points. The geometry, the colour
// and the numbers taken are those of 31 separate fills, so only anti-aliased
// edge pixels can differ from them, and the tree still brackets its painting
// with save and restore, so the context state after a tree is the state
// before it.
//
// A tree whose shapes the outline does not describe (a width or a height
// that is not a positive number), or whose outline would have more points
// than the shapes (where nearly every corner juts out beyond the triangle
// below, up to 119), is painted as the shapes themselves,
// sub-paths of one path: every triangle winds the same way (apex, left
// corner, right corner) and the trunk's corners turn the same way (right
// foot, right top, left top, left foot), so under the nonzero rule that path
// covers their union too. The sub-paths are left open: a fill closes every
// sub-path by itself, along the same edge closePath would add.
export function drawPineTree(ctx, x, bottomY, width, height, rng) {
  ctx.save();
  const crown = TREE.crown;
  for (let k = 0; k < PINE_SEGMENTS; k++) {
    const t = k / (PINE_SEGMENTS - 1);
    const topY = bottomY - height + height * t * 0.45;
    const currBottomY = bottomY - height + height * (t + 0.22);
    const currWidth = width * (0.25 + t * 0.75);
    const jitterL = (rng() - 0.5) * (width * 0.08);
    const jitterR = (rng() - 0.5) * (width * 0.08);
    crown[4 * k] = topY;
    crown[4 * k + 1] = currBottomY;
    crown[4 * k + 2] = x - currWidth / 2 + jitterL;
    crown[4 * k + 3] = x + currWidth / 2 + jitterR;
  }
  const trunk = TREE.trunk;
  trunk[0] = x - width * 0.08;
  trunk[1] = bottomY - height * 0.15;
  trunk[2] = x + width * 0.08;
  trunk[3] = bottomY;
  ctx.beginPath();
  const outline = TREE.outline;
  const length = treeOutline(x, trunk, crown, PINE_SEGMENTS, outline);
  if (length > 0 && length <= 2 * PINE_SHAPE_POINTS) {
    ctx.moveTo(outline[0], outline[1]);
    for (let i = 2; i < length; i += 2) ctx.lineTo(outline[i], outline[i + 1]);
  } else {
    ctx.moveTo(trunk[2], trunk[3]);
    ctx.lineTo(trunk[2], trunk[1]);
    ctx.lineTo(trunk[0], trunk[1]);
    ctx.lineTo(trunk[0], trunk[3]);
    for (let k = 0; k < PINE_SEGMENTS; k++) {
      ctx.moveTo(x, crown[4 * k]);
      ctx.lineTo(crown[4 * k + 2], crown[4 * k + 1]);
      ctx.lineTo(crown[4 * k + 3], crown[4 * k + 1]);
    }
  }
  ctx.fill();
  ctx.restore();
}

const PINE_SEGMENTS = 30;
const PINE_SHAPE_POINTS = 4 + 3 * PINE_SEGMENTS;

/** Room for the outline of a crown of `count` triangles: the `out` that treeOutline needs. */
export function outlineBuffer(count) {
  return new Float64Array(4 * outlineSideRoom(count) + 2);
}

// Room for the x, y numbers of one side of an outline: its bottom corner and
// two points for each change of the reaching edge, two changes per triangle.
// A real crown needs less than a quarter of it; treeOutline gives up (0)
// rather than run out of room.
function outlineSideRoom(count) {
  return 8 * count + 8;
}

// A tree's shapes and outline, reused from tree to tree (draws never overlap
// within a thread, see _seed), and the working arrays of treeOutline, grown
// when a crown has more triangles than they hold.
const TREE = {
  crown: new Float64Array(PINE_SEGMENTS * 4),
  trunk: new Float64Array(4),
  outline: outlineBuffer(PINE_SEGMENTS),
};
let work = outlineWork(PINE_SEGMENTS);

function outlineWork(count) {
  const pieces = 4 * count + 8;
  return {
    count,
    pieces,
    // 1 / the height of each triangle, and the reach per pixel down of the
    // side being traced.
    spans: new Float64Array(count),
    slopes: new Float64Array(count),
    ends: new Float64Array(pieces + 1),
    lines: new Int32Array(pieces),
    nextEnds: new Float64Array(pieces + 1),
    nextLines: new Int32Array(pieces),
    right: new Float64Array(outlineSideRoom(count)),
    left: new Float64Array(outlineSideRoom(count)),
  };
}

// The outline of the union of a tree's shapes, as one contour.
//
// The crown is `count` triangles in `crown`, four numbers each: apex y, base
// y, left base corner x, right base corner x, the apex on the vertical line
// through x; the trunk is the rectangle [left, top, right, bottom]. Writes
// the outline into `out` (at least outlineBuffer(count) long) as x, y pairs,
// the apex first, then the right side downward and the left side upward (a
// fill closes it), and returns how many numbers it wrote. Returns 0 when the
// shapes are not such a crown: a corner not strictly on its side of the
// axis, apexes or bases out of order, a gap between two triangles, a trunk
// the crown does not cover.
//
// Every triangle spans the axis, so at each height the union is one interval
// around x and each side of the outline is a function of y: the farthest
// reach of the triangles there. Apexes and bases both descend from one
// triangle to the next, so below the base of triangle k - 1 only triangles k
// and later reach, and each side is built bottom up, adding triangle k's edge
// (extended upward as a line; above its apex it lies beyond the axis and
// cannot win) to the reach of the later ones. Corners and the apex are the
// shapes' own; the points where two edges cross are exact but for rounding.
export function treeOutline(x, trunk, crown, count, out) {
  if (!(count >= 1) || out.length < 4 * outlineSideRoom(count) + 2) return 0;
  for (let k = 0; k < count; k++) {
    const top = crown[4 * k];
    const base = crown[4 * k + 1];
    if (!(top < base && crown[4 * k + 2] < x && x < crown[4 * k + 3])) return 0;
    if (k > 0 && !(crown[4 * k - 4] <= top && crown[4 * k - 3] <= base && top <= crown[4 * k - 3])) return 0;
  }
  const trunkLeft = trunk[0];
  const trunkTop = trunk[1];
  const trunkRight = trunk[2];
  const trunkBottom = trunk[3];
  if (!(trunkLeft <= trunkRight && trunkTop <= trunkBottom)) return 0;
  if (!(crown[0] <= trunkTop && trunkBottom <= crown[4 * count - 3])) return 0;
  if (work.count < count) work = outlineWork(count);
  const { right, left, spans } = work;
  for (let k = 0; k < count; k++) spans[k] = 1 / (crown[4 * k + 1] - crown[4 * k]);
  const rightLength = traceSide(x, crown, count, 3, 1, right);
  const leftLength = traceSide(x, crown, count, 2, -1, left);
  if (rightLength === 0 || leftLength === 0) return 0;
  // A tree's trunk stands inside its bottom triangle; other trunks are
  // checked against the whole outline.
  if (!trunkInside(x, crown, count - 1, trunkLeft, trunkTop, trunkRight, trunkBottom)) {
    if (!sideCovers(right, rightLength, x, crown[0], trunkTop, trunkBottom, trunkRight - x)) return 0;
    if (!sideCovers(left, leftLength, x, crown[0], trunkTop, trunkBottom, x - trunkLeft)) return 0;
  }
  let n = 0;
  out[n++] = x;
  out[n++] = crown[0];
  for (let i = rightLength - 2; i >= 0; i -= 2) {
    out[n++] = right[i];
    out[n++] = right[i + 1];
  }
  for (let i = 0; i < leftLength; i++) out[n++] = left[i];
  return n;
}

// One side of the outline, from its bottom corner up to, not including, the
// apex, as x, y pairs in `side`; returns how many numbers it wrote, 0 where
// rounding made more pieces than there is room for. `corner` is 2 (left) or
// 3 (right) and `sign` the direction of that side: a reach is
// sign × (corner x − x).
//
// The envelope is the reach of the triangles added so far: its piece i is
// the edge of triangle lines[i], from y ends[i] up to ends[i + 1], the
// bottom piece first. Each triangle's edge is merged into it, the part
// between this base and the one above becomes outline, and the part above
// stays for the next triangle.
function traceSide(x, crown, count, corner, sign, side) {
  const { slopes, spans, pieces: room } = work;
  for (let k = 0; k < count; k++) slopes[k] = sign * (crown[4 * k + corner] - x) * spans[k];
  let ends = work.ends;
  let lines = work.lines;
  let merged = work.nextEnds;
  let mergedLines = work.nextLines;
  let pieces = 0;
  let current = count - 1;
  let n = 0;
  side[n++] = crown[4 * current + corner];
  side[n++] = crown[4 * current + 1];
  for (let k = count - 1; k >= 0; k--) {
    if (2 * pieces + 2 > room || n + 4 * pieces + 4 > side.length) return 0;
    const top = crown[4 * k];
    const base = crown[4 * k + 1];
    const slope = slopes[k];
    // The envelope holds the later triangles from the previous apex down to
    // this base; above the previous apex only triangle k reaches.
    let m = 0;
    merged[0] = base;
    for (let i = 0; i < pieces; i++) {
      const j = lines[i];
      const yBottom = ends[i];
      const yTop = ends[i + 1];
      const jTop = crown[4 * j];
      const dBottom = slope * (yBottom - top) - slopes[j] * (yBottom - jTop);
      const dTop = slope * (yTop - top) - slopes[j] * (yTop - jTop);
      if (dBottom <= 0 && dTop <= 0) {
        m = addPiece(merged, mergedLines, m, j, yTop);
      } else if (dBottom >= 0 && dTop >= 0) {
        m = addPiece(merged, mergedLines, m, k, yTop);
      } else {
        const yCross = yBottom + (yTop - yBottom) * (dBottom / (dBottom - dTop));
        m = addPiece(merged, mergedLines, m, dBottom > 0 ? k : j, yCross);
        m = addPiece(merged, mergedLines, m, dBottom > 0 ? j : k, yTop);
      }
    }
    if (top < (pieces > 0 ? ends[pieces] : base)) m = addPiece(merged, mergedLines, m, k, top);

    // From this base up to the one above (the apex for the top triangle) the
    // envelope is outline: a point wherever the reaching edge changes. What
    // lies above goes back into `ends` for the next triangle.
    const windowTop = k > 0 ? crown[4 * k - 3] : crown[0];
    let kept = 0;
    ends[0] = windowTop;
    for (let i = 0; i < m; i++) {
      const j = mergedLines[i];
      const yBottom = merged[i];
      const yTop = merged[i + 1];
      if (yTop < windowTop) {
        lines[kept] = j;
        ends[++kept] = yTop;
      }
      if (yBottom <= windowTop || j === current || (yTop > windowTop ? yTop : windowTop) >= yBottom) continue;
      // At a triangle's own base the outline steps out along the base to its
      // corner; elsewhere two edges cross.
      const from = x + sign * slopes[current] * (yBottom - crown[4 * current]);
      if (yBottom === crown[4 * j + 1]) {
        const cornerX = crown[4 * j + corner];
        if (from !== cornerX) {
          side[n++] = from;
          side[n++] = yBottom;
        }
        side[n++] = cornerX;
      } else {
        side[n++] = from;
      }
      side[n++] = yBottom;
      current = j;
    }
    pieces = kept;
  }
  return n;
}

// Appends a piece of edge `line` up to `yTop` to an envelope of `count`
// pieces, joining it to the piece below when that is the same edge; returns
// the new count.
function addPiece(ends, lines, count, line, yTop) {
  if (count > 0 && lines[count - 1] === line) {
    ends[count] = yTop;
    return count;
  }
  lines[count] = line;
  ends[count + 1] = yTop;
  return count + 1;
}

// Whether the trunk lies inside triangle k: between its apex and base, and
// within both its edges at the trunk's top, where the triangle is narrowest.
function trunkInside(x, crown, k, left, top, right, bottom) {
  const apexY = crown[4 * k];
  const baseY = crown[4 * k + 1];
  if (!(apexY <= top && bottom <= baseY)) return false;
  const share = (top - apexY) / (baseY - apexY);
  return x + (crown[4 * k + 2] - x) * share <= left && right <= x + (crown[4 * k + 3] - x) * share;
}

// Whether one side of an outline (its `length` numbers from the bottom up,
// then the apex at (x, apexY)) reaches at least `need` from the axis at every
// height from yTop down to yBottom. Each edge is linear, so its ends within
// those heights decide; a step along a base needs no check of its own, as
// its inner end is also the end of the edge below it.
function sideCovers(side, length, x, apexY, yTop, yBottom, need) {
  if (need <= 0) return true;
  for (let i = 0; i < length; i += 2) {
    const y1 = side[i + 1];
    const y2 = i + 2 < length ? side[i + 3] : apexY;
    const lo = Math.max(y2, yTop);
    const hi = Math.min(y1, yBottom);
    if (lo > hi || y1 === y2) continue;
    const r1 = Math.abs(side[i] - x);
    const r2 = Math.abs((i + 2 < length ? side[i + 2] : x) - x);
    if (r1 + (r2 - r1) * ((y1 - lo) / (y1 - y2)) < need || r1 + (r2 - r1) * ((y1 - hi) / (y1 - y2)) < need) return false;
  }
  return true;
}

// The constants of the hills' two forms: landscape (w > h) and portrait.
const HILL_FORMS = {
  landscape: {
    spacingFactor: 0.40,
    mountainFreq: 4.5, mountainAmplitude: 0.32, mountainLift: 0.12,
    hillFreq: 2.5, hillAmplitude: 0.16, hillLift: 0.01,
    rowsLayer1: 3, rowsBase: 5,
  },
  portrait: {
    spacingFactor: 0.33,
    mountainFreq: 2.5, mountainAmplitude: 0.12, mountainLift: 0.05,
    hillFreq: 1.5, hillAmplitude: 0.06, hillLift: 0.02,
    rowsLayer1: 1, rowsBase: 2,
  },
};

// Rows whose bottom lies more than this many pixels below the bottom edge are
// skipped without taking numbers; the limit is in pixels at every size.
const TREE_SKIP_MARGIN = 20;

// Five ridges, back to front; the four front ones carry rows of pine trees
// in the ridge's own colour. The outline takes no number; each tree layer
// takes its height factor, then per tree a scale, an x jitter and the tree's 60.
function drawFlowingHills(ctx, w, h, pal, rng, inv) {
  const layers = 5;
  const isDesktop = w > h;
  const form = isDesktop ? HILL_FORMS.landscape : HILL_FORMS.portrait;
  for (let i = 0; i < layers; i++) {
    const t = (i + 1) / layers;
    const baseY = h * (0.5 + (i / 5) * form.spacingFactor);
    ctx.fillStyle = getColor(pal, t * 0.85 + 0.1, inv);
    ctx.beginPath();
    ctx.moveTo(0, h);

    const geometryStep = Math.max(4, Math.round(w / 120));
    const ridgePoints = [];
    for (let x = 0; x <= w + geometryStep; x += geometryStep) {
      const nx = x / w;
      const y = i < 2
        ? baseY + fbm(nx * form.mountainFreq + i * 4.5, 10) * h * form.mountainAmplitude - h * form.mountainLift
        : baseY + fbm(nx * form.hillFreq + i * 2.1, 8) * h * form.hillAmplitude - h * form.hillLift;
      ridgePoints.push({ x, y });
      ctx.lineTo(x, y);
    }
    ctx.lineTo(w, h);
    ctx.lineTo(0, h);
    ctx.closePath();
    ctx.fill();
    if (i === 0) continue;

    const baseTreeWidth = isDesktop ? h * (0.045 + i * 0.004) : w * (0.12 + i * 0.004);
    const baseTreeHeight = baseTreeWidth * (1 + rng() * 0.2);
    const stepX = baseTreeWidth * 0.35;
    const rowsDown = i === 1 ? form.rowsLayer1 : form.rowsBase + (5 - i);
    const lastIndex = ridgePoints.length - 1;
    // Columns advance by repeated addition of stepX, never by a multiple of a
    // counter: the rounding of the running sum decides the last column.
    for (let x = 0; x <= w; x += stepX) {
      const anchorY = ridgePoints[Math.floor((x / w) * lastIndex)].y;
      for (let row = 0; row < rowsDown; row++) {
        const bottom = anchorY + row * (baseTreeHeight * 0.22);
        if (bottom > h + TREE_SKIP_MARGIN) continue;
        const scale = isDesktop ? 0.65 + rng() * 1.1 : 0.8 + rng() * 0.4;
        const treeWidth = isDesktop ? baseTreeWidth * Math.min(scale, 1.1) : baseTreeWidth * scale;
        const treeHeight = baseTreeHeight * scale;
        const treeX = x + (rng() - 0.5) * (stepX * 0.5);
        drawPineTree(ctx, treeX, bottom, treeWidth, treeHeight, rng);
      }
    }
  }
}

// Five to seven ranges, back to front, each the upper envelope of two or
// three peaks. Every (column, peak) pair the peak covers takes one number.
function drawMountains(ctx, w, h, pal, rng, inv) {
  const layers = 5 + Math.floor(rng() * 3);
  for (let i = 0; i < layers; i++) {
    const t = (i + 1) / layers;
    const baseY = h * (0.55 + t * 0.35);
    const peakCount = 2 + Math.floor(rng() * 2);
    const offset = rng() * 50;
    ctx.beginPath();
    ctx.moveTo(-2, h + 2);
    const peaks = [];
    for (let p = 0; p < peakCount; p++) {
      const cx = w * (0.1 + rng() * 0.8);
      const peakH = h * (0.1 + rng() * 0.15) * (1 - i * 0.08);
      const width = h * (0.6 + rng() * 0.6);
      peaks.push({ cx, peakH, width });
    }
    for (let x = -2; x <= w + 2; x += 2) {
      let y = baseY;
      for (const peak of peaks) {
        const dist = Math.abs(x - peak.cx);
        if (dist < peak.width) {
          const rise = 1 - dist / peak.width;
          const sharpness = 1.3 + rng() * 0.3;
          const peakY = Math.pow(rise, sharpness) * peak.peakH;
          y = Math.min(y, baseY - peakY);
        }
      }
      const micro = fbm((x / h) * 1.5 + i * 2.3 + offset, 3) * h * 0.008;
      ctx.lineTo(x, y + micro);
    }
    ctx.lineTo(w + 2, h + 2);
    ctx.closePath();
    ctx.fillStyle = getColor(pal, t * 0.8 + 0.12, inv);
    ctx.fill();
  }
}

// ---------------------------------------------------------------------------
// Drawing a picture

// Each pattern's draw(ctx, w, h, pal, rng, inv) runs after drawPattern has
// painted the background and seeded the noise: ctx is a canvas 2D context of
// w × h pixels, pal a PALETTES index, rng a fresh mulberry32 sequence of the
// picture's seed, inv the light mode. It paints synchronously in colours of
// getColor(pal, t, inv) and may leave any fill, stroke or line style set. It
// takes its numbers from rng (and from the noise, already seeded): how many,
// and in which order, is part of its pattern, so a renderer once shipped
// never changes them.

// The renderer of each pattern key. catalogue.json lists the patterns, with
// their labels, in index order; a key there without a renderer here stops the
// engine from loading, and so does a renderer no pattern names.
const RENDERERS = new Map([
  ['flowing-hills', drawFlowingHills],
  ['smooth-wave', drawSmoothWave],
  ['sand-dunes', drawSandDunes],
  ['mountains', drawMountains],
  ['concentric-arcs', drawConcentricArcs],
  ['desert-dunes', drawDesertDunes],
]);

/** Every pattern as { key, label, draw }, by pattern index, frozen: the one table the exported lists come from. Pictures and the catalogue store an index into it, so it only grows at its end. */
export const PATTERN_TABLE = Object.freeze(CATALOGUE.patterns.map(({ key, label }) => {
  const draw = RENDERERS.get(key);
  if (!draw) throw new Error(`no renderer for the pattern ${key}`);
  return Object.freeze({ key, label, draw });
}));
if (PATTERN_TABLE.length !== RENDERERS.size) throw new Error('a renderer belongs to no pattern of catalogue.json');

/** The pattern keys ("flowing-hills"), by pattern index. */
export const PATTERNS = Object.freeze(PATTERN_TABLE.map(({ key }) => key));
/** The patterns' labels as the pages show them ("Colinas"), by pattern index. */
export const PATTERN_LABELS = Object.freeze(PATTERN_TABLE.map(({ label }) => label));

// Draws one picture synchronously. An index with no pattern draws the
// background alone; a palette index without a palette fails before anything
// is painted.
export function drawPattern(ctx, w, h, patternIdx, paletteIdx, s, inv = false) {
  if (PALETTES[paletteIdx] === undefined) {
    throw new RangeError(`no palette with index ${paletteIdx}`);
  }
  _seed = s;
  const rng = mulberry32(s);
  ctx.fillStyle = getBgColor(paletteIdx, inv);
  ctx.fillRect(0, 0, w, h);
  // Only an entry of the table draws: indexing also finds `length` and the
  // array's inherited methods, which are no patterns.
  const pattern = PATTERN_TABLE[patternIdx];
  if (PATTERN_TABLE.includes(pattern)) pattern.draw(ctx, w, h, paletteIdx, rng, inv);
}

// ---------------------------------------------------------------------------
// Clock overlay for the create page's previews

const WEEKDAYS = ['Domingo', 'Segunda', 'Terça', 'Quarta', 'Quinta', 'Sexta', 'Sábado'];
const MONTHS = [
  'Janeiro', 'Fevereiro', 'Março', 'Abril', 'Maio', 'Junho',
  'Julho', 'Agosto', 'Setembro', 'Outubro', 'Novembro', 'Dezembro',
];

const DARK_TEXT = 'rgba(0, 0, 0, 0.75)';
const LIGHT_TEXT = 'rgba(255, 255, 255, 0.9)';

// Fixed pixel fonts made for the 640 × 360 and 145 × 314 previews; y is a
// fraction of the height, x is always the middle.
const OVERLAY_LAYOUTS = new Map([
  ['desktop', {
    capitals: false,
    dateFont: '300 11px -apple-system, BlinkMacSystemFont, "Segoe UI", Roboto', dateY: 0.20,
    timeFont: '600 42px -apple-system, BlinkMacSystemFont, "Segoe UI", Roboto', timeY: 0.30,
  }],
  ['mobile', {
    capitals: true,
    dateFont: '500 7px -apple-system, BlinkMacSystemFont, "Segoe UI", Roboto', dateY: 0.15,
    timeFont: '700 28px -apple-system, BlinkMacSystemFont, "SF Pro Display", Roboto', timeY: 0.23,
  }],
]);

function twoDigits(n) {
  return String(n).padStart(2, '0');
}

// Writes the local time and date over a preview, dark text on light
// backgrounds and light text on dark ones. The clock is read once so that
// both texts describe the same moment.
export function drawClockOverlay(ctx, w, h, type, paletteIdx, inv) {
  const [red, green, blue] = channels(getBgColor(paletteIdx, inv));
  const brightness = (red * 299 + green * 587 + blue * 114) / 1000;
  ctx.fillStyle = brightness > 125 ? DARK_TEXT : LIGHT_TEXT;
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  const now = new Date();
  const time = `${twoDigits(now.getHours())}:${twoDigits(now.getMinutes())}`;
  const date = `${WEEKDAYS[now.getDay()]}, ${now.getDate()} de ${MONTHS[now.getMonth()]}`;
  const layout = OVERLAY_LAYOUTS.get(type);
  if (!layout) return;
  ctx.font = layout.dateFont;
  // toUpperCase is the locale-independent default case mapping (ç → Ç).
  ctx.fillText(layout.capitals ? date.toUpperCase() : date, w / 2, h * layout.dateY);
  ctx.font = layout.timeFont;
  ctx.fillText(time, w / 2, h * layout.timeY);
}

// ---------------------------------------------------------------------------
// PNG export

// Draws the picture on a canvas of its own, w × h, and encodes it as PNG. The
// drawing and the encoding request happen during the call; the promise
// rejects when the encoder gives no image. The message may reach the user.
export async function renderPng(w, h, patternIdx, paletteIdx, s, inv) {
  const canvas = document.createElement('canvas');
  canvas.width = w;
  canvas.height = h;
  drawPattern(canvas.getContext('2d'), w, h, patternIdx, paletteIdx, s, inv);
  const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
  if (!blob) throw new Error('a imagem não pôde ser codificada em PNG');
  return blob;
}

/** Draws the picture at w × h and saves it as PNG under `filename` (save_wallpaper with the host's bridge, else a download); drawing and encoding start during the call, and it rejects when there is no image or the command fails. */
export async function exportWallpaper(w, h, patternIdx, paletteIdx, s, inv, filename) {
  await savePng(await renderPng(w, h, patternIdx, paletteIdx, s, inv), filename);
}

// ---------------------------------------------------------------------------
// The engine as a module worker. The home page starts workers from this very
// module, so every thread draws with the same code. A request names one
// picture; the worker draws it with drawPattern on an OffscreenCanvas of its
// size and answers with the picture as an ImageBitmap (transferred, not
// copied), or with the failure's text where it cannot draw.

const WorkerScope = globalThis.WorkerGlobalScope;
if (WorkerScope && globalThis instanceof WorkerScope) {
  globalThis.addEventListener('message', ({ data: { id, w, h, pattern, palette, seed, inverted } }) => {
    try {
      const canvas = new OffscreenCanvas(w, h);
      const ctx = canvas.getContext('2d');
      if (!ctx) throw new Error('no 2D context on an OffscreenCanvas');
      drawPattern(ctx, w, h, pattern, palette, seed, inverted);
      const bitmap = canvas.transferToImageBitmap();
      globalThis.postMessage({ id, bitmap }, [bitmap]);
    } catch (error) {
      globalThis.postMessage({ id, error: String(error) });
    }
  });
}
