// SPDX-License-Identifier: GPL-3.0-or-later
// The page's figures, measured in Debian's headless Chromium, side by side
// in one run for each site named and for a floor page: one label in the
// site's own Inter file, from the same server.  The server sends every file
// with gzip, as a web host would.
//   - cold: navigation to the interactive window (the Performance API's mark
//     "lumivex-interactive"), each load in a new browser context with no
//     cache and no service worker; median of LUMIVEX_BENCH_LOADS (20),
//     the sites taken in turn;
//   - warm: the same, loaded again in a context that has loaded it once
//     (HTTP cache and, where the site has one, its service worker);
//   - on Lighthouse's mobile profile (1.6 Mbit/s, 150 ms round trip, the
//     processor slowed 4 times, a 412 × 823 phone, all through the DevTools
//     protocol): the first frame with the whole window and its three faces
//     loaded ("painted in its fonts"), and the interactive mark; median of
//     LUMIVEX_BENCH_SLOW_LOADS (5);
//   - the bytes that went over the wire before the window was interactive;
//   - for the first site, "Calculate!" to the last output field written.
// The floor's label is interactive, and painted, once it shows in its font.
//
//   node bench/web_bench.mjs [SITE_DIR...]     (default build-web/site)
// Name an earlier build's site before the current one to see both.
import { existsSync } from "node:fs";
import { join } from "node:path";
import { Browser } from "../web/tests/cdp.mjs";
import { serve } from "../web/tests/serve.mjs";

const sites = process.argv.length > 2 ? process.argv.slice(2) : ["build-web/site"];
const loads = Number(process.env.LUMIVEX_BENCH_LOADS || 20);
const slowLoads = Number(process.env.LUMIVEX_BENCH_SLOW_LOADS || 5);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// One label in the site's Inter, marked when it shows in that face.
const fontFile = (site) => ["fonts/Inter-Regular.woff2", "fonts/InterVariable.woff2"].find((f) => existsSync(join(site, f)));
const floorPage = (font) => `<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>Floor</title>
<style>@font-face { font-family: "Inter"; font-display: block; src: url("${font}") format("woff2"); }
body { font: 13px/16px "Inter", sans-serif; }</style></head>
<body><label id="floor">objective diameter</label>
<script>document.fonts.load('13px "Inter"').then(() => requestAnimationFrame(() => performance.mark("lumivex-interactive")));</script>
</body></html>`;

// In every page: the first frame in which the window (or the floor's label)
// stands with all its faces loaded.
const paintProbe = `(() => {
  const check = () => {
    const target = document.querySelector("#Form1, #floor");
    const faces = new Set([...document.fonts].filter((f) => f.status === "loaded").map((f) => f.style + f.weight));
    if (target && faces.size >= (target.id === "floor" ? 1 : 3)) performance.mark("lumivex-painted");
    else requestAnimationFrame(check);
  };
  requestAnimationFrame(check);
})();`;

// Each site with its own floor, from its own server.
const servers = [];
const targets = [];
for (const site of sites) {
  const server = await serve(site, { gzip: true, answers: { "/floor.html": { text: floorPage(fontFile(site)) } } });
  servers.push(server);
  const floor = { name: `floor page of ${site} (${fontFile(site)})`, url: `${server.origin}/floor.html` };
  targets.push(floor, { name: site, url: `${server.origin}/`, floor });
}

const browser = await Browser.launch();

async function context() {
  const { browserContextId } = await browser.send("Target.createBrowserContext");
  const { targetId } = await browser.send("Target.createTarget", { url: "about:blank", browserContextId });
  const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
  const send = (method, params = {}) => browser.send(method, params, sessionId);
  await send("Network.enable");
  await send("Page.enable");
  await send("Page.addScriptToEvaluateOnNewDocument", { source: paintProbe });
  return { send, close: () => browser.send("Target.disposeBrowserContext", { browserContextId }) };
}

async function mark(send, name, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const { result } = await send("Runtime.evaluate", {
      expression: `(() => { const m = performance.getEntriesByName(${JSON.stringify(name)})[0]; return m ? m.startTime : null; })()`,
      returnByValue: true,
    });
    if (result.value !== null && result.value !== undefined) return result.value;
    if (Date.now() > end) throw new Error(`no mark ${name}`);
    await sleep(10);
  }
}

// The bytes of every response up to the interactive mark.
async function bytes(send) {
  const { result } = await send("Runtime.evaluate", {
    expression: `(() => { const at = performance.getEntriesByName("lumivex-interactive")[0].startTime;
      return [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")]
        .filter((e) => e.responseEnd <= at).reduce((n, e) => n + e.transferSize, 0); })()`,
    returnByValue: true,
  });
  return result.value;
}

async function load(send, url) {
  await send("Page.navigate", { url });
  return mark(send, "lumivex-interactive");
}

try {
  for (const t of targets) Object.assign(t, { cold: [], warm: [], painted: [], interactive: [], bytes: 0 });
  // The first round warms the server and the disk cache.
  for (let i = 0; i < loads + 1; ++i) {
    for (const t of targets) {
      const c = await context();
      await c.send("Network.setCacheDisabled", { cacheDisabled: true });
      await c.send("Network.setBypassServiceWorker", { bypass: true });
      await c.send("Emulation.setDeviceMetricsOverride", { width: 1024, height: 768, deviceScaleFactor: 1, mobile: false });
      const cold = await load(c.send, t.url);
      if (i > 0) t.cold.push(cold);
      if (i === 1) t.bytes = await bytes(c.send);
      await c.close();
    }
  }
  for (let i = 0; i < loads + 1; ++i) {
    for (const t of targets) {
      const c = await context();
      await c.send("Emulation.setDeviceMetricsOverride", { width: 1024, height: 768, deviceScaleFactor: 1, mobile: false });
      await load(c.send, t.url);
      // Once a service worker has taken the page, a load comes from its cache.
      await c.send("Runtime.evaluate", {
        expression: "navigator.serviceWorker && navigator.serviceWorker.getRegistration().then((r) => r && navigator.serviceWorker.ready)",
        awaitPromise: true,
      });
      await sleep(100);
      const warm = await load(c.send, t.url);
      if (i > 0) t.warm.push(warm);
      await c.close();
    }
  }
  for (let i = 0; i < slowLoads; ++i) {
    for (const t of targets) {
      const c = await context();
      await c.send("Network.setCacheDisabled", { cacheDisabled: true });
      await c.send("Network.setBypassServiceWorker", { bypass: true });
      await c.send("Network.emulateNetworkConditions", {
        offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
      });
      await c.send("Emulation.setCPUThrottlingRate", { rate: 4 });
      await c.send("Emulation.setDeviceMetricsOverride", { width: 412, height: 823, deviceScaleFactor: 1.75, mobile: true });
      t.interactive.push(await load(c.send, t.url));
      t.painted.push(await mark(c.send, "lumivex-painted"));
      await c.close();
    }
  }

  const ms = (v) => `${v.toFixed(1)} ms`;
  const ratio = (t, key) => (t.floor ? ` (${(median(t[key]) / median(t.floor[key])).toFixed(2)} × its floor)` : "");
  for (const t of targets) {
    console.log(`${t.name}:`);
    console.log(`  cold, navigation to interactive: median ${ms(median(t.cold))} of ${t.cold.length}${ratio(t, "cold")}, min ${ms(Math.min(...t.cold))}, max ${ms(Math.max(...t.cold))}`);
    console.log(`  warm, navigation to interactive: median ${ms(median(t.warm))} of ${t.warm.length}${ratio(t, "warm")}`);
    console.log(`  mobile profile: painted in its fonts ${ms(median(t.painted))}, interactive ${ms(median(t.interactive))} (medians of ${t.painted.length})`);
    console.log(`  over the wire before interactive: ${(t.bytes / 1024).toFixed(1)} KiB`);
  }

  // "Calculate!" with Example A, to the last output field written.
  const c = await context();
  const last = targets[targets.length - 1];
  await load(c.send, last.url);
  const { result } = await c.send("Runtime.evaluate", {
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
  if (result.value) {
    console.log(`${last.name}: "Calculate!" to the last output written: mean ${(result.value.mean * 1000).toFixed(0)} µs, median ${(result.value.median * 1000).toFixed(0)} µs (the page's clock counts in steps of 100 µs), 99th percentile ${(result.value.p99 * 1000).toFixed(0)} µs (2000 runs)`);
  }
  await c.close();
} finally {
  await browser.close();
  for (const server of servers) await server.close();
}
