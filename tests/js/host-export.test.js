// PNG export through the host bridge or as a browser download, with a fake
// document, canvas and bridge.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { exportWallpaper } from '../../web/scripts/engine.js';
import { blobToByteList } from '../../web/scripts/host.js';
import { RecordingContext } from './support/recording-context.js';

const PNG_BYTES = [137, 80, 78, 71, 13, 10, 26, 10, 0, 255, 128];

// A document whose canvases record their drawing and encode to `blob`
// asynchronously, and whose links count their clicks.
function fakeDocument(blob) {
  const made = [];
  return {
    made,
    createElement(tag) {
      const element = tag === 'canvas'
        ? {
          tag, width: 0, height: 0, context: null, encodings: [],
          getContext(kind) {
            assert.equal(kind, '2d');
            this.context ??= new RecordingContext();
            return this.context;
          },
          toBlob(callback, type) {
            this.encodings.push(type);
            setImmediate(() => callback(blob));
          },
        }
        : { tag, href: '', download: '', clicks: 0, click() { this.clicks += 1; } };
      made.push(element);
      return element;
    },
  };
}

// Installs the fakes for one test: document, optional bridge, object URLs.
function setUp(t, { blob = new Blob([Uint8Array.from(PNG_BYTES)]), bridge = null } = {}) {
  const document = fakeDocument(blob);
  globalThis.document = document;
  if (bridge) globalThis.hostBridge = bridge;
  t.after(() => {
    delete globalThis.document;
    delete globalThis.hostBridge;
  });
  const createObjectURL = t.mock.method(URL, 'createObjectURL', () => 'blob:kavio/1');
  const revokeObjectURL = t.mock.method(URL, 'revokeObjectURL', () => {});
  return { document, createObjectURL, revokeObjectURL };
}

function recordingBridge(settle = () => Promise.resolve('/home/u/Downloads/x.png')) {
  const calls = [];
  return { calls, invoke: (command, args) => { calls.push({ command, args }); return settle(); } };
}

test('the picture is drawn at full size on a fresh canvas and encoding is requested during the call', async (t) => {
  const { document } = setUp(t, { bridge: recordingBridge() });
  const pending = exportWallpaper(3840, 2160, 4, 2, 42, true, 'kavio-x.png');
  const [canvas] = document.made;
  assert.deepEqual([canvas.width, canvas.height, canvas.encodings], [3840, 2160, ['image/png']]);
  assert.deepEqual(canvas.context.ops('fillRect')[0], { op: 'fillRect', args: [0, 0, 3840, 2160], fillStyle: '#edf8ff' });
  assert.equal(canvas.context.ops('arc').length, 17, 'seed 42 concentric arcs: 16 rings');
  await pending;
});

test('with the bridge: save_wallpaper gets the PNG bytes as a plain list and no download starts', async (t) => {
  const bridge = recordingBridge();
  const { document, createObjectURL } = setUp(t, { bridge });
  assert.equal(await exportWallpaper(1290, 2796, 0, 4, 7, false, 'kavio-hills-fire-d-mobile.png'), undefined);
  assert.equal(bridge.calls.length, 1);
  const [{ command, args }] = bridge.calls;
  assert.equal(command, 'save_wallpaper');
  assert.ok(Array.isArray(args.bytes));
  assert.deepEqual(args, { bytes: PNG_BYTES, filename: 'kavio-hills-fire-d-mobile.png' });
  assert.equal(createObjectURL.mock.callCount(), 0);
  assert.deepEqual(document.made.map((e) => e.tag), ['canvas']);
});

test('without the bridge: a download of exactly the file name; the URL is revoked 1000 ms later', async (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  const { document, createObjectURL, revokeObjectURL } = setUp(t);
  await exportWallpaper(64, 36, 1, 0, 3, false, 'kavio-custom-3.png');
  const link = document.made.find((e) => e.tag === 'a');
  assert.deepEqual([link.href, link.download, link.clicks], ['blob:kavio/1', 'kavio-custom-3.png', 1]);
  assert.deepEqual(await blobToByteList(createObjectURL.mock.calls[0].arguments[0]), PNG_BYTES);
  t.mock.timers.tick(999);
  assert.equal(revokeObjectURL.mock.callCount(), 0, 'still valid just before 1000 ms');
  t.mock.timers.tick(1);
  assert.deepEqual(revokeObjectURL.mock.calls.map((c) => c.arguments), [['blob:kavio/1']]);
});

test('failures reject: no image from the encoder, or a failing command', async (t) => {
  const cases = [
    { name: 'no blob, bridge', blob: null, bridge: recordingBridge(), error: Error },
    { name: 'no blob, download', blob: null, bridge: null, error: Error },
    {
      name: 'command fails',
      bridge: recordingBridge(() => Promise.reject('Access is denied. (os error 5)')),
      error: (e) => e === 'Access is denied. (os error 5)',
    },
  ];
  for (const { name, blob, bridge, error } of cases) {
    await t.test(name, async (st) => {
      const fakes = setUp(st, { blob, bridge });
      await assert.rejects(exportWallpaper(32, 18, 5, 1, 9, false, 'x.png'), error);
      assert.equal(fakes.createObjectURL.mock.callCount(), 0, 'nothing downloaded');
      assert.deepEqual(fakes.document.made.filter((e) => e.tag === 'a'), []);
      if (bridge && blob === null) assert.equal(bridge.calls.length, 0, 'nothing saved');
    });
  }
});
