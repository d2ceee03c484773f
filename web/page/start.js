// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program and replays the steps its handlers take.  Everything
// the window is (controls, places, captions, fonts, hints, tab order,
// glyphs, menu, texts) comes from the program itself, compiled to
// WebAssembly; so do the handlers' steps.  The page only draws, replays the
// steps a handler took and shows the modal boxes.
import { modal, showBox } from "./boxes.js";
import { drawWindow, snapGlyphs, wireNightSwitch } from "./controls.js";
import { hideHint, setApplicationHints, setHintColour, setHintPause, setWindowShowHint } from "./hints.js";
import { closeMenu } from "./menu.js";

const program = document.getElementById("program");
let Module = null;      // the compiled program's module
let desc = null;        // the window's description
let lumivex = null;     // the running program
let form = null;        // the window's element
let controls = null;    // name -> element
let menuItems = null;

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

// The site carries a picture of the window, drawn by this same code from the
// description when the site was built, so that the window shows before the
// program has arrived.  The user can type into it at once; what else is
// pressed or tapped on it waits, in order, for the program, and then goes to
// the same place of the window, with the fields' texts as they stood then.
const drawn = program.querySelector(".window");
const pressed = [];
const fieldTexts = (root) => new Map([...root.querySelectorAll("input[id]:not([readonly]), textarea[id]:not([readonly])")]
  .map((field) => [field.id, field.value]));
function holdPresses(picture) {
  const path = (element) => {
    const steps = [];
    for (let e = element; e !== picture; e = e.parentElement) steps.unshift([...e.parentElement.children].indexOf(e));
    return steps;
  };
  for (const type of ["mousedown", "click"]) {
    picture.addEventListener(type, (event) => {
      if (!(event.target instanceof Element) || event.target.closest(".night-switch")) return;
      pressed.push({ type, path: path(event.target), texts: fieldTexts(picture) });
    }, true);
  }
  for (const button of picture.querySelectorAll(".night-switch")) wireNightSwitch(button);
}
function pressAgain(window) {
  const typed = fieldTexts(window);
  const setTexts = (texts) => { for (const [id, text] of texts) window.querySelector(`#${id}`).value = text; };
  for (const { type, path, texts } of pressed.splice(0)) {
    let element = window;
    for (const i of path) element = element && element.children[i];
    if (!element) continue;
    setTexts(texts);
    element.dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true, view: globalThis }));
  }
  setTexts(typed);
}
if (drawn) {
  holdPresses(drawn);
  snapGlyphs();
  document.documentElement.dataset.state = "drawn";
}

async function start() {
  // Imported here, not above, so that the picture takes input while the
  // program loads.
  const { default: createLumivex } = await import("./lumivex.js");
  Module = await createLumivex();
  desc = JSON.parse(Module.description());
  desc.inputs = Module.inputs();  // the texts the handlers read
  desc.memo = Module.memo();
  // The window takes the picture's place and runs its start-up handler in
  // the same task, so that no frame shows anything between the two.
  ({ form, controls, menuItems } = drawWindow(desc, program, click, drawn));
  lumivex = new Module.Program();
  const shown = replay(lumivex.create(pageState()));
  performance.mark("lumivex-interactive");
  document.documentElement.dataset.state = "running";
  pressAgain(form);
  await document.fonts.ready;
  snapGlyphs();
  await shown;
}

// The one hook of the tests and benchmarks: the description as the program
// gives it, and a handler run by name as a click runs it.
window.lumivexHook = Object.freeze({
  description: () => Module.description(),
  click,
});

if ("serviceWorker" in navigator && location.protocol !== "file:") {
  navigator.serviceWorker.register("sw.js").catch(() => {});
}
start();
