// The lookbook's folder in the browser: /lookbook in the virtual file
// system, kept in the site's IndexedDB (emscripten's IDBFS). The game writes
// its looks there as the desktop writes its folder (one picture, its grid
// picture and one small description file per look); before the game starts
// the folder is filled from IndexedDB, and after each keep or removal the
// game pushes the folder back (WebLookbook.cpp). A push is one IndexedDB
// transaction: a refused quota stores none of it, and the older looks stay.
(function () {
  var folder = '/lookbook';
  var lookbook = Module.shaadiLookbook = {folder: folder, opened: false, problem: ''};
  var pushing = false;
  var waiting = [];  // the game's tickets for the next push

  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    try {
      FS.mkdir(folder);
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      lookbook.problem = String(e && e.message || e);
      return;
    }
    addRunDependency('shaadi-lookbook');
    FS.syncfs(true, function (error) {
      if (error) lookbook.problem = String(error && error.message || error);
      else lookbook.opened = true;
      removeRunDependency('shaadi-lookbook');
    });
  });

  // One push at a time: tickets that come meanwhile go with the next one,
  // which takes what the folder holds by then.
  function push() {
    pushing = true;
    var tickets = waiting;
    waiting = [];
    FS.syncfs(false, function (error) {
      pushing = false;
      if (error) lookbook.problem = String(error && error.message || error);
      tickets.forEach(function (ticket) { Module._shaadi_lookbook_stored(ticket, error ? 0 : 1); });
      if (waiting.length) push();
    });
  }
  lookbook.push = function (ticket) {
    waiting.push(ticket);
    if (!pushing) push();
  };
})();
