// Runs in the page before the game's main(): the URL's query keys become its
// options and its data folder is kept in the browser's storage. (Sound starts at
// the first touch, click or key, as browsers require: SDL's audio hands its
// context to emscripten's autoResumeAudioContext, linked in by WebPage.cmake.)

// ?scene=GamePlay&seed=3&autopilot&set=Level=4 gives
// play --scene GamePlay --seed 3 --autopilot --set Level=4: one key per option,
// a key without a value is a switch. The data folder is /data unless given.
Module['arguments'] = (function (search) {
  var args = ['play'];
  new URLSearchParams(search).forEach(function (value, key) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  if (args.indexOf('--data-dir') < 0) args.push('--data-dir', '/data');
  return args;
})(location.search);

// /data lives in IndexedDB: loaded before main() starts, copied back after every
// settings write (the game calls Module.persistStorage), one copy at a time.
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('storage');
  FS.syncfs(true, function (error) {
    if (error) console.error('sinkhole: the stored settings could not be read: ' + error);
    removeRunDependency('storage');
  });
}]);

Module['persistStorage'] = (function () {
  var busy = false, again = false;
  function persist() {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      if (error) console.error('sinkhole: the settings could not be stored in the browser: ' + error);
      if (again) { again = false; persist(); }
    });
  }
  return persist;
})();

// The pictures of ?screenshot=FILE@SECONDS are written inside the page; when the run
// ends each is printed as "screenshot FILE BASE64-PNG", for tools that read the page.
function printScreenshots() {
  var args = Module['arguments'];
  for (var i = 0; i + 1 < args.length; ++i) {
    if (args[i] !== '--screenshot') continue;
    var file = args[i + 1].slice(0, args[i + 1].lastIndexOf('@'));
    try {
      var bytes = FS.readFile(file), text = '';
      for (var j = 0; j < bytes.length; j += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(j, j + 0x8000));
      Module['print']('screenshot ' + file + ' ' + btoa(text));
    } catch (e) {
      Module['printErr']('screenshot ' + file + ': not written');
    }
  }
}

// How long frames take in this browser: the time from the first frame's start to the
// last one's, over the frames between (with virtual time, as in tests, it is not real).
var frameCount = 0, firstFrameStart = 0, lastFrameStart = 0;
Module['preMainLoop'] = function () {
  lastFrameStart = performance.now();
  if (frameCount++ === 0) firstFrameStart = lastFrameStart;
};
function printFrameTime() {
  if (frameCount < 2) return;
  var ms = (lastFrameStart - firstFrameStart) / (frameCount - 1);
  Module['print']('frame time: ' + ms.toFixed(1) + ' ms a frame over ' + frameCount + ' frames');
}

// The game calls this when its run ends (the window closed or --seconds passed).
var pageGameEnd = Module['onGameEnd'];
Module['onGameEnd'] = function (status) {
  printFrameTime();
  printScreenshots();
  if (pageGameEnd) pageGameEnd(status);
};
