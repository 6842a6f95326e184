// The web build's budgets, measured (not a test): the whole download (page, script, WebAssembly, packed
// content; raw and gzip-compressed, as a server would send it) and the time from the start of the page
// load to the first frame drawn, in headless Chromium with SwiftShader, over several fresh loads.
// Usage: scripts/web.sh && node bench/web_page.mjs [WEB_BUILD_DIR] [LOADS]   (default build/web, 5 loads)
import { readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launch } from '../tests/web/browser.mjs';
import { serveFolder } from '../tests/web/static_server.mjs';

const buildDir = resolve(process.argv[2] || 'build/web');
const loads = Number(process.argv[3] || 5);
const webDir = join(buildDir, 'app', 'web');

let raw = 0, packed = 0;
for (const name of ['index.html', 'longshot.js', 'longshot.wasm', 'longshot.data']) {
  const file = join(webDir, name);
  const size = statSync(file).size;
  const zipped = gzipSync(readFileSync(file), { level: 9 }).length;
  raw += size;
  packed += zipped;
  console.log(`${name.padEnd(14)} ${(size / 1e6).toFixed(2).padStart(6)} MB  (gzip ${(zipped / 1e6).toFixed(2)} MB)`);
}
console.log(`download       ${(raw / 1e6).toFixed(2).padStart(6)} MB  (gzip ${(packed / 1e6).toFixed(2)} MB); budget 8 MB`);

const { server, url } = await serveFolder(webDir);
const browser = await launch(join(buildDir, 'node'));
const times = [];
try {
  for (let i = 0; i < loads; i++) {
    // A fresh context each time: nothing cached, nothing stored.
    const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2,
                                               isMobile: true, hasTouch: true });
    const page = await context.newPage();
    await page.goto(`${url}?start=0,0,0`);
    const ms = await page.waitForFunction(() => {
      const s = window.longshotState && window.longshotState();
      return s && s.firstFrameMs >= 0 ? s.firstFrameMs : null;
    }, null, { timeout: 60000, polling: 20 }).then((h) => h.jsonValue());
    times.push(ms);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`first frame    median ${median.toFixed(0)} ms, best ${times[0].toFixed(0)} ms, worst ${times[times.length - 1].toFixed(0)} ms over ${loads} loads; budget 2000 ms`);
