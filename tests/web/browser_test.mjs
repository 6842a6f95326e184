// The web build in a real browser: Debian's Chromium, headless, in a touch-screen phone held sideways.
// Serves the built page on a free local port and checks, through the page's test hook
// (window.longshotState, see app/web/web_main.cpp) and what the page prints on the console:
//   - the page draws a picture, not one flat colour;
//   - two fingers at once: one drags the look pad while the other taps FIRE; the view turns and the
//     rifle fires;
//   - a hidden tab pauses the game and a shown one resumes it;
//   - the bot plays from the splash scene (consent, the daily reward) to a won level inside the page;
//   - a reload keeps the coins and the consent that run earned;
//   - a bad address parameter is refused on the page;
//   - and nothing is reported as an error on the console meanwhile.
// Usage: node tests/web/browser_test.mjs WEB_DIR NODE_DIR [SCREENSHOT_DIR]
//   WEB_DIR   the built page (build/web/app/web), NODE_DIR where playwright-core is (build/web/node).
import { existsSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';

import { launch } from './browser.mjs';
import { serveFolder } from './static_server.mjs';

const [webDir, nodeDir, shotDir] = process.argv.slice(2);
if (!webDir || !nodeDir) {
  console.error('usage: node browser_test.mjs WEB_DIR NODE_DIR [SCREENSHOT_DIR]');
  process.exit(2);
}
if (!existsSync(join(webDir, 'index.html')) || !existsSync(join(nodeDir, 'node_modules', 'playwright-core'))) {
  console.error(`no web build in ${webDir} or no playwright-core in ${nodeDir}: run scripts/web.sh first (./test does)`);
  process.exit(2);
}
if (shotDir) mkdirSync(shotDir, { recursive: true });

// A phone in landscape, 20:9, at twice the pixels of its CSS size.
const kPhone = { viewport: { width: 640, height: 288 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const kLongWait = 120000;  // ms: SwiftShader draws slowly, and a machine under load more slowly still

const consoleErrors = [];
let failures = 0;

async function check(name, body) {
  try {
    await body();
    console.log(`ok - ${name}`);
  } catch (e) {
    failures++;
    console.log(`not ok - ${name}\n  ${String(e && e.stack || e).replace(/\n/g, '\n  ')}`);
  }
}

function assert(condition, message) {
  if (!condition) throw new Error(message);
}

async function openPage(context, query) {
  const page = await context.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error') consoleErrors.push(`${query}: ${m.text()}`);
    if (process.env.LONGSHOT_WEB_TEST_VERBOSE) console.log(`  [${m.type()}] ${m.text()}`);
  });
  page.on('pageerror', (e) => consoleErrors.push(`${query}: ${e}`));
  await page.goto(baseUrl + query);
  return page;
}

const state = (page) => page.evaluate(() => window.longshotState && window.longshotState());

async function waitForState(page, what, predicate, timeout = kLongWait) {
  const until = Date.now() + timeout;
  let last = null;
  while (Date.now() < until) {
    last = await state(page);
    if (last && last.failure) throw new Error(`the game stopped while waiting for ${what}: ${last.failure}`);
    if (last && predicate(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last).slice(0, 2000)}`);
}

async function waitFrames(page, count) {
  const start = (await state(page)).frames;
  return waitForState(page, `${count} frames`, (s) => s.frames >= start + count);
}

const button = (s, label) => (s.buttons || []).find((b) => b.label === label);

// How many different colours a screenshot of the page holds (counted in the page, on a coarse grid).
async function distinctColours(page) {
  const png = await page.screenshot();
  if (shotDir) await page.screenshot({ path: join(shotDir, `page-${Date.now()}.png`) });
  return page.evaluate(async (b64) => {
    const blob = await (await fetch(`data:image/png;base64,${b64}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const data = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const seen = new Set();
    for (let y = 0; y < bitmap.height; y += 7)
      for (let x = 0; x < bitmap.width; x += 7) {
        const i = (y * bitmap.width + x) * 4;
        seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      }
    return seen.size;
  }, png.toString('base64'));
}

function angleBetween(a, b) {
  const dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  const len = Math.hypot(...a) * Math.hypot(...b);
  return (Math.acos(Math.max(-1, Math.min(1, dot / len))) * 180) / Math.PI;
}

const { server, url: baseUrl } = await serveFolder(webDir);
const browser = await launch(nodeDir);
const context = await browser.newContext(kPhone);

try {
  // --- One level, played by hand ---
  const page = await openPage(context, '?start=0,0,0');
  const touch = await context.newCDPSession(page);
  const send = (type, points) => touch.send('Input.dispatchTouchEvent', { type, touchPoints: points });

  await check('the page draws the level: a picture, not one flat colour', async () => {
    const s = await waitForState(page, 'the first frames', (st) => st.frames >= 10 && st.scene);
    assert(s.width === kPhone.viewport.width * 2 && s.height === kPhone.viewport.height * 2,
           `the canvas should be drawn at the device pixel ratio (${kPhone.viewport.width * 2}x${kPhone.viewport.height * 2}), it is ${s.width}x${s.height}`);
    const colours = await distinctColours(page);
    assert(colours > 16, `the page shows only ${colours} colours`);
  });

  await check('one finger drags the look pad while another taps FIRE: the view turns and the rifle fires', async () => {
    // The briefing first: its GO, then BEGIN HUNT, tapped until the view is the player's own.
    let s = await state(page);
    const until = Date.now() + kLongWait;
    while (!(s.view && s.view.player && button(s, 'FIRE') && s.lookPad)) {
      assert(Date.now() < until, `the level never handed the view to the player: ${JSON.stringify(s).slice(0, 1500)}`);
      const next = button(s, 'GO') || button(s, 'BEGIN HUNT');
      if (next) {
        await send('touchStart', [{ x: next.at[0], y: next.at[1], id: 1 }]);
        await waitFrames(page, 2);
        await send('touchEnd', []);
      }
      s = await waitFrames(page, 3);
    }
    const fire = button(s, 'FIRE').at;
    const before = s.view.forward;
    const shotsBefore = s.plays.filter((c) => c === 'shot').length;
    // The look finger goes down on the pad, away from the buttons, and sweeps sideways.
    const pad = s.lookPad;
    let x = pad.min[0] + (pad.max[0] - pad.min[0]) * 0.3;
    const y = pad.min[1] + (pad.max[1] - pad.min[1]) * 0.4;
    await send('touchStart', [{ x, y, id: 7 }]);
    await waitFrames(page, 2);
    for (let i = 0; i < 4; i++) {
      x += 12;
      await send('touchMove', [{ x, y, id: 7 }]);
      await waitFrames(page, 1);
    }
    // The fire finger taps while the look finger stays down and moves on.
    await send('touchStart', [{ x, y, id: 7 }, { x: fire[0], y: fire[1], id: 8 }]);
    s = await waitFrames(page, 2);
    assert(s.touches === 2, `the engine should see two fingers, it sees ${s.touches}`);
    await send('touchEnd', [{ x, y, id: 7 }]);
    for (let i = 0; i < 4; i++) {
      x += 12;
      await send('touchMove', [{ x, y, id: 7 }]);
      await waitFrames(page, 1);
    }
    await send('touchEnd', []);
    s = await waitForState(page, 'the shot', (st) => st.plays.filter((c) => c === 'shot').length > shotsBefore, 20000);
    const turned = angleBetween(before, s.view.forward);
    assert(turned > 2, `the view turned only ${turned.toFixed(2)} degrees`);
  });

  await check('a hidden tab pauses the game and a shown one resumes it', async () => {
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    assert((await state(page)).paused, 'hidden, the game should be paused');
    await setHidden(false);
    assert(!(await state(page)).paused, 'shown again, the game should run');
  });
  await page.close();

  // --- The bot from the splash scene, then a reload ---
  let kept = null;
  await check('from the splash the bot answers the consent, claims the reward and wins a level inside the page', async () => {
    const bot = await openPage(context, '?autoplay');
    const line = new Promise((resolve) => bot.on('console', (m) => { if (/^level \d+,\d+,\d+: /.test(m.text())) resolve(m.text()); }));
    const s = await waitForState(bot, 'the bot\'s result', (st) => (st.autoplay || []).some((l) => /^autoplay: /.test(l)) && st.saving === false, 300000);
    assert(s.autoplay.includes('autoplay: all won'), `the bot did not win: ${s.autoplay.join(' | ')}`);
    assert(/: won after /.test(await line), 'the result line did not reach the console');
    if (shotDir) await bot.screenshot({ path: join(shotDir, 'autoplay-won.png') });
    kept = s.prefs;
    await bot.close();
  });

  await check('a reload keeps the coins and the consent', async () => {
    assert(kept, 'nothing to compare (the bot\'s run did not end)');
    assert(kept.totalcoins >= 100 && kept.shownConsent === 1, `the run should have earned coins and consent: ${JSON.stringify(kept)}`);
    // A scene that touches neither: what it reads is what the browser kept.
    const again = await openPage(context, '?scene=Demo');
    const s = await waitForState(again, 'the reloaded game', (st) => st.frames >= 2);
    for (const key of Object.keys(kept).filter((k) => k !== 'keys'))
      assert(s.prefs[key] === kept[key], `${key} was ${kept[key]} before the reload, ${s.prefs[key]} after`);
    await again.close();
  });

  await check('a bad address parameter is refused on the page', async () => {
    const bad = await context.newPage();
    await bad.goto(`${baseUrl}?seed=abc`);
    await bad.waitForFunction(() => document.getElementById('message').textContent.length > 0, null, { timeout: 60000 });
    const text = await bad.textContent('#message');
    assert(/--seed: "abc" is not a whole number/.test(text), `the page says: ${text}`);
    await bad.close();
  });

  await check('nothing was reported as an error on the console', async () => {
    assert(consoleErrors.length === 0, consoleErrors.join('\n'));
  });
} finally {
  await browser.close();
  server.close();
}
process.exit(failures === 0 ? 0 : 1);
