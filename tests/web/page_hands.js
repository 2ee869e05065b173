// Put into the page before its own scripts by the browser test: a game
// controller that the test holds, through the browser's gamepad interface
// as a real one would arrive, and an ear on the sound the page sends to
// the speakers.
'use strict';
(() => {
  // ---- A pad of the browser's standard layout ----------------------------
  // Buttons 0..16 and axes 0..3 as the standard mapping numbers them: 0 the
  // bottom face button, 9 Start, 12..15 the d-pad; axes 0, 1 the left stick.
  const pad = {
    id: 'Test pad (STANDARD GAMEPAD)',
    index: 0,
    connected: false,
    mapping: 'standard',
    timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  // A page reads a pad again only when its timestamp moves.
  const touch = () => { pad.timestamp = performance.now(); };
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true,
    value: () => (pad.connected ? [pad] : []),
  });
  const announce = (type) => {
    const e = new Event(type);
    e.gamepad = pad;
    window.dispatchEvent(e);
  };
  window.testPad = {
    connect() {
      pad.connected = true;
      touch();
      announce('gamepadconnected');
    },
    button(i, down) {
      pad.buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 };
      touch();
    },
    axis(i, v) {
      pad.axes[i] = v;
      touch();
    },
  };

  // ---- The sound output ------------------------------------------------
  // Every buffer the page's ScriptProcessor fills. The browser plays one
  // while the page fills the next, so a fill that comes a buffer or more
  // behind the audio clock leaves the speakers a stale or silent buffer.
  // `behind` is how far the fills fell back at worst, since the last
  // reset, against the best pace they ever kept; on request the samples
  // are kept, for a WAV file.
  const ear = {
    filled: 0, best: null,  // since the start
    buffers: 0, behind: 0,  // since the last reset
    sampleRate: 0, frames: 0, left: null, right: null, taken: 0,
    reset() {
      ear.buffers = 0;
      ear.behind = 0;
    },
    record(seconds) {
      ear.left = new Float32Array(Math.ceil(seconds * (ear.sampleRate || 48000)));
      ear.right = new Float32Array(ear.left.length);
      ear.taken = 0;
    },
    // The recording as 16-bit stereo PCM in base64, for a WAV file.
    pcm() {
      const n = ear.taken, out = new Int16Array(n * 2);
      for (let i = 0; i < n; i++) {
        out[2 * i] = Math.max(-32768, Math.min(32767, Math.round(ear.left[i] * 32767)));
        out[2 * i + 1] = Math.max(-32768, Math.min(32767, Math.round(ear.right[i] * 32767)));
      }
      const bytes = new Uint8Array(out.buffer);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return { rate: ear.sampleRate, frames: n, data: btoa(text) };
    },
  };
  window.testEar = ear;
  const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  const create = BaseAudioContext.prototype.createScriptProcessor;
  BaseAudioContext.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    const context = this;
    Object.defineProperty(node, 'onaudioprocess', {
      configurable: true,
      get: () => handler.get.call(node),
      set(fill) {
        handler.set.call(node, fill && function (e) {
          fill.call(this, e);
          const b = e.outputBuffer;
          ear.sampleRate = b.sampleRate;
          ear.frames = b.length;
          // The buffers filled against the audio clock, in frames.
          const lead = ear.filled * b.length - context.currentTime * b.sampleRate;
          ear.filled++;
          ear.buffers++;
          if (ear.best === null || lead > ear.best) ear.best = lead;
          ear.behind = Math.max(ear.behind, (ear.best - lead) / b.sampleRate);
          if (ear.left && ear.taken < ear.left.length) {
            const n = Math.min(b.length, ear.left.length - ear.taken);
            ear.left.set(b.getChannelData(0).subarray(0, n), ear.taken);
            ear.right.set(b.getChannelData(b.numberOfChannels > 1 ? 1 : 0).subarray(0, n), ear.taken);
            ear.taken += n;
          }
        });
      },
    });
    return node;
  };
})();
