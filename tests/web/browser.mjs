// The site in headless Chromium as a phone is: sound and background
// throttling as a phone has them (not puppeteer's muted defaults), the
// autoplay rule, touch, and a slow link where it counts.
//
// - Six devices at 10 Mbit/s with 40 ms of latency: the bytes and the time
//   to the first frame, and the density each takes (the engine's); at most
//   4 MB before the first frame; the DPR-3 phone draws 3x and the desktop
//   never fetches a dense pack.
// - The phone: the title matches the headless runner's picture; one tap
//   starts the sound; a page really hidden (another tab in front) stops the
//   sound at once and shown starts it again; a touch on PLAY asks for the map
//   once; door 1 and level 1's first scene play by touch from their routes
//   (demo/route/*.steps) to the completion panel, where a cancelled touch on
//   OK opens nothing and a tap opens the next scene; a lost WebGL context
//   draws again.
// - The query: a link with ?utm_source=x plays; an option's value that is not
//   valid escaping reaches the game as written.
// - A scene from the query matches the runner's picture; the phone turned to
//   landscape gets a canvas of the new shape that goes on drawing.
// - Each kind of load failure gives the plain message, and its button loads
//   the game once the server is mended.
// - A second build deployed over the first, with and without cache headers,
//   is taken whole at the next start and fetches only what changed; then
//   the site starts with no network, where a mouse click plays too.
// - The game's work per frame with both renderers (reported).
// No page error may happen.
//
//   node browser.mjs SITE_DIR NATIVE_MYGAME ROUTE_DIR OUT_DIR NODE_MODULES_DIR [CHROMIUM]
//
// Chromium is the argument, else MYGAME_CHROMIUM, else the first of
// chromium, chromium-browser, google-chrome on PATH.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

const [site, native, routeDir, out, modules, chromiumArg] = process.argv.slice(2);
if (!modules) {
  console.error('usage: node browser.mjs SITE_DIR NATIVE_MYGAME ROUTE_DIR OUT_DIR NODE_MODULES_DIR [CHROMIUM]');
  process.exit(2);
}
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`FAIL: ${site}/index.html is missing: build the site first (scripts/web-build.sh)`);
  process.exit(1);
}
function findChromium() {
  if (chromiumArg) return chromiumArg;
  if (process.env.MYGAME_CHROMIUM) return process.env.MYGAME_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = path.join(dir, name);
      if (fs.statSync(file, { throwIfNoEntry: false })?.isFile()) return file;
    }
  }
  console.error('FAIL: no chromium on PATH; name one with MYGAME_CHROMIUM');
  process.exit(1);
}
const chromium = findChromium();
// The site's list of files (the page's BUILD).
const build = JSON.parse(fs.readFileSync(path.join(site, 'index.html'), 'utf8').match(/const BUILD = (.*);\n/)[1]);
const puppeteer = createRequire(path.resolve(modules, 'node_modules', 'noop.js'))('puppeteer-core');
const began = Date.now();

// The devices the site was tried as; the phone plays the game.
const DEVICES = [
  { name: 'phone 390x844 at 3', width: 390, height: 844, ratio: 3, mobile: true },
  { name: 'phone 412x915 at 2.625', width: 412, height: 915, ratio: 2.625, mobile: true },
  { name: 'phone 360x640 at 2', width: 360, height: 640, ratio: 2, mobile: true },
  { name: 'tablet 820x1180 at 2', width: 820, height: 1180, ratio: 2, mobile: true },
  { name: 'phone on its side 844x390 at 3', width: 844, height: 390, ratio: 3, mobile: true },
  { name: 'desktop 1920x1080 at 1', width: 1920, height: 1080, ratio: 1, mobile: false },
];
const PHONE = DEVICES[0], DESKTOP = DEVICES[5];
const FRAME_W = PHONE.width * PHONE.ratio, FRAME_H = PHONE.height * PHONE.ratio;
const SLOW = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
const MAX_FIRST_BYTES = 4e6;
const SEED = 1;
// The title is settled 2.5 s in (the route's "shot title").
const TITLE_AT = 2.5;
const MEASURE_SCENE = 'Level_Sence_2';  // the scene whose frames cost most to draw
const MEASURE_SECONDS = 5;
const COULD_NOT_LOAD = 'The game could not be loaded. Check the connection and try again.';

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });
const failures = [];
const report = [];
function fail(what) {
  failures.push(what);
  console.error('FAIL: ' + what);
}
function check(ok, what) {
  if (!ok) fail(what);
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
  return { x: (x * sx * scale) / PHONE.ratio, y: ((1024 - y) * scale) / PHONE.ratio };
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
    if (type === 'up' || type === 'cancel') this.fingers.delete(finger);
    else this.fingers.set(finger, p);
    const points = [...this.fingers].map(([id, q]) => ({ x: q.x, y: q.y, id }));
    const cdpType = type === 'down' ? 'touchStart' : type === 'move' ? 'touchMove'
      : type === 'cancel' ? 'touchCancel' : points.length ? 'touchMove' : 'touchEnd';
    await this.cdp.send('Input.dispatchTouchEvent', { type: cdpType, touchPoints: type === 'cancel' ? [] : points });
    this.touched = true;
  }
  // Plays a route, all but its last `leaveOut` steps.
  async play(name, leaveOut = 0) {
    const steps = readRoute(name);
    for (const { cmd, nums } of steps.slice(0, steps.length - leaveOut)) {
      if (this.stopped) return;
      const [a, b, c, d, e] = nums;
      switch (cmd) {
        case 'wait':
          // Touches take no time in the runner but a frame or so each here:
          // a wait after them counts from when they were delivered.
          if (this.touched) this.at = Math.max(this.at, await this.gameTime());
          this.touched = false;
          this.at += a;
          await this.waitUntil(this.at);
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
  return fs.readFileSync(path.join(dir, name + '.png'));
}

async function difference(page, a, b) {
  return page.evaluate(async (a, b) => {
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
  }, a.toString('base64'), b.toString('base64'));
}

// Filtering and blending differ a little between WebGL and SDL's software
// renderer (every outline, some 1.5-1.8% of the pixels), and the page's frame
// may be a frame or two on; a wrong layout, a missing picture, a black or a
// stretched frame moves far more pixels than this.
async function compare(page, name, reference, against = 'the headless runner\'s') {
  const shot = await page.screenshot({ type: 'png' });
  fs.writeFileSync(path.join(out, `browser-${name}.png`), shot);
  const r = await difference(page, shot, reference);
  report.push(`picture ${name}: ${r.size}, mean difference ${r.mean?.toFixed(2)} of 255, ` +
    `${((r.far ?? 1) * 100).toFixed(2)}% of pixels off by more than 48`);
  if (r.mean === undefined) return fail(`${name}: the page's picture is ${r.size} (${against})`);
  if (r.mean > 4 || r.far > 0.03) fail(`${name}: the page's picture differs from ${against}`);
}

// --- The server: a static one whose headers and faults a test sets, with a
// log of every request.
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.pack': 'application/octet-stream' };
const server = {
  root: site,
  headers: {},
  fault: null,  // (file) -> 'missing' | 'refused' | 'dropped' | 'short' | undefined
  hold: null,   // (file) -> whether its answer waits for release()
  held: [],
  log: [],
  release() {
    this.hold = null;
    for (const answer of this.held.splice(0)) answer();
  },
};
const httpServer = http.createServer((req, res) => {
  let file = decodeURIComponent(new URL(req.url, 'http://here').pathname).replace(/^\/+/, '');
  if (file === '' || file.endsWith('/')) file += 'index.html';
  server.log.push(file);
  if (server.hold?.(file)) server.held.push(() => answer(file, res));
  else answer(file, res);
});
function answer(file, res) {
  const fault = server.fault?.(file);
  const full = path.join(server.root, file);
  if (fault === 'missing' || !full.startsWith(server.root + path.sep) || !fs.existsSync(full)) {
    res.writeHead(404).end();
    return;
  }
  if (fault === 'refused') {
    res.writeHead(403).end();
    return;
  }
  const body = fs.readFileSync(full);
  const headers = { 'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
    'Last-Modified': fs.statSync(full).mtime.toUTCString(), ...server.headers };
  if (fault === 'dropped') {
    res.writeHead(200, { ...headers, 'Content-Length': body.length });
    res.write(body.subarray(0, body.length >> 2), () => res.destroy());
  } else if (fault === 'short') {
    res.writeHead(200, headers);
    res.end(body.subarray(0, body.length >> 1));
  } else {
    res.writeHead(200, { ...headers, 'Content-Length': body.length }).end(body);
  }
}
await new Promise((resolve) => httpServer.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${httpServer.address().port}/`;

// --- The browser, without puppeteer's muted audio and never-hidden pages.
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mygame-chromium-'));
const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--autoplay-policy=document-user-activation-required', `--user-data-dir=${profile}`];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({
  executablePath: chromium, args, headless: true, userDataDir: profile,
  ignoreDefaultArgs: ['--mute-audio', '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows',
    '--disable-renderer-backgrounding'],
});

// A page in a browser context of its own (its own caches and service
// worker), as `device`. Page errors fail the test; console errors too,
// except a load the test made fail.
async function openPage(device, { context, trace = [], loadErrors = false } = {}) {
  context ??= await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({
    viewport: { width: device.width, height: device.height, deviceScaleFactor: device.ratio, isMobile: device.mobile,
      hasTouch: device.mobile, isLandscape: device.width > device.height },
    userAgent: device.mobile
      ? 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36'
      : 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Safari/537.36',
  });
  page.on('pageerror', (e) => fail('page error: ' + e.message));
  page.on('console', (m) => {
    const text = m.text();
    if (m.type() === 'error' && !(loadErrors && text.startsWith('Failed to load resource'))) fail('console error: ' + text);
    // The game's warnings: a file the site lacks, or one that is damaged.
    if (text.startsWith('warning: ')) fail(`${device.name}: the game warned "${text}"`);
    trace.push(text);
  });
  page.context_ = context;
  return page;
}
async function closePage(page) {
  await page.context_.close();
}
const firstFrame = (page, timeout = 60000) =>
  page.waitForFunction(() => window.mygameFirstFrame !== undefined, { timeout });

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
// How long each part of the test took, for the report.
let partBegan = Date.now();
function partDone(name) {
  report.push(`${name}: ${((Date.now() - partBegan) / 1000).toFixed(1)} s`);
  partBegan = Date.now();
}
const countLines = (trace, pattern, from = 0) => trace.slice(from).filter((l) => pattern.test(l)).length;

try {
  // 1. The first minute on each device, at 10 Mbit/s.
  for (const device of DEVICES) {
    const page = await openPage(device);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', SLOW);
    await page.goto(`${url}index.html`);
    await firstFrame(page);
    const r = await page.evaluate(() => {
      const at = window.mygameFirstFrame;
      const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      return {
        at, page: window.mygameDensity, engine: Module._mygame_density(),
        bytes: entries.filter((e) => e.responseEnd <= at).reduce((n, e) => n + e.transferSize, 0),
      };
    });
    report.push(`${device.name}: ${(r.bytes / 1e6).toFixed(2)} MB and ${(r.at / 1000).toFixed(2)} s to the first ` +
      `frame at 10 Mbit/s and 40 ms; pictures at ${r.engine}x`);
    check(r.bytes <= MAX_FIRST_BYTES, `${device.name}: ${r.bytes} bytes before the first frame, more than 4 MB`);
    check(r.page === r.engine, `${device.name}: the page fetched the ${r.page}x files, the game reads ${r.engine}x`);
    if (device === PHONE) check(r.engine === 3, `the DPR-3 phone reads its pictures at ${r.engine}x, not 3x`);
    if (device === DESKTOP) {
      check(r.engine === 1, `the 1x desktop reads its pictures at ${r.engine}x`);
      // The rest arrives while the title plays; none of it is denser.
      await page.waitForFunction(() => window.mygameComplete === true, { timeout: 120000 });
      const dense = await page.evaluate(() => {
        const urls = (d) => (BUILD.packs[d] ?? []).filter(Boolean).map((p) => p.url);
        const plain = new Set(urls(1));
        const denser = new Set([...urls(2), ...urls(3)].filter((u) => !plain.has(u)));
        return performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname.slice(1))
          .filter((u) => denser.has(u));
      });
      check(dense.length === 0, `the 1x desktop fetched dense packs: ${dense.join(' ')}`);
    }
    await closePage(page);
  }
  partDone('the six devices');

  // 2. The phone plays: the title, sound, hidden, PLAY, door 1, level 1. The
  // map's files come late: PLAY waits for them behind the loading sign.
  const mapPack = build.packs[3][build.groups.indexOf('Level_Screen')].url;
  server.hold = (file) => file === mapPack;
  const trace = [];
  const page = await openPage(PHONE, { trace });
  const cdp = await page.createCDPSession();
  // Sound waits for a gesture the browser counts as one: a touch's end.
  // Until then the page is asked through the protocol alone: puppeteer's own
  // evaluation counts as a gesture.
  const quietly = async (expression) =>
    (await cdp.send('Runtime.evaluate', { expression, returnByValue: true })).result.value;
  await page.goto(`${url}index.html?--trace&--seed&${SEED}`);
  for (let end = Date.now() + 60000; !(await quietly('window.mygameFirstFrame !== undefined'));) {
    if (Date.now() > end) throw new Error('no first frame');
    await sleep(50);
  }
  const audio = () => quietly('Module.SDL2?.audioContext?.state ?? "none"');
  check(!(await quietly('navigator.userActivation.hasBeenActive')), 'the page had a gesture before any touch');
  check(await audio() === 'suspended', `before any touch the sound is ${await audio()}, not waiting for one`);
  const player = new Player(page, cdp);
  await player.touch('down', 0, 384, 560);
  await player.touch('up', 0, 384, 560);
  for (let end = Date.now() + 5000; await audio() !== 'running';) {
    if (Date.now() > end) {
      fail(`one tap did not start the sound (${await audio()})`);
      break;
    }
    await sleep(50);
  }
  const canvas = await page.evaluate(() => ({ w: canvas.width, h: canvas.height }));
  check(canvas.w === FRAME_W && canvas.h === FRAME_H,
    `the canvas is ${canvas.w}x${canvas.h} pixels, not the screen's ${FRAME_W}x${FRAME_H}`);
  await waitForTrace(trace, 'scene HelloWorld');
  await player.waitUntil(TITLE_AT);
  await compare(page, 'title', nativeShot('title', `wait ${TITLE_AT}\nshot title\n`));

  // Another tab in front: the page is hidden and gets no frames; the game
  // pauses its music and effects at once and the sound stops, then all comes
  // back when it is in front again.
  let mark = trace.length;
  const other = await page.context_.newPage();
  await other.bringToFront();
  await waitForTrace(trace, 'music-pause', mark, 5000);
  await waitForTrace(trace, 'sound-pause-all', mark, 5000);
  check(await audio() === 'suspended', `hidden, the sound is ${await audio()}`);
  mark = trace.length;
  await page.bringToFront();
  await other.close();
  await waitForTrace(trace, 'music-resume', mark, 5000);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 })
    .catch(() => fail('shown again, the sound did not come back'));

  // A lost WebGL context comes back and the title is drawn again.
  const before = await page.screenshot({ type: 'png' });
  await page.evaluate(() => {
    window.mygameLose = canvas.getContext('webgl').getExtension('WEBGL_lose_context');
    window.mygameLose.loseContext();
  });
  await page.waitForFunction(() => canvas.getContext('webgl').isContextLost(), { timeout: 5000 });
  const blank = await page.screenshot({ type: 'png' });
  const gone = await difference(page, blank, before);
  check(gone.mean > 20, 'the lost context left the title on the screen: the test shows nothing');
  await page.evaluate(() => window.mygameLose.restoreContext());
  const t0 = await player.gameTime();
  await page.waitForFunction((t) => !canvas.getContext('webgl').isContextLost() && Module._mygame_time() > t + 0.5,
    { polling: 'raf', timeout: 10000 }, t0);
  await compare(page, 'title-restored', before, 'the title before the context was lost');

  player.at = await player.gameTime();
  await player.play('HelloWorld');
  await waitForTrace(trace, 'replace Level_Screen');
  try {
    await page.waitForSelector('#sign.waiting:not([hidden])', { timeout: 5000 });
    fs.writeFileSync(path.join(out, 'browser-waiting.png'), await page.screenshot({ type: 'png' }));
    const t = await player.gameTime();
    await player.waitUntil(t + 0.5);
    check(!trace.some((l) => l.includes('scene Level_Screen')), 'the map started before its files were there');
  } catch (e) {
    fail('the map, asked for before its files came, did not wait behind the loading sign: ' + e.message);
  }
  server.release();
  let at = await waitForTrace(trace, 'scene Level_Screen');
  await page.waitForSelector('#sign[hidden]', { timeout: 5000 }).catch(() => fail('the loading sign stays'));
  // The title acts on a touch's start: a touch that also came as a mouse
  // press would ask for the map twice.
  const asked = countLines(trace, /^[0-9.]+ replace Level_Screen /);
  check(asked === 1, `one touch on PLAY asked for the map ${asked} times`);
  await player.play('Level_Screen-to-level-1');
  at = await waitForTrace(trace, 'scene Level_Scene_Doors', at);
  await player.play('Level_Scene_Doors');
  at = await waitForTrace(trace, 'scene Level_Scene_1', at);
  // Up to the completion panel, whose OK the route's last steps tap.
  await player.play('Level_Scene_1', 2);
  at = await waitForTrace(trace, 'sound Complete.wav', at);
  const ok = readRoute('Level_Scene_1').at(-2).nums;
  mark = trace.length;
  await player.touch('down', 0, ok[0], ok[1]);
  await player.touch('cancel', 0, ok[0], ok[1]);
  await player.waitUntil((await player.gameTime()) + 1.5);
  check(countLines(trace, / replace /, mark) === 0, 'a cancelled touch on OK opened the next scene');
  await player.touch('down', 0, ok[0], ok[1]);
  await player.touch('up', 0, ok[0], ok[1]);
  await waitForTrace(trace, 'scene Level_Scene_1_1', at);
  fs.writeFileSync(path.join(out, 'browser.trace'), trace.join('\n') + '\n');
  await closePage(page);
  partDone('the phone plays');

  // 3. The query: the game's own options only, as written. On a phone with
  // a notch and a home bar, installable.
  {
    const t = [];
    const p = await openPage(PHONE, { trace: t });
    const c = await p.createCDPSession();
    await c.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34 } });
    await p.goto(`${url}index.html?utm_source=x&--trace&fbclid=IwAR0x%2B&--seed&${SEED}`);
    await firstFrame(p);
    await waitForTrace(t, 'scene HelloWorld');
    await p.waitForFunction(() => Module._mygame_time() > 1, { polling: 'raf', timeout: 10000 })
      .catch(() => fail('a link with ?utm_source=x does not play'));
    const box = await p.evaluate(() => {
      const r = canvas.getBoundingClientRect();
      return { top: r.top, bottom: r.bottom, height: canvas.height };
    });
    check(box.top === 47 && box.bottom === PHONE.height - 34 && box.height === (PHONE.height - 47 - 34) * PHONE.ratio,
      `the canvas does not keep out of the safe areas: ${JSON.stringify(box)}`);
    const icons = await p.evaluate(async () => {
      const manifest = await (await fetch('manifest.webmanifest')).json();
      const found = [];
      for (const icon of manifest.icons ?? []) {
        const picture = await createImageBitmap(await (await fetch(icon.src)).blob());
        found.push({ sizes: icon.sizes, purpose: icon.purpose, real: `${picture.width}x${picture.height}` });
      }
      return { display: manifest.display, orientation: manifest.orientation, found };
    });
    check(icons.display === 'fullscreen' && icons.orientation === 'portrait',
      'the web app manifest does not ask for a full-screen portrait app');
    for (const [sizes, purpose] of [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]) {
      check(icons.found.some((i) => i.sizes === sizes && i.real === sizes && i.purpose === purpose),
        `the manifest has no ${purpose} icon of ${sizes} pixels: ${JSON.stringify(icons.found)}`);
    }
    await closePage(p);
    const u = [];
    const q = await openPage(PHONE, { trace: u });
    await q.goto(`${url}index.html?--scene&100%`);
    await q.waitForSelector('#failure:not([hidden])', { timeout: 30000 });
    check(u.some((l) => l.includes('unknown scene 100%')), '"?--scene&100%" did not reach the game as "100%"');
    check(await q.$eval('#failure p', (e) => e.textContent) === 'The game could not start.',
      'an unknown scene on the query does not say the game could not start');
    await closePage(q);
  }
  partDone('the query');

  // 4. A scene's picture against the runner's, started from the query.
  {
    const p = await openPage(PHONE);
    await p.goto(`${url}index.html?--scene&Level_Scene_1&--seed&${SEED}`);
    await firstFrame(p);
    await p.waitForFunction(() => Module._mygame_time() >= 1, { polling: 'raf', timeout: 60000 });
    await compare(p, 'scene', nativeShot('scene', 'wait 1\nshot scene\n', ['--scene', 'Level_Scene_1']));
    // The phone turns: the canvas takes the new shape (a portrait game gets
    // a 3:4 column of the screen's height) at the same ratio, and the game
    // goes on drawing.
    await p.setViewport({ width: PHONE.height, height: PHONE.width, deviceScaleFactor: PHONE.ratio, isMobile: true,
      hasTouch: true, isLandscape: true });
    try {
      await p.waitForFunction((w, h) => {
        return Math.abs(canvas.width - w) <= 1 && canvas.height === h;  // SDL rounds the CSS size's pixels down
      }, { timeout: 10000 }, Math.round(FRAME_W * 0.75), FRAME_W);
      const t = await p.evaluate(() => Module._mygame_time());
      await p.waitForFunction((t) => Module._mygame_time() > t + 0.5, { polling: 'raf', timeout: 20000 }, t);
      fs.writeFileSync(path.join(out, 'browser-turned.png'), await p.screenshot({ type: 'png' }));
    } catch (e) {
      fail('the canvas did not follow the turn to landscape: ' + e.message);
    }
    await closePage(p);
  }
  partDone('a scene from the query, turned');

  // 5. Load failures: each gives the plain message after its quiet tries,
  // and the button loads the game once the server is mended.
  {
    const title = build.packs[3][build.needs[build.start].find((g) => g > 0)].url;
    const cases = [
      ['the program missing', build.program.js.url, 'missing'],
      ['the program\'s wasm missing', build.program.wasm.url, 'missing'],
      ['the title\'s pack refused', title, 'refused'],
      ['the title\'s pack dropped', title, 'dropped'],
      ['the title\'s pack cut short', title, 'short'],
    ];
    for (const [what, file, fault] of cases) {
      const p = await openPage(PHONE, { loadErrors: true });
      server.fault = (f) => (f === file ? fault : undefined);
      await p.goto(`${url}index.html`);
      try {
        await p.waitForSelector('#failure:not([hidden])', { timeout: 30000 });
        const text = await p.$eval('#failure', (e) => e.innerText);
        check(text.startsWith(COULD_NOT_LOAD) && /Try again/.test(text), `${what}: the page says "${text}"`);
        if (fault === 'missing') fs.writeFileSync(path.join(out, 'browser-failure.png'), await p.screenshot());
        server.fault = null;
        await p.click('#failure button');
        await firstFrame(p, 30000);
        check(await p.$eval('#failure', (e) => e.hidden), `${what}: the message stays after the game started`);
      } catch (e) {
        fail(`${what}: ${e.message}`);
      }
      server.fault = null;
      await closePage(p);
    }
  }
  partDone('load failures');

  // 6. A second build over the first: taken whole at the next start, with
  // only what changed fetched; then the site with no network.
  const config = path.join(site, '..', 'site-stage.json');
  const stage = JSON.parse(fs.readFileSync(config, 'utf8'));
  const second = path.join(out, 'second');
  {
    // The title's background at 3x, magenta; the program a comment longer.
    const assets = path.join(out, 'second-assets');
    fs.cpSync(stage.assets, assets, { recursive: true });
    const background = fs.readFileSync(path.join(assets, 'main_bg@3x.png'));
    const p = await openPage(PHONE);
    const magenta = await p.evaluate(async (w, h) => {
      const c = new OffscreenCanvas(w, h);
      const g = c.getContext('2d');
      g.fillStyle = '#ff00ff';
      g.fillRect(0, 0, w, h);
      const blob = await c.convertToBlob({ type: 'image/png' });
      return [...new Uint8Array(await blob.arrayBuffer())];
    }, background.readUInt32BE(16), background.readUInt32BE(20));
    await closePage(p);
    fs.writeFileSync(path.join(assets, 'main_bg@3x.png'), Buffer.from(magenta));
    const js = path.join(out, 'second-game.js');
    fs.writeFileSync(js, fs.readFileSync(stage.js, 'utf8') + '\n// the second build\n');
    execFileSync(process.execPath, [path.join(path.dirname(stage.script), 'stage-site.mjs'), config,
      '--assets', assets, '--js', js, '--out', second], { stdio: ['ignore', 'ignore', 'inherit'] });
    fs.rmSync(assets, { recursive: true, force: true });
  }
  // Staged again from the same build, the site is the same.
  const again = path.join(out, 'again');
  execFileSync(process.execPath, [path.join(path.dirname(stage.script), 'stage-site.mjs'), config, '--out', again],
    { stdio: ['ignore', 'ignore', 'inherit'] });
  const versionOf = (dir) => fs.readFileSync(path.join(dir, 'index.html'), 'utf8')
    .match(/name="mygame-version" content="([0-9a-f]+)"/)[1];
  check(versionOf(again) === versionOf(site), 'the same build staged again has another version');
  const listed = (dir) => new Set(fs.readdirSync(dir, { recursive: true }).map((f) => f.split(path.sep).join('/')));
  const firstFiles = listed(site), secondFiles = listed(second);
  const hashed = (f) => /\.[0-9a-f]{16}\.[a-z]+$/.test(f);
  const changed = new Set([...secondFiles].filter((f) => hashed(f) && !firstFiles.has(f)));
  const secondVersion = versionOf(second);
  for (const [mode, headers] of [['with max-age=600', { 'Cache-Control': 'max-age=600' }], ['without cache headers', {}]]) {
    server.root = site;
    server.headers = headers;
    const context = await browser.createBrowserContext();
    const a = await openPage(PHONE, { context });
    await a.goto(`${url}index.html`);
    await firstFrame(a);
    const firstVersion = await a.evaluate(() => window.mygameVersion);
    // Kept whole: the worker's copy holds the page, the program and every pack.
    await a.waitForFunction(async () => {
      if (!window.mygameComplete || !(await navigator.serviceWorker.getRegistration())?.active) return false;
      const cache = await caches.open(`mygame ${new URL('./', location).pathname} ${BUILD.version}`);
      const keys = new Set((await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)));
      const want = [BUILD.program.js.url, BUILD.program.wasm.url, 'index.html',
        ...BUILD.packs[window.mygameDensity].filter(Boolean).map((p) => p.url)];
      return want.every((u) => keys.has(u));
    }, { timeout: 60000, polling: 250 });
    await a.close();

    server.root = second;
    const from = server.log.length;
    // The next start still plays the first build whole, while the second is
    // installed beside it...
    const b = await openPage(PHONE, { context });
    await b.goto(`${url}index.html`);
    await firstFrame(b);
    check(await b.evaluate(() => window.mygameVersion) === firstVersion, `${mode}: the first build changed under the page`);
    await b.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration())?.waiting,
      { timeout: 60000, polling: 250 }).catch(() => fail(`${mode}: the second build was never installed`));
    await b.close();
    // ...and the one after plays the second.
    const c = await openPage(PHONE, { context });
    await c.goto(`${url}index.html`);
    await c.waitForFunction((v) => window.mygameVersion === v && window.mygameFirstFrame !== undefined,
      { timeout: 60000 }, secondVersion).catch(() => fail(`${mode}: the next start did not take the second build`));
    await c.waitForFunction(() => Module._mygame_time() > 1, { polling: 'raf', timeout: 10000 });
    const corner = await c.evaluate(async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const g = new OffscreenCanvas(img.width, img.height).getContext('2d');
      g.drawImage(img, 0, 0);
      return [...g.getImageData(30, 30, 1, 1).data];
    }, (await c.screenshot({ type: 'png' })).toString('base64'));
    check(corner[0] > 200 && corner[1] < 60 && corner[2] > 200,
      `${mode}: the second build's title background is not drawn (the corner is ${corner})`);
    const fetched = server.log.slice(from).filter(hashed);
    const unchanged = fetched.filter((f) => !changed.has(f));
    check(unchanged.length === 0, `${mode}: the update fetched files that did not change: ${unchanged.join(' ')}`);
    report.push(`update ${mode}: ${new Set(fetched).size} of ${[...secondFiles].filter(hashed).length} ` +
      `files fetched (${[...changed].join(', ')} changed)`);
    if (headers['Cache-Control']) {
      await c.close();
      await context.close();
      continue;
    }
    // No network: the second build from the worker, where the mouse plays too.
    await c.close();
    httpServer.closeAllConnections();
    server.fault = () => 'missing';
    const t = [];
    const d = await openPage(PHONE, { context, trace: t, loadErrors: true });
    await d.setOfflineMode(true);
    await d.goto(`${url}index.html?--trace`);
    await firstFrame(d);
    check(await d.evaluate(() => window.mygameVersion) === secondVersion, 'offline, the page is not the second build');
    await waitForTrace(t, 'scene HelloWorld');
    report.push('offline: the site started from the service worker\'s cache');
    await d.waitForFunction((t) => Module._mygame_time() >= t, { polling: 'raf', timeout: 60000 }, TITLE_AT);
    const play = toCss(339, 411);
    await d.mouse.click(play.x, play.y);
    await waitForTrace(t, 'replace Level_Screen');
    const clicks = countLines(t, /^[0-9.]+ replace Level_Screen /);
    check(clicks === 1, `one click on PLAY asked for the map ${clicks} times`);
    server.fault = null;
    await context.close();
  }
  server.root = site;
  server.headers = {};
  partDone('updates and offline');

  // 7. The game's work per frame in the heaviest scene, with each renderer.
  for (const renderer of ['software', 'webgl']) {
    const p = await openPage(PHONE);
    const c = await p.createCDPSession();
    await p.goto(`${url}index.html?--scene&${MEASURE_SCENE}&--seed&${SEED}&--renderer&${renderer}`);
    await firstFrame(p);
    const name = await p.evaluate(() => Module.UTF8ToString(Module._mygame_renderer()));
    // WebGL draws the screen's pixels; the software renderer a picture of
    // the canvas's CSS size, which the page stretches over the screen.
    const [w, h] = await p.evaluate(() => [canvas.width, canvas.height]);
    const ratio = renderer === 'software' ? 1 : PHONE.ratio;
    check(w === PHONE.width * ratio && h === PHONE.height * ratio,
      `with ${renderer} the canvas is ${w}x${h} pixels, not ${PHONE.width * ratio}x${PHONE.height * ratio}`);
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
    check(frames > 0, `no frame ran with the ${renderer} renderer`);
    await closePage(p);
    await playing;
  }
  partDone('the work per frame');
} catch (e) {
  fail(e.stack || String(e));
} finally {
  await browser.close();
  httpServer.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

report.push(`the whole test took ${((Date.now() - began) / 1000).toFixed(0)} s`);
fs.writeFileSync(path.join(out, 'report.txt'), report.join('\n') + '\n');
console.log(report.join('\n'));
if (failures.length) {
  console.error(`${failures.length} failure(s); pictures and the trace are in ${out}`);
  process.exit(1);
}
console.log('the site plays in the browser as a phone does');
