// The song sequencer as the FM chip sees it: the frequencies it writes.
#include <gtest/gtest.h>

#include <adplug/opl.h>

#include <cmath>
#include <vector>

#include "cmf.h"
#include "platform/dos/cmf_sequencer.h"

namespace {

// An FM chip that only remembers its registers.
class RegisterOpl : public Copl {
 public:
  void write(int reg, int val) override { regs[reg & 0xFF] = uint8_t(val); }
  void init() override {}
  // Voice v's frequency in Hz as the chip would sound it.
  double Hertz(int v) const {
    const int fnum = regs[0xA0 + v] | (regs[0xB0 + v] & 3) << 8;
    const int block = (regs[0xB0 + v] >> 2) & 7;
    return fnum * 49716.0 / double(1 << (20 - block));
  }
  uint8_t regs[256] = {};
};

struct BendCase {
  const char* name;
  uint8_t lsb, msb;  // the 14-bit bend, centre 0x2000
  double semitones;  // where the held note goes
};
void PrintTo(const BendCase& c, std::ostream* os) { *os << c.name; }

class PitchBend : public ::testing::TestWithParam<BendCase> {};

// A held A4 bent up or down moves to the pitch the bend asks for, at once,
// without a new note.
TEST_P(PitchBend, RetunesTheHeldNote) {
  const BendCase& c = GetParam();
  CmfSong song;
  song.ticksPerSecond = 100;
  song.instruments = {CmfInstrument{0x21, 0x21, 0x10, 0x00, 0xF0, 0xF0, 0x00, 0x0F, 0, 0, 0x06}};
  song.events = {{0, 0xC0, 0, 0}, {0, 0x90, 69, 127}, {50, 0xE0, c.lsb, c.msb}};
  song.endTick = 100;
  const std::vector<uint8_t> file = WriteCmf(song, 0);
  CmfSequencer seq;
  RegisterOpl opl;
  ASSERT_TRUE(CmfLoad(seq, file.data(), uint32_t(file.size())));
  CmfStart(seq, opl, 44100);
  uint32_t frames = CmfFramesUntilEvent(seq, opl, 44100, 44100);
  CmfElapse(seq, frames);
  ASSERT_TRUE(opl.regs[0xB0] & 0x20) << "the note sounds";
  EXPECT_NEAR(opl.Hertz(0), 440.0, 1.0);
  // Up to the bend, half a second in.
  while (seq.ticksThisPass < 50 && seq.playing) {
    frames = CmfFramesUntilEvent(seq, opl, 44100, 44100);
    CmfElapse(seq, frames);
  }
  CmfFramesUntilEvent(seq, opl, 44100, 44100);
  EXPECT_TRUE(opl.regs[0xB0] & 0x20) << "the bend keeps the note sounding";
  const double expected = 440.0 * std::pow(2.0, c.semitones / 12.0);
  EXPECT_NEAR(opl.Hertz(0), expected, expected * 0.003);
}

INSTANTIATE_TEST_SUITE_P(
    Bends, PitchBend,
    ::testing::Values(BendCase{"Centre", 0x00, 0x40, 0.0}, BendCase{"WholeToneUp", 0x7F, 0x7F, 8191 / 4096.0},
                      BendCase{"WholeToneDown", 0x00, 0x00, -2.0},
                      BendCase{"SemitoneUp", 0x00, 0x60, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
