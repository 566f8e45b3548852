// The web build played in a real browser: Debian's chromium, headless with its software GL,
// driven through playwright-core as a phone with a touch screen.
//
// - loads build/web from a local server on 127.0.0.1 and waits for the HUD (the game started);
// - taps the hero ten times as a finger would and checks the kcal rose by the tapped bites;
// - taps the SELL button where it is drawn and checks the kcal became coins;
// - reloads the page: the coins and kcal come back from the browser's storage;
// - takes screenshots at 540 x 960 and at 1080 x 2400 (a 9:20 phone, scale 2.5);
// - fails on any error in the browser's console.
// Prints the load-to-first-frame time and the median frame time of play.
//
// Usage: node browser_test.cjs WEB_FOLDER OUT_FOLDER   (exit 77: skipped, with the reason)
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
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

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3', [serveScript, webFolder, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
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

async function openPhone(browser, width, height, scale) {
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true, isMobile: true,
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
  const { server, url } = await startServer();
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
    const rect = JSON.parse(await page.evaluate(() =>
      Module.UTF8ToString(Module._gobble_button_rect(Module.stringToNewUTF8
        ? Module.stringToNewUTF8('GameMainForm/@OnSellButtonClick')
        : allocateUTF8('GameMainForm/@OnSellButtonClick')))));
    if (check(rect !== null, 'the SELL button is shown')) {
      const cssScale = 540 / rect.canvasWidth;
      const x = (rect.x + rect.width / 2) * cssScale;
      const y = (rect.y + rect.height / 2) * cssScale;
      s = await state(page);
      const coinBefore = s.coin;
      await page.touchscreen.tap(x, y);
      s = await waitFor(page, 'the sale', (x2) => x2.coin > coinBefore, 10).catch(() => state(page));
      check(s.coin > coinBefore, `sold at (${Math.round(x)}, ${Math.round(y)}): coins ${coinBefore} -> ${s.coin}`);
    }

    // A few more bites, then a reload right after one lands (as a player closing the page
    // would): what was saved comes back.
    for (let i = 0; i < 4; ++i) {
      await page.touchscreen.tap(270, 480);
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
    await tall.page.waitForTimeout(1500);
    await tall.page.screenshot({ path: path.join(outFolder, 'web-1080x2400.png') });
    fs.writeFileSync(path.join(outFolder, 'console-1080x2400.txt'), tall.log.join('\n') + '\n');
    await tall.context.close();
  } finally {
    await browser.close();
    server.kill();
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
