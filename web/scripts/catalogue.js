// The curated wallpapers and the home page's section table, made by the rule
// whose words catalogue.json holds (the command line reads the same
// document): a group of entries per pattern, named by pattern key, a light
// and a dark block in each, each block running through the palettes' own
// catalogue words. An entry names its picture by the tuple the engine draws
// from, with the pattern as its index in catalogue.json's list of patterns,
// which is the engine's own.
import CATALOGUE from './catalogue.json' with { type: 'json' };

function patternIndex(key) {
  const index = CATALOGUE.patterns.findIndex((pattern) => pattern.key === key);
  if (index < 0) throw new Error(`no pattern with key ${key}`);
  return index;
}

// Home page sections, in the order they appear on the page.
export const PATTERN_SECTIONS = Object.freeze(CATALOGUE.sections.map(({ pattern, title, subtitle }) =>
  Object.freeze({ pattern: patternIndex(pattern), title, subtitle })));

// One group per pattern, in the groups' order; each runs through the blocks
// (the light one, then the dark one), and each block through the palettes in
// the order of their catalogue words.
function buildCatalogue() {
  const entries = [];
  for (const group of CATALOGUE.groups) {
    const pattern = patternIndex(group.pattern);
    for (const block of CATALOGUE.blocks) {
      for (const word of CATALOGUE.paletteWords) {
        const id = `${group.idPrefix}-${word.idWord}${block.idSuffix}`;
        const entry = {
          id,
          name: `${group.namePrefix} ${word.nameWord}${block.nameSuffix}`,
          pattern,
          palette: word.palette,
          seed: group.seed,
          inverted: block.inverted,
        };
        if (id === CATALOGUE.featured) entry.featured = true;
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
