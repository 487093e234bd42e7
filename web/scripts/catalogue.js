// The curated wallpapers and the home page's section table. Constant data
// only: an entry names its picture by the tuple the engine draws from.

// Home page sections, in the order they appear on the page.
export const PATTERN_SECTIONS = Object.freeze([
  { pattern: 4, title: 'Arcos', subtitle: 'Formas concêntricas e gradientes' },
  { pattern: 0, title: 'Colinas', subtitle: 'Paisagens com relevo suave e árvores' },
  { pattern: 1, title: 'Ondas', subtitle: 'Curvas fluidas e suaves' },
  { pattern: 3, title: 'Montanhas', subtitle: 'Picos rochosos e dramáticos' },
  { pattern: 2, title: 'Dunas', subtitle: 'Texturas onduladas orgânicas' },
  { pattern: 5, title: 'Rabisco', subtitle: 'Traços abstratos e curvas livres' },
].map(Object.freeze));

// One group of 28 entries per pattern, in catalogue order.
const GROUPS = [
  { pattern: 0, idPrefix: 'hills', namePrefix: 'Colinas', seed: 2718 },
  { pattern: 1, idPrefix: 'wave', namePrefix: 'Onda', seed: 3141 },
  { pattern: 3, idPrefix: 'peaks', namePrefix: 'Montanhas', seed: 1618 },
  { pattern: 4, idPrefix: 'arcs', namePrefix: 'Arcos', seed: 4669 },
  { pattern: 2, idPrefix: 'dunes', namePrefix: 'Dunas', seed: 5772 },
  { pattern: 5, idPrefix: 'desert', namePrefix: 'Deserto', seed: 8811 },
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
    for (const inverted of [true, false]) {
      for (const word of PALETTE_WORDS) {
        const id = `${group.idPrefix}-${word.idWord}${inverted ? '' : '-d'}`;
        const entry = {
          id,
          name: `${group.namePrefix} ${word.nameWord}${inverted ? '' : ' Escuro'}`,
          pattern: group.pattern,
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
