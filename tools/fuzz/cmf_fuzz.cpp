// A song of TRVM.DAT through the CMF sequencer: the measure of a song
// never exceeds what it was given, a loaded song only ever writes
// registers an OPL2 has, with byte values; time always moves (1 to the
// frames asked for); and its end leaves every voice silent.
#include <adplug/opl.h>

#include <cstdint>

#include "fuzz_support.h"
#include "platform/dos/cmf_sequencer.h"

namespace {

bool Opl2Register(int r) {
  if (r == 0x01 || r == 0x02 || r == 0x03 || r == 0x04 || r == 0x08 || r == 0xBD) return true;
  const int group = r & 0xE0, low = r & 0x1F;
  // Operator registers skip 06h, 07h, 0Eh, 0Fh of each group of 18h.
  const bool op = low < 0x16 && (low & 7) < 6;
  if (group == 0x20 || group == 0x40 || group == 0x60 || group == 0x80 || group == 0xE0) return op;
  return (r >= 0xA0 && r <= 0xA8) || (r >= 0xB0 && r <= 0xB8) || (r >= 0xC0 && r <= 0xC8);
}

class CheckedOpl : public Copl {
 public:
  void write(int reg, int val) override {
    FUZZ_CHECK(Opl2Register(reg));
    FUZZ_CHECK(val >= 0 && val <= 0xFF);
    if (reg >= 0xB0 && reg <= 0xB8) keyOn[reg - 0xB0] = (val & 0x20) != 0;
    if (reg == 0xBD) rhythmKeys = val & 0x1F;
  }
  void init() override {}
  bool keyOn[9] = {};
  int rhythmKeys = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65535) return -1;
  const uint32_t length = static_cast<uint32_t>(size);
  if (length > 0) FUZZ_CHECK(CmfMeasure(data, length) <= length);
  CmfSequencer seq;
  if (!CmfLoad(seq, data, length)) return 0;
  CheckedOpl opl;
  CmfStart(seq, opl, 44100);
  constexpr uint32_t kMaxFrames = 4096;
  for (int step = 0; step < 3000 && seq.playing; ++step) {
    const uint32_t frames = CmfFramesUntilEvent(seq, opl, kMaxFrames, 44100);
    FUZZ_CHECK(frames >= 1 && frames <= kMaxFrames);
    CmfElapse(seq, frames);
  }
  CmfStop(seq, opl);
  FUZZ_CHECK(!seq.playing);
  for (bool on : opl.keyOn) FUZZ_CHECK(!on);
  FUZZ_CHECK(opl.rhythmKeys == 0);
  return 0;
}
