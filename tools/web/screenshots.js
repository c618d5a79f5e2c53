// The page's pictures for the README, in Chromium and in Firefox ESR: a star and its wishes; in
// Chromium also at 200 % and on a phone's screen.
//   usage: node tools/web/screenshots.js SITE OUTPUT_FOLDER
'use strict';
const path = require('path');
const h = require('../../tests/web/harness.js');

(async () => {
  const [site, out] = process.argv.slice(2);
  for (const browser of ['chromium', 'firefox']) {
    const c = await new h.Case(site, browser).start();
    try {
      const page = await c.open();
      await page.setViewport({ width: 260, height: 200 });
      await h.until(page, h.shows.window);
      await h.clickElement(page, '#panel');
      await h.until(page, h.shows.wishes);
      await page.screenshot({ path: path.join(out, `web-${browser}.png`) });
      if (browser === 'chromium') {
        // At 200 %, and on a phone (390 × 844 at density 3, taken at density 1 to keep it small).
        await page.setViewport({ width: 260, height: 200, deviceScaleFactor: 2 });
        await page.screenshot({ path: path.join(out, 'web-200.png') });
        await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
                             userAgent: await c.browser.userAgent() });
        await page.reload();
        await h.until(page, h.shows.window);
        await page.screenshot({ path: path.join(out, 'web-phone.png'), clip: { x: 0, y: 0, width: 390, height: 400 } });
      }
    } finally {
      await c.stop();
    }
  }
})();
