// The curated wallpapers and the home page's section table. Constant data,
// written by pattern key; an entry names its picture by the tuple the engine
// draws from, with the pattern as its index in the engine's list.
import { PATTERNS } from './engine.js';

function patternIndex(key) {
  const index = PATTERNS.findIndex((pattern) => pattern.key === key);
  if (index < 0) throw new Error(`no pattern with key ${key}`);
  return index;
}

// Home page sections, in the order they appear on the page.
export const PATTERN_SECTIONS = Object.freeze([
  { key: 'concentric-arcs', title: 'Arcos', subtitle: 'Formas concêntricas e gradientes' },
  { key: 'flowing-hills', title: 'Colinas', subtitle: 'Paisagens com relevo suave e árvores' },
  { key: 'smooth-wave', title: 'Ondas', subtitle: 'Curvas fluidas e suaves' },
  { key: 'mountains', title: 'Montanhas', subtitle: 'Picos rochosos e dramáticos' },
  { key: 'sand-dunes', title: 'Dunas', subtitle: 'Texturas onduladas orgânicas' },
  { key: 'desert-dunes', title: 'Rabisco', subtitle: 'Traços abstratos e curvas livres' },
].map(({ key, ...row }) => Object.freeze({ pattern: patternIndex(key), ...row })));

// One group of 28 entries per pattern, in catalogue order.
const GROUPS = [
  { key: 'flowing-hills', idPrefix: 'hills', namePrefix: 'Colinas', seed: 2718 },
  { key: 'smooth-wave', idPrefix: 'wave', namePrefix: 'Onda', seed: 3141 },
  { key: 'mountains', idPrefix: 'peaks', namePrefix: 'Montanhas', seed: 1618 },
  { key: 'concentric-arcs', idPrefix: 'arcs', namePrefix: 'Arcos', seed: 4669 },
  { key: 'sand-dunes', idPrefix: 'dunes', namePrefix: 'Dunas', seed: 5772 },
  { key: 'desert-dunes', idPrefix: 'desert', namePrefix: 'Deserto', seed: 8811 },
];

// Palettes in block order, with the catalogue's own words for them.
const PALETTE_WORDS = [
  { palette: 4, idWord: 'fire', nameWord: 'Fogo' },
  { palette: 5, idWord: 'purple', nameWord: 'Roxo' },
  { palette: 6, idWord: 'toxic', nameWord: 'Tóxico' },
  { palette: 8, idWord: 'neon', nameWord: 'Neon' },
  { palette: 11, idWord: 'cosmic', nameWord: 'Cósmico' },
  { palette: 2, idWord: 'blue', nameWord: 'Azul' },
  { palette: 10, idWord: 'forest', nameWord: 'Floresta' },
  { palette: 7, idWord: 'amber', nameWord: 'Âmbar' },
  { palette: 9, idWord: 'solar', nameWord: 'Solar' },
  { palette: 3, idWord: 'sunrise', nameWord: 'Amanhecer' },
  { palette: 0, idWord: 'charcoal', nameWord: 'Carvão' },
  { palette: 1, idWord: 'stone', nameWord: 'Pedra' },
  { palette: 12, idWord: 'ocean', nameWord: 'Oceano' },
  { palette: 13, idWord: 'blood', nameWord: 'Sangue' },
];

const FEATURED_ID = 'wave-toxic';

// Each group lists its light block first, then its dark block.
function buildCatalogue() {
  const entries = [];
  for (const group of GROUPS) {
    const pattern = patternIndex(group.key);
    for (const inverted of [true, false]) {
      for (const word of PALETTE_WORDS) {
        const id = `${group.idPrefix}-${word.idWord}${inverted ? '' : '-d'}`;
        const entry = {
          id,
          name: `${group.namePrefix} ${word.nameWord}${inverted ? '' : ' Escuro'}`,
          pattern,
          palette: word.palette,
          seed: group.seed,
          inverted,
        };
        if (id === FEATURED_ID) entry.featured = true;
        entries.push(Object.freeze(entry));
      }
    }
  }
  return Object.freeze(entries);
}

export const wallpapers = buildCatalogue();

// The entry whose id matches exactly, or undefined.
export function getWallpaper(id) {
  return wallpapers.find((wp) => wp.id === id);
}

// The first featured entry of a list, else its first entry.
export function firstFeatured(list) {
  return list.find((wp) => wp.featured === true) ?? list[0];
}

export function getFeatured() {
  return firstFeatured(wallpapers);
}
