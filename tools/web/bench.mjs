// The browser build's figures for docs/benchmark.md: what a player
// downloads, how soon the game starts, and the CPU time of all of
// chromium's processes over a stretch of the main menu with its music and
// of a Scud practice mission in play (a shot every two seconds), as
// tools/bench/game.sh measures the native window.
//
//   node tools/web/bench.mjs SITE [seconds] [?query]   (default 20 s)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { pageHands, serveFolder, sleep, startChromium } from './devtools.mjs';

const site = path.resolve(process.argv[2] || 'build-web/site');
const seconds = Number(process.argv[3] || 20);
const query = process.argv[4] || '';  // e.g. ?sound=none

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
function cpuTicks() {
  let t = 0;
  for (const p of tree(browser.pid)) {
    try {
      const f = fs.readFileSync(`/proc/${p}/stat`, 'utf8').slice(0).split(') ')[1].split(' ');
      t += Number(f[11]) + Number(f[12]);
    } catch (e) { /* gone */ }
  }
  return t;
}
async function measure(what) {
  const t0 = cpuTicks();
  await sleep(seconds * 1000);
  const used = (cpuTicks() - t0) / hz / seconds;
  console.log(`${what.padEnd(28)} page ${(100 * used).toFixed(1).padStart(5)} % of one core (all of chromium)`);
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
let shooting = true;
(async () => { while (shooting) { await sleep(2000); if (shooting) await click(200, 60); } })();
await sleep(4000);
await measure('Scud mission in play:');
shooting = false;
await browser.close();
server.close();
process.exit(0);
