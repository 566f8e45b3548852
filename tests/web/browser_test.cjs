// The web build played in a real browser: Debian's chromium, headless with its software GL,
// driven through playwright-core as a phone with a touch screen.
//
// - loads build/web from a local server on 127.0.0.1 and waits for the HUD (the game started);
// - no sound before the first touch (the browser holds it, as a phone's does); after it the
//   page's AudioContext runs and the mixer's buffers hold sound;
// - taps the hero ten times as a finger would and checks the kcal rose by the tapped bites;
// - the page hidden: the game pauses, the sound is muted and held, no frame runs; shown again:
//   it resumes and the attribution service connects again;
// - taps the SELL button where it is drawn and checks the kcal became coins;
// - reloads the page: the coins and kcal come back from the browser's storage;
// - turned to landscape (bars left and right) and on a tall high-DPI phone (bars above and
//   below, 2.5 pixels a point): a tap on SELL still sells; so does a mouse click in a wide
//   high-DPI desktop browser;
// - takes screenshots at 540 x 960 and at 1080 x 2400 (a 9:20 phone, scale 2.5);
// - the service worker: it keeps the build; a new build published on the server opens on the
//   next reload, with no file of the old one, the old build is dropped, and offline the page
//   opens from the kept files;
// - fails on any error in the browser's console.
// Prints the load-to-first-frame time and the median frame time of play.
//
// Usage: node browser_test.cjs WEB_FOLDER OUT_FOLDER   (exit 77: skipped, with the reason)
'use strict';
const { spawn } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');

const SKIP = 77;
const [webFolder, outFolder] = process.argv.slice(2);
const chromiumPath = process.env.GOBBLE_CHROMIUM || '/usr/bin/chromium';
const serveScript = path.join(__dirname, '../../platform/backend/web/serve.py');

function skip(reason) {
  console.log(`SKIPPED: ${reason}`);
  process.exit(SKIP);
}
if (!fs.existsSync(chromiumPath)) skip(`no chromium at ${chromiumPath} (scripts/web-deps.sh installs it)`);
let chromium;
try {
  ({ chromium } = require('playwright-core'));
} catch (e) {
  skip('playwright-core is not installed (scripts/web-deps.sh installs it)');
}
if (!fs.existsSync(path.join(webFolder, 'index.html'))) {
  console.log(`FAILED: no web build in ${webFolder} (scripts/web.sh builds it)`);
  process.exit(1);
}
fs.mkdirSync(outFolder, { recursive: true });

const failures = [];
const lastLines = [];  // the console's last lines, shown when the test fails
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

function startServer(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3', [serveScript, folder, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.once('data', (data) => resolve({ server, url: data.toString().trim() }));
    server.once('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
}

async function state(page) {
  return page.evaluate(() =>
    window.gobble && window.gobble.ready ? JSON.parse(Module.UTF8ToString(Module._gobble_dump_state())) : null);
}

async function waitFor(page, what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page);
    if (s && test(s)) return s;
    if (Date.now() > until) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await page.waitForTimeout(100);
  }
}

// The web side's own state (pause, master volume, sound buffers mixed, attribution
// connections) and the state of the page's AudioContext.
async function webStatus(page) {
  return page.evaluate(() => {
    const status = JSON.parse(Module.UTF8ToString(Module._gobble_web_status()));
    const sdl = Module.SDL2;
    if (status) status.audioContext = sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
    return status;
  });
}

async function waitForStatus(page, what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const w = await webStatus(page);
    if (w && test(w)) return w;
    if (Date.now() > until) {
      console.log(`  (last status: ${JSON.stringify(w)})`);
      return w;
    }
    await page.waitForTimeout(100);
  }
}

// A headless browser never hides a page by itself: the document says it is hidden (or shown)
// and the event fires, as a phone's browser does when the player switches apps.
async function setPageHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Where a button is drawn (a QA path: FORM/@Handler), in the page's CSS pixels (null: not
// shown): the game gives its rectangle in canvas pixels, the canvas's place and scale on the
// page turn them into where a finger goes.
async function buttonSpot(page, where) {
  return page.evaluate((where) => {
    const rect = JSON.parse(Module.ccall('gobble_button_rect', 'string', ['string'], [where]));
    if (rect === null) return null;
    const box = Module.canvas.getBoundingClientRect();
    const sx = box.width / Module.canvas.width;
    const sy = box.height / Module.canvas.height;
    return { x: box.left + (rect.x + rect.width / 2) * sx, y: box.top + (rect.y + rect.height / 2) * sy };
  }, where);
}

// Bites until the hero holds kcal (and a first launch's tutorial, which lets only bites
// through, is done), then a tap on SELL: the kcal become coins, at once or (when an ad could
// double them) through the sold pop-up, whose plain claim is tapped too.
async function sellByTap(page, where, tap = (x, y) => page.touchscreen.tap(x, y)) {
  const size = page.viewportSize();
  let s = await state(page);
  for (let i = 0; i < 30 && (s.kcal.all <= 0 || (s.open && s.open.TutorialForm)); ++i) {
    await tap(size.width / 2, size.height / 2);
    await page.waitForTimeout(300);
    s = await state(page);
  }
  const spot = await buttonSpot(page, 'GameMainForm/@OnSellButtonClick');
  if (!check(spot !== null && s.kcal.all > 0, `${where}: the SELL button is shown, with kcal to sell (${s.kcal.all})`)) return;
  const coinBefore = s.coin;
  await tap(spot.x, spot.y);
  s = await waitFor(page, 'the sale', (x) => x.coin > coinBefore || (x.open && x.open.SoldForm), 10).catch(() => state(page));
  let how = 'at once';
  if (s.coin === coinBefore && s.open && s.open.SoldForm) {
    await page.waitForTimeout(600);  // the pop-up shows itself
    const claim = await buttonSpot(page, 'SoldForm/@OnClaimBtnClick');
    if (!check(claim !== null, `${where}: the sold pop-up's claim button is shown`)) return;
    await tap(claim.x, claim.y);
    s = await waitFor(page, 'the claim', (x) => x.coin > coinBefore, 10).catch(() => state(page));
    how = `claimed at (${Math.round(claim.x)}, ${Math.round(claim.y)})`;
  }
  if (!check(s.coin > coinBefore,
    `${where}: sold at (${Math.round(spot.x)}, ${Math.round(spot.y)}), ${how}: coins ${coinBefore} -> ${s.coin}`)) {
    const name = `sell-failed-${where.replace(/\W+/g, '-')}`;
    await page.screenshot({ path: path.join(outFolder, `${name}.png`) });
    fs.writeFileSync(path.join(outFolder, `${name}.json`), JSON.stringify(s, null, 1));
  }
}

// Puts out a second build in a copy of the web folder, as a new publish would: its page, its
// script and its data script each carry a mark the page can show, and the version file and
// list are made as scripts/web.sh makes them.
function publishSecondBuild(site) {
  const edit = (name, change) => fs.writeFileSync(path.join(site, name), change(fs.readFileSync(path.join(site, name), 'utf8')));
  edit('index.html', (t) => t.replace('<head>', '<head>\n<meta name="gobble-build" content="second">'));
  edit('gobble.js', (t) => `${t}\nwindow.gobbleScriptBuild = 'second';\n`);
  edit('gobble-data.js', (t) => `${t}\nwindow.gobbleDataBuild = 'second';\n`);
  const files = fs.readFileSync(path.join(site, 'files.txt'), 'utf8').split('\n').filter(Boolean);
  const sums = files.map((f) => `${crypto.createHash('sha256').update(fs.readFileSync(path.join(site, f))).digest('hex')}  ${f}\n`);
  const version = crypto.createHash('sha256').update(sums.join('')).digest('hex').slice(0, 16);
  fs.writeFileSync(path.join(site, 'version.txt'), `${version}\n`);
  return version;
}

async function cacheNames(page) {
  return page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('gobble-')));
}

async function waitForCaches(page, test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const names = await cacheNames(page);
    if (test(names) || Date.now() > until) return names;
    await page.waitForTimeout(100);
  }
}

async function openPhone(browser, width, height, scale, touch = true) {
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch,
  });
  // A headless browser lets any page play sound at once; a phone's lets it start only on a
  // gesture that activates the page (a finger lifted, a mouse button or key pressed: not a
  // finger coming down). The page's AudioContexts follow that rule here: made suspended, and
  // resume() does nothing before such a gesture.
  await context.addInitScript(() => {
    const Real = window.AudioContext;
    if (!Real) return;
    let activated = false;
    const activate = (e) => { if (e.isTrusted) activated = true; };
    for (const type of ['keydown', 'mousedown', 'touchend']) window.addEventListener(type, activate, true);
    window.addEventListener('pointerup', (e) => { if (e.pointerType !== 'mouse') activate(e); }, true);
    class GestureHeldAudioContext extends Real {
      constructor(...args) {
        super(...args);
        if (!activated) super.suspend();
      }
      resume() { return activated ? super.resume() : Promise.resolve(); }
    }
    window.AudioContext = GestureHeldAudioContext;
    window.webkitAudioContext = GestureHeldAudioContext;
  });
  const page = await context.newPage();
  const log = [];
  page.on('console', (msg) => {
    log.push(`${msg.type()}: ${msg.text()}`);
    lastLines.push(`${msg.type()}: ${msg.text()}`);
    if (lastLines.length > 40) lastLines.shift();
    if (msg.type() === 'error') failures.push(`console error: ${msg.text()}`);
  });
  page.on('pageerror', (err) => failures.push(`page error: ${err.message}`));
  return { context, page, log };
}

async function playStarted(page, url) {
  await page.goto(url);
  return waitFor(page, 'the HUD', (s) => s.game && s.game.started === true, 40);
}

async function main() {
  const { server, url } = await startServer(webFolder);
  const servers = [server];
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
      '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-quic'],
  });
  try {
    const phone = await openPhone(browser, 540, 960, 1);
    const { page } = phone;
    let s = await playStarted(page, url);
    const firstFrameMs = await page.evaluate(() => window.gobble.firstFrameMs);
    console.log(`load to the first frame: ${firstFrameMs === null ? '?' : Math.round(firstFrameMs)} ms`);

    // The browser holds the sound until the first touch.
    let w = await webStatus(page);
    check(w.audioContext === 'suspended' && w.mixedBuffers === 0,
      `before the first touch: no sound (AudioContext ${w.audioContext}, ${w.mixedBuffers} buffers mixed)`);

    // Ten taps on the hero (the middle of the picture), about three a second.
    const before = s.kcal.all;
    const clicksBefore = s.settings['Setting.Count.Click'];
    for (let i = 0; i < 10; ++i) {
      await page.touchscreen.tap(270, 480);
      await page.waitForTimeout(300);
    }
    s = await waitFor(page, 'the kcal to rise', (x) => x.kcal.all > before, 10);
    check(s.kcal.all > before, `ten taps: kcal ${before} -> ${s.kcal.all}`);
    if (clicksBefore !== undefined)
      check(Number(s.settings['Setting.Count.Click']) >= Number(clicksBefore) + 10,
        `the taps were counted (${clicksBefore} -> ${s.settings['Setting.Count.Click']})`);
    w = await waitForStatus(page, 'sound', (x) => x.audioContext === 'running' && x.loudBuffers > 0, 5);
    check(w.audioContext === 'running' && w.loudBuffers > 0,
      `after the first touch: sound (AudioContext ${w.audioContext}, ${w.loudBuffers} of ${w.mixedBuffers} buffers held sound)`);

    // The page hidden (another app, the home screen): paused, muted, silent, no frames; the
    // attribution service connects again when the page is seen again, not on the way out.
    const shown = await waitForStatus(page, 'attribution', (x) => x.attributionConnects > 0, 10);
    await setPageHidden(page, true);
    await page.waitForTimeout(300);
    const away = await webStatus(page);
    const frameAway = (await state(page)).frame;
    await page.waitForTimeout(700);
    const later = await webStatus(page);
    const frameLater = (await state(page)).frame;
    check(away.paused && away.masterVolume === 0, `hidden: paused ${away.paused}, master volume ${away.masterVolume}`);
    check(later.audioContext === 'suspended' && later.mixedBuffers === away.mixedBuffers,
      `hidden: the sound is held (AudioContext ${later.audioContext}, buffers ${away.mixedBuffers} -> ${later.mixedBuffers})`);
    check(frameLater === frameAway, `hidden: no frame runs (${frameAway} -> ${frameLater})`);
    check(later.attributionConnects === shown.attributionConnects,
      `hidden: no reconnect on the way out (${shown.attributionConnects} -> ${later.attributionConnects})`);
    await setPageHidden(page, false);
    const back = await waitForStatus(page, 'the game back',
      (x) => !x.paused && x.audioContext === 'running' && x.mixedBuffers > later.mixedBuffers, 5);
    const frameBack = (await state(page)).frame;
    check(!back.paused && back.masterVolume === shown.masterVolume && back.audioContext === 'running' &&
      back.mixedBuffers > later.mixedBuffers,
      `shown again: paused ${back.paused}, master volume ${back.masterVolume} (was ${shown.masterVolume}), AudioContext ${back.audioContext}`);
    check(frameBack > frameLater, `shown again: frames run (${frameLater} -> ${frameBack})`);
    check(back.attributionConnects === shown.attributionConnects + 1,
      `shown again: the attribution service connects again (${shown.attributionConnects} -> ${back.attributionConnects})`);

    // The median frame of play, from the browser's own animation frames.
    const frameMs = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      let last = performance.now();
      function step(now) {
        times.push(now - last);
        last = now;
        if (times.length < 120) requestAnimationFrame(step);
        else resolve(times.sort((a, b) => a - b)[60]);
      }
      requestAnimationFrame(step);
    }));
    console.log(`median frame of play at 540 x 960: ${frameMs.toFixed(1)} ms`);
    await page.screenshot({ path: path.join(outFolder, 'web-540x960.png') });

    // Sell with a tap where the SELL button is drawn.
    await sellByTap(page, 'portrait');

    // Turned to landscape: the canvas follows the page at once (the picture letterboxes, bars
    // left and right), and a tap on SELL still finds it.
    await page.setViewportSize({ width: 960, height: 540 });
    await page.waitForTimeout(500);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(canvas[0] === 960 && canvas[1] === 540, `turned: the canvas is ${canvas[0]} x ${canvas[1]}`);
    await sellByTap(page, 'landscape');
    await page.screenshot({ path: path.join(outFolder, 'web-960x540.png') });

    // A few more bites, then a reload right after one lands (as a player closing the page
    // would): what was saved comes back.
    for (let i = 0; i < 4; ++i) {
      await page.touchscreen.tap(480, 270);
      await page.waitForTimeout(300);
    }
    const kcalNow = (await state(page)).kcal.all;
    s = await waitFor(page, 'another bite', (x) => x.kcal.all > kcalNow, 10);
    const savedCoin = s.coin;
    const savedKcal = Number(s.settings['Setting.Kcal']);
    await page.reload();
    s = await waitFor(page, 'the HUD after the reload', (x) => x.game && x.game.started === true, 40);
    check(s.coin === savedCoin, `after the reload: coins ${savedCoin} -> ${s.coin}`);
    check(s.kcal.all >= savedKcal && savedKcal > 0, `after the reload: kcal ${savedKcal} -> ${s.kcal.all}`);
    fs.writeFileSync(path.join(outFolder, 'console-540x960.txt'), phone.log.join('\n') + '\n');
    await phone.context.close();

    // A tall phone (1080 x 2400 pixels at a scale of 2.5): letterboxed, sharp.
    const tall = await openPhone(browser, 432, 960, 2.5);
    await playStarted(tall.page, url);
    const sharp = await tall.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(sharp[0] === 1080 && sharp[1] === 2400, `tall phone: the canvas has ${sharp[0]} x ${sharp[1]} pixels`);
    await tall.page.waitForTimeout(4000);  // the splash fades out
    await tall.page.screenshot({ path: path.join(outFolder, 'web-1080x2400.png') });
    await sellByTap(tall.page, 'tall phone');
    fs.writeFileSync(path.join(outFolder, 'console-1080x2400.txt'), tall.log.join('\n') + '\n');
    await tall.context.close();

    // A desktop browser: the mouse is the finger, on a wide high-DPI window (2 pixels a point,
    // bars left and right).
    const desk = await openPhone(browser, 960, 540, 2, false);
    await playStarted(desk.page, url);
    await sellByTap(desk.page, 'mouse, wide 2x window', (x, y) => desk.page.mouse.click(x, y));
    await desk.context.close();

    // The service worker keeps the build after the first visit. A new build published where
    // the installed game is served: the next reload opens it whole (its page, script and data
    // script), the old build's cache goes, the save stays; offline, the page opens from it.
    const version = fs.readFileSync(path.join(webFolder, 'version.txt'), 'utf8').trim();
    const site = fs.mkdtempSync(path.join(os.tmpdir(), 'gobble-site-'));
    for (const name of fs.readdirSync(webFolder)) fs.copyFileSync(path.join(webFolder, name), path.join(site, name));
    const second = await startServer(site);
    servers.push(second.server);
    const fan = await openPhone(browser, 540, 960, 1);
    let f = await playStarted(fan.page, second.url);
    const firstCache = `gobble-${version}`;
    let names = await waitForCaches(fan.page, (n) => n.includes(firstCache), 30);
    check(names.includes(firstCache), `the service worker keeps build ${version} (${names.join(', ')})`);
    await sellByTap(fan.page, 'before the new build');
    const coinBefore = (await state(fan.page)).coin;
    const version2 = publishSecondBuild(site);
    await fan.page.reload();
    f = await waitFor(fan.page, 'the HUD of the new build', (x) => x.game && x.game.started === true, 40);
    const opened = await fan.page.evaluate(() => ({
      page: (document.querySelector('meta[name="gobble-build"]') || {}).content || 'first',
      script: window.gobbleScriptBuild || 'first',
      data: window.gobbleDataBuild || 'first',
    }));
    check(opened.page === 'second' && opened.script === 'second' && opened.data === 'second',
      `new build: the reload opened it (page ${opened.page}, script ${opened.script}, data script ${opened.data})`);
    check(f.coin === coinBefore, `new build: the save is kept (coins ${coinBefore} -> ${f.coin})`);
    names = await waitForCaches(fan.page, (n) => n.includes(`gobble-${version2}`) && !n.includes(firstCache), 10);
    check(names.length === 1 && names[0] === `gobble-${version2}`, `new build: only it is kept (${names.join(', ')})`);
    await fan.context.setOffline(true);
    await fan.page.reload();
    const offline = await waitFor(fan.page, 'the HUD offline', (x) => x.game && x.game.started === true, 60)
      .then(() => fan.page.evaluate(() => (document.querySelector('meta[name="gobble-build"]') || {}).content || 'first'),
        () => null);
    check(offline === 'second', `offline: the page opens from the kept files (build ${offline})`);
    await fan.context.setOffline(false);
    fs.writeFileSync(path.join(outFolder, 'console-update.txt'), fan.log.join('\n') + '\n');
    await fan.context.close();
    fs.rmSync(site, { recursive: true, force: true });
  } finally {
    await browser.close();
    for (const s of servers) s.kill();
  }
  check(failures.length === 0 || failures.every((f) => !f.startsWith('console') && !f.startsWith('page')),
    'no error in the browser console');
  for (const f of failures) console.log(`  ${f}`);
  const failed = failures.length;
  console.log(failed === 0 ? 'PASSED' : `FAILED (${failed})`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => {
  console.log(`the browser console's last lines:\n  ${lastLines.join('\n  ')}`);
  console.log(`FAILED: ${e.message}`);
  process.exit(1);
});
