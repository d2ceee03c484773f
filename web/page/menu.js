// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar and its pull-down menus, drawn from the description's items.
import { hideHint } from "./hints.js";

let openPopup = null;
let menuReturn = null;

export function menuOpen() { return openPopup !== null; }

// Draws the bar into `bar`, its items with their attributes only.
export function drawMenu(bar, items) {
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
      popup.append(item);
    }
    bar.append(button, popup);
  }
}

// What the drawn bar's menus do.  Returns the items by name; a click on one
// closes the menu, and Enter or Space clicks it.
export function wireMenu(bar) {
  const menuItems = new Map();
  for (const button of bar.querySelectorAll(".menu-title")) {
    const popup = button.nextElementSibling;
    for (const item of popup.querySelectorAll(".menu-item")) {
      item.addEventListener("click", closeMenu);
      item.addEventListener("keydown", (event) => {
        if (event.key === "Enter" || event.key === " ") { event.preventDefault(); item.click(); }
      });
      item.addEventListener("pointerenter", () => item.focus());
      menuItems.set(item.id, item);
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
  }
  return menuItems;
}

// Opens the first menu of the bar, as F10 does.
export function openFirstMenu(bar) {
  const top = bar.querySelector(".menu-title");
  openMenu(top, top.nextElementSibling);
}

function openMenu(button, popup) {
  hideHint();
  menuReturn = document.activeElement;
  popup.hidden = false;
  button.setAttribute("aria-expanded", "true");
  button.classList.add("open");
  openPopup = { button, popup };
  popup.querySelector(".menu-item").focus();
}

export function closeMenu() {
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
