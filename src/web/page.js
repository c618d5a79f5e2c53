// The page around the program: what it fetches before start-up, and the player's input in the
// form's terms (the program's entry points, Project1.cpp). The calls the program makes are in
// kiseralib.js.
var Module = typeof Module !== 'undefined' ? Module : {};

(function() {
  // The files start-up reads before anything else: the pictures of the site's dat/ folder, and
  // the count a first visit starts the site's storage with.
  var Pictures = ['0', '1', '2', '3', '4', '5', '6', '7', 'cl'].map(function(name) { return 'dat/' + name + '.bmp'; });
  var FirstCount = 'sav.dat';
  // The counter's lock (FolderLock on the web: "kisera:" and the folder, the storage's root).
  var CounterLock = 'kisera:';

  // The desktops' readers take a bitmap whose pixel rows end early, the rows it lacks left blank;
  // Chromium's decoder refuses one. So the decoder is given the rows it lacks as zeros (blank), for
  // the uncompressed and bit-field pixels whose size the headers fix. The check runs on the file's
  // own bytes.
  function withWholeRows(bytes) {
    if (bytes.length < 26)
      return bytes;
    var data = new DataView(bytes.buffer, bytes.byteOffset, bytes.length);
    var pixelsAt = data.getUint32(10, true);
    var header = data.getUint32(14, true);
    var core = header === 12;
    if (!core && bytes.length < 34)
      return bytes;
    var width = core ? data.getUint16(18, true) : data.getInt32(18, true);
    var height = Math.abs(core ? data.getInt16(20, true) : data.getInt32(22, true));
    var bits = data.getUint16(core ? 24 : 28, true);
    var compression = core ? 0 : data.getUint32(30, true);
    if (compression !== 0 && compression !== 3)
      return bytes;
    var whole = pixelsAt + Math.floor((bits * width + 31) / 32) * 4 * height;
    if (!(whole > bytes.length) || whole > 256 * 1024 * 1024)
      return bytes;
    var padded = new Uint8Array(whole);
    padded.set(bytes);
    return padded;
  }

  function fetchPicture(path) {
    var entry = { url: new URL(path, document.baseURI).href, answer: 2, bytes: null, bitmap: null };
    return fetch(path).then(function(response) {
      if (!response.ok) {
        entry.answer = response.status === 404 || response.status === 410 ? 1 : 2;
        return;
      }
      return response.arrayBuffer().then(function(buffer) {
        entry.bytes = new Uint8Array(buffer);
        entry.answer = 0;
        if (entry.bytes.length === 0)
          return;
        // The browser's decoder, asked now: drawing a picture must not wait on a tick.
        return createImageBitmap(new Blob([withWholeRows(entry.bytes)])).then(function(bitmap) {
          entry.bitmap = bitmap;
        }, function() {});
      });
    }, function() {}).then(function() {
      Page.pictures[path] = entry;
    });
  }

  // A first visit's storage gets the site's sav.dat: looked for without the lock (a count once
  // there is never removed by the program), and on a first visit made under the counter's own
  // lock, written aside and then given its name, so that no start ever reads a half-written count.
  function seedCount() {
    if (!window.isSecureContext || !navigator.storage || !navigator.storage.getDirectory || !navigator.locks)
      return Promise.resolve();
    function there(root) {
      return root.getFileHandle(FirstCount).then(function() { return true; }, function(error) {
        return error.name !== 'NotFoundError'; // a refusal is the counter's to report
      });
    }
    return navigator.storage.getDirectory().then(function(root) {
      return there(root).then(function(found) {
        if (found)
          return;
        return fetch(FirstCount).then(function(response) {
          return response.ok ? response.arrayBuffer() : null;
        }).then(function(bytes) {
          if (bytes === null)
            return;
          return navigator.locks.request(CounterLock, async function() {
            if (await there(root))
              return;
            var aside = await root.getFileHandle(FirstCount + '.first', { create: true });
            var stream = await aside.createWritable();
            await stream.write(bytes);
            await stream.close();
            if (aside.move)
              await aside.move(FirstCount);
            else
              await root.removeEntry(FirstCount + '.first');
          });
        });
      });
    }).catch(function() {});
  }

  // Asked for at once, while the browser compiles the program, which starts once they are here.
  var files = Promise.all(Pictures.map(fetchPicture).concat([seedCount()]));
  Module.noInitialRun = true;
  Module.onRuntimeInitialized = function() {
    files.then(function() { Module.callMain([]); });
  };

  // ---- input, once the page is there
  function client() { return document.getElementById('client'); }
  function panelShown() { return !document.getElementById('panel').hidden; }
  // A point of the client area in the form's pixels, whatever the window's scale on a touch screen.
  function at(event) {
    var place = client().getBoundingClientRect();
    var scale = place.width / client().offsetWidth;
    return [Math.floor((event.clientX - place.left) / scale), Math.floor((event.clientY - place.top) / scale)];
  }

  // On a touch screen (a phone, a tablet) the window is shown whole, as large as whole multiples
  // of its size allow, so that a finger can make a wish; with a mouse it keeps its size.
  function fitWindow() {
    var frame = document.getElementById('window');
    if (frame.offsetWidth === 0)
      return; // not shown yet: fitted as it shows
    var touch = matchMedia('(pointer: coarse)').matches;
    var scale = touch ? Math.max(1, Math.floor(Math.min(innerWidth / frame.offsetWidth, innerHeight / frame.offsetHeight))) : 1;
    frame.style.transform = scale > 1 ? 'scale(' + scale + ')' : '';
  }
  function withinWindow(element) {
    return element === client() || (element && element.classList && element.classList.contains('wish'));
  }
  // The keys the form tells apart (Form::Key's order).
  var Press = 0, Tab = 1, BackTab = 2, Close = 3, Other = 4;

  function start() {
    new MutationObserver(fitWindow).observe(document.getElementById('window'), { attributes: true });
    window.addEventListener('resize', fitWindow);
    matchMedia('(pointer: coarse)').addEventListener('change', fitWindow);
    // The first press anywhere may start the song (browsers allow sound only after one).
    ['pointerdown', 'keydown', 'click'].forEach(function(type) {
      window.addEventListener(type, function() { Page.mayPlay(); }, { capture: true });
    });

    var area = client();
    var panel = document.getElementById('panel');
    // The mouse: the first button's presses and releases; a double click's second press (every
    // even one) is the double click, as the desktops deliver it.
    area.addEventListener('mousedown', function(event) {
      if (event.button !== 0 || panelShown())
        return;
      var point = at(event);
      Page.input(function() {
        if (event.detail >= 2 && event.detail % 2 === 0)
          _kisera_double_click();
        else
          _kisera_press(point[0], point[1]);
      });
    });
    document.addEventListener('mouseup', function(event) {
      if (event.button !== 0 || panelShown())
        return;
      var point = at(event);
      Page.input(function() { _kisera_release(point[0], point[1]); });
    });
    // A touch or a pen: a tap is a click, without the mouse events a browser would add after it.
    area.addEventListener('pointerdown', function(event) {
      if (event.pointerType === 'mouse' || panelShown())
        return;
      event.preventDefault();
      var point = at(event);
      Page.input(function() { _kisera_press(point[0], point[1]); });
    });
    area.addEventListener('pointerup', function(event) {
      if (event.pointerType === 'mouse' || panelShown())
        return;
      var point = at(event);
      Page.input(function() { _kisera_release(point[0], point[1]); });
    });
    // The panel's own click is the browser's (released over it); one without a pointer is a
    // screen reader's, as the keys that press it are taken below.
    panel.addEventListener('click', function(event) {
      var by = event.detail > 0 ? 0 : 2;
      Page.input(function() { _kisera_panel(by); });
    });
    // A wish's click without a pointer is a screen reader's; the mouse's is the form's own rule.
    [0, 1, 2].forEach(function(wish) {
      document.getElementById('wish' + wish).addEventListener('click', function(event) {
        if (event.detail === 0)
          Page.input(function() { _kisera_press_wish(wish); });
      });
    });
    document.getElementById('close').addEventListener('click', function() {
      Page.input(function() { _kisera_close(); });
    });
    document.getElementById('again').addEventListener('click', function() { location.reload(); });

    document.addEventListener('keydown', function(event) {
      if (document.getElementById('window').hidden || Page.box)
        return;
      var pressKey = event.key === 'Enter' || event.key === ' ';
      var plain = !event.ctrlKey && !event.altKey && !event.metaKey;
      var key = Other;
      if (event.ctrlKey && !event.altKey && (event.key === 'q' || event.key === 'Q'))
        key = Close;
      else if (pressKey && plain && !event.repeat)
        key = Press;
      else if (event.key === 'Tab' && plain)
        key = event.shiftKey ? BackTab : Tab;
      var focused = document.activeElement;
      if (key === Close || (pressKey && (focused === panel || withinWindow(focused))) ||
          ((key === Tab || key === BackTab) && withinWindow(focused)))
        event.preventDefault();
      if (key === Press && focused === panel) {
        Page.input(function() { _kisera_panel(1); });
        return;
      }
      Page.input(function() { _kisera_key(key); });
    });

    if ('serviceWorker' in navigator && window.isSecureContext)
      navigator.serviceWorker.register('sw.js').catch(function() {});
  }

  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', start);
  else
    start();
})();
