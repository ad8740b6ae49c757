// Plays the web build in Debian's Chromium as a phone player would: opens the page at 390 x 844
// with three device pixels a point, solves a 5 x 5 by touch, closes the tab the moment the win
// is booked, and expects the progress in a new tab; a second tab at once is refused.
// usage: node browser_test.mjs PAGE_DIR ASSETS_DIR [SCREENSHOT_DIR]
import fs from "node:fs";
import path from "node:path";
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";

const [pageDir, assetsDir, shotDir] = process.argv.slice(2);
if (!pageDir || !assetsDir) {
  console.error("usage: node browser_test.mjs PAGE_DIR ASSETS_DIR [SCREENSHOT_DIR]");
  process.exit(2);
}
const setResource = "Easy_Levels/01_First_Steps", puzzleName = "Heart";

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try { return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim(); } catch (e) { /* next */ }
  }
  throw new Error("no Chromium on PATH (set CHROMIUM to its path)");
}

// The puzzle's solution from its set file: the rows of 0 and 1 in its <grid>.
function solution() {
  const xml = fs.readFileSync(path.join(assetsDir, setResource + ".xml"), "utf8");
  const at = xml.indexOf(`name="${puzzleName}"`);
  if (at < 0) throw new Error(`${puzzleName} is not in ${setResource}`);
  const grid = xml.slice(at).match(/<grid>([\s\S]*?)<\/grid>/)[1];
  return grid.split(/\s+/).filter(Boolean);
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}

async function until(page, predicate, what, timeout = 30000) {
  const start = Date.now();
  for (;;) {
    const value = await predicate();
    if (value) return value;
    if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${what}`);
    await new Promise(r => setTimeout(r, 100));
  }
}

// "" when the expect line holds in the running game, else what the game saw.
function expectIn(page, line) {
  return page.evaluate(l => window.Module && Module.tessStarted && Module.calledRun
    ? Module.ccall("tess_web_check", "string", ["string"], [l]) : "not started", line);
}

async function holds(page, line, timeout = 30000) {
  let last = "";
  try {
    await until(page, async () => (last = await expectIn(page, line)) === "", line, timeout);
    return true;
  } catch (e) {
    console.log(`     ${line}: ${last}`);
    return false;
  }
}

// A finger on a game target, at its centre in CSS pixels.
async function touch(page, target) {
  const at = await page.evaluate(t => {
    const answer = Module.ccall("tess_web_locate", "string", ["string"], [t]);
    if (answer.startsWith("!")) return answer;
    const [x, y] = answer.split(" ").map(Number);
    const c = Module.canvas;
    return { x: x * c.clientWidth / c.width, y: y * c.clientHeight / c.height };
  }, target);
  if (typeof at === "string") throw new Error(`${target}: ${at.slice(1)}`);
  await page.touchscreen.tap(at.x, at.y);
  await new Promise(r => setTimeout(r, 60));  // a few frames, as a finger takes
}

async function openPage(browser, url) {
  const page = await browser.newPage();
  page.on("pageerror", e => console.log(`page error: ${e.message}`));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const loaded = Date.now();
  await page.goto(url);
  return { page, loaded };
}

async function started(page) {
  await until(page, () => page.evaluate(() => !!(window.Module && Module.tessStarted && Module.calledRun)), "the game to start", 60000);
}

async function shot(page, name) {
  if (shotDir) await page.screenshot({ path: path.join(shotDir, name) });
}

const server = await serve(pageDir);
const base = `http://127.0.0.1:${server.address().port}/tessellane.html`;
const args = ["--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
              "--disable-quic", "--enable-unsafe-swiftshader"];
if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium will not start as root otherwise
const userDataDir = fs.mkdtempSync(path.join(process.env.TMPDIR || "/tmp", "tessellane-chromium-"));
const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir });
let code = 0;
try {
  if (shotDir) fs.mkdirSync(shotDir, { recursive: true });
  const rows = solution();
  const { page, loaded } = await openPage(browser, `${base}?open=${setResource}/${puzzleName}`);
  await started(page);
  console.log(`     main started ${Date.now() - loaded} ms after the page load began`);
  check(await holds(page, "expect panel PuzzleStartPopup_UI open"), "the start popup opens");
  await shot(page, "start_popup.png");

  // A second tab of the game is refused while this one holds the progress.
  const second = await openPage(browser, base);
  const refused = await until(second.page, () => second.page.$eval("#status", e => e.textContent), "the second tab's message", 15000)
    .catch(() => "");
  check(/already open in another tab/.test(refused), "a second tab is refused with a message");
  await second.page.close();

  await touch(page, "@PuzzleStartPopup_UI.OnClick_PLAY_Button");
  check(await holds(page, "expect cell 0 0 white"), "Play builds the board");
  await shot(page, "board.png");
  for (let r = 0; r < rows.length; ++r)
    for (let c = 0; c < rows[r].length; ++c)
      if (rows[r][c] === "1") await touch(page, `cell ${r} ${c}`);
  check(await holds(page, "expect rowclue 0 struck"), "the filled rows are struck");
  const completeKey = `"First Steps_${puzzleName}_IsComplete"`;
  check(await holds(page, "expect panel PuzzleComplete_UI open", 20000), "the win is revealed (completion panel)");
  check(await holds(page, `expect pref ${completeKey} = 1`, 5000), "the win is booked");
  // Close the tab the moment the booking is in the store: nothing may be lost.
  await page.close({ runBeforeUnload: false });

  const again = await openPage(browser, base);
  await started(again.page);
  check(await holds(again.page, `expect pref ${completeKey} = 1`, 10000), "a new tab finds the win kept");
  await shot(again.page, "after_reopen.png");

  // The page's back button reaches the game as its back key, and the page stays: from the
  // tutorial's list it goes back to the main menu. (A daily reward may have opened over
  // the menu on this new day: back closes it first.)
  if (await holds(again.page, "expect panel Reward_UI open", 3000)) {
    await again.page.goBack().catch(() => {});
    check(await holds(again.page, "expect panel Reward_UI closed", 5000), "back closes the daily rewards");
    await new Promise(r => setTimeout(r, 600));  // its closing motion still covers the menu
  }
  await touch(again.page, "@MainMenu_UI.OnClick_TUTORIAL_Button");
  check(await holds(again.page, "expect panel MainMenu_UI closed"), "the tutorial's list opens");
  await shot(again.page, "tutorial_list.png");
  await new Promise(r => setTimeout(r, 600));
  await again.page.goBack().catch(() => {});
  check(await holds(again.page, "expect panel MainMenu_UI open", 5000), "the page's back button goes back in the game");
  check(again.page.url().startsWith(base), "the page stays on the game after back");
} catch (e) {
  console.error(`FAIL ${e.message}`);
  code = 1;
} finally {
  await browser.close();
  server.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
}
if (failures.length) code = 1;
console.log(code ? `browser test: ${failures.length || 1} failed` : "browser test: every check held");
process.exit(code);
