// The site in headless Chromium, emulating a phone (390x844 CSS pixels at a
// pixel ratio of 3, touch): the title shows and matches the headless
// runner's picture, a touch on PLAY opens the map, door 1 and level 1's first
// scene play by touch to their completion panel, the page hides and shows
// (the game's background and foreground), and once visited the site starts
// with no network, where a mouse click plays too. No page error may happen on the way. It also measures the
// download before the first frame, the first frame's time and the game's
// work per frame with both renderers, and reports them (no time is asserted).
//
//   node browser.mjs SITE_DIR NATIVE_MYGAME ROUTE_DIR OUT_DIR NODE_MODULES_DIR [CHROMIUM]
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

const [site, native, routeDir, out, modules, chromium = '/usr/bin/chromium'] = process.argv.slice(2);
if (!modules) {
  console.error('usage: node browser.mjs SITE_DIR NATIVE_MYGAME ROUTE_DIR OUT_DIR NODE_MODULES_DIR [CHROMIUM]');
  process.exit(2);
}
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`FAIL: ${site}/index.html is missing: build the site first (scripts/web-build.sh)`);
  process.exit(1);
}
const puppeteer = createRequire(path.resolve(modules, 'node_modules', 'noop.js'))('puppeteer-core');

const CSS_W = 390, CSS_H = 844, RATIO = 3;
const FRAME_W = CSS_W * RATIO, FRAME_H = CSS_H * RATIO;
const SEED = 1;
// The title is settled 2.5 s in (the route's "shot title").
const TITLE_AT = 2.5;
const MEASURE_SCENE = 'Level_Sence_2';  // the scene whose frames cost most to draw
const MEASURE_SECONDS = 5;

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });
const failures = [];
const report = [];
function fail(what) {
  failures.push(what);
  console.error('FAIL: ' + what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- The route: the headless runner's script commands, played by touch.
function readRoute(name) {
  const lines = fs.readFileSync(path.join(routeDir, name + '.steps'), 'utf8').split('\n');
  const steps = [];
  for (const raw of lines) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const [cmd, ...rest] = line.split(/\s+/);
    if (cmd === 'shot' || cmd === 'expect') continue;
    const nums = rest.map(Number);
    if (nums.some(Number.isNaN)) throw new Error(`${name}: cannot play "${line}" by touch`);
    steps.push({ cmd, nums });
  }
  return steps;
}

// Design units (768x1024, origin bottom left) to CSS pixels, as the runner
// maps them: the visible width follows the frame's aspect, the height is 1024.
function toCss(x, y) {
  const scale = FRAME_H / 1024;
  const sx = (1024 * FRAME_W / FRAME_H) / 768;
  return { x: (x * sx * scale) / RATIO, y: ((1024 - y) * scale) / RATIO };
}

class Player {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.fingers = new Map();  // finger -> CSS point
    this.at = 0;  // the game time the route has reached
    this.stopped = false;
  }
  async gameTime() {
    return this.page.evaluate(() => (window.Module && Module._mygame_time ? Module._mygame_time() : -1));
  }
  async waitUntil(t) {
    await this.page.waitForFunction((t) => Module._mygame_time() >= t, { polling: 'raf', timeout: 120000 }, t);
  }
  async touch(type, finger, x, y) {
    const prev = this.fingers.get(finger);
    let p = toCss(x, y);
    // A move to where the finger already is still moves it (a scrub rubs on
    // the spot); the page sees whole CSS pixels and drops moves that change
    // nothing, so the finger goes one pixel aside and back.
    if (type === 'move' && prev && Math.abs(prev.x - p.x) < 1e-6 && Math.abs(prev.y - p.y) < 1e-6 && !prev.nudged) {
      p = { x: p.x + 1, y: p.y, nudged: true };
    }
    if (type === 'up') this.fingers.delete(finger);
    else this.fingers.set(finger, p);
    const points = [...this.fingers].map(([id, q]) => ({ x: q.x, y: q.y, id }));
    const cdpType = type === 'down' ? 'touchStart' : type === 'move' ? 'touchMove' : points.length ? 'touchMove' : 'touchEnd';
    await this.cdp.send('Input.dispatchTouchEvent', { type: cdpType, touchPoints: points });
    this.touched = true;
  }
  async play(name, until = Infinity) {
    for (const { cmd, nums } of readRoute(name)) {
      if (this.stopped || this.at >= until) return;
      const [a, b, c, d, e] = nums;
      switch (cmd) {
        case 'wait':
          // Touches take no time in the runner but a frame or so each here:
          // a wait after them counts from when they were delivered.
          if (this.touched) this.at = Math.max(this.at, await this.gameTime());
          this.touched = false;
          this.at += a;
          await this.waitUntil(Math.min(this.at, until));
          break;
        case 'down': case 'move': case 'up':
          await this.touch(cmd, c || 0, a, b);
          break;
        case 'tap':
          await this.touch('down', c || 0, a, b);
          await this.touch('up', c || 0, a, b);
          break;
        case 'drag':
          await this.touch('down', 0, a, b);
          for (let i = 1; i <= e; ++i) {
            await this.touch('move', 0, a + ((c - a) * i) / e, b + ((d - b) * i) / e);
            this.at = Math.max(this.at, await this.gameTime()) + 1 / 60;
            await this.waitUntil(this.at);
          }
          break;
        default:
          throw new Error(`${name}: unknown command ${cmd}`);
      }
    }
  }
}

// --- Pictures: the headless runner's and the page's, compared in the page.
function nativeShot(name, script, extra = []) {
  const dir = path.join(out, 'native-' + name);
  const file = path.join(out, name + '.script');
  fs.writeFileSync(file, script);
  execFileSync(native, ['--headless', '--script', file, '--shots', dir, '--frame-size', `${FRAME_W}x${FRAME_H}`,
    '--seed', String(SEED), ...extra], { stdio: ['ignore', 'ignore', 'pipe'] });
  return path.join(dir, name + '.png');
}

async function compare(page, name, reference) {
  const shot = await page.screenshot({ type: 'png' });
  fs.writeFileSync(path.join(out, `browser-${name}.png`), shot);
  const ref = fs.readFileSync(reference);
  const r = await page.evaluate(async (a, b) => {
    const load = (data) => new Promise((ok, bad) => {
      const img = new Image();
      img.onload = () => ok(img);
      img.onerror = bad;
      img.src = 'data:image/png;base64,' + data;
    });
    const [x, y] = await Promise.all([load(a), load(b)]);
    if (x.width !== y.width || x.height !== y.height) return { size: `${x.width}x${x.height} against ${y.width}x${y.height}` };
    const pixels = (img) => {
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const p = pixels(x), q = pixels(y);
    let sum = 0, far = 0;
    for (let i = 0; i < p.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(p[i + k] - q[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 48) ++far;
    }
    const n = p.length / 4;
    return { mean: sum / (3 * n), far: far / n, size: `${x.width}x${x.height}` };
  }, shot.toString('base64'), ref.toString('base64'));
  report.push(`picture ${name}: ${r.size}, mean difference ${r.mean?.toFixed(2)} of 255, ` +
    `${((r.far ?? 1) * 100).toFixed(2)}% of pixels off by more than 48`);
  if (r.mean === undefined) return fail(`${name}: the page's picture is ${r.size} (the runner's)`);
  // Filtering and blending differ a little between WebGL and SDL's software
  // renderer (every outline, some 1.5-1.8% of the pixels), and the page's
  // frame may be a frame or two on; a wrong layout, a missing picture or a
  // stretched frame moves far more pixels than this.
  if (r.mean > 4 || r.far > 0.03) fail(`${name}: the page's picture differs from the headless runner's`);
}

// --- The page.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    server.on('error', reject);
    server.stdout.on('data', (chunk) => {
      const m = String(chunk).match(/port (\d+)/);
      if (m) resolve({ server, url: `http://127.0.0.1:${m[1]}/` });
    });
  });
}

async function openPage(browser, trace) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: CSS_W, height: CSS_H, deviceScaleFactor: RATIO, isMobile: true, hasTouch: true, isLandscape: false },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36',
  });
  page.on('pageerror', (e) => fail('page error: ' + e.message));
  page.on('console', (m) => {
    const text = m.text();
    if (m.type() === 'error') fail('console error: ' + text);
    trace.push(text);
  });
  return page;
}

async function waitForTrace(trace, text, from = 0, ms = 60000) {
  const end = Date.now() + ms;
  for (;;) {
    const i = trace.findIndex((line, k) => k >= from && line.includes(text));
    if (i >= 0) return i;
    if (Date.now() > end) {
      fail(`the trace never showed "${text}"`);
      return -1;
    }
    await sleep(50);
  }
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mygame-chromium-'));
const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required',
  `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const { server, url } = await serve(site);
const browser = await puppeteer.launch({ executablePath: chromium, args, headless: true, userDataDir: profile });

try {
  // 1. The title, PLAY, the map, door 1 and level 1's first scene.
  const trace = [];
  const page = await openPage(browser, trace);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  let bytes = 0, firstFrameBytes = -1;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  await page.goto(`${url}index.html?--trace&--seed&${SEED}`);
  await page.waitForFunction(() => window.mygameFirstFrame !== undefined, { timeout: 60000 });
  firstFrameBytes = bytes;
  const firstFrame = await page.evaluate(() => window.mygameFirstFrame);
  report.push(`download before the first frame: ${(firstFrameBytes / 1e6).toFixed(2)} MB (goal: under 12 MB)`);
  report.push(`first title frame: ${(firstFrame / 1000).toFixed(2)} s after navigation (goal: within 3 s)`);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height };
  });
  if (canvas.w !== FRAME_W || canvas.h !== FRAME_H)
    fail(`the canvas is ${canvas.w}x${canvas.h} pixels, not the screen's ${FRAME_W}x${FRAME_H}`);
  await waitForTrace(trace, 'scene HelloWorld');

  const player = new Player(page, cdp);
  await player.waitUntil(TITLE_AT);
  await compare(page, 'title', nativeShot('title', `wait ${TITLE_AT}\nshot title\n`));

  // The page hidden and shown again: the game goes to the background and back.
  const hide = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  let mark = trace.length;
  await hide(true);
  await waitForTrace(trace, 'music-pause', mark, 5000);
  mark = trace.length;
  await hide(false);
  await waitForTrace(trace, 'music-resume', mark, 5000);

  // Sound waits for the first touch, which browsers ask for.
  const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  // Hidden for a moment, the game's clock lags the route's by that much.
  player.at = await player.gameTime();
  await player.play('HelloWorld');
  const after = await audio();
  if (after !== 'running') fail(`after the first touch the sound is ${after}, not running`);
  let at = await waitForTrace(trace, 'scene Level_Screen');
  // The title acts on a touch's start: a touch that also came as a mouse
  // press would ask for the map twice.
  const asked = trace.filter((l) => /^[0-9.]+ replace Level_Screen /.test(l)).length;
  if (asked !== 1) fail(`one touch on PLAY asked for the map ${asked} times`);
  await player.play('Level_Screen-to-level-1');
  at = await waitForTrace(trace, 'scene Level_Scene_Doors', at);
  await player.play('Level_Scene_Doors');
  at = await waitForTrace(trace, 'scene Level_Scene_1', at);
  await player.play('Level_Scene_1');
  await waitForTrace(trace, 'sound Complete.wav', at);
  await waitForTrace(trace, 'scene Level_Scene_1_1', at);
  fs.writeFileSync(path.join(out, 'browser.trace'), trace.join('\n') + '\n');

  // 2. A scene's picture against the runner's, started from the command line.
  {
    const t = [];
    const p = await openPage(browser, t);
    await p.goto(`${url}index.html?--scene&Level_Scene_1&--seed&${SEED}`);
    await p.waitForFunction(() => window.mygameFirstFrame !== undefined, { timeout: 60000 });
    await p.waitForFunction(() => Module._mygame_time() >= 1, { polling: 'raf', timeout: 60000 });
    await compare(p, 'scene', nativeShot('scene', 'wait 1\nshot scene\n', ['--scene', 'Level_Scene_1']));
    // The phone turns: the canvas takes the new shape (a portrait game gets
    // a 3:4 column of the screen's height) at the same ratio, and the game
    // goes on drawing.
    await p.setViewport({ width: CSS_H, height: CSS_W, deviceScaleFactor: RATIO, isMobile: true, hasTouch: true,
      isLandscape: true });
    try {
      await p.waitForFunction((w, h) => {
        const c = document.getElementById('canvas');
        return Math.abs(c.width - w) <= 1 && c.height === h;  // SDL rounds the CSS size's pixels down
      }, { timeout: 10000 }, Math.round(FRAME_W * 0.75), FRAME_W);
      const t0 = await p.evaluate(() => Module._mygame_time());
      await p.waitForFunction((t) => Module._mygame_time() > t + 0.5, { polling: 'raf', timeout: 20000 }, t0);
      fs.writeFileSync(path.join(out, 'browser-turned.png'), await p.screenshot({ type: 'png' }));
    } catch (e) {
      fail('the canvas did not follow the turn to landscape: ' + e.message);
    }
    await p.close();
  }

  // 3. The game's work per frame in the heaviest scene, with each renderer.
  for (const renderer of ['software', 'webgl']) {
    const t = [];
    const p = await openPage(browser, t);
    const c = await p.createCDPSession();
    await p.goto(`${url}index.html?--scene&${MEASURE_SCENE}&--seed&${SEED}&--renderer&${renderer}`);
    await p.waitForFunction(() => window.mygameFirstFrame !== undefined, { timeout: 60000 });
    const name = await p.evaluate(() => Module.UTF8ToString(Module._mygame_renderer()));
    const play = new Player(p, c);
    await p.evaluate(() => Module._mygame_work_reset());
    const started = Date.now();
    const playing = play.play(MEASURE_SCENE).catch(() => {});
    await sleep(MEASURE_SECONDS * 1000);
    const [ms, frames] = await p.evaluate(() => [Module._mygame_work_ms(), Module._mygame_work_frames()]);
    const seconds = (Date.now() - started) / 1000;
    play.stopped = true;
    report.push(`${MEASURE_SCENE} with ${renderer} (SDL's ${name}): ${(ms / Math.max(frames, 1)).toFixed(2)} ms ` +
      `of the game's work per frame over ${frames} frames in ${seconds.toFixed(1)} s ` +
      `(goal: under ${renderer === 'software' ? 8 : 2} ms)`);
    if (frames === 0) fail(`no frame ran with the ${renderer} renderer`);
    await p.close();
    await playing;
  }

  // 4. Installable and offline: the manifest, then the site with no network.
  {
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    if (manifest.display !== 'fullscreen' || manifest.orientation !== 'portrait' || !manifest.icons?.length)
      fail('the web app manifest does not ask for a full-screen portrait app with an icon');
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    // The worker caches the whole site before it counts as installed.
    await page.waitForFunction(async () => {
      const keys = await caches.keys();
      for (const k of keys) if ((await (await caches.open(k)).keys()).length >= 7) return true;
      return false;
    }, { timeout: 60000, polling: 200 });
    server.kill();
    const t = [];
    const p = await openPage(browser, t);
    await p.setOfflineMode(true);
    await p.goto(`${url}index.html?--trace`);
    await p.waitForFunction(() => window.mygameFirstFrame !== undefined, { timeout: 60000 });
    await waitForTrace(t, 'scene HelloWorld');
    report.push('offline: the site started from the service worker\'s cache');
    // The mouse plays too: a click on PLAY, once it has slid in.
    await p.waitForFunction((t) => Module._mygame_time() >= t, { polling: 'raf', timeout: 60000 }, TITLE_AT);
    const play = toCss(339, 411);
    await p.mouse.click(play.x, play.y);
    await waitForTrace(t, 'replace Level_Screen');
    const asked = t.filter((l) => /^[0-9.]+ replace Level_Screen /.test(l)).length;
    if (asked !== 1) fail(`one click on PLAY asked for the map ${asked} times`);
    await p.close();
  }
} catch (e) {
  fail(e.stack || String(e));
} finally {
  await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}

fs.writeFileSync(path.join(out, 'report.txt'), report.join('\n') + '\n');
console.log(report.join('\n'));
if (failures.length) {
  console.error(`${failures.length} failure(s); pictures and the trace are in ${out}`);
  process.exit(1);
}
console.log('the site plays in the browser');
