// Where the sound service's output goes: an SDL audio device in the window
// back end, the virtual clock headless, and a WAV file on request in both.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/backend/audio_backend.h"
#include "platform/dos/soundservice.h"
#include "platform/dos/output_file.h"

namespace {

struct WavOut {
  std::mutex lock;
  OutputFile out;
  std::atomic<bool> open{false};
  bool failed = false;       // the recording stopped on an error
  uint64_t bytes = 0;        // whole frames written after the header
  uint64_t headerBytes = 0;  // data length the header last recorded
};

struct Backend {
  AudioConfig config;
  SDL_AudioDeviceID device = 0;
  bool subsystem = false;
  uint64_t renderedFrames = 0;  // headless: frames up to the virtual now
  std::thread pacer;            // window without a device: wall clock
  std::atomic<bool> pacerRun{false};
  WavOut wav;
};

Backend& B() {
  static Backend b;
  return b;
}

void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void WavHeader(uint8_t* h, uint64_t dataBytes) {
  uint32_t data = static_cast<uint32_t>(std::min<uint64_t>(dataBytes, 0xFFFFFFD0u));
  std::memcpy(h, "RIFF", 4);
  Put32(h + 4, 36 + data);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  h[20] = 1; h[21] = 0;  // PCM
  h[22] = 2; h[23] = 0;  // stereo
  Put32(h + 24, kSoundRate);
  Put32(h + 28, kSoundRate * 4);
  h[32] = 4; h[33] = 0;
  h[34] = 16; h[35] = 0;
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, data);
}

bool WavPutHeader(WavOut& w) {
  uint8_t h[44];
  WavHeader(h, w.bytes);
  return OutputWriteAt(w.out, 0, h, sizeof h);
}

// A write that fails ends the recording, once and aloud, and the game plays
// on. What is left is a file whose header tells what it holds, or nothing:
// before the rename the target is still the player's old file.
void WavFail(WavOut& w, const std::string& why) {
  std::fprintf(stderr, "torvane: the sound recording to %s stopped: %s\n",
               Quoted(w.out.target).c_str(), why.c_str());
  if (w.out.temp.empty() && w.out.fd >= 0) {
    const bool kept = ftruncate(w.out.fd, static_cast<off_t>(44 + w.bytes)) == 0 && WavPutHeader(w);
    if (!kept) unlink(w.out.target.c_str());
  }
  OutputDiscard(w.out);
  w.open = false;
  w.failed = true;
}

std::string WriteErrorText() {
  return errno == ENOSPC || errno == EFBIG || errno == EDQUOT ? "the disk is full"
                                                               : std::strerror(errno);
}

void WavOpen(WavOut& w, const std::string& path) {
  std::lock_guard<std::mutex> guard(w.lock);
  w.bytes = 0;
  w.headerBytes = 0;
  std::string why;
  if (!OutputOpen(w.out, path, &why)) {
    std::fprintf(stderr, "torvane: cannot write the audio file %s: %s\n", Quoted(path).c_str(),
                 why.c_str());
    w.failed = true;
    return;
  }
  w.open = true;
  if (!WavPutHeader(w)) WavFail(w, WriteErrorText());
}

void WavAppend(WavOut& w, const int16_t* stereo, uint32_t frames) {
  std::lock_guard<std::mutex> guard(w.lock);
  if (!w.open) return;
  // Little-endian on disk whatever the host.
  std::vector<uint8_t> bytes(frames * 4);
  for (uint32_t i = 0; i < frames * 2; ++i) {
    uint16_t v = static_cast<uint16_t>(stereo[i]);
    bytes[2 * i] = static_cast<uint8_t>(v);
    bytes[2 * i + 1] = static_cast<uint8_t>(v >> 8);
  }
  if (!OutputWriteAt(w.out, 44 + w.bytes, bytes.data(), bytes.size())) {
    WavFail(w, WriteErrorText());
    return;
  }
  w.bytes += bytes.size();
  // Keep the header true about once a second, so that a game that is
  // killed still leaves a playable file; the first time, the file takes
  // the target's place.
  if (w.bytes - w.headerBytes >= kSoundRate * 4) {
    if (!WavPutHeader(w)) {
      WavFail(w, WriteErrorText());
      return;
    }
    std::string why;
    if (!w.out.temp.empty() && !OutputCommit(w.out, &why)) {
      WavFail(w, why);
      return;
    }
    w.headerBytes = w.bytes;
  }
}

void WavClose(WavOut& w) {
  std::lock_guard<std::mutex> guard(w.lock);
  if (!w.open) return;
  std::string why;
  if (!WavPutHeader(w)) {
    WavFail(w, WriteErrorText());
    return;
  }
  if (!OutputCommit(w.out, &why)) {
    WavFail(w, why);
    return;
  }
  if (close(w.out.fd) != 0) {
    w.out.fd = -1;
    WavFail(w, WriteErrorText());
    return;
  }
  w.out.fd = -1;
  OutputDiscard(w.out);
  w.open = false;
}

void RenderOut(uint32_t frames, bool listened) {
  Backend& b = B();
  if (!listened && !b.wav.open) {
    SoundServiceSkip(frames);
    return;
  }
  std::vector<int16_t> buf(frames * 2);
  SoundServiceRender(buf.data(), frames);
  WavAppend(b.wav, buf.data(), frames);
}

void SDLCALL Callback(void*, Uint8* stream, int len) {
  uint32_t frames = static_cast<uint32_t>(len) / 4;
  auto* out = reinterpret_cast<int16_t*>(stream);
  SoundServiceRender(out, frames);
  WavAppend(B().wav, out, frames);
}

// The sound libraries under SDL print their complaints about a missing
// card on the terminal, in the middle of the game's own start-up text; a
// missing card is no error here, so they are not shown.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(2);
    int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, 2);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

bool OpenDevice(Backend& b) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  b.subsystem = true;
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(kSoundRate);
  want.format = AUDIO_S16SYS;
  want.channels = 2;
#ifdef __EMSCRIPTEN__
  // The browser's callback runs in the page's main thread: half as many
  // wakes for 23 ms more of the delay its own output adds anyway.
  want.samples = 2048;
#else
  want.samples = 1024;  // about 23 ms: effects follow the action closely
#endif
  want.callback = Callback;
  SDL_AudioSpec have{};
  b.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (b.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    b.subsystem = false;
    return false;
  }
  SDL_PauseAudioDevice(b.device, 0);
  return true;
}

#ifndef __EMSCRIPTEN__
// With no device the file still gets what a player would have heard, paced
// by the wall clock.
void Pace() {
  Backend& b = B();
  auto start = std::chrono::steady_clock::now();
  uint64_t done = 0;
  while (b.pacerRun.load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - start)
                  .count();
    uint64_t target = static_cast<uint64_t>(ms) * kSoundRate / 1000;
    if (target > done) {
      RenderOut(static_cast<uint32_t>(target - done), false);
      done = target;
    }
  }
}
#endif

}  // namespace

void AudioConfigure(const AudioConfig& config) {
  AudioShutdown();
  // A machine just switched on has no resident sound service yet.
  SoundServiceStop();
  Backend& b = B();
  b.config = config;
  b.renderedFrames = 0;
  b.wav.failed = false;
  if (!config.outFile.empty()) WavOpen(b.wav, config.outFile);
  if (config.headless) return;
  if (config.forcedCard != 0 && OpenDevice(b)) return;
#ifndef __EMSCRIPTEN__
  // A browser has no threads to spare (the page would need headers a plain
  // server does not send): there the audio callback alone pulls the sound.
  if (b.wav.open) {
    b.pacerRun = true;
    b.pacer = std::thread(Pace);
  }
#endif
}

int AudioDetectedCard() {
  const Backend& b = B();
  if (b.config.forcedCard >= 0) return b.config.forcedCard;
  return (b.device != 0 || !b.config.outFile.empty()) ? 2 : 0;
}

void AudioAdvanceTo(uint64_t virtualMs) {
  Backend& b = B();
  if (!b.config.headless) return;
  uint64_t target = virtualMs * kSoundRate / 1000;
  while (b.renderedFrames < target) {
    uint32_t n = static_cast<uint32_t>(
        std::min<uint64_t>(target - b.renderedFrames, 4096));
    RenderOut(n, false);
    b.renderedFrames += n;
  }
}

void AudioShutdown() {
  Backend& b = B();
  if (b.pacerRun.exchange(false) && b.pacer.joinable()) b.pacer.join();
  if (b.device != 0) {
    SDL_CloseAudioDevice(b.device);
    b.device = 0;
  }
  if (b.subsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    b.subsystem = false;
  }
  WavClose(b.wav);
}

bool AudioRecordingFailed() { return B().wav.failed; }
