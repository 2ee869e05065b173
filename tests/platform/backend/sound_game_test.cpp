// The whole chain as a player hears it: the game started headless with
// --audio-out, through the installation and onto its title and menu music.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "support/game_dir.h"
#include "wav.h"

namespace {

// Answers the first-run questions, then lets the title and credits play.
const char* kScript =
    "wait 500\nkey n\nwait 500\nkey n\nwait 500\nkey n\nwait 500\nkey Enter\n"
    "wait 12000\n";

struct Heard {
  int exitCode = -1;
  std::string text;
  double seconds = 0;
  double lastRms = 0;  // over the last four seconds
};

Heard Play(const std::string& soundOption) {
  ScratchGameDir dir;
  std::string wav = dir.path() + "/heard.wav";
  std::vector<std::string> args = {"--audio-out=" + wav};
  if (!soundOption.empty()) args.push_back(soundOption);
  Heard h;
  h.exitCode = RunTorvane(args, kScript, &h.text, dir.path());
  std::string bytes = ReadWholeFile(wav);
  WavInfo info;
  if (!ReadWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &info, nullptr) ||
      info.bits != 16 || info.channels != 2)
    return h;
  std::vector<int16_t> pcm(info.dataBytes / 2);
  std::memcpy(pcm.data(), bytes.data() + info.dataOffset, pcm.size() * 2);
  h.seconds = pcm.size() / 2.0 / info.rate;
  size_t from = pcm.size() > 8u * info.rate ? pcm.size() - 8u * info.rate : 0;
  double sum = 0;
  for (size_t i = from; i < pcm.size(); ++i) sum += double(pcm[i]) * pcm[i];
  h.lastRms = pcm.size() > from ? std::sqrt(sum / (pcm.size() - from)) : 0;
  return h;
}

TEST(SoundInGame, EachCardIsAnnouncedAndMusicPlaysOnlyWithOne) {
  struct Case {
    const char* option;
    const char* line;
    bool music;
  };
  const Case cases[] = {
      {"", "Soundblaster compatible card detected!", true},  // the file is an output
      {"--sound=adlib", "Adlib compatible card detected!", true},
      {"--sound=none", "No sound cards detected!", false},
  };
  for (const Case& c : cases) {
    Heard h = Play(c.option);
    EXPECT_EQ(h.exitCode, 0) << c.option;
    EXPECT_NE(h.text.find(c.line), std::string::npos) << c.option << ":\n" << h.text;
    EXPECT_GE(h.seconds, 14.0) << c.option;
    if (c.music) {
      EXPECT_GT(h.lastRms, 500) << c.option;
    } else {
      EXPECT_EQ(h.lastRms, 0) << c.option;
    }
  }
}

}  // namespace
