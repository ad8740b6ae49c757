// Figures of the web page, shared by the browser test and measure.mjs: a cold load on a
// throttled 4G link, and the script time the page spends per second while nothing moves.
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { PredefinedNetworkConditions } from "puppeteer-core";

export const sleep = ms => new Promise(r => setTimeout(r, ms));
export const median = v => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// Runs an expression in the page as the page's own code would: no user gesture is granted
// (puppeteer's evaluate grants one, which would start audio by itself).
const sessions = new WeakMap();
export async function js(page, expression, timeout = 10000) {
  let session = sessions.get(page);
  if (!session) sessions.set(page, session = await page.createCDPSession());
  let timer;
  const answer = session.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true, userGesture: false });
  const late = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`the page did not answer within ${timeout} ms`)), timeout); });
  try {
    const r = await Promise.race([answer, late]);
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
    return r.result.value;
  } finally {
    clearTimeout(timer);
  }
}

// "" when the expect line holds in the running game, else what the game saw.
export function expectIn(page, line) {
  return js(page, `window.Module && Module.tessStarted && Module.calledRun
    ? Module.ccall("tess_web_check", "string", ["string"], [${JSON.stringify(line)}]) : "not started"`);
}

// The bytes the page's files take, plain and in the gzip and brotli copies beside them.
export function downloadSizes(pageDir) {
  const files = ["tessellane.html", "tessellane.js", "tessellane.wasm", "tessellane.data"];
  const out = { plain: 0, gzip: 0, brotli: 0, wasmGzip: 0 };
  for (const f of files) {
    const body = fs.readFileSync(path.join(pageDir, f));
    const gz = fs.existsSync(path.join(pageDir, f + ".gz")) ? fs.statSync(path.join(pageDir, f + ".gz")).size : zlib.gzipSync(body, { level: 9 }).length;
    const br = fs.existsSync(path.join(pageDir, f + ".br")) ? fs.statSync(path.join(pageDir, f + ".br")).size
      : zlib.brotliCompressSync(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    out.plain += body.length;
    out.gzip += gz;
    out.brotli += br;
    if (f.endsWith(".wasm")) out.wasmGzip = gz;
  }
  return out;
}

// A cold load (no cache, no stored progress, no service worker) on puppeteer's "Fast 4G" profile
// (9 Mbit/s down, 165 ms round trip), as a phone at 390 x 844: when the page first paints, when
// the game draws its first frame, when the main menu is up, and the bytes that came over the wire.
export async function throttledLoad(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.emulateNetworkConditions(PredefinedNetworkConditions["Fast 4G"]);
    const session = await page.createCDPSession();
    await session.send("Network.enable");
    let bytes = 0;
    session.on("Network.loadingFinished", e => { bytes += e.encodedDataLength; });
    await page.goto(url);
    let menu = 0;
    for (const began = Date.now(); Date.now() - began < 60000; await sleep(25)) {
      if (await expectIn(page, "expect panel MainMenu_UI open") === "") {
        menu = await js(page, "performance.now()");
        break;
      }
    }
    const paint = await js(page, `(performance.getEntriesByName("first-contentful-paint")[0] || {}).startTime || 0`);
    const gameFrame = await js(page, "Module.tessFirstFrame || 0");
    await sleep(500);  // the last requests (icons, the service worker's script) finish
    return { paint, gameFrame, menu, bytes };
  } finally {
    await context.close();
  }
}

// Milliseconds of script per second over `ms`, with nothing moving in the page, from the
// browser's own counters.
export async function idleScript(page, ms = 5000) {
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const metric = async () => Object.fromEntries((await session.send("Performance.getMetrics")).metrics.map(m => [m.name, m.value]));
  const a = await metric();
  await sleep(ms);
  const b = await metric();
  await session.detach();
  const seconds = (b.Timestamp - a.Timestamp) || ms / 1000;
  return { scriptMsPerSecond: 1000 * (b.ScriptDuration - a.ScriptDuration) / seconds,
           taskMsPerSecond: 1000 * (b.TaskDuration - a.TaskDuration) / seconds };
}
