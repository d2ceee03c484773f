// SPDX-License-Identifier: GPL-3.0-or-later
// Writes one page script with the page's modules in it, so that the browser
// asks for one file where it would ask for each module in turn.  Each
// module runs in its own function, in the order the browser would run
// them (its imports first, each once), and hands on what it exports.  It
// knows the forms the page's modules use: `import { a, b } from "./x.js";`
// on a line of its own, and `export` before a top-level `function` or
// `const`.  Dynamic imports stay as they are.
//
//   node web/bundle.mjs ENTRY OUT
import { readFileSync, writeFileSync } from "node:fs";
import { basename, dirname, join } from "node:path";

const [entry, out] = process.argv.slice(2);
if (!out) {
  console.error("usage: bundle.mjs ENTRY OUT");
  process.exit(2);
}

const importLine = /^import\s*\{([^}]*)\}\s*from\s*"\.\/([^"]+)";\s*$/;
const exported = /^export\s+(?:async\s+)?(?:function\*?|const|let|class)\s+([A-Za-z_$][\w$]*)/;
const order = [];
const seen = new Set();
const variable = (file) => `module$${basename(file, ".js").replace(/\W/g, "_")}`;

function take(file) {
  if (seen.has(file)) return;
  seen.add(file);
  const names = [];
  const lines = readFileSync(file, "utf8").split("\n").map((line) => {
    const imported = line.match(importLine);
    if (imported) {
      const from = join(dirname(file), imported[2]);
      take(from);
      return `const {${imported[1]}} = ${variable(from)};`;
    }
    if (/^\s*(import|export)\b(?!\s*\()/.test(line) && !exported.test(line)) {
      throw new Error(`${file}: a form of import or export that this bundler does not know:\n${line}`);
    }
    const name = line.match(exported);
    if (!name) return line;
    names.push(name[1]);
    return line.replace(/^export\s+/, "");
  });
  order.push(`// ${basename(file)}\nconst ${variable(file)} = (() => {\n${lines.join("\n")}\nreturn { ${names.join(", ")} };\n})();\n`);
}

take(entry);
writeFileSync(out, `// SPDX-License-Identifier: GPL-3.0-or-later\n// Made from the page's modules by web/bundle.mjs.\n${order.join("\n")}`);
