// The browser build's figures for docs/benchmark.md: what a player
// downloads, how soon the game starts, and the CPU time of all of
// chromium's processes over a stretch of the main menu with its music and
// of a Scud practice mission in play (a shot twice a second), as
// tools/bench/game.sh measures the native window.
//
//   node tools/web/bench.mjs SITE [seconds] [?query]   (default 20 s)
//   node tools/web/bench.mjs --floor [seconds]
//
// --floor measures the same way a page with no game in it (floor.html): the
// picture and the sound the game's page makes, at the browser's own cost.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { pageHands, serveFolder, sleep, startChromium } from './devtools.mjs';

const floorRun = process.argv[2] === '--floor';
let site = path.resolve(process.argv[2] || 'build-web/site');
if (floorRun) {
  site = fs.mkdtempSync(path.join(os.tmpdir(), 'torvane-floor-'));
  fs.copyFileSync(new URL('floor.html', import.meta.url), path.join(site, 'index.html'));
}
const seconds = Number(process.argv[3] || 20);
const query = process.argv[4] || '';  // e.g. ?sound=none
// BENCH_PROFILE=N prints the N functions of the page's main thread that
// took the most time in the mission (DevTools' sampling profiler);
// BENCH_SHOTS=DIR keeps a shot of the page from each stretch.
const profileTop = Number(process.env.BENCH_PROFILE || 0);
const shots = process.env.BENCH_SHOTS || '';

let total = 0, totalGz = 0;
for (const f of fs.readdirSync(site).sort()) {
  const data = fs.readFileSync(path.join(site, f));
  const gz = zlib.gzipSync(data, { level: 9 }).length;
  total += data.length;
  totalGz += gz;
  console.log(`${f.padEnd(14)} ${(data.length / 1024).toFixed(0).padStart(6)} KiB, gzipped ${(gz / 1024).toFixed(0).padStart(5)} KiB`);
}
console.log(`${'all'.padEnd(14)} ${(total / 1024).toFixed(0).padStart(6)} KiB, gzipped ${(totalGz / 1024).toFixed(0).padStart(5)} KiB`);

const server = await serveFolder(site);
const browser = await startChromium();
const { cdp } = browser;
const { evaluate, waitFor, click, key, movePointer } = pageHands(cdp);
await cdp.send('Page.enable');

// Every process chromium started, and their CPU time in clock ticks.
const hz = 100;
function tree(pid) {
  const all = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d));
  const parent = new Map();
  for (const p of all) {
    try {
      const stat = fs.readFileSync(`/proc/${p}/stat`, 'utf8');
      parent.set(p, stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    } catch (e) { /* gone */ }
  }
  const mine = new Set([String(pid)]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [p, pp] of parent) if (mine.has(pp) && !mine.has(p)) { mine.add(p); grew = true; }
  }
  return [...mine];
}
// By kind of process (--type= of its command line; the browser has none).
function cpuTicks() {
  const byKind = new Map();
  for (const p of tree(browser.pid)) {
    try {
      const f = fs.readFileSync(`/proc/${p}/stat`, 'utf8').slice(0).split(') ')[1].split(' ');
      const cmd = fs.readFileSync(`/proc/${p}/cmdline`, 'utf8');
      const m = /--type=([a-z-]+)/.exec(cmd);
      const sub = /--utility-sub-type=([A-Za-z_.]+)/.exec(cmd);
      const kind = m ? (sub ? sub[1].split('.').pop() : m[1]) : 'browser';
      byKind.set(kind, (byKind.get(kind) || 0) + Number(f[11]) + Number(f[12]));
    } catch (e) { /* gone */ }
  }
  return byKind;
}
async function measure(what, profile) {
  if (profile) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 500 });
    await cdp.send('Profiler.start');
  }
  const t0 = cpuTicks();
  await sleep(seconds * 1000);
  const t1 = cpuTicks();
  if (shots) {
    const shot = await cdp.send('Page.captureScreenshot', { format: 'png' });
    fs.mkdirSync(shots, { recursive: true });
    fs.writeFileSync(path.join(shots, what.replace(/[^a-z]+/gi, '-').replace(/-$/, '') + '.png'),
                     Buffer.from(shot.data, 'base64'));
  }
  if (profile) printProfile((await cdp.send('Profiler.stop')).profile);
  let all = 0;
  const parts = [];
  for (const [kind, t] of t1) {
    const used = (t - (t0.get(kind) || 0)) / hz / seconds;
    all += used;
    if (used > 0) parts.push(`${kind} ${(100 * used).toFixed(1)}`);
  }
  console.log(`${what.padEnd(28)} page ${(100 * all).toFixed(1).padStart(5)} % of one core (all of chromium: ${parts.join(', ')})`);
}

// Self time by function, the idle and the program's own root left out.
function printProfile(profile) {
  const self = new Map();
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const dt = profile.timeDeltas;
  let total = 0;
  profile.samples.forEach((id, i) => {
    const n = byId.get(id);
    const f = n.callFrame;
    const name = `${f.functionName || '(anonymous)'} ${f.url ? path.basename(f.url) : ''}`.trim();
    self.set(name, (self.get(name) || 0) + (dt[i + 1] || 0));
    total += dt[i + 1] || 0;
  });
  const busy = [...self].filter(([n]) => n !== '(idle)' && n !== '(program)');
  const busyTotal = busy.reduce((a, [, t]) => a + t, 0);
  console.log(`  main thread busy in scripts and the engine: ${(100 * busyTotal / total).toFixed(1)} % ` +
              `(program ${(100 * (self.get('(program)') || 0) / total).toFixed(1)} %)`);
  for (const [name, t] of busy.sort((a, b) => b[1] - a[1]).slice(0, profileTop))
    console.log(`  ${(100 * t / total).toFixed(2).padStart(6)} %  ${name}`);
}

if (floorRun) {
  for (const [what, q] of [['floor: picture and sound:', ''], ['floor: picture alone:', '?sound=0'],
                           ['floor: sound alone:', '?picture=0&pad=0'],
                           ['floor: picture and sound, no pad:', '?pad=0']]) {
    await cdp.send('Page.navigate', { url: server.url + q });
    await waitFor("window.floor && floor.state === 'ready'", 20000, 'the floor page');
    await cdp.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: 200, y: 200, button: 'left', buttons: 1, clickCount: 1 });
    await cdp.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: 200, y: 200, button: 'left', buttons: 0, clickCount: 1 });
    await sleep(3000);
    await measure(what);
  }
  await browser.close();
  server.close();
  fs.rmSync(site, { recursive: true, force: true });
  process.exit(0);
}

async function start() {
  let t0 = Date.now();
  await cdp.send('Page.navigate', { url: server.url + query });
  await waitFor("window.torvane && torvane.state === 'ready'", 60000, 'the page');
  const ready = Date.now() - t0;
  await click(160, 100);
  t0 = Date.now();
  await waitFor("torvane.state === 'running' && torvane.screen() && " +
                "torvane.screen().rgb.some((v) => v !== 0)", 20000, 'the first picture');
  return [ready, Date.now() - t0];
}

const [firstReady, firstShown] = await start();
console.log(`first visit: page ready in ${firstReady} ms, first screen ${firstShown} ms after the click`);
for (const k of ['n', 'Enter', 'Enter']) {
  await sleep(800);
  await key(k);
}
await sleep(1000);
const [ready, shown] = await start();
console.log(`next visit: page ready in ${ready} ms, the title ${shown} ms after the click`);
for (const pause of [1500, 1500, 2500]) {
  await click(160, 150);
  await sleep(pause);
}
await movePointer(150, 110);
await measure('main menu, music playing:');
await click(160, 64);
await sleep(3000);
await click(105, 161);
await sleep(4000);
await movePointer(200, 60);
// As tools/bench/game.sh plays it: a Patriot twice a second across the
// whole sky, so that the town lasts.
let shooting = true;
(async () => {
  while (shooting) {
    for (const x of [40, 200, 120, 280, 80, 240, 160]) {
      await sleep(270);  // and the click's own 230 ms
      if (shooting) await click(x, 60);
    }
  }
})();
await sleep(4000);
await measure('Scud mission in play:', profileTop > 0);
shooting = false;
await browser.close();
server.close();
process.exit(0);
