// SPDX-License-Identifier: GPL-3.0-or-later
// The page's figures, measured in Debian's headless Chromium on 127.0.0.1:
//   - the site's transfer size with gzip, without the font;
//   - from navigation to the interactive window, median of 20 cold loads
//     (the Performance API's mark "lumivex-interactive", each load in a new
//     browser context with the cache off, so no service worker either);
//   - "Calculate!" to the last output field written, median of many runs.
//
//   node bench/web_bench.mjs [SITE_DIR]     (default build-web/site)
import { spawn } from "node:child_process";
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import { gzipSync } from "node:zlib";
import { Browser } from "../web/tests/cdp.mjs";

const site = process.argv[2] || "build-web/site";
const loads = Number(process.env.LUMIVEX_BENCH_LOADS || 20);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

// Transfer size: each file as a server sends it with gzip (level 6, the
// usual default).
let raw = 0;
let gzipped = 0;
let font = 0;
for (const path of files(site)) {
  const data = readFileSync(path);
  const name = relative(site, path);
  if (name.startsWith("fonts/") && !name.endsWith(".txt")) { font += data.length; continue; }
  raw += data.length;
  gzipped += gzipSync(data, { level: 6 }).length;
}
console.log(`site without the font: ${(raw / 1024).toFixed(1)} KiB, ${(gzipped / 1024).toFixed(1)} KiB with gzip (font files: ${(font / 1024).toFixed(1)} KiB)`);

const port = 20000 + ((process.pid + 7) % 20000);
const origin = `http://127.0.0.1:${port}`;
const server = spawn("python3", ["-m", "http.server", "--bind", "127.0.0.1", String(port), "-d", site], { stdio: "ignore" });
for (let i = 0; i < 100; ++i) {
  try { if ((await fetch(`${origin}/index.html`)).ok) break; } catch { /* not yet */ }
  await sleep(50);
}

const browser = await Browser.launch();
try {
  const times = [];
  for (let i = 0; i < loads + 1; ++i) {
    const { browserContextId } = await browser.send("Target.createBrowserContext");
    const { targetId } = await browser.send("Target.createTarget", { url: "about:blank", browserContextId });
    const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
    const send = (method, params = {}) => browser.send(method, params, sessionId);
    await send("Network.enable");
    await send("Network.setCacheDisabled", { cacheDisabled: true });
    await send("Page.enable");
    await send("Emulation.setDeviceMetricsOverride", { width: 1024, height: 768, deviceScaleFactor: 1, mobile: false });
    await send("Page.navigate", { url: `${origin}/` });
    let mark = null;
    for (let wait = 0; wait < 500 && mark === null; ++wait) {
      const { result } = await send("Runtime.evaluate", {
        expression: "(() => { const m = performance.getEntriesByName('lumivex-interactive')[0]; return m ? m.startTime : null; })()",
        returnByValue: true,
      });
      mark = result.value;
      if (mark === null) await sleep(10);
    }
    if (i > 0) times.push(mark);  // the first load warms the server and the disk cache
    if (i === loads) {
      // "Calculate!" with Example A, to the last output field written.
      const { result } = await send("Runtime.evaluate", {
        expression: `(() => {
          const set = (id, v) => { document.getElementById(id).value = v; };
          set("Edit1", "1000"); set("Edit2", "100"); set("Edit3", "25");
          const runs = [];
          const all = performance.now();
          for (let i = 0; i < 2000; ++i) {
            const start = performance.now();
            lumivexHook.click("BitBtn1");
            runs.push(performance.now() - start);
            if (document.getElementById("Edit11").value !== "   400x") return null;
          }
          const mean = (performance.now() - all) / runs.length;
          runs.sort((a, b) => a - b);
          return { mean, median: runs[runs.length >> 1], p99: runs[Math.floor(runs.length * 0.99)] };
        })()`,
        returnByValue: true,
      });
      console.log(`"Calculate!" to the last output written: mean ${(result.value.mean * 1000).toFixed(0)} µs, median ${(result.value.median * 1000).toFixed(0)} µs (the page's clock counts in steps of 100 µs), 99th percentile ${(result.value.p99 * 1000).toFixed(0)} µs (2000 runs)`);
    }
    await browser.send("Target.disposeBrowserContext", { browserContextId });
  }
  console.log(`navigation to the interactive window: median ${median(times).toFixed(1)} ms of ${times.length} cold loads (min ${Math.min(...times).toFixed(1)}, max ${Math.max(...times).toFixed(1)})`);
} finally {
  await browser.close();
  server.kill();
}
