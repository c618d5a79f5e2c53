// The storage back end of the seam's web side (src/system/web/storage.js) for test programs under
// Node: the real files of the test's own folders (what NODERAWFS shows the program too), written
// aside and renamed into place as the browser's storage commits a save, and a lock of the
// process's own (one test program, one process).
'use strict';
var Module = typeof Module !== 'undefined' ? Module : {};
// Node has a fetch of its own (18 on), which Emscripten 3.1.6 takes for a browser's and asks for
// the program's wasm by its file path; hidden, the program reads its wasm as a file.
var fetch;
(function() {
  var files = require('fs').promises;
  // The browser's names for the failures the storage can meet.
  var Names = { ENOENT: 'NotFoundError', ENOTDIR: 'NotFoundError', EISDIR: 'TypeMismatchError',
                EACCES: 'NotAllowedError', EPERM: 'NotAllowedError', EROFS: 'NotAllowedError',
                ENOSPC: 'QuotaExceededError', EDQUOT: 'QuotaExceededError' };
  function browserError(error, writing) {
    return { name: Names[error.code] || 'UnknownError', writing: writing };
  }
  var turn = Promise.resolve();
  var serial = 0;
  Module.kiseraStorage = {
    read: async function(path) {
      try {
        return new Uint8Array(await files.readFile(path));
      } catch (error) {
        throw browserError(error, false);
      }
    },
    replace: async function(path, bytes) {
      var aside = path + '.kisera-' + process.pid + '-' + (++serial);
      try {
        await files.writeFile(aside, bytes, { flag: 'wx' });
      } catch (error) {
        throw browserError(error, false);
      }
      try {
        await files.rename(aside, path);
      } catch (error) {
        await files.rm(aside, { force: true });
        throw browserError(error, error.code !== 'EISDIR');
      }
    },
    lock: function() {
      var release;
      var held = new Promise(function(resolve) { release = resolve; });
      var granted = turn.then(function() { return release; });
      turn = turn.then(function() { return held; });
      return granted;
    },
  };
})();
