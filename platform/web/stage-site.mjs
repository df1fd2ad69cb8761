// Writes the static site from the program, the assets and what the game
// opens (site-files.mjs):
//
//   index.html                 the page, with the build's list of files
//   game.HASH.js, .wasm        the program
//   data/GROUP.HASH.pack       per group of site-files.json and density, the
//                              files it opens (each picture at that density,
//                              or the next lower one there is)
//   manifest.webmanifest, icons, sw.js
//
// Every name but the page's, the manifest's, the icons' and the worker's
// carries a hash of its content: a file that did not change keeps its name
// (an update fetches only what changed) and no cache can pair an old file
// with a new one. The version is a hash of all of it, so an unchanged build
// keeps its version.
//
//   node stage-site.mjs CONFIG.json [--assets DIR] [--out DIR]
//
// CONFIG (written by Site.cmake): assets, files (site-files.json), js, wasm,
// page (shell.html), script (page.js), worker (sw.js.in), manifest
// (manifest.webmanifest.in), icons (a folder of icon-192.png, icon-512.png
// and icon-maskable-512.png, or ""), out.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const argv = process.argv.slice(2);
if (!argv[0]) {
  console.error('usage: node stage-site.mjs CONFIG.json [--assets DIR] [--out DIR]');
  process.exit(2);
}
const config = JSON.parse(fs.readFileSync(argv[0], 'utf8'));
for (let i = 1; i + 1 < argv.length; i += 2) config[argv[i].replace(/^--/, '')] = argv[i + 1];

const MAX_DENSITY = 3;  // the engine's: NAME.png, NAME@2x.png, NAME@3x.png
const hash = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 16);
const read = (file) => fs.readFileSync(file);
const exists = (file) => fs.statSync(file, { throwIfNoEntry: false })?.isFile() ?? false;

// NAME.png at density 1, NAME@2x.png at 2 (as the engine names them).
function densityName(file, density) {
  if (density <= 1) return file;
  const dot = file.lastIndexOf('.');
  const stem = dot < 0 || file.indexOf('/', dot) >= 0 ? file.length : dot;
  return `${file.slice(0, stem)}@${density}x${file.slice(stem)}`;
}

// The file the game reads for `file` at `density`: the densest one there is
// up to it, as the engine falls back.
function atDensity(file, density) {
  for (let d = density; d > 1; --d) {
    const dense = densityName(file, d);
    if (exists(path.join(config.assets, dense))) return dense;
  }
  return file;
}

// A pack: "MGPK", the header's length (32 bits, little-endian), the header
// (JSON: [[NAME, BYTES], ...]) and the files one after the other.
function pack(names) {
  const bodies = names.map((n) => read(path.join(config.assets, n)));
  const header = Buffer.from(JSON.stringify(names.map((n, i) => [n, bodies[i].length])));
  const head = Buffer.alloc(8);
  head.write('MGPK', 0, 'latin1');
  head.writeUInt32LE(header.length, 4);
  return Buffer.concat([head, header, ...bodies]);
}

const out = config.out;
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(path.join(out, 'data'), { recursive: true });
const written = [];  // every file so far, with its content's hash
function write(name, bytes) {
  fs.writeFileSync(path.join(out, name), bytes);
  const entry = { url: name, size: bytes.length, hash: hash(bytes) };
  written.push(entry);
  return entry;
}
function writeHashed(dir, stem, ext, bytes) {
  return write(`${dir}${stem}.${hash(bytes)}${ext}`, bytes);
}

const files = JSON.parse(fs.readFileSync(config.files, 'utf8'));
const densities = [1];
for (let d = 2; d <= MAX_DENSITY; ++d) {
  if (files.groups.some((g) => g.files.some((f) => exists(path.join(config.assets, densityName(f, d)))))) {
    densities.push(d);
  }
}
const packs = {};
const seen = new Map();  // a pack's hash -> its entry: a group with no pictures is one pack for every density
for (const d of densities) {
  packs[d] = files.groups.map((g) => {
    if (!g.files.length) return null;
    const bytes = pack(g.files.map((f) => (f.endsWith('.png') ? atDensity(f, d) : f)));
    const h = hash(bytes);
    if (!seen.has(h)) seen.set(h, writeHashed('data/', g.name, '.pack', bytes));
    return seen.get(h);
  });
}

const program = {
  js: writeHashed('', 'game', '.js', read(config.js)),
  wasm: writeHashed('', 'game', '.wasm', read(config.wasm)),
};

// The icons: the desktop's, drawn at the sizes an installed web app asks
// for, one of them maskable; from prebuilt assets alone, a picture of the
// game's as it is.
const icons = [];
if (config.icons) {
  for (const [file, size, purpose] of [['icon-192.png', 192, 'any'], ['icon-512.png', 512, 'any'],
    ['icon-maskable-512.png', 512, 'maskable']]) {
    write(file, read(path.join(config.icons, file)));
    icons.push({ src: file, sizes: `${size}x${size}`, type: 'image/png', purpose });
  }
} else {
  const picture = read(path.join(config.assets, 'L3_s_01.png'));
  write('icon.png', picture);
  icons.push({ src: 'icon.png', sizes: `${picture.readUInt32BE(16)}x${picture.readUInt32BE(20)}`,
    type: 'image/png', purpose: 'any' });
}
const manifest = fs.readFileSync(config.manifest, 'utf8').replace('"@ICONS@"', JSON.stringify(icons));
write('manifest.webmanifest', Buffer.from(manifest));

const version = hash(Buffer.concat([Buffer.from(JSON.stringify([written, files.needs, files.next])),
  read(config.page), read(config.script), read(config.worker)]));
const build = {
  version,
  program,
  densities,
  groups: files.groups.map((g) => g.name),
  // Each group's files by the names the game asks for them (a picture by its 1x name).
  files: files.groups.map((g) => g.files),
  start: files.groups[1]?.name,
  needs: files.needs,
  next: files.next,
  packs,
};
// "</" would end the page's script early; JSON allows it escaped.
const page = fs.readFileSync(config.page, 'utf8')
  .replaceAll('@VERSION@', version)
  .replaceAll('@ICON@', icons[0].src)
  .replace('@BUILD@', () => JSON.stringify(build).replace(/<\//g, '<\\/'))
  .replace('@SCRIPT@', () => fs.readFileSync(config.script, 'utf8'));
write('index.html', Buffer.from(page));

const worker = fs.readFileSync(config.worker, 'utf8')
  .replace('@VERSION@', version)
  .replace('@CORE@', () => JSON.stringify(['./', 'index.html', program.js.url, program.wasm.url, 'manifest.webmanifest',
    ...icons.map((i) => i.src)]))
  .replace('@PACKS@', () => JSON.stringify(Object.fromEntries(densities.map((d) =>
    [d, packs[d].filter(Boolean).map((p) => ({ url: p.url, size: p.size }))]))));
fs.writeFileSync(path.join(out, 'sw.js'), worker);

const first = (d) => [program.js, program.wasm, ...files.needs[build.start].map((g) => packs[d][g]).filter(Boolean)]
  .reduce((n, f) => n + f.size, 0);
console.log(`stage-site: version ${version}; before the title: ` +
  densities.map((d) => `${(first(d) / 1e6).toFixed(2)} MB at ${d}x`).join(', ') +
  `; the program ${((program.js.size + program.wasm.size) / 1e6).toFixed(2)} MB`);
fs.writeFileSync(`${out}.staged`, version + '\n');
