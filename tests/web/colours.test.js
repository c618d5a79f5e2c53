// Forced colours (Windows' high contrast in a browser) and a dark scheme, in Chromium's emulation:
// the panel, the wishes (made and not) and a box keep their text readable against what is behind
// it (a contrast of 4.5 at the least), and a made wish stays told apart from one still to make.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness.js');

// The text's colour against its element's own background, as the page computes them, and the
// contrast between them (WCAG's relative luminance).
function looks(page, selector) {
  return page.evaluate((s) => {
    const element = document.querySelector(s);
    const style = getComputedStyle(element);
    const rgb = (text) => (text.match(/[\d.]+/g) || []).slice(0, 3).map(Number);
    let back = element;
    while (back && /rgba\(0, 0, 0, 0\)|transparent/.test(getComputedStyle(back).backgroundColor))
      back = back.parentElement;
    const luminance = ([r, g, b]) => [r, g, b].map((v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; })
      .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
    const fore = rgb(style.color);
    const behind = rgb(back ? getComputedStyle(back).backgroundColor : 'rgb(255, 255, 255)');
    const [a, b] = [luminance(fore), luminance(behind)].sort((x, y) => y - x);
    return { fore: fore.join(), behind: behind.join(), contrast: (a + 0.05) / (b + 0.05) };
  }, selector);
}

for (const features of [[{ name: 'forced-colors', value: 'active' }], [{ name: 'prefers-color-scheme', value: 'dark' }]]) {
  test(`readable with ${features[0].name}: ${features[0].value}`, async () => {
    const c = await new h.Case(process.env.KISERA_SITE, 'chromium').start();
    try {
      const page = await c.browser.newPage();
      await (await page.createCDPSession()).send('Emulation.setEmulatedMedia', { features });
      await c.open(page);
      await h.until(page, h.shows.window);
      for (const selector of ['#panel', '#caption'])
        assert.ok((await looks(page, selector)).contrast >= 4.5, `${selector}: ${JSON.stringify(await looks(page, selector))}`);
      await page.keyboard.press('Enter');
      await h.until(page, () => document.activeElement.id === 'wish0');
      await page.keyboard.press('Enter');
      await h.until(page, () => document.getElementById('wish0').classList.contains('made'));
      const made = await looks(page, '#wish0');
      const unmade = await looks(page, '#wish1');
      assert.ok(made.contrast >= 4.5 && unmade.contrast >= 4.5, JSON.stringify({ made, unmade }));
      assert.notDeepStrictEqual([made.fore, made.behind], [unmade.fore, unmade.behind], 'a made wish looks as one to make');
      await h.putCount(page, '4\r\n');
      await page.reload();
      await h.nextBox(page);
      for (const selector of ['dialog.box[open] .box-text', 'dialog.box[open] .box-ok', 'dialog.box[open] .caption'])
        assert.ok((await looks(page, selector)).contrast >= 4.5, `${selector}: ${JSON.stringify(await looks(page, selector))}`);
    } finally {
      await c.stop();
    }
  });
}
