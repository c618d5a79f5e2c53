// The page's calls that C++ makes (Page.h): the DOM, the page-drawn boxes, the timer and Web Audio.
// It decides nothing: what to draw, say and play is the form's; this only carries it out.
mergeInto(LibraryManager.library, {
  $Page__deps: ['malloc', '$Asyncify', '$KiseraText'],
  $Page: {
    // ---- the calls into the program, one gate for all of them
    // While a box or the song's open waits (Asyncify has the program's stack put away) the
    // program takes no new input, as under a modal box; what was left for after an event
    // (kisera_after_event, the song's news) waits its turn; ticks go on, as under a box on the
    // desktops, and they never wait.
    queued: [],
    waiting: function() { return !!Asyncify.currData; },
    input: function(call) {
      if (Page.ended || Page.box || Page.waiting())
        return;
      call();
    },
    later: function(call) {
      Page.queued.push(call);
      queueMicrotask(Page.drain);
    },
    drain: function() {
      while (Page.queued.length > 0 && !Page.waiting())
        Page.queued.shift()();
    },
    // Waits for `start(done)` to call done(answer), with the program's stack put away meanwhile;
    // at once when `start` calls it before returning. Asyncify calls the import again as it
    // rewinds, and `start` only the first time: what a call does before its wait must be
    // harmless to do twice.
    wait: function(start) {
      return Asyncify.handleSleep(function(wakeUp) {
        start(function(answer) {
          wakeUp(answer);
          queueMicrotask(Page.drain);
        });
      });
    },
    element: function(id) { return document.getElementById(id); },

    // ---- the focus back with the window, and the words said after it
    // The page moves the focus itself when the focused control goes (the panel pressed, a star's
    // wishes gone): the words of that same moment are given to the live region a frame later.
    // Chromium tells a screen reader of the words before the focus, however the page ordered
    // them, and Orca 51 drops what it was about to say when the focus moves.
    focusMoved: false,
    toWindow: function() {
      Page.element('client').focus({ preventScroll: true });
      if (!Page.focusMoved) {
        Page.focusMoved = true;
        setTimeout(function() { Page.focusMoved = false; });
      }
    },
    noticeSerial: 0,
    notice: function(text) {
      var serial = ++Page.noticeSerial;
      var put = function() {
        if (serial === Page.noticeSerial)
          Page.element('notice').textContent = text;
      };
      if (Page.focusMoved)
        requestAnimationFrame(function() { setTimeout(put); });
      else
        put();
    },

    // ---- the pictures, fetched and decoded before start-up (page.js), by path without "./"
    pictures: {},
    picture: null,
    key: function(path) { return path.replace(/^(\.\/)+/, ''); },

    // ---- boxes
    box: null,
    openBox: function(error, text, done) {
      var template = Page.element('box-template');
      var box = template.content.firstElementChild.cloneNode(true);
      box.querySelector('.box-text').textContent = text;
      box.querySelector('.box-icon').hidden = !error;
      var ok = box.querySelector('.box-ok');
      box.querySelector('.box-close').addEventListener('click', function() { box.close(); });
      ok.addEventListener('click', function() { box.close(); });
      // Ctrl+C copies the box's text, as a system's box does, when nothing else is selected: the
      // browser's own copy, which it makes with nothing selected too, is given the text.
      var copy = function(event) {
        if (String(document.getSelection()) !== '')
          return;
        event.clipboardData.setData('text/plain', text);
        event.preventDefault();
      };
      document.addEventListener('copy', copy);
      box.addEventListener('close', function() {
        document.removeEventListener('copy', copy);
        box.remove();
        Page.box = null;
        done(0);
      });
      Page.element('program').appendChild(box);
      Page.box = box;
      box.showModal();
      ok.focus();
    },

    // ---- the timer
    timer: null,
    fire: function(timer) {
      if (Page.timer !== timer)
        return;
      // Due a period after the last tick was due, however late that one came.
      timer.due += timer.period;
      var now = performance.now();
      if (timer.due < now)
        timer.due = now + timer.period - (now - timer.due) % timer.period;
      _kisera_tick();
      if (Page.timer === timer)
        Page.schedule(timer);
    },
    schedule: function(timer) {
      timer.id = setTimeout(Page.fire, Math.max(0, timer.due - performance.now()), timer);
    },

    // ---- the song
    song: null,
    audio: null,
    // The page may sound once the player has pressed something on it (page.js calls this then).
    mayPlay: function() {
      if (Page.audio && Page.audio.state === 'suspended')
        Page.audio.resume().then(Page.startSong, function() {});
      Page.startSong();
    },
    startSong: function() {
      var song = Page.song;
      if (!song || !song.wanted || song.source || !song.buffer || !Page.audio || Page.audio.state !== 'running')
        return;
      song.source = Page.audio.createBufferSource();
      song.source.buffer = song.buffer;
      song.source.connect(Page.audio.destination);
      song.source.start();
    },
    settleSong: function(song, answer, buffer) {
      if (Page.song !== song)
        return;
      song.answer = answer;
      song.buffer = buffer || null;
      if (song.waiter)
        song.waiter(answer);
      else
        Page.later(function() { _kisera_song_news(); });
      song.waiter = null;
      Page.startSong();
    },
  },

  kisera_page_show__deps: ['$Page'],
  kisera_page_show: function() {
    Page.element('window').hidden = false;
    Page.element('panel').focus({ preventScroll: true });
  },
  kisera_page_end__deps: ['$Page'],
  kisera_page_end: function() {
    Page.ended = true;
    Page.element('window').hidden = true;
    Page.element('ended').hidden = false;
    Page.element('again').focus({ preventScroll: true });
  },
  kisera_page_caption__deps: ['$Page'],
  kisera_page_caption: function(text) {
    var caption = KiseraText.read(text);
    Page.element('caption').textContent = caption;
    document.title = caption;
  },
  kisera_page_hide_panel__deps: ['$Page'],
  kisera_page_hide_panel: function() {
    Page.element('panel').hidden = true;
    Page.toWindow();
  },
  kisera_page_window_has_focus__deps: ['$Page'],
  // The wishes stand for the window's own windowless controls: focus on one is the window's.
  kisera_page_window_has_focus: function() {
    var focused = document.activeElement;
    return focused === Page.element('client') || (focused !== null && focused.classList.contains('wish'));
  },
  kisera_page_focus_mark: function() {
    document.body.classList.add('keys');
  },
  kisera_page_focus__deps: ['$Page'],
  kisera_page_focus: function(wish) {
    if (wish < 0)
      Page.toWindow();
    else
      Page.element('wish' + wish).focus({ preventScroll: true });
  },
  kisera_page_wish__deps: ['$Page'],
  kisera_page_wish: function(wish, left, top, width, height, colour, visible, made, marked, description) {
    var button = Page.element('wish' + wish);
    button.style.left = left + 'px';
    button.style.top = top + 'px';
    button.style.width = width + 'px';
    button.style.height = height + 'px';
    var rgb = [colour & 255, (colour >> 8) & 255, (colour >> 16) & 255];
    button.style.color = 'rgb(' + rgb.join(',') + ')';
    // A focused button that hides would leave the focus to the page's body: it stays with the
    // window, as it does on the desktops, where the wishes have no window of their own.
    if (!visible && document.activeElement === button)
      Page.toWindow();
    button.hidden = !visible;
    // A made wish is told by its description ("かなえた"), as on the desktops, and stays a push
    // button: aria-pressed would make it a toggle button, which Chromium gives a new accessible
    // object when it appears, and Orca then says the lost focus ("blank") before the words.
    button.classList.toggle('made', !!made);
    button.classList.toggle('marked', !!marked);
    button.setAttribute('aria-description', KiseraText.read(description));
  },
  kisera_page_measure__deps: ['$Page'],
  kisera_page_measure: function(text, height, widthOut, heightOut) {
    var context = document.createElement('canvas').getContext('2d');
    context.font = height + 'px ' + getComputedStyle(Page.element('wish0')).fontFamily;
    var metrics = context.measureText(KiseraText.read(text));
    var line = metrics.fontBoundingBoxAscent !== undefined
      ? metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent : height;
    HEAP32[widthOut >> 2] = Math.ceil(metrics.width);
    HEAP32[heightOut >> 2] = Math.ceil(line);
  },
  kisera_page_notice__deps: ['$Page'],
  kisera_page_notice: function(words) {
    Page.notice(KiseraText.read(words));
  },

  kisera_page_picture_bytes__deps: ['$Page'],
  kisera_page_picture_bytes: function(path, bytesOut, sizeOut, urlOut) {
    var key = Page.key(KiseraText.read(path));
    var entry = Page.pictures[key] || { answer: 1, url: new URL(key, document.baseURI).href };
    HEAPU32[urlOut >> 2] = KiseraText.copy(entry.url);
    if (entry.answer !== 0)
      return entry.answer;
    var copy = _malloc(Math.max(entry.bytes.length, 1));
    HEAPU8.set(entry.bytes, copy);
    HEAPU32[bytesOut >> 2] = copy;
    HEAPU32[sizeOut >> 2] = entry.bytes.length;
    return 0;
  },
  kisera_page_picture_show__deps: ['$Page'],
  kisera_page_picture_show: function(path) {
    var entry = Page.pictures[Page.key(KiseraText.read(path))];
    if (!entry || (entry.bytes.length > 0 && !entry.bitmap))
      return false;
    Page.picture = entry.bytes.length > 0 ? entry.bitmap : null;
    return true;
  },
  kisera_page_picture_draw__deps: ['$Page'],
  kisera_page_picture_draw: function() {
    var canvas = Page.element('sky');
    var context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
    if (Page.picture)
      context.drawImage(Page.picture, 0, 0, canvas.width, canvas.height);
  },

  kisera_page_box__deps: ['$Page'],
  kisera_page_box: function(error, text) {
    var words = KiseraText.read(text);
    return Page.wait(function(done) { Page.openBox(error, words, done); });
  },

  kisera_page_timer_start__deps: ['$Page'],
  kisera_page_timer_start: function(milliseconds) {
    if (Page.timer)
      clearTimeout(Page.timer.id);
    Page.timer = { period: milliseconds, due: performance.now() + milliseconds };
    Page.schedule(Page.timer);
    return true;
  },
  kisera_page_timer_stop__deps: ['$Page'],
  kisera_page_timer_stop: function() {
    if (Page.timer)
      clearTimeout(Page.timer.id);
    Page.timer = null;
  },

  kisera_page_song_open__deps: ['$Page'],
  kisera_page_song_open: function(path) {
    var address = KiseraText.read(path);
    var song = { url: new URL(address, document.baseURI).href, answer: null, wanted: false };
    Page.song = song;
    fetch(address).then(function(response) {
      if (!response.ok)
        throw { answer: response.status === 404 || response.status === 410 ? 1 : 2 };
      return response.arrayBuffer();
    }, function() {
      throw { answer: 2 };
    }).then(function(bytes) {
      // The audio context is made once the file is here: making one takes the page a few
      // milliseconds that the window need not wait behind.
      try {
        Page.audio = Page.audio || new AudioContext();
      } catch (error) {
        throw { answer: 3 };
      }
      return Page.audio.decodeAudioData(bytes).catch(function() { throw { answer: 3 }; });
    }).then(function(buffer) {
      Page.settleSong(song, 0, buffer);
    }, function(error) {
      Page.settleSong(song, error && error.answer ? error.answer : 3);
    });
  },
  kisera_page_song_outcome__deps: ['$Page'],
  kisera_page_song_outcome: function(urlOut) {
    // Asyncify calls this again as it rewinds, so all of it is inside the wait.
    var song = Page.song;
    return Page.wait(function(done) {
      HEAPU32[urlOut >> 2] = KiseraText.copy(song.url);
      if (song.answer !== null)
        done(song.answer);
      else
        song.waiter = done;
    });
  },
  kisera_page_song_play__deps: ['$Page'],
  kisera_page_song_play: function() {
    if (!Page.song)
      return;
    Page.song.wanted = true;
    Page.startSong();
  },
  kisera_page_song_stop__deps: ['$Page'],
  kisera_page_song_stop: function() {
    var song = Page.song;
    song.wanted = false;
    if (song.source)
      song.source.stop();
    song.source = null;
  },
  kisera_page_song_close__deps: ['$Page'],
  kisera_page_song_close: function() {
    Page.song = null;
    if (Page.audio)
      Page.audio.close().catch(function() {});
    Page.audio = null;
  },

  kisera_page_soon__deps: ['$Page'],
  kisera_page_soon: function() {
    Page.later(function() { _kisera_after_event(); });
  },
});
