// SPDX-License-Identifier: GPL-3.0-or-later
// The page in Debian's headless Chromium: serves the site on 127.0.0.1 and
// drives the window with real key and mouse events.  Every test fails on
// any error in the browser's console or an uncaught exception.
//
//   node web/tests/browser_test.mjs SITE_DIR [TEST_NAME...]
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { Browser } from "./cdp.mjs";
import { serve } from "./serve.mjs";

const site = process.argv[2];
const only = process.argv.slice(3);
if (!site) {
  console.error("usage: browser_test.mjs SITE_DIR [TEST_NAME...]");
  process.exit(2);
}
const port = 20000 + (process.pid % 20000);
const origin = `http://127.0.0.1:${port}`;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let server = null;
async function startServer() {
  server = spawn("python3", ["-m", "http.server", "--bind", "127.0.0.1", String(port), "-d", site],
                 { stdio: "ignore" });
  for (let i = 0; i < 100; ++i) {
    try { if ((await fetch(`${origin}/index.html`)).ok) return; } catch { /* not yet */ }
    await sleep(50);
  }
  throw new Error("the web server did not start");
}
async function stopServer() {
  if (!server) return;
  const ended = new Promise((r) => server.on("exit", r));
  server.kill();
  await ended;
  server = null;
}

// ---- Helpers on a page showing the window.
async function open(browser, { width = 1024, height = 768, scale = 1, mobile = false, hash = "", held = null } = {}) {
  const page = await browser.newPage();
  await page.viewport(width, height, scale, mobile);
  if (held) {
    // The held script holds back the load event too.
    await hold(page, held);
    await page.send("Page.navigate", { url: `${origin}/${hash}` });
    return page;
  }
  await page.goto(`${origin}/${hash}`);
  await page.waitFor("document.documentElement.dataset.state === 'running'");
  page.desc = JSON.parse(await page.evaluate("lumivexHook.description()"));
  return page;
}

// Holds back one of the site's scripts until `page.release()`: "start.js",
// and the page shows only the picture of the window that the site carries;
// "lumivex.js", and the page has drawn the window but has no program yet.
async function hold(page, script) {
  const held = [];
  let released = false;
  page.on("Fetch.requestPaused", (p) => {
    if (released) page.send("Fetch.continueRequest", { requestId: p.requestId });
    else held.push(p.requestId);
  });
  // From the network, not from a cache or the service worker of an earlier test.
  await page.send("Network.setBypassServiceWorker", { bypass: true });
  await page.send("Network.setCacheDisabled", { cacheDisabled: true });
  await page.send("Fetch.enable", { patterns: [{ urlPattern: `*/${script}*` }] });
  page.release = async () => {
    released = true;
    for (const requestId of held.splice(0)) await page.send("Fetch.continueRequest", { requestId });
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

// A still screenshot: no blinking caret.
async function still(page) {
  await page.evaluate(`document.head.insertAdjacentHTML("beforeend", "<style>* { caret-color: transparent !important; }</style>")`);
  await sleep(100);
  return page.screenshot();
}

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
    // The description the site carries, from which the window is drawn before
    // the program has arrived, is the program's own.
    assert.deepEqual(JSON.parse(await page.evaluate("document.getElementById('Description').textContent")), desc);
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
    await page.press("Tab", 8);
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
    return page;
  },

  // A phone held upright: the narrow arrangement, every control inside the
  // viewport's width and nothing to scroll sideways; Examples A and B by
  // touch.
  async narrowScreens(browser) {
    let page;
    for (const [width, height] of [[390, 844], [360, 740]]) {
      if (page) await page.send("Page.close").catch(() => {});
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
    const tapInto = async (id, text) => {
      await page.evaluate(`document.getElementById("${id}").scrollIntoView({ block: "center" })`);
      await page.tap(id);
      assert.equal(await active(page), id);
      await page.evaluate("document.activeElement.select()");
      if (text) await page.insertText(text); else await page.press("Backspace");
    };
    const tapButton = async (id) => {
      await page.evaluate(`document.getElementById("${id}").scrollIntoView({ block: "center" })`);
      await page.tap(id);
      await sleep(50);
    };
    const pick = async (combo, item) => {
      await page.evaluate(`document.getElementById("${combo}").scrollIntoView({ block: "center" })`);
      const arrow = await page.evaluate(`(() => { const a = document.getElementById("${combo}").parentElement.querySelector(".arrow");
        a.id = "${combo}Arrow"; return a.id; })()`);
      await page.tap(arrow);
      const option = await page.evaluate(`(() => { const o = [...document.querySelectorAll("#${combo}List [role=option]")].find((e) => e.textContent === ${JSON.stringify(item)});
        o.id = "${combo}Pick"; return o.id; })()`);
      await page.tap(option);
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
      await page.send("Page.close").catch(() => {});
    }
  },

  // The window the site carries, before the program has arrived, is the
  // window at start pixel for pixel, in the designed layout, in the narrow
  // one and in night vision; with LUMIVEX_REFERENCE_SITE (an earlier build
  // of the site) the window at start is also that build's, but for the
  // page's own night-vision switch.
  async drawnBeforeTheProgram(browser) {
    for (const [width, height, scale, mobile, hash, held] of [[1280, 1024, 1, false, "", "start.js"], [1280, 1024, 1, false, "", "lumivex.js"],
                                                               [390, 844, 1, true, "", "start.js"], [390, 844, 2, true, "", "lumivex.js"],
                                                               [1024, 768, 1, false, "#night", "start.js"]]) {
      const early = await open(browser, { width, height, scale, mobile, hash, held });
      const state = held === "start.js" ? undefined : "drawn";
      await early.waitFor(`document.getElementById("Form1") && document.documentElement.dataset.state === ${JSON.stringify(state)} && document.fonts.status === "loaded"`);
      await sleep(200);
      assert.equal(await early.evaluate("document.documentElement.dataset.state"), state, `${held} is held back`);
      const before = await still(early);
      await early.release();
      const after = await still(early);
      const diff = await differences(early, before, after);
      assert.equal(diff.count, 0, `${width}×${height}${hash}, ${held} held: ${JSON.stringify(diff)}`);
      if (early.errors.length) throw new Error(early.errors.join("\n"));
      await early.send("Page.close").catch(() => {});
    }
    const reference = process.env.LUMIVEX_REFERENCE_SITE;
    if (!reference) return;
    const other = await serve(reference);
    try {
      const shot = async (url) => {
        const page = await browser.newPage();
        await page.viewport(1280, 1024, 1, false);
        await page.goto(url);
        await page.waitFor("document.documentElement.dataset.state === 'running'");
        await sleep(200);
        const png = await still(page);
        const night = await page.evaluate(`(() => { const b = document.querySelector(".night-switch");
          if (!b) return null; const r = b.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; })()`);
        return { page, png, night };
      };
      const then = await shot(`${other.origin}/`);
      const now = await shot(`${origin}/`);
      const diff = await differences(now.page, then.png, now.png, now.night ? [now.night] : []);
      assert.equal(diff.count, 0, `against ${reference}: ${JSON.stringify(diff)}`);
      await then.page.send("Page.close").catch(() => {});
      return now.page;
    } finally {
      await other.close();
    }
  },

  // Typed and tapped before the program is ready, on the picture and on the
  // window still waiting for the program: nothing lost, nothing thrown.
  async inputBeforeTheProgram(browser) {
    for (const held of ["start.js", "lumivex.js"]) {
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
      await page.send("Page.close").catch(() => {});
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
    await page.send("Page.close").catch(() => {});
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
    await page.insertText("é");
    await page.waitFor("performance.getEntriesByType('resource').some((e) => e.name.includes('-more.woff2'))");
    return page;
  },

  async sharpGlyphs(browser) {
    for (const scale of [1, 1.25, 1.5, 2, 3]) {
      const page = await open(browser, { width: 1024, height: 768, scale });
      const glyphs = await page.evaluate(`[...document.querySelectorAll("canvas.glyph")].map((g) => {
        const r = g.getBoundingClientRect(); return { left: r.left, top: r.top, width: r.width, height: r.height,
          rendering: getComputedStyle(g).imageRendering }; })`);
      assert.equal(glyphs.length, 11);
      for (const g of glyphs) {
        const device = [g.left, g.top, g.width, g.height].map((v) => v * scale);
        for (const v of device) assert.ok(Math.abs(v - Math.round(v)) < 0.01, `scale ${scale}: ${JSON.stringify(g)}`);
        assert.equal(Math.round(device[2]) % 16, 0, `scale ${scale}: whole device pixels per picture pixel`);
        assert.equal(g.rendering, "pixelated");
      }
      await page.send("Page.close").catch(() => {});
      if (page.errors.length) throw new Error(page.errors.join("\n"));
    }
  },

  async badInput(browser) {
    const page = await open(browser);
    // A paste of 100,000 characters: no number, so no focal distance.
    await focus(page, "Edit1");
    await page.insertText("x".repeat(100000));
    assert.equal((await value(page, "Edit1")).length, 100000);
    await page.click("BitBtn1");
    assert.deepEqual(await waitBox(page), [{ caption: "lumivex", text: "No focal distance of the objective given.", stop: false }]);
    await closeBox(page);
    // The same paste into a combo box keeps 20 characters; emoji count as one each.
    await focus(page, "ComboBox1");
    await clear(page);
    await page.insertText("y".repeat(100000));
    assert.equal(await value(page, "ComboBox1"), "y".repeat(20));
    await clear(page);
    await page.insertText("🔭".repeat(25));
    assert.equal(await value(page, "ComboBox1"), "🔭".repeat(20));
    await clear(page);
    for (let i = 0; i < 22; ++i) await page.insertText("🌙");
    assert.equal(await value(page, "ComboBox1"), "🌙".repeat(20));
    // Control characters are no number either.
    await typeInto(page, "Edit1", "");
    await page.insertText("\u0007\u0001\u001b");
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
    await page.send("Accessibility.enable");
    await page.click("Teleskop1");  // the menu's items are in the tree while it is open
    const expected = [
      ...page.desc.controls.map((c) => ({ id: c.name, name: c.accessible.name, role: c.accessible.role, description: c.accessible.description })),
      ...page.desc.menu.filter((m) => m.accessible.role !== "menu").map((m) => ({ id: m.name, name: m.accessible.name, role: m.accessible.role })),
    ];
    for (const { id, name, role, description } of expected) {
      const { result } = await page.send("Runtime.evaluate", { expression: `document.getElementById(${JSON.stringify(id)})` });
      const { nodes } = await page.send("Accessibility.getPartialAXTree", { objectId: result.objectId, fetchRelatives: false });
      const node = nodes[0];
      // Chromium's name for the role of a label element.
      assert.equal(node.role.value, role === "label" ? "LabelText" : role, `${id}: role`);
      if (name) assert.equal(node.name.value, name, `${id}: name`);
      assert.equal(node.description?.value || "", description || "", `${id}: description`);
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
      await page.send("Page.close").catch(() => {});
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

await startServer();
const browser = await Browser.launch();
let failed = 0;
try {
  for (const [name, test] of Object.entries(tests)) {
    if (only.length && !only.includes(name)) continue;
    const started = Date.now();
    try {
      const page = await test(browser);
      if (page) {
        await sleep(50);
        if (page.errors.length) throw new Error(`console:\n${page.errors.join("\n")}`);
        await page.send("Page.close").catch(() => {});
      }
      console.log(`ok   ${name} (${Date.now() - started} ms)`);
    } catch (error) {
      ++failed;
      console.log(`FAIL ${name}: ${error.stack || error}`);
    }
  }
} finally {
  await browser.close();
  await stopServer();
}
console.log(failed ? `${failed} browser tests failed` : "all browser tests passed");
process.exit(failed ? 1 : 0);
