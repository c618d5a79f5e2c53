// The page's figures in Chromium (docs/PERFORMANCE.md), the page and a bare page side by side in one
// run, taking turns at going first: start-up (navigation to the first frame that shows the title
// panel), the page's memory, the bytes a first visit fetches, the timer's error, and the renderer's
// CPU while idle.   usage: node bench/web/bench.js SITE [ROUNDS]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('../../tests/web/node_modules/puppeteer-core');
const { serve } = require('../../tools/web/serve.js');

const site = path.resolve(process.argv[2]);
const rounds = Number(process.argv[3] || 20);
const median = (values) => { const s = [...values].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

// The time of the first frame after `shown()` holds, from the navigation's start.
const watchFirstFrame = (shown) => `
  (function() {
    function look() {
      if (document.readyState !== 'loading' && (${shown})()) {
        requestAnimationFrame(function(frame) { window.__firstFrame = frame; });
        return;
      }
      requestAnimationFrame(look);
    }
    requestAnimationFrame(look);
  })();`;
// The bench's watch is its own frame loop, as is the page's first frame: neither runs once it has seen it.
const Pages = {
  kisera: { folder: site, shown: "function() { var w = document.getElementById('window'); return w && !w.hidden; }" },
  bare: { folder: path.join(__dirname, 'bare'), shown: "function() { return !!document.getElementById('label'); }" },
};

// One first visit (a context of its own) and one visit again (its service worker and its count there).
async function startUp(browser, which, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(watchFirstFrame(Pages[which].shown));
  const visits = [];
  for (let visit = 0; visit < 2; ++visit) {
    if (visit === 0)
      await page.goto(url);
    else
      await page.reload();
    await page.waitForFunction(() => window.__firstFrame !== undefined, { polling: 10 });
    visits.push(await page.evaluate(() => window.__firstFrame));
    if (visit === 0 && which === 'kisera')
      await page.evaluate(() => navigator.serviceWorker.ready);
  }
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  await session.send('HeapProfiler.collectGarbage');
  const metrics = Object.fromEntries((await session.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const wasm = await page.evaluate(() => (typeof wasmMemory !== 'undefined' ? wasmMemory.buffer.byteLength : 0));
  await context.close();
  return { first: visits[0], again: visits[1], heap: metrics.JSHeapUsedSize, wasm };
}

(async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kisera-bench-'));
  const servers = {};
  for (const which of Object.keys(Pages))
    servers[which] = await serve(Pages[which].folder, 0, '');
  const url = (which) => `http://127.0.0.1:${servers[which].address().port}/`;
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--no-first-run'], userDataDir: path.join(folder, 'profile') });
  try {
    const results = { kisera: [], bare: [] };
    for (let i = 0; i < rounds; ++i) {
      const order = i % 2 === 0 ? ['kisera', 'bare'] : ['bare', 'kisera'];
      for (const which of order)
        results[which].push(await startUp(browser, which, url(which)));
    }
    const at = (which, field) => median(results[which].map((x) => x[field]));
    for (const which of ['kisera', 'bare']) {
      console.log(`${which.padEnd(7)} first frame: first visit ${at(which, 'first').toFixed(1)} ms, again ${at(which, 'again').toFixed(1)} ms` +
                  `   JS heap ${(at(which, 'heap') / 1024).toFixed(0)} KiB` +
                  (which === 'kisera' ? `   wasm memory ${(at(which, 'wasm') / 1048576).toFixed(0)} MiB` : ''));
    }
    console.log(`ratio   first frame: first visit ${(at('kisera', 'first') / at('bare', 'first')).toFixed(2)}x, ` +
                `again ${(at('kisera', 'again') / at('bare', 'again')).toFixed(2)}x`);

    // The bytes of the program a first visit fetches, as a host compressing them would send them.
    for (const file of ['kisera.wasm', 'kisera.js']) {
      const bytes = fs.readFileSync(path.join(site, file));
      console.log(`${file.padEnd(12)} ${bytes.length} bytes, ${zlib.gzipSync(bytes, { level: 9 }).length} gzip, ` +
                  `${zlib.brotliCompressSync(bytes).length} brotli`);
    }

    // The renderer's own idle work, on the bare page: what a page that runs nothing costs.
    const bare = await browser.newPage();
    await bare.goto(url('bare'));
    const bareSession = await bare.createCDPSession();
    await bareSession.send('Performance.enable');
    const bareTaskTime = async () => (await bareSession.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const bareBefore = await bareTaskTime();
    await new Promise((resolve) => setTimeout(resolve, 10000));
    console.log(`renderer busy, the bare page: ${((await bareTaskTime() - bareBefore) / 10 * 100).toFixed(3)} % of a core`);
    await bare.close();

    // The timer, and the renderer's CPU: idle before the panel, then the idle ticks at 180 ms.
    const page = await browser.newPage();
    // Each tick's lateness: the page's timer is a timeout whose third argument is the timer it
    // serves, with the time the tick is due.
    await page.evaluateOnNewDocument(() => {
      window.__ticks = [];
      const later = window.setTimeout;
      window.setTimeout = function(call, delay, timer) {
        if (!timer || timer.period === undefined)
          return later.apply(this, arguments);
        return later.call(this, function(t) { window.__ticks.push(performance.now() - t.due); call(t); }, delay, timer);
      };
    });
    await page.goto(url('kisera'));
    await page.waitForFunction(() => !document.getElementById('window').hidden);
    // Once start-up's last work is done (the song decoded, the service worker installed).
    await page.waitForFunction(() => Page.song && Page.song.answer !== null);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    const taskTime = async () => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const idleSeconds = 10;
    let before = await taskTime();
    await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
    console.log(`renderer busy, before the panel: ${((await taskTime() - before) / idleSeconds * 100).toFixed(3)} % of a core`);
    await page.click('#panel');
    before = await taskTime();
    await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
    console.log(`renderer busy, the night ticking: ${((await taskTime() - before) / idleSeconds * 100).toFixed(3)} % of a core`);
    // Each tick against the time it was due (the period from the one before was due, whatever the
    // interval the game set): how far from the drawn pace the night runs.
    const errors = (await page.evaluate(() => window.__ticks)).map(Math.abs);
    console.log(`timer: ${errors.length} ticks, median error ${median(errors).toFixed(2)} ms, ` +
                `worst ${Math.max(...errors).toFixed(2)} ms`);
  } finally {
    await browser.close();
    for (const server of Object.values(servers))
      server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
})();
