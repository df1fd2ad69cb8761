// The page around the game. It picks the pictures' density from the canvas,
// fetches the program and what the first scene opens, starts the game, and
// fetches the rest in play order; it starts sound on the first gesture,
// stops it while the page is hidden, turns a touch the system cancels into a
// cancel, gives the game its WebGL context back after a loss, and says
// plainly when a file cannot be loaded. BUILD (stage-site.mjs) names each
// file with its size and its content's hash.
'use strict';

const canvas = document.getElementById('canvas');
const sign = document.getElementById('sign');
const bar = sign.querySelector(':scope > div > div');
const failure = document.getElementById('failure');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The command line: the game's own options and their values, nothing else
// (a shared link's tags, utm_source=x or fbclid=..., are not the game's).
// Each '&'-separated part is one argument, URL-decoded; a part that is not
// valid escaping is kept as written.
const OPTIONS = new Map([['--trace', 0], ['--verbose', 0], ['--seed', 1], ['--scene', 1], ['--renderer', 1]]);
function decodePart(part) {
  try {
    return decodeURIComponent(part.replace(/\+/g, ' '));
  } catch {
    return part;
  }
}
function commandLine(search) {
  const parts = search.replace(/^\?/, '').split('&').filter((part) => part.length > 0).map(decodePart);
  const args = [];
  for (let i = 0; i < parts.length; ++i) {
    const values = OPTIONS.get(parts[i]);
    if (values === undefined || i + values >= parts.length) continue;
    args.push(...parts.slice(i, i + values + 1));
    i += values;
  }
  return args;
}

// WebGL draws at the screen's pixels; SDL's software renderer (asked for, or
// where there is no WebGL) at the canvas's CSS size, stretched to the screen.
function webglWorks() {
  try {
    return !!document.createElement('canvas').getContext('webgl');
  } catch {
    return false;
  }
}

// The engine's rule: the lowest density at most a sixth short of the layout
// scale, the larger of the canvas's pixels across / 768 and down / 1024 (the
// canvas as SDL sizes it, whole CSS pixels times the pixel ratio, rounded
// down); of those the site has, the densest up to it.
function screenDensity(software) {
  const box = canvas.getBoundingClientRect();
  const ratio = software ? 1 : window.devicePixelRatio || 1;
  const pixels = (css) => Math.floor(Math.floor(css) * ratio);
  const scale = Math.max(pixels(box.width) / 768, pixels(box.height) / 1024);
  let density = 1;
  while (density < 3 && density * 6 < scale * 5) ++density;
  return Math.max(...BUILD.densities.filter((d) => d <= density));
}

const args = commandLine(location.search);
const option = (name) => (args.includes(name) ? args[args.indexOf(name) + 1] : undefined);
const start = BUILD.needs[option('--scene')] ? option('--scene') : BUILD.start;
if (!option('--renderer') && !webglWorks()) args.push('--renderer', 'software');
const density = screenDensity(option('--renderer') === 'software');
const packs = BUILD.packs[density];
const CACHE = `mygame ${new URL('./', location).pathname} ${BUILD.version}`;

// --- Downloads: whole, the size and content this version names, or retried.
const received = new Map();  // what the bar counts: URL -> bytes so far
let barTotal = 0;
function showProgress() {
  let done = 0;
  for (const bytes of received.values()) done += bytes;
  bar.style.width = `${Math.min(100, (100 * done) / Math.max(barTotal, 1))}%`;
}

class LoadError extends Error {
  constructor(message, status = 0) {
    super(message);
    this.status = status;
  }
}

// A retry goes past the HTTP cache, which may hold what failed (a body
// the server cut short, but ended as if whole).
async function fetchOnce(file, counted, again) {
  const response = await fetch(file.url, again ? { cache: 'reload' } : {});
  if (!response.ok) throw new LoadError(`${file.url}: HTTP ${response.status}`, response.status);
  const bytes = new Uint8Array(file.size);
  const reader = response.body.getReader();
  let at = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    if (at + value.length > file.size) throw new LoadError(`${file.url}: longer than ${file.size} bytes`);
    bytes.set(value, at);
    at += value.length;
    if (counted) {
      received.set(file.url, at);
      showProgress();
    }
  }
  if (at !== file.size) throw new LoadError(`${file.url}: ${at} of ${file.size} bytes`);
  // Only a secure page has the digest; a plain one has the size.
  if (crypto.subtle) {
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    const hex = [...digest.subarray(0, 8)].map((b) => b.toString(16).padStart(2, '0')).join('');
    if (hex !== file.hash) throw new LoadError(`${file.url}: not the file this version names`);
  }
  return bytes;
}

// The page may come from a cache and name files a newer deployment took
// away: then the server's page is loaded, once for each version.
async function newerPage() {
  try {
    const text = await (await fetch('index.html', { cache: 'reload' })).text();
    const version = text.match(/<meta name="mygame-version" content="([0-9a-f]+)">/)?.[1];
    if (!version || version === BUILD.version || sessionStorage.getItem('mygame-reloaded') === version) return false;
    sessionStorage.setItem('mygame-reloaded', version);
    location.reload();
    return true;
  } catch {
    return false;
  }
}

// Shows the message with its button; resolves when the player presses it.
let retry = null;
function askToRetry(text, label) {
  if (!retry) {
    failure.querySelector('p').textContent = text;
    const button = failure.querySelector('button');
    button.textContent = label;
    failure.hidden = false;
    sign.hidden = true;
    retry = new Promise((resolve) => button.addEventListener('click', () => {
      failure.hidden = true;
      sign.hidden = window.mygameFirstFrame !== undefined;
      retry = null;
      resolve();
    }, { once: true }));
  }
  return retry;
}
const COULD_NOT_LOAD = 'The game could not be loaded. Check the connection and try again.';

// A few quiet tries, then the message, as often as the player asks.
const QUIET_TRIES = 3;
async function download(file, counted = false) {
  for (let attempt = 1; ; ++attempt) {
    try {
      const bytes = await fetchOnce(file, counted, attempt > 1);
      keep(file.url, bytes);
      return bytes;
    } catch (e) {
      received.delete(file.url);
      showProgress();
      console.warn(`mygame: ${e.message}`);
      if (e.status === 404 && await newerPage()) return new Promise(() => {});
      if (attempt % QUIET_TRIES) {
        await sleep(300 * (attempt % QUIET_TRIES));
        continue;
      }
      await askToRetry(COULD_NOT_LOAD, 'Try again');
    }
  }
}

// What came is kept for the service worker, which serves the site offline.
function keep(url, bytes) {
  if (!('caches' in window)) return;
  caches.open(CACHE)
    .then((cache) => cache.put(url, new Response(bytes, { headers: { 'Content-Type': 'application/octet-stream' } })))
    .catch(() => {});
}

// --- The files: each pack's go into /assets, where the game reads them.
const arrived = new Set();  // groups in the file system
let gameRuns = false;  // the game knows which files are still to come
const fetching = new Set();
function install(group, bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const length = view.getUint32(4, true);
  const names = JSON.parse(new TextDecoder().decode(bytes.subarray(8, 8 + length)));
  let at = 8 + length;
  for (const [name, size] of names) {
    const file = `/assets/${name}`;
    Module.FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
    Module.FS.writeFile(file, bytes.subarray(at, at + size));
    at += size;
  }
  arrived.add(group);
  window.mygameArrived = arrived.size;
  // The game may be waiting for these to make a scene.
  if (gameRuns) for (const name of BUILD.files[group]) Module.ccall('mygame_arrived', null, ['string'], [name]);
}
async function fetchGroup(group) {
  fetching.add(group);
  return [group, await download(packs[group], !window.mygameFirstFrame)];
}

// After the first frame the rest comes one pack at a time: first what the
// running scene and the ones that may follow it open, then play order.
let wanted = [];
function sceneStarted(name) {
  const want = new Set(BUILD.needs[name] ?? []);
  for (const next of BUILD.next[name] ?? []) for (const g of BUILD.needs[next] ?? []) want.add(g);
  wanted = [...want].sort((a, b) => a - b);
}
async function fetchRest() {
  for (;;) {
    const group = [...wanted, ...packs.keys()].find((g) => packs[g] && !fetching.has(g));
    if (group === undefined) break;
    const [, bytes] = await fetchGroup(group);
    install(group, bytes);
  }
  window.mygameComplete = true;
}

// --- Updates: a new version that is ready is taken before anything starts.
async function takeUpdate() {
  if (!('serviceWorker' in navigator) || !navigator.serviceWorker.controller) return false;
  const registration = await navigator.serviceWorker.getRegistration();
  if (!registration?.waiting) return false;
  // A worker that does not take over is not asked again at once (no loop).
  if (Date.now() - Number(sessionStorage.getItem('mygame-update-asked')) < 60000) return false;
  sessionStorage.setItem('mygame-update-asked', String(Date.now()));
  const taken = new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
  registration.waiting.postMessage('take-over');
  await Promise.race([taken, sleep(3000)]);
  location.reload();
  return true;
}
function keepOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  // Each start asks the server for a newer version (a registration known
  // already is not looked at again by register()).
  const known = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
    .then((registration) => known && registration.update())
    .catch((e) => console.warn(`mygame: no offline copy: ${e.message}`));
  // The worker brings this density's files along when it installs an update.
  if ('caches' in window) {
    caches.open(CACHE).then((cache) => cache.put('.mygame-density', new Response(String(density)))).catch(() => {});
  }
}

// --- The game.
function stopped() {
  askToRetry('The game stopped. Reload the page to play again.', 'Reload').then(() => location.reload());
}
var Module = {
  arguments: args,
  canvas,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  instantiateWasm(imports, done) {
    program.wasm.then((bytes) => WebAssembly.instantiate(bytes, imports)).then((r) => done(r.instance), stopped);
    return {};
  },
  preRun: [() => {
    Module.addRunDependency('mygame-first-files');
    program.first.then((list) => {
      for (const [group, bytes] of list) install(group, bytes);
      Module.removeRunDependency('mygame-first-files');
    });
  }],
  // Before main: the game learns which files it may ask for before they are there.
  onRuntimeInitialized() {
    Module.ccall('mygame_page_density', null, ['number'], [density]);
    packs.forEach((pack, group) => {
      if (!pack || arrived.has(group)) return;
      for (const name of BUILD.files[group]) Module.ccall('mygame_coming', null, ['string'], [name]);
    });
    gameRuns = true;
  },
  onAbort: stopped,
  stopped,
  // A scene waits for its files: the small sign shows over the running one.
  waiting(on) {
    bar.style.width = '';
    sign.classList.toggle('waiting', !!on);
    sign.hidden = !on;
  },
  notStarted: () => askToRetry('The game could not start.', 'Reload').then(() => location.reload()),
  firstFrame() {
    if (window.mygameFirstFrame !== undefined) return;
    window.mygameFirstFrame = performance.now();
    sign.hidden = true;
    keepOffline();
    fetchRest();
  },
  sceneStarted,
};
window.mygameVersion = BUILD.version;
window.mygameDensity = density;

const program = {};
async function begin() {
  if (await takeUpdate()) return;
  const first = BUILD.needs[start].filter((g) => packs[g]);
  barTotal = [BUILD.program.js, BUILD.program.wasm, ...first.map((g) => packs[g])].reduce((n, f) => n + f.size, 0);
  program.wasm = download(BUILD.program.wasm, true);
  program.first = Promise.all(first.map(fetchGroup));
  const js = await download(BUILD.program.js, true);
  const script = document.createElement('script');
  script.textContent = new TextDecoder().decode(js);
  document.body.appendChild(script);
}

// --- What only the page sees.
// Sound may start with a gesture that counts as one for the browser (a
// touch's end, a click, a key): each tries until it runs.
const audioContext = () => Module.SDL2?.audioContext;
function startSound() {
  const context = audioContext();
  if (context && context.state === 'suspended' && !document.hidden) context.resume().catch(() => {});
}
for (const type of ['touchend', 'pointerup', 'mousedown', 'click', 'keydown']) {
  window.addEventListener(type, startSound, { capture: true, passive: true });
}
// Hidden, the page gets no frames: the game is told at once, and the sound
// stops with it.
document.addEventListener('visibilitychange', () => {
  const hidden = document.visibilityState === 'hidden';
  Module._mygame_set_hidden?.(hidden ? 1 : 0);
  if (hidden) audioContext()?.suspend().catch(() => {});
  else startSound();
});
// The game hears a cancelled touch from the page alone: SDL would take it
// for an end.
window.addEventListener('touchcancel', (e) => {
  e.stopPropagation();
  for (const touch of e.changedTouches) Module._mygame_touch_cancelled?.(touch.identifier);
}, { capture: true });
// A lost context comes back when asked for; one that does not within a few
// seconds leaves nothing to draw with.
let lost = null;
canvas.addEventListener('webglcontextlost', (e) => {
  e.preventDefault();
  lost = setTimeout(stopped, 5000);
});
canvas.addEventListener('webglcontextrestored', () => {
  clearTimeout(lost);
  Module._mygame_context_restored?.();
});
// Keys go to the game; the page has nothing else to focus.
canvas.focus();
begin();
