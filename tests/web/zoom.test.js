// The browser's own zoom, at 150 % and 200 % (KISERA_BROWSER: chromium): Ctrl+= pressed on its window (xdotool).
// The window keeps its shape at the scale, the sky is enlarged by whole pixels (no blur) and the
// caption is drawn at the zoom, not enlarged from 100 %. Run by headful.sh: the zoom keys are the
// browser's own, reached only through its window on a display. Not Firefox: its driver's screenshots
// are in CSS pixels (the zoomed page drawn again at 100 %), which show nothing of the screen's.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('child_process');
const h = require('./harness.js');
const { screenPixels, skyStrays, onlyEnlarged } = require('./pixels.js');

const rectOf = (page, id) => page.evaluate((i) => {
  const r = document.getElementById(i).getBoundingClientRect();
  return { left: r.left, top: r.top, width: r.width, height: r.height };
}, id);

// The sky's own pixels, one to a sky pixel, as the canvas holds them.
const skyPixels = (page) => page.evaluate(() => {
  const sky = document.getElementById('sky');
  return { width: sky.width, height: sky.height,
           data: Array.from(sky.getContext('2d').getImageData(0, 0, sky.width, sky.height).data) };
});

// The zoom keys pressed on the browser's window until the page's scale is `scale`.
async function zoomTo(page, scale) {
  const window = execFileSync('xdotool', ['search', '--onlyvisible', '--name', '^キセラ'], { encoding: 'utf8' }).split('\n')[0];
  execFileSync('xdotool', ['windowfocus', '--sync', window]);
  for (;;) {
    const before = await page.evaluate(() => devicePixelRatio);
    if (before >= scale - 0.001)
      return before;
    execFileSync('xdotool', ['key', '--clearmodifiers', 'ctrl+equal']);
    await h.until(page, (b) => devicePixelRatio !== b, before);
  }
}

test(`the browser's zoom at 150 % and 200 % (${process.env.KISERA_BROWSER})`, async () => {
  const c = await new h.Case(process.env.KISERA_SITE, process.env.KISERA_BROWSER, { headful: true }).start();
  try {
    const page = await c.open();
    await h.until(page, h.shows.window);
    await h.clickElement(page, '#panel');
    await h.until(page, () => document.getElementById('panel').hidden);
    assert.strictEqual(await page.evaluate(() => devicePixelRatio), 1);
    // The sizes of its client area and sky, in CSS pixels (its borders are drawn in whole screen
    // pixels, which moves them by a fraction).
    const sizes = async () => (await Promise.all(['client', 'sky'].map((id) => rectOf(page, id)))).map((r) => [r.width, r.height]);
    const shape = await sizes();
    const caption = { ...(await rectOf(page, 'caption')), width: 60 };
    const oneCaption = await screenPixels(page, 1, caption);
    for (const scale of [1.5, 2]) {
      assert.strictEqual(await zoomTo(page, scale), scale, `the zoom steps pass by ${scale * 100} %`);
      assert.deepStrictEqual(await sizes(), shape, 'the window changed its shape at the zoom');
      for (;;) {
        const before = await page.evaluate(() => document.getElementById('sky').toDataURL());
        const sky = await skyPixels(page);
        const screen = await screenPixels(page, scale, await rectOf(page, 'sky'));
        // A tick that drew the sky anew between the two: take them again.
        if (await page.evaluate((b) => document.getElementById('sky').toDataURL() !== b, before))
          continue;
        assert.deepStrictEqual([screen.width, screen.height], [Math.floor(sky.width * scale), Math.floor(sky.height * scale)]);
        const strays = skyStrays(sky, screen, scale);
        assert.strictEqual(strays, 0, `${strays} screen pixels of the sky at ${scale * 100} % are no pixel of the sky`);
        break;
      }
      assert.ok(!onlyEnlarged(oneCaption, await screenPixels(page, scale, caption), scale),
                `the caption at ${scale * 100} % is the 100 % text enlarged`);
    }
  } finally {
    await c.stop();
  }
});
