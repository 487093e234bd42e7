// The file names the pages hand the host, for a catalogue entry and for a
// composition of the create page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { downloadFileName, wallpaperFileName } from '../../web/scripts/host.js';

const ENTRY = { id: 'wave-toxic', seed: 12 };
const COMPOSITION = { seed: 4711 };

test('set as wallpaper: an entry goes by its id, a composition by its seed', () => {
  assert.equal(wallpaperFileName(ENTRY), 'kavio-wave-toxic.png');
  assert.equal(wallpaperFileName(COMPOSITION), 'kavio-custom-4711.png');
});

test('downloads: an entry carries its id and size, a composition has one name per size', () => {
  const names = [
    [ENTRY, 'desktop', 'kavio-wave-toxic-desktop.png'],
    [ENTRY, 'mobile', 'kavio-wave-toxic-mobile.png'],
    [COMPOSITION, 'desktop', 'kavio-desktop-4k.png'],
    [COMPOSITION, 'mobile', 'kavio-iphone.png'],
  ];
  for (const [picture, size, name] of names) assert.equal(downloadFileName(picture, size), name);
});
