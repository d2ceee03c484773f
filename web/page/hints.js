// SPDX-License-Identifier: GPL-3.0-or-later
// Hints: the application's switch and settings and the window's ShowHint,
// the pause before a hint shows, and the pop-up that shows it.
import { modal } from "./boxes.js";

// The pause and the colour come from the description, the window's
// ShowHint from its start-up handler.
const hints = {
  application: true, windowShowHint: false, pause: 0, colour: "",
  element: null, timer: 0, showing: false,
};

export function hideHint() {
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

// The hint of `element` (its data-hint) shows once the pointer has rested on
// `area` for the pause.
export function watchHint(element, area = element) {
  area.addEventListener("pointerenter", (event) => {
    if (!hintsOn() || modal.open) return;
    const { clientX: x, clientY: y } = event;
    if (hints.showing) { showHint(element, x, y); return; }
    clearTimeout(hints.timer);
    hints.timer = setTimeout(() => { if (hintsOn() && !modal.open) showHint(element, x, y); },
                             hints.pause);
  });
  area.addEventListener("pointerleave", () => {
    clearTimeout(hints.timer);
    // Another control with a hint shows its own at once while one shows.
    setTimeout(() => { if (!area.matches(":hover") && hints.element &&
                           !document.querySelector("[data-hint]:hover")) hideHint(); }, 0);
  });
  area.addEventListener("pointerdown", hideHint);
}

// The pop-up, made once with the window.
export function hintElement() {
  hints.element = document.createElement("div");
  hints.element.className = "hint";
  hints.element.setAttribute("role", "tooltip");
  hints.element.hidden = true;
  return hints.element;
}

export function setHintPause(ms) { hideHint(); hints.pause = ms; }

export function setHintColour(colour) {
  hints.colour = colour;
  if (hints.element) hints.element.style.background = colour;
}

export function setApplicationHints(on) { hints.application = on; if (!on) hideHint(); }

export function setWindowShowHint(on) { hints.windowShowHint = on; if (!on) hideHint(); }

document.addEventListener("keydown", hideHint, true);
