// SPDX-License-Identifier: GPL-3.0-or-later
// A static server on 127.0.0.1 for the site's build and the benchmarks:
// the files of one folder, "/" as its index.html; `answers` maps a path
// ("/", "/sw.js") to another file's path, or to { text } to send; with
// `gzip` every answer but the packed formats is compressed as a web host
// would send it.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".css": "text/css", ".wasm": "application/wasm", ".woff2": "font/woff2", ".svg": "image/svg+xml",
  ".png": "image/png", ".webmanifest": "application/manifest+json", ".json": "application/json",
  ".txt": "text/plain; charset=utf-8",
};

export async function serve(dir, { answers = {}, gzip = false } = {}) {
  const packed = new Map();
  const server = createServer(async (request, response) => {
    let path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (path === "/") path = "/index.html";
    const answer = answers[path] ?? (path === "/index.html" ? answers["/"] : undefined);
    const file = typeof answer === "string" ? answer : join(dir, normalize(path).replace(/^(\.\.[/\\])+/, ""));
    let body;
    try { body = answer?.text !== undefined ? Buffer.from(answer.text) : await readFile(file); } catch { response.writeHead(404).end(); return; }
    const headers = { "Content-Type": TYPES[extname(path)] || "application/octet-stream", "Cache-Control": "no-cache" };
    if (gzip && /\bgzip\b/.test(request.headers["accept-encoding"] || "") && extname(file) !== ".woff2" && extname(file) !== ".png") {
      if (!packed.has(file)) packed.set(file, gzipSync(body, { level: 6 }));
      body = packed.get(file);
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers).end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => new Promise((r) => server.close(r)) };
}
