// What the browser build's test and benchmark share: a static server for
// the built folder on 127.0.0.1, Debian's chromium headless with a fresh
// profile, its DevTools connection, and the player's hands on the page.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Serves SITE; resolves to { url, close }.
export async function serveFolder(site) {
  site = path.resolve(site);
  const types = {
    '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
    '.wasm': 'application/wasm', '.png': 'image/png', '.data': 'application/octet-stream',
  };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(site, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// A WebSocket client of the few lines DevTools needs (text frames, masked
// from us, whole or in pieces from chromium), so that any node will do.
export class Socket {
  constructor(wsUrl) {
    this.onmessage = () => {};
    this.parts = [];
    this.buffer = Buffer.alloc(0);
    this.open = new Promise((resolve, reject) => {
      const u = new URL(wsUrl);
      const req = http.request({
        host: u.hostname, port: u.port, path: u.pathname, headers: {
          Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Version': '13',
          'Sec-WebSocket-Key': Buffer.from(String(Math.random())).toString('base64'),
        },
      });
      req.on('upgrade', (res, socket) => {
        this.socket = socket;
        socket.on('data', (d) => this.receive(d));
        resolve();
      });
      req.on('error', reject);
      req.end();
    });
  }
  send(text) {
    const body = Buffer.from(text);
    const n = body.length;
    const head = n < 126 ? Buffer.from([0x81, 0x80 | n])
      : n < 65536 ? Buffer.from([0x81, 0x80 | 126, n >> 8, n & 255])
        : Buffer.concat([Buffer.from([0x81, 0x80 | 127, 0, 0, 0, 0]), Buffer.from([n >>> 24, (n >> 16) & 255, (n >> 8) & 255, n & 255])]);
    const mask = Buffer.from([1, 2, 3, 4]);
    for (let i = 0; i < n; i++) body[i] ^= mask[i & 3];
    this.socket.write(Buffer.concat([head, mask, body]));
  }
  receive(data) {
    this.buffer = Buffer.concat([this.buffer, data]);
    for (;;) {
      const b = this.buffer;
      if (b.length < 2) return;
      let len = b[1] & 127, at = 2;
      if (len === 126) {
        if (b.length < 4) return;
        len = b.readUInt16BE(2);
        at = 4;
      } else if (len === 127) {
        if (b.length < 10) return;
        len = Number(b.readBigUInt64BE(2));
        at = 10;
      }
      if (b.length < at + len) return;
      const opcode = b[0] & 15, fin = b[0] & 128;
      if (opcode === 0 || opcode === 1) this.parts.push(b.subarray(at, at + len));
      this.buffer = b.subarray(at + len);
      if (fin && (opcode === 0 || opcode === 1)) {
        const text = Buffer.concat(this.parts).toString();
        this.parts = [];
        this.onmessage({ data: text });
      }
    }
  }
}

export class Connection {
  constructor(wsUrl) {
    this.ws = new Socket(wsUrl);
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.ws.onmessage = (m) => {
      const msg = JSON.parse(m.data);
      if (msg.id && this.pending.has(msg.id)) {
        const { resolve, reject } = this.pending.get(msg.id);
        this.pending.delete(msg.id);
        if (msg.error) reject(new Error(msg.error.message));
        else resolve(msg.result);
      } else if (msg.method) {
        for (const l of this.listeners) l(msg.method, msg.params);
      }
    };
    this.open = this.ws.open;
  }
  send(method, params = {}) {
    const id = this.nextId++;
    this.ws.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }
  on(listener) { this.listeners.push(listener); }
}

// Chromium headless on a fresh profile (as root only without its sandbox);
// resolves to { cdp, pid, downloads, close }.
export async function startChromium() {
  const binary = process.env.CHROMIUM || 'chromium';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'torvane-chromium-'));
  const downloads = path.join(profile, 'downloads');
  fs.mkdirSync(downloads);
  const flags = ['--headless', '--disable-gpu', '--no-first-run', '--no-default-browser-check',
                 '--remote-debugging-port=0', `--user-data-dir=${profile}`,
                 '--window-size=1280,1000', 'about:blank'];
  if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
  const chromium = spawn(binary, flags, { stdio: ['ignore', 'ignore', 'pipe'] });
  const exited = new Promise((r) => chromium.on('exit', r));
  process.on('exit', () => chromium.kill('SIGKILL'));
  for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(1));
  const browserWs = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('chromium did not start: ' + text)), 30000);
    chromium.on('error', (e) => reject(new Error(`cannot run ${binary}: ${e.message}`)));
    chromium.stderr.on('data', (d) => {
      text += d;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
  });
  const port = new URL(browserWs).port;
  const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
  const cdp = new Connection(targets.find((t) => t.type === 'page').webSocketDebuggerUrl);
  await cdp.open;
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  async function close() {
    chromium.kill('SIGKILL');
    await exited;
    fs.rmSync(profile, { recursive: true, force: true });
  }
  return { cdp, pid: chromium.pid, downloads, close };
}

// Reading the page and a player's mouse and keys on it.
export function pageHands(cdp) {
  async function evaluate(expression) {
    const r = await cdp.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description}`);
    return r.result.value;
  }

  async function waitFor(expression, ms, what) {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      // A page on its way out or in has no context to ask.
      if (await evaluate(expression).catch(() => false)) return true;
      await sleep(100);
    }
    throw new Error(`timed out waiting for ${what}`);
  }

  async function canvasBox() {
    return evaluate(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height }; })()`);
  }

  // The middle of screen pixel (x, y) of the 320 x 200 picture.
  async function movePointer(x, y) {
    const box = await canvasBox();
    const px = box.x + Math.floor(x * box.w / 320) + 0.5 * box.w / 320;
    const py = box.y + Math.floor(y * box.h / 200) + 0.5 * box.h / 200;
    await cdp.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: px, y: py });
    return { px, py };
  }

  // A player's click by default; a mission's trigger pulls are quicker.
  async function click(x, y, { settle = 150, hold = 80 } = {}) {
    const { px, py } = await movePointer(x, y);
    await sleep(settle);
    await cdp.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: px, y: py, button: 'left', buttons: 1, clickCount: 1 });
    await sleep(hold);
    await cdp.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: px, y: py, button: 'left', buttons: 0, clickCount: 1 });
  }

  const keyInfo = {
    Enter: { key: 'Enter', code: 'Enter', keyCode: 13, text: '\r' },
    Esc: { key: 'Escape', code: 'Escape', keyCode: 27 },
  };
  async function key(k, modifiers = 0) {
    const info = keyInfo[k] || { key: k, code: `Key${k.toUpperCase()}`, keyCode: k.toUpperCase().charCodeAt(0), text: modifiers ? undefined : k };
    const base = { key: info.key, code: info.code, windowsVirtualKeyCode: info.keyCode, nativeVirtualKeyCode: info.keyCode, modifiers };
    if (modifiers & 1) {
      await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Alt', code: 'AltLeft', windowsVirtualKeyCode: 18, modifiers: 1 });
    }
    await cdp.send('Input.dispatchKeyEvent', { ...base, type: info.text ? 'keyDown' : 'rawKeyDown', text: info.text });
    await sleep(60);
    await cdp.send('Input.dispatchKeyEvent', { ...base, type: 'keyUp' });
    if (modifiers & 1) {
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Alt', code: 'AltLeft', windowsVirtualKeyCode: 18 });
    }
  }
  return { evaluate, waitFor, canvasBox, movePointer, click, key };
}
