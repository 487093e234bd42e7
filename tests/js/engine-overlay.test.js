// Clock overlay of the create page's previews.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { drawClockOverlay, PALETTES } from '../../web/scripts/engine.js';
import { RecordingContext } from './support/recording-context.js';

const DARK_TEXT = 'rgba(0, 0, 0, 0.75)';
const LIGHT_TEXT = 'rgba(255, 255, 255, 0.9)';

// Runs the overlay with the local clock fixed at the given moment.
function overlayAt(t, moment, w, h, type, paletteIdx = 0, inv = false) {
  t.mock.timers.enable({ apis: ['Date'], now: moment.getTime() });
  const ctx = new RecordingContext();
  drawClockOverlay(ctx, w, h, type, paletteIdx, inv);
  t.mock.timers.reset();
  return ctx;
}

const TUESDAY_MORNING = new Date(2024, 2, 5, 9, 5, 59);

test('text colour: light on every dark background, dark on light ones except Blood Moon', (t) => {
  PALETTES.forEach((palette, paletteIdx) => {
    for (const inv of [false, true]) {
      const ctx = overlayAt(t, TUESDAY_MORNING, 640, 360, 'desktop', paletteIdx, inv);
      // Blood Moon's light background #e60000 has the brightness 68.77.
      const expected = inv && palette.name !== 'Blood Moon' ? DARK_TEXT : LIGHT_TEXT;
      for (const write of ctx.ops('fillText')) assert.equal(write.fillStyle, expected, `${palette.name} inv ${inv}`);
    }
  });
});

test('time and date texts for both preview kinds', (t) => {
  const cases = [
    { moment: TUESDAY_MORNING, type: 'desktop', date: 'Terça, 5 de Março', time: '09:05' },
    { moment: TUESDAY_MORNING, type: 'mobile', date: 'TERÇA, 5 DE MARÇO', time: '09:05' },
    { moment: new Date(2024, 5, 1, 0, 0), type: 'desktop', date: 'Sábado, 1 de Junho', time: '00:00' },
    { moment: new Date(2024, 5, 1, 0, 0), type: 'mobile', date: 'SÁBADO, 1 DE JUNHO', time: '00:00' },
    { moment: new Date(2025, 11, 28, 23, 59), type: 'desktop', date: 'Domingo, 28 de Dezembro', time: '23:59' },
    { moment: new Date(2025, 3, 10, 13, 0), type: 'mobile', date: 'QUINTA, 10 DE ABRIL', time: '13:00' },
  ];
  for (const { moment, type, date, time } of cases) {
    const ctx = overlayAt(t, moment, 640, 360, type);
    assert.deepEqual(ctx.ops('fillText').map((e) => e.args[0]), [date, time], `${moment} ${type}`);
  }
});

test('fonts and positions on the 640 × 360 and 145 × 314 previews, centred and middle-aligned', (t) => {
  const family = '-apple-system, BlinkMacSystemFont, "Segoe UI", Roboto';
  const cases = [
    {
      w: 640, h: 360, type: 'desktop',
      writes: [[`300 11px ${family}`, 320, 72], [`600 42px ${family}`, 320, 108]],
    },
    {
      w: 145, h: 314, type: 'mobile',
      writes: [
        [`500 7px ${family}`, 72.5, 47.1],
        ['700 28px -apple-system, BlinkMacSystemFont, "SF Pro Display", Roboto', 72.5, 72.22],
      ],
    },
  ];
  for (const { w, h, type, writes } of cases) {
    const ctx = overlayAt(t, TUESDAY_MORNING, w, h, type);
    const actual = ctx.ops('fillText');
    assert.equal(actual.length, writes.length);
    actual.forEach((write, k) => {
      const [font, x, y] = writes[k];
      assert.deepEqual([write.font, write.args[1], write.textAlign, write.textBaseline], [font, x, 'center', 'middle']);
      assert.ok(Math.abs(write.args[2] - y) < 1e-9, `${type} y ${write.args[2]} vs ${y}`);
    });
  }
});

test('another type writes nothing but still sets the colour and alignment', (t) => {
  const ctx = overlayAt(t, TUESDAY_MORNING, 640, 360, 'tablet', 4, true);
  assert.deepEqual(ctx.ops('fillText'), []);
  assert.deepEqual([ctx.fillStyle, ctx.textAlign, ctx.textBaseline], [DARK_TEXT, 'center', 'middle']);
});
