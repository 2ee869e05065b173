// The game's default FM core, our cheaper build of DOSBox's OPL core,
// sounds as the untouched core in libadplug does: every song, octave band
// by octave band up to 16 kHz, within half a decibel (measured by sox).
#include <gtest/gtest.h>
#include <adplug/wemuopl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/data_index.h"
#include "dosbox_opl.h"
#include "platform/dos/cmf_sequencer.h"
#include "platform/dos/soundservice.h"
#include "sound_music.h"
#include "support/game_dir.h"
#include "wav.h"

namespace {

std::vector<int16_t> Render(Copl& opl, const std::string& song, int seconds) {
  CmfSequencer seq;
  EXPECT_TRUE(CmfLoad(seq, reinterpret_cast<const uint8_t*>(song.data()), static_cast<uint32_t>(song.size())));
  opl.init();
  CmfStart(seq, opl, kSoundRate);
  std::vector<int16_t> out(static_cast<size_t>(seconds) * kSoundRate * 2);
  uint32_t done = 0, frames = static_cast<uint32_t>(out.size() / 2);
  while (done < frames) {
    uint32_t n = CmfFramesUntilEvent(seq, opl, std::min<uint32_t>(frames - done, 512), kSoundRate);
    n = std::min(n, frames - done);
    opl.update(&out[2 * done], static_cast<int>(n));
    CmfElapse(seq, n);
    done += n;
  }
  return out;
}

// The same chip in its OPL3 mode, every channel sent to both sides: there
// it renders each channel in a loop of its own, where the OPL2 mode renders
// its melodic channels two at a time and its drums by the LFOs' stretches.
class Opl3Mode : public Copl {
 public:
  explicit Opl3Mode(int rate) : chip_(rate) {}
  void init() override {
    chip_.init();
    chip_.setchip(1);
    chip_.write(0x05, 1);
    chip_.setchip(0);
  }
  void write(int reg, int val) override {
    if ((reg & 0xF0) == 0xC0) val |= 0x30;              // both sides
    if (reg >= 0xE0) val &= 3;                           // the OPL2's four waves
    chip_.write(reg, val);
  }
  void update(short* buf, int samples) override { chip_.update(buf, samples); }

 private:
  DosBoxOpl chip_;
};

// RMS level of one band of a file, in dB.
double BandLevel(const std::string& wav, int low, int high) {
  const std::string stat =
      ShellOutput("sox " + wav + " -n remix 1 sinc " + std::to_string(low) + "-" + std::to_string(high) + " stat 2>&1");
  const size_t at = stat.find("RMS     amplitude:");
  EXPECT_NE(at, std::string::npos) << stat;
  if (at == std::string::npos) return 0;
  return 20 * std::log10(std::atof(stat.c_str() + at + 18));
}

TEST(FmCore, EverySongKeepsItsBandLevelsWithinHalfADecibel) {
  ASSERT_EQ(std::system("command -v sox >/dev/null 2>&1"), 0) << "sox is needed to measure the bands";
  const std::string file = ReadWholeFile(std::string(TORVANE_GAME_DIR) + "/TRVM.DAT");
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("torvane-fm-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const int kEdges[] = {22, 44, 88, 177, 355, 710, 1420, 2840, 5680, 11360, 16000};
  for (int n = 1; n <= kSongCount; ++n) {
    const DataIndexRow& row = DataIndex[26 + n];
    ASSERT_LE(row.offset + row.length, file.size());
    const std::string song = file.substr(row.offset, row.length);
    CWemuopl untouched(static_cast<int>(kSoundRate), true, true);
    DosBoxOpl ours(static_cast<int>(kSoundRate));
    const std::string a = (dir / ("untouched" + std::to_string(n) + ".wav")).string();
    const std::string b = (dir / ("ours" + std::to_string(n) + ".wav")).string();
    for (const auto& [path, opl] : {std::pair<std::string, Copl*>{a, &untouched}, {b, &ours}}) {
      const std::vector<uint8_t> wav = WriteWav16(Render(*opl, song, 30), kSoundRate);
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
    }
    for (size_t i = 0; i + 1 < std::size(kEdges); ++i) {
      const double before = BandLevel(a, kEdges[i], kEdges[i + 1]);
      const double now = BandLevel(b, kEdges[i], kEdges[i + 1]);
      EXPECT_NEAR(now, before, 0.5) << "song " << n << ", " << kEdges[i] << " to " << kEdges[i + 1] << " Hz";
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

// Every frame of two renders, or where they first part.
void ExpectSameFrames(const std::vector<int16_t>& a, const std::vector<int16_t>& b, const std::string& what) {
  ASSERT_EQ(a.size(), b.size());
  size_t differ = 0;
  while (differ < a.size() && a[differ] == b[differ]) ++differ;
  EXPECT_EQ(differ, a.size()) << what << " first differs at frame " << differ / 2;
}

// Sounds no song may make: every register of the chip set at random
// (tremolo, vibrato, feedback, both connections, the drums), notes keyed
// on and off at random moments, rendered in blocks of random length.
std::vector<int16_t> RenderRandom(Copl& opl, uint32_t seed) {
  uint32_t state = seed;
  auto next = [&state](uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  opl.init();
  std::vector<int16_t> out;
  for (int block = 0; block < 400; ++block) {
    for (int w = 0, writes = static_cast<int>(next(12)); w < writes; ++w) {
      static const int kBases[] = {0x20, 0x40, 0x60, 0x80, 0xE0};
      const uint32_t kind = next(8);
      if (kind < 5) opl.write(kBases[kind] + static_cast<int>(next(22)), static_cast<int>(next(256)));
      else if (kind == 5) opl.write(0xA0 + static_cast<int>(next(9)), static_cast<int>(next(256)));
      else if (kind == 6) opl.write(0xB0 + static_cast<int>(next(9)), static_cast<int>(next(64)));
      else opl.write(next(2) ? 0xC0 + static_cast<int>(next(9)) : 0xBD, static_cast<int>(next(256)));
    }
    const int frames = 1 + static_cast<int>(next(700));
    const size_t at = out.size();
    out.resize(at + 2 * frames);
    opl.update(&out[at], frames);
  }
  return out;
}

TEST(FmCore, PairedChannelsRenderTheSameSamplesAsChannelsOneByOne) {
  const std::string file = ReadWholeFile(std::string(TORVANE_GAME_DIR) + "/TRVM.DAT");
  for (int n = 1; n <= kSongCount; ++n) {
    const DataIndexRow& row = DataIndex[26 + n];
    ASSERT_LE(row.offset + row.length, file.size());
    const std::string song = file.substr(row.offset, row.length);
    DosBoxOpl paired(static_cast<int>(kSoundRate));
    Opl3Mode single(static_cast<int>(kSoundRate));
    ExpectSameFrames(Render(paired, song, 30), Render(single, song, 30), "song " + std::to_string(n));
  }
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    DosBoxOpl paired(static_cast<int>(kSoundRate));
    Opl3Mode single(static_cast<int>(kSoundRate));
    ExpectSameFrames(RenderRandom(paired, seed), RenderRandom(single, seed), "random registers " + std::to_string(seed));
  }
}
