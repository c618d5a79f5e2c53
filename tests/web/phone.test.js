// A phone (390 × 844 at density 3, touch, in Chromium's emulation): the window whole, as large as
// whole multiples of its size allow, and a game played by taps to its clear; the boxes fit.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness.js');

test('a game played by taps on a phone', async () => {
  const c = await new h.Case(process.env.KISERA_SITE, 'chromium').start();
  try {
    const page = await c.browser.newPage();
    await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                         userAgent: await c.browser.userAgent() });
    await c.open(page);
    await h.until(page, h.shows.window);
    const place = await page.evaluate(() => {
      const w = document.getElementById('window').getBoundingClientRect();
      const client = document.getElementById('client').getBoundingClientRect();
      return { window: [w.left, w.top, w.right, w.bottom], client: [client.width, client.height] };
    });
    assert.deepStrictEqual(place.client, [183 * 2, 161 * 2]); // 3× would not fit 390 across
    assert.ok(place.window[0] >= 0 && place.window[2] <= 390 && place.window[3] <= 844);
    const tap = async (id) => {
      const r = await page.evaluate((i) => {
        const b = document.getElementById(i).getBoundingClientRect();
        return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
      }, id);
      await page.touchscreen.tap(r.x, r.y);
    };
    await tap('panel');
    await h.until(page, () => document.getElementById('panel').hidden);
    await h.clear(page, tap);
    await tap('close');
    await h.nextBox(page);
    const box = await page.evaluate(() => {
      const r = document.querySelector('dialog.box[open]').getBoundingClientRect();
      return [r.left, r.top, r.right, r.bottom];
    });
    assert.ok(box[0] >= 0 && box[1] >= 0 && box[2] <= 390 && box[3] <= 844, `the box at ${box}`);
  } finally {
    await c.stop();
  }
});
