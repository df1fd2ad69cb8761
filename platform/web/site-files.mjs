// What the game opens, scene by scene in play order. The browser build's
// headless runner plays the whole game, each scene alone from the start of
// its routes (ROUTES/SCENE.steps, ROUTES/SCENE-*.steps: a picture a scene
// finds cached from the one before is not opened again, so only a scene that
// starts the run opens all it needs) and the other end-to-end scripts, with
// every file it opens logged (open-log.cjs). What opens while a scene is
// being made, or while it runs, and the sounds it plays belong to that scene,
// and each file to the first scene, in the whole game's order, that asks for
// it in any run. Scenes the whole game never shows (the engine's own demo)
// are not the game's. The site ships these files and nothing else.
//
//   node site-files.mjs RUNNER ASSETS OUT.json ROUTES WHOLE_GAME_SCRIPT [SCRIPT...]
//
// OUT.json: { groups: [{ name, files }], needs: { SCENE: [group...] },
// next: { SCENE: [SCENE...] }, unread: [...] }. Group 0, "launch", holds what
// the launch asks for before any scene (the music); the others follow the
// whole game's scenes in the order they first run. needs names the groups
// whose files a scene asks for, next the scenes that followed it in the whole
// game.
// The runs are as many at once as MYGAME_JOBS says (default: up to 4).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const [runner, assetDir, outFile, routes, orderScript, ...others] = process.argv.slice(2);
if (!orderScript) {
  console.error('usage: node site-files.mjs RUNNER ASSETS OUT.json ROUTES WHOLE_GAME_SCRIPT [SCRIPT...]');
  process.exit(2);
}
const assets = path.resolve(assetDir);
const hook = path.join(path.dirname(fileURLToPath(import.meta.url)), 'open-log.cjs');
const jobs = Number(process.env.MYGAME_JOBS) || Math.min(4, os.availableParallelism());
const LAUNCH = 'launch';

// A script's extra arguments: its "#!" lines before the first command.
function extraArgs(script) {
  const args = [];
  for (const line of fs.readFileSync(script, 'utf8').split('\n')) {
    const text = line.trim();
    if (!text) continue;
    if (text.startsWith('#!')) args.push(...text.slice(2).trim().split(/\s+/).filter(Boolean));
    else if (!text.startsWith('#')) break;
  }
  return args;
}

function run({ script, args: extra }, shots) {
  const args = ['--require', hook, runner, '--headless', '--script', script, '--trace', '--assets', assets,
    '--shots', shots, ...extra];
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    const out = [], err = [];
    child.stdout.on('data', (d) => out.push(d));
    child.stderr.on('data', (d) => err.push(d));
    child.on('error', reject);
    child.on('close', (status) => {
      if (status === 0) return resolve(Buffer.concat(out).toString());
      reject(new Error(`${script}: the runner exited with status ${status}\n` +
        Buffer.concat(err).toString().slice(-2000)));
    });
  });
}

// The asset a logged path names, by its 1x name; null for anything else.
function assetName(file) {
  const rel = path.relative(assets, path.resolve(file));
  if (!rel || rel.startsWith('..') || path.isAbsolute(rel)) return null;
  if (!fs.statSync(path.join(assets, rel), { throwIfNoEntry: false })?.isFile()) return null;
  return rel.split(path.sep).join('/').replace(/@[0-9]+x(\.[^./]*)$/, '$1');
}

// The (scene, file) pairs of one run, in the order the game asked for them,
// and the scenes in the order they ran.
function attribute(output) {
  const pairs = [], scenes = [];
  let scene = null;  // the running scene (during a fade, the incoming one)
  let block = [];    // files opened since the last trace line
  const give = (files, to) => {
    for (const f of files) pairs.push([to, f]);
  };
  for (const line of output.split('\n')) {
    if (line.startsWith('\0open ')) {
      const name = assetName(line.slice(6));
      if (name) block.push(name);
      continue;
    }
    const m = line.match(/^[0-9]+\.[0-9]+ (\S+) ?(.*)$/);
    if (!m) continue;
    const [, kind, rest] = m;
    // A scene is made, then asked for: what opened just before its replace
    // is its own. What opens before the first scene runs is that scene's.
    if (kind === 'replace') {
      give(block, rest.split(' ')[0]);
      block = [];
    } else if (kind === 'scene') {
      give(block, rest);
      block = [];
      scene = rest;
      scenes.push(rest);
    } else if (scene !== null) {
      give(block, scene);
      block = [];
    }
    // The music starts with the launch; an effect before the first scene
    // runs is that scene's, played as it is made.
    if (kind === 'music') give([rest], scene ?? LAUNCH);
    if (kind === 'sound') {
      const name = rest.replace(/ loop=.*$/, '');
      if (scene === null) block.push(name);
      else give([name], scene);
    }
  }
  give(block, scene ?? LAUNCH);
  return { pairs, scenes };
}

// Runs: { script, args }.
async function runAll(scripts) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'mygame-site-files-'));
  const results = new Array(scripts.length);
  let next = 0;
  try {
    await Promise.all(Array.from({ length: Math.min(jobs, scripts.length) }, async () => {
      while (next < scripts.length) {
        const i = next++;
        results[i] = attribute(await run(scripts[i], path.join(work, String(i))));
      }
    }));
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
  return results;
}

const script = (file) => ({ script: file, args: extraArgs(file) });
const [whole] = await runAll([script(orderScript)]);
const alone = [];
for (const scene of new Set(whole.scenes)) {
  for (const route of fs.readdirSync(routes).filter((f) => f === `${scene}.steps` || f.startsWith(`${scene}-`))) {
    alone.push({ script: path.join(routes, route), args: ['--scene', scene] });
  }
}
const rest = await runAll([...alone, ...others.map(script)]);
const groups = [{ name: LAUNCH, files: [] }];
const groupOf = new Map([[LAUNCH, 0]]);
const next = new Map();  // scene -> the scenes that came right after it
whole.scenes.forEach((scene, i) => {
  if (!groupOf.has(scene)) {
    groupOf.set(scene, groups.length);
    groups.push({ name: scene, files: [] });
    next.set(scene, new Set());
  }
  if (i + 1 < whole.scenes.length) next.get(scene).add(whole.scenes[i + 1]);
});
// Each file goes to the first scene in play order that asks for it in any run
// (the popup's pictures to level 1, whose popup only a test opens).
const all = [whole, ...rest].flatMap((r) => r.pairs).filter(([scene]) => groupOf.has(scene));
const placed = new Map();  // file -> group
for (const [scene, file] of all) placed.set(file, Math.min(placed.get(file) ?? Infinity, groupOf.get(scene)));
const listed = new Set();
for (const [, file] of all) {
  if (listed.has(file)) continue;
  listed.add(file);
  groups[placed.get(file)].files.push(file);
}
const needs = new Map();  // scene -> groups
for (const [scene, file] of all) {
  if (!needs.has(scene)) needs.set(scene, new Set([0]));
  needs.get(scene).add(placed.get(file));
}
const unread = fs.readdirSync(assets, { recursive: true })
  .map((f) => f.split(path.sep).join('/'))
  .filter((f) => !/(^|\/)\./.test(f) && !/@[0-9]+x\.[^./]*$/.test(f) && fs.statSync(path.join(assets, f)).isFile())
  .filter((f) => !placed.has(f))
  .sort();
fs.writeFileSync(outFile, JSON.stringify({
  groups,
  needs: Object.fromEntries([...needs].map(([scene, set]) => [scene, [...set].sort((a, b) => a - b)])),
  next: Object.fromEntries([...next].map(([scene, set]) => [scene, [...set]])),
  unread,
}, null, 1) + '\n');
console.log(`site-files: ${placed.size} files in ${groups.length} groups; nothing opens ${unread.length}: ` +
  unread.join(', '));
