// The web side of the seam in JavaScript: the origin's private file system, the Web Locks API and
// the browser's Shift-JIS decoder, for what C++ cannot reach (Storage.h gives the contracts).
//
// Each file call runs through a back end of three promises (read, replace, lock); the page's is the
// origin's private file system here, and a test under Node puts its own in Module.kiseraStorage.
mergeInto(LibraryManager.library, {
  // C strings (UTF-8, NUL-ended) to JavaScript and back, by the browser's own coders: Emscripten's
  // helpers for them are part of the runtime in some releases and library functions to ask for in
  // others. The front end's library (kiseralib.js) uses these too.
  $KiseraText__deps: ['malloc'],
  $KiseraText: {
    read: function(pointer) {
      var end = pointer;
      while (HEAPU8[end] !== 0)
        ++end;
      return new TextDecoder().decode(HEAPU8.subarray(pointer, end));
    },
    copy: function(text) {
      var bytes = new TextEncoder().encode(text);
      var copy = _malloc(bytes.length + 1);
      HEAPU8.set(bytes, copy);
      HEAPU8[copy + bytes.length] = 0;
      return copy;
    },
  },

  $KiseraStorage__deps: ['malloc', '$Asyncify', '$KiseraText'],
  $KiseraStorage: {
    // The codes of Storage.h.
    Ok: 0, Missing: 1, Refused: 2, Full: 3, Folder: 4, TooLarge: 5, Broken: 6, Unwritten: 7,
    locks: {},
    nextLock: 1,

    codeOf: function(error) {
      switch (error && error.name) {
        case 'NotFoundError': return KiseraStorage.Missing;
        case 'TypeMismatchError': return KiseraStorage.Folder;
        case 'QuotaExceededError': return KiseraStorage.Full;
        case 'SecurityError': case 'NotAllowedError': return KiseraStorage.Refused;
        default: return KiseraStorage.Broken;
      }
    },

    // The page's back end: files in the origin's private file system, its folders by the path's
    // slashes. Best-effort storage, which the browser keeps unless the disk runs short or the
    // player clears the site: persistence is not asked for, as Firefox asks the player for it with
    // a question of its own at start-up, which a screen reader reads out before the page.
    origin: {
      folderOf: async function(path, create) {
        if (!globalThis.navigator || !navigator.storage || !navigator.storage.getDirectory)
          throw { name: 'NotAllowedError' };
        var parts = path.split('/').filter(function(part) { return part !== '' && part !== '.'; });
        var folder = await navigator.storage.getDirectory();
        for (var i = 0; i + 1 < parts.length; ++i)
          folder = await folder.getDirectoryHandle(parts[i], { create: create });
        return { folder: folder, name: parts[parts.length - 1] };
      },
      read: async function(path) {
        var place = await KiseraStorage.origin.folderOf(path, false);
        var file = await (await place.folder.getFileHandle(place.name)).getFile();
        return new Uint8Array(await file.arrayBuffer());
      },
      // A writable stream writes to the browser's swap file; close() puts it in the file's place
      // at once, so a tab closed or a browser killed mid-save leaves the old bytes or the new.
      replace: async function(path, bytes) {
        var place = await KiseraStorage.origin.folderOf(path, true);
        var handle = await place.folder.getFileHandle(place.name, { create: true });
        var stream = await handle.createWritable({ keepExistingData: false });
        try {
          await stream.write(bytes);
        } catch (error) {
          await stream.abort().catch(function() {});
          throw { name: error.name, writing: true };
        }
        try {
          await stream.close();
        } catch (error) {
          throw { name: error.name, writing: true };
        }
      },
      // Resolves with a release function, or null when no lock came within `milliseconds`.
      lock: function(name, milliseconds) {
        if (!globalThis.navigator || !navigator.locks)
          return Promise.resolve(null);
        return new Promise(function(resolve) {
          var abort = new AbortController();
          var timer = setTimeout(function() { abort.abort(); }, milliseconds);
          navigator.locks.request(name, { signal: abort.signal }, function() {
            clearTimeout(timer);
            return new Promise(function(release) { resolve(release); });
          }).catch(function() { resolve(null); });
        });
      },
    },

    backEnd: function() {
      return Module['kiseraStorage'] || KiseraStorage.origin;
    },
  },

  kisera_storage_read__deps: ['$KiseraStorage'],
  kisera_storage_read: function(path, limit, bytesOut, sizeOut) {
    var name = KiseraText.read(path);
    return Asyncify.handleAsync(async function() {
      var bytes;
      try {
        bytes = await KiseraStorage.backEnd().read(name);
      } catch (error) {
        return KiseraStorage.codeOf(error);
      }
      if (bytes.length > limit)
        return KiseraStorage.TooLarge;
      var copy = _malloc(Math.max(bytes.length, 1));
      HEAPU8.set(bytes, copy);
      HEAPU32[bytesOut >> 2] = copy;
      HEAPU32[sizeOut >> 2] = bytes.length;
      return KiseraStorage.Ok;
    });
  },

  kisera_storage_replace__deps: ['$KiseraStorage'],
  kisera_storage_replace: function(path, data, size) {
    var name = KiseraText.read(path);
    var bytes = HEAPU8.slice(data, data + size);
    return Asyncify.handleAsync(async function() {
      try {
        await KiseraStorage.backEnd().replace(name, bytes);
        return KiseraStorage.Ok;
      } catch (error) {
        // Refused or full once the file is open is the write's failure, not the file's creation.
        return error && error.writing ? KiseraStorage.Unwritten : KiseraStorage.codeOf(error);
      }
    });
  },

  kisera_storage_lock__deps: ['$KiseraStorage'],
  kisera_storage_lock: function(name, milliseconds) {
    var lockName = KiseraText.read(name);
    return Asyncify.handleAsync(async function() {
      var release = await KiseraStorage.backEnd().lock(lockName, milliseconds);
      if (!release)
        return 0;
      var id = KiseraStorage.nextLock++;
      KiseraStorage.locks[id] = release;
      return id;
    });
  },

  kisera_storage_unlock__deps: ['$KiseraStorage'],
  kisera_storage_unlock: function(lock) {
    var release = KiseraStorage.locks[lock];
    delete KiseraStorage.locks[lock];
    if (release)
      release();
  },

  kisera_storage_shift_jis__deps: ['$KiseraText'],
  kisera_storage_shift_jis: function(bytes, size) {
    return KiseraText.copy(new TextDecoder('shift_jis').decode(HEAPU8.subarray(bytes, bytes + size)));
  },
});
