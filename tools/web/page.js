// The page around the game: a click starts it (browsers open audio only
// after a gesture), the player's files live in IndexedDB, and the page
// gives full screen, a screenshot and word of the game's end.
'use strict';
(function () {
  // The player's folder (TRV.SAV, TRV.SCR) and the settings file both live
  // under the home folder, which IndexedDB keeps from visit to visit; the
  // data set is the page's own.
  const home = '/home/web_user';
  const dataDir = '/game';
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
    ticksSeen: 0,  // how often the game has seen the clock move, once counted
    countTicks,
    screen,
  };
  window.torvane = page;
  const setState = (s) => { page.state = s; document.body.dataset.state = s; };

  // The machine colours its text for a terminal; a console shows the codes.
  const plain = (text) => String(text).replace(/\x1b\[[0-9;?]*[A-Za-z]/g, '');

  // ---- The player's files ------------------------------------------------
  // The machine's fsync after each of its atomic writes (the new file, then
  // its folder) writes the home folder through to IndexedDB; reading it
  // back before the start is the page's part.
  function mountFiles() {
    FS.mount(IDBFS, {}, home);
    addRunDependency('player-files');
    FS.syncfs(true, (err) => {
      if (err) console.warn('torvane: the saved files could not be read: ' + err);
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
    ? 'Full screen: hold Esc to leave.'
    : 'Full screen: Esc leaves it, not the game.';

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
  // Input wakes a game asleep until its next clock tick, as a host event
  // ends the native window's wait.
  for (const type of ['keydown', 'keyup', 'mousedown', 'mouseup', 'mousemove']) {
    window.addEventListener(type, () => {
      if (Module.torvaneWake) setTimeout(Module.torvaneWake, 0);
    }, { capture: true, passive: true });
  }
  // The right button is the game's.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  const handheld = /Android|iPhone|iPad|iPod|Mobile/i.test(navigator.userAgent) ||
                   (matchMedia('(pointer: coarse)').matches &&
                    !matchMedia('(any-pointer: fine)').matches);
  $('handheld').hidden = !handheld;

  // ---- Layout ----------------------------------------------------------------
  // The picture at a whole number of pixels, 4:3, as large as the page
  // allows: the canvas is drawn at exactly the size it is shown, so that
  // the window's own scaling keeps it sharp and the pointer lands where
  // it is shown. Runs before SDL hears of the resize.
  const screenBox = $('screen');
  function fit() {
    const bar = document.fullscreenElement ? 0 : $('bar').offsetHeight;
    const width = Math.max(320, Math.floor(Math.min(innerWidth, (innerHeight - bar) * 4 / 3) / 4) * 4);
    screenBox.style.width = width + 'px';
    screenBox.style.height = (width * 3 / 4) + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  // ---- Start and end -------------------------------------------------------
  function start() {
    if (page.state !== 'ready') return;
    overlay.hidden = true;
    setState('running');
    canvas.focus();
    const args = ['--data=' + dataDir];
    const query = new URLSearchParams(location.search);
    for (const name of ['opl', 'sound', 'controller']) {
      if (query.has(name)) args.push(`--${name}=${query.get(name)}`);
    }
    callMain(args);
  }

  // Counts, from now on, each time the game reads a new clock tick; looked
  // at every display frame, which costs the page a little, so on request.
  let counting = false;
  function countTicks() {
    if (counting) return;
    counting = true;
    let last = -1;
    const watch = () => {
      if (page.state !== 'running') return;
      const t = Module._TorvaneWebTicksRead();
      if (t !== last) page.ticksSeen++;
      last = t;
      requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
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
  overlayButton.addEventListener('click', () => location.reload());

  window.Module = {
    canvas,
    torvanePicture: $('picture'),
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
  };
})();
