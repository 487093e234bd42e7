// Exact-area coverage of filled contours on a pixel grid, and its composite
// in one colour: how the hills' trees are painted at the smaller sizes, where
// handing every tree's contour to the canvas costs several times the
// arithmetic below.
//
// Each edge adds, to the cells of the rows it crosses, the signed area it
// leaves to its right; a running sum along a row then gives every pixel the
// share of it the contours cover (the method of scanline font rasterisers).
// Contours are summed, each counted positive whichever way it winds, and a
// pixel's coverage is clamped at 1, so overlapping contours cover their union
// (exactly where one of them covers the whole pixel, within the sum of their
// shares where only edges meet). Edges are clipped at the grid's sides and
// rows; beyond the left side a contour still covers what lies to its right.

/** A grid of w × h pixels with nothing covered. */
export function coverageGrid(w, h) {
  const stride = w + 2;
  return { w, h, stride, cells: new Float32Array(stride * h), top: h, bottom: 0 };
}

/** Adds the contour of the `length` numbers of `points` (x, y pairs, closed by itself) to the grid's coverage. A contour with a coordinate that is not a finite number adds nothing. */
export function addContour(grid, points, length) {
  if (length < 6) return;
  let area = 0;
  let minX = Infinity;
  let maxX = -Infinity;
  let minY = Infinity;
  let maxY = -Infinity;
  for (let i = 0; i < length; i += 2) {
    const x = points[i];
    const y = points[i + 1];
    if (!Number.isFinite(x) || !Number.isFinite(y)) return;
    if (x < minX) minX = x;
    if (x > maxX) maxX = x;
    if (y < minY) minY = y;
    if (y > maxY) maxY = y;
    const j = i + 2 < length ? i + 2 : 0;
    area += x * points[j + 1] - points[j] * y;
  }
  if (area === 0) return;
  // Downward edges add, upward ones take away; a contour turning the other
  // way is counted with its edges reversed.
  const sign = area > 0 ? -1 : 1;
  const { w, h } = grid;
  if (maxY <= 0 || minY >= h) return;
  if (minX >= 0 && maxX <= w && minY >= 0 && maxY <= h) {
    // Wholly inside the grid, as nearly every tree is: no edge needs
    // splitting, clipping or clamping, and the rows it touches are its box's.
    const top = Math.floor(minY);
    const bottom = Math.ceil(maxY);
    if (top < grid.top) grid.top = top;
    if (bottom > grid.bottom) grid.bottom = bottom;
    addInside(grid.cells, grid.stride, points, length, sign);
    return;
  }
  let x0 = points[length - 2];
  let y0 = points[length - 1];
  for (let i = 0; i < length; i += 2) {
    const x1 = points[i];
    const y1 = points[i + 1];
    addEdge(grid, x0, y0, x1, y1, sign);
    x0 = x1;
    y0 = y1;
  }
}

// The edges of a contour that lies within the grid, none needing a clip: the
// rows of addLine without its clipping and clamping, kept inline, as a call
// for each edge or row costs a tenth of a hills picture.
function addInside(cells, stride, points, length, sign) {
  let xa = points[length - 2];
  let ya = points[length - 1];
  for (let p = 0; p < length; p += 2) {
    const xb = points[p];
    const yb = points[p + 1];
    if (ya !== yb) {
      let dir = sign;
      let x0 = xa;
      let y0 = ya;
      let x1 = xb;
      let y1 = yb;
      if (y0 > y1) {
        x0 = xb;
        y0 = yb;
        x1 = xa;
        y1 = ya;
        dir = -dir;
      }
      const dxdy = (x1 - x0) / (y1 - y0);
      const firstRow = Math.floor(y0);
      const endRow = Math.ceil(y1);
      let x = x0;
      for (let row = firstRow; row < endRow; row++) {
        const rowTop = row > y0 ? row : y0;
        const rowBottom = row + 1 < y1 ? row + 1 : y1;
        const d = (rowBottom - rowTop) * dir;
        const xNext = rowBottom === y1 ? x1 : x0 + dxdy * (rowBottom - y0);
        const left = x < xNext ? x : xNext;
        const right = x < xNext ? xNext : x;
        const leftCell = Math.floor(left);
        const rightCell = Math.ceil(right);
        const base = row * stride + leftCell;
        if (rightCell <= leftCell + 1) {
          const share = 0.5 * (x + xNext) - leftCell;
          cells[base] += d - d * share;
          cells[base + 1] += d * share;
        } else {
          const s = 1 / (right - left);
          const leftFraction = left - leftCell;
          const first = 0.5 * s * (1 - leftFraction) * (1 - leftFraction);
          const rightFraction = right - rightCell + 1;
          const last = 0.5 * s * rightFraction * rightFraction;
          const span = rightCell - leftCell;
          cells[base] += d * first;
          if (span === 2) {
            cells[base + 1] += d * (1 - first - last);
          } else {
            const second = s * (1.5 - leftFraction);
            cells[base + 1] += d * (second - first);
            const ds = d * s;
            for (let cell = 2; cell < span - 1; cell++) cells[base + cell] += ds;
            const before = second + (span - 3) * s;
            cells[base + span - 1] += d * (1 - before - last);
          }
          cells[base + span] += d * last;
        }
        x = xNext;
      }
    }
    xa = xb;
    ya = yb;
  }
}

// Splits an edge where it crosses the grid's sides: a piece beyond a side
// counts as lying along it (addLine clamps it there), where it covers the
// same pixels inside.
function addEdge(grid, x0, y0, x1, y1, sign) {
  if (y0 === y1) return;
  const w = grid.w;
  if (x0 >= 0 && x0 <= w && x1 >= 0 && x1 <= w) {
    addLine(grid, x0, y0, x1, y1, sign);
    return;
  }
  const crossings = [];
  for (const side of [0, w]) {
    if ((x0 < side) !== (x1 < side) && x0 !== side && x1 !== side) crossings.push((side - x0) / (x1 - x0));
  }
  crossings.sort((a, b) => a - b);
  let fromX = x0;
  let fromY = y0;
  for (const t of [...crossings, 1]) {
    const toX = t === 1 ? x1 : x0 + (x1 - x0) * t;
    const toY = t === 1 ? y1 : y0 + (y1 - y0) * t;
    if (fromY !== toY) addLine(grid, fromX, fromY, toX, toY, sign);
    fromX = toX;
    fromY = toY;
  }
}

// One edge, within the grid's sides or wholly beyond one of them, clipped at
// its top and bottom rows.
function addLine(grid, xa, ya, xb, yb, sign) {
  let dir = sign;
  let x0 = xa;
  let y0 = ya;
  let x1 = xb;
  let y1 = yb;
  if (y0 > y1) {
    x0 = xb;
    y0 = yb;
    x1 = xa;
    y1 = ya;
    dir = -dir;
  }
  const { w, h, stride, cells } = grid;
  if (y1 <= 0 || y0 >= h) return;
  const dxdy = (x1 - x0) / (y1 - y0);
  const yStart = y0 > 0 ? y0 : 0;
  const yEnd = y1 < h ? y1 : h;
  const firstRow = Math.floor(yStart);
  const endRow = Math.ceil(yEnd);
  if (firstRow < grid.top) grid.top = firstRow;
  if (endRow > grid.bottom) grid.bottom = endRow;
  let x = yStart === y0 ? x0 : x0 + dxdy * (yStart - y0);
  if (x < 0) x = 0;
  else if (x > w) x = w;
  for (let row = firstRow; row < endRow; row++) {
    const rowTop = row > yStart ? row : yStart;
    const rowBottom = row + 1 < yEnd ? row + 1 : yEnd;
    const dy = rowBottom - rowTop;
    let xNext = rowBottom === y1 ? x1 : x0 + dxdy * (rowBottom - y0);
    if (xNext < 0) xNext = 0;
    else if (xNext > w) xNext = w;
    const d = dy * dir;
    const left = x < xNext ? x : xNext;
    const right = x < xNext ? xNext : x;
    const leftCell = Math.floor(left);
    const rightCell = Math.ceil(right);
    const base = row * stride;
    if (rightCell <= leftCell + 1) {
      // Within one pixel: the edge's mean position splits its share.
      const share = 0.5 * (x + xNext) - leftCell;
      cells[base + leftCell] += d - d * share;
      cells[base + leftCell + 1] += d * share;
    } else {
      // Across several: a triangle in the first pixel, an equal slice in each
      // one between, and what is left in the last two.
      const s = 1 / (right - left);
      const leftFraction = left - leftCell;
      const first = 0.5 * s * (1 - leftFraction) * (1 - leftFraction);
      const rightFraction = right - rightCell + 1;
      const last = 0.5 * s * rightFraction * rightFraction;
      cells[base + leftCell] += d * first;
      if (rightCell === leftCell + 2) {
        cells[base + leftCell + 1] += d * (1 - first - last);
      } else {
        const second = s * (1.5 - leftFraction);
        cells[base + leftCell + 1] += d * (second - first);
        for (let cell = leftCell + 2; cell < rightCell - 1; cell++) cells[base + cell] += d * s;
        const before = second + (rightCell - leftCell - 3) * s;
        cells[base + rightCell - 1] += d * (1 - before - last);
      }
      cells[base + rightCell] += d * last;
    }
    x = xNext;
  }
}

/** Writes the coverage of row `row`, 0 to 1 a pixel, into `out` (w long) and clears the row. */
export function takeRow(grid, row, out) {
  const { w, stride, cells } = grid;
  const base = row * stride;
  let sum = 0;
  for (let i = 0; i < w; i++) {
    sum += cells[base + i];
    out[i] = sum <= 0 ? 0 : sum >= 1 ? 1 : sum;
  }
  cells.fill(0, base, base + stride);
}

/** Paints the grid's coverage in the colour (red, green, blue) over the context's pixels, as a fill would under the context's defaults (identity transform, no clip, full alpha, source-over), and clears the grid. */
export function paintCoverage(ctx, grid, red, green, blue) {
  const { w, top, bottom } = grid;
  grid.top = grid.h;
  grid.bottom = 0;
  if (top >= bottom) return;
  const image = ctx.getImageData(0, top, w, bottom - top);
  const data = image.data;
  const line = new Float32Array(w);
  for (let row = top; row < bottom; row++) {
    takeRow(grid, row, line);
    let i = (row - top) * w * 4;
    for (let col = 0; col < w; col++, i += 4) {
      const c = line[col];
      if (c === 0) continue;
      // The pixels read back are not premultiplied: a partly covered pixel
      // mixes the colour with what lies under it in proportion to both
      // alphas (an opaque picture's are all 1).
      const under = (data[i + 3] / 255) * (1 - c);
      const alpha = c + under;
      data[i] = (red * c + data[i] * under) / alpha;
      data[i + 1] = (green * c + data[i + 1] * under) / alpha;
      data[i + 2] = (blue * c + data[i + 2] * under) / alpha;
      data[i + 3] = alpha * 255;
    }
  }
  ctx.putImageData(image, 0, top);
}
