// The song as the player hears it: nothing before the first press on the page, the song from the
// press on, once, and silence after the program's end. Run by headful.sh, which gives a display and
// a sound server (PULSE_SERVER) of the case's own; the browser runs headful on them. The time from
// the press to the first sound is printed for docs/PERFORMANCE.md, not judged here.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { spawn, execFileSync } = require('child_process');
const h = require('./harness.js');

const Rate = 22050; // the null sink's (tools/soundserver.sh)
const Loud = 300;   // a sample beyond this is sound, not silence

// The sink's monitor, as it plays: each chunk with the time its last sample was recorded.
function listen() {
  const recorder = spawn('parec', ['--raw', '--format=s16le', `--rate=${Rate}`, '--channels=1',
                                   '--device=null.monitor', '--latency-msec=5']);
  const heard = { samples: 0, firstLoud: null, lastLoud: null, started: null, stop: () => recorder.kill() };
  let spare = Buffer.alloc(0);
  recorder.stdout.on('data', (chunk) => {
    const now = Date.now();
    const bytes = Buffer.concat([spare, chunk]);
    const whole = bytes.length - (bytes.length % 2);
    for (let i = 0; i < whole; i += 2) {
      if (Math.abs(bytes.readInt16LE(i)) > Loud) {
        const at = now - ((whole - i) / 2 / Rate) * 1000;
        if (heard.firstLoud === null)
          heard.firstLoud = at;
        heard.lastLoud = at;
      }
    }
    heard.samples += whole / 2;
    if (heard.started === null)
      heard.started = now;
    spare = bytes.subarray(whole);
  });
  return heard;
}

function streams() {
  return execFileSync('pactl', ['list', 'short', 'sink-inputs'], { encoding: 'utf8' }).trim();
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

test(`the song sounds from the first press on, and stops at the end (${process.env.KISERA_BROWSER})`, async () => {
  const c = await new h.Case(process.env.KISERA_SITE, process.env.KISERA_BROWSER, { headful: true }).start();
  const heard = listen();
  try {
    // Nothing here may run script in the page before the press: the driver's evaluations count as
    // the player's activation. The song's fetch is what start-up asks for last before the window.
    const page = await c.browser.newPage();
    page.setDefaultTimeout(h.Patience);
    const songFetched = page.waitForResponse((response) => response.url().endsWith('dat/rezizidaz.mp3'));
    await page.goto(c.url);
    await songFetched;
    // A second of the page before any press: nothing sounds.
    const quietFrom = heard.samples;
    while (heard.samples - quietFrom < Rate)
      await pause(50);
    assert.strictEqual(heard.firstLoud, null, 'the page sounded before the player pressed anything');

    await h.until(page, h.shows.window);
    const panel = await h.clientPoint(page, 90, 80);
    await page.mouse.move(panel.x, panel.y);
    const before = Date.now();
    await page.mouse.down();
    const pressed = (before + Date.now()) / 2;
    await page.mouse.up();
    while (heard.firstLoud === null)
      await pause(20);
    // Where the song's first sound lies in its file, by the browser's own decoder.
    const lead = await page.evaluate(async () => {
      const bytes = await (await fetch('dat/rezizidaz.mp3')).arrayBuffer();
      const song = await new OfflineAudioContext(1, 1, 44100).decodeAudioData(bytes);
      const first = song.getChannelData(0).findIndex((v) => Math.abs(v) > 300 / 32768);
      return first / song.sampleRate * 1000;
    });
    console.log(`the song's first sound ${(heard.firstLoud - lead - pressed).toFixed(0)} ms after the press ` +
                `(its first sound lies ${lead.toFixed(0)} ms into the file)`);
    assert.ok(heard.firstLoud > pressed);
    assert.notStrictEqual(streams(), '', 'no stream of the browser on the sound server');

    await h.clickElement(page, '#close');
    await h.until(page, h.shows.ended);
    const endedAt = Date.now();
    const stillFrom = heard.samples;
    while (heard.samples - stillFrom < Rate)
      await pause(50);
    assert.ok(heard.lastLoud < endedAt + 200, 'the song went on after the end');
  } finally {
    heard.stop();
    await c.stop();
  }
});
