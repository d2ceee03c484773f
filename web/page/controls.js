// SPDX-License-Identifier: GPL-3.0-or-later
// The window and its controls, drawn from the description: places, fonts,
// captions, glyphs, names for assistive technology, the tab order.
import { modal } from "./boxes.js";
import { hintElement, watchHint } from "./hints.js";
import { drawMenu, menuOpen, openFirstMenu } from "./menu.js";

const px = (n) => `${n}px`;

// Places are one style sheet made from the description: the designed
// layout, and the narrow arrangement wherever the viewport is narrower than
// the designed window.  So the arrangement follows the viewport from the
// first paint on, without a script measuring anything.
function placesStyle(desc) {
  const rule = (name, r) =>
    `[data-place="${name}"] { left: ${px(r.left)}; top: ${px(r.top)}; width: ${px(r.width)}; height: ${px(r.height)}; }`;
  const range = (r) => `.range { width: ${px(r.width)}; height: ${px(r.height)}; }`;
  const outer = desc.window.outer;
  const style = document.createElement("style");
  style.textContent = [
    `.window { --outer-width: ${px(outer.width)}; --outer-height: ${px(outer.height)}; }`,
    range(desc.window.scrollRange),
    ...desc.controls.map((c) => rule(c.name, c.inParent)),
    // Narrow, the window fills the screen and its client area scrolls
    // downwards only.
    `@media (max-width: ${outer.width - 0.02}px) {`,
    ".window { --outer-height: 100dvh; }",
    range(desc.narrow.scrollRange).replace(" }", " margin: 0 auto; }"),
    ...desc.narrow.controls.map((c) => rule(c.name, c.inParent)),
    "}",
  ].join("\n");
  return style;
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
function glyph(picture) {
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
  return canvas;
}

// One layout for all of them: the sizes are written first, then every
// place is read, then every shift written; a place is read with the shift
// it already has taken off again.  The pictures of the window that the site
// carries are images with the canvases' attributes, snapped the same way.
export function snapGlyphs() {
  const ratio = window.devicePixelRatio || 1;
  const scale = Math.max(1, Math.round(ratio));
  const glyphs = [...document.querySelectorAll(".glyph")];
  for (const glyph of glyphs) {
    const size = (Number(glyph.getAttribute("width")) * scale) / ratio;  // the picture's own 16 pixels
    glyph.style.width = px(size);
    glyph.style.height = px(size);
  }
  const boxes = glyphs.map((glyph) => glyph.getBoundingClientRect());
  glyphs.forEach((glyph, i) => {
    const [shiftX, shiftY] = glyph.shift || [0, 0];
    const left = boxes[i].left - shiftX;
    const top = boxes[i].top - shiftY;
    glyph.shift = [Math.round(left * ratio) / ratio - left, Math.round(top * ratio) / ratio - top];
    glyph.style.transform = `translate(${glyph.shift[0]}px, ${glyph.shift[1]}px)`;
  });
}
window.addEventListener("resize", () => requestAnimationFrame(snapGlyphs));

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

function drawControl(desc, c, parentElement, click) {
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
      if (c.glyph) inner.append(glyph(desc.glyphs[c.glyph]));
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
    watchHint(element, outer || element);
  }
  (outer || element).dataset.place = c.name;
  parentElement.append(outer || element);
  return element;
}

// Night vision: the page's own switch in its title bar, which the window
// does not have.  It only sets the class "night" of the document (page.css
// draws the rest); it stores nothing.
function nightSwitch() {
  const button = document.createElement("button");
  button.type = "button";
  button.id = "NightVision";
  button.className = "night-switch";
  button.tabIndex = -1;
  button.setAttribute("aria-label", "Night vision");
  button.setAttribute("aria-pressed", String(document.documentElement.classList.contains("night")));
  button.addEventListener("mousedown", (event) => event.preventDefault());  // the focus stays
  button.addEventListener("click", () => setNight(!document.documentElement.classList.contains("night")));
  return button;
}

function setNight(on) {
  document.documentElement.classList.toggle("night", on);
  for (const button of document.querySelectorAll(".night-switch")) button.setAttribute("aria-pressed", String(on));
}
// "#night" switches it on, as it does when the page opens with it; any
// other fragment means nothing.
window.addEventListener("hashchange", () => { if (location.hash === "#night") setNight(true); });

// Draws the window into `program`, in place of `drawn` if it is given (the
// picture of the window that the site carries); `click(name)` runs the
// handler of a control's or a menu item's click.  Returns the window's
// element, its controls and its menu items by name.
export function drawWindow(desc, program, click, drawn = null) {
  // What the picture shows is read before anything is built: its layout is
  // still the one it was painted with, so the reads cost nothing.
  const typed = drawn && takeOver(drawn);
  const w = desc.window;
  const form = document.createElement("div");
  form.id = w.name;
  form.className = "window";
  form.setAttribute("role", "application");
  form.setAttribute("aria-label", w.caption);
  applyFont(form, w.font);
  const title = document.createElement("div");
  title.className = "title";
  const caption = document.createElement("span");
  caption.textContent = w.caption;
  caption.setAttribute("aria-hidden", "true");
  title.append(caption, nightSwitch());
  const bar = document.createElement("div");
  bar.className = "menubar";
  const menuItems = drawMenu(bar, desc.menu, click);
  const client = document.createElement("div");
  client.className = "client";
  client.id = `${w.name}Client`;
  const range = document.createElement("div");
  range.className = "range";
  client.append(range);
  const controls = new Map();
  const parents = new Map([[w.name, range]]);
  for (const c of desc.controls) {
    const element = drawControl(desc, c, parents.get(c.parent), click);
    controls.set(c.name, element);
    if (c.kind === "groupbox") parents.set(c.name, element);
  }
  form.append(placesStyle(desc), title, bar, client);
  if (drawn) {
    typed.fill(form);
    drawn.replaceWith(form);
  } else {
    program.append(form);
  }
  program.append(hintElement());

  // Tab and Shift+Tab follow the window's tab order, wrapping at both ends;
  // Enter and Space press a button only while it has the focus (the
  // buttons' own behaviour); Escape and Enter in a field press nothing.
  const sequence = desc.tabSequence.map((name) => controls.get(name));
  form.addEventListener("keydown", (event) => {
    if (event.key === "Tab" && !menuOpen()) {
      event.preventDefault();
      const at = sequence.indexOf(document.activeElement);
      const step = event.shiftKey ? -1 : 1;
      const next = at < 0 ? 0 : (at + step + sequence.length) % sequence.length;
      sequence[next].focus();
    } else if (event.key === "F10" && !event.shiftKey) {
      event.preventDefault();
      openFirstMenu(bar);
    }
  });
  // When the window becomes active and nothing has the focus, the first
  // control of the tab order takes it.
  window.addEventListener("focus", () => {
    if (form.isConnected && !modal.open &&
        (document.activeElement === document.body || !document.activeElement)) sequence[0].focus();
  });
  if (!typed || !typed.restore(form)) sequence[0].focus({ preventScroll: true });
  snapGlyphs();
  return { form, controls, menuItems };
}

// The site's picture of the window is drawn by the same code as the window
// and has the same elements in the same places: what the user typed into
// it goes into the window's fields (`fill`), and once the window stands in
// its place, `restore` gives it the picture's focus, selection and
// scrolling.
function takeOver(drawn) {
  const texts = [...drawn.querySelectorAll("input[id], textarea[id]")].map((field) => [field.id, field.value]);
  const marks = [...drawn.querySelectorAll("[aria-checked][id]")].map((item) => [item.id, item.getAttribute("aria-checked")]);
  const active = drawn.contains(document.activeElement) && document.activeElement.id
    ? document.activeElement : drawn.querySelector("[autofocus]");
  const selection = active && typeof active.selectionStart === "number"
    ? [active.selectionStart, active.selectionEnd, active.selectionDirection] : null;
  const scroll = drawn.querySelector(".client");
  const [left, top] = [scroll.scrollLeft, scroll.scrollTop];
  return {
    fill(form) {
      for (const [id, text] of texts) form.querySelector(`#${id}`).value = text;
      for (const [id, checked] of marks) form.querySelector(`#${id}`).setAttribute("aria-checked", checked);
    },
    restore(form) {
      if (left || top) form.querySelector(".client").scrollTo(left, top);
      const focused = active && form.querySelector(`#${active.id}`);
      if (!focused) return false;
      focused.focus({ preventScroll: true });
      if (selection) focused.setSelectionRange(...selection);
      return true;
    },
  };
}
