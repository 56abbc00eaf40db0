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
const GULL = "PlayerRig/germanshepherds";
const STICK = "Canvas/Joystick";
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
  // What WebGL refuses shows only as a console warning.
  page.glErrors = [];
  page.on("console", (m) => { if (/GL_INVALID|WebGL: INVALID/.test(m.text())) page.glErrors.push(m.text()); });
  await page.goto(url);
  await ready(page);
  return page;
}

const pref = (page, key) => page.evaluate((k) => mw.pref(k), key);

// A wait that fails saying what it waited for, with a picture of the page then.
async function until(page, what, wait) {
  try {
    return await wait();
  } catch (e) {
    await page.screenshot({ path: path.join(SHOTS, "failed.png") }).catch(() => {});
    throw new Error(`waiting for ${what} (page at build/web-test/failed.png): ${e.message.split("\n")[0]}`);
  }
}

async function waitScene(page, name, timeout = 30000) {
  await until(page, "scene " + name, () => page.waitForFunction((n) => mw.scene() === n, name, { timeout }));
}

// The object's middle in CSS pixels, once it is shown.
async function spot(page, objectPath, timeout = 30000) {
  const handle = await until(page, objectPath, () => page.waitForFunction((p) => {
    const r = JSON.parse(Module.ccall("mw_rect", "string", ["string"], [p]));
    if (!r.active) return null;
    const c = document.getElementById("canvas");
    const k = c.width / c.clientWidth;
    return { x: (r.x + r.w / 2) / k, y: (c.height - (r.y + r.h / 2)) / k };
  }, objectPath, { timeout, polling: 100 }));
  return handle.jsonValue();
}

// The phone's glass: fingers put down, moved and lifted through Chromium's touch events, as
// a screen sends them. A start or a move names every finger down, so two can be held at once;
// an end names the fingers lifted.
class Glass {
  constructor(page) { this.page = page; this.down = new Map(); this.next = 1; }
  async send(type, ids) {
    if (!this.cdp) this.cdp = await this.page.context().newCDPSession(this.page);
    const touchPoints = ids.map((id) => ({ x: this.down.get(id).x, y: this.down.get(id).y, id }));
    await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  }
  async put(p) {
    const id = this.next++;
    this.down.set(id, p);
    await this.send("touchStart", [...this.down.keys()]);
    return id;
  }
  async move(id, p) {
    this.down.set(id, p);
    await this.send("touchMove", [...this.down.keys()]);
  }
  async lift(id) {
    await this.send("touchEnd", [id]);
    this.down.delete(id);
  }
  // The game has drawn a frame with as many fingers down as the glass has.
  async seen() {
    const n = this.down.size;
    await until(this.page, `the game to see ${n} finger(s) down`, () => this.page.waitForFunction(
      (k) => JSON.parse(Module.ccall("mw_pointer", "string", [], [])).touches === k, n, { timeout: 10000, polling: 20 }));
  }
  // Down until the game has seen it (and `holdMs` more), then up until it has seen that: a
  // tap within one slow frame would be no press at all.
  async tap(p, holdMs = 0) {
    const id = await this.put(p);
    await this.seen();
    if (holdMs) await this.page.waitForTimeout(holdMs);
    await this.lift(id);
    await this.seen();
  }
  async close() { if (this.cdp) await this.cdp.detach(); this.cdp = null; }
}

async function tap(page, objectPath, timeout) {
  const p = await spot(page, objectPath, timeout);
  const glass = new Glass(page);
  await glass.tap(p);
  await glass.close();
}

const object = (page, objectPath) =>
  page.evaluate((p) => JSON.parse(Module.ccall("mw_object", "string", ["string"], [p])), objectPath);

// The movement stick's middle and reach in CSS pixels.
async function stickOf(page) {
  const c = await spot(page, STICK);
  const r = await page.evaluate((p) => {
    const rect = JSON.parse(Module.ccall("mw_rect", "string", ["string"], [p]));
    const canvas = document.getElementById("canvas");
    return Math.min(rect.w, rect.h) / 2 / (canvas.width / canvas.clientWidth);
  }, STICK);
  return { c, r };
}

// Where the thumb sits on the stick for a turn (x) and a push forward (y), each -1..1.
const onStick = (stick, x, y) => ({ x: stick.c.x + x * stick.r * 0.9, y: stick.c.y - y * stick.r * 0.9 });

// Walks the gull to a place on the ground with a thumb on the stick, one correction per frame
// the game draws (a slow software-drawn frame may last a third of a second): turn towards it,
// push on when facing it, gently near it; with `showing`, until that control shows. Resolves
// with the thumb still down (its id) when `keep`, so another finger can play while it holds.
async function walkTo(page, glass, goal, { reach = 0.6, showing = null, timeout = 30000, keep = false } = {}) {
  const stick = await stickOf(page);
  const thumb = await glass.put(stick.c);
  const until = Date.now() + timeout;
  let seen = -1;
  for (;;) {
    const g = await object(page, GULL);
    if (g.frame === seen) {
      await page.waitForTimeout(15);
      continue;
    }
    seen = g.frame;
    const dx = goal[0] - g.pos[0], dz = goal[2] - g.pos[2];
    const flat = Math.hypot(dx, dz);
    // A player walks on until the control the place brings shows.
    if (showing ? (await object(page, showing)).active : flat <= reach) break;
    if (Date.now() > until) {
      await glass.lift(thumb);
      await page.screenshot({ path: path.join(SHOTS, "failed.png") });
      assert.fail(`the gull did not reach [${goal}] by touch: at [${g.pos.map((v) => v.toFixed(1))}], ${flat.toFixed(1)} m short`);
    }
    const err = ((Math.atan2(dx, dz) - Math.atan2(g.fwd[0], g.fwd[2])) * 180 / Math.PI + 540) % 360 - 180;
    // The stick's answer shows a frame or two late: small gains keep the gull from swinging.
    const turn = Math.max(-1, Math.min(1, err / 60));
    const near = flat < 3;
    const push = flat < 0.3 ? 0 : Math.abs(err) < (near ? 12 : 35) ? (near ? 0.25 : Math.min(1, flat / 4)) : 0;
    await glass.move(thumb, onStick(stick, turn, push));
  }
  await glass.move(thumb, stick.c);
  if (keep) return thumb;
  await glass.lift(thumb);
  return null;
}

// Every write so far is kept: the store has committed it, and IndexedDB has taken every save
// asked for since.
const allKept = () => {
  const s = mw.saves();
  return Module.ccall("mw_unsaved", "number", [], []) === 0 && s.saved === s.requested && !s.busy;
};
async function savesKept(page) {
  await until(page, "the saves to be kept", () => page.waitForFunction(allKept, null, { timeout: 10000, polling: 20 }));
}

// The first start's intro plays over the policy for its first seconds and takes the taps
// meant for what lies under it, as it should: a finger waits for it to end.
async function introOver(page) {
  await page.waitForFunction(() => !JSON.parse(Module.ccall("mw_rect", "string", ["string"], ["IntroCanvas"])).active,
                             null, { timeout: 30000, polling: 100 });
}

// The first start's road, all by touch: the policy, the name, the menu, a mode, the map.
async function firstStartToMap(page) {
  await waitScene(page, "MainMenu");
  assert.equal(await pref(page, "PrivacyPolicy"), 0);
  await introOver(page);
  await tap(page, "PolicyCanvas/Accept");
  await page.waitForFunction(() => mw.pref("PrivacyPolicy") === 1, null, { timeout: 5000 });

  await tap(page, "MainCanvas/NamePanel/Field", 30000);
  for (let i = 0; i < 12; i++) await page.keyboard.press("Backspace");
  await page.keyboard.type("Gull");
  await page.waitForFunction(() => JSON.parse(Module.ccall("mw_object", "string", ["string"], ["MainCanvas/NamePanel/Field/Text"])).text === "Gull",
                             null, { timeout: 5000 }).catch(() => {});
  assert.equal((await object(page, "MainCanvas/NamePanel/Field/Text")).text, "Gull", "the name as typed");
  await tap(page, "MainCanvas/NamePanel/Confirm");
  await page.waitForFunction(() => mw.pref("NameAdded") === 1, null, { timeout: 5000 });
  await tap(page, "TutorialCanvas/Done", 30000);
  await spot(page, "MainCanvas/Play");
  await page.screenshot({ path: path.join(SHOTS, "menu.png") });
  await toMap(page);
  const locked = async (n) => (await object(page, `Canvas/Nest/Buttons/Level${n}/LockFace`)).active;
  assert.deepEqual([await locked(0), await locked(1)], [false, true], "a first start opens only level 0");
}

// From the menu through the wardrobe to the level map.
async function toMap(page) {
  await tap(page, "MainCanvas/Nest");
  await tap(page, "MainCanvas/Play");
  await waitScene(page, "InAppPurchase");
  await tap(page, "Canvas/Skin/Play");
  await waitScene(page, "CrazyLevelScene");
  await spot(page, "Canvas/Nest/Buttons/Level0");
}

// The play scene's first tutorial: walk, take off, climb, land.
async function playTutorial(page, glass) {
  await spot(page, "Canvas/Tutorial/Walk/Ok", 60000);
  const stick = await stickOf(page);
  const thumb = await glass.put(stick.c);
  await glass.move(thumb, onStick(stick, 0, 0.5));
  await page.waitForTimeout(500);
  await glass.lift(thumb);
  await tap(page, "Canvas/Tutorial/Walk/Ok");
  await tap(page, "Canvas/Tutorial/TakeOff/TakeOffButton", 5000);
  await spot(page, "Canvas/Tutorial/Climb", 5000);
  const before = (await object(page, GULL)).pos[1];
  await glass.tap(await spot(page, "Canvas/Tutorial/Climb/ClimbButton"), 600);
  assert.ok((await object(page, GULL)).pos[1] > before + 0.5, "holding Up climbed");
  await tap(page, "Canvas/Tutorial/Land/LandButton", 5000);
  await page.waitForFunction(() => mw.pref("Tutorial") === 1, null, { timeout: 10000 });
}

test("a first start won by touch: level 0's coins and the map's progress survive a reload", async () => {
  const server = await serve();
  const context = await browser.newContext(PHONE);
  try {
    const page = await open(context, server.url + "?nosw");
    await firstStartToMap(page);
    await tap(page, "Canvas/Nest/Buttons/Level0");
    await waitScene(page, "MainScene", 60000);
    const glass = new Glass(page);
    await playTutorial(page, glass);

    // The start box, and the house advert its OK may bring.
    await spot(page, "Canvas/infoBox/infoBoxOk", 10000);
    await page.waitForTimeout(1500);
    await tap(page, "Canvas/infoBox/infoBoxOk");
    await page.waitForTimeout(500);
    if ((await object(page, "HouseAdvert")).active) await tap(page, "HouseAdvert/Close");

    // The six worms over the cliff top, walked to with the stick round the bushes (the desktop
    // route's way points) and each eaten with Eat.
    const route = [[[-86, 18.8, -17], true], [[-92, 18.8, -19]], [[-96, 18.8, -9]], [[-99.5, 18.8, -5.5], true],
                   [[-105, 18.8, -8]], [[-106, 18.8, -15], true], [[-104, 18.8, -62], true], [[-91, 18.8, -46.5], true]];
    for (const [to, eat] of route) {
      if (!eat) {
        await walkTo(page, glass, to, { reach: 1.5, timeout: 60000 });
        continue;
      }
      // On a slow, busy machine a long frame can carry the gull past the worm as the thumb
      // lifts: a player walks back to it.
      for (let tries = 1; ; tries++) {
        await walkTo(page, glass, to, { showing: "Canvas/Eat_Button", timeout: 90000 });
        await page.waitForTimeout(300);
        if ((await object(page, "Canvas/Eat_Button")).active || tries === 3) break;
      }
      await tap(page, "Canvas/Eat_Button");
      await page.waitForTimeout(1500);
    }
    // The last one eaten with the thumb still turning the gull on the stick: two fingers at once.
    const thumb = await walkTo(page, glass, [-70.5, 18.8, -33], { showing: "Canvas/Eat_Button", keep: true, timeout: 90000 });
    const stick = await stickOf(page);
    const eat = await spot(page, "Canvas/Eat_Button", 5000);
    await glass.move(thumb, onStick(stick, 0.6, 0));
    const facing = (await object(page, GULL)).fwd;
    const finger = await glass.put(eat);
    await glass.seen(); // the stick and the button held at once
    await glass.lift(finger);
    await glass.seen(); // the thumb stays on the stick
    await page.waitForTimeout(300);
    const turned = (await object(page, GULL)).fwd;
    assert.ok(Math.abs(turned[0] - facing[0]) + Math.abs(turned[2] - facing[2]) > 0.05, "the stick kept turning the gull");
    await glass.lift(thumb);

    await spot(page, "Canvas/successBox", 15000);
    assert.equal(await pref(page, "TotalScore"), 100);
    assert.match((await object(page, "Canvas/successBox/Line")).text, /\+100 coins/);
    await page.screenshot({ path: path.join(SHOTS, "won.png") });
    await tap(page, "Canvas/successBox/Next");
    await waitScene(page, "CrazyLevelScene");
    assert.equal(await pref(page, "CurrentNestMode"), 1, "the map opened the next level");
    assert.deepEqual(page.glErrors, [], "WebGL took every draw of the menu and the level");
    await glass.close();
    await savesKept(page);

    await page.reload();
    await ready(page);
    await waitScene(page, "MainMenu");
    await spot(page, "MainCanvas/Play");
    assert.equal(await pref(page, "TotalScore"), 100, "the coins came back");
    assert.equal((await object(page, "MainCanvas/Wallet/Amount")).text, "100", "the menu shows them");
    assert.equal(await pref(page, "NameAdded"), 1, "the name came back");
    await toMap(page);
    assert.equal((await object(page, "Canvas/Nest/Buttons/Level1/LockFace")).active, false, "level 1 is still open");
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

// Two writes close together (the game's file times have whole seconds only), each kept, and
// then a third whose save is still in IndexedDB when the tab closes: the browser drops that
// unfinished transaction, and the two kept writes must come back.
test("closed in the middle of a save, the page keeps every write it had acknowledged", async () => {
  const server = await serve();
  const context = await browser.newContext(PHONE);
  try {
    let kept = 0;
    for (let round = 1; round <= 2; round++) {
      const page = await open(context, server.url + "?nosw");
      const got = await pref(page, "TotalScore");
      assert.ok(got >= kept, `round ${round}: the coins kept before the close came back (${got})`);
      kept = round * 1000;
      for (const v of [kept - 1, kept]) {
        await page.evaluate((x) => Module.ccall("mw_set_pref_int", null, ["string", "number"], ["TotalScore", x]), v);
        await savesKept(page);
      }
      // The next write's save stalls after its first record reaches IndexedDB, and the tab is
      // closed then: the browser drops the unfinished transaction.
      const stalled = page.waitForEvent("console", { predicate: (m) => m.text() === "save stalled", timeout: 20000 });
      await page.evaluate((v) => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
          const request = put.apply(this, args);
          console.log("save stalled");
          for (const end = Date.now() + 5000; Date.now() < end;);
          return request;
        };
        Module.ccall("mw_set_pref_int", null, ["string", "number"], ["TotalScore", v]);
      }, kept + 1);
      await stalled;
      await page.close();
    }
    const page = await open(context, server.url + "?nosw");
    const coins = await pref(page, "TotalScore");
    assert.ok(coins === kept || coins === kept + 1, `the last kept write came back whole (${coins})`);
    await waitScene(page, "MainMenu");
  } finally {
    await context.close();
    await server.stop();
  }
});

test("the fun mode's eat activity plays, and a screenshot shared comes as a download", async () => {
  const server = await serve();
  const context = await browser.newContext({ ...PHONE, acceptDownloads: true });
  try {
    const page = await open(context, server.url + "?nosw");
    // A returning player's install: the menu opens on its buttons.
    for (const key of ["PrivacyPolicy", "NameAdded", "Tutorial"])
      await page.evaluate((k) => Module.ccall("mw_set_pref_int", null, ["string", "number"], [k, 1]), key);
    await waitScene(page, "MainMenu");
    await tap(page, "MainCanvas/FunMode", 30000);
    await tap(page, "FunCanvas/Bar/Activities/Eat");
    const worm = "FunWorld/FunActivities/Worm";
    await until(page, "the worm", () => page.waitForFunction((w) =>
      JSON.parse(Module.ccall("mw_object", "string", ["string"], [w])).active, worm, { timeout: 5000 }));
    assert.equal((await object(page, "FunCanvas/Bar/Activities")).active, false, "the bar hides while the gull eats");
    await until(page, "the worm eaten", () => page.waitForFunction((w) =>
      !JSON.parse(Module.ccall("mw_object", "string", ["string"], [w])).active, worm, { timeout: 15000 }));
    await spot(page, "FunCanvas/Bar/Activities/Eat", 5000);

    await tap(page, "FunExtras/Panel/Buttons/Photo");
    const share = await spot(page, "FunExtras/Panel/PhotoPanel/Share", 10000);
    const download = page.waitForEvent("download", { timeout: 15000 });
    const glass = new Glass(page);
    await glass.tap(share);
    await glass.close();
    const file = await download;
    assert.match(file.suggestedFilename(), /^Marlowind_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.png$/);
    const png = fs.readFileSync(await file.path());
    assert.equal(png.subarray(1, 4).toString(), "PNG");
    // The whole screen, at the device's pixels.
    const size = [png.readUInt32BE(16), png.readUInt32BE(20)];
    assert.deepEqual(size, await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]));
  } finally {
    await context.close();
    await server.stop();
  }
});

test("on Auto, frames the browser holds back bring the render scale down", async () => {
  const server = await serve();
  const context = await browser.newContext(PHONE);
  try {
    const page = await open(context, server.url + "?nosw");
    await waitScene(page, "MainMenu");
    const render = () => page.evaluate(() => JSON.parse(Module.ccall("mw_render", "string", [], [])));
    const auto = () => page.evaluate(() => Module.ccall("mw_set_setting", "number", ["string", "number"], ["renderScale", 45]));
    assert.equal(await auto(), 1);
    await page.waitForFunction(() => JSON.parse(Module.ccall("mw_render", "string", [], [])).auto === true);
    // A GPU that falls behind: the browser gives the page a frame only every 70 ms, however
    // quickly the page's own work is done.
    await page.evaluate(() => {
      const raf = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (f) => setTimeout(() => raf(f), 70);
    });
    await until(page, "the render scale to come down", () => page.waitForFunction(
      () => JSON.parse(Module.ccall("mw_render", "string", [], [])).scale < 100, null, { timeout: 20000, polling: 100 }));
    const { scale } = await render();
    // At a quarter of the frame rate, about half the pixels on each side.
    assert.ok(scale >= 50 && scale <= 60, `the scale aimed at the frame rate (${scale} %)`);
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
