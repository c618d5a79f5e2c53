// What the density and zoom cases compare: a screenshot's pixels, and the sky and the texts in them at a scale.
'use strict';

// The screenshot's pixels of a rectangle (CSS pixels) at `scale` device pixels to the CSS pixel,
// in the page's own decoder: { width, height, data } with 4 bytes a pixel.
async function screenPixels(page, scale, rect) {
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

const at = (image, x, y) => image.data.slice((y * image.width + x) * 4, (y * image.width + x) * 4 + 3).join();

// How many screen pixels of the sky at `scale` are the colour of no sky pixel they lie in or beside:
// none where the sky is enlarged by whole pixels; a blur makes colours of its own.
function skyStrays(sky, screen, scale) {
  let strays = 0;
  for (let y = 0; y < screen.height; ++y) {
    for (let x = 0; x < screen.width; ++x) {
      const sx = Math.min(sky.width - 1, Math.floor((x + 0.5) / scale));
      const sy = Math.min(sky.height - 1, Math.floor((y + 0.5) / scale));
      const near = [];
      for (let dy = -1; dy <= 1; ++dy)
        for (let dx = -1; dx <= 1; ++dx)
          if (sx + dx >= 0 && sx + dx < sky.width && sy + dy >= 0 && sy + dy < sky.height)
            near.push(at(sky, sx + dx, sy + dy));
      if (!near.includes(at(screen, x, y)))
        ++strays;
    }
  }
  return strays;
}

// Whether a text at `scale` is only its 96-dpi drawing enlarged, pixel for pixel.
function onlyEnlarged(one, many, scale) {
  for (let y = 0; y < many.height; ++y)
    for (let x = 0; x < many.width; ++x)
      if (at(many, x, y) !== at(one, Math.min(one.width - 1, Math.floor((x + 0.5) / scale)),
                               Math.min(one.height - 1, Math.floor((y + 0.5) / scale))))
        return false;
  return true;
}

module.exports = { screenPixels, skyStrays, onlyEnlarged };
