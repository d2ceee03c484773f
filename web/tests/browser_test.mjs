// SPDX-License-Identifier: GPL-3.0-or-later
// The page in Debian's headless Chromium: serves the site on 127.0.0.1 and
// drives the window with real key and mouse events.  Every test fails on
// any error in the browser's console or an uncaught exception.
//
//   node web/tests/browser_test.mjs SITE_DIR [TEST_NAME...]
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { Browser } from "./cdp.mjs";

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
async function open(browser, { width = 1024, height = 768, scale = 1, mobile = false } = {}) {
  const page = await browser.newPage();
  await page.viewport(width, height, scale, mobile);
  await page.goto(`${origin}/`);
  await page.waitFor("document.documentElement.dataset.state === 'running'");
  page.desc = JSON.parse(await page.evaluate("lumivexHook.description()"));
  return page;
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

  async phoneViewport(browser) {
    const page = await open(browser, { width: 390, height: 844, scale: 3, mobile: true });
    const form = await page.rect("Form1");
    assert.ok(form.left >= 0 && form.top >= 0 && form.left + form.width <= 390 && form.top + form.height <= 844,
              `the window lies in the viewport: ${JSON.stringify(form)}`);
    const scroll = await page.evaluate(`(() => { const c = document.querySelector('.client');
      return { sw: c.scrollWidth, cw: c.clientWidth, sh: c.scrollHeight, ch: c.clientHeight }; })()`);
    assert.ok(scroll.sw > scroll.cw, "the client area scrolls sideways");
    assert.ok(scroll.sw >= page.desc.window.scrollRange.width);
    // No two controls overlap, but a window child over a group box.
    const rects = {};
    for (const c of page.desc.controls) rects[c.name] = await page.rect(c.name);
    const controls = page.desc.controls.filter((c) => c.kind !== "groupbox");
    for (const a of controls) {
      for (const b of controls) {
        if (a.name >= b.name) continue;
        const p = rects[a.name], q = rects[b.name];
        const overlap = p.left < q.left + q.width && q.left < p.left + p.width && p.top < q.top + q.height && q.top < p.top + p.height;
        assert.ok(!overlap, `${a.name} and ${b.name} overlap`);
      }
    }
    // Scrolled fully to the right and down, SpeedButton10 and GroupBox4 come into view.
    await page.evaluate("(() => { const c = document.querySelector('.client'); c.scrollLeft = c.scrollWidth; c.scrollTop = c.scrollHeight; })()");
    await sleep(50);
    const client = await page.evaluate("(() => { const r = document.querySelector('.client').getBoundingClientRect(); return { right: r.right, bottom: r.bottom }; })()");
    const button = await page.rect("SpeedButton10");
    assert.ok(button.left + button.width <= client.right + 0.5, "SpeedButton10 in view");
    const group = await page.rect("GroupBox4");
    assert.ok(group.top + group.height <= client.bottom + 0.5, "GroupBox4 in view");
    // It still calculates.
    await typeInto(page, "Edit2", "100");
    await typeInto(page, "Edit1", "1000");
    await typeInto(page, "Edit3", "25");
    await page.evaluate("document.getElementById('BitBtn1').scrollIntoView()");
    await page.click("BitBtn1");
    await sleep(30);
    assert.deepEqual(await outputs(page), exampleA);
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
