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

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

// RMS level of one band of a file, in dB.
double BandLevel(const std::string& wav, int low, int high) {
  const std::string stat =
      Output("sox " + wav + " -n remix 1 sinc " + std::to_string(low) + "-" + std::to_string(high) + " stat 2>&1");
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
