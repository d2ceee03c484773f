// SPDX-License-Identifier: GPL-3.0-or-later
// The modal boxes: the simple message box and the failure report.
export const modal = { open: false, box: null };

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
export function showBox(caption, text, stop, button) {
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
    ok.className = "ok default";  // drawn as the box's default button
    ok.textContent = button.replace("&", "");
    if (button.includes("&")) ok.accessKey = button[button.indexOf("&") + 1].toLowerCase();
    const row = document.createElement("div");
    row.className = "buttons";
    row.append(ok);
    dialog.append(title, body, row);
    const done = () => { dialog.close(); dialog.remove(); modal.box = null; resolve(); };
    ok.addEventListener("click", done);
    // The one button is both default and cancel: Enter, Space and Escape
    // close the box, and so does its access key, alone or with Alt.
    dialog.addEventListener("cancel", (event) => { event.preventDefault(); done(); });
    dialog.addEventListener("keydown", (event) => {
      const accessKey = ok.accessKey && !event.ctrlKey && !event.metaKey &&
                        event.key.toLowerCase() === ok.accessKey;
      if ((event.key === "Enter" && event.target !== ok) || accessKey) { event.preventDefault(); done(); }
      if (event.key === "Tab") { event.preventDefault(); ok.focus(); }
    });
    // A press on the text, the caption or behind the box leaves the focus
    // on the button.
    dialog.addEventListener("mousedown", (event) => { if (event.target !== ok) event.preventDefault(); });
    document.body.append(dialog);
    modal.box = dialog;
    dialog.showModal();
    ok.focus();
  });
}
