// The page around the game: a click starts it (browsers open audio only
// after a gesture), the player's files live in IndexedDB, and the page
// gives full screen, a screenshot and word of the game's end.
'use strict';
(function () {
  const home = '/home/web_user';
  // The player's folder, where the game's own files are kept from visit to
  // visit; the game itself runs in its directory beside the data set.
  const playerDir = home + '/.local/share/torvane';
  const gameDir = '/game';
  const keptFiles = ['TRV.SAV', 'TRV.SCR'];
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const stage = $('stage');
  const overlay = $('overlay');
  const overlayText = $('overlay-text');
  const overlayButton = $('overlay-button');

  // What a test or a curious player may ask of the page.
  const page = {
    state: 'loading',
    exitCode: null,
    synced: Promise.resolve(),
    screen,
  };
  window.torvane = page;
  const setState = (s) => { page.state = s; document.body.dataset.state = s; };

  // The machine colours its text for a terminal; a console shows the codes.
  const plain = (text) => String(text).replace(/\x1b\[[0-9;?]*[A-Za-z]/g, '');

  // ---- The player's files ------------------------------------------------
  let syncing = null;
  let syncAgain = false;
  function sync() {
    if (syncing) {
      syncAgain = true;
      return syncing;
    }
    syncing = new Promise((resolve) => FS.syncfs(false, (err) => {
      if (err) console.warn('torvane: the saved files could not be kept: ' + err);
      resolve();
    })).then(() => {
      syncing = null;
      if (syncAgain) {
        syncAgain = false;
        return sync();
      }
    });
    page.synced = syncing;
    return syncing;
  }

  // Called by the machine once a file has taken its place complete.
  function fileWritten(path) {
    try {
      keep(path);
    } catch (e) {
      console.warn(`torvane: ${path} could not be kept: ${e.message || e} (errno ${e.errno})`);
    }
  }

  function keep(path) {
    const full = path.startsWith('/') ? path : FS.cwd().replace(/\/$/, '') + '/' + path;
    if (!full.startsWith(home + '/')) {
      const slash = full.lastIndexOf('/');
      const name = full.slice(slash + 1);
      if (full.slice(0, slash) !== gameDir || !keptFiles.includes(name.toUpperCase())) return;
      FS.writeFile(playerDir + '/' + name.toUpperCase(), FS.readFile(full));
    }
    sync();
  }

  function mountFiles() {
    FS.mount(IDBFS, {}, home);
    addRunDependency('player-files');
    FS.syncfs(true, (err) => {
      if (err) console.warn('torvane: the saved files could not be read: ' + err);
      FS.mkdirTree(playerDir);
      FS.mkdirTree(gameDir);
      for (const name of keptFiles) {
        let data = null;
        try {
          data = FS.readFile(playerDir + '/' + name);
        } catch (e) {
          continue;  // not written yet
        }
        FS.writeFile(gameDir + '/' + name, data);
      }
      FS.chdir(gameDir);
      removeRunDependency('player-files');
    });
  }

  // ---- The screen ----------------------------------------------------------
  // The machine's picture as the native shots see it: the frame, the DAC and
  // the RGB made of them.
  function screen() {
    if (page.state !== 'running' && page.state !== 'ended') return null;
    const p = Module._TorvaneWebScreen();
    const h = HEAPU8;
    const width = h[p] | (h[p + 1] << 8);
    const height = h[p + 2] | (h[p + 3] << 8);
    const mode = h[p + 4];
    const palette = h.slice(p + 5, p + 5 + 768);
    const frame = h.slice(p + 773, p + 773 + 64000);
    const rgb = h.slice(p + 64773, p + 64773 + width * height * 3);
    return { width, height, mode, palette, frame, rgb };
  }

  function downloadScreenshot() {
    const s = screen();
    if (!s) return;
    const c = document.createElement('canvas');
    c.width = s.width;
    c.height = s.height;
    const ctx = c.getContext('2d');
    const img = ctx.createImageData(s.width, s.height);
    for (let i = 0, j = 0; i < s.rgb.length; i += 3, j += 4) {
      img.data[j] = s.rgb[i];
      img.data[j + 1] = s.rgb[i + 1];
      img.data[j + 2] = s.rgb[i + 2];
      img.data[j + 3] = 255;
    }
    ctx.putImageData(img, 0, 0);
    c.toBlob((blob) => {
      const a = document.createElement('a');
      const t = new Date();
      const two = (n) => String(n).padStart(2, '0');
      a.download = `torvane-${t.getFullYear()}${two(t.getMonth() + 1)}${two(t.getDate())}-` +
                   `${two(t.getHours())}${two(t.getMinutes())}${two(t.getSeconds())}.png`;
      a.href = URL.createObjectURL(blob);
      a.click();
      setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    }, 'image/png');
    canvas.focus();
  }

  // ---- Full screen ---------------------------------------------------------
  // Esc leaves a browser's full screen; where the browser lets the page hold
  // the key, the game keeps it and a long press leaves instead.
  const canLockEsc = !!(navigator.keyboard && navigator.keyboard.lock);
  $('fullscreen-note').textContent = canLockEsc
    ? 'In full screen hold Esc to leave it.'
    : 'In full screen Esc leaves it and does not reach the game.';

  async function toggleFullscreen() {
    if (document.fullscreenElement) {
      await document.exitFullscreen();
      return;
    }
    try {
      await stage.requestFullscreen({ navigationUI: 'hide' });
      if (canLockEsc) await navigator.keyboard.lock(['Escape']);
    } catch (e) {
      // Refused: the page stays as it was.
    }
    canvas.focus();
  }
  $('fullscreen').addEventListener('click', toggleFullscreen);
  // Alt+Enter as in the window; only a key the page itself hears may ask.
  window.addEventListener('keydown', (e) => {
    if (e.altKey && e.key === 'Enter') {
      e.preventDefault();
      e.stopImmediatePropagation();
      if (!e.repeat) toggleFullscreen();
    }
  }, true);
  $('screenshot').addEventListener('click', downloadScreenshot);
  // The right button is the game's.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  const handheld = /Android|iPhone|iPad|iPod|Mobile/i.test(navigator.userAgent) ||
                   (matchMedia('(pointer: coarse)').matches &&
                    !matchMedia('(any-pointer: fine)').matches);
  $('handheld').hidden = !handheld;

  // ---- Start and end -------------------------------------------------------
  function start() {
    if (page.state !== 'ready') return;
    overlay.hidden = true;
    setState('running');
    canvas.focus();
    const args = [];
    const query = new URLSearchParams(location.search);
    for (const name of ['opl', 'sound']) {
      if (query.has(name)) args.push(`--${name}=${query.get(name)}`);
    }
    callMain(args);
  }

  function showEnd(text) {
    overlay.className = 'ended';
    overlayText.textContent = text;
    overlayButton.hidden = false;
    overlay.hidden = false;
  }

  overlay.addEventListener('click', (e) => {
    if (page.state === 'ready') start();
  });
  window.addEventListener('keydown', (e) => {
    if (page.state === 'ready' && (e.key === 'Enter' || e.key === ' ')) {
      e.preventDefault();
      start();
    }
  });
  overlayButton.addEventListener('click', async () => {
    await page.synced;
    location.reload();
  });

  window.Module = {
    canvas,
    print: (text) => console.log(plain(text)),
    printErr: (text) => console.warn(plain(text)),
    preRun: [mountFiles],
    onRuntimeInitialized() {
      setState('ready');
      overlayText.textContent = 'Click to start';
    },
    onExit(code) {
      page.exitCode = code;
      setState('ended');
      showEnd(code === 0 ? 'The game has ended.' : `The game ended with code ${code}.`);
    },
    onAbort(what) {
      setState('ended');
      showEnd('The game stopped: ' + plain(what));
    },
    torvaneFileWritten: fileWritten,
  };
})();
