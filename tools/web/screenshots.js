// The page's pictures for the README, in Chromium and in Firefox ESR: a star and its wishes.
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
    } finally {
      await c.stop();
    }
  }
})();
