// Runs inside the game's script, before main(): the stored progress lives in
// the browser's IndexedDB, mounted where SDL keeps the preference folder, and
// read in before the game starts.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = "/libsdl/Snowfront/Snowfront";
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency("stored progress");
  FS.syncfs(true, function (error) {
    // A browser that keeps nothing (a private window) still plays, for this visit.
    if (error) err("the stored progress cannot be read: " + error);
    removeRunDependency("stored progress");
  });
});

// After each save: one push at a time, and one more if saves came meanwhile.
(function () {
  var pushing = false;
  var again = false;
  // Whether a save is still on its way to the browser's storage.
  Module.storagePending = function () {
    return pushing || again;
  };
  Module.flushStorage = function () {
    if (pushing) {
      again = true;
      return;
    }
    pushing = true;
    FS.syncfs(false, function (error) {
      if (error) err("the progress could not be stored: " + error);
      pushing = false;
      if (again) {
        again = false;
        Module.flushStorage();
      }
    });
  };
})();
