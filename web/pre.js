// Runs inside the game's module before main(): the folders, the saved files kept in the
// browser's IndexedDB, the content fetched after the start, sound after the first touch, and
// the hooks the page's loading screen and tests read (Module.tangramStorage,
// Module.tangramStarted, Module.tangramContent, Module.tangramFrameWork).
(function () {
  'use strict';
  var PERSISTENT = '/persistent';

  var storage = {
    loaded: false,   // the saved files have been read back from IndexedDB
    dirty: false,    // a saved file changed since the last write-through
    syncing: false,
    syncs: 0,        // write-throughs that succeeded
    failures: 0,     // loads or write-throughs that failed
    lastError: null,
    loadFailed: false,  // the saved files could not be read: nothing is written back this visit
    untold: false,      // a failure the game has not heard of yet
  };
  Module['tangramStorage'] = storage;

  // A failed load or save goes to the log and to the page, never silently.
  function report(what, err) {
    storage.failures++;
    var reason = (err && (err.message || err.name)) || String(err);
    storage.lastError = what + ': ' + reason;
    (Module['printErr'] || console.error)('storage: ' + (what === 'load'
      ? 'the saved progress could not be read from the browser storage: '
      : 'the progress could not be saved in the browser storage: ') + reason);
    if (Module['onStorageError']) Module['onStorageError'](what, reason);
    // The game shows its own notice (once per visit), told between two of its frames.
    storage.untold = true;
  }

  function underPersistent(path) {
    return typeof path === 'string' &&
      (path === PERSISTENT || path.indexOf(PERSISTENT + '/') === 0);
  }

  // Every change to a file under the persistent folder marks the storage dirty; the end of the
  // frame writes the frame's changes through in one batch.
  function watchChanges() {
    function wrap(name, pathOf) {
      var original = FS[name];
      FS[name] = function () {
        var result = original.apply(this, arguments);
        if (pathOf.apply(null, arguments)) storage.dirty = true;
        return result;
      };
    }
    var byPath = function (path) { return underPersistent(path); };
    wrap('write', function (stream) { return stream && underPersistent(stream.path); });
    wrap('rename', function (from, to) { return underPersistent(from) || underPersistent(to); });
    wrap('unlink', byPath);
    wrap('rmdir', byPath);
    wrap('mkdir', byPath);
    wrap('truncate', function (path) { return typeof path !== 'string' || underPersistent(path); });
    wrap('ftruncate', function () { return true; });
  }

  function sync() {
    if (!storage.loaded || !storage.dirty || storage.syncing || storage.loadFailed) return;
    storage.dirty = false;
    storage.syncing = true;
    FS.syncfs(false, function (err) {
      storage.syncing = false;
      if (err) {
        report('save', err);
        // Tried again a little later, or with the next change, whichever comes first.
        setTimeout(function () { storage.dirty = true; }, 5000);
      } else {
        storage.syncs++;
        if (Module['onStorageSaved']) Module['onStorageSaved']();
      }
    });
  }
  Module['tangramSyncStorage'] = sync;

  // The streaming assets (content bundles and area files) are not part of tangram.data: the
  // first screens do not need them, so they are fetched once the game runs (the splash scene's
  // wait covers them), written into the data folder, and the game is told
  // (Module.tangramContentReady, read by eng::StreamingAssets). A failed fetch is reported
  // and tried again.
  var content = { ready: false, bytes: 0, files: 0, failures: 0, readyMs: 0 };
  Module['tangramContent'] = content;
  var STREAMING = '/data/StreamingAssets/';

  function fetchBytes(url) {
    return fetch(url).then(function (r) {
      if (!r.ok) throw new Error(url + ': status ' + r.status);
      return r.arrayBuffer();
    });
  }

  function fetchContent() {
    fetch('content.json').then(function (r) {
      if (!r.ok) throw new Error('content.json: status ' + r.status);
      return r.json();
    }).then(function (list) {
      return Promise.all(list.files.map(function (f) {
        if (!/^[A-Za-z0-9_.-]+(\/[A-Za-z0-9_.-]+)*$/.test(f.path) || /(^|\/)\.\.?(\/|$)/.test(f.path))
          throw new Error('content.json names an odd file: ' + f.path);
        return fetchBytes('content/' + f.path).then(function (buffer) {
          var path = STREAMING + f.path;
          FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
          FS.writeFile(path, new Uint8Array(buffer));
          content.bytes += buffer.byteLength;
          content.files++;
        });
      }));
    }).then(function () {
      content.ready = true;
      content.readyMs = performance.now();
      Module['tangramContentReady'] = true;
      if (Module['onContentReady']) Module['onContentReady']();
    }).catch(function (err) {
      content.failures++;
      var reason = (err && err.message) || String(err);
      (Module['printErr'] || console.error)('content: the puzzles could not be fetched: ' + reason);
      if (Module['onContentError']) Module['onContentError'](reason);
      setTimeout(fetchContent, 3000);
    });
  }

  // What one pass of the game's loop costs, for the browser test's measurements.
  var work = { frames: 0, ms: 0, maxMs: 0 };
  Module['tangramFrameWork'] = work;
  var passStart = 0;
  Module['preMainLoop'] = function () { passStart = performance.now(); };
  Module['postMainLoop'] = function () {
    var ms = performance.now() - passStart;
    work.frames++;
    work.ms += ms;
    if (ms > work.maxMs) work.maxMs = ms;
  };

  var started = false;
  Module['tangramFrameDone'] = function (frames) {
    if (!started) {
      started = true;
      Module['tangramStarted'] = performance.now();
      if (Module['onGameStarted']) Module['onGameStarted']();
      fetchContent();
    }
    Module['tangramFrames'] = frames;
    if (storage.untold && Module['_tangram_storage_failed']) {
      storage.untold = false;
      Module['_tangram_storage_failed']();
    }
    sync();
  };

  // A tab being hidden or closed may not run another frame.
  addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') sync();
  });
  addEventListener('pagehide', sync);

  // Browsers keep sound off until the player touches the page.
  function resumeAudio() {
    var sdl = Module['SDL2'];
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
    if (ctx && ctx.state !== 'suspended') {
      ['touchend', 'pointerup', 'mouseup', 'keydown'].forEach(function (type) {
        removeEventListener(type, resumeAudio, true);
      });
    }
  }
  ['touchend', 'pointerup', 'mouseup', 'keydown'].forEach(function (type) {
    addEventListener(type, resumeAudio, true);
  });

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    ENV['TANGRAM_DATA_DIR'] = '/data';
    ENV['TANGRAM_PERSISTENT_DIR'] = PERSISTENT;
    FS.mkdir(PERSISTENT);
    FS.mount(IDBFS, {}, PERSISTENT);
    watchChanges();
    addRunDependency('tangram-storage');
    FS.syncfs(true, function (err) {
      // Without the browser storage the game still runs, keeping progress for this visit. A
      // write-through would make the browser's storage match this visit's files and so delete
      // the saved ones that could not be read: nothing is written back until a reload reads
      // them.
      if (err) {
        storage.loadFailed = true;
        report('load', err);
      }
      storage.loaded = true;
      storage.dirty = false;
      removeRunDependency('tangram-storage');
    });
  });
})();
