// Figures of the web build, for a person to read (not a test): the download, five cold loads on a
// throttled 4G link (the first paint, the game's first frame, the main menu), the idle script time
// at the main menu and on a 25 x 25 board, the game's own work per frame on that board, left
// alone and while cells are tapped, and the frames while a finger drags across whole rows with the
// CPU slowed four times (a low-end phone).
// usage: node measure.mjs PAGE_DIR
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";
import { js, expectIn, sleep, median, downloadSizes, throttledLoad, idleScript } from "./figures.mjs";

const pageDir = process.argv[2];
const server = await serve(pageDir);
const base = `http://127.0.0.1:${server.address().port}/tessellane.html`;
const chromium = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const args = ["--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
              "--enable-unsafe-swiftshader", "--autoplay-policy=document-user-activation-required"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });

const sizes = downloadSizes(pageDir);
console.log(`download: ${(sizes.gzip / 1e6).toFixed(3)} MB gzipped (wasm ${(sizes.wasmGzip / 1e6).toFixed(3)} MB), ` +
            `${(sizes.brotli / 1e6).toFixed(3)} MB brotli, ${(sizes.plain / 1e6).toFixed(3)} MB plain`);
const loads = [];
for (let i = 0; i < 5; ++i) loads.push(await throttledLoad(browser, base));
const show = key => `${loads.map(l => l[key].toFixed(0)).join(", ")} ms; median ${median(loads.map(l => l[key])).toFixed(0)} ms`;
console.log(`Fast 4G, 5 cold loads: first paint ${show("paint")}`);
console.log(`                       the game's first frame ${show("gameFrame")}`);
console.log(`                       main menu ${show("menu")}`);
console.log(`                       over the wire ${loads.map(l => (l.bytes / 1e6).toFixed(3)).join(", ")} MB`);

const context = await browser.createBrowserContext();
const page = await context.newPage();
await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
await page.goto(base);
while (await expectIn(page, "expect panel MainMenu_UI open")) await sleep(100);
await sleep(2500);
if (await expectIn(page, "expect panel Reward_UI open") === "") {
  await page.goBack();
  await sleep(1000);
}
const menu = await idleScript(page, 5000);
console.log(`idle main menu: ${menu.scriptMsPerSecond.toFixed(1)} ms of script a second, ${menu.taskMsPerSecond.toFixed(1)} ms of tasks`);

// A new page for the board: leaving the menu's page by navigation is its own test.
await page.close();
const page2 = await context.newPage();
await page2.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
const locate = async target => {
  const [x, y] = (await js(page2, `Module.ccall("tess_web_locate", "string", ["string"], [${JSON.stringify(target)}])`)).split(" ").map(Number);
  const k = await js(page2, "Module.canvas.clientWidth / Module.canvas.width");
  return { x: x * k, y: y * k };
};
await page2.goto(`${base}?open=Hard_Levels/02_Wild_Animals/Giraffe`);
while (await expectIn(page2, "expect panel PuzzleStartPopup_UI open")) await sleep(100);
await sleep(500);
let at = await locate("@PuzzleStartPopup_UI.OnClick_PLAY_Button");
await page2.touchscreen.tap(at.x, at.y);
while (await expectIn(page2, "expect cell 24 24 white")) await sleep(100);
await sleep(1000);
await page2.goBack();  // the power-up panel closes with the back key
await sleep(1500);
const board = await idleScript(page2, 5000);
console.log(`idle 25 x 25 board: ${board.scriptMsPerSecond.toFixed(1)} ms of script a second, ${board.taskMsPerSecond.toFixed(1)} ms of tasks`);
const frames = async ms => { await js(page2, "Module.tessFrameTimes = []"); await sleep(ms); return js(page2, "Module.tessFrameTimes"); };
const idle = await frames(3000);
await js(page2, "Module.tessFrameTimes = []");
for (let c = 0; c < 25; ++c) {
  at = await locate(`cell 12 ${c}`);
  await page2.touchscreen.tap(at.x, at.y);
  await sleep(50);
}
const tapping = await js(page2, "Module.tessFrameTimes");
if (process.argv[3]) await page2.screenshot({ path: process.argv[3] });
const describe = v => v.length ? `${v.length} frames, median ${median(v).toFixed(2)} ms, slowest ${Math.max(...v).toFixed(2)} ms` : "no frames";
console.log(`25 x 25 board left alone for 3 s: ${describe(idle)}`);
console.log(`25 x 25 board, a row tapped cell by cell: ${describe(tapping)}`);

// Drags across whole rows of the unzoomed board at 4x CPU slowdown: the time between the page's
// animation frames and the tasks over 50 ms, while the finger moves.
await page2.emulateCPUThrottling(4);
await js(page2, `(() => {
  window.tessGaps = []; window.tessLongTasks = []; window.tessWatch = true;
  new PerformanceObserver(l => { for (const e of l.getEntries()) window.tessLongTasks.push(e.duration); })
    .observe({ type: "longtask" });
  let last = 0;
  const tick = t => { if (last) window.tessGaps.push(t - last); last = t; if (window.tessWatch) requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
})()`);
await js(page2, "Module.tessFrameTimes = []");
for (const row of [4, 10, 16, 22]) {
  const from = await locate(`cell ${row} 0`), to = await locate(`cell ${row} 24`);
  await page2.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 48; ++i) await page2.touchscreen.touchMove(from.x + (to.x - from.x) * i / 48, from.y);
  await page2.touchscreen.touchEnd();
  await sleep(200);
}
const gaps = await js(page2, "window.tessWatch = false, window.tessGaps");
const longTasks = await js(page2, "window.tessLongTasks");
const dragWork = await js(page2, "Module.tessFrameTimes");
await page2.emulateCPUThrottling(1);
const p95 = v => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(v.length * 0.95))];
console.log(`25 x 25 board, 4 rows dragged at 4x CPU slowdown: ${gaps.length} frames, 95th percentile ` +
            `${p95(gaps).toFixed(1)} ms, slowest ${Math.max(...gaps).toFixed(1)} ms; ${longTasks.length} tasks over 50 ms` +
            (longTasks.length ? ` (longest ${Math.max(...longTasks).toFixed(0)} ms)` : ""));
console.log(`                                      the game's own work: ${describe(dragWork)}`);
await context.close();
await browser.close();
server.close();
