// The browser build end to end in headless Chromium on a phone-sized touch screen: first
// launch with the consent dialog, the start screen, sound muted, classic into the guided first
// puzzle solved by touch drags, level complete, a reload that keeps progress, the colour
// thumbnail and the mute, a failed save reported on the page and written later, and the
// site's first interactive frame and download size. Real touches go in through Chromium's
// touch input; the page probe (web/probe) only says where to put them and what the game shows.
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
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = path.resolve(process.env.TANGRAM_WEB_SITE || path.join(root, 'build-web/site'));
const httpCheck = path.resolve(process.env.TANGRAM_WEB_HTTP_CHECK || path.join(root, 'build-web/http-check'));
const shots = path.resolve(process.env.TANGRAM_WEB_SHOTS || path.join(root, 'docs/web'));
const { chromium } = await import(
  pathToFileURL(path.join(root, 'web/node_modules/playwright-core/index.mjs')).href);

// Screens (UIPanelType) the journey passes.
const GameStart = 0, GameOver = 4, ModeSelect = 5, Levels = 12;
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
  async dragHome(piece) {
    const at = (await this.ask(`piece ${piece}`)).at;
    assert.ok(at, `piece ${piece} has a point that picks it`);
    await this.touch('touchStart', at);
    await this.until(`piece ${piece} to lift`,
                     async () => (await this.ask(`piece ${piece}`)).state === Activated, 5);
    const aim = await this.ask(`aim ${piece} ${at[0]} ${at[1]}`);
    assert.ok(aim.ok);
    const steps = 12;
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

test('the game in a phone browser: first launch to a solved guided puzzle, kept across a reload',
     { timeout: 240000 }, async () => {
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
    const measured = await page.evaluate(() => {
      const interactive = performance.now();
      const nav = performance.getEntriesByType('navigation')[0];
      const files = {};
      let transferred = nav.transferSize;
      for (const r of performance.getEntriesByType('resource')) {
        transferred += r.transferSize;
        files[r.name.split('/').pop()] = { transferred: r.transferSize, size: r.decodedBodySize };
      }
      return {
        firstFrameMs: Math.round(Module.tangramStarted),
        firstInteractiveMs: Math.round(interactive),
        transferredBytes: transferred,
        files,
        canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
      };
    });
    console.log(`# site: ${JSON.stringify(measured)}`);
    if (process.env.TANGRAM_WEB_REPORT) {
      fs.writeFileSync(process.env.TANGRAM_WEB_REPORT, JSON.stringify(measured, null, 2) + '\n');
    }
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
    assert.deepEqual(problems, []);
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
