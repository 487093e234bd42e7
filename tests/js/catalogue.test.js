import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import {
  PATTERN_SECTIONS, wallpapers, getWallpaper, getFeatured, firstFeatured,
} from '../../web/scripts/catalogue.js';
import { PATTERNS } from '../../web/scripts/engine.js';

// [pattern, id prefix, name prefix, seed] per group, in catalogue order.
const GROUPS = [
  [0, 'hills', 'Colinas', 2718],
  [1, 'wave', 'Onda', 3141],
  [3, 'peaks', 'Montanhas', 1618],
  [4, 'arcs', 'Arcos', 4669],
  [2, 'dunes', 'Dunas', 5772],
  [5, 'desert', 'Deserto', 8811],
];

// [palette, id word, name word] per rank, in block order.
const RANKS = [
  [4, 'fire', 'Fogo'], [5, 'purple', 'Roxo'], [6, 'toxic', 'Tóxico'], [8, 'neon', 'Neon'],
  [11, 'cosmic', 'Cósmico'], [2, 'blue', 'Azul'], [10, 'forest', 'Floresta'], [7, 'amber', 'Âmbar'],
  [9, 'solar', 'Solar'], [3, 'sunrise', 'Amanhecer'], [0, 'charcoal', 'Carvão'], [1, 'stone', 'Pedra'],
  [12, 'ocean', 'Oceano'], [13, 'blood', 'Sangue'],
];

test('every position holds the entry of its group, block and rank', () => {
  assert.equal(wallpapers.length, 168);
  GROUPS.forEach(([pattern, idPrefix, namePrefix, seed], g) => {
    [true, false].forEach((inverted, b) => {
      RANKS.forEach(([palette, idWord, nameWord], k) => {
        const id = `${idPrefix}-${idWord}${inverted ? '' : '-d'}`;
        const expected = {
          id,
          name: `${namePrefix} ${nameWord}${inverted ? '' : ' Escuro'}`,
          pattern, palette, seed, inverted,
          ...(id === 'wave-toxic' ? { featured: true } : {}),
        };
        const entry = wallpapers[28 * g + 14 * b + k];
        assert.deepEqual({ ...entry }, expected, `position ${28 * g + 14 * b + k}`);
        assert.deepEqual(Object.keys(entry), Object.keys(expected), `field order of ${id}`);
      });
    });
  });
  assert.equal(wallpapers.filter((wp) => 'featured' in wp).length, 1);
});

test('named entries are found at their positions', () => {
  const cases = [
    ['hills-fire', 0, 'Colinas Fogo', 0, 4, 2718, true],
    ['hills-amber', 7, 'Colinas Âmbar', 0, 7, 2718, true],
    ['hills-fire-d', 14, 'Colinas Fogo Escuro', 0, 4, 2718, false],
    ['wave-toxic', 30, 'Onda Tóxico', 1, 6, 3141, true],
    ['peaks-amber', 63, 'Montanhas Âmbar', 3, 7, 1618, true],
    ['arcs-fire', 84, 'Arcos Fogo', 4, 4, 4669, true],
    ['arcs-blood-d', 111, 'Arcos Sangue Escuro', 4, 13, 4669, false],
    ['dunes-ocean-d', 138, 'Dunas Oceano Escuro', 2, 12, 5772, false],
    ['desert-blood-d', 167, 'Deserto Sangue Escuro', 5, 13, 8811, false],
  ];
  for (const [id, position, name, pattern, palette, seed, inverted] of cases) {
    const entry = getWallpaper(id);
    assert.equal(entry, wallpapers[position], id);
    assert.deepEqual([entry.name, entry.pattern, entry.palette, entry.seed, entry.inverted],
      [name, pattern, palette, seed, inverted], id);
  }
  const arcs = wallpapers.filter((wp) => wp.pattern === 4);
  assert.deepEqual(arcs, wallpapers.slice(84, 112));
});

test('ids are matched exactly', () => {
  for (const id of ['HILLS-FIRE', 'Hills-fire', 'hills-fire ', ' hills-fire', 'hills%2Dfire', '', 'nope', undefined, null]) {
    assert.equal(getWallpaper(id), undefined, JSON.stringify(id));
  }
  assert.equal(getWallpaper(), undefined);
});

test('the featured entry, and the first entry when none is featured', () => {
  assert.equal(getFeatured(), wallpapers[30]);
  assert.equal(getFeatured().id, 'wave-toxic');
  const unfeatured = wallpapers.map(({ featured, ...rest }) => rest);
  assert.equal(firstFeatured(unfeatured).id, 'hills-fire');
  const twoFeatured = unfeatured.map((wp, i) => (i === 5 || i === 9 ? { ...wp, featured: true } : wp));
  assert.equal(firstFeatured(twoFeatured), twoFeatured[5]);
});

test('sections list every pattern once, in page order', () => {
  assert.deepEqual(PATTERN_SECTIONS.map((s) => [s.pattern, s.title, s.subtitle]), [
    [4, 'Arcos', 'Formas concêntricas e gradientes'],
    [0, 'Colinas', 'Paisagens com relevo suave e árvores'],
    [1, 'Ondas', 'Curvas fluidas e suaves'],
    [3, 'Montanhas', 'Picos rochosos e dramáticos'],
    [2, 'Dunas', 'Texturas onduladas orgânicas'],
    [5, 'Rabisco', 'Traços abstratos e curvas livres'],
  ]);
});

test('every pattern of the engine has its section and its group, and no other index is used', () => {
  const indexes = PATTERNS.map((_, i) => i);
  assert.deepEqual(PATTERN_SECTIONS.map((s) => s.pattern).sort(), indexes);
  assert.deepEqual([...new Set(wallpapers.map((wp) => wp.pattern))].sort(), indexes);
});

test('the module imports its data document and nothing else', async () => {
  const source = await readFile(new URL('../../web/scripts/catalogue.js', import.meta.url), 'utf8');
  const imports = source.match(/^\s*import\b.*$/gm);
  assert.deepEqual(imports, ["import CATALOGUE from './catalogue.json' with { type: 'json' };"]);
  assert.doesNotMatch(source, /\bimport\s*\(/);
});
