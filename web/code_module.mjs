// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's code, lumivex.wasm, as a module of the site whose one
// export is that code in base64.  index.html imports it and hands it to
// start.js, which compiles it at once: the program starts in the task in
// which its code has come, with no compile or fetch promise left behind.
//
//   node web/code_module.mjs WASM OUT
import { readFileSync, writeFileSync } from "node:fs";

const [wasm, out] = process.argv.slice(2);
if (!out) {
  console.error("usage: code_module.mjs WASM OUT");
  process.exit(2);
}
writeFileSync(out, "// SPDX-License-Identifier: GPL-3.0-or-later\n" +
  "// The program's code (WebAssembly, built from this program's source) in base64.\n" +
  `export default "${readFileSync(wasm).toString("base64")}";\n`);
