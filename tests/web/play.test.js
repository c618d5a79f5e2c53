// The page played in a real browser (KISERA_BROWSER: chromium or firefox) from the built site
// (KISERA_SITE): a whole game with the mouse, the count over reloads and tabs, the greetings, the
// start-up failures, offline through the service worker, and the site served from a sub-path.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness.js');

const Site = process.env.KISERA_SITE;
const Browser = process.env.KISERA_BROWSER || 'chromium';

async function withCase(options, body) {
  const c = await new h.Case(Site, Browser, options).start();
  try {
    await body(c);
  } finally {
    await c.stop();
  }
}

test('a whole game with the mouse, and the two parting boxes', async () => {
  await withCase({}, async (c) => {
    const page = await c.open();
    await h.until(page, h.shows.window);
    assert.strictEqual(await page.title(), 'キセラ　1.3');
    assert.strictEqual(await h.storedCount(page), '1\r\n');
    // The window at the page's corner, its client area 183 × 161 with the panel over all of it.
    const places = await page.evaluate(() => ['window', 'client', 'panel'].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return [r.left, r.top, r.width, r.height];
    }));
    assert.deepStrictEqual(places[0].slice(0, 2), [0, 0]);
    assert.deepStrictEqual(places[1].slice(2), [183, 161]);
    assert.deepStrictEqual(places[2], places[1]);
    await h.clickElement(page, '#panel');
    await h.clear(page, (id) => h.clickElement(page, '#' + id));
    await h.until(page, h.shows.caption, 'クリア!');
    assert.strictEqual(await page.title(), 'クリア!');
    await h.clickElement(page, '#close');
    assert.deepStrictEqual(await h.nextBox(page), { caption: 'ノモリア', text: '願いがかないますように', error: false });
    await h.dismiss(page);
    assert.deepStrictEqual(await h.nextBox(page), { caption: 'ノモリア', text: '夜が明けました', error: false });
    // The box's own close box ends it too.
    await h.clickElement(page, 'dialog.box[open] .box-close');
    await h.until(page, h.shows.ended);
    assert.strictEqual(await h.storedCount(page), '1\r\n');
  });
});

test('closing without a clear shows no box', async () => {
  await withCase({}, async (c) => {
    const page = await c.open();
    await h.until(page, h.shows.window);
    await h.clickElement(page, '#close');
    await h.until(page, h.shows.ended);
    assert.strictEqual(await h.box(page), null);
  });
});

test('each start is counted, over reloads and in eight tabs at once', async () => {
  await withCase({}, async (c) => {
    const page = await c.open();
    await h.until(page, h.shows.window);
    assert.strictEqual(await h.storedCount(page), '1\r\n');
    await page.reload();
    await h.until(page, h.shows.window);
    assert.strictEqual(await h.storedCount(page), '2\r\n');
    // Past the greetings, so that no tab waits for a box.
    await h.putCount(page, '100\r\nsecond line\r\n');
    const tabs = await Promise.all(Array.from({ length: 8 }, () => c.browser.newPage()));
    await Promise.all(tabs.map((tab) => c.open(tab)));
    await Promise.all(tabs.map((tab) => h.until(tab, h.shows.window)));
    assert.strictEqual(await h.storedCount(page), '108\r\nsecond line\r\n');
  });
});

test('the fifth start greets before the window; the twentieth ends the program', async () => {
  await withCase({}, async (c) => {
    const page = await c.open();
    await h.until(page, h.shows.window);
    await h.putCount(page, '4\r\n');
    await page.reload();
    assert.deepStrictEqual(await h.nextBox(page), { caption: 'ノモリア', text: 'ほしにねがいを', error: false });
    assert.strictEqual(await page.evaluate(h.shows.window), false);
    await h.dismiss(page);
    await h.until(page, h.shows.window);
    await h.putCount(page, '19\r\n');
    await page.reload();
    assert.deepStrictEqual(await h.nextBox(page), { caption: 'ノモリア', text: '夜はあけました', error: false });
    await h.dismiss(page);
    await h.until(page, h.shows.ended);
    assert.strictEqual(await page.evaluate(() => !document.getElementById('window').hidden), false);
    assert.strictEqual(await h.storedCount(page), '20\r\n');
  });
});

// What start-up reports when a file of the site or the count is bad, and that the game still
// plays; the cases as a table.
const Failures = [
  { name: 'the sky is missing', file: 'dat/0.bmp', bytes: null, counted: false,
    text: (url) => `ファイル "${url}dat/0.bmp" は開けません。そのようなファイルはありません.` },
  { name: 'the sky is cut short', file: 'dat/0.bmp', bytes: 'BM cut short', counted: false,
    text: () => 'ストリームからの読み込みエラー.' },
  { name: 'the count is no number', count: 'abc\r\n', counted: false,
    text: () => "'abc' は整数ではありません." },
  { name: 'the count is empty', count: '', counted: false,
    text: () => 'リストのインデックスが範囲を超えています (0)' },
  { name: 'the song is missing', file: 'dat/rezizidaz.mp3', bytes: null, counted: true,
    text: (url) => `ファイル "${url}dat/rezizidaz.mp3" は開けません。そのようなファイルはありません.` },
  { name: 'the song is no song', file: 'dat/rezizidaz.mp3', bytes: 'not a song', counted: true,
    text: () => '原因不明のエラー.' },
];
for (const failure of Failures) {
  test(`start-up reports it when ${failure.name}, and the game plays`, async () => {
    await withCase({}, async (c) => {
      const page = await c.open();
      await h.until(page, h.shows.window);
      if (failure.file)
        c.put(failure.file, failure.bytes);
      const before = failure.count !== undefined ? failure.count : '1\r\n';
      if (failure.count !== undefined)
        await h.putCount(page, failure.count);
      await page.reload();
      assert.deepStrictEqual(await h.nextBox(page), { caption: 'ノモリア', text: failure.text(c.url), error: true });
      await h.dismiss(page);
      await h.until(page, h.shows.window);
      assert.strictEqual(await h.storedCount(page), failure.counted ? '2\r\n' : before);
      await h.clickElement(page, '#panel');
      await h.until(page, () => document.getElementById('panel').hidden);
    });
  });
}

test('the page plays offline once visited, through its service worker', async () => {
  await withCase({}, async (c) => {
    const page = await c.open();
    await h.until(page, h.shows.window);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await h.until(page, () => navigator.serviceWorker.controller !== null);
    await c.offline();
    await page.reload();
    await h.until(page, h.shows.window);
    assert.strictEqual(await h.storedCount(page), '2\r\n');
    assert.strictEqual(await h.box(page), null);
  });
});

test('the site plays from a sub-path, its worker scoped to it', async () => {
  await withCase({ prefix: 'games/kisera' }, async (c) => {
    const page = await c.open();
    await h.until(page, h.shows.window);
    const scope = await page.evaluate(async () => (await navigator.serviceWorker.ready).scope);
    assert.strictEqual(scope, c.url);
    assert.strictEqual(await h.box(page), null);
  });
});

// Bitmap files as the sky, each answered as the desktops answer it: through the same check, then
// the browser's own decoder; a kind that loads fills the sky with its one colour.
async function showEach(files, answers) {
  await withCase({}, async (c) => {
    const page = await c.open();
    await h.until(page, h.shows.window);
    await h.putCount(page, '100\r\n'); // past every greeting
    const wrong = [];
    for (const [name, outcome, colour] of answers) {
      c.put('dat/0.bmp', fs.readFileSync(path.join(files, name)));
      await page.reload();
      await h.until(page, () => document.querySelector('dialog.box[open]') !== null ||
                                !document.getElementById('window').hidden);
      const shown = await h.box(page);
      const answer = shown ? shown.text.replace(/\.$/, '') : '(loaded)';
      if (answer !== outcome)
        wrong.push(`${name}: ${answer}, not ${outcome}`);
      if (shown)
        await h.dismiss(page);
      if (colour && colour !== '-' && answer === '(loaded)') {
        const corners = await page.evaluate(() => {
          const sky = document.getElementById('sky').getContext('2d');
          return [[0, 0], [182, 144]].map(([x, y]) => {
            const [r, g, b] = sky.getImageData(x, y, 1, 1).data;
            return ((r << 16) | (g << 8) | b).toString(16).toUpperCase().padStart(6, '0');
          });
        });
        if (corners.some((seen) => seen !== colour))
          wrong.push(`${name}: ${corners.join(' ')}, not ${colour}`);
      }
    }
    assert.deepStrictEqual(wrong, []);
  });
}

const fs = require('fs');
const path = require('path');
const Root = path.join(__dirname, '..', '..');
const lines = (file) => fs.readFileSync(file, 'utf8').split('\n').filter((line) => line && !line.startsWith('#'))
  .map((line) => line.split('\t'));

// The bitmap fuzz corpus, against tests/support/bitmap-answers.txt.
test('the bitmap corpus gives the answers the desktops give', async () => {
  const answers = lines(path.join(Root, 'tests/support/bitmap-answers.txt'));
  assert.ok(answers.length > 0);
  await showEach(path.join(Root, 'fuzz/corpus/bitmap'), answers);
});

// The shared table of damaged bitmaps and kinds (tests/support/BitmapCases), written out by the
// build's bitmap_files.
test('the shared table of bitmaps gives the desktops\' answers and colours', async () => {
  const os = require('os');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kisera-bitmaps-'));
  try {
    require('child_process').execFileSync('node', [process.env.KISERA_BITMAP_FILES, folder]);
    const answers = lines(path.join(folder, 'answers.txt')).map(([name, outcome, colour]) => [name + '.bmp', outcome, colour]);
    assert.ok(answers.length > 0);
    await showEach(folder, answers);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

// The keyboard alone: Enter on the title panel, then Enter on each wish the focus goes to (the
// first has it when the star comes; it moves on to the next wish still to make), at the night's
// gentle pace.
test('a whole game with the keyboard alone', async () => {
  await withCase({}, async (c) => {
    const page = await c.open();
    await h.until(page, h.shows.window);
    await h.until(page, () => document.activeElement === document.getElementById('panel'));
    await page.keyboard.press('Enter');
    await h.until(page, () => document.getElementById('panel').hidden);
    assert.ok(await page.evaluate(() => document.body.classList.contains('keys')));
    for (;;) {
      await h.until(page, () => document.getElementById('caption').textContent === 'クリア!' ||
                                (document.activeElement.classList.contains('wish') &&
                                 !document.activeElement.classList.contains('made')));
      const focused = await page.evaluate(() => document.getElementById('caption').textContent === 'クリア!'
                                                  ? null : document.activeElement.id);
      if (focused === null)
        break;
      await page.keyboard.press('Enter');
      await h.until(page, (id) => document.getElementById(id).classList.contains('made') ||
                                  document.getElementById(id).hidden, focused);
    }
    await page.keyboard.down('Control');
    await page.keyboard.press('q');
    await page.keyboard.up('Control');
    assert.strictEqual((await h.nextBox(page)).text, '願いがかないますように');
    await page.keyboard.press('Enter');
    await h.until(page, () => document.querySelector('dialog.box[open] .box-text') &&
                              document.querySelector('dialog.box[open] .box-text').textContent === '夜が明けました');
    await page.keyboard.press('Escape');
    await h.until(page, h.shows.ended);
  });
});

// Storage the browser refuses: the counter's texts, the count kept, and the game plays. Chromium
// with the site's quota cut to a byte once it has its count (the save cannot commit); Firefox with
// the origin's file system off from the start.
test('storage the browser refuses is reported, and the game plays', async () => {
  await withCase({ refuseStorage: true }, async (c) => {
    const page = await c.open();
    let expected;
    if (Browser === 'chromium') {
      await h.until(page, h.shows.window);
      const session = await page.createCDPSession();
      await session.send('Storage.overrideQuotaForOrigin', { origin: c.url.replace(/\/$/, ''), quotaSize: 1 });
      await page.reload();
      expected = [/^ストリームへの書き込みエラー\.$/,
                  /^ファイル "sav\.dat" を作成できません。このサイトの保存領域がいっぱいです\.$/];
    } else {
      expected = [/^ファイル "sav\.dat" は開けません。このサイトには保存が許可されていません\.$/];
    }
    const shown = await h.nextBox(page);
    assert.ok(shown.error);
    assert.ok(expected.some((pattern) => pattern.test(shown.text)), shown.text);
    await h.dismiss(page);
    await h.until(page, h.shows.window);
    if (Browser === 'chromium')
      assert.strictEqual(await h.storedCount(page), '1\r\n');
    await h.clickElement(page, '#panel');
    await h.until(page, () => document.getElementById('panel').hidden);
  });
});

// What a browser needs to offer the page as an app: Chromium's own verdict on its manifest, its
// icons and its service worker.
if (Browser === 'chromium') {
  test('Chromium finds the page installable, with the game\'s icon', async () => {
    await withCase({}, async (c) => {
      const page = await c.open();
      await h.until(page, h.shows.window);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const session = await page.createCDPSession();
      const manifest = await session.send('Page.getAppManifest');
      assert.deepStrictEqual(manifest.errors, []);
      const parsed = JSON.parse(manifest.data);
      assert.strictEqual(parsed.name, 'キセラ');
      assert.ok(parsed.icons.some((icon) => icon.sizes === '256x256'));
      const verdict = await session.send('Page.getInstallabilityErrors');
      assert.deepStrictEqual(verdict.installabilityErrors, []);
    });
  });
}

// The browser killed while the page starts, again and again: each time the count is whole, never
// lost, and one more at the most.
test('a browser killed during start-up never loses or tears the count', async () => {
  await withCase({}, async (c) => {
    const page = await c.open();
    await h.until(page, h.shows.window);
    let count = 1;
    for (let round = 0; round < 12; ++round) {
      const tab = await c.browser.newPage();
      tab.goto(c.url).catch(() => {});
      // Along the start-up's span, from the navigation to the save (a few tens of milliseconds).
      await new Promise((resolve) => setTimeout(resolve, (round * 7) % 80));
      c.kill();
      await c.start();
      const text = await h.countAside(c);
      assert.match(text, /^\d+\r\n$/);
      const now = Number(text.trim());
      assert.ok(now === count || now === count + 1, `${count} became ${now}`);
      count = now;
    }
  });
});

// A frame missing: its failure is reported once, and while the report stands the star flies on
// (its ticks go on) without a second report piling up on the first.
test('a frame that fails on every tick is reported once while the star flies on', async () => {
  await withCase({}, async (c) => {
    c.put('dat/3.bmp', null);
    const page = await c.open();
    await h.until(page, h.shows.window);
    await h.clickElement(page, '#panel');
    const shown = await h.nextBox(page);
    assert.strictEqual(shown.text, `ファイル "${c.url}dat/3.bmp" は開けません。そのようなファイルはありません.`);
    // While the report stands, the game takes no click: a wish pressed through it stays unmade.
    const wish = await page.evaluate(() => {
      const r = document.getElementById('wish0').getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2, shown: !document.getElementById('wish0').hidden };
    });
    if (wish.shown) {
      await page.mouse.click(wish.x, wish.y);
      assert.strictEqual(await page.evaluate(() => document.getElementById('wish0').classList.contains('made')), false);
    }
    // The star's last frame hides its wishes, under the standing report.
    await h.until(page, () => [0, 1, 2].every((w) => document.getElementById('wish' + w).hidden));
    assert.strictEqual(await page.evaluate(() => document.querySelectorAll('dialog.box').length), 1);
    await h.dismiss(page);
  });
});

// A song that was never opened: the program's end reports that there is no device to stop, once
// the window has gone.
test('the end reports the song that was never opened', async () => {
  await withCase({}, async (c) => {
    c.put('dat/rezizidaz.mp3', null);
    const page = await c.open();
    await h.nextBox(page);
    await h.dismiss(page);
    await h.until(page, h.shows.window);
    await h.clickElement(page, '#close');
    assert.deepStrictEqual(await h.nextBox(page), { caption: 'ノモリア', text: 'MCI デバイスがありません.', error: true });
    assert.strictEqual(await page.evaluate(h.shows.window), false);
    await h.dismiss(page);
    await h.until(page, h.shows.ended);
  });
});

// Ctrl+C in a box copies its text, as a system's box does: what the copy puts on the clipboard,
// read from the copy event as it leaves the page.
test('Ctrl+C copies a box\'s text', async () => {
  await withCase({}, async (c) => {
    const page = await c.open();
    await h.until(page, h.shows.window);
    await h.putCount(page, '4\r\n');
    await page.reload();
    await h.nextBox(page);
    await page.evaluate(() => {
      window.copied = [];
      document.addEventListener('copy', (event) => window.copied.push(event.clipboardData.getData('text/plain')));
    });
    await page.keyboard.down('Control');
    await page.keyboard.press('c');
    await page.keyboard.up('Control');
    await h.until(page, () => window.copied.length > 0);
    assert.deepStrictEqual(await page.evaluate(() => window.copied), ['ほしにねがいを']);
    await h.dismiss(page);
  });
});

// The click rule in the browser: a press on a wish released elsewhere makes nothing; pressed and
// released on it, it is made; a double click on the next makes it (twice made is made as once:
// that a double click is one click is the form's rule, shown in web.logic).
test('a wish is made by a press and a release over it, not by one released elsewhere', async () => {
  await withCase({}, async (c) => {
    const page = await c.open();
    await h.until(page, h.shows.window);
    await h.clickElement(page, '#panel');
    const centre = (id) => page.evaluate((i) => {
      const r = document.getElementById(i).getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }, id);
    const made = (id) => page.evaluate((i) => document.getElementById(i).classList.contains('made'), id);
    for (;;) {
      await h.until(page, h.shows.wishes);
      const first = await centre('wish0');
      const second = await centre('wish1');
      await page.mouse.move(first.x, first.y);
      await page.mouse.down();
      await page.mouse.move(first.x, first.y - 60); // over the sky
      await page.mouse.up();
      const releasedElsewhere = await made('wish0');
      await page.mouse.click(first.x, first.y);
      await page.mouse.click(second.x, second.y, { count: 2 });
      const states = await page.evaluate(() => [0, 1].map((w) => [!document.getElementById('wish' + w).hidden,
        document.getElementById('wish' + w).classList.contains('made')]));
      // A star that went before the clicks were done proves nothing: wait for the next.
      if (states.every(([shown]) => shown)) {
        assert.strictEqual(releasedElsewhere, false);
        assert.deepStrictEqual(states, [[true, true], [true, true]]);
        return;
      }
      await h.until(page, () => document.getElementById('wish0').hidden);
    }
  });
});
