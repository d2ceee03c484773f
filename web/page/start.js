// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program and replays the steps its handlers take.  Everything
// the window is (controls, places, captions, fonts, hints, tab order,
// glyphs, menu, texts) comes from the program itself, compiled to
// WebAssembly; so do the handlers' steps.  The page only draws, replays the
// steps a handler took and shows the modal boxes.
import { modal, showBox } from "./boxes.js";
import { drawWindow, snapGlyphs } from "./controls.js";
import { hideHint, setApplicationHints, setHintColour, setHintPause, setWindowShowHint } from "./hints.js";
import { closeMenu } from "./menu.js";
// The program's module, built by emscripten next to these modules.
import createLumivex from "./lumivex.js";

const program = document.getElementById("program");
let Module = null;      // the program's calls (programCalls)
let desc = null;        // the window's description
let lumivex = null;     // the running program
let form = null;        // the window's element
let controls = null;    // name -> element
let menuItems = null;
let focusFirst = null;  // gives the first control the focus where nothing of the window has it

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
  setHintPause(step) { setHintPause(step.number); },
  setHintColour(step) { setHintColour(step.text); },
  setApplicationHints(step) { setApplicationHints(step.on); },
  setWindowShowHint(step) { setWindowShowHint(step.on); },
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

// Runs the handler of a control's click, then replays its steps.  Before
// the program has arrived, a click waits for it with the fields' texts as
// they stand.
const waiting = [];
function click(name) {
  if (!form) return;
  if (!lumivex) { waiting.push({ name, texts: fieldTexts(form) }); return; }
  if (modal.open) return;
  hideHint();
  replay(JSON.parse(lumivex.click(name, pageState())));
}

function endProgram() {
  hideHint();
  closeMenu();
  form.remove();
  form = null;
  const line = document.createElement("p");
  line.id = "Ended";
  line.textContent = desc.endedText;
  program.append(line);
  lumivex = null;
}

// The site carries a picture of the window, drawn by this same code from the
// description when the site was built, and that description: the window
// shows at the first paint, and its elements become the window's, wired by
// this script as soon as it runs, while the program's code may still be on
// its way.  What is typed goes into the fields at once; a click or tap
// waits, in order, for the program, with the fields' texts as they stood
// then.
const picture = program.querySelector(".window");
const siteDescription = document.getElementById("Description");

const fieldTexts = (root) => new Map([...root.querySelectorAll("input[id]:not([readonly]), textarea[id]:not([readonly])")]
  .map((field) => [field.id, field.value]));
const setFieldTexts = (root, texts) => { for (const [id, text] of texts) root.querySelector(`#${id}`).value = text; };

// Presses on the picture before this script ran, which index.html keeps by
// their place in it, pressed again on the wired window.
function pressAgain() {
  const kept = program.kept || [];
  kept.done = true;
  const typed = fieldTexts(form);
  for (const { type, path, texts } of kept.splice(0)) {
    let element = program;
    for (const i of path) element = element && element.children[i];
    if (!element) continue;
    setFieldTexts(form, new Map(texts));
    element.dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true, view: globalThis }));
  }
  setFieldTexts(form, typed);
}

// The program's calls, over its plain C interface (web/binding.cpp): the
// page's texts go into the program's memory as UTF-8 with their length, its
// answers come back as NUL-terminated UTF-8.
function programCalls(code) {
  const answer = (at) => (at ? code.UTF8ToString(at) : null);
  const withText = (text, use) => {
    const length = code.lengthBytesUTF8(text);
    const at = code._malloc(length + 1);
    try {
      code.stringToUTF8(text, at, length + 1);
      return use(at, length);
    } finally {
      code._free(at);
    }
  };
  return {
    description: () => answer(code._lumivex_description()),
    stepInList: (box, text, step) => withText(box, (boxAt) => withText(text, (textAt, length) =>
      withText(step, (stepAt) => answer(code._lumivex_step_in_list(boxAt, textAt, length, stepAt))))),
    // One run of the program; `state` is what the handlers read (pageState).
    program() {
      const self = code._lumivex_program();
      const read = (state) => {
        desc.inputs.forEach((name, i) => withText(state[name], (at, length) => code._lumivex_set_input(self, i, at, length)));
        code._lumivex_set_hints1(self, state.Hints1 ? 1 : 0);
      };
      return {
        create(state) { read(state); return answer(code._lumivex_create(self)); },
        click(name, state) { read(state); return withText(name, (at) => answer(code._lumivex_click(self, at))); },
      };
    },
  };
}

// A combo box steps through its list by the program's rule: before the
// program has arrived, a step changes nothing.
const stepInList = (box, text, step) => (Module ? Module.stepInList(box, text, step) : null);

function show(description) {
  desc = description;
  ({ form, controls, menuItems, focusFirst } = drawWindow(desc, program, { click, stepInList }, picture));
  if (picture) pressAgain();
  document.documentElement.dataset.state = "drawn";
}

// The program's code, from its base64, compiled at once: the program then
// starts in the task in which its code has come, before the page is laid
// out and painted whenever the code came by then.  An engine that compiles
// no code this large on its main thread compiles it asynchronously.
function compile(codeText) {
  const bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(codeText)
                                      : Uint8Array.from(atob(codeText), (c) => c.charCodeAt(0));
  try {
    return new WebAssembly.Module(bytes);
  } catch (error) {
    if (error instanceof RangeError) return WebAssembly.compile(bytes);
    throw error;
  }
}

// Starts the program from its code (lumivex.wasm.js, in base64), which
// index.html hands over as soon as both this script and the code have come.
export async function startProgram(codeText) {
  const code = await compile(codeText);
  // Instantiated at once, from the compiled code.  As the instance is there
  // at once, its exports are returned as well as received: the runtime
  // keeps what this returns (an empty object would stand for "later").
  Module = programCalls(await createLumivex({
    instantiateWasm(imports, receive) {
      const instance = new WebAssembly.Instance(code, imports);
      receive(instance, code);
      return instance.exports;
    },
  }));
  if (!desc) show(JSON.parse(Module.description()));
  setHintPause(desc.application.hintPause);
  setHintColour(desc.application.hintColour);
  lumivex = Module.program();
  const shown = replay(JSON.parse(lumivex.create(pageState())));
  // Then the clicks that waited, each with the texts it saw.
  const typed = fieldTexts(form);
  for (const { name, texts } of waiting.splice(0)) {
    setFieldTexts(form, texts);
    click(name);
  }
  setFieldTexts(form, typed);
  performance.mark("lumivex-interactive");
  focusFirst();
  document.documentElement.dataset.state = "running";
  // The service worker fills its cache once the window is ready, not while
  // the page still loads.
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }
  await document.fonts.ready;
  snapGlyphs();
  await shown;
}

// The one hook of the tests and benchmarks: the description as the program
// gives it, a handler run by name as a click runs it, the text of an input
// as the handlers read it, and the operations of the steps that the page
// replays.
window.lumivexHook = Object.freeze({
  description: () => Module.description(),
  click,
  text: (name) => controls.get(name).value,
  operations: () => Object.keys(stepsOf),
});

// The picture's glyphs were snapped for a pixel ratio of 1, and where a
// caption centres them, in the window's fonts: they are snapped to this
// screen before the first paint, in the layout that paint needs anyway,
// and again once the fonts that layout asked for have come.  The picture
// becomes the window at once, while the program's code may still be on its
// way.
if (picture) {
  requestAnimationFrame(() => {
    snapGlyphs();
    document.fonts.ready.then(snapGlyphs);
  });
}
if (siteDescription) show(JSON.parse(siteDescription.textContent));
