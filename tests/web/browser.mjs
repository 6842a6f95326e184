// Starting Debian's Chromium headless through playwright-core, for the browser test and the benchmark:
// WebGL 2 through SwiftShader, sound allowed without a gesture, none of the browser's own network traffic
// (this machine's network is closed), a fresh profile each time.
import { existsSync } from 'node:fs';
import { delimiter, join, resolve } from 'node:path';
import { createRequire } from 'node:module';

// $LONGSHOT_CHROMIUM, else chromium (or chromium-browser, google-chrome) on PATH.
export function findChromium() {
  if (process.env.LONGSHOT_CHROMIUM) return process.env.LONGSHOT_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = join(dir, name);
      if (dir && existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no Chromium found: install Debian\'s chromium (scripts/deps.sh test) or set LONGSHOT_CHROMIUM');
}

// playwright-core from the folder scripts/web.sh installed it into (node_modules under `nodeDir`).
export async function launch(nodeDir) {
  const require = createRequire(join(resolve(nodeDir), 'package.json'));
  const { chromium } = require('playwright-core');
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
                '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
                '--disable-quic'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}
