// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the window from the program's description and passes its events on.
// Everything the window is (controls, places, captions, fonts, hints, tab
// order, glyphs, menu, texts) comes from the program itself, compiled to
// WebAssembly; so do the handlers' steps.  This script only draws, replays
// the steps a handler took and shows the modal boxes.
"use strict";

(() => {
  const program = document.getElementById("program");
  let desc = null;        // the window's description
  let lumivex = null;     // the running program
  let form = null;        // the window's element
  const controls = new Map();  // name -> element
  const menuItems = new Map();

  // ---- Hints: the application's switch and settings, the window's ShowHint.
  const hints = {
    application: true, windowShowHint: false, pause: 500, colour: "#FFFFE1",
    element: null, timer: 0, showing: false,
  };

  function hideHint() {
    clearTimeout(hints.timer);
    hints.timer = 0;
    if (hints.element) hints.element.hidden = true;
    hints.showing = false;
  }

  function showHint(target, x, y) {
    const tip = hints.element;
    tip.textContent = target.dataset.hint;
    tip.style.background = hints.colour;
    tip.hidden = false;
    const width = tip.offsetWidth;
    const height = tip.offsetHeight;
    tip.style.left = `${Math.max(0, Math.min(x, window.innerWidth - width - 1))}px`;
    tip.style.top = `${Math.max(0, Math.min(y + 20, window.innerHeight - height - 1))}px`;
    hints.showing = true;
  }

  function hintsOn() { return hints.application && hints.windowShowHint; }

  function watchHint(element) {
    element.addEventListener("pointerenter", (event) => {
      if (!hintsOn() || modal.open) return;
      const { clientX: x, clientY: y } = event;
      if (hints.showing) { showHint(element, x, y); return; }
      clearTimeout(hints.timer);
      hints.timer = setTimeout(() => { if (hintsOn() && !modal.open) showHint(element, x, y); },
                               hints.pause);
    });
    element.addEventListener("pointerleave", () => {
      clearTimeout(hints.timer);
      // Another control with a hint shows its own at once while one shows.
      setTimeout(() => { if (!element.matches(":hover") && hints.element &&
                             !document.querySelector("[data-hint]:hover")) hideHint(); }, 0);
    });
    element.addEventListener("pointerdown", hideHint);
  }

  // ---- Modal boxes: the simple message box and the failure report.
  const modal = { open: false, box: null };

  function stopIcon() {
    const svg = document.createElementNS("http://www.w3.org/2000/svg", "svg");
    svg.setAttribute("viewBox", "0 0 32 32");
    svg.setAttribute("class", "stop-icon");
    svg.setAttribute("aria-hidden", "true");
    svg.innerHTML = '<circle cx="16" cy="16" r="15" fill="#e00" stroke="#800" stroke-width="1"/>' +
      '<path d="M10 10 22 22M22 10 10 22" stroke="#fff" stroke-width="3.5" stroke-linecap="round"/>';
    return svg;
  }

  // Shows one box and resolves when the user has closed it.
  function showBox(caption, text, stop, button) {
    return new Promise((resolve) => {
      const dialog = document.createElement("dialog");
      dialog.className = stop ? "box report" : "box message";
      dialog.setAttribute("aria-labelledby", "BoxCaption");
      dialog.setAttribute("aria-describedby", "BoxText");
      const title = document.createElement("div");
      title.className = "caption";
      title.id = "BoxCaption";
      title.textContent = caption;
      const body = document.createElement("div");
      body.className = "body";
      if (stop) body.append(stopIcon());
      const message = document.createElement("div");
      message.className = "text";
      message.id = "BoxText";
      message.textContent = text;
      body.append(message);
      const ok = document.createElement("button");
      ok.type = "button";
      ok.className = "ok";
      ok.textContent = button.replace("&", "");
      if (button.includes("&")) ok.accessKey = button[button.indexOf("&") + 1].toLowerCase();
      const row = document.createElement("div");
      row.className = "buttons";
      row.append(ok);
      dialog.append(title, body, row);
      const done = () => { dialog.close(); dialog.remove(); modal.box = null; resolve(); };
      ok.addEventListener("click", done);
      // The one button is both default and cancel: Enter, Space and Escape
      // close the box.
      dialog.addEventListener("cancel", (event) => { event.preventDefault(); done(); });
      dialog.addEventListener("keydown", (event) => {
        if (event.key === "Enter" && event.target !== ok) { event.preventDefault(); done(); }
        if (event.key === "Tab") { event.preventDefault(); ok.focus(); }
      });
      document.body.append(dialog);
      modal.box = dialog;
      dialog.showModal();
      ok.focus();
    });
  }

  // A handler's steps, replayed in order.  A message box waits for the user
  // before the steps after it; while one is open the window takes no input.
  const stepsOf = {
    setControlText(step) {
      const element = controls.get(step.control);
      if (!element) return;
      element.value = step.text;
      if (element.setSelectionRange) element.setSelectionRange(0, 0);
      element.scrollLeft = 0;
    },
    setMemoText(step) { controls.get(desc.memo).value = step.text; },
    appendMemoLine(step) { controls.get(desc.memo).value += `\n${step.text}`; },
    showMessage(step) { return showBox(step.caption, step.text, false, "&OK"); },
    reportFailure(step) { return showBox(step.caption, step.text, true, "OK"); },
    setHintPause(step) { hideHint(); hints.pause = step.number; },
    setHintColour(step) {
      hints.colour = step.text;
      if (hints.element) hints.element.style.background = step.text;
    },
    setApplicationHints(step) { hints.application = step.on; if (!step.on) hideHint(); },
    setWindowShowHint(step) { hints.windowShowHint = step.on; if (!step.on) hideHint(); },
    setHints1Checked(step) { menuItems.get("Hints1").setAttribute("aria-checked", String(step.on)); },
    close() { endProgram(); },
  };

  async function replay(steps) {
    const boxes = steps.some((step) => step.op === "showMessage" || step.op === "reportFailure");
    let focused = null;
    if (boxes) {
      modal.open = true;
      hideHint();
      focused = document.activeElement;
      form.inert = true;
    }
    for (const step of steps) {
      if (!form) break;  // the program has ended
      const shown = stepsOf[step.op](step);
      if (shown) await shown;  // only a box waits; the rest runs at once
    }
    if (!boxes) return;
    modal.open = false;
    if (form) {
      form.inert = false;
      if (focused && focused.isConnected && focused !== document.body) focused.focus();
    }
  }

  // What the handlers read: the inputs' texts and the check mark of Hints1.
  function pageState() {
    const state = { Hints1: menuItems.get("Hints1").getAttribute("aria-checked") === "true" };
    for (const name of desc.inputs) state[name] = controls.get(name).value;
    return state;
  }

  // Runs the handler of a control's click, then replays its steps.
  function click(name) {
    if (modal.open || !lumivex) return;
    hideHint();
    replay(lumivex.click(name, pageState()));
  }

  function endProgram() {
    hideHint();
    closeMenu();
    form.remove();
    form = null;
    const line = document.createElement("p");
    line.id = "Ended";
    line.textContent = Module.endedText();
    program.append(line);
    lumivex = null;
  }

  // ---- Drawing.
  const px = (n) => `${n}px`;

  function place(element, rect) {
    element.style.left = px(rect.left);
    element.style.top = px(rect.top);
    element.style.width = px(rect.width);
    element.style.height = px(rect.height);
  }

  function applyFont(element, font) {
    element.classList.add(`face-${font.style}`, `ink-${font.ink}`);
  }

  function accessible(element, a11y) {
    if (a11y.name) element.setAttribute("aria-label", a11y.name);
    if (a11y.describedBy.length > 0) element.setAttribute("aria-describedby", a11y.describedBy.join(" "));
    if (a11y.description && a11y.describedBy.length === 0) element.setAttribute("aria-description", a11y.description);
  }

  // A glyph as pixel art: whole device pixels per picture pixel, placed on
  // the device pixel grid, so that it stays sharp at any pixel ratio.
  const glyphCanvases = [];
  function glyph(name) {
    const picture = desc.glyphs[name];
    const canvas = document.createElement("canvas");
    canvas.className = "glyph";
    canvas.width = picture.imageWidth;
    canvas.height = picture.height;
    canvas.setAttribute("aria-hidden", "true");
    const context = canvas.getContext("2d");
    const image = context.createImageData(picture.imageWidth, picture.height);
    const palette = picture.palette.map((c) => [1, 3, 5].map((i) => parseInt(c.slice(i, i + 2), 16)));
    for (let y = 0; y < picture.height; ++y) {
      for (let x = 0; x < picture.imageWidth; ++x) {
        const index = parseInt(picture.rows[y][x], 16);
        const o = 4 * (y * picture.imageWidth + x);
        const [r, g, b] = palette[index];
        image.data.set([r, g, b, index === picture.transparent ? 0 : 255], o);
      }
    }
    context.putImageData(image, 0, 0);
    glyphCanvases.push(canvas);
    return canvas;
  }

  function snapGlyphs() {
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.round(ratio));
    for (const canvas of glyphCanvases) {
      if (!canvas.isConnected) continue;
      const size = (canvas.width * scale) / ratio;  // the picture's own 16 pixels
      canvas.style.width = px(size);
      canvas.style.height = px(size);
      canvas.style.transform = "";
      const box = canvas.getBoundingClientRect();
      const dx = Math.round(box.left * ratio) / ratio - box.left;
      const dy = Math.round(box.top * ratio) / ratio - box.top;
      canvas.style.transform = `translate(${dx}px, ${dy}px)`;
    }
  }

  function drawControl(c, parentElement) {
    let element;
    let outer;
    switch (c.kind) {
      case "groupbox": {
        element = document.createElement("div");
        element.setAttribute("role", "group");
        const caption = document.createElement("span");
        caption.className = "groupbox-caption";
        caption.textContent = c.caption;
        caption.setAttribute("aria-hidden", "true");
        element.append(caption);
        break;
      }
      case "label":
        // A label element, announced as a label; not tied to a field, so
        // that a click on it moves no focus.
        element = document.createElement("label");
        element.textContent = c.caption;
        break;
      case "edit":
        element = document.createElement("input");
        element.type = "text";
        element.value = c.caption;
        element.readOnly = c.readOnly;
        element.spellcheck = false;
        element.autocomplete = "off";
        break;
      case "memo":
        element = document.createElement("textarea");
        element.value = c.caption;
        element.readOnly = c.readOnly;
        element.spellcheck = false;
        break;
      case "combobox":
        element = comboBox(c);
        outer = element.parentElement;
        break;
      case "bitbtn":
      case "speedbutton": {
        element = document.createElement("button");
        element.type = "button";
        const inner = document.createElement("span");
        inner.className = "content";
        if (c.glyph) inner.append(glyph(c.glyph));
        if (c.caption) {
          const caption = document.createElement("span");
          caption.textContent = c.caption;
          inner.append(caption);
        }
        element.append(inner);
        if (c.kind === "speedbutton") {
          // Speed buttons take no focus and cannot be reached from the keyboard.
          element.tabIndex = -1;
          element.addEventListener("mousedown", (event) => event.preventDefault());
        }
        element.addEventListener("click", () => click(c.name));
        break;
      }
      default:
        element = document.createElement("div");
    }
    element.id = c.name;
    element.classList.add("control", c.kind);
    if (c.flat) element.classList.add("flat");
    applyFont(element, c.font);
    accessible(element, c.accessible);
    if (c.takesFocus) element.dataset.tabStop = "";
    else if (c.kind !== "bitbtn" && c.kind !== "speedbutton") element.tabIndex = -1;
    if (c.hint) {
      element.dataset.hint = c.hint;
      watchHint(outer || element);
    }
    place(outer || element, c.inParent);
    parentElement.append(outer || element);
    controls.set(c.name, element);
    return element;
  }

  // A combo box: an editable field with a drop-down list, typing limited to
  // the description's number of characters (code points, not UTF-16 units).
  function comboBox(c) {
    const box = document.createElement("div");
    box.className = "combo";
    const input = document.createElement("input");
    input.type = "text";
    input.value = c.caption;
    input.spellcheck = false;
    input.autocomplete = "off";
    input.setAttribute("role", "combobox");
    input.setAttribute("aria-expanded", "false");
    input.setAttribute("aria-autocomplete", "none");
    const listId = `${c.name}List`;
    input.setAttribute("aria-controls", listId);
    const arrow = document.createElement("span");
    arrow.className = "arrow";
    arrow.setAttribute("aria-hidden", "true");
    const list = document.createElement("div");
    list.id = listId;
    list.className = "list";
    list.setAttribute("role", "listbox");
    list.hidden = true;
    list.style.height = px(16 * Math.min(c.dropDownCount, c.items.length) + 2);
    for (const item of c.items) {
      const option = document.createElement("div");
      option.setAttribute("role", "option");
      option.textContent = item;
      option.addEventListener("mousedown", (event) => {
        event.preventDefault();
        input.value = item;
        open(false);
      });
      list.append(option);
    }
    const open = (on) => {
      list.hidden = !on;
      input.setAttribute("aria-expanded", String(on));
    };
    arrow.addEventListener("mousedown", (event) => {
      event.preventDefault();
      input.focus();
      open(list.hidden);
    });
    input.addEventListener("blur", () => open(false));
    input.addEventListener("keydown", (event) => {
      const index = c.items.indexOf(input.value);
      if (event.key === "ArrowDown" && event.altKey) { open(true); event.preventDefault(); }
      else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        const next = event.key === "ArrowDown" ? Math.min(index + 1, c.items.length - 1) : Math.max(index - 1, 0);
        input.value = c.items[index < 0 ? 0 : next];
        event.preventDefault();
      } else if (event.key === "Escape" && !list.hidden) { open(false); event.stopPropagation(); }
    });
    if (c.maxLength > 0) limitCharacters(input, c.maxLength);
    box.append(input, arrow, list);
    return input;
  }

  function characters(text) { return Array.from(text).length; }

  // Typing or pasting stops at `limit` characters: the typed text is cut to
  // what still fits, the rest of the field stays as it was.
  function limitCharacters(input, limit) {
    input.addEventListener("beforeinput", (event) => {
      if (!event.inputType.startsWith("insert")) return;
      const text = event.data ?? (event.dataTransfer ? event.dataTransfer.getData("text/plain") : "");
      if (text == null) return;
      const kept = characters(input.value.slice(0, input.selectionStart)) +
                   characters(input.value.slice(input.selectionEnd));
      const room = Math.max(0, limit - kept);
      const clean = text.replace(/[\r\n]+/g, "");
      if (characters(clean) <= room && clean === text) return;
      event.preventDefault();
      const fitting = Array.from(clean).slice(0, room).join("");
      if (fitting) input.setRangeText(fitting, input.selectionStart, input.selectionEnd, "end");
    });
  }

  function drawMenu(bar) {
    const items = desc.menu;
    const barItem = items.find((m) => m.accessible.role === "menubar");
    bar.id = barItem.name;
    bar.setAttribute("role", "menubar");
    for (const top of items.filter((m) => m.parent === barItem.name)) {
      const button = document.createElement("div");
      button.id = top.name;
      button.className = "menu-title";
      button.textContent = top.caption;
      button.setAttribute("role", "menuitem");
      button.setAttribute("aria-haspopup", "menu");
      button.setAttribute("aria-expanded", "false");
      button.tabIndex = -1;
      const popup = document.createElement("div");
      popup.className = "menu";
      popup.setAttribute("role", "menu");
      popup.setAttribute("aria-label", top.caption);
      popup.hidden = true;
      for (const m of items.filter((i) => i.parent === top.name)) {
        const item = document.createElement("div");
        item.id = m.name;
        item.className = "menu-item";
        item.tabIndex = -1;
        item.setAttribute("role", m.accessible.role);
        if (m.checkable) item.setAttribute("aria-checked", String(m.checked));
        const mark = document.createElement("span");
        mark.className = "mark";
        mark.setAttribute("aria-hidden", "true");
        const caption = document.createElement("span");
        caption.textContent = m.caption;
        item.append(mark, caption);
        item.addEventListener("click", () => { closeMenu(); click(m.name); });
        item.addEventListener("keydown", (event) => {
          if (event.key === "Enter" || event.key === " ") { event.preventDefault(); closeMenu(); click(m.name); }
        });
        item.addEventListener("pointerenter", () => item.focus());
        menuItems.set(m.name, item);
        popup.append(item);
      }
      button.addEventListener("mousedown", (event) => {
        event.preventDefault();
        if (popup.hidden) openMenu(button, popup); else closeMenu();
      });
      popup.addEventListener("keydown", (event) => {
        const entries = [...popup.querySelectorAll(".menu-item")];
        const at = entries.indexOf(document.activeElement);
        if (event.key === "ArrowDown") entries[(at + 1) % entries.length].focus();
        else if (event.key === "ArrowUp") entries[(at - 1 + entries.length) % entries.length].focus();
        else if (event.key === "Escape" || event.key === "Tab") closeMenu();
        else return;
        event.preventDefault();
        event.stopPropagation();
      });
      bar.append(button, popup);
    }
  }

  let openPopup = null;
  let menuReturn = null;
  function openMenu(button, popup) {
    hideHint();
    menuReturn = document.activeElement;
    popup.hidden = false;
    button.setAttribute("aria-expanded", "true");
    button.classList.add("open");
    openPopup = { button, popup };
    popup.querySelector(".menu-item").focus();
  }
  function closeMenu() {
    if (!openPopup) return;
    openPopup.popup.hidden = true;
    openPopup.button.setAttribute("aria-expanded", "false");
    openPopup.button.classList.remove("open");
    openPopup = null;
    if (menuReturn && menuReturn.isConnected && menuReturn !== document.body) menuReturn.focus();
  }
  document.addEventListener("mousedown", (event) => {
    if (openPopup && !openPopup.popup.contains(event.target) && event.target !== openPopup.button) closeMenu();
  });

  function drawWindow() {
    const w = desc.window;
    form = document.createElement("div");
    form.id = w.name;
    form.className = "window";
    form.setAttribute("role", "application");
    form.setAttribute("aria-label", w.caption);
    form.style.setProperty("--outer-width", px(w.outer.width));
    form.style.setProperty("--outer-height", px(w.outer.height));
    applyFont(form, w.font);
    const title = document.createElement("div");
    title.className = "title";
    title.textContent = w.caption;
    title.setAttribute("aria-hidden", "true");
    const bar = document.createElement("div");
    bar.className = "menubar";
    drawMenu(bar);
    const client = document.createElement("div");
    client.className = "client";
    client.id = `${w.name}Client`;
    const range = document.createElement("div");
    range.className = "range";
    range.style.width = px(w.scrollRange.width);
    range.style.height = px(w.scrollRange.height);
    client.append(range);
    const parents = new Map([[w.name, range]]);
    for (const c of desc.controls) {
      const element = drawControl(c, parents.get(c.parent));
      if (c.kind === "groupbox") parents.set(c.name, element);
    }
    form.append(title, bar, client);
    hints.element = document.createElement("div");
    hints.element.className = "hint";
    hints.element.setAttribute("role", "tooltip");
    hints.element.hidden = true;
    program.append(form, hints.element);

    // Tab and Shift+Tab follow the window's tab order, wrapping at both ends;
    // Enter and Space press a button only while it has the focus (the
    // buttons' own behaviour); Escape and Enter in a field press nothing.
    const sequence = desc.tabSequence.map((name) => controls.get(name));
    form.addEventListener("keydown", (event) => {
      if (event.key === "Tab" && !openPopup) {
        event.preventDefault();
        const at = sequence.indexOf(document.activeElement);
        const step = event.shiftKey ? -1 : 1;
        const next = at < 0 ? 0 : (at + step + sequence.length) % sequence.length;
        sequence[next].focus();
      } else if (event.key === "F10" && !event.shiftKey) {
        event.preventDefault();
        const top = bar.querySelector(".menu-title");
        openMenu(top, top.nextElementSibling);
      }
    });
    // When the window becomes active and nothing has the focus, the first
    // control of the tab order takes it.
    window.addEventListener("focus", () => {
      if (form && !modal.open && (document.activeElement === document.body || !document.activeElement)) sequence[0].focus();
    });
    sequence[0].focus();
    snapGlyphs();
  }

  window.addEventListener("resize", () => requestAnimationFrame(snapGlyphs));
  document.addEventListener("keydown", hideHint, true);

  async function start() {
    const Module = await createLumivex();
    window.Module = Module;
    desc = JSON.parse(Module.description());
    desc.inputs = Module.inputs();  // the texts the handlers read
    desc.memo = Module.memo();
    drawWindow();
    lumivex = new Module.Program();
    const steps = lumivex.create(pageState());
    await document.fonts.ready;
    snapGlyphs();
    const shown = replay(steps);
    performance.mark("lumivex-interactive");
    document.documentElement.dataset.state = "running";
    await shown;
  }

  // For the benchmarks and tests: a handler run by name.
  window.lumivexClick = click;

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }
  start();
})();
