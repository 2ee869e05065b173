// An effect of TRVW.DAT as the sound service takes it: its RIFF WAVE
// header decides whether it plays (a rate of 1000 to 64000 Hz, samples
// within the block), and it plays for as long as its samples last at its
// rate, never reading past its block.
#include <cstdint>

#include "fuzz_support.h"
#include "input_sound/sound_driver.h"
#include "platform/dos/memory.h"
#include "platform/dos/soundservice.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStartMachine(false);
  SoundServiceStart();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65535) return -1;
  uint8_t* effect = FuzzHeapCopy(data, size);
  auto dword = [&](size_t at) {
    return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 |
           uint32_t(data[at + 3]) << 24;
  };
  uint64_t samples = 0, rate = 0;
  if (size >= 44) {
    rate = dword(24);
    samples = std::min<uint64_t>(dword(40), size - 44);
  }
  const bool plays = size >= 44 && rate >= 1000 && rate <= 64000 && samples > 0;

  SoundServiceCall(kSndSampleService, 0, 1, nullptr);
  const uint16_t started = SoundServiceCall(kSndPlaySample, 0, 0, effect);
  FUZZ_CHECK((started != 0) == plays);
  FUZZ_CHECK(SoundServiceSamplePlaying() == plays);
  if (plays) {
    const uint64_t frames = samples * kSoundRate / rate;
    if (frames > 2) {
      SoundServiceSkip(static_cast<uint32_t>(frames - 2));
      FUZZ_CHECK(SoundServiceSamplePlaying());
    }
    // Its 16.16 fixed-point step may stretch it by a fraction of a per mille.
    int16_t out[2 * 4];
    SoundServiceRender(out, 4);
    SoundServiceSkip(static_cast<uint32_t>(frames / 500 + 64));
    FUZZ_CHECK(!SoundServiceSamplePlaying());
  }
  SoundServiceCall(kSndStopSample, 0, 0, nullptr);
  HeapFree(effect, static_cast<uint32_t>(size));
  return 0;
}
