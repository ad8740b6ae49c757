// A static file server for the page on 127.0.0.1, used by the browser test and scripts/web-serve.
// It sends a file's brotli or gzip copy (FILE.br, FILE.gz beside it) to a browser that accepts
// it, and answers revalidations with 304, as a web host would.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png", ".ico": "image/x-icon",
                ".webmanifest": "application/manifest+json" };

// `pages` adds a few fixed pages by path ("/elsewhere.html": HTML text), for tests that leave the game.
export function serve(root, port = 0, host = "127.0.0.1", pages = {}) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://localhost");
    if (Object.hasOwn(pages, url.pathname)) {
      res.writeHead(200, { "Content-Type": types[".html"], "Cache-Control": "no-cache" }).end(pages[url.pathname]);
      return;
    }
    let file;
    try { file = path.resolve(base, "." + decodeURIComponent(url.pathname)); } catch (e) { res.writeHead(400).end(); return; }
    // Only files inside the page's folder.
    if (file !== base && !file.startsWith(base + path.sep)) { res.writeHead(403).end(); return; }
    if (file === base) file = path.join(base, "tessellane.html");
    fs.stat(file, (err, stat) => {
      if (err || !stat.isFile()) { res.writeHead(404).end(); return; }
      const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
      const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-cache",
                        "ETag": tag, "Vary": "Accept-Encoding" };
      if (req.headers["if-none-match"] === tag) { res.writeHead(304, headers).end(); return; }
      const accepts = String(req.headers["accept-encoding"] || "");
      let body = file;
      for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
        if (new RegExp(`\\b${encoding}\\b`).test(accepts) && fs.existsSync(file + suffix)) {
          body = file + suffix;
          headers["Content-Encoding"] = encoding;
          break;
        }
      }
      fs.readFile(body, (e, bytes) => {
        if (e) { res.writeHead(404).end(); return; }
        res.writeHead(200, headers);
        res.end(req.method === "HEAD" ? undefined : bytes);
      });
    });
  });
  return new Promise(resolve => server.listen(port, host, () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const root = process.argv[2] || ".";
  const port = Number(process.argv[3] || 8080);
  serve(root, port).then(s => console.log(`Tessellane at http://127.0.0.1:${s.address().port}/tessellane.html`));
}
