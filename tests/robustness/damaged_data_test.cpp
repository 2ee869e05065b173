// Damaged files of the right size reach every reader of the game: the
// start-up only checks sizes. Each case damages one file, plays the real
// program through the screens that read it, and asks only that the run ends
// the way a player could accept: normally, or with the run-time error
// report, never with a crash, a sanitizer report or a hang.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/game_dir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::string;
using Damage = std::function<void(Bytes&)>;

// Title, credits, main menu, the settings screen, the Hall of Fame, then
// practice Scud (mission 3) with shots at the sky and a screenshot (S, then
// Space to leave the pause box), long enough under fire for the city to
// fall and the tally to show; back at the main menu, idle into the attract
// mode (another Scud layout, the Hall of Fame, the war screen); Alt-X ends.
// The shots are for ReachesEveryReader.
constexpr const char* kTour =
    "wait 1500\nclick left\nwait 1500\nclick left\nwait 1500\nclick left\nwait 2500\n"
    "move 120 106\nwait 100\nclick left\nwait 1500\nshot settings.png\nkey esc\nwait 1500\n"
    "move 120 120\nwait 100\nclick left\nwait 2000\nshot hall.png\nclick left\nwait 1500\n"
    "move 120 64\nwait 100\nclick left\nwait 1500\n"
    "move 100 160\nwait 100\nclick left\nwait 3000\nclick left\nwait 3000\n"
    "move 100 40\nclick left\nwait 500\nmove 200 30\nclick left\nwait 500\n"
    "move 160 60\nclick left\nwait 500\nkey S\nwait 500\nkey space\nwait 1000\n"
    "shot mission.png\nwait 240000\nshot tally.png\nclick left\n"
    "wait 80000\nshot demo.png\nwait 60000\nshot war.png\nkey alt-x\nwait 3000\n";
constexpr const char* kTourShots[] = {"settings.png", "hall.png", "mission.png", "tally.png",
                                      "demo.png", "war.png"};

// Only as far as the main menu, for the runs that also mix the sound out
// (effects are mixed only when somebody listens, and that is slow).
constexpr const char* kShortTour =
    "wait 1500\nclick left\nwait 1500\nclick left\nwait 1500\nclick left\nwait 2500\n"
    "move 120 64\nwait 300\nmove 120 106\nwait 300\nmove 120 120\nwait 300\n"
    "key alt-x\nwait 2000\n";

// Score 0, mission 1, music on, normal difficulty.
const Bytes kGoodSave("\0\0\0\0\1\1\0\1\7\10\0", 11);

Bytes ReadGameFile(const std::string& name) {
  return ReadWholeFile(std::string(TORVANE_GAME_DIR) + "/" + name);
}

// The data set is linked into the scratch directory; a damaged file takes
// the link's place so the shared data set stays whole.
void ReplaceFile(const std::string& dir, const std::string& name, const Bytes& bytes) {
  std::error_code ec;
  fs::remove(fs::path(dir) / name, ec);
  std::ofstream(fs::path(dir) / name, std::ios::binary) << bytes;
}

void Sprinkle(Bytes& b, uint32_t seed, size_t every) {
  std::mt19937 random(seed);
  for (size_t i = 0; i < b.size() / every + 1; ++i)
    b[random() % b.size()] = static_cast<char>(random());
}

void Block(Bytes& b, size_t at, size_t length, char value) {
  at = at % b.size();
  for (size_t i = at; i < std::min(b.size(), at + length); ++i) b[i] = value;
}

// Every entry of the font's glyph table aimed at the given offset.
void AimGlyphs(Bytes& b, uint16_t offset) {
  constexpr size_t kFontAt = 768;
  for (size_t c = 0; c < 256; ++c) {
    b[kFontAt + 2 * c] = static_cast<char>(offset & 0xFF);
    b[kFontAt + 2 * c + 1] = static_cast<char>(offset >> 8);
  }
}

// Settlements of every layout: kinds, health, x and y at and past the ends
// of their ranges (the strip, the screen, the sprite tables).
void WildLayouts(Bytes& b) {
  constexpr size_t kLayoutsAt = 2805;
  const uint8_t kinds[] = {1, 24, 25, 100, 101, 159, 160, 255};
  const uint8_t healths[] = {0, 9, 10, 51, 90, 100, 101, 255};
  const uint16_t xs[] = {0, 319, 320, 0x7FFF, 0x8000, 0xFFFF, 65000, 300};
  const uint8_t ys[] = {0, 47, 48, 200, 255, 5, 30, 255};
  for (size_t i = 0; i < 14 * 50; ++i) {
    char* p = &b[kLayoutsAt + 5 * i];
    p[0] = static_cast<char>(kinds[i % 8]);
    p[1] = static_cast<char>(healths[i / 8 % 8]);
    p[2] = static_cast<char>(xs[i / 3 % 8] & 0xFF);
    p[3] = static_cast<char>(xs[i / 3 % 8] >> 8);
    p[4] = static_cast<char>(ys[i / 5 % 8]);
  }
}

struct DamageCase {
  const char* name;  // the case as the test log shows it
  const char* file;
  Damage damage;
  const char* script = kTour;
  bool listen = false;  // also mix the sound into a WAVE file
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Sets the sanitizers of the child to log into dir, restoring ours after.
class SanitizerLogs {
 public:
  explicit SanitizerLogs(const std::string& dir) : prefix_(dir + "/sanitizer") {
    Set("ASAN_OPTIONS", asan_, "log_path=" + prefix_ + ":detect_leaks=0");
    Set("UBSAN_OPTIONS", ubsan_, "log_path=" + prefix_ + ":print_stacktrace=1");
  }
  ~SanitizerLogs() {
    Restore("ASAN_OPTIONS", asan_);
    Restore("UBSAN_OPTIONS", ubsan_);
  }
  // Whatever the sanitizers wrote, "" when nothing.
  std::string Reports() const {
    std::string all;
    const fs::path dir = fs::path(prefix_).parent_path();
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().filename().string().rfind("sanitizer", 0) == 0)
        all += ReadWholeFile(entry.path().string());
    }
    return all;
  }

 private:
  struct Saved {
    bool had = false;
    std::string value;
  };
  static void Set(const char* name, Saved& saved, const std::string& ours) {
    const char* old = std::getenv(name);
    saved.had = old != nullptr;
    if (old) saved.value = old;
    const std::string value = saved.had && !saved.value.empty() ? saved.value + ":" + ours : ours;
    setenv(name, value.c_str(), 1);
  }
  static void Restore(const char* name, const Saved& saved) {
    if (saved.had)
      setenv(name, saved.value.c_str(), 1);
    else
      unsetenv(name);
  }
  std::string prefix_;
  Saved asan_, ubsan_;
};

// Runs the program in dir and checks that it ended acceptably.
void ExpectCleanRun(const std::string& dir, const char* script, bool listen,
                    const std::vector<std::string>& extraArgs = {}) {
  SanitizerLogs logs(dir);
  std::vector<std::string> args = {"--sound=blaster", "--time-limit=600000"};
  if (listen) args.push_back("--audio-out=" + dir + "/out.wav");
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::string out;
  const int code = RunTorvane(args, script, &out, dir, 60);
  const std::string reports = logs.Reports();
  EXPECT_EQ(reports, "") << "sanitizer report";
  ASSERT_NE(code, -1) << "hung, or could not run";
  if (code != 0) {
    EXPECT_NE(out.find("Runtime error"), std::string::npos)
        << "exit " << code << " without the run-time error report:\n" << out;
    // The report's own codes (up to 216) lie clear of 128 + a signal.
    EXPECT_FALSE(code > 128 && code <= 128 + 64) << "killed by signal " << code - 128;
  }
}

// With the data set whole, the tour gets everywhere it claims to; were it
// to stop short, the damaged runs below would prove little.
TEST(DamagedDataTour, ReachesEveryReader) {
  ScratchGameDir dir;
  ReplaceFile(dir.path(), "TRV.SAV", kGoodSave);
  ExpectCleanRun(dir.path(), kTour, false);
  // A tour stuck on one screen (a pause box left open, a wait that never
  // ends) would take the same picture again and again.
  std::vector<std::string> pictures;
  for (const char* shot : kTourShots) {
    pictures.push_back(ReadWholeFile(dir.path() + "/" + shot));
    EXPECT_FALSE(pictures.back().empty()) << shot;
    for (size_t i = 0; i + 1 < pictures.size(); ++i)
      EXPECT_NE(pictures[i], pictures.back()) << kTourShots[i] << " and " << shot;
  }
  EXPECT_EQ(ReadWholeFile(dir.path() + "/SCREEN.VGA").size(), 64774u);
}

class DamagedDataFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedDataFile, NeverCrashesTheGame) {
  const DamageCase& c = GetParam();
  ScratchGameDir dir;
  Bytes bytes = ReadGameFile(c.file);
  ASSERT_FALSE(bytes.empty()) << c.file << " missing from the data set";
  const size_t size = bytes.size();
  c.damage(bytes);
  ASSERT_EQ(bytes.size(), size) << "the start-up would refuse it";
  ReplaceFile(dir.path(), c.file, bytes);
  ReplaceFile(dir.path(), "TRV.SAV", kGoodSave);
  ExpectCleanRun(dir.path(), c.script, c.listen);
}

Damage Sprinkled(uint32_t seed, size_t every = 40) {
  return [=](Bytes& b) { Sprinkle(b, seed, every); };
}
Damage BlockOf(char value, size_t at, size_t length) {
  return [=](Bytes& b) { Block(b, at, length, value); };
}
Damage Whole(char value) {
  return [=](Bytes& b) { b.assign(b.size(), value); };
}
Damage GlyphsAt(uint16_t offset) {
  return [=](Bytes& b) { AimGlyphs(b, offset); };
}

// Every file the tour reads, with random damage, long runs of 0xFF (in a
// picture: run bytes that repeat 0xFF 63 times) and of 0x00, and damage
// aimed at each file's tables.
const DamageCase kDamageCases[] = {
    // The palette, font, pointer, markers and icons.
    {"BaseSprinkled", "TRV.DAT", Sprinkled(1)},
    {"BaseAllFF", "TRV.DAT", Whole('\xFF')},
    {"BaseAllZero", "TRV.DAT", Whole('\0')},
    {"GlyphsAtFontEnd", "TRV.DAT", GlyphsAt(6881)},
    {"GlyphsPastFontBlock", "TRV.DAT", GlyphsAt(6887)},
    {"GlyphsFarOut", "TRV.DAT", GlyphsAt(0xFFFF)},
    // Scud's sprites and its settlement layouts.
    {"ScudSprinkled", "TRV1.DAT", Sprinkled(2, 20)},
    {"ScudImagesFF", "TRV1.DAT", BlockOf('\xFF', 0, 2805)},
    {"ScudAllZero", "TRV1.DAT", Whole('\0')},
    {"ScudWildLayouts", "TRV1.DAT", WildLayouts},
    // The sprite banks.
    {"BanksSprinkled", "TRVI.DAT", Sprinkled(3)},
    {"BanksFFBlock", "TRVI.DAT", BlockOf('\xFF', 20000, 8192)},
    {"BanksZeroBlock", "TRVI.DAT", BlockOf('\0', 70000, 8192)},
    {"BanksAllFF", "TRVI.DAT", Whole('\xFF')},
    // Full-screen pictures and mission backdrops.
    {"ScreensSprinkled", "TRVS.DAT", Sprinkled(4)},
    {"ScreensAllRunsFF", "TRVS.DAT", Whole('\xFF')},
    {"ScreensRunsOfNothing", "TRVS.DAT", Whole('\xC0')},  // no row ever fills
    {"ScreensZeroBlock", "TRVS.DAT", BlockOf('\0', 16781 + 200, 40000)},
    {"BackdropsSprinkled", "TRVB.DAT", Sprinkled(5)},
    {"BackdropsAllRunsFF", "TRVB.DAT", Whole('\xFF')},
    {"BackdropsZeroBlock", "TRVB.DAT", BlockOf('\0', 59446, 40000)},
    // Songs and effects; the effects also mixed out, where their samples
    // are read.
    {"SongsSprinkled", "TRVM.DAT", Sprinkled(6, 200)},
    {"SongsFFBlock", "TRVM.DAT", BlockOf('\xFF', 9764, 4096)},
    {"SongsAllFF", "TRVM.DAT", Whole('\xFF')},
    {"SongsAllZero", "TRVM.DAT", Whole('\0')},
    {"EffectsSprinkled", "TRVW.DAT", Sprinkled(7, 200)},
    {"EffectsAllFF", "TRVW.DAT", Whole('\xFF')},
    {"EffectsHeardAllFF", "TRVW.DAT", Whole('\xFF'), kShortTour, true},
    {"EffectsHeardSprinkled", "TRVW.DAT", Sprinkled(8, 20), kShortTour, true},
    {"SongsHeardSprinkled", "TRVM.DAT", Sprinkled(9, 100), kShortTour, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedDataFile, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The player's own files can be anything: cut short, too long, full of
// 0xFF, or a Hall of Fame out of order.
struct PlayerFileCase {
  const char* name;
  const char* file;
  Bytes bytes;
};
void PrintTo(const PlayerFileCase& c, std::ostream* os) { *os << c.name; }

Bytes HallRow(const Bytes& name, int32_t score, uint8_t nameLength, uint8_t tail) {
  Bytes row(33, '\0');
  row[0] = static_cast<char>(nameLength);
  row.replace(1, std::min<size_t>(name.size(), 24), name.substr(0, 24));
  for (int i = 0; i < 4; ++i) row[25 + i] = static_cast<char>(static_cast<uint32_t>(score) >> (8 * i));
  for (int i = 29; i < 33; ++i) row[i] = static_cast<char>(tail);
  return row;
}

Bytes HallOf(const std::vector<int32_t>& scores, const Bytes& name, uint8_t nameLength,
             uint8_t tail) {
  Bytes table;
  for (int32_t s : scores) table += HallRow(name, s, nameLength, tail);
  return table;
}

const PlayerFileCase kPlayerFileCases[] = {
    {"SaveEmpty", "TRV.SAV", ""},
    {"SaveShort", "TRV.SAV", kGoodSave.substr(0, 5)},
    {"SaveLong", "TRV.SAV", kGoodSave + Bytes(89, '\xFF')},
    {"SaveAllFF", "TRV.SAV", Bytes(11, '\xFF')},
    {"SaveValuesFF", "TRV.SAV", kGoodSave.substr(0, 4) + Bytes(7, '\xFF')},
    // Resumed at the top of the score's range, the first tally goes past it.
    {"SaveScoreAtTop", "TRV.SAV", Bytes("\0\377\377\177\1\1\2\3\7\10\0", 11)},
    {"SaveLastMission", "TRV.SAV", Bytes("\377\377\377\377\46\1\2\377\377\377\1", 11)},
    {"HallShort", "TRV.SCR", HallRow("Ann", 9000, 3, 1) + "\3Bo"},
    {"HallAllFF", "TRV.SCR", Bytes(330, '\xFF')},
    {"HallLong", "TRV.SCR", Bytes(1000, '\xFF')},
    {"HallNamesFF", "TRV.SCR",
     HallOf({9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000, 0}, Bytes(24, '\xFF'), 255,
            255)},
    {"HallOutOfOrder", "TRV.SCR",
     HallOf({5, 100000, -1, 0x7FFFFFFF, INT32_MIN, 3, 700, 2, 9999, 1}, Bytes("\0\1\37\177", 4), 4,
            0)},
};

class DamagedPlayerFile : public ::testing::TestWithParam<PlayerFileCase> {};

// The tour; a warped campaign that ends in the Hall of Fame's name entry
// and writes the table back; and the saved game resumed and played on
// through a few missions and their tallies.
TEST_P(DamagedPlayerFile, NeverCrashesTheGame) {
  const PlayerFileCase& c = GetParam();
  const std::string pastTitle =
      "wait 1500\nclick left\nwait 1500\nclick left\nwait 1500\nclick left\nwait 2500\n";
  // Mission 40 is a Tomahawk mission: each missile dives off the launcher.
  std::string warp = pastTitle + "key esc\nwait 1500\n";
  for (int i = 0; i < 12; ++i) warp += "click left\nwait 900\n";
  for (int i = 0; i < 30; ++i) warp += "key esc\nwait 1000\n";
  warp += "type Robust\nkey enter\nwait 3000\nclick left\nwait 3000\n";
  std::string resume = pastTitle + "move 120 78\nwait 100\nclick left\nwait 7000\n";
  for (const char* answer : {"y", "n", "y", "n", "y", "n"})
    resume += std::string("click left\nwait 2500\nkey ") + answer + "\nwait 2500\n";
  resume += "key alt-x\nwait 2000\n";
  struct Run {
    const char* name;
    std::string script;
    std::vector<std::string> args;
  } runs[] = {{"tour", kTour, {}}, {"warp", warp, {"/Sitka", "/40"}}, {"resume", resume, {}}};
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    ScratchGameDir dir;
    if (std::string(c.file) != "TRV.SAV") ReplaceFile(dir.path(), "TRV.SAV", kGoodSave);
    ReplaceFile(dir.path(), c.file, c.bytes);
    ExpectCleanRun(dir.path(), run.script.c_str(), false, run.args);
    if (!run.args.empty()) {
      EXPECT_EQ(ReadWholeFile(dir.path() + "/TRV.SCR").size(), 330u)
          << "the table is written back whole";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedPlayerFile, ::testing::ValuesIn(kPlayerFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
