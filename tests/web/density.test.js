// The window on screens of density 2 and 1.5 (KISERA_BROWSER: chromium or firefox): the sky
// enlarged by whole pixels, no colour of its own between them (no blur), and the texts drawn at
// the screen's density rather than enlarged from 96 dpi. The browser's zoom keys: zoom.test.js.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness.js');
const { screenPixels: pixels, skyStrays, onlyEnlarged } = require('./pixels.js');

test(`the sky by whole pixels and the texts at the screen's density (${process.env.KISERA_BROWSER})`, async () => {
  const c = await new h.Case(process.env.KISERA_SITE, process.env.KISERA_BROWSER).start();
  try {
    const page = await c.open();
    await h.until(page, h.shows.window);
    await h.clickElement(page, '#panel');
    await h.until(page, () => document.getElementById('panel').hidden);
    const sky = await page.evaluate(() => {
      const r = document.getElementById('sky').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const caption = await page.evaluate(() => {
      const r = document.getElementById('caption').getBoundingClientRect();
      return { left: r.left, top: r.top, width: 60, height: r.height };
    });
    for (const scale of [2, 1.5]) {
      for (;;) {
        await page.setViewport({ width: 260, height: 200, deviceScaleFactor: 1 });
        const before = await page.evaluate(() => document.getElementById('sky').toDataURL());
        const one = await pixels(page, 1, sky);
        const oneCaption = await pixels(page, 1, caption);
        await page.setViewport({ width: 260, height: 200, deviceScaleFactor: scale });
        const many = await pixels(page, scale, sky);
        const manyCaption = await pixels(page, scale, caption);
        // A tick that drew the sky anew between the pictures: take them again.
        if (await page.evaluate((b) => document.getElementById('sky').toDataURL() !== b, before))
          continue;
        const strays = skyStrays(one, many, scale);
        assert.strictEqual(strays, 0, `${strays} screen pixels of the sky at ${scale}× are no pixel of the sky`);
        // The caption's text at the density: not the 96-dpi text enlarged pixel by pixel.
        assert.ok(!onlyEnlarged(oneCaption, manyCaption, scale), `the caption at ${scale}× is the 96-dpi text enlarged`);
        break;
      }
    }
  } finally {
    await c.stop();
  }
});
