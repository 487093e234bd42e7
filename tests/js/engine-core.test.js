// Engine core: tables, random sequence, noise, colour ramp and drawPattern.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as engine from '../../web/scripts/engine.js';
import { RecordingContext } from './support/recording-context.js';

// Logs of the tree patterns run to hundreds of thousands of entries;
// comparing their JSON texts is much faster than a deep comparison.
function sameLog(a, b) {
  return JSON.stringify(a) === JSON.stringify(b);
}

const { mulberry32, noise, fbm, lerpColor, getColor, getBgColor, drawPattern, PALETTES } = engine;

// A background-only draw (no pattern at that index) sets the noise seed.
function setNoiseSeed(seed) {
  drawPattern(new RecordingContext(), 1, 1, -1, 0, seed);
}

test('tables: sizes, fourteen palettes of ten lower-case colours, six pattern keys with their labels', () => {
  assert.deepEqual(
    [engine.DESKTOP_W, engine.DESKTOP_H, engine.MOBILE_W, engine.MOBILE_H],
    [3840, 2160, 1290, 2796],
  );
  assert.equal(PALETTES.length, 14);
  for (const palette of PALETTES) {
    assert.equal(palette.colors.length, 10, palette.name);
    for (const colour of palette.colors) assert.match(colour, /^#[0-9a-f]{6}$/, palette.name);
  }
  assert.deepEqual(
    [PALETTES[0].name, PALETTES[11].name, PALETTES[13].name],
    ['Charcoal', 'Cosmic Blush Nebula', 'Blood Moon'],
  );
  assert.deepEqual(engine.PATTERNS, [
    'flowing-hills', 'smooth-wave', 'sand-dunes', 'mountains', 'concentric-arcs', 'desert-dunes',
  ]);
  assert.deepEqual(engine.PATTERN_LABELS, ['Colinas', 'Onda', 'Dunas', 'Montanhas', 'Arcos', 'Deserto']);
  // Both lists come from the one table, which pairs each key with its renderer.
  assert.deepEqual(engine.PATTERN_TABLE.map(({ key, label }) => [key, label]),
    engine.PATTERNS.map((key, i) => [key, engine.PATTERN_LABELS[i]]));
  // Pictures and the catalogue store indexes into the lists: nobody may reorder or edit them.
  for (const list of [engine.PATTERNS, engine.PATTERN_LABELS, engine.PATTERN_TABLE, PALETTES]) {
    assert.ok(Object.isFrozen(list));
  }
  for (const pattern of engine.PATTERN_TABLE) {
    assert.ok(Object.isFrozen(pattern), pattern.key);
    assert.equal(typeof pattern.draw, 'function', pattern.key);
  }
  assert.equal(new Set(engine.PATTERN_TABLE.map(({ draw }) => draw)).size, engine.PATTERN_TABLE.length,
    'a renderer of its own for each pattern');
});

test('mulberry32 yields the published sequence as 32-bit words over 2^32', () => {
  const cases = [
    { seed: 42, words: [2581720956, 1925393290, 3661312704, 2876485805, 750819978] },
    { seed: 2718, words: [4096722398, 2877357419, 3402521114, 2744810594, 2073103965] },
    { seed: 0, words: [1144304738, 1416247, 958946056, 627933444, 2007157716] },
  ];
  for (const { seed, words } of cases) {
    const rng = mulberry32(seed);
    assert.deepEqual(words.map(() => rng()), words.map((word) => word / 4294967296), `seed ${seed}`);
  }
  const rng = mulberry32(42);
  const firstFive = [0.6011037519, 0.4482905590, 0.8524657935, 0.6697340414, 0.1748138987];
  for (const expected of firstFive) assert.ok(Math.abs(rng() - expected) < 5e-11);
});

test('mulberry32 sequences are independent of each other', () => {
  const a = mulberry32(42);
  const b = mulberry32(42);
  a();
  a();
  assert.equal(b(), 2581720956 / 4294967296);
});

test('noise and fbm reference values under several noise seeds', () => {
  const cases = [
    { seed: 0, value: () => noise(0), expected: 0, exact: true },
    { seed: 0, value: () => noise(1), expected: 0.325611 },
    { seed: 0, value: () => noise(0.5), expected: 0.162806 },
    { seed: 42, value: () => noise(0), expected: 0.004257 },
    { seed: 42, value: () => noise(-0.75), expected: 0.106568 },
    { seed: 3141, value: () => fbm(1, 3), expected: 0.608128 },
  ];
  for (const { seed, value, expected, exact } of cases) {
    setNoiseSeed(seed);
    const actual = value();
    if (exact) assert.equal(actual, expected);
    else assert.ok(Math.abs(actual - expected) < 5e-7, `seed ${seed}: ${actual} vs ${expected}`);
  }
  setNoiseSeed(0);
  assert.equal(noise(0.5), noise(1) / 2, 'midway between 0 and the next lattice value');
});

test('noise stays in [0, 1) for negative lattice products, fbm under 1 - 0.5^octaves', () => {
  setNoiseSeed(77);
  for (let x = -40; x < 40; x += 0.37) {
    const n = noise(x);
    assert.ok(n >= 0 && n < 1, `noise(${x}) = ${n}`);
    const f = fbm(x, 3);
    assert.ok(f >= 0 && f < 0.875, `fbm(${x}, 3) = ${f}`);
  }
});

test('lerpColor and getColor: channel rounding, both modes, both ends of the ramp', () => {
  const cases = [
    // 242.5 and 81.5 round up.
    [() => getColor(4, 0.5, false), 'rgb(243,82,0)'],
    [() => getColor(2, 0.25, true), 'rgb(116,187,255)'],
    [() => getColor(4, 0.95, false), 'rgb(255,227,153)'],
    // Ramp position exactly 1 gives colour 9 as its "#" text, in both modes.
    [() => getColor(4, 1, false), '#fff1c2'],
    [() => getColor(4, 0, true), '#fff1c2'],
    // Ramp position 0 gives colour 0 through the blend, as "rgb(" text.
    [() => getColor(4, 0, false), 'rgb(26,0,0)'],
    [() => getColor(4, 1, true), 'rgb(26,0,0)'],
    // Beyond the ends: clamped, "#" texts.
    [() => getColor(4, -0.2, false), '#1a0000'],
    [() => getColor(4, 1.3, false), '#fff1c2'],
    [() => getColor(4, 1.3, true), '#1a0000'],
    [() => lerpColor('#000000', '#ffffff', 0.5), 'rgb(128,128,128)'],
    [() => lerpColor('#102030', '#405060', 0), 'rgb(16,32,48)'],
  ];
  for (const [call, expected] of cases) assert.equal(call(), expected, call.toString());
});

test('getBgColor: colour 0 in the dark mode, colour 9 in the light mode', () => {
  assert.equal(getBgColor(3, false), '#031c35');
  assert.equal(getBgColor(3, true), '#fff0c8');
});

test('drawPattern: an index without a pattern paints the background only, dark when inv is omitted', () => {
  const cases = [
    { args: [6, 2, 42], fill: '#01052b' },
    { args: [6, 2, 42, true], fill: '#edf8ff' },
    { args: [-1, 13, 7, false], fill: '#000000' },
    // Names the list answers to without holding a pattern there.
    { args: ['length', 2, 42], fill: '#01052b' },
    { args: ['map', 2, 42], fill: '#01052b' },
  ];
  for (const { args, fill } of cases) {
    const ctx = new RecordingContext();
    drawPattern(ctx, 64, 48, ...args);
    assert.deepEqual(ctx.log, [
      { op: 'set', name: 'fillStyle', value: fill },
      { op: 'fillRect', args: [0, 0, 64, 48], fillStyle: fill },
    ]);
  }
});

test('drawPattern: a palette index without a palette fails before anything is painted', () => {
  for (const paletteIdx of [14, -1, 2.5, undefined]) {
    const ctx = new RecordingContext();
    assert.throws(() => drawPattern(ctx, 10, 10, 1, paletteIdx, 1));
    assert.deepEqual(ctx.log, [], `palette ${paletteIdx}`);
  }
});

test('drawPattern: the background, then the pattern\'s renderer with a fresh sequence and noise seed', () => {
  engine.PATTERN_TABLE.forEach(({ key, draw }, patternIdx) => {
    const viaDraw = new RecordingContext();
    drawPattern(viaDraw, 96, 54, patternIdx, 5, 1234, true);
    assert.equal(engine._seed, 1234);

    const direct = new RecordingContext();
    direct.fillStyle = getBgColor(5, true);
    direct.fillRect(0, 0, 96, 54);
    draw(direct, 96, 54, 5, mulberry32(1234), true);
    assert.ok(sameLog(viaDraw.log, direct.log), key);
  });
});

test('drawPattern: the same arguments give the same picture after another draw in between', () => {
  engine.PATTERNS.forEach((key, patternIdx) => {
    const canvas = new RecordingContext();
    drawPattern(canvas, 160, 100, patternIdx, 8, 99);
    const first = canvas.log.length;
    drawPattern(new RecordingContext(), 100, 160, patternIdx, 3, 5, true);
    drawPattern(canvas, 160, 100, patternIdx, 8, 99);
    assert.ok(sameLog(canvas.log.slice(first), canvas.log.slice(0, first)), key);
  });
});
