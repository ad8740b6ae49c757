// Plays the web build in Debian's Chromium as a phone player would, at 390 x 844 with three
// device pixels a point and real touch events: the sound starts with the first tap; a 5 x 5 is
// solved by touch and the tab closed the moment the win is booked; a second tab, refused while
// the first is open, takes over with a tap and finds the win; hiding, switching tabs, leaving
// for another page of the site and coming back never freeze the tab; back leaves the page only
// from the main menu; the notch's insets reach the game, and an open screen fits them again when
// they change; a screen reader hears each screen's title, every finished row and column and the
// win through the page's live region; the shop sells no packs; the manifest,
// icons and service worker are there and the game starts offline after one visit. It prints the
// throttled load's figures, the download size and the idle script time. A desktop browser's
// mouse and keys pan a zoomed board; left alone, that board redraws only the gem countdown, once a second.
// usage: node browser_test.mjs PAGE_DIR ASSETS_DIR [SCREENSHOT_DIR]
import fs from "node:fs";
import path from "node:path";
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";
import { js, expectIn, sleep, downloadSizes, throttledLoad, idleScript } from "./figures.mjs";

const [pageDir, assetsDir, shotDir] = process.argv.slice(2);
if (!pageDir || !assetsDir) {
  console.error("usage: node browser_test.mjs PAGE_DIR ASSETS_DIR [SCREENSHOT_DIR]");
  process.exit(2);
}
const setResource = "Easy_Levels/01_First_Steps", puzzleName = "Heart";
const tries = 20;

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

async function until(predicate, what, timeout = 30000) {
  const start = Date.now();
  for (;;) {
    const value = await predicate();
    if (value) return value;
    if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

async function holds(page, line, timeout = 30000) {
  let last = "";
  try {
    await until(async () => (last = await expectIn(page, line)) === "", line, timeout);
    return true;
  } catch (e) {
    console.log(`     ${line}: ${last}`);
    return false;
  }
}

// A game target's centre in CSS pixels.
async function locate(page, target) {
  const at = await js(page, `(() => {
    const answer = Module.ccall("tess_web_locate", "string", ["string"], [${JSON.stringify(target)}]);
    if (answer.startsWith("!")) return answer;
    const [x, y] = answer.split(" ").map(Number);
    const c = Module.canvas;
    return { x: x * c.clientWidth / c.width, y: y * c.clientHeight / c.height };
  })()`);
  if (typeof at === "string") throw new Error(`${target}: ${at.slice(1)}`);
  return at;
}

// A finger on a game target, at its centre.
async function touch(page, target) {
  const at = await locate(page, target);
  await page.touchscreen.tap(at.x, at.y);
  await sleep(60);  // a few frames, as a finger takes
}

// A mouse click on a game target, at its centre.
async function click(page, target) {
  const at = await locate(page, target);
  await page.mouse.click(at.x, at.y);
  await sleep(60);
}

// What a screen reader would hear: every line the page adds to its live region, kept in
// window.tessHeard from the page's first moment on.
function listenToTheLiveRegion() {
  window.tessHeard = [];
  document.addEventListener("DOMContentLoaded", () => {
    const region = document.getElementById("spoken");
    if (region) new MutationObserver(records => {
      for (const r of records) for (const n of r.addedNodes) window.tessHeard.push(n.textContent);
    }).observe(region, { childList: true });
  });
}
const heard = page => js(page, "(window.tessHeard || []).join(' | ')").catch(() => "");
async function hears(page, text, timeout = 5000) {
  return until(async () => (await heard(page)).split(" | ").some(line => line.split(". ").includes(text)), `"${text}"`, timeout)
    .then(() => true, () => false);
}

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
async function openPage(browser, url, viewport = phone) {
  const page = await browser.newPage();
  page.on("pageerror", e => console.log(`page error: ${e.message}`));
  await page.evaluateOnNewDocument(listenToTheLiveRegion);
  await page.setViewport(viewport);
  const loaded = Date.now();
  if (url) await page.goto(url);
  return { page, loaded };
}

const startedExpr = "!!(window.Module && Module.tessStarted && Module.calledRun && Module.tessFirstFrame)";
async function started(page, timeout = 60000) {
  await until(() => js(page, startedExpr).catch(() => false), "the game to start", timeout);
}

async function shot(page, name) {
  if (shotDir) await page.screenshot({ path: path.join(shotDir, name) });
}

// The main menu with nothing over it (a daily reward opens over it on a new day).
async function atMenu(page) {
  if (!(await holds(page, "expect panel MainMenu_UI open", 20000))) return false;
  // The reward check runs a second of the game's time after the menu starts: waited on the
  // game's clock, which a loaded machine's late frames hold back.
  const gameTime = () => js(page, "Module._tess_web_time()").catch(() => -1);
  const menuAt = await gameTime();
  await until(async () => (await gameTime()) >= menuAt + 1.3, "a second of the main menu", 30000).catch(() => {});
  if (await expectIn(page, "expect panel Reward_UI open") === "") {
    await touch(page, "@Reward_UI.OnBackButtonPressed").catch(() => {});
    await holds(page, "expect panel Reward_UI closed", 5000);
    await sleep(600);  // its closing motion
  }
  return true;
}

// The page is alive: it answers at once and its game draws a frame when woken.
async function answers(page) {
  try {
    const before = await js(page, "Module.tessFrames", 3000);
    await js(page, "Module._tess_web_wake(), 0", 3000);
    await until(async () => (await js(page, "Module.tessFrames", 3000)) > before, "a frame", 2000);
    return true;
  } catch (e) {
    console.log(`     ${e.message}`);
    return false;
  }
}

const elsewhere = "<!doctype html><html lang=en><title>Elsewhere</title><p id=here>Another page of the site</p></html>";
const server = await serve(pageDir, 0, "127.0.0.1", { "/elsewhere.html": elsewhere });
const origin = `http://127.0.0.1:${server.address().port}`;
const base = `${origin}/tessellane.html`;
// Audio waits for a real gesture, as on a phone.
const args = ["--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
              "--disable-quic", "--enable-unsafe-swiftshader", "--autoplay-policy=document-user-activation-required"];
if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium will not start as root otherwise
const userDataDir = fs.mkdtempSync(path.join(process.env.TMPDIR || "/tmp", "tessellane-chromium-"));
const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir });
let code = 0;
try {
  if (shotDir) fs.mkdirSync(shotDir, { recursive: true });
  const rows = solution();

  // ---- first load, sound on the first touch ----
  const { page, loaded } = await openPage(browser, `${base}?open=${setResource}/${puzzleName}`);
  await started(page);
  console.log(`     main started ${Date.now() - loaded} ms after the page load began`);
  check(await holds(page, "expect panel PuzzleStartPopup_UI open"), "the start popup opens");
  const before = await js(page, "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
  check(before === "suspended", `the sound waits for a gesture (${before})`);
  await shot(page, "start_popup.png");

  // A second tab of the game is refused while this one holds the progress; it stays open.
  const second = await openPage(browser, base);
  const refused = await until(() => js(second.page, "document.getElementById('statusText').textContent"), "the second tab's message", 15000)
    .catch(() => "");
  check(/already open in another tab/.test(refused), "a second tab is refused with a message");

  await page.bringToFront();
  const region = await js(page, `(() => { const r = document.getElementById("spoken");
    return [document.getElementById("canvas").getAttribute("aria-label"), r.getAttribute("aria-live")].join(" / "); })()`);
  check(/^\S.* \/ polite$/.test(region), `the canvas has a label and the live region is polite (${region})`);
  check(await hears(page, puzzleName), `the screen reader hears the start popup's title (${await heard(page)})`);
  await touch(page, "@PuzzleStartPopup_UI.OnClick_PLAY_Button");
  const sound = await until(() => js(page, "Module.SDL2.audioContext.state === 'running' && 'running'"), "the sound", 3000).catch(() => "");
  check(sound === "running", "a real touch starts the sound (nothing granted by script)");
  check(await holds(page, "expect cell 0 0 white"), "Play builds the board");
  check(await hears(page, `${puzzleName}, ${rows.length} by ${rows.length}`), "the screen reader hears the board's title");
  await shot(page, "board.png");
  for (let r = 0; r < rows.length; ++r)
    for (let c = 0; c < rows[r].length; ++c)
      if (rows[r][c] === "1") await touch(page, `cell ${r} ${c}`);
  check(await holds(page, "expect rowclue 0 struck"), "the filled rows are struck");
  const completeKey = `"First Steps_${puzzleName}_IsComplete"`;
  check(await holds(page, "expect panel PuzzleComplete_UI open", 20000), "the win is revealed (completion panel)");
  check(await holds(page, `expect pref ${completeKey} = 1`, 5000), "the win is booked");
  const lines = [];
  for (let i = 1; i <= rows.length; ++i) lines.push(`Row ${i} complete`, `Column ${i} complete`);
  const missed = [];
  for (const line of [...lines, `Puzzle solved: ${puzzleName}`, `Puzzle complete, ${puzzleName}`])
    if (!(await hears(page, line, 1000))) missed.push(line);
  check(missed.length === 0, `the screen reader hears every finished row and column, the win and the completion panel` +
        (missed.length ? ` (missed ${missed.join(", ")}; heard ${await heard(page)})` : ""));
  // Close the tab the moment the booking is in the store: nothing may be lost.
  await page.close({ runBeforeUnload: false });

  // ---- the second tab takes over with a tap ----
  const offer = await until(() => js(second.page, "getComputedStyle(document.getElementById('takeover')).display !== 'none'"),
    "the takeover button", 15000).catch(() => false);
  check(offer, "the refused tab offers to play once the first has closed");
  const again = second;
  if (offer) {
    const box = await again.page.$eval("#takeover", b => { const r = b.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
    await again.page.touchscreen.tap(box.x, box.y);
  }
  await started(again.page);
  check(await holds(again.page, `expect pref ${completeKey} = 1`, 10000), "the tab that took over finds the win kept");
  check(await atMenu(again.page), "the main menu is up");
  check(await hears(again.page, "Tessellane"), "the screen reader hears the main menu's title");
  await shot(again.page, "after_takeover.png");

  // ---- the shop on the web sells no packs; the free offers stay ----
  await touch(again.page, "@ButtonHandler.OnCLick_SHOP_Button").catch(e => console.log(`     ${e.message}`));
  check(await holds(again.page, "expect panel Shop_UI open", 5000), "the shop opens");
  check(await hears(again.page, "Shop"), "the screen reader hears the shop's title");
  await sleep(400);
  check(await holds(again.page, "expect coins_1000_Button not-interactable", 3000) &&
        await holds(again.page, "expect gems_1000_Button not-interactable", 3000), "the packs cannot be bought");
  check(await holds(again.page, 'expect packsUnavailable text "Packs cannot be bought in the browser."', 3000), "one line says why");
  await shot(again.page, "shop.png");
  await again.page.goBack().catch(() => {});
  check(await holds(again.page, "expect panel Shop_UI closed", 5000), "back closes the shop and stays on the page");
  check(again.page.url().startsWith(base), "the page stays on the game after back from the shop");
  await sleep(400);

  // ---- the cover of the next load is drawn in the theme the player chose ----
  await touch(again.page, "@ButtonHandler.OnClick_SETTINNGS_Button");
  check(await holds(again.page, "expect panel Settings_UI open", 5000), "the settings open");
  await sleep(500);
  await touch(again.page, "@Settings_UI.OnClick_THEME_");
  check(await holds(again.page, "expect palette dark", 3000), "the Dark theme is chosen");
  // Refused while this tab plays, the new tab keeps its cover up.
  const darkCover = await openPage(browser, base);
  const coverColour = await until(() => js(darkCover.page, `document.getElementById('statusText').textContent &&
    getComputedStyle(document.getElementById('cover')).backgroundColor`), "the new tab's cover", 15000).catch(() => "");
  check(coverColour === "rgb(21, 25, 35)", `the next load's cover is dark (${coverColour})`);
  await shot(darkCover.page, "cover_dark.png");
  await darkCover.page.close();
  await again.page.bringToFront();
  await touch(again.page, "@Settings_UI.OnClick_THEME_");  // as the system (light here)
  await touch(again.page, "@Settings_UI.OnClick_THEME_");
  check(await holds(again.page, "expect pref theme = 0", 3000) && await holds(again.page, "expect palette light", 3000),
        "and back to Light");
  await touch(again.page, "@Settings_UI.OnBackButtonPressed");
  check(await holds(again.page, "expect panel Settings_UI closed", 5000), "the settings close");
  await sleep(600);

  // ---- idle is idle ----
  const idleMenu = await idleScript(again.page, 5000);
  const sleeps = await js(again.page, "Module.tessSleeps || 0");
  console.log(`     idle main menu: ${idleMenu.scriptMsPerSecond.toFixed(1)} ms of script a second, ` +
              `${idleMenu.taskMsPerSecond.toFixed(1)} ms of tasks (the frame loop slept ${sleeps} times)`);
  check(sleeps > 0, "the frame loop sleeps while nothing moves");

  // ---- no freeze: hidden and shown ----
  let alive = 0, paused = 0;
  for (let i = 0; i < tries; ++i) {
    await js(again.page, `(() => {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      document.dispatchEvent(new Event("visibilitychange"));
    })()`).catch(() => {});
    await sleep(120);
    const t1 = await js(again.page, "Module._tess_web_time()", 3000).catch(() => -1);
    await sleep(150);
    const t2 = await js(again.page, "Module._tess_web_time()", 3000).catch(() => -2);
    if (t1 >= 0 && t1 === t2) ++paused;
    await js(again.page, `(() => {
      delete document.visibilityState; delete document.hidden;
      document.dispatchEvent(new Event("visibilitychange"));
    })()`).catch(() => {});
    if (await answers(again.page)) ++alive;
  }
  check(alive === tries, `hidden and shown ${tries} times: the page answers every time (${alive})`);
  check(paused === tries, `the game's clock stands still while hidden (${paused} of ${tries})`);

  // ---- no freeze: switching tabs ----
  alive = 0;
  const other = await openPage(browser, `${origin}/elsewhere.html`);
  for (let i = 0; i < tries; ++i) {
    await other.page.bringToFront();
    await sleep(60);
    await again.page.bringToFront();
    if (await answers(again.page)) ++alive;
  }
  await other.page.close();
  check(alive === tries, `switched away and back ${tries} times: the page answers every time (${alive})`);

  // ---- no freeze: leaving for another page of the site, and back (from the back-forward cache) ----
  let left = 0, back = 0, restored = 0;
  for (let i = 0; i < tries; ++i) {
    await js(again.page, `window.tessMark = ${i}`).catch(() => {});
    const went = await again.page.goto(`${origin}/elsewhere.html`, { timeout: 10000 }).then(() => true, () => false);
    if (went && await js(again.page, "!!document.getElementById('here')", 3000).catch(() => false)) ++left;
    await again.page.goBack({ timeout: 10000 }).catch(() => {});
    const ok = await until(() => js(again.page, startedExpr, 3000).catch(() => false), "the game again", 15000).catch(() => false);
    if (ok && await holds(again.page, "expect panel MainMenu_UI open", 10000)) ++back;
    // The same document back, with the mark set before leaving: it came from the back-forward cache.
    if (await js(again.page, `window.tessMark === ${i}`).catch(() => false)) ++restored;
  }
  check(left === tries, `left for another page of the site ${tries} times: it loads every time (${left})`);
  check(back === tries, `came back ${tries} times: the game runs every time (${back}; ${restored} from the back-forward cache)`);
  // To the game at a new address, in the same tab: the new page takes the progress over at once.
  let moved = 0;
  for (let i = 0; i < 3; ++i) {
    const went = await again.page.goto(`${base}?visit=${i}`, { timeout: 10000 }).then(() => true, () => false);
    if (went && await until(() => js(again.page, startedExpr, 3000).catch(() => false), "the game", 20000).catch(() => false)) ++moved;
  }
  check(moved === 3, `the game opened at a new address in its own tab starts each time (${moved} of 3)`);
  await again.page.close();  // it holds the progress: the pages below each take it in turn

  // ---- back at the main menu leaves the page; elsewhere it is the game's back key ----
  const trip = await openPage(browser, `${origin}/elsewhere.html`);
  await trip.page.goto(base);
  await started(trip.page);
  check(await atMenu(trip.page), "the main menu is up (opened from another page)");
  await touch(trip.page, "@MainMenu_UI.OnClick_TUTORIAL_Button");
  check(await holds(trip.page, "expect panel MainMenu_UI closed"), "the tutorial's list opens");
  await sleep(600);
  await trip.page.goBack().catch(() => {});
  check(await holds(trip.page, "expect panel MainMenu_UI open", 5000), "back in the tutorial's list goes back to the menu");
  check(trip.page.url().startsWith(base), "and the page stays on the game");
  await sleep(600);
  await trip.page.goBack().catch(() => {});
  const gone = await until(() => trip.page.url().endsWith("/elsewhere.html"), "the page before", 5000).catch(() => false);
  check(gone, "back at the main menu leaves the game for the page before it");
  await trip.page.close();

  // ---- the notch: the browser's safe-area insets reach the game, at start and when they change ----
  const notch = await openPage(browser, null);
  const emulation = await notch.page.createCDPSession();
  const insets = (top, right, bottom, left) => emulation.send("Emulation.setSafeAreaInsetsOverride", {
    insets: { top, topMax: top, right, rightMax: right, bottom, bottomMax: bottom, left, leftMax: left } });
  await insets(47, 0, 34, 0);
  await notch.page.goto(base);
  await started(notch.page);
  const area = () => js(notch.page, "Module.ccall('tess_web_safe_area', 'string', [], [])");
  const portrait = await area();
  check(portrait === `0 141 1170 ${2532 - 141 - 102}`, `the notch and home bar reach the game's safe area (${portrait})`);
  await atMenu(notch.page);
  await shot(notch.page, "portrait_notch.png");
  await insets(47, 0, 21, 0);
  const changed = await until(async () => (await area()) === `0 141 1170 ${2532 - 141 - 63}` && "moved", "the new insets", 5000).catch(async () => area());
  check(changed === "moved", `a change of the insets follows (${changed})`);
  // The screen already open fits the new insets at once, as it would had it opened under them.
  const where = () => js(notch.page, `Module.ccall("tess_web_locate", "string", ["string"], ["@MainMenu_UI.OnClick_TUTORIAL_Button"])`)
    .then(v => v.split(" ").map(Number));
  const near = (a, b) => a.length === 2 && b.length === 2 && Math.abs(a[0] - b[0]) <= 1 && Math.abs(a[1] - b[1]) <= 1;
  const menuBefore = await where();
  await insets(20, 0, 21, 0);
  const refitted = await until(async () => { const w = await where(); return !near(w, menuBefore) && w; }, "the menu to move", 5000)
    .catch(() => menuBefore);
  await sleep(200);
  await shot(notch.page, "portrait_insets_changed.png");
  await touch(notch.page, "@MainMenu_UI.OnClick_TUTORIAL_Button").catch(e => console.log(`     ${e.message}`));
  await holds(notch.page, "expect panel MainMenu_UI closed", 5000);
  await sleep(600);
  await notch.page.goBack().catch(() => {});
  await holds(notch.page, "expect panel MainMenu_UI open", 5000);
  await sleep(600);
  const fresh = await where();
  check(!near(refitted, menuBefore) && near(refitted, fresh),
        `the open main menu fits the new insets as a fresh one does (${menuBefore.join(",")} → ${refitted.join(",")}; fresh ${fresh.join(",")})`);
  // Sideways on a phone: the page asks to turn it upright.
  await notch.page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await insets(0, 47, 21, 47);
  await sleep(500);
  const turn = await js(notch.page, "getComputedStyle(document.getElementById('turn')).display");
  check(turn === "flex", `landscape on a phone asks to turn it upright (${turn})`);
  await shot(notch.page, "landscape_notch.png");
  await notch.page.close();

  // ---- a desktop browser: a zoomed board pans with the mouse's right or middle button, with
  // Space and a left drag, and with the arrow keys; none of them marks a cell ----
  const desk = await openPage(browser, `${base}?open=Hard_Levels/02_Wild_Animals/Giraffe`,
                              { width: 540, height: 960, deviceScaleFactor: 1, isMobile: false, hasTouch: false });
  await started(desk.page);
  await holds(desk.page, "expect panel PuzzleStartPopup_UI open", 20000);
  await click(desk.page, "@PuzzleStartPopup_UI.OnClick_PLAY_Button");
  await holds(desk.page, "expect cell 0 0 white", 10000);
  // The interstitial, when one filled, then the power-up panel.
  await sleep(800);
  await click(desk.page, "@HouseAds.Close").catch(() => {});
  await holds(desk.page, "expect panel PowerUps_UI open", 5000);
  await click(desk.page, "@PowerUps_UI.OnBackButtonPressed").catch(() => {});
  await holds(desk.page, "expect panel PowerUps_UI closed", 5000);
  await sleep(400);
  // Idle on a 25 x 25 board: the gem countdown wakes the page once a second and redraws its
  // label alone, every draw of the canvas' context inside a small scissor box.
  check(await holds(desk.page, "expect gemTimerText active", 3000), "the gem countdown shows on the board");
  const idleBoard = await idleScript(desk.page, 3000);
  console.log(`     idle 25 x 25 board: ${idleBoard.scriptMsPerSecond.toFixed(1)} ms of script a second, ` +
              `${idleBoard.taskMsPerSecond.toFixed(1)} ms of tasks`);
  const wakes = await js(desk.page, `new Promise(done => {
    const gl = Module.canvas.getContext("webgl2") || Module.canvas.getContext("webgl");
    const frames = [];
    let whole = 0, scissored = gl.isEnabled(gl.SCISSOR_TEST), box = gl.getParameter(gl.SCISSOR_BOX), frame = null;
    const wrap = (name, before) => { const real = gl[name].bind(gl); gl[name] = (...a) => { before(...a); return real(...a); }; };
    wrap("enable", cap => { if (cap === gl.SCISSOR_TEST) scissored = true; });
    wrap("disable", cap => { if (cap === gl.SCISSOR_TEST) scissored = false; });
    wrap("scissor", (x, y, w, h) => { box = [x, y, w, h]; });
    // A frame's draws run in one task: they end at its first microtask.
    const drawn = () => {
      if (!frame) { frames.push(frame = { draws: 0, area: 0 }); queueMicrotask(() => { frame = null; }); }
      ++frame.draws;
      if (scissored) frame.area = Math.max(frame.area, box[2] * box[3]); else ++whole;
    };
    for (const name of ["drawArrays", "drawElements", "clear"]) wrap(name, drawn);
    setTimeout(() => done({ frames, whole, canvas: gl.drawingBufferWidth * gl.drawingBufferHeight }), 5000);
  })`, 15000).catch(e => ({ frames: [], whole: -1, canvas: 1, error: e.message }));
  const largest = Math.max(0, ...wakes.frames.map(f => f.area)) / wakes.canvas;
  console.log(`     idle 25 x 25 board over 5 s: ${wakes.frames.length} frames drawn (${wakes.frames.map(f => f.draws).join(", ")} draws), ` +
              `the largest box ${(100 * largest).toFixed(2)} % of the canvas${wakes.error ? `; ${wakes.error}` : ""}`);
  check(wakes.frames.length >= 3 && wakes.frames.length <= 7, `the countdown wakes the page about once a second (${wakes.frames.length} frames in 5 s)`);
  check(wakes.whole === 0 && largest > 0 && largest < 0.04, "each wake redraws only the countdown's label, never the whole canvas");
  for (let i = 0; i < 10; ++i) { await desk.page.keyboard.press("Equal"); await sleep(150); }
  check(await holds(desk.page, "expect zoom max", 5000), "+ zooms the board in the browser");
  // The first row and column in view, from what `expect view` reports.
  const view = async () => {
    const said = (await expectIn(desk.page, "expect view 24 24 visible")) || (await expectIn(desk.page, "expect view 0 0 visible"));
    const m = /rows (\d+)\.\.\d+, columns (\d+)\.\.\d+/.exec(said);
    return m ? { row: Number(m[1]), col: Number(m[2]) } : { row: -1, col: -1, said };
  };
  // The view once it has moved as `moved` says: a loaded machine draws the pan's frames late.
  const viewAfter = moved => until(async () => { const v = await view(); return moved(v) ? v : null; }, "the view to pan", 10000)
    .catch(() => view());
  const drag = async (from, to, button) => {
    const a = await locate(desk.page, from), b = await locate(desk.page, to);
    await desk.page.mouse.move(a.x, a.y);
    await desk.page.mouse.down({ button });
    for (let k = 1; k <= 6; ++k) { await desk.page.mouse.move(a.x + (b.x - a.x) * k / 6, a.y + (b.y - a.y) * k / 6); await sleep(20); }
    await desk.page.mouse.up({ button });
    await sleep(200);
  };
  const start = await view();
  const from = `cell ${start.row + 2} ${start.col + 2}`, onto = `cell ${start.row} ${start.col}`;
  await drag(from, onto, "right");
  const right = await viewAfter(v => v.row > start.row && v.col > start.col);
  check(right.row > start.row && right.col > start.col, `a right drag pans (${JSON.stringify(start)} to ${JSON.stringify(right)})`);
  await drag(`cell ${right.row} ${right.col}`, `cell ${right.row + 2} ${right.col + 2}`, "middle");
  const middle = await viewAfter(v => v.row < right.row && v.col < right.col);
  check(middle.row < right.row && middle.col < right.col, `a middle drag pans (${JSON.stringify(middle)})`);
  await desk.page.keyboard.down("Space");
  await drag(`cell ${middle.row + 2} ${middle.col + 2}`, `cell ${middle.row} ${middle.col}`, "left");
  await desk.page.keyboard.up("Space");
  const spaced = await viewAfter(v => v.row > middle.row && v.col > middle.col);
  check(spaced.row > middle.row && spaced.col > middle.col, `Space with a left drag pans (${JSON.stringify(spaced)})`);
  await desk.page.keyboard.press("ArrowRight");
  const arrowed = await viewAfter(v => v.col > spaced.col);
  check(arrowed.col > spaced.col && arrowed.row === spaced.row, `the right arrow pans (${JSON.stringify(arrowed)})`);
  check(await holds(desk.page, "expect undoButton not-interactable", 3000) && await holds(desk.page, "expect stroke closed", 3000),
        "no pan marked a cell or left a stroke open");
  await shot(desk.page, "desktop_pan.png");
  await desk.page.close();

  // ---- installable: manifest, icons, favicon, service worker ----
  const look = await openPage(browser, null);
  await look.page.goto(base);
  await started(look.page);
  const manifest = await js(look.page, `fetch("manifest.webmanifest").then(r => r.json())`).catch(() => ({}));
  check(manifest.name === "Tessellane" && manifest.orientation === "portrait" && manifest.theme_color === "#F4F1EA" &&
        manifest.background_color === "#F4F1EA" && manifest.display === "standalone", "the manifest names the app, portrait, its colours");
  const icons = await js(look.page, `Promise.all(${JSON.stringify(manifest.icons || [])}.map(i =>
    fetch(i.src).then(r => r.arrayBuffer()).then(b => { const v = new DataView(b);
      return { sizes: i.sizes, purpose: i.purpose, png: v.getUint32(0) === 0x89504e47, w: v.getUint32(16), h: v.getUint32(20) }; })))`).catch(() => []);
  const iconOk = size => icons.some(i => i.png && i.w === size && i.h === size && i.sizes === `${size}x${size}` && /maskable/.test(i.purpose));
  check(iconOk(192) && iconOk(512), "the manifest's icons are maskable PNGs of 192 and 512 px");
  const favicon = await js(look.page, `fetch("/favicon.ico").then(r => r.ok && r.headers.get("content-type"))`).catch(() => "");
  check(favicon === "image/x-icon", "a favicon is served");
  const worker = await until(() => js(look.page, `navigator.serviceWorker.getRegistration().then(r => !!(r && r.active))`), "the service worker", 20000).catch(() => false);
  check(worker, "a service worker is installed");
  const kept = await until(() => js(look.page, `caches.keys().then(k => Promise.all(k.map(n => caches.open(n).then(c => c.keys()))))
    .then(all => all.flat().map(r => new URL(r.url).pathname.slice(1)).filter(Boolean).sort().join(" "))`).then(v => /tessellane\.wasm/.test(v) && v), "the cached files", 20000).catch(() => "");
  check(/tessellane\.data/.test(kept) && /tessellane\.js/.test(kept) && /tessellane\.html/.test(kept), `it keeps the page's files (${kept})`);
  const stored = await js(look.page, "Module.tessStorageKept");
  console.log(`     persistent storage granted: ${stored}`);
  await look.page.close();

  // ---- offline after one visit ----
  const offline = await openPage(browser, null);
  await offline.page.setOfflineMode(true);
  const up = await offline.page.goto(base, { timeout: 15000 }).then(() => true, e => { console.log(`     ${e.message}`); return false; });
  const offlineStart = up && await until(() => js(offline.page, startedExpr).catch(() => false), "the game offline", 30000).catch(() => false);
  check(offlineStart, "the game starts offline after one visit");
  check(offlineStart && await holds(offline.page, `expect pref ${completeKey} = 1`, 10000), "offline, the progress is there");
  await shot(offline.page, "offline.png");
  await offline.page.close();

  // ---- figures ----
  const sizes = downloadSizes(pageDir);
  console.log(`     download: ${(sizes.gzip / 1e6).toFixed(3)} MB gzipped (wasm ${(sizes.wasmGzip / 1e6).toFixed(3)} MB), ` +
              `${(sizes.brotli / 1e6).toFixed(3)} MB with brotli, ${(sizes.plain / 1e6).toFixed(3)} MB plain`);
  const load = await throttledLoad(browser, base);
  console.log(`     Fast 4G cold load: first frame (the cover) ${load.paint.toFixed(0)} ms, the game's first frame ` +
              `${load.gameFrame.toFixed(0)} ms, main menu ${load.menu.toFixed(0)} ms, ${(load.bytes / 1e6).toFixed(3)} MB over the wire`);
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
