// SPDX-License-Identifier: GPL-3.0-or-later
// Drives Debian's headless Chromium through the DevTools protocol over a
// pipe (--remote-debugging-pipe: messages on file descriptors 3 and 4, each
// ended by a NUL byte).  No package beyond node itself.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export function chromiumPath() {
  return process.env.CHROMIUM || "/usr/bin/chromium";
}

export class Browser {
  static async launch(extraArgs = []) {
    const profile = mkdtempSync(join(tmpdir(), "lumivex-chromium-"));
    const args = [
      "--headless=new", "--disable-gpu", "--no-first-run", "--no-default-browser-check",
      "--disable-extensions", "--disable-background-networking", "--disable-sync",
      "--disable-component-update", "--disable-features=Translate,MediaRouter",
      `--user-data-dir=${profile}`, "--remote-debugging-pipe",
      ...extraArgs,
    ];
    // The sandbox needs an unprivileged user; as root it must be off.
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    const child = spawn(chromiumPath(), args, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    const browser = new Browser(child, profile);
    await browser.send("Target.setDiscoverTargets", { discover: true });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = new Map();
    this.stderr = "";
    let buffer = "";
    child.stderr.on("data", (data) => { this.stderr += data; });
    child.stdio[4].on("data", (data) => {
      buffer += data.toString("utf8");
      let end;
      while ((end = buffer.indexOf("\0")) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        this.dispatch(message);
      }
    });
    this.exited = new Promise((resolve) => child.on("exit", resolve));
    child.on("exit", () => {
      for (const { reject } of this.pending.values()) reject(new Error(`chromium ended\n${this.stderr}`));
      this.pending.clear();
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      if (!waiting) return;
      this.pending.delete(message.id);
      if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      else waiting.resolve(message.result);
      return;
    }
    const key = `${message.sessionId || ""}:${message.method}`;
    for (const listener of this.listeners.get(key) || []) listener(message.params);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(`${JSON.stringify(message)}\0`);
    });
  }

  on(sessionId, method, listener) {
    const key = `${sessionId || ""}:${method}`;
    if (!this.listeners.has(key)) this.listeners.set(key, []);
    this.listeners.get(key).push(listener);
  }

  async newPage() {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    await page.init();
    return page;
  }

  async close() {
    try { await Promise.race([this.send("Browser.close"), new Promise((r) => setTimeout(r, 2000))]); } catch { /* ended */ }
    this.child.kill("SIGKILL");
    await this.exited;
    try { rmSync(this.profile, { recursive: true, force: true, maxRetries: 5 }); } catch { /* left for the system */ }
  }
}

// Named keys for Input.dispatchKeyEvent.
const KEYS = {
  Tab: { code: "Tab", keyCode: 9 }, Enter: { code: "Enter", keyCode: 13, text: "\r" },
  Escape: { code: "Escape", keyCode: 27 }, " ": { code: "Space", keyCode: 32, text: " " },
  Backspace: { code: "Backspace", keyCode: 8 }, ArrowDown: { code: "ArrowDown", keyCode: 40 },
  ArrowUp: { code: "ArrowUp", keyCode: 38 }, F10: { code: "F10", keyCode: 121 },
  PageUp: { code: "PageUp", keyCode: 33 }, PageDown: { code: "PageDown", keyCode: 34 },
};

export class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.errors = [];
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }
  on(method, listener) { this.browser.on(this.sessionId, method, listener); }

  async init() {
    this.on("Runtime.exceptionThrown", (p) => this.errors.push(`exception: ${p.exceptionDetails.exception?.description || p.exceptionDetails.text}`));
    this.on("Runtime.consoleAPICalled", (p) => {
      if (p.type === "error" || p.type === "assert" || p.type === "warning") {
        this.errors.push(`console.${p.type}: ${p.args.map((a) => a.value ?? a.description).join(" ")}`);
      }
    });
    this.on("Log.entryAdded", (p) => {
      if (p.entry.level === "error") this.errors.push(`log: ${p.entry.text} ${p.entry.url || ""}`);
    });
    await Promise.all([this.send("Runtime.enable"), this.send("Log.enable"), this.send("Page.enable"),
                       this.send("Network.enable")]);
  }

  async goto(url) {
    const loaded = new Promise((resolve) => this.on("Page.loadEventFired", resolve));
    await this.send("Page.navigate", { url });
    await loaded;
  }

  async reload() {
    const loaded = new Promise((resolve) => this.on("Page.loadEventFired", resolve));
    await this.send("Page.reload", { ignoreCache: false });
    await loaded;
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send("Runtime.evaluate", {
      expression, awaitPromise: true, returnByValue: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  }

  // Waits until `expression` is true, or fails after `timeout` ms.
  async waitFor(expression, timeout = 10000) {
    const end = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(`Boolean(${expression})`)) return;
      if (Date.now() > end) throw new Error(`timed out waiting for ${expression}`);
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  // A key pressed and released; held, it repeats `repeats` times first.
  async press(key, modifiers = 0, repeats = 0) {
    const named = KEYS[key];
    const base = named
      ? { key, code: named.code, windowsVirtualKeyCode: named.keyCode, modifiers }
      : { key, text: key, unmodifiedText: key, modifiers };
    const down = { type: named && !named.text ? "rawKeyDown" : "keyDown", ...base, ...(named?.text ? { text: named.text } : {}) };
    await this.send("Input.dispatchKeyEvent", down);
    for (let i = 0; i < repeats; ++i) await this.send("Input.dispatchKeyEvent", { ...down, autoRepeat: true });
    await this.send("Input.dispatchKeyEvent", { type: "keyUp", ...base });
  }

  // Types the text key by key.
  async type(text) {
    for (const ch of text) await this.press(ch);
  }

  async insertText(text) { await this.send("Input.insertText", { text }); }

  async rect(id) {
    return this.evaluate(`(() => { const r = document.getElementById(${JSON.stringify(id)}).getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height }; })()`);
  }

  // A notch of the mouse wheel at x, y: up is away from the user.
  async wheel(x, y, up) {
    await this.send("Input.dispatchMouseEvent", { type: "mouseWheel", x, y, deltaX: 0, deltaY: up ? -120 : 120 });
  }

  async mouseMove(x, y) { await this.send("Input.dispatchMouseEvent", { type: "mouseMoved", x, y }); }

  async clickAt(x, y) {
    await this.mouseMove(x, y);
    await this.send("Input.dispatchMouseEvent", { type: "mousePressed", x, y, button: "left", clickCount: 1 });
    await this.send("Input.dispatchMouseEvent", { type: "mouseReleased", x, y, button: "left", clickCount: 1 });
  }

  // A real mouse click in the middle of the element.
  async click(id) {
    const r = await this.rect(id);
    await this.clickAt(r.left + r.width / 2, r.top + r.height / 2);
  }

  async viewport(width, height, deviceScaleFactor = 1, mobile = false) {
    await this.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor, mobile });
  }

  async screenshot() {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    return Buffer.from(data, "base64");
  }
}
