// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests need of an engine, written once: a page that goes
// to an address, evaluates an expression, presses keys (held keys repeat),
// pastes through the clipboard, moves, clicks and turns the wheel of the
// mouse at a point, and records what the page's console reports as an
// error.  Three engines give it, from Debian's packages:
//
//   chromium  Debian's chromium, through puppeteer-core (DevTools protocol)
//   firefox   Debian's firefox-esr, through puppeteer-core (WebDriver BiDi)
//   webkit    WebKitGTK's MiniBrowser, through Debian's WebKitWebDriver (W3C
//             WebDriver, spoken here: no npm client serves it), on an X
//             display of its own (Xvfb)
//
// Beyond that an engine `offers` what only some have: "deviceScale" (a
// device pixel ratio of the tests' choosing) and "devtools" (the DevTools
// protocol itself, page.cdp()).  CHROMIUM, FIREFOX and WEBKIT_MINIBROWSER
// name other binaries.
import { spawn } from "node:child_process";
import { existsSync, readdirSync } from "node:fs";
import { createServer } from "node:net";
import puppeteer from "puppeteer-core";

export const engineNames = ["chromium", "firefox", "webkit"];

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const asRoot = process.getuid && process.getuid() === 0;

// Modifier bits of press(): as the DevTools protocol numbers them.
export const ALT = 1;
export const CONTROL = 2;
export const SHIFT = 8;
const modifierKeys = [[ALT, "Alt"], [CONTROL, "Control"], [SHIFT, "Shift"]];

async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// The parts every engine's page shares, built on its own calls:
// evaluate(expression), keyDown(key), keyUp(key) and clickAt(x, y).
class Page {
  constructor() { this.errors = []; }

  // Waits until `expression` (or the promise it gives) is true.
  async waitFor(expression, timeout = 10000) {
    const end = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(`Promise.resolve(${expression}).then(Boolean)`)) return;
      if (Date.now() > end) throw new Error(`timed out waiting for ${expression}`);
      await sleep(20);
    }
  }

  // A key pressed and released with `modifiers`; held, it repeats
  // `repeats` times first.
  async press(key, modifiers = 0, repeats = 0) {
    const held = modifierKeys.filter(([bit]) => modifiers & bit).map(([, name]) => name);
    for (const m of held) await this.keyDown(m);
    for (let i = 0; i <= repeats; ++i) await this.keyDown(key);
    await this.keyUp(key);
    for (const m of held.reverse()) await this.keyUp(m);
  }

  async type(text) {
    for (const ch of text) await this.press(ch);
  }

  // A paste of `text` into the focused field, as the user pastes: the text
  // on the clipboard, then Control+V.
  async paste(text) {
    await this.evaluate(`navigator.clipboard.writeText(${JSON.stringify(text)})`);
    await this.press("v", CONTROL);
  }

  async rect(id) {
    return this.evaluate(`(() => { const r = document.getElementById(${JSON.stringify(id)}).getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height }; })()`);
  }

  // A real mouse click in the middle of the element.
  async click(id) {
    const r = await this.rect(id);
    await this.clickAt(r.left + r.width / 2, r.top + r.height / 2);
  }
}

// ---- Chromium and Firefox through puppeteer-core.
class PuppeteerPage extends Page {
  constructor(page) {
    super();
    this.page = page;
    page.on("console", (m) => { if (m.type() === "error") this.errors.push(`console: ${m.text()}`); });
    page.on("pageerror", (e) => this.errors.push(`exception: ${e.message}`));
  }

  async goto(url) { await this.page.goto(url); }
  async reload() { await this.page.reload(); }
  async close() { await this.page.close().catch(() => {}); }
  async evaluate(expression) { return this.page.evaluate(expression); }
  async keyDown(key) { await this.page.keyboard.down(key); }
  async keyUp(key) { await this.page.keyboard.up(key); }
  async mouseMove(x, y) { await this.page.mouse.move(x, y); }
  async clickAt(x, y) { await this.page.mouse.click(x, y); }

  // A notch of the mouse wheel at x, y: up is away from the user.
  async wheel(x, y, up) {
    await this.page.mouse.move(x, y);
    await this.page.mouse.wheel({ deltaY: up ? -120 : 120 });
  }

  async viewport({ width, height, scale = 1, mobile = false }) {
    await this.page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: mobile });
  }

  // The DevTools protocol, on Chromium only.
  async cdp(method, params = {}) {
    this.session ??= await this.page.createCDPSession();
    return this.session.send(method, params);
  }
}

class PuppeteerBrowser {
  static async launch(engine) {
    const options = engine === "chromium"
      ? {
          executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
          args: ["--disable-gpu", "--no-first-run", "--disable-extensions", "--disable-sync",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-features=Translate,MediaRouter",
                 // The sandbox needs an unprivileged user; as root it must be off.
                 ...(asRoot ? ["--no-sandbox"] : [])],
        }
      : { browser: "firefox", protocol: "webDriverBiDi",
          executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr" };
    return new PuppeteerBrowser(await puppeteer.launch({ headless: true, ...options }), engine);
  }

  constructor(browser, engine) {
    this.browser = browser;
    this.offers = new Set(engine === "chromium" ? ["deviceScale", "devtools"] : ["deviceScale"]);
  }

  async newPage() { return new PuppeteerPage(await this.browser.newPage()); }

  async close() { await this.browser.close().catch(() => {}); }
}

// ---- WebKitGTK through WebKitWebDriver (W3C WebDriver over HTTP).
const webDriverKeys = {
  Tab: "\uE004", Enter: "\uE007", Escape: "\uE00C", Backspace: "\uE003", ArrowUp: "\uE013",
  ArrowDown: "\uE015", PageUp: "\uE00E", PageDown: "\uE00F", F10: "\uE03A",
  Shift: "\uE008", Control: "\uE009", Alt: "\uE00A",
};

function miniBrowser() {
  if (process.env.WEBKIT_MINIBROWSER) return process.env.WEBKIT_MINIBROWSER;
  for (const dir of readdirSync("/usr/lib")) {
    const path = `/usr/lib/${dir}/webkit2gtk-4.1/MiniBrowser`;
    if (existsSync(path)) return path;
  }
  throw new Error("no MiniBrowser of webkit2gtk-4.1 under /usr/lib: install webkit2gtk-driver");
}

class WebDriverPage extends Page {
  constructor(browser) {
    super();
    this.browser = browser;
  }

  call(method, path, body) { return this.browser.call(method, path, body); }
  async goto(url) { await this.call("POST", "/url", { url }); }
  async reload() { await this.call("POST", "/refresh", {}); }
  async close() { /* the one window stays for the next page */ }

  async evaluate(expression) {
    return this.call("POST", "/execute/sync",
                     { script: "return (0, eval)(arguments[0]);", args: [expression] });
  }

  actions(source) { return this.call("POST", "/actions", { actions: [source] }); }

  // In one sequence of actions: WebKit lets go of a modifier between two.
  async press(key, modifiers = 0, repeats = 0) {
    const held = modifierKeys.filter(([bit]) => modifiers & bit).map(([, name]) => webDriverKeys[name]);
    const value = webDriverKeys[key] ?? key;
    await this.actions({ type: "key", id: "keyboard", actions: [
      ...held.map((m) => ({ type: "keyDown", value: m })),
      ...Array.from({ length: repeats + 1 }, () => ({ type: "keyDown", value })),
      { type: "keyUp", value },
      ...held.reverse().map((m) => ({ type: "keyUp", value: m })),
    ] });
  }

  // WebKit writes the clipboard only in answer to the user: the text goes
  // there on a press of Shift, which changes nothing in the field.
  async paste(text) {
    await this.evaluate(`document.addEventListener("keydown", () => { navigator.clipboard.writeText(${JSON.stringify(text)})
      .then(() => { document.documentElement.dataset.pasted = "ready"; }); }, { once: true, capture: true })`);
    await this.press("Shift");
    await this.waitFor("document.documentElement.dataset.pasted === 'ready'");
    await this.evaluate("delete document.documentElement.dataset.pasted");
    await this.press("v", CONTROL);
  }
  async keyDown(key) {
    await this.actions({ type: "key", id: "keyboard", actions: [{ type: "keyDown", value: webDriverKeys[key] ?? key }] });
  }
  async keyUp(key) {
    await this.actions({ type: "key", id: "keyboard", actions: [{ type: "keyUp", value: webDriverKeys[key] ?? key }] });
  }

  pointer(x, y, more = []) {
    return this.actions({ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
                          actions: [{ type: "pointerMove", x: Math.round(x), y: Math.round(y) }, ...more] });
  }
  async mouseMove(x, y) { await this.pointer(x, y); }
  async clickAt(x, y) {
    await this.pointer(x, y, [{ type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }]);
  }
  async wheel(x, y, up) {
    await this.actions({ type: "wheel", id: "wheel",
                         actions: [{ type: "scroll", x: Math.round(x), y: Math.round(y), deltaX: 0, deltaY: up ? -120 : 120 }] });
  }

  // The window's size only: WebDriver sets no device pixel ratio.  The
  // window is made so much larger that its viewport has the size asked.
  async viewport({ width, height }) {
    const inner = await this.evaluate("[innerWidth, innerHeight, outerWidth, outerHeight]");
    await this.call("POST", "/window/rect", { width: width + inner[2] - inner[0], height: height + inner[3] - inner[1] });
  }
}

class WebDriverBrowser {
  static async launch() {
    const xvfb = spawn("Xvfb", ["-displayfd", "1", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                       { stdio: ["ignore", "pipe", "ignore"] });
    const display = await new Promise((resolve, reject) => {
      xvfb.stdout.once("data", (data) => resolve(`:${data.toString().trim()}`));
      xvfb.once("exit", () => reject(new Error("Xvfb did not start")));
    });
    const port = await freePort();
    const env = { ...process.env, DISPLAY: display };
    // As root the web process's sandbox cannot start (as Chromium's cannot).
    if (asRoot) env.WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS = "1";
    const driver = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: "ignore", env });
    const browser = new WebDriverBrowser(xvfb, driver, `http://127.0.0.1:${port}`);
    for (let i = 0; ; ++i) {
      try { await fetch(`${browser.base}/status`); break; } catch (error) {
        if (i > 100) throw error;
        await sleep(50);
      }
    }
    const { sessionId } = await browser.call("POST", "/session", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: miniBrowser(), args: ["--automation"] } } },
    }, false);
    browser.session = sessionId;
    return browser;
  }

  constructor(xvfb, driver, base) {
    this.xvfb = xvfb;
    this.driver = driver;
    this.base = base;
    this.offers = new Set();
  }

  async call(method, path, body, inSession = true) {
    const url = `${this.base}${inSession ? `/session/${this.session}` : ""}${path}`;
    const response = await fetch(url, { method, headers: { "content-type": "application/json" },
                                        body: body === undefined ? undefined : JSON.stringify(body) });
    const { value } = await response.json();
    if (value && value.error) throw new Error(`${path}: ${value.error}: ${value.message}`);
    return value;
  }

  async newPage() { return new WebDriverPage(this); }

  async close() {
    if (this.session) await this.call("DELETE", "", undefined).catch(() => {});
    this.driver.kill();
    this.xvfb.kill();
  }
}

export async function launch(engine) {
  if (engine === "webkit") return WebDriverBrowser.launch();
  return PuppeteerBrowser.launch(engine);
}
