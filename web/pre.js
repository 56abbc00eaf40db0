// Runs inside the page's program before main(): the saved game lives in IndexedDB, mounted
// at /data and loaded before the game opens its store. FS.syncfs(true) loads from IndexedDB,
// FS.syncfs(false) saves to it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  var saveRoot = FS.mount(IDBFS, {}, "/data");
  // Every write into the save folder is counted here. A file's time as the game sees it
  // has whole seconds only, so two commits in one second could not be told apart; and IDBFS
  // skips a file whose time (in ms) matches what it stored, so each write gets a time of its
  // own, later than any before it, or a commit landing in the millisecond of a save's read
  // would never be carried.
  var fileOps = MEMFS.ops_table.file.stream;
  var write = fileOps.write;
  fileOps.write = function (stream) {
    var n = write.apply(this, arguments);
    if (n > 0 && stream.node.mount === saveRoot.mount) Module.mwSaves.wrote(stream.node);
    return n;
  };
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
  writes: 0, // into the save folder, so far
  asked: 0, // of those, the writes a save has been asked for
  lastTime: 0,
  requested: 0,
  started: 0,
  saved: 0,
  busy: false,
  failed: null,
  wrote: function (node) {
    this.writes++;
    var now = Date.now();
    this.lastTime = node.timestamp = now > this.lastTime ? now : this.lastTime + 1;
  },
  request: function () {
    this.asked = this.writes;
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
