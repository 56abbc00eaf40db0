// The page around the game: loading bar, the turn card, first-tap full screen and sound,
// pausing on a hidden tab, saves on leaving, the storage notice, and hooks for the tests.
"use strict";
(function () {
  var $ = function (id) { return document.getElementById(id); };
  var params = new URLSearchParams(location.search);
  var started = false;

  function call(name, ret, types, args) {
    return Module.calledRun ? Module.ccall(name, ret, types || [], args || []) : null;
  }

  function notice(text) {
    var n = $("notice");
    n.textContent = text;
    n.style.display = "block";
    setTimeout(function () { n.style.display = "none"; }, 8000);
  }

  function portrait() { return window.matchMedia("(orientation: portrait)").matches; }
  // The game runs while the page is seen and held the right way up.
  function updateFocus() {
    if (started) call("mw_focus", null, ["number"], [document.hidden || portrait() ? 0 : 1]);
  }

  function save() { if (started && Module.mwSaves) Module.mwSaves.request(); }

  window.Module = {
    canvas: $("canvas"),
    mwArgs: params.getAll("arg"),
    print: function (t) { console.log(t); },
    printErr: function (t) { console.log(t); },
    setStatus: function (text) {
      // "Downloading data... (12/345)" while the content pack comes.
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) $("loading").querySelector(".fill").style.width = (100 * m[1] / m[2]).toFixed(1) + "%";
      if (text) $("loading").querySelector(".status").textContent = text.replace(/\s*\(.*\)$/, "…");
    },
    onRuntimeInitialized: function () {
      started = true;
      $("loading").style.display = "none";
      document.body.classList.add("playing");
      if (Module.mwStorageRefused)
        notice("This browser keeps no saved data here (private browsing?): progress will not be kept.");
      updateFocus();
    },
    onAbort: function (what) {
      var e = $("error");
      e.textContent = "Marlowind stopped: " + what;
      e.style.display = "flex";
    },
  };

  // Browsers hold sound back until the player touches the page; the first tap also asks for
  // full screen and a landscape lock where the browser allows them.
  function firstTap() {
    window.removeEventListener("pointerdown", firstTap, true);
    window.removeEventListener("keydown", firstTap, true);
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
    if (params.has("nofullscreen")) return;
    var el = document.documentElement;
    if (el.requestFullscreen && !document.fullscreenElement)
      el.requestFullscreen({ navigationUI: "hide" }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
      }).catch(function () {});
  }
  window.addEventListener("pointerdown", firstTap, true);
  window.addEventListener("keydown", firstTap, true);
  // Sound that was started before the first tap starts with it.
  window.addEventListener("pointerdown", function () {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  }, true);

  document.addEventListener("visibilitychange", function () {
    updateFocus();
    if (document.hidden) save();  // a hidden tab may be discarded without another word
  });
  window.addEventListener("pagehide", save);
  window.matchMedia("(orientation: portrait)").addEventListener("change", updateFocus);

  // Hooks for the browser tests: the same JSON as --dump, prefs, the scene's name.
  window.mw = {
    ready: function () { return started; },
    dump: function () { return JSON.parse(call("mw_dump", "string")); },
    pref: function (key) { return call("mw_pref_int", "number", ["string"], [key]); },
    scene: function () { return call("mw_scene", "string"); },
    saves: function () { return Module.mwSaves; },
    storageRefused: function () { return Module.mwStorageRefused || null; },
  };

  if ("serviceWorker" in navigator && !params.has("nosw"))
    navigator.serviceWorker.register("sw.js").catch(function (e) { console.log("no offline cache: " + e); });
})();
