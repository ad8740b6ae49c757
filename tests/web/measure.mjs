// Figures of the web build, for a person to read (not a test): the time from the start of the
// page load to the first frame over five cold loads, and the game's own work per frame on a
// 25 x 25 board, left alone and while cells are tapped.
// usage: node measure.mjs PAGE_DIR
import fs from "node:fs";
import path from "node:path";
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";

const pageDir = process.argv[2];
const server = await serve(pageDir);
const base = `http://127.0.0.1:${server.address().port}/tessellane.html`;
const chromium = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const args = ["--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
              "--enable-unsafe-swiftshader"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const sleep = ms => new Promise(r => setTimeout(r, ms));
const median = v => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function open(browser, url) {
  const context = await browser.createBrowserContext();  // cold: no cache, no stored progress
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.tessFirstFrame, { timeout: 60000 });
  return { context, page };
}

const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
const firstFrames = [];
for (let i = 0; i < 5; ++i) {
  const { context, page } = await open(browser, base);
  firstFrames.push(await page.evaluate(() => Module.tessFirstFrame));
  await context.close();
}
console.log(`first frame after the start of the page load, 5 cold loads: ${firstFrames.map(t => t.toFixed(0)).join(", ")} ms; median ${median(firstFrames).toFixed(0)} ms`);

const { context, page } = await open(browser, `${base}?open=Hard_Levels/02_Wild_Animals/Giraffe`);
const run = (fn, ...a) => page.evaluate(fn, ...a);
const check = line => run(l => Module.ccall("tess_web_check", "string", ["string"], [l]), line);
const locate = target => run(t => {
  const [x, y] = Module.ccall("tess_web_locate", "string", ["string"], [t]).split(" ").map(Number);
  return { x: x * Module.canvas.clientWidth / Module.canvas.width, y: y * Module.canvas.clientHeight / Module.canvas.height };
}, target);
while (await check("expect panel PuzzleStartPopup_UI open")) await sleep(100);
await sleep(500);
let at = await locate("@PuzzleStartPopup_UI.OnClick_PLAY_Button");
await page.touchscreen.tap(at.x, at.y);
while (await check("expect cell 24 24 white")) await sleep(100);
await sleep(1000);
await page.goBack();  // the power-up panel closes with the back key
await sleep(1000);
const frames = async ms => { await run(() => { Module.tessFrameTimes = []; }); await sleep(ms); return run(() => Module.tessFrameTimes); };
const idle = await frames(3000);
const tapping = [];
await run(() => { Module.tessFrameTimes = []; });
for (let c = 0; c < 25; ++c) {
  at = await locate(`cell 12 ${c}`);
  await page.touchscreen.tap(at.x, at.y);
  await sleep(50);
}
tapping.push(...await run(() => Module.tessFrameTimes));
if (process.argv[3]) await page.screenshot({ path: process.argv[3] });
const describe = v => `${v.length} frames, median ${median(v).toFixed(2)} ms, slowest ${Math.max(...v).toFixed(2)} ms`;
console.log(`25 x 25 board left alone: ${describe(idle)}`);
console.log(`25 x 25 board, a row tapped cell by cell: ${describe(tapping)}`);
await context.close();
await browser.close();
server.close();
