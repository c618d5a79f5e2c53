// The page as a screen reader finds it in Chromium's accessibility tree (its DevTools protocol):
// the roles, names and states of the window's controls, the wishes there only while a star flies,
// and the boxes as dialogs with their text.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness.js');

// What a screen reader is given: each node that is not ignored, as role, name, description and
// the states that matter here.
async function tree(session) {
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  const property = (n, name) => ((n.properties || []).find((p) => p.name === name) || { value: {} }).value.value;
  return nodes.filter((n) => !n.ignored && n.role && (property(n, 'focused') === true ||
                             !['generic', 'none', 'InlineTextBox', 'StaticText'].includes(n.role.value)))
    .map((n) => {
      const property = (name) => ((n.properties || []).find((p) => p.name === name) || { value: {} }).value.value;
      return { role: n.role.value, name: n.name ? n.name.value : '', description: n.description ? n.description.value : '',
               focused: property('focused') === true, pressed: property('pressed'), live: property('live') };
    });
}
const named = (nodes, role, name) => nodes.filter((n) => n.role === role && n.name === name);

test('the controls, the wishes and the boxes, as a screen reader finds them', async () => {
  const c = await new h.Case(process.env.KISERA_SITE, 'chromium').start();
  try {
    const page = await c.open();
    await h.until(page, h.shows.window);
    const session = await page.createCDPSession();
    let nodes = await tree(session);
    assert.strictEqual(named(nodes, 'button', 'キセラ').length, 1);
    assert.ok(named(nodes, 'button', 'キセラ')[0].focused);
    assert.ok(named(nodes, 'button', 'キセラ')[0].description.startsWith('押すと夜がはじまります'));
    assert.strictEqual(named(nodes, 'button', '閉じる').length, 1);
    assert.strictEqual(named(nodes, 'image', '夜空').length, 1);
    assert.deepStrictEqual(nodes.filter((n) => n.role === 'status').map((n) => n.live), ['polite']);
    assert.strictEqual(named(nodes, 'button', '願い').length, 0, 'wishes in the tree before any star');
    // One application, named as the window: a screen reader passes it every key.
    assert.deepStrictEqual(nodes.filter((n) => n.role === 'application').map((n) => n.name), ['キセラ　1.3']);

    await page.keyboard.press('Enter');
    // The focus back with the window, between the panel and the first wish, has nothing to say.
    await h.until(page, () => document.activeElement.id === 'client' || document.activeElement.id === 'wish0');
    nodes = await tree(session);
    const focused = nodes.filter((n) => n.focused && n.role !== 'RootWebArea');
    assert.strictEqual(focused.length, 1);
    assert.ok(focused[0].name === '' || focused[0].name === '願い', JSON.stringify(focused[0]));
    await h.until(page, () => document.activeElement.id === 'wish0');
    nodes = await tree(session);
    const wishes = named(nodes, 'button', '願い');
    assert.strictEqual(wishes.length, 3);
    // Push buttons, as on the desktops: no toggle state, which Orca would say in English.
    assert.deepStrictEqual(wishes.map((w) => [w.focused, w.pressed]), [[true, undefined], [false, undefined], [false, undefined]]);
    assert.notStrictEqual(wishes[0].description, '');
    await page.keyboard.press('Enter');
    await h.until(page, () => document.getElementById('wish0').classList.contains('made'));
    nodes = await tree(session);
    // A made wish says so in its description, as the desktops' does.
    assert.deepStrictEqual(named(nodes, 'button', '願い').map((w) => w.description.trim()).slice(0, 1), ['かなえた']);
    await h.until(page, () => document.getElementById('wish0').hidden);
    assert.strictEqual(named(await tree(session), 'button', '願い').length, 0, 'wishes in the tree after the star');
    // The star gone, said through the live region in the words the desktops say.
    await h.until(page, () => document.getElementById('notice').textContent.startsWith('流れ星は行ってしまいました'));

    // A box: a dialog named by its caption, described by its text, its OK a button.
    await h.putCount(page, '4\r\n');
    await page.reload();
    await h.nextBox(page);
    nodes = await tree(session);
    const dialogs = nodes.filter((n) => n.role === 'dialog');
    assert.deepStrictEqual(dialogs.map((d) => [d.name, d.description]), [['ノモリア', 'ほしにねがいを']]);
    // Its OK, which takes the focus, is described by the text too: a screen reader says it with the button.
    assert.deepStrictEqual(named(nodes, 'button', 'OK').map((b) => [b.focused, b.description]), [[true, 'ほしにねがいを']]);
  } finally {
    await c.stop();
  }
});
