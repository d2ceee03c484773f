// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the site's index.html with a picture of the window at start in it:
// the site is drawn in headless Chromium from TEMPLATE, and the window, as
// the page's own code drew it and the start-up handler left it, is written
// into the template's empty program element.  The page then shows the
// window at its first paint and takes it over when the program has loaded.
//
//   node web/prerender.mjs SITE_DIR TEMPLATE OUT
import { readFileSync, writeFileSync } from "node:fs";
import { Browser } from "./tests/cdp.mjs";
import { serve } from "./tests/serve.mjs";

const [site, template, out] = process.argv.slice(2);
if (!out) {
  console.error("usage: prerender.mjs SITE_DIR TEMPLATE OUT");
  process.exit(2);
}
// The service worker is made after this page; here it caches nothing.
const server = await serve(site, { answers: { "/": template, "/sw.js": { text: "" } } });
const browser = await Browser.launch();
try {
  const page = await browser.newPage();
  await page.viewport(1024, 768, 1, false);
  await page.goto(`${server.origin}/`);
  await page.waitFor("document.documentElement.dataset.state === 'running'", 30000)
    .catch((error) => { throw new Error(`${error.message}\n${page.errors.join("\n")}`); });
  // The window as it stands: the fields' texts as their markup, the
  // pictures of the buttons as images, the tab order as the browser's own
  // (so that Tab follows it before the page's keys are wired), the focus on
  // the first field of the tab order.
  const html = await page.evaluate(`(() => {
    const live = document.querySelector("#program > .window");
    const picture = live.cloneNode(true);
    const twin = (element) => picture.querySelector("#" + element.id);
    for (const field of live.querySelectorAll("input[id]")) twin(field).setAttribute("value", field.value);
    for (const field of live.querySelectorAll("textarea[id]")) twin(field).textContent = field.value;
    const canvases = [...picture.querySelectorAll("canvas.glyph")];
    [...live.querySelectorAll("canvas.glyph")].forEach((canvas, i) => {
      const image = document.createElement("img");
      // Snapped to the pixels of a screen of pixel ratio 1, as drawn here;
      // the page snaps them to its own screen's.
      for (const { name, value } of canvases[i].attributes) image.setAttribute(name, value);
      image.setAttribute("alt", "");
      image.src = canvas.toDataURL("image/png");
      canvases[i].replaceWith(image);
    });
    const sequence = JSON.parse(lumivexHook.description()).tabSequence;
    sequence.forEach((name, i) => picture.querySelector("#" + name).setAttribute("tabindex", String(i + 1)));
    picture.querySelector("#" + sequence[0]).setAttribute("autofocus", "");
    return picture.outerHTML;
  })()`);
  // Of the description, what the page needs to wire the picture before the
  // program has arrived (web/page/controls.js drawWindow, start.js): the
  // places, texts, fonts, glyphs and topics are in the picture already, and
  // the program gives the whole description once it runs.  "<" escaped, so
  // that no text ends the script element.
  const whole = JSON.parse(await page.evaluate("lumivexHook.description()"));
  const wiring = {
    controls: whole.controls.map(({ name, kind, maxLength, hint, onClick }) => ({ name, kind, maxLength, hint, onClick })),
    menu: whole.menu.map(({ name, onClick }) => ({ name, onClick })),
    tabSequence: whole.tabSequence,
    fieldKeys: whole.fieldKeys,
    memo: whole.memo,
    endedText: whole.endedText,
    inputs: whole.inputs,
    application: whole.application,
  };
  const description = JSON.stringify(wiring).replace(/</g, "\\u003c");
  if (page.errors.length) throw new Error(page.errors.join("\n"));
  const source = readFileSync(template, "utf8");
  const empty = '<div id="program"></div>';
  if (!source.includes(empty)) throw new Error(`${template} has no ${empty}`);
  writeFileSync(out, source.replace(empty,
    `<script type="application/json" id="Description">${description}</script>\n<div id="program">${html}</div>`));
} finally {
  await browser.close();
  await server.close();
}
