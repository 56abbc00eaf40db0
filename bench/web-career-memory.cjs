// The page's memory after each career mode played through: the JS heap and the WebAssembly
// memory once the mode's career script (tests/e2e/levels/career-*.json) has passed, and what
// of that memory the program's allocator holds then. The page
// plays it headless (--headless --script), as fast as it can inside one call, so what is
// drawn (pictures decode when first drawn, and the GPU's copies) is not in these figures.
//
//   make web && NODE_PATH=<playwright-core's node_modules> node bench/web-career-memory.cjs
"use strict";
const { execFileSync, spawn } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");

const ROOT = path.resolve(__dirname, "..");
const LEVELS = path.join(ROOT, "tests/e2e/levels");
const mb = (n) => (n / 1048576).toFixed(1) + " MB";

function serve() {
  return new Promise((resolve) => {
    const p = spawn("python3", [path.join(ROOT, "web/serve.py"), path.join(ROOT, "build/web"), "--port", "0"]);
    p.stdout.on("data", (d) => {
      const m = /serving (\S+)/.exec(String(d));
      if (m) resolve({ url: m[1], stop: () => p.kill() });
    });
  });
}

// Every script file under tests/e2e/levels, by its path there: the career scripts include others.
function scripts(dir = LEVELS, into = {}) {
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) scripts(p, into);
    else if (e.name.endsWith(".json")) into[path.relative(LEVELS, p)] = fs.readFileSync(p, "utf8");
  }
  return into;
}

(async () => {
  const files = scripts();
  const server = await serve();
  const exe = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await chromium.launch({ executablePath: exe, args });
  try {
    for (const mode of ["nest", "beach", "sea"]) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
      // The scripts go into the page's file system before the program starts.
      await context.addInitScript((tree) => {
        let m;
        Object.defineProperty(window, "Module", { configurable: true, get() { return m; }, set(v) {
          m = v;
          v.preRun = [() => {
            for (const [rel, text] of Object.entries(tree)) {
              const file = "/career/" + rel;
              FS.mkdirTree(file.slice(0, file.lastIndexOf("/")));
              FS.writeFile(file, text);
            }
          }];
        } });
      }, files);
      const page = await context.newPage();
      const passed = page.waitForEvent("console", { predicate: (m) => /script (passed|failed)/.test(m.text()), timeout: 600000 });
      const t0 = Date.now();
      await page.goto(`${server.url}?nosw&arg=--headless&arg=--seconds&arg=3000&arg=--script&arg=/career/career-${mode}.json`);
      const verdict = (await passed).text();
      const cdp = await context.newCDPSession(page);
      await cdp.send("HeapProfiler.collectGarbage");
      const heap = (await cdp.send("Runtime.getHeapUsage")).usedSize;
      const wasm = await page.evaluate(() => wasmMemory.buffer.byteLength);
      const used = await page.evaluate(() => JSON.parse(Module.ccall("mw_memory", "string", [], [])));
      console.log(`career ${mode}: ${verdict.trim()} in ${((Date.now() - t0) / 1000).toFixed(1)} s; ` +
                  `JS heap ${mb(heap)}, WebAssembly memory ${mb(wasm)} (allocated ${mb(used.inUse)}, ` +
                  `heap top at ${mb(used.heapTop)})`);
      await context.close();
    }
  } finally {
    await browser.close();
    server.stop();
  }
})();
