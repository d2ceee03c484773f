// SPDX-License-Identifier: GPL-3.0-or-later
// The page in Chromium, Firefox and WebKit (engines.mjs): serves the site on
// 127.0.0.1 and drives the window with real key and mouse events.  Every
// test fails on any error in the browser's console or an uncaught exception
// (where the engine reports them: WebDriver gives no console).  A test that
// needs what an engine does not offer is skipped there and says so.
//
//   node web/tests/browser_test.mjs SITE_DIR [TEST_NAME...]
//   LUMIVEX_ENGINES=chromium,firefox (default: all three)
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { appendFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { ALT, engineNames, launch, SHIFT } from "./engines.mjs";

const site = process.argv[2];
const only = process.argv.slice(3);
if (!site) {
  console.error("usage: browser_test.mjs SITE_DIR [TEST_NAME...]");
  process.exit(2);
}
const port = 20000 + (process.pid % 20000);
const origin = `http://127.0.0.1:${port}`;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A static server as users run one: Last-Modified, no Cache-Control.
async function serve(dir, at) {
  const child = spawn("python3", ["-m", "http.server", "--bind", "127.0.0.1", String(at), "-d", dir],
                      { stdio: "ignore" });
  const ended = new Promise((r) => child.on("exit", r));
  for (let i = 0; i < 100; ++i) {
    try {
      if ((await fetch(`http://127.0.0.1:${at}/index.html`)).ok) {
        return async () => { child.kill(); await ended; };
      }
    } catch { /* not yet */ }
    await sleep(50);
  }
  child.kill();
  throw new Error("the web server did not start");
}
let stopServer = async () => {};
async function startServer() { stopServer = await serve(site, port); }

// ---- Helpers on a page showing the window.
async function open(browser, { width = 1024, height = 768, scale = 1, mobile = false, at = origin, hash = "", held = null } = {}) {
  const page = await browser.newPage();
  await page.viewport({ width, height, scale, mobile });
  if (mobile && browser.offers.has("devtools")) await page.cdp("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  if (held) {
    // The held script holds back the load event too.
    await hold(page, held);
    await page.cdp("Page.navigate", { url: `${at}/${hash}` });
    for (let i = 0; ; ++i) {  // until the page's document has replaced the blank one
      try { if (await page.evaluate("location.protocol") === "http:") return page; } catch (error) { if (i > 500) throw error; }
      await sleep(20);
    }
  }
  await page.goto(`${at}/${hash}`);
  await page.waitFor("document.documentElement.dataset.state === 'running'");
  page.desc = JSON.parse(await page.evaluate("lumivexHook.description()"));
  return page;
}

// Holds back one of the site's files until `page.release()`: "start.js",
// and the page shows only the picture of the window that the site carries;
// "lumivex.wasm.js", the program's code, and the page has wired the window
// but has no program yet.
async function hold(page, script) {
  const held = [];
  let released = false;
  await page.cdp("Network.enable");  // opens the page's DevTools session, whose events come next
  page.session.on("Fetch.requestPaused", (p) => {
    if (released) page.cdp("Fetch.continueRequest", { requestId: p.requestId });
    else held.push(p.requestId);
  });
  // From the network, not from a cache or the service worker of an earlier test.
  await page.cdp("Network.setBypassServiceWorker", { bypass: true });
  await page.cdp("Network.setCacheDisabled", { cacheDisabled: true });
  await page.cdp("Fetch.enable", { patterns: [{ urlPattern: `*/${script}*` }] });
  page.release = async () => {
    released = true;
    for (const requestId of held.splice(0)) await page.cdp("Fetch.continueRequest", { requestId });
    await page.waitFor("document.documentElement.dataset.state === 'running'");
    page.desc = JSON.parse(await page.evaluate("lumivexHook.description()"));
  };
}

// Screenshots' pixels, decoded by the browser and summed up there by
// `reduce`, the body of a function of `images` ([{ data (RGBA), width,
// height }]) run in the page.
async function pixels(page, pngs, reduce) {
  return page.evaluate(`(async () => {
    const images = [];
    for (const src of ${JSON.stringify(pngs.map((png) => `data:image/png;base64,${png.toString("base64")}`))}) {
      const image = new Image();
      image.src = src;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const context = canvas.getContext("2d", { willReadFrequently: true });
      context.drawImage(image, 0, 0);
      images.push(context.getImageData(0, 0, canvas.width, canvas.height));
    }
    return ((images) => { ${reduce} })(images);
  })()`);
}

// The pixels in which two screenshots differ, outside the rectangles `skip`.
async function differences(page, a, b, skip = []) {
  return pixels(page, [a, b], `
    const [first, second] = images;
    if (first.width !== second.width || first.height !== second.height) return { count: Infinity };
    const skip = ${JSON.stringify(skip)};
    let count = 0; let box = null;
    for (let y = 0; y < first.height; ++y) for (let x = 0; x < first.width; ++x) {
      if (skip.some((r) => x >= r.left && x < r.right && y >= r.top && y < r.bottom)) continue;
      const o = 4 * (y * first.width + x);
      if ([0, 1, 2].every((c) => first.data[o + c] === second.data[o + c])) continue;
      ++count;
      box = box ? { left: Math.min(box.left, x), top: Math.min(box.top, y), right: Math.max(box.right, x), bottom: Math.max(box.bottom, y) }
                : { left: x, top: y, right: x, bottom: y };
    }
    return { count, box };`);
}

// The share of red-dominant pixels, in which neither green nor blue is more
// than half of red (black counts), and the mean of each channel.
async function redness(page, png) {
  return pixels(page, [png], `
    const { data, width, height } = images[0];
    let red = 0; const sum = [0, 0, 0]; const n = width * height;
    for (let o = 0; o < data.length; o += 4) {
      if (2 * data[o + 1] <= data[o] && 2 * data[o + 2] <= data[o]) ++red;
      for (let c = 0; c < 3; ++c) sum[c] += data[o + c];
    }
    return { red: red / n, mean: sum.map((v) => v / n) };`);
}

// A still screenshot, through the DevTools protocol: no blinking caret.
async function still(page) {
  await page.evaluate(`document.head.insertAdjacentHTML("beforeend", "<style>* { caret-color: transparent !important; }</style>")`);
  await sleep(100);
  return Buffer.from((await page.cdp("Page.captureScreenshot", { format: "png" })).data, "base64");
}

// A tap of a finger in the middle of the element, and text as a phone's
// keyboard gives it, through the DevTools protocol.
async function tap(page, id) {
  const r = await page.rect(id);
  const point = { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  await page.cdp("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
  await page.cdp("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}
const insertText = (page, text) => page.cdp("Input.insertText", { text });

// Every control's rectangle in the viewport.
async function controlRects(page, names) {
  return page.evaluate(`Object.fromEntries(${JSON.stringify(names)}.map((name) => {
    const r = document.getElementById(name).getBoundingClientRect();
    return [name, { left: r.left, top: r.top, right: r.right, bottom: r.bottom }]; }))`);
}
const value = (page, id) => page.evaluate(`document.getElementById(${JSON.stringify(id)}).value`);
const active = (page) => page.evaluate("document.activeElement && document.activeElement.id");
const boxes = (page) => page.evaluate(`[...document.querySelectorAll("dialog.box[open]")].map((d) => ({
  caption: d.querySelector(".caption").textContent, text: d.querySelector(".text").textContent,
  stop: Boolean(d.querySelector(".stop-icon")) }))`);
async function outputs(page) {
  const texts = [];
  for (const name of page.desc.outputs) texts.push(await value(page, name));
  return texts;
}
async function focus(page, id) {
  // A button is focused from the keyboard's side: a click would press it.
  if (id.startsWith("BitBtn")) await page.evaluate(`document.getElementById("${id}").focus()`);
  else {
    await page.evaluate(`document.getElementById("${id}").scrollIntoView({ block: "nearest", inline: "nearest" })`);
    await page.click(id);
  }
  assert.equal(await active(page), id);
}
async function clear(page) {
  await page.evaluate("document.activeElement.select()");
  await page.press("Backspace");
}
async function typeInto(page, id, text) {
  await focus(page, id);
  await clear(page);
  await page.type(text);
}
async function waitBox(page) {
  await page.waitFor("document.querySelector('dialog.box[open]')", 5000);
  return boxes(page);
}
async function closeBox(page, key = "Enter") {
  await page.press(key);
  await sleep(30);
}
async function hintShown(page) {
  return page.evaluate(`(() => { const h = document.querySelector(".hint");
    return h && !h.hidden ? { text: h.textContent, colour: getComputedStyle(h).backgroundColor } : null; })()`);
}
async function hover(page, id) {
  const r = await page.rect(id);
  await page.mouseMove(r.left + r.width / 2, r.top + r.height / 2);
}
async function menu(page, item) {
  await page.click("Teleskop1");
  await page.waitFor(`!document.getElementById(${JSON.stringify(item)}).closest('.menu').hidden`);
  await page.click(item);
}

const exampleA = ["1 :  10.0", "   100x", "   200x", "    40x", "   2.5 mm", "   1.2\"", "  12.5 mag", "   400x"];
const exampleB = ["1 :   9.8", "   102x", "   203x", "- -", "- -", "   1.1\"", "  12.3 mag", "   211x"];

const tests = {
  async startState(browser) {
    const page = await open(browser);
    const { desc } = page;
    // Every control stands where the description puts it in the client area.
    const rects = await page.evaluate(`(() => {
      const origin = document.querySelector(".range").getBoundingClientRect();
      const out = {};
      for (const c of ${JSON.stringify(desc.controls.map((c) => c.name))}) {
        const r = document.getElementById(c).getBoundingClientRect();
        out[c] = { left: r.left - origin.left, top: r.top - origin.top, width: r.width, height: r.height };
      }
      return out; })()`);
    for (const c of desc.controls) assert.deepEqual(rects[c.name], c.client, c.name);
    for (const c of desc.controls) {
      if (c.kind === "label") assert.equal(await page.evaluate(`document.getElementById("${c.name}").textContent`), c.caption);
    }
    assert.equal(await value(page, "HilfeMemo"), desc.topics[0].join("\n"));
    assert.equal(await page.evaluate("document.getElementById('Hints1').getAttribute('aria-checked')"), "true");
    assert.equal(await active(page), "Edit2");
    for (const name of ["Edit1", "Edit2", "Edit3", ...desc.outputs]) assert.equal(await value(page, name), "", name);
    assert.equal(await value(page, "ComboBox2"), "mm");
    assert.equal(await value(page, "ComboBox1"), "30 until 50");
    assert.equal(await page.evaluate("document.querySelector('.title').textContent"), desc.window.caption);
    // The description the site carries, from which the picture is wired
    // before the program has arrived, is a part of the program's own: every
    // list as long and in the same order, every value the same.
    const carried = (part, whole, path) => {
      if (Array.isArray(part)) {
        assert.ok(Array.isArray(whole), path);
        assert.equal(part.length, whole.length, path);
        part.forEach((item, i) => carried(item, whole[i], `${path}[${i}]`));
      } else if (part !== null && typeof part === "object") {
        assert.ok(whole !== null && typeof whole === "object" && !Array.isArray(whole), path);
        for (const key of Object.keys(part)) {
          assert.ok(Object.hasOwn(whole, key), `${path}.${key}`);
          carried(part[key], whole[key], `${path}.${key}`);
        }
      } else {
        assert.strictEqual(part, whole, path);
      }
    };
    carried(JSON.parse(await page.evaluate("document.getElementById('Description').textContent")), desc, "description");
    // The page's scripts are modules: of their names only the tests' hook is global.
    assert.deepEqual(await page.evaluate(`(() => { const blank = document.createElement("iframe");
      document.body.append(blank); const own = new Set(Object.getOwnPropertyNames(blank.contentWindow)); blank.remove();
      return Object.getOwnPropertyNames(window).filter((n) => !own.has(n)); })()`), ["lumivexHook"]);
    // The client area is narrower than the scroll range: it scrolls sideways.
    assert.ok(await page.evaluate("(() => { const c = document.querySelector('.client'); return c.scrollWidth > c.clientWidth; })()"));
    assert.equal(await page.evaluate("Math.round(document.getElementById('Form1').getBoundingClientRect().width)"), desc.window.outer.width);
    assert.equal(await page.evaluate("Math.round(document.getElementById('Form1').getBoundingClientRect().height)"), desc.window.outer.height);
    return page;
  },

  // The page replays every operation of the handlers' steps, and knows of
  // no other.
  async everyOperationReplayed(browser) {
    const page = await open(browser);
    assert.ok(page.desc.operations.length > 0);
    assert.deepEqual((await page.evaluate("lumivexHook.operations()")).sort(), [...page.desc.operations].sort());
    return page;
  },

  async examplesTypedKeyByKey(browser) {
    const page = await open(browser);
    // Example A from the keyboard alone: the focus starts in Edit2.
    await page.type("100");
    await page.press("Tab");
    await page.type("1000");
    await page.press("Tab");
    assert.equal(await active(page), "ComboBox2");
    await page.press("Tab");
    await page.type("25");
    for (let i = 0; i < 11; ++i) await page.press("Tab");  // ComboBox1, Edit4 ... Edit11, HilfeMemo, BitBtn1
    assert.equal(await active(page), "BitBtn1");
    await page.press("Enter");
    await sleep(30);
    assert.deepEqual(await boxes(page), []);
    assert.deepEqual(await outputs(page), exampleA);
    // Example B: the unit and the age class picked with the arrow keys.
    await typeInto(page, "Edit2", "4");
    await focus(page, "ComboBox2");
    await page.press("ArrowDown");
    assert.equal(await value(page, "ComboBox2"), "inch");
    await typeInto(page, "Edit3", "");
    await focus(page, "ComboBox1");
    await page.press("ArrowUp");
    assert.equal(await value(page, "ComboBox1"), "below 30");
    await focus(page, "BitBtn1");
    await page.press(" ");
    await sleep(30);
    assert.deepEqual(await outputs(page), exampleB);
    return page;
  },

  async messagesAsModalBoxes(browser) {
    const page = await open(browser);
    // A warning: the calculation goes on once the box is closed.
    await typeInto(page, "Edit1", "2000");
    await typeInto(page, "Edit2", "100");
    await typeInto(page, "Edit3", "9.9");
    await page.click("BitBtn1");
    assert.deepEqual(await waitBox(page), [{ caption: "lumivex", text: "That high magnification is not useful", stop: false }]);
    // While the box is open the window takes no input: clicks and keys do nothing.
    assert.deepEqual(await outputs(page), ["", "", "", "", "", "", "", ""]);
    for (let i = 0; i < 20; ++i) await page.click("BitBtn1");
    await page.click("SpeedButton3");
    assert.equal((await boxes(page)).length, 1);
    assert.equal(await value(page, "HilfeMemo"), page.desc.topics[0].join("\n"));
    await closeBox(page, "Enter");
    assert.deepEqual(await boxes(page), []);
    assert.equal((await outputs(page))[3], "   202x");
    // A stopping message: no output changes.
    const before = await outputs(page);
    await typeInto(page, "Edit1", "8,5");
    await page.click("BitBtn1");
    assert.deepEqual(await waitBox(page), [{ caption: "lumivex", text: "No focal distance of the objective given.", stop: false }]);
    await closeBox(page, "Escape");
    assert.deepEqual(await boxes(page), []);
    assert.deepEqual(await outputs(page), before);
    // An unlisted age class keeps the eye pupil of the calculation before.
    await typeInto(page, "Edit1", "1000");
    await typeInto(page, "ComboBox1", "45");
    await page.click("BitBtn1");
    await sleep(50);
    assert.deepEqual(await boxes(page), []);
    assert.deepEqual((await outputs(page)).slice(3, 5), ["   101x", "   1.0 mm"]);
    return page;
  },

  async overflowReport(browser) {
    const page = await open(browser);
    await typeInto(page, "Edit1", "1000");
    await typeInto(page, "Edit2", "1e38");
    await focus(page, "ComboBox2");
    await clear(page);
    await page.type("inch");
    await page.click("BitBtn1");
    assert.deepEqual(await waitBox(page), [{ caption: "lumivex", text: "Überlauf bei Gleitkomma-Operation.", stop: true }]);
    await page.click(await page.evaluate("document.querySelector('dialog.box .ok').id = 'BoxOK'"));
    await sleep(30);
    assert.deepEqual(await boxes(page), []);
    assert.deepEqual(await outputs(page), ["", "", "", "", "", "", "", ""]);
    // The window goes on: the same inputs in millimetres complete.
    await typeInto(page, "ComboBox2", "mm");
    await typeInto(page, "Edit2", "100");
    await page.click("BitBtn1");
    await sleep(30);
    assert.equal((await outputs(page))[0], "1 :  10.0");
    return page;
  },

  async hintsAfterThePause(browser) {
    const page = await open(browser);
    await hover(page, "SpeedButton1");
    await sleep(1500);
    assert.equal(await hintShown(page), null, "no hint before 2000 ms");
    await sleep(800);
    assert.deepEqual(await hintShown(page), { text: "Erläuterung", colour: "rgb(255, 0, 255)" });
    // While a hint shows, another control's hint follows at once.
    await hover(page, "BitBtn1");
    await sleep(50);
    assert.deepEqual(await hintShown(page), { text: "Eigenschaften des Teleskops berechnen", colour: "rgb(255, 0, 255)" });
    // An edit field and a label have none.
    await hover(page, "Edit1");
    await sleep(2300);
    assert.equal(await hintShown(page), null);
    await hover(page, "Label1");
    await sleep(2300);
    assert.equal(await hintShown(page), null);
    // "Hints" off: no hint anywhere.
    await menu(page, "Hints1");
    assert.equal(await page.evaluate("document.getElementById('Hints1').getAttribute('aria-checked')"), "false");
    await hover(page, "SpeedButton2");
    await sleep(2300);
    assert.equal(await hintShown(page), null);
    // SpeedButton10 switches them on again and leaves the mark off.
    await page.click("SpeedButton10");
    assert.equal(await page.evaluate("document.getElementById('Hints1').getAttribute('aria-checked')"), "false");
    await hover(page, "HilfeMemo");
    await sleep(2300);
    assert.deepEqual(await hintShown(page), { text: "Mitteilungsfeld", colour: "rgb(255, 0, 255)" });
    // The next "Hints" sets the mark and leaves hints on; the one after switches them off.
    await menu(page, "Hints1");
    assert.equal(await page.evaluate("document.getElementById('Hints1').getAttribute('aria-checked')"), "true");
    await hover(page, "SpeedButton4");
    await sleep(2300);
    assert.deepEqual(await hintShown(page), { text: "Erläuterung", colour: "rgb(255, 0, 255)" });
    await menu(page, "Hints1");
    await hover(page, "SpeedButton5");
    await sleep(2300);
    assert.equal(await hintShown(page), null);
    return page;
  },

  async explanationButtons(browser) {
    const page = await open(browser);
    await typeInto(page, "Edit1", "1000");
    for (let n = 1; n <= 9; ++n) {
      await page.click(`SpeedButton${n}`);
      assert.equal(await value(page, "HilfeMemo"), page.desc.topics[n].join("\n"), `topic ${n}`);
      assert.equal(await active(page), "Edit1", "an explanation button takes no focus");
    }
    await page.click("SpeedButton9");
    assert.equal(await value(page, "HilfeMemo"), page.desc.topics[9].join("\n"));
    await page.click("SpeedButton10");
    assert.equal(await value(page, "HilfeMemo"), page.desc.topics[0].join("\n"));
    assert.equal(await value(page, "Edit1"), "1000");
    return page;
  },

  async tabOrderAndKeys(browser) {
    const page = await open(browser);
    const sequence = page.desc.tabSequence;
    const seen = [];
    for (let i = 0; i < sequence.length; ++i) {
      seen.push(await active(page));
      await page.press("Tab");
    }
    assert.deepEqual(seen, sequence);
    assert.equal(await active(page), sequence[0], "Tab wraps to the start");
    await page.press("Tab", SHIFT);
    assert.equal(await active(page), sequence[sequence.length - 1], "Shift+Tab wraps to the end");
    // Enter in a field and Escape anywhere press no button.
    for (const id of ["Edit2", "Edit1", "ComboBox1", "Edit5"]) {
      await focus(page, id);
      await page.press("Enter");
      await page.press("Escape");
      await sleep(30);
      assert.deepEqual(await boxes(page), [], id);
    }
    await focus(page, "BitBtn1");
    await page.press("Escape");
    await sleep(30);
    assert.deepEqual(await boxes(page), []);
    await page.press("Enter");
    assert.deepEqual(await waitBox(page), [{ caption: "lumivex", text: "No focal distance of the objective given.", stop: false }]);
    await closeBox(page, " ");
    assert.deepEqual(await boxes(page), []);
    assert.equal(await active(page), "BitBtn1");
    // Typing into a combo box stops at 20 characters; other text stands as typed.
    await focus(page, "ComboBox2");
    await clear(page);
    await page.type("abcdefghijklmnopqrstuvwxyz");
    assert.equal(await value(page, "ComboBox2"), "abcdefghijklmnopqrst");
    // F10 opens the menu at "Hints"; Enter chooses it, closes the menu and
    // gives the focus back; Space chooses "Quit".
    const checked = () => page.evaluate("document.getElementById('Hints1').getAttribute('aria-checked')");
    await page.press("F10");
    assert.equal(await active(page), "Hints1");
    await page.press("Enter");
    assert.equal(await checked(), "false");
    assert.equal(await active(page), "ComboBox2");
    await page.press("F10");
    await page.press("ArrowDown");
    assert.equal(await active(page), "Beenden1");
    await page.press(" ");
    assert.ok(await page.evaluate("Boolean(document.getElementById('Ended'))"));
    return page;
  },

  // A phone held upright: the narrow arrangement, every control inside the
  // viewport's width and nothing to scroll sideways.
  async narrowScreens(browser) {
    let page;
    for (const [width, height] of [[390, 844], [360, 740]]) {
      if (page) await page.close();
      page = await open(browser, { width, height, scale: 3, mobile: true });
      const names = page.desc.controls.map((c) => c.name);
      const rects = await controlRects(page, names);
      for (const name of names) {
        assert.ok(rects[name].left >= 0 && rects[name].right <= width, `${width}: ${name} ${JSON.stringify(rects[name])}`);
      }
      // Each control at its narrow place in the client area.
      const origin = await page.evaluate("(() => { const r = document.querySelector('.range').getBoundingClientRect(); return { left: r.left, top: r.top }; })()");
      for (const c of page.desc.narrow.controls) {
        const r = rects[c.name];
        assert.deepEqual({ left: r.left - origin.left, top: r.top - origin.top, width: r.right - r.left, height: r.bottom - r.top },
                         c.client, `${width}: ${c.name}`);
      }
      const scroll = await page.evaluate(`(() => { const c = document.querySelector('.client');
        return { client: c.scrollWidth - c.clientWidth, page: document.documentElement.scrollWidth - innerWidth,
                 form: document.getElementById("Form1").getBoundingClientRect().right - innerWidth,
                 bottom: document.getElementById("Form1").getBoundingClientRect().bottom - innerHeight }; })()`);
      assert.deepEqual(scroll, { client: 0, page: 0, form: 0, bottom: 0 }, `${width}: nothing scrolls sideways, the window fills the screen`);
    }
    // A 390 × 844 phone turned sideways (wider than the designed window)
    // shows the designed layout, and upright again the narrow one, with
    // what was typed.  (A 360 × 740 one turned sideways is still narrower.)
    await typeInto(page, "Edit2", "100");
    for (const [width, height, arrangement] of [[844, 390, page.desc.controls], [740, 360, page.desc.narrow.controls],
                                                [390, 844, page.desc.narrow.controls]]) {
      await page.viewport({ width, height, scale: 3, mobile: true });
      await sleep(100);
      const rects = await controlRects(page, arrangement.map((c) => c.name));
      const origin = await page.evaluate("(() => { const r = document.querySelector('.range').getBoundingClientRect(); return { left: r.left, top: r.top }; })()");
      for (const c of arrangement) {
        const r = rects[c.name];
        assert.deepEqual({ left: r.left - origin.left, top: r.top - origin.top, width: r.right - r.left, height: r.bottom - r.top },
                         c.client, `turned to ${width}×${height}: ${c.name}`);
      }
    }
    assert.equal(await value(page, "Edit2"), "100");
    return page;
  },

  // Examples A and B by touch on a phone held upright.
  async examplesByTouch(browser) {
    const page = await open(browser, { width: 390, height: 844, scale: 3, mobile: true });
    const tapInto = async (id, text) => {
      await page.evaluate(`document.getElementById("${id}").scrollIntoView({ block: "center" })`);
      await tap(page, id);
      assert.equal(await active(page), id);
      await page.evaluate("document.activeElement.select()");
      if (text) await insertText(page, text); else await page.press("Backspace");
    };
    const tapButton = async (id) => {
      await page.evaluate(`document.getElementById("${id}").scrollIntoView({ block: "center" })`);
      await tap(page, id);
      await sleep(50);
    };
    const pick = async (combo, item) => {
      await page.evaluate(`document.getElementById("${combo}").scrollIntoView({ block: "center" })`);
      const arrow = await page.evaluate(`(() => { const a = document.getElementById("${combo}").parentElement.querySelector(".arrow");
        a.id = "${combo}Arrow"; return a.id; })()`);
      await tap(page, arrow);
      const option = await page.evaluate(`(() => { const o = [...document.querySelectorAll("#${combo}List [role=option]")].find((e) => e.textContent === ${JSON.stringify(item)});
        o.id = "${combo}Pick"; return o.id; })()`);
      await tap(page, option);
      assert.equal(await value(page, combo), item);
    };
    await tapInto("Edit2", "100");
    await tapInto("Edit1", "1000");
    await tapInto("Edit3", "25");
    await tapButton("BitBtn1");
    assert.deepEqual(await boxes(page), []);
    assert.deepEqual(await outputs(page), exampleA);
    await tapInto("Edit2", "4");
    await pick("ComboBox2", "inch");
    await tapInto("Edit3", "");
    await pick("ComboBox1", "below 30");
    await tapButton("BitBtn1");
    assert.deepEqual(await outputs(page), exampleB);
    // An explanation button in the lower half of the column still shows its topic.
    await tapButton("SpeedButton9");
    assert.equal(await value(page, "HilfeMemo"), page.desc.topics[9].join("\n"));
    return page;
  },

  // A phone held sideways and a desktop keep the designed layout exactly.
  async wideScreensKeepTheDesignedLayout(browser) {
    for (const [width, height, scale, mobile] of [[844, 390, 3, true], [768, 1024, 2, true], [1280, 1024, 1, false]]) {
      const page = await open(browser, { width, height, scale, mobile });
      const rects = await controlRects(page, page.desc.controls.map((c) => c.name));
      const origin = await page.evaluate("(() => { const r = document.querySelector('.range').getBoundingClientRect(); return { left: r.left, top: r.top }; })()");
      for (const c of page.desc.controls) {
        const r = rects[c.name];
        assert.deepEqual({ left: r.left - origin.left, top: r.top - origin.top, width: r.right - r.left, height: r.bottom - r.top },
                         c.client, `${width}×${height}: ${c.name}`);
      }
      if (page.errors.length) throw new Error(page.errors.join("\n"));
      await page.close();
    }
  },

  // The window the site carries, before the program has arrived, is the
  // window at start pixel for pixel, in the designed layout, in the narrow
  // one and in night vision; with LUMIVEX_REFERENCE_SITE (an earlier build
  // of the site) the window at start is also that build's, but for the
  // page's own night-vision switch.
  async drawnBeforeTheProgram(browser) {
    for (const [width, height, scale, mobile, hash, held] of [[1280, 1024, 1, false, "", "start.js"], [1280, 1024, 1, false, "", "lumivex.wasm.js"],
                                                               [390, 844, 1, true, "", "start.js"], [390, 844, 3, true, "", "lumivex.wasm.js"],
                                                               [390, 844, 2, true, "", "lumivex.wasm.js"],
                                                               [1024, 768, 1, false, "#night", "start.js"]]) {
      const early = await open(browser, { width, height, scale, mobile, hash, held });
      // Before the page's script, the page shows the picture; before the
      // program's code, the window wired, its glyphs snapped to this screen,
      // looking the same.
      const state = held === "lumivex.wasm.js" ? "drawn" : undefined;
      await early.waitFor(`document.getElementById("Form1") && document.documentElement.dataset.state === ${JSON.stringify(state)} && document.fonts.status === "loaded"`);
      await sleep(200);
      assert.equal(await early.evaluate("document.documentElement.dataset.state"), state, `${held} is held back`);
      const before = await still(early);
      await early.release();
      const after = await still(early);
      const diff = await differences(early, before, after);
      assert.equal(diff.count, 0, `${width}×${height}${hash}, ${held} held: ${JSON.stringify(diff)}`);
      if (early.errors.length) throw new Error(early.errors.join("\n"));
      await early.close();
    }
    const reference = process.env.LUMIVEX_REFERENCE_SITE;
    if (!reference) return;
    const stopReference = await serve(reference, port + 1);
    try {
      const shot = async (url) => {
        const page = await browser.newPage();
        await page.viewport({ width: 1280, height: 1024 });
        await page.goto(url);
        await page.waitFor("document.documentElement.dataset.state === 'running'");
        await sleep(200);
        const png = await still(page);
        const night = await page.evaluate(`(() => { const b = document.querySelector(".night-switch");
          if (!b) return null; const r = b.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; })()`);
        return { page, png, night };
      };
      const then = await shot(`http://127.0.0.1:${port + 1}/`);
      const now = await shot(`${origin}/`);
      const diff = await differences(now.page, then.png, now.png, now.night ? [now.night] : []);
      assert.equal(diff.count, 0, `against ${reference}: ${JSON.stringify(diff)}`);
      await then.page.close();
      return now.page;
    } finally {
      await stopReference();
    }
  },

  // Typed and tapped before the program is ready, on the picture and on the
  // window still waiting for the program: nothing lost, nothing thrown.
  async inputBeforeTheProgram(browser) {
    for (const held of ["start.js", "lumivex.wasm.js"]) {
      const page = await open(browser, { held });
      await page.waitFor(`document.getElementById("Edit2") && document.documentElement.dataset.state === ${JSON.stringify(held === "start.js" ? undefined : "drawn")}`);
      await page.waitFor("document.activeElement && document.activeElement.id === 'Edit2'");  // the first field has the focus
      await page.type("100");
      await page.press("Tab");
      await page.type("1000");
      await page.press("Tab");
      await page.press("Tab");
      assert.equal(await active(page), "Edit3", held);
      await page.type("25");
      await page.click("SpeedButton3");  // topic 3, then "Calculate!" with the texts as they stand
      assert.equal(await active(page), "Edit3", `${held}: an explanation button takes no focus`);
      await page.click("BitBtn1");
      await page.click("Edit1");  // and a zero more, after the calculation
      await page.type("0");
      await page.release();
      await sleep(100);
      assert.equal(await value(page, "Edit1"), "10000", held);
      assert.equal(await active(page), "Edit1", held);
      assert.equal(await page.evaluate("document.activeElement.selectionStart"), 5, held);
      assert.equal(await value(page, "HilfeMemo"), page.desc.topics[3].join("\n"), held);
      assert.deepEqual(await boxes(page), [], held);
      assert.deepEqual(await outputs(page), exampleA, held);
      // Only the window's elements remain, each once.
      assert.equal(await page.evaluate("document.querySelectorAll('.window').length"), 1);
      assert.equal(await page.evaluate("document.querySelectorAll('[id=Edit2]').length"), 1);
      // The keys are the window's again: Tab follows its order.
      await page.press("Tab");
      assert.equal(await active(page), "ComboBox2", held);
      if (page.errors.length) throw new Error(page.errors.join("\n"));
      await page.close();
    }
  },

  // Night vision: dim red on black from the first paint with "#night",
  // switched in the page's title bar; nothing else changes and nothing is
  // stored; another fragment means nothing.
  async nightVision(browser) {
    const page = await open(browser, { width: 1280, height: 1024, hash: "#night" });
    const rects = await controlRects(page, page.desc.controls.map((c) => c.name));
    const look = async () => redness(page, await still(page));
    let seen = await look();
    assert.ok(seen.red >= 0.99 && seen.mean[0] < 40, JSON.stringify(seen));
    assert.equal(await page.evaluate("document.getElementById('NightVision').getAttribute('aria-pressed')"), "true");
    // A hint, an open list, a message box: all in the night's colours.
    await hover(page, "SpeedButton1");
    await sleep(2300);
    assert.equal((await hintShown(page)).text, "Erläuterung");
    seen = await look();
    assert.ok(seen.red >= 0.99, `with a hint: ${JSON.stringify(seen)}`);
    await focus(page, "ComboBox1");
    await page.press("ArrowDown", 1);
    seen = await look();
    assert.ok(seen.red >= 0.99, `with a list: ${JSON.stringify(seen)}`);
    await page.press("Escape");
    await page.click("BitBtn1");
    await waitBox(page);
    seen = await look();
    assert.ok(seen.red >= 0.99 && seen.mean[0] < 40, `with a box: ${JSON.stringify(seen)}`);
    await closeBox(page);
    assert.deepEqual(await controlRects(page, page.desc.controls.map((c) => c.name)), rects, "no control moves");
    // The switch turns it off and on; the focus stays in the field.
    await focus(page, "Edit1");
    await page.click("NightVision");
    seen = await look();
    assert.ok(seen.red < 0.9, `day: ${JSON.stringify(seen)}`);
    assert.equal(await active(page), "Edit1");
    await page.click("NightVision");
    assert.ok((await look()).red >= 0.99);
    assert.deepEqual(await page.evaluate("[localStorage.length, sessionStorage.length, document.cookie]"), [0, 0, ""]);
    await page.close();
    // Other fragments mean nothing; "#night" later switches it on.
    const day = await open(browser, { hash: "#nightly" });
    assert.equal(await day.evaluate("document.documentElement.classList.contains('night')"), false);
    await day.evaluate("location.hash = '#day'");
    await sleep(50);
    assert.equal(await day.evaluate("document.documentElement.classList.contains('night')"), false);
    await day.evaluate("location.hash = '#night'");
    await sleep(50);
    assert.equal(await day.evaluate("document.documentElement.classList.contains('night')"), true);
    const manifest = await day.evaluate("fetch('manifest.webmanifest').then((r) => r.json())");
    assert.ok(manifest.shortcuts.some((s) => s.url === "./#night"), JSON.stringify(manifest.shortcuts));
    return day;
  },

  // The window needs only the preloaded cut of each face, its failure
  // report included; another letter fetches the rest of the face.
  async fontsCutToTheWindow(browser) {
    const page = await open(browser);
    const fonts = () => page.evaluate("performance.getEntriesByType('resource').map((e) => e.name).filter((n) => n.includes('/fonts/')).map((n) => n.replace(/.*\\//, '')).sort()");
    const preloaded = await page.evaluate("[...document.querySelectorAll('link[rel=preload][as=font]')].map((l) => l.href.replace(/.*\\//, '')).sort()");
    assert.ok(preloaded.length >= 2, JSON.stringify(preloaded));
    assert.deepEqual(await fonts(), preloaded);
    await typeInto(page, "Edit1", "1000");
    await typeInto(page, "Edit2", "1e38");
    await typeInto(page, "ComboBox2", "inch");
    await page.click("BitBtn1");
    assert.equal((await waitBox(page))[0].text, "Überlauf bei Gleitkomma-Operation.");
    await closeBox(page);
    for (let n = 1; n <= 9; ++n) await page.click(`SpeedButton${n}`);
    await sleep(100);
    assert.deepEqual(await fonts(), preloaded, "the window's texts need no other letters");
    await focus(page, "Edit3");
    await insertText(page, "é");
    await page.waitFor("performance.getEntriesByType('resource').some((e) => e.name.includes('-more.woff2'))");
    return page;
  },

  async sharpGlyphs(browser) {
    for (const scale of [1, 1.25, 1.5, 2, 3]) {
      const page = await open(browser, { width: 1024, height: 768, scale });
      const glyphs = await page.evaluate(`[...document.querySelectorAll(".glyph")].map((g) => {
        const r = g.getBoundingClientRect(); return { left: r.left, top: r.top, width: r.width, height: r.height,
          rendering: getComputedStyle(g).imageRendering }; })`);
      assert.equal(glyphs.length, 11);
      // At its picture's own 16 CSS pixels, as the window draws it, enlarged
      // by nearest neighbour, and starting on a device pixel.
      for (const g of glyphs) {
        assert.deepEqual([g.width, g.height], [16, 16], `scale ${scale}: ${JSON.stringify(g)}`);
        for (const v of [g.left, g.top].map((v) => v * scale)) {
          assert.ok(Math.abs(v - Math.round(v)) < 0.01, `scale ${scale}: ${JSON.stringify(g)}`);
        }
        assert.equal(g.rendering, "pixelated");
      }
      await page.close();
      if (page.errors.length) throw new Error(page.errors.join("\n"));
    }
  },

  // A press on a label, a group box, the background or the title bar leaves
  // the focus in the field: typing goes on there and Tab goes on from there.
  async focusStaysInTheField(browser) {
    const page = await open(browser);
    await typeInto(page, "Edit1", "12");
    const places = await page.evaluate(`(() => {
      const middle = (r) => ({ x: r.left + r.width / 2, y: r.top + r.height / 2 });
      const box = document.getElementById("GroupBox1").getBoundingClientRect();
      const client = document.querySelector(".client").getBoundingClientRect();
      return { label: middle(document.getElementById("Label1").getBoundingClientRect()),
               groupBox: { x: box.left + 4, y: box.bottom - 4 },
               background: { x: client.left + 370, y: client.top + 100 },
               title: middle(document.querySelector(".title").getBoundingClientRect()) }; })()`);
    let typed = "12";
    for (const [what, { x, y }] of Object.entries(places)) {
      const hit = await page.evaluate(`(() => { const e = document.elementFromPoint(${x}, ${y}); return e.id || e.className; })()`);
      assert.ok(!/^(Edit|ComboBox|BitBtn|HilfeMemo)/.test(hit), `${what}: the press lands on ${hit}`);
      await page.clickAt(x, y);
      assert.equal(await active(page), "Edit1", what);
      await page.type("3");
      typed += "3";
      assert.equal(await value(page, "Edit1"), typed, what);
    }
    await page.press("Tab");
    assert.equal(await active(page), "ComboBox2");
    return page;
  },

  // Each field lists the labels that the description ties to it; labels and
  // group boxes take no focus.
  async labelsTiedToFields(browser) {
    const page = await open(browser);
    const labels = await page.evaluate(`Object.fromEntries(${JSON.stringify(page.desc.controls.map((c) => c.name))}
      .map((n) => [n, [...(document.getElementById(n).labels || [])].map((l) => l.id)]))`);
    // A label element ties one field: the first in the tab order that names it.
    const byName = new Map(page.desc.controls.map((c) => [c.name, c]));
    const tied = new Set();
    for (const name of page.desc.tabSequence) {
      const expected = byName.get(name).accessible.labelledBy.filter((n) => byName.get(n).kind === "label" && !tied.has(n));
      for (const n of expected) tied.add(n);
      assert.deepEqual(labels[name], expected, name);
    }
    assert.deepEqual(labels.Edit2, ["Label2"]);
    assert.deepEqual(labels.Edit11, ["Label15", "Label16", "Label7"]);
    assert.deepEqual(labels.Edit3, ["Label4", "Label18"]);
    const focusable = await page.evaluate(`[...document.querySelectorAll(".label, .groupbox")]
      .filter((e) => e.tabIndex >= 0 || e.hasAttribute("tabindex")).map((e) => e.id)`);
    assert.deepEqual(focusable, []);
    // The memo is named for what it is, not by its German hint.
    assert.notEqual(await page.evaluate("document.getElementById('HilfeMemo').getAttribute('aria-label')"), "Mitteilungsfeld");
    return page;
  },

  // The message box as the window's: its button's access key "o" closes it,
  // OK is drawn as the default button, and a press on the text or behind
  // the box leaves the focus on OK.
  async messageBoxAsTheWindows(browser) {
    const page = await open(browser);
    const message = async () => {
      await focus(page, "BitBtn1");
      await page.press("Enter");
      await waitBox(page);
    };
    await message();
    await page.press("o");
    await sleep(30);
    assert.deepEqual(await boxes(page), [], "o closes the box");
    await message();
    const frame = await page.evaluate(`(() => { const s = getComputedStyle(document.querySelector("dialog.box .ok"));
      return [s.outlineStyle, s.outlineWidth, s.outlineColor]; })()`);
    assert.deepEqual(frame, ["solid", "1px", "rgb(0, 0, 0)"], "the default button's black frame");
    const text = await page.rect("BoxText");
    await page.clickAt(text.left + 2, text.top + text.height / 2);
    assert.equal(await page.evaluate("document.activeElement.className"), "ok default");
    await page.clickAt(3, 3);  // behind the box
    assert.equal(await page.evaluate("document.activeElement.className"), "ok default");
    await page.press(" ");
    await sleep(30);
    assert.deepEqual(await boxes(page), [], "Space closes the box");
    assert.equal(await active(page), "BitBtn1");
    return page;
  },

  // Drop-down lists as the window's: Enter closes an open list, the items
  // stand in the box's own font, the current item is highlighted.
  async dropDownLists(browser) {
    const page = await open(browser);
    const options = (id) => page.evaluate(`[...document.querySelectorAll("#${id}List [role=option]")].map((o) => {
      const s = getComputedStyle(o); return [o.textContent, s.fontWeight, s.fontStyle, s.backgroundColor]; })`);
    const expanded = (id) => page.evaluate(`document.getElementById("${id}").getAttribute("aria-expanded")`);
    await focus(page, "ComboBox1");
    await page.press("ArrowDown", ALT);  // Alt+Down opens the list
    assert.equal(await expanded("ComboBox1"), "true");
    const highlight = "rgb(51, 153, 255)";
    assert.deepEqual((await options("ComboBox1")).map((o) => o[3] === highlight), [false, true, false]);
    await page.press("ArrowDown");
    assert.deepEqual((await options("ComboBox1")).map((o) => o[3] === highlight), [false, false, true]);
    await page.press("Enter");
    assert.equal(await expanded("ComboBox1"), "false", "Enter closes the list");
    assert.equal(await value(page, "ComboBox1"), "above 50");
    assert.deepEqual(await boxes(page), []);
    await focus(page, "ComboBox2");
    await page.press("ArrowDown", ALT);
    assert.deepEqual((await options("ComboBox2")).map((o) => o.slice(0, 3)), [["mm", "700", "normal"], ["inch", "700", "normal"]]);
    await page.press("Escape");
    assert.equal(await expanded("ComboBox2"), "false");
    return page;
  },

  // High contrast: the combo box's arrow stays a triangle, and the
  // calculator's black outlines stand on a light face.
  async forcedColours(browser) {
    const page = await open(browser);
    await page.cdp("Emulation.setEmulatedMedia", { features: [{ name: "forced-colors", value: "active" }] });
    await sleep(50);
    const arrow = await page.evaluate(`(() => { const s = getComputedStyle(document.querySelector("#ComboBox1").parentElement.querySelector(".arrow"), "::after");
      return [s.borderLeftColor, s.borderRightColor, s.borderTopColor]; })()`);
    const alpha = (c) => { const m = c.match(/rgba?\(([^)]*)\)/)[1].split(",").map(Number); return m.length > 3 ? m[3] : 1; };
    assert.deepEqual(arrow.map(alpha), [0, 0, 1], `the arrow's sides stay clear: ${arrow}`);
    const light = await page.evaluate(`(() => { const c = document.querySelector("#BitBtn1 .glyph");
      const [r, g, b] = getComputedStyle(c).backgroundColor.match(/\\d+/g).map(Number); return (r + g + b) / 3; })()`);
    assert.ok(light > 150, `the glyph's face: ${light}`);
    return page;
  },

  // The key sequences that the window's tests play too (ui.FieldSessions):
  // both faces come to the same texts.
  async fieldSessions(browser) {
    const { sessions } = JSON.parse(readFileSync(new URL("../../form/tests/field_sessions.json", import.meta.url)));
    const keys = { Up: "ArrowUp", Down: "ArrowDown", PageUp: "PageUp", PageDown: "PageDown" };
    const page = await open(browser);
    for (const [i, s] of sessions.entries()) {
      const what = `${i} ${JSON.stringify(s).slice(0, 80)}`;
      if (i > 0) {
        await page.reload();
        await page.waitFor("document.documentElement.dataset.state === 'running'");
      }
      await page.evaluate(`(() => { window.boxesShown = 0; new MutationObserver((changes) => { for (const c of changes)
        for (const n of c.addedNodes) if (n.localName === "dialog") ++window.boxesShown; }).observe(document.body, { childList: true }); })()`);
      await focus(page, s.field);
      if (s.type !== undefined || s.paste !== undefined) await clear(page);
      if (s.type) await page.type(s.type);
      if (s.paste) await page.paste(s.paste.repeat(s.times ?? 1));
      for (const key of s.keys) {
        if (key.startsWith("Wheel")) {
          const r = await page.rect(s.field);
          await page.wheel(r.left + r.width / 2, r.top + r.height / 2, key === "WheelUp");
        } else {
          await page.press(keys[key]);
        }
      }
      if (s.held) {
        await page.press("Enter", 0, s.held);
        await sleep(50);
      }
      const text = await page.evaluate(`lumivexHook.text(${JSON.stringify(s.field)})`);
      if (s.text !== undefined) assert.equal(text, s.text, what);
      if (s.length !== undefined) assert.equal(Array.from(text).length, s.length, what);
      if (s.boxes !== undefined) assert.equal(await page.evaluate("window.boxesShown"), s.boxes, what);
    }
    return page;
  },

  async badInput(browser) {
    const page = await open(browser);
    // A paste of 100,000 characters: no number, so no focal distance.
    await focus(page, "Edit1");
    await page.paste("x".repeat(100000));
    assert.equal((await value(page, "Edit1")).length, 100000);
    await page.click("BitBtn1");
    assert.deepEqual(await waitBox(page), [{ caption: "lumivex", text: "No focal distance of the objective given.", stop: false }]);
    await closeBox(page);
    // The same paste into a combo box keeps 20 characters; emoji count as one each.
    await focus(page, "ComboBox1");
    await clear(page);
    await page.paste("y".repeat(100000));
    assert.equal(await value(page, "ComboBox1"), "y".repeat(20));
    await clear(page);
    await page.paste("🔭".repeat(25));
    assert.equal(await value(page, "ComboBox1"), "🔭".repeat(20));
    await clear(page);
    for (let i = 0; i < 22; ++i) await page.paste("🌙");
    assert.equal(await value(page, "ComboBox1"), "🌙".repeat(20));
    // Control characters are no number either.
    await typeInto(page, "Edit1", "");
    await page.paste("\u0007\u0001\u001b");
    await page.click("BitBtn1");
    assert.deepEqual(await waitBox(page), [{ caption: "lumivex", text: "No focal distance of the objective given.", stop: false }]);
    // Rapid clicks and keys while the box is open change nothing.
    for (let i = 0; i < 30; ++i) await page.click("BitBtn1");
    for (let i = 0; i < 5; ++i) await page.click("SpeedButton2");
    await page.evaluate("lumivexHook.click('BitBtn1')");
    assert.equal((await boxes(page)).length, 1);
    await closeBox(page);
    await sleep(50);
    assert.deepEqual(await boxes(page), []);
    assert.equal(await value(page, "HilfeMemo"), page.desc.topics[0].join("\n"));
    return page;
  },

  async accessibilityTree(browser) {
    const page = await open(browser);
    await page.cdp("Accessibility.enable");
    await page.click("Teleskop1");  // the menu's items are in the tree while it is open
    const expected = [
      ...page.desc.controls.map((c) => ({ id: c.name, name: c.accessible.name, role: c.accessible.role, description: c.accessible.description })),
      ...page.desc.menu.filter((m) => m.accessible.role !== "menu").map((m) => ({ id: m.name, name: m.accessible.name, role: m.accessible.role })),
    ];
    for (const { id, name, role, description } of expected) {
      const { result } = await page.cdp("Runtime.evaluate", { expression: `document.getElementById(${JSON.stringify(id)})` });
      const { nodes } = await page.cdp("Accessibility.getPartialAXTree", { objectId: result.objectId, fetchRelatives: false });
      const node = nodes[0];
      // Chromium's name for the role of a label element.
      assert.equal(node.role.value, role === "label" ? "LabelText" : role, `${id}: role`);
      if (name) assert.equal(node.name.value, name, `${id}: name`);
      assert.equal(node.description?.value || "", description || "", `${id}: description`);
      if (role === "label" || role === "group") {
        assert.ok(!(node.properties || []).some((p) => p.name === "focusable" && p.value.value), `${id}: not focusable`);
      }
    }
    // The menu "Program" opens the menu of the same name.
    const menuNode = await page.evaluate("document.querySelector('[role=menu]').getAttribute('aria-label')");
    assert.equal(menuNode, page.desc.menu.find((m) => m.accessible.role === "menu").caption);
    return page;
  },

  async quit(browser) {
    for (const how of ["BitBtn2", "Beenden1"]) {
      const page = await open(browser);
      if (how === "BitBtn2") await page.click("BitBtn2"); else await menu(page, "Beenden1");
      await sleep(30);
      assert.equal(await page.evaluate("document.getElementById('Form1')"), null);
      assert.match(await page.evaluate("document.getElementById('Ended').textContent"), /has ended/);
      await page.reload();
      await page.waitFor("document.documentElement.dataset.state === 'running'");
      assert.ok(await page.evaluate("Boolean(document.getElementById('Form1'))"));
      if (page.errors.length) throw new Error(page.errors.join("\n"));
      await page.close();
    }
  },

  // A new build reaches users even where the old files count as fresh in the
  // browser's HTTP cache: files ten days old, served with Last-Modified and
  // no Cache-Control, are fresh for about a day.
  async offlineUpdate(browser) {
    const copy = mkdtempSync(join(tmpdir(), "lumivex-site-"));
    let stop = async () => {};
    try {
      cpSync(site, copy, { recursive: true });
      const tenDaysAgo = new Date(Date.now() - 10 * 86400e3);
      const age = (dir) => {
        for (const entry of readdirSync(dir, { withFileTypes: true })) {
          const path = join(dir, entry.name);
          if (entry.isDirectory()) age(path);
          utimesSync(path, tenDaysAgo, tenDaysAgo);
        }
      };
      age(copy);
      const at = port + 1;
      stop = await serve(copy, at);
      const page = await open(browser, { at: `http://127.0.0.1:${at}` });
      await page.evaluate("navigator.serviceWorker.ready.then(() => true)");
      const [first] = await page.evaluate("caches.keys()");
      // The next build: a changed page script, so a new worker with a new cache.
      appendFileSync(join(copy, "start.js"), "\n// the next build\n");
      execFileSync("cmake", [`-DSITE=${copy}`, `-DTEMPLATE=${new URL("../page/sw.js.in", import.meta.url).pathname}`,
                             "-P", new URL("../service_worker.cmake", import.meta.url).pathname]);
      await page.evaluate("navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => true)");
      await page.waitFor(`caches.keys().then((k) => k.length === 1 && k[0] !== ${JSON.stringify(first)})`);
      const script = await page.evaluate("caches.keys().then((k) => caches.open(k[0])).then((c) => c.match('start.js')).then((r) => r.text())");
      assert.match(script, /the next build/, "the new cache holds the new start.js");
      return page;
    } finally {
      await stop();
      rmSync(copy, { recursive: true, force: true });
    }
  },

  // Last: it stops the server.
  async offlineReload(browser) {
    const page = await open(browser);
    await page.waitFor("navigator.serviceWorker.controller || navigator.serviceWorker.ready.then(() => true)");
    await page.evaluate("navigator.serviceWorker.ready.then(() => true)");
    // The first visit's page is not yet controlled: reload once online.
    await page.reload();
    await page.waitFor("navigator.serviceWorker.controller !== null");
    await stopServer();
    await page.reload();
    await page.waitFor("document.documentElement.dataset.state === 'running'");
    await typeInto(page, "Edit2", "100");
    await typeInto(page, "Edit1", "1000");
    await typeInto(page, "Edit3", "25");
    await page.click("BitBtn1");
    await sleep(30);
    assert.deepEqual(await outputs(page), exampleA);
    // Every file of the site is in the cache.
    const cached = await page.evaluate("caches.keys().then((k) => caches.open(k[0])).then((c) => c.keys()).then((r) => r.length)");
    assert.ok(cached >= 10, `${cached} files cached`);
    return page;
  },
};

// What a test needs beyond what every engine gives (engines.mjs).
const needs = {
  sharpGlyphs: ["deviceScale"],
  narrowScreens: ["deviceScale"],
  examplesByTouch: ["devtools"],  // taps
  wideScreensKeepTheDesignedLayout: ["deviceScale"],
  drawnBeforeTheProgram: ["devtools"],  // held scripts, screenshots
  inputBeforeTheProgram: ["devtools"],
  nightVision: ["devtools"],
  fontsCutToTheWindow: ["devtools"],
  forcedColours: ["devtools"],
  accessibilityTree: ["devtools"],
};

const engines = (process.env.LUMIVEX_ENGINES || engineNames.join(",")).split(",");
let passed = 0;
let failed = 0;
let skipped = 0;
for (const engine of engines) {
  const started = Date.now();
  await startServer();
  const browser = await launch(engine);
  try {
    for (const [name, test] of Object.entries(tests)) {
      if (only.length && !only.includes(name)) continue;
      const missing = (needs[name] || []).filter((n) => !browser.offers.has(n));
      if (missing.length) {
        ++skipped;
        console.log(`skip ${engine} ${name}: no ${missing.join(", ")}`);
        continue;
      }
      const begun = Date.now();
      try {
        const page = await test(browser);
        if (page) {
          await sleep(50);
          if (page.errors.length) throw new Error(`console:\n${page.errors.join("\n")}`);
          await page.close();
        }
        ++passed;
        console.log(`ok   ${engine} ${name} (${Date.now() - begun} ms)`);
      } catch (error) {
        ++failed;
        console.log(`FAIL ${engine} ${name}: ${error.stack || error}`);
      }
    }
  } finally {
    await browser.close();
    await stopServer();
  }
  console.log(`${engine}: ${Math.round((Date.now() - started) / 1000)} s`);
}
console.log(`browser: ${passed} passed, ${failed} failed, ${skipped} skipped`);
process.exit(failed ? 1 : 0);
