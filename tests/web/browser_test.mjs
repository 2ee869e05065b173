// The browser build played in Debian's chromium, headless, driven over the
// DevTools protocol in real time: the first start's questions, the title,
// the menus, a practice mission of each kind at the game's speed, the
// screenshot button, the player's files found again after a reload, a
// campaign mission won and saved and the saved game resumed after a reload
// with a game controller, the sound kept up while a mission plays, and the
// end of the game; each screen that has a native counterpart compared with
// the native headless shot pixel for pixel, and not one error on the console.
//
// node browser_test.mjs SITE REFERENCE OUT
//   SITE       the folder tools/web/build.sh made
//   REFERENCE  the native shots of the same screens (run.sh takes them)
//   OUT        where a failing step leaves the page's screen as a PNG
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

import { pageHands, serveFolder, sleep, startChromium } from '../../tools/web/devtools.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

const [site, reference, out] = process.argv.slice(2).map((a) => a && path.resolve(a));
if (!site || !reference || !out) {
  console.error('usage: browser_test.mjs SITE REFERENCE OUT');
  process.exit(2);
}
const started = Date.now();
const log = (text) => console.log(`[${((Date.now() - started) / 1000).toFixed(1)} s] ${text}`);
let failures = 0;
function check(ok, what) {
  if (ok) {
    log(`ok: ${what}`);
  } else {
    failures++;
    log(`FAILED: ${what}`);
  }
  return ok;
}

// ---- PNG, as the native shots write it and as the page downloads it ----
function readPng(file) {
  const data = fs.readFileSync(file);
  let pos = 8, width = 0, height = 0, colourType = 0;
  const idat = [];
  while (pos < data.length) {
    const len = data.readUInt32BE(pos);
    const type = data.toString('latin1', pos + 4, pos + 8);
    const body = data.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colourType = body[9];
      if (body[8] !== 8 || (colourType !== 2 && colourType !== 6)) {
        throw new Error(`${file}: only 8-bit RGB or RGBA is read here`);
      }
    }
    if (type === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const bpp = colourType === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * bpp;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? pixels[y * stride + i - bpp] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const c = i >= bpp && y > 0 ? pixels[(y - 1) * stride + i - bpp] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + i] = v & 255;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; i++) pixels.copy(rgb, i * 3, i * bpp, i * bpp + 3);
  return { width, height, rgb };
}

function writePng(file, width, height, rgb) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => {
    let c = 0xffffffff;
    for (const b of buf) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, tail]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8;
  ihdr[9] = 2;
  const raw = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y++) {
    Buffer.from(rgb.buffer, rgb.byteOffset + y * width * 3, width * 3).copy(raw, y * (width * 3 + 1) + 1);
  }
  fs.writeFileSync(file, Buffer.concat([
    Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]));
}

// ---- The page in chromium ----
const server = await serveFolder(site);
const url = server.url;
const browser = await startChromium();
const { cdp, downloads } = browser;
async function cleanUp() {
  await browser.close();
  server.close();
}
const { evaluate, waitFor, canvasBox, movePointer, click, key } = pageHands(cdp);

const consoleErrors = [];
const consoleLog = fs.createWriteStream(path.join(out, 'console.log'));
cdp.on((method, p) => {
  if (method === 'Runtime.consoleAPICalled') {
    consoleLog.write(`${p.type}: ${p.args.map((a) => a.value ?? a.description).join(' ')}\n`);
  } else if (method === 'Runtime.exceptionThrown') {
    const d = p.exceptionDetails;
    const stack = (d.stackTrace?.callFrames || []).map((f) => `  at ${f.functionName} ${f.url}:${f.lineNumber}`);
    consoleLog.write(`exception: ${d.exception?.description || d.text}\n${stack.join('\n')}\n`);
  }
  if (method === 'Runtime.consoleAPICalled' && (p.type === 'error' || p.type === 'assert')) {
    consoleErrors.push(p.args.map((a) => a.value ?? a.description).join(' '));
  } else if (method === 'Runtime.exceptionThrown') {
    consoleErrors.push(p.exceptionDetails.exception?.description || p.exceptionDetails.text);
  } else if (method === 'Log.entryAdded' && p.entry.level === 'error') {
    consoleErrors.push(p.entry.text + (p.entry.url ? ' ' + p.entry.url : ''));
  }
});
await cdp.send('Runtime.enable');
await cdp.send('Log.enable');
await cdp.send('Page.enable');
// A game controller and an ear on the sound, in every page from its start.
await cdp.send('Page.addScriptToEvaluateOnNewDocument',
               { source: fs.readFileSync(path.join(here, 'page_hands.js'), 'utf8') });

// ---- The game's screen and input ----
const digestOf = (rgb) => {
  let h = 0x811c9dc5;
  for (let i = 0; i < rgb.length; i++) h = Math.imul(h ^ rgb[i], 0x01000193);
  return `${rgb.length}:${(h >>> 0).toString(16)}`;
};
const pageDigest = `(() => { const s = torvane.screen(); if (!s) return ''; let h = 0x811c9dc5;
  for (let i = 0; i < s.rgb.length; i++) h = Math.imul(h ^ s.rgb[i], 0x01000193);
  return s.rgb.length + ':' + (h >>> 0).toString(16); })()`;

async function pageScreen() {
  const s = await evaluate('(() => { const s = torvane.screen(); return s && ' +
    '{ width: s.width, height: s.height, mode: s.mode, rgb: Array.from(s.rgb) }; })()');
  return s && { ...s, rgb: Buffer.from(s.rgb) };
}

// The machine's screen and what the browser window shows, for a look.
async function keepScreen(name) {
  const s = await pageScreen();
  if (s) writePng(path.join(out, `${name}.png`), s.width, s.height, s.rgb);
  const shot = await cdp.send('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(path.join(out, `${name}-window.png`), Buffer.from(shot.data, 'base64'));
}

// Waits until the page shows exactly the native shot NAME.
async function expectScreen(name, ms = 15000) {
  const ref = readPng(path.join(reference, `${name}.png`));
  const want = digestOf(ref.rgb);
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if ((await evaluate(pageDigest)) === want) return check(true, `the page shows ${name} as the native game does`);
    await sleep(100);
  }
  await keepScreen(`${name}-page`);
  return check(false, `the page shows ${name} as the native game does (see ${out}/${name}-page.png)`);
}

// What the browser shows in the canvas against the machine's picture: at
// the middle of every picture pixel whose neighbours share its colour (no
// smoothing there), the very colour.
async function canvasShowsScreen(what) {
  const box = await canvasBox();
  const shot = await cdp.send('Page.captureScreenshot', {
    format: 'png', clip: { x: box.x, y: box.y, width: box.w, height: box.h, scale: 1 } });
  const file = path.join(out, 'canvas.png');
  fs.writeFileSync(file, Buffer.from(shot.data, 'base64'));
  const seen = readPng(file);
  const s = await pageScreen();
  let compared = 0, wrong = 0;
  const at = (x, y) => s.rgb.readUIntBE((y * 320 + x) * 3, 3);
  for (let y = 1; y < 199; y += 3) {
    for (let x = 1; x < 319; x += 3) {
      const c = at(x, y);
      if ([[-1, 0], [1, 0], [0, -1], [0, 1]].some(([dx, dy]) => at(x + dx, y + dy) !== c)) continue;
      const cx = Math.floor((x + 0.5) * seen.width / 320), cy = Math.floor((y + 0.5) * seen.height / 200);
      compared++;
      if (seen.rgb.readUIntBE((cy * seen.width + cx) * 3, 3) !== c) wrong++;
    }
  }
  return check(compared > 1000 && wrong === 0,
               `${what}: the canvas shows the machine's picture (${wrong} of ${compared} pixels differ)`);
}

async function savedFile(dir, name) {
  return evaluate(`(() => { try { return Array.from(FS.readFile('${dir}/${name}')); } catch (e) { return null; } })()`);
}

// The file as IndexedDB holds it for the page's next visit.
async function storedFile(file) {
  return evaluate(`new Promise((resolve) => {
    const open = indexedDB.open('/home/web_user');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      try {
        const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('${file}');
        get.onsuccess = () => { db.close(); resolve(get.result ? Array.from(get.result.contents) : null); };
        get.onerror = () => { db.close(); resolve(null); };
      } catch (e) { db.close(); resolve(null); }
    };
  })`);
}

// A framed box of the game's panels (outlines 28, 26, 24, filled 22), as
// the score tally and its "Save Game?" box draw them.
const framedBox = (x1, y1, x2, y2) => `(at(${x1 - 3}, ${y1 - 3}) === 28 && at(${x1 - 2}, ${y1 - 2}) === 26 &&
  at(${x1 - 1}, ${y1 - 1}) === 24 && at(${x1}, ${y1}) === 22 && at(${x2 + 3}, ${y1 - 3}) === 28 &&
  at(${x1 - 3}, ${y2 + 3}) === 28 && at(${x2}, ${y2}) === 22)`;
const onFrame = (test) => `(() => { const s = torvane.screen(); if (!s) return false;
  const at = (x, y) => s.frame[y * 320 + x]; return ${test}; })()`;
// The tally of a mission won, of one lost (the taller box), or none yet.
const tallyShown = onFrame(`${framedBox(40, 60, 280, 144)} ? 'lost' : ${framedBox(40, 60, 280, 132)} ? 'won' : ''`);
const saveOffered = onFrame(framedBox(90, 150, 230, 160));

// Mission 2's snipers (the town of layout 3): the middle of each window's,
// the doorway's and the foxhole's place.
const sniperPlaces = [[186, 24], [236, 24], [286, 24], [186, 62], [236, 62], [286, 62], [227, 107], [71, 109]];

// One pull of the trigger: a shot where the sight is.
async function shoot(x, y) {
  await click(x, y, { settle: 20, hold: 40 });
  await sleep(30);
}

function writeWav(file, rate, pcm) {
  const head = Buffer.alloc(44);
  head.write('RIFF', 0, 'latin1');
  head.writeUInt32LE(36 + pcm.length, 4);
  head.write('WAVEfmt ', 8, 'latin1');
  head.writeUInt32LE(16, 16);
  head.writeUInt16LE(1, 20);
  head.writeUInt16LE(2, 22);
  head.writeUInt32LE(rate, 24);
  head.writeUInt32LE(rate * 4, 28);
  head.writeUInt16LE(4, 32);
  head.writeUInt16LE(16, 34);
  head.write('data', 36, 'latin1');
  head.writeUInt32LE(pcm.length, 40);
  fs.writeFileSync(file, Buffer.concat([head, pcm]));
}

// What the page gave the speakers while a mission played: every buffer in
// time, and a recording of it that sox finds loud enough and without a
// silent stretch (the mission's music and shots never rest 5 ms).
async function soundKeptUp(what, seconds) {
  const ear = await evaluate('({ buffers: testEar.buffers, behind: testEar.behind, frames: testEar.frames, ' +
                             'rate: testEar.sampleRate })');
  const buffer = ear.frames / ear.rate;
  check(ear.buffers * buffer >= seconds * 0.9 && ear.behind < buffer,
        `${what}: the sound is filled in time, ${ear.buffers} buffers in ${seconds.toFixed(1)} s, ` +
        `at worst ${(ear.behind * 1000).toFixed(1)} ms behind (a buffer is ${(buffer * 1000).toFixed(1)} ms)`);
  const rec = await evaluate('testEar.pcm()');
  const pcm = Buffer.from(rec.data, 'base64');
  const wav = path.join(out, 'mission-sound.wav');
  writeWav(wav, rec.rate, pcm);
  // sox prints its figures on stderr.
  const stat = spawnSync('sox', [wav, '-n', 'stat'], { encoding: 'utf8' }).stderr || '';
  const field = (name) => Number((new RegExp(`^${name}:\\s*(\\S+)`, 'm').exec(stat) || [])[1]);
  const length = field('Length \\(seconds\\)'), rms = field('RMS\\s+amplitude');
  let longest = 0, run = 0;
  for (let i = 0; i + 3 < pcm.length; i += 4) {
    run = Math.abs(pcm.readInt16LE(i)) <= 1 && Math.abs(pcm.readInt16LE(i + 2)) <= 1 ? run + 1 : 0;
    longest = Math.max(longest, run);
  }
  const gapMs = longest * 1000 / rec.rate;
  check(length >= 5 && rms > 0.01 && gapMs < 5,
        `${what}: the recorded sound (${wav}) is ${length} s long, RMS ${rms}, ` +
        `its longest silence ${gapMs.toFixed(1)} ms`);
  // Only for a look.
  spawnSync('sox', [wav, '-n', 'spectrogram', '-o', path.join(out, 'mission-sound.png')], { stdio: 'ignore' });
}

// The game controller in the page: button numbers of the standard layout.
const pad = { a: 0, start: 9, up: 12, down: 13 };
const padButton = async (b, down) => evaluate(`testPad.button(${b}, ${down})`);
async function padPress(b) {
  await padButton(b, true);
  await sleep(120);
  await padButton(b, false);
  await sleep(120);
}
// The main menu's item under the pointer, as it lights it (0: none).
const hoveredItem = `(() => { const p = torvane.screen().palette;
  for (let k = 1; k <= 7; k++) { const i = (127 + k) * 3; if (p[i] === 63 && p[i + 1] === 37 && p[i + 2] === 21) return k; }
  return 0; })()`;

// The stick pushed up or down until the pointer is over ITEM, the d-pad
// for the last pixels: the stick glides too fast to stop on a pixel.
async function padPointTo(item) {
  const end = Date.now() + 10000;
  let now = await evaluate(hoveredItem);
  if (now !== item) {
    await evaluate(`testPad.axis(1, ${now > item ? -0.45 : 0.45})`);
    while (Date.now() < end && (now = await evaluate(hoveredItem)) !== item) await sleep(20);
    await evaluate('testPad.axis(1, 0)');
    await sleep(300);
  }
  while (Date.now() < end && (now = await evaluate(hoveredItem)) !== item) {
    await padPress(now > item ? pad.up : pad.down);
  }
  return now === item;
}

async function openPage(what, navigate = true) {
  const t0 = Date.now();
  if (navigate) await cdp.send('Page.navigate', { url });
  await waitFor("window.torvane && torvane.state === 'ready'", 60000, `${what}: the page to load`);
  log(`${what}: ready to start in ${Date.now() - t0} ms`);
  check(await evaluate('!(Module.SDL2 && Module.SDL2.audioContext)'), `${what}: no audio before the click`);
  check(await evaluate("!document.getElementById('overlay').hidden && " +
                       "document.getElementById('overlay-text').textContent === 'Click to start'"),
        `${what}: the page waits for a click, over the title`);
  const box = await canvasBox();
  const { px, py } = { px: box.x + box.w / 2, py: box.y + box.h / 2 };
  await cdp.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: px, y: py, button: 'left', buttons: 1, clickCount: 1 });
  await cdp.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: px, y: py, button: 'left', buttons: 0, clickCount: 1 });
  await waitFor("torvane.state === 'running'", 5000, `${what}: the game to start on the click`);
}

async function toMainMenu() {
  await expectScreen('title');
  for (const pause of [1500, 1500, 2500]) {
    await click(160, 150);
    await sleep(pause);
  }
  await movePointer(160, 150);
  await expectScreen('menu');
}

// The clock ticks a second that the game saw, over a few seconds: 18.2
// when it keeps up, fewer when its frames run late.
async function ticksPerSecond(seconds) {
  await evaluate('torvane.countTicks()');
  const before = await evaluate('torvane.ticksSeen');
  await sleep(seconds * 1000);
  return ((await evaluate('torvane.ticksSeen')) - before) / seconds;
}

const practice = [
  { kind: 'Combat', x: 105, y: 87 },
  { kind: 'Tanks', x: 213, y: 87 },
  { kind: 'Scuds', x: 105, y: 161 },
  { kind: 'Tomahawk', x: 213, y: 161 },
];
const playerDir = '/home/web_user/.local/share/torvane';

try {
  // A fresh profile: the first start asks its questions.
  await openPage('first visit');
  await waitFor("Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running'",
                5000, 'audio to run after the click');
  check(true, 'audio runs after the click');
  // Each screen flushes the keys typed before it: answer it once it shows.
  await expectScreen('question-bloodless');
  await sleep(500);
  await key('n');
  await expectScreen('warning-sound');
  await sleep(500);
  await key('Enter');
  await expectScreen('warning-blaster');
  await sleep(500);
  await key('Enter');
  await toMainMenu();
  await canvasShowsScreen('the main menu');

  // The screenshot button downloads what the screen shows.
  await evaluate("document.getElementById('screenshot').click()");
  const end = Date.now() + 10000;
  let shot = null;
  while (!shot && Date.now() < end) {
    const done = fs.readdirSync(downloads).filter((f) => f.endsWith('.png'));
    if (done.length) shot = path.join(downloads, done[0]);
    else await sleep(100);
  }
  if (check(shot !== null, 'the screenshot button downloads a PNG')) {
    const png = readPng(shot);
    const ref = readPng(path.join(reference, 'menu.png'));
    check(png.width === 320 && png.height === 200 && png.rgb.equals(ref.rgb),
          'the downloaded screenshot is the menu, pixel for pixel');
  }

  // A practice mission of each kind, left through the pause box.
  for (const p of practice) {
    await click(160, 64);
    await sleep(2000);
    await movePointer(160, 64);
    await expectScreen('practice');
    await click(p.x, p.y);
    await sleep(2500);
    await click(160, 150);  // past the briefing
    await sleep(3000);
    const a = await evaluate(pageDigest);
    const fps = await ticksPerSecond(4);
    const b = await evaluate(pageDigest);
    check(a !== b && (await evaluate('torvane.screen().mode')) === 0x13,
          `practice ${p.kind}: the mission plays`);
    if (p.kind === 'Scuds') {
      await key('p');  // a still picture to look at
      await sleep(500);
      await canvasShowsScreen('the Scud mission, paused');
      await key('p');
      await sleep(300);
    }
    check(fps >= 17.5, `practice ${p.kind}: the game keeps up, ${fps.toFixed(1)} clock ticks a second`);
    await key('p');
    await sleep(500);
    await key('Esc');
    await sleep(3000);
    await movePointer(160, 150);
    await expectScreen('menu');
  }

  // The player's files: the Hall of Fame written at its first showing, a
  // setting changed in the settings menu and kept at the exit.
  await click(160, 120);  // HALL OF FAME
  await sleep(3000);
  const scores = await savedFile(playerDir, 'TRV.SCR');
  check(scores && scores.length === 330, "the Hall of Fame is written in the player's folder");
  await click(160, 150);
  await sleep(3000);
  await movePointer(160, 150);
  await expectScreen('menu');
  await click(160, 106);  // GAME SETTINGS
  await sleep(2500);
  // Corners of the boxes, clear of the pointer that clicks them.
  const extremeBox = 'torvane.screen().frame[145 * 320 + 115]';
  const normalBox = 'torvane.screen().frame[145 * 320 + 26]';
  const lit = await evaluate(normalBox);
  const unlit = await evaluate(extremeBox);
  await click(117, 146);  // EXTREME
  await sleep(800);
  check(lit !== unlit && (await evaluate(extremeBox)) === lit && (await evaluate(normalBox)) === unlit,
        'the settings menu lights EXTREME instead of NORMAL');
  await key('Esc');
  await sleep(2500);
  await movePointer(160, 150);
  await expectScreen('menu');
  await click(160, 134);  // EXIT TO DOS
  await waitFor("torvane.state === 'ended'", 15000, 'the game to end');
  check(await evaluate("torvane.exitCode === 0 && !document.getElementById('overlay').hidden && " +
                       "/ended/.test(document.getElementById('overlay-text').textContent) && " +
                       "!document.getElementById('overlay-button').hidden"),
        'after Exit to DOS the page says the game has ended and offers to start again');
  const saved = await savedFile(playerDir, 'TRV.SAV');
  check(saved && saved.length === 11 && saved[7] === 3, 'the exit keeps the difficulty in TRV.SAV');
  const configDir = '/home/web_user/.config/torvane';
  const config = await savedFile(configDir, 'torvane.cfg');
  check(config !== null, 'the platform settings file is in the home folder');

  // Start again: the new page finds the files in IndexedDB and asks nothing.
  await evaluate("document.getElementById('overlay-button').click()");
  await sleep(500);
  await waitFor("window.torvane && torvane.state === 'ready'", 60000, 'the page to load again');
  check(JSON.stringify(await savedFile(playerDir, 'TRV.SAV')) === JSON.stringify(saved),
        'after a reload TRV.SAV is as the game left it');
  check(JSON.stringify(await savedFile(playerDir, 'TRV.SCR')) === JSON.stringify(scores),
        'after a reload TRV.SCR holds the Hall of Fame');
  check(JSON.stringify(await savedFile(configDir, 'torvane.cfg')) === JSON.stringify(config),
        'after a reload the platform settings are there');
  await openPage('second visit', false);
  await toMainMenu();
  await click(160, 106);  // GAME SETTINGS
  await sleep(2500);
  check((await evaluate(extremeBox)) === lit && (await evaluate(normalBox)) === unlit,
        'after a reload the settings menu shows EXTREME');
  await key('Esc');
  await sleep(2500);

  // A campaign resumed from the first start's file: mission 2, a Combat
  // mission, won by a shot at every sniper's place in turn, then saved at
  // the tally. The sound is watched while it plays.
  await movePointer(160, 150);
  await expectScreen('menu');
  await click(160, 78);  // RESUME GAME
  await expectScreen('briefing-2');
  await click(160, 150);
  await sleep(1500);
  await evaluate('testEar.reset(), testEar.record(8)');
  const missionStart = Date.now();
  let shots = 0, tally = '';
  // Looked at before every shot: a second click on a tally that has
  // finished counting would answer "Save Game?" with no.
  while (!(tally = await evaluate(tallyShown)) && Date.now() - missionStart < 150000) {
    const [x, y] = sniperPlaces[shots++ % sniperPlaces.length];
    await shoot(x, y);
  }
  await soundKeptUp('the Combat mission', (Date.now() - missionStart) / 1000);
  if (!check(tally === 'won', `the Combat mission ends in a won tally (${shots} shots)`)) {
    throw new Error('no campaign to save');
  }
  await waitFor(saveOffered, 30000, 'the tally to offer "Save Game?"');
  check(true, 'the tally offers "Save Game?"');
  await key('y');
  await waitFor(`(() => { try { return FS.readFile('${playerDir}/TRV.SAV')[4] === 2; } catch (e) { return false; } })()`,
                10000, 'TRV.SAV to hold the game saved after mission 2');
  const campaign = await savedFile(playerDir, 'TRV.SAV');
  const score = campaign[0] | (campaign[1] << 8) | (campaign[2] << 16) | (campaign[3] << 24);
  check(score >= 4000 && campaign[7] === 3, `the game saved after mission 2 with a score of ${score}`);
  await expectScreen('briefing-3');  // the campaign goes on
  check(JSON.stringify(await storedFile(`${playerDir}/TRV.SAV`)) === JSON.stringify(campaign),
        'IndexedDB holds the saved game as the game wrote it');

  // The page reloaded at the next briefing: the saved game is there, and a
  // game controller resumes it.
  await cdp.send('Page.navigate', { url });
  await waitFor("window.torvane && torvane.state === 'ready'", 60000, 'the page to load a third time');
  check(JSON.stringify(await savedFile(playerDir, 'TRV.SAV')) === JSON.stringify(campaign),
        'after a reload TRV.SAV holds the saved game');
  await openPage('third visit', false);
  await toMainMenu();
  await evaluate('testPad.connect()');
  check(await padPointTo(3), "the controller's stick and d-pad bring the pointer to RESUME GAME");
  await padPress(pad.a);
  await expectScreen('briefing-3');  // the mission after the saved one
  await padPress(pad.start);
  await sleep(3000);
  const c = await evaluate(pageDigest);
  await sleep(1000);
  check(c !== (await evaluate(pageDigest)) && (await evaluate('torvane.screen().mode')) === 0x13,
        "the controller's Start begins mission 3, and it plays");

  // Alt-X from a mission's pause box ends the game as well.
  await key('p');
  await sleep(500);
  await key('x', 1);      // Alt-X
  await waitFor("torvane.state === 'ended'", 15000, 'the game to end on Alt-X');
  check(await evaluate('torvane.exitCode === 0'), 'Alt-X in the pause box ends the game');
} catch (e) {
  failures++;
  log(`FAILED: ${e.message}`);
  await keepScreen('last-page').catch(() => {});
}

check(consoleErrors.length === 0, `no error on the console${consoleErrors.length ? ': ' + consoleErrors.join(' | ') : ''}`);
log(failures ? `${failures} check(s) failed` : 'all checks passed');
await cleanUp();
process.exit(failures ? 1 : 0);
