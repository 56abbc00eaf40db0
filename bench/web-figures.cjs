// Figures of the browser build, beside the desktop build's on the same machine: sizes raw and
// gzip, page load to the first menu frame, frames per second and CPU per frame at 1280x720
// for the menu and a play scene (and that scene on the Auto render scale), and the page's memory
// after them.
//
//   make web && NODE_PATH=<playwright-core's node_modules> node bench/web-figures.cjs [seconds]
//   NODE_PATH=... node bench/web-figures.cjs 10 desktop     (the desktop build's figures only)
//
// (tools/setup-web names the folder in build/web-deps.cmake.) The desktop build (make build)
// runs in its window, paced at 60 frames a second: its CPU per frame is the figure to compare. Both builds draw on software:
// Chromium through SwiftShader, the desktop through Mesa's llvmpipe.
"use strict";
const { execFileSync, spawn, spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { chromium } = require("playwright-core");

const ROOT = path.resolve(__dirname, "..");
const WEB = path.join(ROOT, "build/web");
const SECONDS = Number(process.argv[2] || 10);
const mb = (n) => (n / 1048576).toFixed(2) + " MB";

function sizes() {
  for (const f of ["marlowind.wasm", "marlowind.data", "marlowind.js"]) {
    const raw = fs.readFileSync(path.join(WEB, f));
    console.log(`${f}: ${mb(raw.length)} raw, ${mb(zlib.gzipSync(raw, { level: 9 }).length)} gzip -9`);
  }
}

function serve() {
  return new Promise((resolve) => {
    const p = spawn("python3", [path.join(ROOT, "web/serve.py"), WEB, "--port", "0"]);
    p.stdout.on("data", (d) => {
      const m = /serving (\S+)/.exec(String(d));
      if (m) resolve({ url: m[1], stop: () => p.kill() });
    });
  });
}

// CPU seconds of a process and all its children so far (Linux /proc).
function cpuOfTree(pid) {
  const tick = 100;
  let total = 0;
  const kids = execFileSync("sh", ["-c", `ps -o pid= --ppid ${pid} || true`]).toString().split(/\s+/).filter(Boolean);
  try {
    const f = fs.readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
    total += (Number(f[11]) + Number(f[12])) / tick;
  } catch (e) {}
  for (const k of kids) total += cpuOfTree(Number(k));
  return total;
}

async function measure(page, cdp, browserPid, label) {
  const metric = async () => Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const before = await metric();
  const cpu0 = cpuOfTree(browserPid);
  const frames = await page.evaluate((s) => new Promise((resolve) => {
    let n = 0;
    const end = performance.now() + s * 1000;
    const count = () => (performance.now() < end ? (n++, requestAnimationFrame(count)) : resolve(n));
    requestAnimationFrame(count);
  }), SECONDS);
  const after = await metric();
  const cpu = cpuOfTree(browserPid) - cpu0;
  const main = after.TaskDuration - before.TaskDuration;
  console.log(`browser ${label}: ${(frames / SECONDS).toFixed(1)} fps, main thread ${(1000 * main / frames).toFixed(1)} ms/frame, ` +
              `all Chromium processes ${(1000 * cpu / frames).toFixed(1)} ms CPU/frame`);
}

// The desktop build in its window (SDL's off-screen one without a display), which draws every
// frame as the page does; two runs of different length take the start-up out.
function desktop(label, args) {
  const run = (frames) => {
    const out = spawnSync("/usr/bin/time", ["-f", "%e %U %S", path.join(ROOT, "build/default/marlowind"),
      "--window", "1280x720", "--frames", String(frames), "--data-dir", fs.mkdtempSync(path.join(os.tmpdir(), "mw-bench-")),
      ...args], { stdio: ["ignore", "ignore", "pipe"] }).stderr.toString();
    const [wall, user, sys] = out.trim().split("\n").pop().split(" ").map(Number);
    return { wall, cpu: user + sys };
  };
  const short = run(60), long = run(360);
  const frames = 300, wall = long.wall - short.wall, cpu = long.cpu - short.cpu;
  console.log(`desktop ${label}: ${(frames / wall).toFixed(1)} fps, ${(1000 * cpu / frames).toFixed(1)} ms CPU/frame`);
}

(async () => {
  if (process.argv[3] === "desktop") {
    desktop("menu", ["--scene", "MainMenu"]);
    desktop("play (MainScene)", ["--scene", "MainScene"]);
    return;
  }
  sizes();
  const server = await serve();
  const exe = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await chromium.launch({ executablePath: exe, args });
  // The browser is a child of this process; the page's, GPU and other processes are its own.
  const pid = Number(execFileSync("sh", ["-c", `ps -o pid=,comm= --ppid ${process.pid} | awk '/chrom/ {print $1; exit}'`])
                       .toString().trim());
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable");
    const t0 = Date.now();
    await page.goto(server.url + "?nosw");
    await page.waitForFunction(() => window.mw && mw.ready() && mw.scene() === "MainMenu", null, { timeout: 120000, polling: "raf" });
    console.log(`page load to the first menu frame: ${((Date.now() - t0) / 1000).toFixed(2)} s`);
    await page.waitForTimeout(8000); // the first start's intro
    await measure(page, cdp, pid, "menu");

    await page.goto(server.url + "?nosw&arg=--scene&arg=MainScene");
    await page.waitForFunction(() => window.mw && mw.ready() && mw.scene() === "MainScene", null, { timeout: 120000 });
    await page.waitForTimeout(5000);
    await measure(page, cdp, pid, "play (MainScene)");
    // The same scene on the Auto render scale, once it has settled.
    const render = () => page.evaluate(() => JSON.parse(Module.ccall("mw_render", "string", [], [])));
    await page.evaluate(() => Module.ccall("mw_set_setting", "number", ["string", "number"], ["renderScale", 45]));
    await page.waitForTimeout(8000);
    await measure(page, cdp, pid, `play (MainScene) on Auto, at ${(await render()).scale} %`);
    const heap = (await cdp.send("Runtime.getHeapUsage")).usedSize;
    const wasm = await page.evaluate(() => wasmMemory.buffer.byteLength);
    console.log(`memory after the menu and the play scene: JS heap ${mb(heap)}, WebAssembly memory ${mb(wasm)}`);
  } finally {
    await browser.close();
    server.stop();
  }
  desktop("menu", ["--scene", "MainMenu"]);
  desktop("play (MainScene)", ["--scene", "MainScene"]);
})();
