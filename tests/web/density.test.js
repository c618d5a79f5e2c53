// The window on screens of density 2 and 1.5 (KISERA_BROWSER: chromium or firefox): the sky
// enlarged by whole pixels, no colour of its own between them (no blur), and the texts drawn at
// the screen's density rather than enlarged from 96 dpi. The browser's zoom scales the page the
// same way; its own zoom keys are not reachable through the driver, a density is.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness.js');

// The screenshot's pixels of a rectangle (CSS pixels), in the page's own decoder, as RGB triples.
async function pixels(page, scale, rect) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data, s, r) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const x = Math.round(r.left * s), y = Math.round(r.top * s), w = Math.floor(r.width * s), hgt = Math.floor(r.height * s);
    return { width: w, height: hgt, data: Array.from(context.getImageData(x, y, w, hgt).data) };
  }, png, scale, rect);
}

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
        // Each screen pixel is the colour of the sky's pixel it lies in, or of one beside it.
        const at = (image, x, y) => image.data.slice((y * image.width + x) * 4, (y * image.width + x) * 4 + 3).join();
        let strays = 0;
        for (let y = 0; y < many.height; ++y) {
          for (let x = 0; x < many.width; ++x) {
            const sx = Math.min(one.width - 1, Math.floor((x + 0.5) / scale));
            const sy = Math.min(one.height - 1, Math.floor((y + 0.5) / scale));
            const near = [];
            for (let dy = -1; dy <= 1; ++dy)
              for (let dx = -1; dx <= 1; ++dx)
                if (sx + dx >= 0 && sx + dx < one.width && sy + dy >= 0 && sy + dy < one.height)
                  near.push(at(one, sx + dx, sy + dy));
            if (!near.includes(at(many, x, y)))
              ++strays;
          }
        }
        assert.strictEqual(strays, 0, `${strays} screen pixels of the sky at ${scale}× are no pixel of the sky`);
        // The caption's text at the density: not the 96-dpi text enlarged pixel by pixel.
        let enlarged = 0;
        for (let y = 0; y < manyCaption.height; ++y)
          for (let x = 0; x < manyCaption.width; ++x)
            if (at(manyCaption, x, y) === at(oneCaption, Math.min(oneCaption.width - 1, Math.floor((x + 0.5) / scale)),
                                             Math.min(oneCaption.height - 1, Math.floor((y + 0.5) / scale))))
              ++enlarged;
        assert.ok(enlarged < manyCaption.width * manyCaption.height, `the caption at ${scale}× is the 96-dpi text enlarged`);
        break;
      }
    }
  } finally {
    await c.stop();
  }
});
