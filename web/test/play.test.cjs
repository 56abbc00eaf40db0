// The web page in a real headless Chromium, held like a phone in landscape and played with
// touch alone. Each test starts from an empty browser profile and a server of its own.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync, spawn } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");

const ROOT = path.resolve(__dirname, "../..");
const SHOTS = path.join(ROOT, "build/web-test");
const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
let browser;

// Serves build/web on a free loopback port; resolves to { url, stop }.
function serve() {
  return new Promise((resolve, reject) => {
    const p = spawn("python3", [path.join(ROOT, "web/serve.py"), path.join(ROOT, "build/web"), "--port", "0"]);
    p.stdout.on("data", (d) => {
      const m = /serving (\S+)/.exec(String(d));
      const gone = new Promise((r) => p.once("exit", r));
      if (m) resolve({ url: m[1], stop: () => { p.kill(); return gone; } });
    });
    p.once("exit", (code) => reject(new Error("server exited " + code)));
  });
}

before(async () => {
  fs.mkdirSync(SHOTS, { recursive: true });
  const exe = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox"); // root has no sandbox
  browser = await chromium.launch({ executablePath: exe, args });
});
after(async () => { if (browser) await browser.close(); });

async function ready(page) {
  await page.waitForFunction(() => window.mw && mw.ready(), null, { timeout: 60000 });
}

async function open(context, url) {
  const page = await context.newPage();
  page.on("pageerror", (e) => console.log("page error: " + e.message));
  await page.goto(url);
  await ready(page);
  return page;
}

const pref = (page, key) => page.evaluate((k) => mw.pref(k), key);

async function waitScene(page, name, timeout = 30000) {
  await page.waitForFunction((n) => mw.scene() === n, name, { timeout });
}

// The object's middle in CSS pixels, once it is shown.
async function spot(page, objectPath, timeout = 30000) {
  const handle = await page.waitForFunction((p) => {
    const r = JSON.parse(Module.ccall("mw_rect", "string", ["string"], [p]));
    if (!r.active) return null;
    const c = document.getElementById("canvas");
    const k = c.width / c.clientWidth;
    return { x: (r.x + r.w / 2) / k, y: (c.height - (r.y + r.h / 2)) / k };
  }, objectPath, { timeout, polling: 100 });
  return handle.jsonValue();
}

// A finger: down, held over a few frames, lifted (a tap inside one frame would be seen as
// no press at all). Chromium's touch events, as a phone's screen sends them.
async function finger(page, points, holdMs = 150) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points });
  await page.waitForTimeout(holdMs);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

async function tap(page, objectPath, timeout) {
  const p = await spot(page, objectPath, timeout);
  await finger(page, [{ x: p.x, y: p.y, id: 1 }]);
}

// Saves count as kept once IndexedDB has taken every write asked for so far.
async function savesKept(page) {
  await page.waitForFunction(() => {
    const s = mw.saves();
    return !s.pending && s.requested > 0 && s.saved === s.requested && !s.busy;
  }, null, { timeout: 10000 });
}

// The first start's intro plays over the policy for its first seconds and takes the taps
// meant for what lies under it, as it should: a finger waits for it to end.
async function introOver(page) {
  await page.waitForFunction(() => !JSON.parse(Module.ccall("mw_rect", "string", ["string"], ["IntroCanvas"])).active,
                             null, { timeout: 30000, polling: 100 });
}

test("a first start by touch reaches the menu, and a reload keeps what it saved", async () => {
  const server = await serve();
  const context = await browser.newContext(PHONE);
  try {
    const page = await open(context, server.url + "?nosw");
    await waitScene(page, "MainMenu");
    assert.equal(await pref(page, "PrivacyPolicy"), 0);
    await introOver(page);
    await tap(page, "PolicyCanvas/Accept");
    await page.waitForFunction(() => mw.pref("PrivacyPolicy") === 1, null, { timeout: 5000 });

    await tap(page, "MainCanvas/NamePanel/Field", 30000);
    for (let i = 0; i < 12; i++) await page.keyboard.press("Backspace");
    await page.keyboard.type("Gull");
    await tap(page, "MainCanvas/NamePanel/Confirm");
    await page.waitForFunction(() => mw.pref("NameAdded") === 1, null, { timeout: 5000 });
    await tap(page, "TutorialCanvas/Done", 30000);
    await spot(page, "MainCanvas/Play");
    await page.screenshot({ path: path.join(SHOTS, "menu.png") });
    await savesKept(page);

    await page.reload();
    await ready(page);
    await waitScene(page, "MainMenu");
    await spot(page, "MainCanvas/Play");
    assert.equal(await pref(page, "PrivacyPolicy"), 1, "the accepted policy came back");
    assert.equal(await pref(page, "NameAdded"), 1, "the name came back");
    const dump = await page.evaluate(() => mw.dump());
    assert.ok(JSON.stringify(dump).includes("MainCanvas"), "the dump hook returns the live scene");
  } finally {
    await context.close();
    await server.stop();
  }
});

test("a write kept by the store is there after a reload and after the tab is closed", async () => {
  const server = await serve();
  const context = await browser.newContext(PHONE);
  try {
    let page = await open(context, server.url + "?nosw");
    await waitScene(page, "MainMenu");
    await page.evaluate(() => Module.ccall("mw_set_pref_int", null, ["string", "number"], ["TotalScore", 250]));
    await savesKept(page);
    await page.reload();
    await ready(page);
    assert.equal(await pref(page, "TotalScore"), 250, "the coins came back after a reload");

    await page.evaluate(() => Module.ccall("mw_set_pref_int", null, ["string", "number"], ["TotalScore", 300]));
    await savesKept(page);
    await page.close(); // the tab closed: no unload handler is waited for
    page = await open(context, server.url + "?nosw");
    assert.equal(await pref(page, "TotalScore"), 300, "the coins came back after closing the tab");
  } finally {
    await context.close();
    await server.stop();
  }
});

test("a phone held upright shows the turn card until it is turned", async () => {
  const server = await serve();
  const context = await browser.newContext({ ...PHONE, viewport: { width: 390, height: 844 } });
  try {
    const page = await open(context, server.url + "?nosw");
    const shown = () => page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");
    assert.equal(await shown(), true);
    assert.match(await page.textContent("#turn"), /Turn your phone/);
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => getComputedStyle(document.getElementById("turn")).display === "none");
    // Turned, the canvas fills the screen at the device's pixel ratio.
    await page.waitForFunction(() => document.getElementById("canvas").width === 1688 &&
                               document.getElementById("canvas").height === 780, null, { timeout: 10000 });
  } finally {
    await context.close();
    await server.stop();
  }
});

test("storage refused: the game says so once and plays on", async () => {
  const server = await serve();
  const context = await browser.newContext(PHONE);
  await context.addInitScript(() => {
    // What private browsing can look like to the page: IndexedDB refuses to open.
    Object.defineProperty(window, "indexedDB", { value: { open() { throw new Error("refused"); } } });
  });
  try {
    const page = await open(context, server.url + "?nosw");
    await page.waitForSelector("#notice", { state: "visible", timeout: 10000 });
    assert.match(await page.textContent("#notice"), /progress will not be kept/);
    await waitScene(page, "MainMenu");
    await spot(page, "PolicyCanvas/Accept");
  } finally {
    await context.close();
    await server.stop();
  }
});

test("after one visit the page plays offline, and Chromium finds it installable", async () => {
  const server = await serve();
  const context = await browser.newContext(PHONE);
  try {
    const page = await open(context, server.url);
    // The worker has filled its cache and controls the page.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
    const manifest = await page.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()));
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.orientation, "landscape");
    assert.deepEqual(manifest.icons.map((i) => i.sizes).sort(), ["192x192", "512x512"]);
    const cdp = await context.newCDPSession(page);
    // A test's browser profile is a throwaway one, which Chromium calls incognito; nothing
    // else may stand in the way.
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    const reasons = installabilityErrors.map((e) => e.errorId).filter((id) => id !== "in-incognito");
    assert.deepEqual(reasons, [], "Chromium's reasons not to install");
    await cdp.detach();

    await server.stop();
    await page.reload();
    await ready(page);
    await waitScene(page, "MainMenu");
    assert.equal(await page.evaluate(() => crossOriginIsolated), true, "offline, the threads still have shared memory");
  } finally {
    await context.close();
    await server.stop();
  }
});
