// The browser build end to end in headless Chromium on a phone-sized touch screen: first
// launch with the consent dialog, the start screen, sound muted, classic into the guided first
// puzzle solved by touch drags, level complete, Next timed to the second puzzle, a reload that
// keeps progress, the colour thumbnail and the mute, a failed save reported on the page and
// written later, and the site's first interactive frame and download size. Real touches go in
// through Chromium's touch input; the page probe (web/probe) only says where to put them and
// what the game shows.
//
//   node --test tests/web/browser.test.mjs
// A second test runs the HTTP client's check page (web/httpcheck) against answers the test
// gives through Chromium's request interception.
//
// Settings: TANGRAM_WEB_SITE (default build-web/site), TANGRAM_WEB_HTTP_CHECK (default
// build-web/http-check), TANGRAM_WEB_SHOTS (default docs/web),
// TANGRAM_WEB_REPORT (a JSON file for the measurements), CHROMIUM (default: chromium on PATH).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = path.resolve(process.env.TANGRAM_WEB_SITE || path.join(root, 'build-web/site'));
const httpCheck = path.resolve(process.env.TANGRAM_WEB_HTTP_CHECK || path.join(root, 'build-web/http-check'));
const shots = path.resolve(process.env.TANGRAM_WEB_SHOTS || path.join(root, 'docs/web'));
const { chromium } = await import(
  pathToFileURL(path.join(root, 'web/node_modules/playwright-core/index.mjs')).href);

// The splash scene's designed wait before the consent (ShowSplashAd::SPLASH_DELAY).
const SPLASH_DELAY_MS = 2000;
// The first visit's download, before the first control takes a touch.
const FIRST_LOAD_LIMIT = 4 * 1000 * 1000;

// Screens (UIPanelType) the journey passes.
const GameStart = 0, Setting = 1, GameOver = 4, ModeSelect = 5, Levels = 12;
const Activated = 2;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (Debian package chromium)');
}

// The site server on a free port; resolves with its address once it listens.
function startServer(folder = site) {
  const server = spawn('python3', [path.join(root, 'web/serve.py'), folder, '--port', '0', '--quiet'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /on (http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
      if (m) resolve({ server, url: m[1] });
    });
    server.on('exit', (code) => reject(new Error(`the site server stopped (${code})`)));
  });
}

// Measurements, merged into $TANGRAM_WEB_REPORT when set.
function report(key, value) {
  if (!process.env.TANGRAM_WEB_REPORT) return;
  let all = {};
  try { all = JSON.parse(fs.readFileSync(process.env.TANGRAM_WEB_REPORT, 'utf8')); } catch { /* new */ }
  all[key] = value;
  fs.writeFileSync(process.env.TANGRAM_WEB_REPORT, JSON.stringify(all, null, 2) + '\n');
}

const started = Date.now();
function note(text) {
  console.log(`# ${((Date.now() - started) / 1000).toFixed(1)} s: ${text}`);
}

// Drives one page: the probe's answers, touches at game points, frames.
class Driver {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  // A page that stops answering (a game stuck in a loop) fails the test instead of hanging it.
  answer(what, promise, seconds = 20) {
    let timer;
    const late = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`the page did not answer ${what} in ${seconds} s`)),
                         seconds * 1000);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
  }

  ask(query) {
    return this.answer(`"${query}"`, this.page.evaluate(
      (q) => JSON.parse(Module.ccall('tangram_probe', 'string', ['string'], [q])), query));
  }

  async frames(n) {
    await this.answer(`${n} frames`, this.page.evaluate((count) => new Promise((done) => {
      let k = 0;
      const step = () => (++k >= count ? done() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }), n));
  }

  // Frames until the check holds; fails the test with the game's state after `seconds`.
  async until(what, check, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const value = await check();
      if (value) return value;
      if (Date.now() > end) {
        throw new Error(`timed out waiting for ${what}; state ${JSON.stringify(await this.ask('state'))}`);
      }
      await this.frames(2);
    }
  }

  // Game points are drawable pixels from the bottom-left; touches are CSS pixels of the page.
  async toPage([x, y]) {
    return this.page.evaluate(([gx, gy]) => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { x: r.left + gx * r.width / c.width, y: r.top + (c.height - gy) * r.height / c.height };
    }, [x, y]);
  }

  async touch(type, point) {
    const touchPoints = point ? [{ ...(await this.toPage(point)), id: 1, radiusX: 4, radiusY: 4 }] : [];
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async tap(point) {
    await this.touch('touchStart', point);
    await this.frames(2);
    await this.touch('touchEnd');
    await this.frames(2);
  }

  // Taps a control once it is reachable and has come to rest (screens slide in).
  async tapControl(controlPath) {
    let last = null;
    const c = await this.until(`${controlPath} to be reachable`, async () => {
      const a = await this.ask(`ui ${controlPath}`);
      const still = a.reachable && last && Math.hypot(a.x - last.x, a.y - last.y) < 0.5;
      last = a.reachable ? a : null;
      return still ? a : null;
    });
    await this.tap([c.x, c.y]);
  }

  async top(type, seconds) {
    await this.until(`screen ${type} on top`, async () => (await this.ask('state')).top === type, seconds);
  }

  // A finger down on the piece, held until it lifts, dragged straight to where the probe aims,
  // rested until the snap shows, lifted.
  async dragHome(piece, steps = 12) {
    const at = (await this.ask(`piece ${piece}`)).at;
    assert.ok(at, `piece ${piece} has a point that picks it`);
    await this.touch('touchStart', at);
    await this.until(`piece ${piece} to lift`,
                     async () => (await this.ask(`piece ${piece}`)).state === Activated, 5);
    const aim = await this.ask(`aim ${piece} ${at[0]} ${at[1]}`);
    assert.ok(aim.ok);
    for (let k = 1; k <= steps; ++k) {
      await this.touch('touchMove', [at[0] + (aim.to[0] - at[0]) * k / steps,
                                     at[1] + (aim.to[1] - at[1]) * k / steps]);
      await this.frames(1);
    }
    await this.frames(10);
    await this.until('the snap preview', async () => (await this.ask('state')).preview, 5);
    await this.touch('touchEnd');
    await this.frames(3);
  }

  // The guided puzzle, doing what the guide's hand shows.
  async followTheGuide() {
    const pieces = (await this.ask('state')).pieces;
    for (let guard = 0; guard < 4 * pieces; ++guard) {
      if ((await this.ask('state')).victory) return;
      const s = await this.until('the guide to point at a piece', async () => {
        const st = await this.ask('state');
        return st.victory || st.guideIndex >= 0 ? st : null;
      }, 10);
      if (s.victory) return;
      if (s.guideType === 1) {
        await this.tap((await this.ask(`piece ${s.guideIndex}`)).at);
        await this.frames(30);
        continue;
      }
      await this.dragHome(s.guideIndex);
      assert.ok((await this.ask(`piece ${s.guideIndex}`)).placed, `piece ${s.guideIndex} snapped`);
    }
  }

  // Presses Next on the level complete screen; resolves with the milliseconds from the page's
  // touchend (the finger's release as the browser delivers it) to the first frame that shows
  // part of the next puzzle (its label, its curtain opening) and to the frame that shows it
  // whole and playable. The page watches every animation frame from before the release.
  async timeNext(label) {
    let last = null;
    const next = await this.until('next_Btn to be reachable', async () => {
      const a = await this.ask('ui next_Btn');
      const still = a.reachable && last && Math.hypot(a.x - last.x, a.y - last.y) < 0.5;
      last = a.reachable ? a : null;
      return still ? a : null;
    });
    await this.touch('touchStart', [next.x, next.y]);
    await this.frames(2);
    await this.page.evaluate((want) => {
      const probe = () => JSON.parse(Module.ccall('tangram_probe', 'string', ['string'], ['state']));
      const watch = { released: -1, firstMs: -1, wholeMs: -1 };
      window.tangramNextWatch = watch;
      window.addEventListener('touchend', (e) => { watch.released = e.timeStamp; },
                              { capture: true, once: true });
      const started = performance.now();
      const step = () => {
        const now = performance.now();
        const s = probe();
        if (watch.released >= 0 && s.label === want) {
          if (watch.firstMs < 0 && s.uncovered > 0) watch.firstMs = Math.round(now - watch.released);
          if (s.playable) {
            watch.wholeMs = Math.round(now - watch.released);
            return;
          }
        }
        if (now - started < 10000) requestAnimationFrame(step);
      };
      requestAnimationFrame(step);
    }, label);
    await this.touch('touchEnd');
    return this.until('the next puzzle', () => this.page.evaluate(() => {
      const w = window.tangramNextWatch;
      return w.wholeMs >= 0 ? { firstMs: w.firstMs, wholeMs: w.wholeMs } : null;
    }), 15);
  }

  // A puzzle without the guide: every piece dragged onto its own place in level order.
  async solve() {
    const pieces = (await this.ask('state')).pieces;
    for (let i = 0; i < pieces && !(await this.ask('state')).victory; ++i) {
      if ((await this.ask(`piece ${i}`)).placed) continue;
      // Fewer, longer moves than the guided puzzle's: the drag path is not what is tested here.
      await this.dragHome(i, 6);
      assert.ok((await this.ask(`piece ${i}`)).placed, `piece ${i} snapped`);
    }
  }

  async tipSays(text) {
    await this.until(`the tip "${text}"`, async () => {
      const t = await this.ask('tip');
      return t.shown && t.text === text;
    }, 10);
  }

  async storageSettled() {
    return this.until('the saves to reach IndexedDB', () => this.page.evaluate(() => {
      const s = Module.tangramStorage;
      return s.loaded && !s.dirty && !s.syncing;
    }), 15);
  }

  async shot(name) {
    note(`${name} (frame ${await this.page.evaluate(() => Module.tangramFrames)})`);
    return this.page.screenshot({ path: path.join(shots, name), scale: 'css' });
  }
}

function launchChromium(extraArgs = []) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: findChromium(), args });
}

test('the game in a phone browser: first launch to a solved guided puzzle, kept across a reload; installed and played offline',
     { timeout: 360000 }, async () => {
  assert.ok(fs.existsSync(path.join(site, 'tangram.wasm')), `no site in ${site}: run scripts/web-build.sh`);
  fs.mkdirSync(shots, { recursive: true });
  const { server, url } = await startServer();
  const browser = await launchChromium();
  const problems = [];
  try {
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('crash', () => problems.push('the page crashed'));
    const cdp = await context.newCDPSession(page);
    const game = new Driver(page, cdp);

    // First launch: the download, the first frame, the consent dialog as the first thing the
    // player can touch.
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.tangramStarted, null, { timeout: 60000 });
    await page.waitForFunction(() => {
      const a = JSON.parse(Module.ccall('tangram_probe', 'string', ['string'], ['ui Dialog/Button0']));
      return a.reachable;
    }, null, { timeout: 60000, polling: 'raf' });
    const measured = await page.evaluate((SPLASH_DELAY_MS) => {
      const interactive = performance.now();
      const nav = performance.getEntriesByType('navigation')[0];
      const files = {};
      // The first load is what the first screens wait for; the content (bundles fetched once
      // the game runs, content.json listing them) comes in the background.
      let firstLoad = nav.transferSize;
      let background = 0;
      for (const r of performance.getEntriesByType('resource')) {
        const rel = new URL(r.name).pathname.replace(/^\//, '');
        if (rel.startsWith('content/') || rel === 'content.json') {
          background += r.transferSize;
        } else {
          firstLoad += r.transferSize;
          files[rel] = { transferred: r.transferSize, size: r.decodedBodySize };
        }
      }
      return {
        firstFrameMs: Math.round(Module.tangramStarted),
        firstInteractiveMs: Math.round(interactive),
        // The splash scene's designed wait (ShowSplashAd::SPLASH_DELAY) is the product's.
        firstInteractiveWithoutSplashMs: Math.round(interactive) - SPLASH_DELAY_MS,
        firstLoadBytes: firstLoad,
        backgroundBytes: background,
        contentReadyMs: Math.round(Module.tangramContent.readyMs),
        files,
        canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
      };
    }, SPLASH_DELAY_MS);
    console.log(`# site: ${JSON.stringify(measured)}`);
    report('firstVisit', measured);
    assert.ok(measured.firstLoadBytes <= FIRST_LOAD_LIMIT,
              `first load ${measured.firstLoadBytes} bytes, over ${FIRST_LOAD_LIMIT}`);
    // The canvas follows the window at the device pixel ratio.
    assert.deepEqual(measured.canvas, [780, 1688]);
    await game.frames(10);
    await game.shot('01-consent.png');
    await game.tapControl('Dialog/Button0');  // "Agree"
    // The sound device is open and playing through Web Audio. (Headless Chromium does not hold
    // sound back until a touch, so the resume on the first touch is not exercised here.)
    await game.until('the sound to start', () => page.evaluate(
      () => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running'), 5);

    await game.top(GameStart, 60);
    await game.frames(40);
    await game.shot('02-start.png');
    assert.equal((await game.ask('state')).muted, false);
    await game.tapControl('sound_Btn');
    await game.until('the sound to be muted', async () => (await game.ask('state')).muted);

    await game.tapControl('classic_Btn');
    await game.until('the guided first puzzle', async () => (await game.ask('state')).playable);
    assert.equal((await game.ask('state')).label, 'Level 1 - 001');
    await game.frames(60);
    await game.shot('03-guided-puzzle.png');
    await game.followTheGuide();
    assert.ok((await game.ask('state')).victory, 'the puzzle is solved');
    await game.top(GameOver, 60);
    await game.frames(60);
    await game.shot('04-level-complete.png');
    await game.storageSettled();
    assert.equal(await page.evaluate(() => Module.tangramStorage.failures), 0);

    // Next: the second puzzle, timed in the page from the finger's release to the first frame
    // that shows part of it and to the frame that shows it whole and takes touches.
    measured.next = await game.timeNext('Level 1 - 002');
    console.log(`# next: ${JSON.stringify(measured.next)}`);
    if (process.env.TANGRAM_WEB_REPORT) {
      fs.writeFileSync(process.env.TANGRAM_WEB_REPORT, JSON.stringify(measured, null, 2) + '\n');
    }
    assert.ok(measured.next.wholeMs > 0, 'the next puzzle opens');
    await game.frames(30);
    await game.shot('07-next-puzzle.png');

    // A reload: no second consent, the mute and the progress are still there (with the first
    // puzzle passed, classic leads to the mode selection instead of the tutorial).
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.tangramStarted, null, { timeout: 60000 });
    await game.top(GameStart, 60);
    assert.equal((await game.ask('ui Dialog/Button0')).found, false, 'consent is not asked again');
    assert.equal((await game.ask('state')).muted, true, 'the mute is kept');

    // A save the browser refuses is reported on the page, and written once it can be.
    await page.evaluate(() => {
      window.realPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    await game.tapControl('sound_Btn');
    await game.until('the failed save to be reported',
                     () => page.evaluate(() => Module.tangramStorage.failures > 0), 10);
    assert.ok(await page.isVisible('#notice'), 'the page shows the failure');
    assert.match(await page.textContent('#notice'), /could not be saved/);
    await game.shot('06-save-failure-notice.png');
    const before = await page.evaluate(() => Module.tangramStorage.syncs);
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });
    await game.until('the save to be written after all',
                     () => page.evaluate((n) => Module.tangramStorage.syncs > n, before), 15);
    assert.equal(await page.isVisible('#notice'), false, 'the notice goes once a save succeeds');

    // The colour thumbnail of the solved puzzle was kept too, and the level list shows it.
    const thumbnail = await page.evaluate(() => {
      try {
        return Module.FS.stat('/persistent/Thumbnail/Easy/Level1/lv1.png').size;
      } catch (e) {
        return 0;
      }
    });
    assert.ok(thumbnail > 100, `the colour thumbnail survived the reload (${thumbnail} bytes)`);
    await game.tapControl('classic_Btn');
    await game.top(ModeSelect, 30);
    await game.tapControl('5Lv/Easy/Lv1');
    await game.top(Levels, 30);
    await game.frames(60);
    await game.shot('05-after-reload.png');

    await page.reload();
    await page.waitForFunction(() => window.Module && Module.tangramStarted, null, { timeout: 60000 });
    await game.top(GameStart, 60);
    assert.equal((await game.ask('state')).muted, false, 'the unmute written late is kept too');

    // Installable: the manifest as Chromium reads it, and the service worker in charge with
    // every file of this version of the site in its cache.
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest parses');
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.name, 'Tangram');
    assert.equal(parsed.display, 'standalone');
    assert.equal(parsed.orientation, 'portrait');
    assert.ok(parsed.theme_color && parsed.background_color);
    const icons = parsed.icons.map((i) => `${i.sizes} ${i.purpose}`);
    assert.deepEqual(icons, ['192x192 any', '512x512 any', '512x512 maskable']);
    const installability = await cdp.send('Page.getInstallabilityErrors');
    // Playwright's contexts are private windows, where no app is installed: that one reason is
    // the window's, not the site's.
    const reasons = installability.installabilityErrors.map((e) => e.errorId)
      .filter((id) => id !== 'in-incognito');
    assert.deepEqual(reasons, [], 'Chromium would install the app');
    const worker = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      const keys = await caches.keys();
      const kept = keys.length === 1 ? (await (await caches.open(keys[0])).keys()).length : 0;
      return { state: registration.active && registration.active.state, keys, kept,
               controlled: !!navigator.serviceWorker.controller };
    });
    const version = fs.readFileSync(path.join(site, 'version.txt'), 'utf8').trim();
    assert.equal(worker.state, 'activated');
    assert.ok(worker.controlled, 'the page is served by the worker');
    assert.deepEqual(worker.keys, [`tangram-${version}`]);
    assert.ok(worker.kept > 20, `the worker keeps the site (${worker.kept} files)`);

    // Offline: the reload, the game and a puzzle played without the network, and the
    // progress kept for the next offline start.
    const online = [];
    page.on('request', (r) => { if (!r.url().startsWith('data:')) online.push(r); });
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.tangramStarted, null, { timeout: 60000 });
    await page.waitForFunction(() => Module.tangramContent.ready, null, { timeout: 30000 });
    await game.top(GameStart, 60);
    await game.tapControl('classic_Btn');
    await game.top(ModeSelect, 30);
    await game.tapControl('5Lv/Easy/Lv1');
    await game.top(Levels, 30);
    await game.tapControl('lvGroup/Lv2');
    await game.until('puzzle 2', async () => (await game.ask('state')).playable);
    assert.equal((await game.ask('state')).label, 'Level 1 - 002');
    await game.frames(30);
    await game.shot('07-offline-game.png');
    await game.solve();
    assert.ok((await game.ask('state')).victory, 'puzzle 2 is solved offline');
    await game.top(GameOver, 60);
    await game.frames(30);
    await game.storageSettled();
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.tangramStarted, null, { timeout: 60000 });
    await game.top(GameStart, 60);
    const kept = await page.evaluate(() => {
      try { return Module.FS.stat('/persistent/Thumbnail/Easy/Level1/lv2.png').size; } catch (e) { return 0; }
    });
    assert.ok(kept > 100, 'the offline pass is kept');
    for (const r of online) {
      const response = await r.response();
      assert.ok(!response || response.fromServiceWorker(), `${r.url()} came from the worker`);
    }
    note(`offline: ${online.length} requests, all answered by the worker`);
    await context.setOffline(false);
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
    server.kill();
  }
});

// A fresh phone-sized context on the site at `url`; the console's lines are kept.
async function phonePage(browser, url, options = {}) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    ...options,
  });
  const page = await context.newPage();
  const lines = [];
  const problems = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  const cdp = await context.newCDPSession(page);
  if (url) await page.goto(url);
  return { context, page, cdp, game: new Driver(page, cdp), lines, problems };
}

async function untilStarted(page) {
  await page.waitForFunction(() => window.Module && Module.tangramStarted, null, { timeout: 60000 });
}

test('the consent and settings buttons in the browser: pages to read, a mail link, a share, a decline that asks again',
     { timeout: 240000 }, async () => {
  const { server, url } = await startServer();
  const browser = await launchChromium();
  try {
    const { context, page, game, lines, problems } = await phonePage(browser, null);
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
    await page.goto(url);
    await untilStarted(page);
    // The page's address opener is watched, and opens nothing itself.
    await page.evaluate(() => {
      window.opened = [];
      Module.tangramOpenUrl = (u) => { window.opened.push(u); return true; };
    });

    // The consent: its pages, a Decline that explains and asks again, then Agree.
    await game.tapControl('Dialog/Link0');
    await game.until('the terms', async () => !(await game.ask('ui Dialog/Link0')).found);
    await game.frames(10);
    await game.shot('08-consent-terms.png');
    await game.tapControl('Dialog/Button0');  // Close
    await game.tapControl('Dialog/Button1');  // Decline
    const frames = await page.evaluate(() => Module.tangramFrames);
    await game.frames(30);
    assert.ok(await page.evaluate((f) => Module.tangramFrames > f + 20, frames), 'frames go on');
    await game.shot('09-consent-declined.png');
    await game.tapControl('Dialog/Button0');  // Read again
    await game.tapControl('Dialog/Button0');  // Agree
    await game.top(GameStart, 60);

    // The settings: each button does something the player sees.
    await game.tapControl('set_Btn');
    await game.until('the settings', async () => (await game.ask('state')).top === Setting);
    await game.frames(40);
    await game.shot('10-settings.png');
    for (const [button, shot] of [['rules_Btn', '11-terms.png'], ['privacy_Btn', '12-privacy.png'],
                                  ['feeback_Btn', '13-feedback.png']]) {
      await game.tapControl(button);
      await game.until(`the page of ${button}`, async () => (await game.ask('ui Dialog/Button0')).reachable);
      await game.frames(10);
      await game.shot(shot);
      await game.tapControl('Dialog/Button0');
      await game.until('the page to close', async () => !(await game.ask('ui Dialog/Button0')).found);
    }
    assert.deepEqual(await page.evaluate(() => window.opened),
                     ['mailto:feedback@tangram.example?subject=Tangram%20feedback']);
    await game.tapControl('share_Btn');
    await game.tipSays('Copied to the clipboard');
    await game.frames(5);
    await game.shot('14-share-copied.png');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.match(copied, /How many shapes can you fill\?/);
    await game.until('the tip to go', async () => !(await game.ask('tip')).shown, 10);
    await game.tapControl('review_Btn');
    await game.tipSays('The store page cannot be opened');
    await game.tapControl('home_Btn');
    await game.top(GameStart, 30);
    assert.deepEqual(lines.filter((l) => /no such host method/.test(l)), []);
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
    server.kill();
  }
});

test('a new version of the site takes over at the next start, with its own cache',
     { timeout: 180000 }, async () => {
  // A copy of the site, so this test can change it.
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'tangram-site-'));
  fs.cpSync(site, copy, { recursive: true });
  const { server, url } = await startServer(copy);
  const browser = await launchChromium();
  try {
    const { context, page } = await phonePage(browser, url);
    await untilStarted(page);
    const ready = () => page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return caches.keys();
    });
    const first = fs.readFileSync(path.join(copy, 'version.txt'), 'utf8').trim();
    await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 60000 });
    assert.deepEqual(await ready(), [`tangram-${first}`]);

    // The site changes: the page open now stays on its version, told that a new one waits.
    const worker = path.join(copy, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(first, 'nextversion'));
    fs.rmSync(worker + '.gz', { force: true });
    await page.reload();
    await untilStarted(page);
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return r && r.waiting;
    }, null, { timeout: 60000, polling: 200 });
    await page.waitForFunction(() => /new version is ready/.test(document.getElementById('notice').textContent),
                               null, { timeout: 10000 });
    const during = await page.evaluate(() => caches.keys());
    assert.deepEqual(during.sort(), [`tangram-${first}`, 'tangram-nextversion'].sort());

    // The next start: the new version serves, and the old cache is gone.
    await page.close();
    const next = await context.newPage();
    await next.goto(url);
    await next.waitForFunction(async () => (await caches.keys()).join() === 'tangram-nextversion',
                               null, { timeout: 30000, polling: 200 });
    await untilStarted(next);
    await next.waitForFunction(() => navigator.serviceWorker.controller &&
                                     /sw\.js$/.test(navigator.serviceWorker.controller.scriptURL),
                               null, { timeout: 10000 });
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(copy, { recursive: true, force: true });
  }
});

// A first visit's start on a fresh context: the first frame, the first control that takes a
// touch (the consent), and when the content has all arrived; over the local server, or over
// a line Chromium makes slow.
async function measureFirstLoad(browser, url, network) {
  const { context, page, cdp } = await phonePage(browser, null);
  try {
    if (network) {
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', { offline: false, ...network });
    }
    await page.goto(url);
    await untilStarted(page);
    await page.waitForFunction(() => {
      const a = JSON.parse(Module.ccall('tangram_probe', 'string', ['string'], ['ui Dialog/Button0']));
      return a.reachable;
    }, null, { timeout: 60000, polling: 'raf' });
    const interactive = await page.evaluate(() => performance.now());
    await page.waitForFunction(() => Module.tangramContent.ready, null, { timeout: 60000 });
    return await page.evaluate(([SPLASH_DELAY_MS, at]) => ({
      firstFrameMs: Math.round(Module.tangramStarted),
      firstInteractiveMs: Math.round(at),
      firstInteractiveWithoutSplashMs: Math.round(at) - SPLASH_DELAY_MS,
      contentReadyMs: Math.round(Module.tangramContent.readyMs),
      // One pass of the game's loop (step and draw), over the frames so far.
      frameWorkMs: +(Module.tangramFrameWork.ms / Module.tangramFrameWork.frames).toFixed(2),
    }), [SPLASH_DELAY_MS, interactive]);
  } finally {
    await context.close();
  }
}

test('the first load on the local server and over a 10 Mbit/s line with 40 ms of latency',
     { timeout: 180000 }, async () => {
  const { server, url } = await startServer();
  const browser = await launchChromium();
  try {
    const local = await measureFirstLoad(browser, url);
    console.log(`# local server: ${JSON.stringify(local)}`);
    report('localServer', local);
    const slow = await measureFirstLoad(browser, url, {
      latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8,
    });
    console.log(`# 10 Mbit/s, 40 ms: ${JSON.stringify(slow)}`);
    report('tenMegabits', slow);
  } finally {
    await browser.close();
    server.kill();
  }
});

test('the HTTP client on the browser fetch: bodies, statuses, caps, time-outs, redirects, refusals',
     { timeout: 60000 }, async () => {
  assert.ok(fs.existsSync(path.join(httpCheck, 'http-check.js')),
            `no HTTP check page in ${httpCheck}: run scripts/web-test.sh`);
  const { server, url } = await startServer(httpCheck);
  // The far end of the "away" redirect: a server of its own on this machine, reached under a
  // name that is not this machine's (Chromium maps the name here), so the client sees a
  // plain-http answer from another host. Chromium follows a redirect itself, past the page's
  // request routes, so that answer must come from a real server.
  // The "near" redirect goes to the same server under this machine's own address, which the
  // rule lets through.
  const far = http.createServer((req, res) => {
    res.writeHead(200, { 'access-control-allow-origin': '*', 'content-type': 'text/plain' });
    res.end(req.url.endsWith('/ok') ? 'hello' : 'from afar');
  });
  await new Promise((resolve) => far.listen(0, '127.0.0.1', resolve));
  const farUrl = `http://tangram-redirect.invalid:${far.address().port}/check/far`;
  const browser = await launchChromium(['--host-resolver-rules=MAP tangram-redirect.invalid 127.0.0.1']);
  try {
    const page = await browser.newPage();
    const seen = {};
    await page.route('**/check/**', async (route) => {
      const request = route.request();
      const name = new URL(request.url()).pathname.split('/').pop();
      seen[name] = (seen[name] || 0) + 1;
      if (name === 'ok') return route.fulfill({ status: 200, body: 'hello' });
      if (name === 'big') return route.fulfill({ status: 200, body: 'x'.repeat(5000) });
      if (name === 'slow') {
        await new Promise((r) => setTimeout(r, 2000));
        return route.fulfill({ status: 200, body: 'late' }).catch(() => {});
      }
      // A redirect off the page's plain-http origin to another plain-http host, whose answer
      // the browser would read; and one to another server of this machine.
      if (name === 'away') return route.fulfill({ status: 302, headers: { location: farUrl } });
      if (name === 'near') {
        return route.fulfill({ status: 302, headers: { location: `http://127.0.0.1:${far.address().port}/check/ok` } });
      }
      if (name === 'header') {
        const ok = request.headers()['x-check'] === 'yes';
        return route.fulfill({ status: ok ? 200 : 400, body: ok ? 'header ok' : 'no header' });
      }
      return route.fulfill({ status: 404, body: 'not here' });
    });
    await page.goto(url);
    await page.waitForFunction(() => window.lines.includes('HTTPCHECK done'), null, { timeout: 30000 });
    const results = {};
    for (const line of await page.evaluate(() => window.lines)) {
      if (line.startsWith('HTTPCHECK {')) {
        const r = JSON.parse(line.slice('HTTPCHECK '.length));
        results[r.name] = r;
      }
    }
    const expected = {
      ok: { ok: true, status: 200, body: 'hello', error: '' },
      missing: { ok: false, status: 404, body: 'not here', error: 'status 404' },
      big: { ok: false, body: '', error: 'body too large' },
      slow: { ok: false, status: 0, body: '', error: 'timeout' },
      header: { ok: true, status: 200, body: 'header ok', error: '' },
      badHeader: { ok: false, status: 0, body: '', error: 'invalid header' },
      scheme: { ok: false, status: 0, body: '', error: 'unsupported address' },
      away: { ok: false, status: 0, body: '', error: 'redirect to a disallowed address' },
      near: { ok: true, status: 200, body: 'hello', error: '' },
    };
    for (const [name, want] of Object.entries(expected)) {
      assert.ok(results[name], `${name} reported`);
      for (const [key, value] of Object.entries(want)) {
        assert.equal(results[name][key], value, `${name}.${key}`);
      }
    }
    assert.equal(results.cancelled, undefined, 'a cancelled request reports nothing');
    assert.equal(seen.bad, undefined, 'a request with a bad header never goes out');
  } finally {
    await browser.close();
    server.kill();
    far.close();
  }
});
