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
async function open(browser, { width = 1024, height = 768, scale = 1, mobile = false, at = origin } = {}) {
  const page = await browser.newPage();
  await page.viewport({ width, height, scale, mobile });
  await page.goto(`${at}/`);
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
    const light = await page.evaluate(`(() => { const c = document.querySelector("#BitBtn1 canvas.glyph");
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
      // The next build: a changed style sheet, so a new worker with a new cache.
      appendFileSync(join(copy, "page.css"), "\n/* the next build */\n");
      execFileSync("cmake", [`-DSITE=${copy}`, `-DTEMPLATE=${new URL("../page/sw.js.in", import.meta.url).pathname}`,
                             "-P", new URL("../service_worker.cmake", import.meta.url).pathname]);
      await page.evaluate("navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => true)");
      await page.waitFor(`caches.keys().then((k) => k.length === 1 && k[0] !== ${JSON.stringify(first)})`);
      const css = await page.evaluate("caches.keys().then((k) => caches.open(k[0])).then((c) => c.match('page.css')).then((r) => r.text())");
      assert.match(css, /the next build/, "the new cache holds the new page.css");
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
  phoneViewport: ["deviceScale"],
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
