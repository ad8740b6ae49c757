// Finishes the web page after the link: the icons (drawn from the Heart of the first set, in the
// game's colours), the service worker stamped with the files' hash, the page told the files'
// sizes and the game's version, and a gzip and a brotli copy of every file beside it.
// usage: node finish_page.mjs PAGE_DIR WEB_SOURCE_DIR ASSETS_DIR VERSION
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import crypto from "node:crypto";

const [pageDir, webDir, assetsDir, version] = process.argv.slice(2);
if (!pageDir || !webDir || !assetsDir || !version) {
  console.error("usage: node finish_page.mjs PAGE_DIR WEB_SOURCE_DIR ASSETS_DIR VERSION");
  process.exit(2);
}
const out = name => path.join(pageDir, name);

// ---- PNG and ICO, enough for an RGBA icon ----
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([len, body, crc]);
}
function png(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y) rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk("IHDR", header),
                        chunk("IDAT", zlib.deflateSync(rows, { level: 9 })), chunk("IEND", Buffer.alloc(0))]);
}
function ico(size, pngBytes) {
  const head = Buffer.alloc(22);
  head.writeUInt16LE(0, 0);
  head.writeUInt16LE(1, 2);  // an icon
  head.writeUInt16LE(1, 4);  // one image
  head[6] = size;
  head[7] = size;
  head.writeUInt16LE(1, 10);
  head.writeUInt16LE(32, 12);
  head.writeUInt32LE(pngBytes.length, 14);
  head.writeUInt32LE(22, 18);
  return Buffer.concat([head, pngBytes]);
}

// ---- the icon: the solved Heart on the board's paper, inside the safe zone of a maskable icon ----
function heartGrid() {
  const xml = fs.readFileSync(path.join(assetsDir, "Easy_Levels", "01_First_Steps.xml"), "utf8");
  const at = xml.indexOf('name="Heart"');
  const grid = at >= 0 ? xml.slice(at).match(/<grid>([\s\S]*?)<\/grid>/) : null;
  if (!grid) throw new Error("finish_page: no Heart in Easy_Levels/01_First_Steps.xml");
  const rows = grid[1].split(/\s+/).filter(Boolean);
  if (!rows.length || rows.some(r => !/^[01]+$/.test(r) || r.length !== rows.length))
    throw new Error("finish_page: the Heart's grid is not square 0s and 1s");
  return rows;
}
const hex = h => [parseInt(h.slice(1, 3), 16), parseInt(h.slice(3, 5), 16), parseInt(h.slice(5, 7), 16), 255];
const paper = hex("#F4F1EA"), surface = hex("#FFFFFF"), line = hex("#6B7388"), picture = hex("#D9477E");
function drawIcon(size, rows) {
  const n = rows.length;
  const img = Buffer.alloc(size * size * 4);
  const put = (x, y, c) => { if (x >= 0 && y >= 0 && x < size && y < size) for (let k = 0; k < 4; ++k) img[(y * size + x) * 4 + k] = c[k]; };
  for (let y = 0; y < size; ++y) for (let x = 0; x < size; ++x) put(x, y, paper);
  // The board fills 60 % of the side: inside the circle a maskable icon keeps.
  const cell = Math.floor(size * 0.6 / n), board = cell * n, x0 = Math.floor((size - board) / 2), y0 = x0;
  const hair = Math.max(1, Math.round(size / 192));
  for (let r = 0; r < n; ++r)
    for (let c = 0; c < n; ++c) {
      const fill = rows[r][c] === "1" ? picture : surface;
      for (let y = 0; y < cell; ++y)
        for (let x = 0; x < cell; ++x) {
          const edge = x < hair || y < hair || x >= cell - hair || y >= cell - hair;
          put(x0 + c * cell + x, y0 + r * cell + y, edge && fill === surface ? line : fill);
        }
    }
  return img;
}
const rows = heartGrid();
for (const size of [192, 512]) fs.writeFileSync(out(`icon-${size}.png`), png(size, drawIcon(size, rows)));
fs.writeFileSync(out("favicon.ico"), ico(32, png(32, drawIcon(32, rows))));
fs.copyFileSync(path.join(webDir, "manifest.webmanifest"), out("manifest.webmanifest"));

// ---- the page: the files' sizes for its one progress bar, and the version of its cover ----
const sizes = { wasm: fs.statSync(out("tessellane.wasm")).size, data: fs.statSync(out("tessellane.data")).size };
let html = fs.readFileSync(out("tessellane.html"), "utf8");
html = html.replace("/*@FILE_SIZES@*/null", JSON.stringify(sizes)).replaceAll("@VERSION@", version);
fs.writeFileSync(out("tessellane.html"), html);

// ---- the service worker: the files it keeps, under a name that changes with any of them ----
const files = ["tessellane.html", "tessellane.js", "tessellane.wasm", "tessellane.data", "manifest.webmanifest",
               "icon-192.png", "icon-512.png", "favicon.ico"];
const hash = crypto.createHash("sha256");
for (const f of files) hash.update(f).update(fs.readFileSync(out(f)));
const sw = fs.readFileSync(path.join(webDir, "sw.js"), "utf8")
  .replace("@CACHE_VERSION@", hash.digest("hex").slice(0, 16))
  .replace('["@FILES@"]', JSON.stringify(files));
fs.writeFileSync(out("sw.js"), sw);

// ---- compressed copies, served when the browser accepts them ----
for (const f of [...files, "sw.js"]) {
  const body = fs.readFileSync(out(f));
  fs.writeFileSync(out(f + ".gz"), zlib.gzipSync(body, { level: 9 }));
  fs.writeFileSync(out(f + ".br"), zlib.brotliCompressSync(body, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length } }));
}
