// The sound kit's resident service: function numbers of interrupt 63h,
// an emulated OPL2 under our CMF sequencer, and one digitized channel.
// The game thread calls in; the audio thread (or the virtual clock)
// renders. One lock guards everything both of them touch.
#include <adplug/emuopl.h>
#include <adplug/nemuopl.h>
#include <dosbox_opl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/dos/cmf_sequencer.h"
#include "platform/dos/memory.h"
#include "platform/dos/soundservice.h"

namespace {

// Memory the machine cannot place is read only as far as the data says,
// and never beyond the largest block the game hands over: the song buffer,
// or one segment for an effect.
constexpr uint32_t kUnknownSongBytes = 24576;
constexpr uint32_t kMaxSampleBytes = 65535;
constexpr uint32_t kWaveHeader = 44;
constexpr size_t kLogLimit = 65536;
// Volume changes glide over about 5 ms so a step never clicks.
constexpr float kGainStep = 1.0f / 220.0f;

// The mix. Music at the default volume 7 sits near -18 dBFS RMS; the
// loudest effect at the default volume 8 a few dB above it. Above 7 the
// music grows by 3 dB in all, so that 15 with an explosion on top stays
// inside what the limiter can hold without pumping.
constexpr float kMusicAtSeven = 1.32f;
constexpr float kMusicTopDb = 3.0f;
constexpr float kEffectsAtFifteen = 0.8f;
// Peaks above -1 dBFS are held down by a gain that drops at once and
// recovers over about 80 ms: nothing ever reaches full scale.
constexpr float kLimit = 0.89f * 32767.0f;
constexpr float kLimiterRelease = 1.0f / (0.08f * kSoundRate);
// The FM output passes a coupling capacitor, as on the card: a one-pole
// high-pass at 20 Hz. One-sided waveforms otherwise carry a steady offset
// of several per cent of full scale that the limiter pays for in headroom.
constexpr float kCouplingPole = 1.0f - 2.0f * 3.14159265f * 20.0f / kSoundRate;

float MusicLevel(int v) {
  if (v <= 0) return 0.0f;
  if (v <= 7) return kMusicAtSeven * v / 7.0f;
  return kMusicAtSeven * std::pow(10.0f, kMusicTopDb * (v - 7) / 8.0f / 20.0f);
}

float EffectsLevel(int v) { return kEffectsAtFifteen * v / 15.0f; }

struct Gain {
  float target[2] = {1.0f, 1.0f};
  float now[2] = {1.0f, 1.0f};
};

struct Service {
  std::mutex lock;
  bool started = false;
  OplCore core = kDefaultOplCore;
  std::unique_ptr<Copl> opl;
  float oplGain = 1.0f;
  float limiter = 1.0f;
  float couplingIn[2] = {0, 0}, couplingOut[2] = {0, 0};
  CmfSequencer song;
  std::vector<uint8_t> sample;  // unsigned 8-bit mono
  uint32_t sampleRate = 0;
  uint64_t samplePos = 0;  // 16.16 fixed point into sample
  bool sampleService = false;
  Gain music, effects;
};

Service& S() {
  static Service s;
  return s;
}

// What each core puts out for the same song, against Nuked's level.
float OplCoreGain(OplCore core) {
  switch (core) {
    case OplCore::DosBox: return 1.0f;
    case OplCore::Mame: return 0.5f;
    case OplCore::Nuked:
    default: return 1.0f;
  }
}

struct CoreName {
  OplCore core;
  const char* name;
};
constexpr CoreName kCoreNames[] = {
    {OplCore::Nuked, "nuked"}, {OplCore::DosBox, "dosbox"}, {OplCore::Mame, "mame"}};

std::vector<SoundCallRecord>& Log() {
  static std::vector<SoundCallRecord> log;
  return log;
}

uint64_t NowMs() {
  if (BackendHeadless()) return BackendNowMs();
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - start)
          .count());
}

// Bytes from p to the end of the block it lies in; false when the machine
// does not know the block.
bool RoomAt(const uint8_t* p, uint32_t* room) {
  const uint8_t* begin = nullptr;
  const uint8_t* end = nullptr;
  // A block of no bytes is known too: it has no room at all.
  if (!MemExtentOf(p, &begin, &end) || p < begin || p > end) return false;
  *room = static_cast<uint32_t>(std::min<size_t>(end - p, 0xFFFFFFFFu));
  return true;
}

uint32_t Dword(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void SetGain(Gain& g, uint16_t bx, float (*level)(int)) {
  g.target[0] = level((bx >> 4) & 15);
  g.target[1] = level(bx & 15);
}

void ResetChip(Service& s) {
  const int rate = static_cast<int>(kSoundRate);
  switch (s.core) {
    case OplCore::Nuked:
      s.opl = std::make_unique<CNemuopl>(rate);
      break;
    case OplCore::DosBox:
      s.opl = std::make_unique<DosBoxOpl>(rate);
      break;
    case OplCore::Mame:
      s.opl = std::make_unique<CEmuopl>(rate, true, true);
      break;
  }
  s.oplGain = OplCoreGain(s.core);
  s.opl->init();
  OplSilence(*s.opl);
  s.song = CmfSequencer{};
  s.sample.clear();
  s.sampleService = false;
  // Until the game sets them: both at full volume.
  s.music = Gain{};
  s.effects = Gain{};
  for (int c = 0; c < 2; ++c) {
    s.music.target[c] = s.music.now[c] = MusicLevel(15);
    s.effects.target[c] = s.effects.now[c] = EffectsLevel(15);
  }
  s.limiter = 1.0f;
  for (int c = 0; c < 2; ++c) s.couplingIn[c] = s.couplingOut[c] = 0;
}

uint16_t PlaySongLocked(Service& s, const uint8_t* data) {
  CmfStop(s.song, *s.opl);
  if (!data) return 0;
  uint32_t size = 0;
  if (!RoomAt(data, &size)) size = CmfMeasure(data, kUnknownSongBytes);
  size = std::min<uint32_t>(size, 0xFFFF);
  bool repeat = s.song.repeat;
  if (!CmfLoad(s.song, data, size)) return 0;
  s.song.repeat = repeat;
  CmfStart(s.song, *s.opl, kSoundRate);
  return 1;
}

uint16_t PlaySampleLocked(Service& s, const uint8_t* data) {
  s.sample.clear();
  if (!data || !s.sampleService) return 0;
  uint32_t room = 0;
  bool known = RoomAt(data, &room);
  if (known && room < kWaveHeader) return 0;
  uint32_t rate = Dword(data + 24);
  uint32_t length = Dword(data + 40);
  if (!known) room = kWaveHeader + std::min(length, kMaxSampleBytes);
  length = std::min(length, room - kWaveHeader);
  if (rate < 1000 || rate > 64000 || length == 0) return 0;
  s.sample.assign(data + kWaveHeader, data + kWaveHeader + length);
  s.sampleRate = rate;
  s.samplePos = 0;
  return 1;
}

uint16_t CallLocked(Service& s, uint8_t function, uint16_t bx,
                    const uint8_t* data) {
  int card = AudioDetectedCard();
  switch (function) {
    case kSndDetectBlaster:
      return card >= 2 ? 0x220 : 0xFFFF;
    case kSndDetectAdlib:
      return card >= 1 ? 1 : 0;
    case kSndReleaseBlaster:
    case kSndStopSample:
      s.sample.clear();
      return 0;
    case kSndStopSong:
      CmfStop(s.song, *s.opl);
      return 0;
    case kSndSongRepeat:
      s.song.repeat = bx != 0;
      return 0;
    case kSndPlaySong:
      return PlaySongLocked(s, data);
    case kSndEffectsVolume:
      SetGain(s.effects, bx, EffectsLevel);
      return 0;
    case kSndMusicVolume:
      SetGain(s.music, bx, MusicLevel);
      return 0;
    case kSndPlaySample:
      return PlaySampleLocked(s, data);
    case kSndSampleService:
      s.sampleService = bx != 0;
      if (!s.sampleService) s.sample.clear();
      return 0;
    case kSndNamesLengthPrefixed:
    default:
      return 0;
  }
}

int16_t SampleAt(const Service& s) {
  size_t i = static_cast<size_t>(s.samplePos >> 16);
  uint32_t frac = static_cast<uint32_t>(s.samplePos & 0xFFFF);
  int a = s.sample[i] - 128;
  int b = (i + 1 < s.sample.size() ? s.sample[i + 1] : 128) - 128;
  return static_cast<int16_t>(
      ((a << 16) + (b - a) * static_cast<int>(frac)) >> 8);
}

void StepGain(Gain& g) {
  for (int c = 0; c < 2; ++c) {
    float d = g.target[c] - g.now[c];
    g.now[c] += std::clamp(d, -kGainStep, kGainStep);
  }
}

bool Settled(const Gain& g) { return g.now[0] == g.target[0] && g.now[1] == g.target[1]; }

// The music alone at steady volumes, as most of the time: the same sums as
// below without the steps that would add nothing (a settled gain's step,
// a silent effect's share), so the same samples.
void MixMusicOnly(Service& s, const int16_t* fm, int16_t* out, uint32_t frames) {
  float inL = s.couplingIn[0], inR = s.couplingIn[1];
  float outL = s.couplingOut[0], outR = s.couplingOut[1];
  float limiter = s.limiter;
  const float gain = s.oplGain, musicL = s.music.now[0], musicR = s.music.now[1];
  for (uint32_t i = 0; i < frames; ++i) {
    const float l = fm[2 * i], r = fm[2 * i + 1];
    outL = l - inL + kCouplingPole * outL;
    outR = r - inR + kCouplingPole * outR;
    inL = l;
    inR = r;
    const float vl = outL * gain * musicL, vr = outR * gain * musicR;
    const float peak = std::max(std::abs(vl), std::abs(vr));
    limiter = std::min(1.0f, limiter + (1.0f - limiter) * kLimiterRelease);
    if (peak * limiter > kLimit) limiter = kLimit / peak;
    const double xl = static_cast<double>(vl * limiter), xr = static_cast<double>(vr * limiter);
    out[2 * i] = static_cast<int16_t>(static_cast<long>(xl >= 0 ? xl + 0.5 : xl - 0.5));
    out[2 * i + 1] = static_cast<int16_t>(static_cast<long>(xr >= 0 ? xr + 0.5 : xr - 0.5));
  }
  s.couplingIn[0] = inL;
  s.couplingIn[1] = inR;
  s.couplingOut[0] = outL;
  s.couplingOut[1] = outR;
  s.limiter = limiter;
}

void MixInto(Service& s, const int16_t* fm, int16_t* out, uint32_t frames) {
  if (s.sample.empty() && Settled(s.music) && Settled(s.effects)) {
    MixMusicOnly(s, fm, out, frames);
    return;
  }
  uint64_t step = (static_cast<uint64_t>(s.sampleRate) << 16) / kSoundRate;
  for (uint32_t i = 0; i < frames; ++i) {
    StepGain(s.music);
    StepGain(s.effects);
    float pcm = 0;
    if (!s.sample.empty()) {
      pcm = SampleAt(s);
      s.samplePos += step;
      if ((s.samplePos >> 16) >= s.sample.size()) s.sample.clear();
    }
    float v[2];
    for (int c = 0; c < 2; ++c) {
      const float in = fm[2 * i + c];
      s.couplingOut[c] = in - s.couplingIn[c] + kCouplingPole * s.couplingOut[c];
      s.couplingIn[c] = in;
      v[c] = s.couplingOut[c] * s.oplGain * s.music.now[c] + pcm * s.effects.now[c];
    }
    const float peak = std::max(std::abs(v[0]), std::abs(v[1]));
    s.limiter = std::min(1.0f, s.limiter + (1.0f - s.limiter) * kLimiterRelease);
    if (peak * s.limiter > kLimit) s.limiter = kLimit / peak;
    for (int c = 0; c < 2; ++c) {
      // std::lround's own rounding, half away from zero, without its call
      // per sample: exact in double for any float.
      const double x = static_cast<double>(v[c] * s.limiter);
      out[2 * i + c] = static_cast<int16_t>(static_cast<long>(x >= 0 ? x + 0.5 : x - 0.5));
    }
  }
}

// Renders (out non-null) or only lets time pass (out null).
void Advance(Service& s, int16_t* out, uint32_t frames) {
  constexpr uint32_t kChunk = 512;
  int16_t fm[2 * kChunk];
  while (frames > 0) {
    uint32_t n = CmfFramesUntilEvent(s.song, *s.opl,
                                     std::min(frames, kChunk), kSoundRate);
    n = std::min({n, frames, kChunk});
    if (out) {
      s.opl->update(fm, static_cast<int>(n));
      MixInto(s, fm, out, n);
      out += 2 * n;
    } else if (!s.sample.empty()) {
      uint64_t step = (static_cast<uint64_t>(s.sampleRate) << 16) / kSoundRate;
      s.samplePos += step * n;
      if ((s.samplePos >> 16) >= s.sample.size()) s.sample.clear();
    }
    CmfElapse(s.song, n);
    frames -= n;
  }
}

}  // namespace

// DOSBox's core: within half a dB of Nuked's in every octave of our four
// songs, at a quarter of its cost (docs/benchmark.md). MAME's is cheaper
// still but plays the drums of the rhythm mode with a tone of their own.
const OplCore kDefaultOplCore = OplCore::DosBox;

void SoundServiceSetOplCore(OplCore core) {
  Service& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  s.core = core;
}

const char* OplCoreName(OplCore core) {
  for (const CoreName& c : kCoreNames)
    if (c.core == core) return c.name;
  return "?";
}

bool OplCoreFromName(const char* name, OplCore* core) {
  for (const CoreName& c : kCoreNames) {
    if (std::strcmp(c.name, name) == 0) {
      *core = c.core;
      return true;
    }
  }
  return false;
}

void SoundServiceStart() {
  Service& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  ResetChip(s);
  s.started = true;
}

void SoundServiceStop() {
  Service& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.started) return;
  CmfStop(s.song, *s.opl);
  s.sample.clear();
  s.started = false;
}

uint16_t SoundServiceCall(uint8_t function, uint8_t al, uint16_t bx,
                          const uint8_t* data) {
  std::vector<SoundCallRecord>& log = Log();
  if (log.size() >= kLogLimit) log.erase(log.begin(), log.begin() + kLogLimit / 2);
  log.push_back(SoundCallRecord{NowMs(), function, bx, data});
  Service& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  // Without the resident service the interrupt vector points nowhere.
  if (!s.started) return 0;
  return CallLocked(s, function, bx, data);
}

void SoundServiceRender(int16_t* stereo, uint32_t frames) {
  Service& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.started) {
    std::memset(stereo, 0, sizeof(int16_t) * 2 * frames);
    return;
  }
  Advance(s, stereo, frames);
}

void SoundServiceSkip(uint32_t frames) {
  Service& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.started) Advance(s, nullptr, frames);
}

bool SoundServiceSongPlaying() {
  Service& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.started && s.song.playing;
}

uint32_t SoundServiceSongPasses() {
  Service& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.song.passes;
}

bool SoundServiceSamplePlaying() {
  Service& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.started && !s.sample.empty();
}

const std::vector<SoundCallRecord>& SoundServiceLog() { return Log(); }

void SoundServiceClearLog() { Log().clear(); }
