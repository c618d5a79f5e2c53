// What the page's end-to-end cases share: a copy of the site of the case's own, served on
// 127.0.0.1, a browser (Chromium or Firefox ESR) with a profile of its own, and waits for what
// the page shows. Everything is made in a temporary folder and removed with it; the browser and
// the server are the case's own, stopped by the case.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../tools/web/serve.js');

const Browsers = {
  chromium: { browser: 'chrome', executablePath: '/usr/bin/chromium',
              args: ['--no-sandbox', '--no-first-run', '--no-default-browser-check', '--disable-translate',
                     // a player's browser: sound only after a press on the page
                     '--autoplay-policy=document-user-activation-required'] },
  firefox: { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', args: [] },
};
// How long a wait for the page may take: generous, as a loaded machine is slow, and never part of
// what is tested.
const Patience = 60000 * Number(process.env.KISERA_TEST_PATIENCE || 1);

class Case {
  // `site`: the built site folder; `name`: chromium or firefox; `prefix`: the path it is served at.
  constructor(site, name, options = {}) {
    this.folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kisera-web-'));
    this.site = path.join(this.folder, 'site');
    fs.cpSync(site, this.site, { recursive: true });
    this.name = name;
    this.prefix = options.prefix || '';
    this.refuseStorage = !!options.refuseStorage;
    this.headful = !!options.headful; // on the DISPLAY of the environment (the sound's case)
    this.servers = [];
  }

  async start() {
    if (!this.server)
      await this.serve();
    const settings = Browsers[this.name];
    this.browser = await puppeteer.launch({
      browser: settings.browser, executablePath: settings.executablePath, headless: !this.headful,
      env: process.env,
      args: settings.args, userDataDir: path.join(this.folder, 'profile'),
      protocolTimeout: Patience,
      // Headful, the window's own size and scale, which the browser's zoom changes: nothing emulated.
      ...(this.headful ? { defaultViewport: null } : {}),
      // Firefox without the origin's private file system: a browser that allows the site none.
      extraPrefsFirefox: this.refuseStorage ? { 'dom.fs.enabled': false } : {},
    });
    return this;
  }

  // The browser killed at once (SIGKILL to its process group, which puppeteer starts it in), as
  // a crash or a power cut would end it; start() then starts it again on the same profile.
  kill() {
    const pid = this.browser.process().pid;
    try {
      process.kill(-pid, 'SIGKILL');
    } catch (error) {
      process.kill(pid, 'SIGKILL');
    }
    this.browser = null;
  }

  async serve() {
    this.server = await serve(this.site, this.port || 0, this.prefix);
    this.port = this.server.address().port;
    this.url = `http://127.0.0.1:${this.port}/${this.prefix ? this.prefix + '/' : ''}`;
  }

  // The server goes away (the player offline), or comes back on the same port.
  async offline() {
    await new Promise((resolve) => { this.server.closeAllConnections && this.server.closeAllConnections(); this.server.close(resolve); });
    this.server = null;
  }

  async stop() {
    if (this.browser)
      await this.browser.close().catch(() => {});
    if (this.server)
      await this.offline();
    fs.rmSync(this.folder, { recursive: true, force: true });
  }

  // A site file replaced (null: removed).
  put(name, bytes) {
    const file = path.join(this.site, name);
    if (bytes === null)
      fs.rmSync(file, { force: true });
    else
      fs.writeFileSync(file, bytes);
  }

  async open(page) {
    page = page || await this.browser.newPage();
    page.setDefaultTimeout(Patience);
    await page.goto(this.url);
    return page;
  }
}

// ---- what the page shows
async function until(page, test, ...args) {
  await page.waitForFunction(test, { timeout: Patience, polling: 20 }, ...args);
}
const shows = {
  window: () => !document.getElementById('window').hidden,
  ended: () => !document.getElementById('ended').hidden,
  box: () => document.querySelector('dialog.box[open]') !== null,
  noBox: () => document.querySelector('dialog.box[open]') === null,
  wishes: () => [0, 1, 2].every((w) => !document.getElementById('wish' + w).hidden),
  caption: (text) => document.getElementById('caption').textContent === text,
};
// The standing box: its caption, text and whether it shows the error icon.
function box(page) {
  return page.evaluate(() => {
    const box = document.querySelector('dialog.box[open]');
    return box && { caption: box.querySelector('.caption').textContent, text: box.querySelector('.box-text').textContent,
                    error: !box.querySelector('.box-icon').hidden };
  });
}
async function nextBox(page) {
  await until(page, shows.box);
  return box(page);
}
// Presses the standing box's OK and waits until that box has gone (another may follow it at once).
async function dismiss(page) {
  await page.evaluate(() => { document.querySelector('dialog.box[open]').dataset.dismissed = 'yes'; });
  await page.click('dialog.box[open] .box-ok');
  await until(page, () => document.querySelector('dialog.box[data-dismissed]') === null);
}
// The count as the site's storage holds it (the bytes of its sav.dat), or null when there is none.
function storedCount(page) {
  return page.evaluate(async () => {
    const root = await navigator.storage.getDirectory();
    try {
      const file = await (await root.getFileHandle('sav.dat')).getFile();
      return await file.text();
    } catch (error) {
      return null;
    }
  });
}
async function putCount(page, text) {
  await page.evaluate(async (bytes) => {
    const root = await navigator.storage.getDirectory();
    const stream = await (await root.getFileHandle('sav.dat', { create: true })).createWritable();
    await stream.write(bytes);
    await stream.close();
  }, text);
}
// A point of the client area, in the page's coordinates.
async function clientPoint(page, x, y) {
  const place = await page.evaluate(() => {
    const r = document.getElementById('client').getBoundingClientRect();
    return { left: r.left, top: r.top };
  });
  return { x: place.left + x, y: place.top + y };
}
async function clickElement(page, selector) {
  const place = await page.evaluate((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, selector);
  await page.mouse.click(place.x, place.y);
}

// The count read from a page of the site's origin that is not the program (so nothing is counted).
async function countAside(c) {
  const page = await c.browser.newPage();
  page.setDefaultTimeout(Patience);
  await page.goto(c.url + 'icons/kisera-32.png');
  const count = await storedCount(page);
  await page.close();
  return count;
}

// Makes each star's wishes with `press(id)` until the game is cleared: a star missed on a slow
// machine is followed by another.
async function clear(page, press) {
  for (;;) {
    await until(page, () => [0, 1, 2].every((w) => !document.getElementById('wish' + w).hidden) ||
                            document.getElementById('caption').textContent === 'クリア!');
    if (await page.evaluate(() => document.getElementById('caption').textContent === 'クリア!'))
      return;
    for (const w of [0, 1, 2])
      await press('wish' + w).catch(() => {});
    await until(page, () => [0, 1, 2].some((w) => document.getElementById('wish' + w).hidden));
  }
}

module.exports = { clear, countAside, Case, Patience, until, shows, box, nextBox, dismiss, storedCount, putCount, clientPoint, clickElement };
