// SPDX-License-Identifier: GPL-3.0-or-later
// The window and its controls, drawn from the description: places, fonts,
// captions, glyphs, names for assistive technology, the tab order.
import { modal } from "./boxes.js";
import { hintElement, watchHint } from "./hints.js";
import { drawMenu, menuOpen, openFirstMenu, wireMenu } from "./menu.js";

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

// The name for assistive technology.  A field's labels are tied to it with
// <label for> (so that it lists them as its labels) while its name stays the
// description's, which aria-label gives before the labels' texts.
function accessible(element, a11y) {
  if (a11y.name) element.setAttribute("aria-label", a11y.name);
  if (a11y.describedBy.length > 0) element.setAttribute("aria-describedby", a11y.describedBy.join(" "));
  if (a11y.description && a11y.describedBy.length === 0) element.setAttribute("aria-description", a11y.description);
}

// A glyph as pixel art: drawn at its picture's own size in CSS pixels by
// nearest neighbour, as the window draws it, and placed on the device pixel
// grid.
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

// One layout for all of them: the sizes are written and the shifts taken
// off first, then every place is read, then every shift written.  So a
// glyph's shift depends on its place alone, not on the shift it had (the
// pictures of the window that the site carries come with the shifts of the
// screen they were drawn on).  Those pictures are images with the
// canvases' attributes, snapped the same way.
export function snapGlyphs() {
  const ratio = window.devicePixelRatio || 1;
  const glyphs = [...document.querySelectorAll(".glyph")];
  for (const glyph of glyphs) {
    glyph.style.width = px(Number(glyph.getAttribute("width")));
    glyph.style.height = px(Number(glyph.getAttribute("height")));
    glyph.style.transform = "";
  }
  const boxes = glyphs.map((glyph) => glyph.getBoundingClientRect());
  glyphs.forEach((glyph, i) => {
    const { left, top } = boxes[i];
    const dx = Math.round(left * ratio) / ratio - left;
    const dy = Math.round(top * ratio) / ratio - top;
    glyph.style.transform = `translate(${dx}px, ${dy}px)`;
  });
}
window.addEventListener("resize", () => requestAnimationFrame(snapGlyphs));

function characters(text) { return Array.from(text).length; }

// What typing, a paste or a drop puts into a field: the inserted text up
// to the first of `keys.pasteEndsAt` (its line breaks: a field holds none),
// and at most `limit` characters in the field (0: no limit); the rest of
// the field stays as it was.
function takeInsertions(input, limit, keys) {
  input.addEventListener("beforeinput", (event) => {
    if (!event.inputType.startsWith("insert")) return;
    const text = event.data ?? (event.dataTransfer ? event.dataTransfer.getData("text/plain") : "");
    if (text == null) return;
    const kept = characters(input.value.slice(0, input.selectionStart)) +
                 characters(input.value.slice(input.selectionEnd));
    const room = limit > 0 ? Math.max(0, limit - kept) : Infinity;
    const end = Array.from(keys.pasteEndsAt).map((mark) => text.indexOf(mark)).filter((at) => at >= 0);
    const taken = end.length ? text.slice(0, Math.min(...end)) : text;
    if (characters(taken) <= room && taken === text) return;
    event.preventDefault();
    const fitting = Array.from(taken).slice(0, room).join("");
    input.setRangeText(fitting, input.selectionStart, input.selectionEnd, "end");
  });
}

// The keys that step through a combo box's list (form::ListStep).
const listKeys = { ArrowUp: "Up", ArrowDown: "Down", PageUp: "PageUp", PageDown: "PageDown" };

// A combo box: an editable field with a drop-down list.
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
  applyFont(list, c.font);
  list.style.height = px(c.font.textHeight * Math.min(c.dropDownCount, c.items.length) + 2);
  for (const item of c.items) {
    const option = document.createElement("div");
    option.setAttribute("role", "option");
    option.textContent = item;
    option.style.height = option.style.lineHeight = px(c.font.textHeight);
    list.append(option);
  }
  box.append(input, arrow, list);
  return input;
}

// What a combo box does: typing is limited to the description's number of
// characters (code points, not UTF-16 units); the arrow and Alt+Down open
// the list; the keys and the wheel step through the list as the program's
// `stepInList` has it.
function wireComboBox(c, input, keys, stepInList) {
  const box = input.parentElement;
  const arrow = box.querySelector(".arrow");
  const list = box.querySelector(".list");
  // The open list highlights the item that matches the text.
  const open = (on) => {
    list.hidden = !on;
    input.setAttribute("aria-expanded", String(on));
    if (on) highlight();
  };
  const highlight = () => {
    for (const option of list.children) {
      option.setAttribute("aria-selected", String(option.textContent === input.value));
    }
  };
  for (const option of list.children) {
    option.addEventListener("mousedown", (event) => {
      event.preventDefault();
      input.value = option.textContent;
      open(false);
    });
  }
  arrow.addEventListener("mousedown", (event) => {
    event.preventDefault();
    input.focus();
    open(list.hidden);
  });
  const step = (name) => {
    const picked = stepInList(c.name, input.value, name);
    if (picked !== null) input.value = picked;
    highlight();
  };
  input.addEventListener("blur", () => open(false));
  input.addEventListener("keydown", (event) => {
    const plain = !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey;
    if (event.key === "ArrowDown" && event.altKey) { open(true); event.preventDefault(); }
    else if (listKeys[event.key] && keys.listSteps.includes(listKeys[event.key]) && plain) {
      step(listKeys[event.key]);
      event.preventDefault();
    } else if ((event.key === "Escape" || event.key === "Enter") && !list.hidden) {
      open(false);
      event.preventDefault();
      event.stopPropagation();
    }
  });
  // The wheel steps only while the box has the focus; without it the wheel
  // scrolls what lies below.
  box.addEventListener("wheel", (event) => {
    if (document.activeElement !== input || event.deltaY === 0) return;
    event.preventDefault();
    step(event.deltaY < 0 ? "WheelUp" : "WheelDown");
  }, { passive: false });
  takeInsertions(input, c.maxLength, keys);
}

// A control's element, with its attributes only: what it does is wired by
// `wireControl`, on this element or on its twin in the site's picture.
function drawControl(desc, c, parentElement) {
  let element;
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
      // Speed buttons take no focus and cannot be reached from the keyboard.
      if (c.kind === "speedbutton") element.tabIndex = -1;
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
  if (c.hint) element.dataset.hint = c.hint;
  const outer = c.kind === "combobox" ? element.parentElement : element;
  outer.dataset.place = c.name;
  parentElement.append(outer);
  return element;
}

// What a control does: its handler's click, its hint, and the keys and the
// pointer as the window's control of its kind takes them.
function wireControl(desc, c, element, calls) {
  switch (c.kind) {
    case "label":
      // A click on a label moves no focus, as the window's label does.
      element.addEventListener("click", (event) => event.preventDefault());
      break;
    case "edit":
      takeInsertions(element, c.maxLength, desc.fieldKeys);
      break;
    case "combobox":
      wireComboBox(c, element, desc.fieldKeys, calls.stepInList);
      break;
    case "bitbtn":
    case "speedbutton":
      if (c.kind === "speedbutton") element.addEventListener("mousedown", (event) => event.preventDefault());
      if (!desc.fieldKeys.enterRepeats) {
        element.addEventListener("keydown", (event) => { if (event.key === "Enter" && event.repeat) event.preventDefault(); });
      }
      break;
    default:
  }
  if (c.hint) watchHint(element, element.closest("[data-place]"));
  if (c.onClick) element.addEventListener("click", () => calls.click(c.name));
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
  return button;
}

// The switch shows the rendering as it stands: the page may have opened
// with "#night", or a press on the picture may have switched it.
function wireNightSwitch(button) {
  button.setAttribute("aria-pressed", String(document.documentElement.classList.contains("night")));
  button.addEventListener("mousedown", (event) => event.preventDefault());  // the focus stays
  button.addEventListener("click", () => setNight(!document.documentElement.classList.contains("night")));
}

function setNight(on) {
  document.documentElement.classList.toggle("night", on);
  for (const button of document.querySelectorAll(".night-switch")) button.setAttribute("aria-pressed", String(on));
}
// "#night" switches it on, as it does when the page opens with it; any
// other fragment means nothing.
window.addEventListener("hashchange", () => { if (location.hash === "#night") setNight(true); });

// The window's elements, with their attributes only.
function buildWindow(desc) {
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
  drawMenu(bar, desc.menu);
  const client = document.createElement("div");
  client.className = "client";
  client.id = `${w.name}Client`;
  const range = document.createElement("div");
  range.className = "range";
  client.append(range);
  const parents = new Map([[w.name, range]]);
  const controls = new Map();
  for (const c of desc.controls) {
    const element = drawControl(desc, c, parents.get(c.parent));
    controls.set(c.name, element);
    if (c.kind === "groupbox") parents.set(c.name, element);
  }
  // A label element can tie one field: the first in the tab order that
  // names it (Label2 names Edit2 and ComboBox2, and explains Edit2).
  const byName = new Map(desc.controls.map((c) => [c.name, c]));
  for (const field of desc.tabSequence) {
    for (const name of byName.get(field).accessible.labelledBy) {
      const label = controls.get(name);
      if (label.localName === "label" && !label.htmlFor) label.htmlFor = field;
    }
  }
  form.append(placesStyle(desc), title, bar, client);
  return form;
}

// Draws the window into `program`, or takes over `drawn`, the picture of the
// window that the site carries: it was drawn by `buildWindow` when the site
// was built, so it has the same elements with the same attributes, and only
// what they do is wired here; what was typed into it, its focus, selection
// and scrolling stay as they are.  `calls` reaches the program:
// `click(name)` runs the handler of a control's or a menu item's click,
// `stepInList(box, text, step)` picks a combo box's item.  Returns the
// window's element, its controls and its menu items by name.
export function drawWindow(desc, program, calls, drawn = null) {
  const form = drawn || buildWindow(desc);
  const controls = new Map(desc.controls.map((c) => [c.name, form.querySelector(`#${c.name}`)]));
  const sequence = desc.tabSequence.map((name) => controls.get(name));
  // The picture's own tab order served the browser's keys until now; from
  // here on the window's keys below do.
  if (drawn) for (const element of sequence) element.removeAttribute("tabindex");
  for (const c of desc.controls) wireControl(desc, c, controls.get(c.name), calls);
  const bar = form.querySelector(".menubar");
  const menuItems = wireMenu(bar);
  for (const m of desc.menu) {
    if (m.onClick) menuItems.get(m.name).addEventListener("click", () => calls.click(m.name));
  }
  wireNightSwitch(form.querySelector(".night-switch"));
  if (!drawn) program.append(form);
  program.append(hintElement());
  // A press on what takes no focus (a label, a group box, the background,
  // the title bar) leaves the focus where it is, as in the window.
  form.addEventListener("mousedown", (event) => {
    if (!event.target.closest("input, textarea, button.bitbtn")) event.preventDefault();
  });

  // Tab and Shift+Tab follow the window's tab order, wrapping at both ends;
  // Enter and Space press a button only while it has the focus (the
  // buttons' own behaviour); Escape and Enter in a field press nothing.
  form.addEventListener("keydown", (event) => {
    // WebKitGTK names Shift+Tab "Unidentified" (the Tab key's other symbol).
    if ((event.key === "Tab" || event.code === "Tab") && !menuOpen()) {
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
  // The first control of the tab order has the focus at start.  The
  // picture's has it from the picture's autofocus, which the browser gives
  // at the first paint; focusing it here would lay out the page at once,
  // before the program has even started.  So it is only checked then, and
  // when the program is ready (focusFirst), which may come before the first
  // paint.
  const focusFirst = () => {
    if (!modal.open && !sequence.includes(document.activeElement)) sequence[0].focus({ preventScroll: true });
  };
  if (drawn) {
    requestAnimationFrame(focusFirst);
  } else {
    focusFirst();
    snapGlyphs();
  }
  return { form, controls, menuItems, focusFirst };
}
