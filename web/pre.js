// Runs inside the page's program before main(): the saved game lives in IndexedDB, mounted
// at /data and loaded before the game opens its store. FS.syncfs(true) loads from IndexedDB,
// FS.syncfs(false) saves to it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("saves");
  FS.syncfs(true, function (err) {
    if (err) {
      // Private browsing or storage refused: the game plays on, keeping nothing.
      Module.mwStorageRefused = String(err && err.message ? err.message : err);
    }
    removeRunDependency("saves");
  });
  if (Module.mwArgs) ENV.MW_ARGS = Module.mwArgs.join("\n");
});

// One save to IndexedDB at a time; a request during a save queues one more after it. A write
// counts as kept once the save that started after it has finished (`saved` reaches it).
Module.mwSaves = {
  requested: 0,
  started: 0,
  saved: 0,
  busy: false,
  failed: null,
  request: function () {
    this.requested++;
    this.pump();
  },
  pump: function () {
    if (this.busy || this.started === this.requested || Module.mwStorageRefused) return;
    var self = this;
    var upTo = this.requested;
    this.busy = true;
    this.started = upTo;
    FS.syncfs(false, function (err) {
      self.busy = false;
      if (err) self.failed = String(err);
      else self.saved = upTo;
      if (Module.onSaved) Module.onSaved(self);
      self.pump();
    });
  },
};
