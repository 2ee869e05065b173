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

#include "missions/tank/tank_data.h"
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

// The three missions beside Scud, each played through its own damaged
// file: from the practice menu's quadrant, or warped to a mission that
// shows another of the Combat layouts. Each plays long enough to shoot,
// be hit, blow up and (Tomahawk) fly on to the next screens, then leaves
// with Alt-X from wherever it got to.
constexpr const char* kPastTitle =
    "wait 1500\nclick left\nwait 1500\nclick left\nwait 1500\nclick left\nwait 2500\n";

std::string PracticeOpening(int quadrantX, int quadrantY) {
  return std::string(kPastTitle) + "move 120 64\nwait 100\nclick left\nwait 1500\nmove " +
         std::to_string(quadrantX) + " " + std::to_string(quadrantY) +
         "\nwait 100\nclick left\nwait 3000\nclick left\nwait 3000\n";
}

// A warp shows the story (for the story missions) and the briefing first:
// clicks get past both, and the sight's first shots go where the clicks are.
std::string WarpOpening() {
  return std::string(kPastTitle) + "click left\nwait 2500\nclick left\nwait 2500\nclick left\nwait 2500\n";
}

// Shots at every window row of the four layouts, then time for the troop
// to cross or fall and for the tally.
std::string CombatPlay() {
  std::string s;
  const int spots[][2] = {{80, 50}, {130, 50}, {180, 20}, {240, 50}, {60, 25}, {230, 15},
                          {280, 90}, {70, 105}, {100, 60}, {230, 100}, {0, 0}, {313, 112}};
  for (int round = 0; round < 3; ++round)
    for (const auto& p : spots)
      s += "move " + std::to_string(p[0]) + " " + std::to_string(p[1]) +
           "\nwait 150\nclick left\nwait 700\n";
  return s + "shot mission.png\nwait 150000\nclick left\nwait 3000\nkey alt-x\nwait 2000\n";
}

// Back and forth under fire with shells and missiles, through battles.
// The mission only reads the mouse's x; y 120 is the main menu's Hall of
// Fame, harmless for the clicks of a mission that ended early.
std::string TankPlay() {
  std::string s;
  for (int i = 0; i < 40; ++i) {
    s += "move " + std::to_string(i % 2 ? 50 : 10) + " 120\nwait 300\nclick left\nwait 300\n";
    if (i % 4 == 0) s += "click right\nwait 200\n";
  }
  return s + "shot mission.png\nwait 60000\nclick left\nwait 3000\nkey alt-x\nwait 2000\n";
}

// Missiles steered high and low and dived at different places, and some
// left to fly over every screen until they run out of range. The dives
// are clicked at y 120, for the same reason as the Tank's.
std::string TomahawkPlay() {
  std::string s;
  for (int i = 0; i < 12; ++i) {
    s += "move 300 " + std::to_string(20 + 11 * i) + "\nwait " + std::to_string(2000 + 3700 * (i % 5)) + "\n";
    if (i % 3 != 2) s += "move 300 120\nclick left\nwait 3000\n";
    else s += "wait 40000\n";
    if (i == 1) s += "shot mission.png\n";
  }
  return s + "wait 30000\nclick left\nwait 3000\nkey alt-x\nwait 2000\n";
}

// TRV2.DAT: every entry of every screen a target, no gun anywhere, so
// that the mission grants more missiles than its count can hold.
void TomahawkAllTargets(Bytes& b) {
  constexpr size_t kLayoutsAt = 6336;
  const uint8_t kinds[] = {9, 13, 15, 19};
  for (size_t i = 0; i < 8 * 10 * 50; ++i) {
    char* p = &b[kLayoutsAt + 5 * i];
    p[0] = static_cast<char>(kinds[i % 4]);
    p[1] = static_cast<char>(i % 7 == 0 ? 255 : 100);
    p[2] = static_cast<char>(i * 7 % 320 & 0xFF);
    p[3] = static_cast<char>(i * 7 % 320 >> 8);
    p[4] = static_cast<char>(i % 48);
  }
}

// Left alone past the title, the game cycles its demonstrations: every
// kind, and other missions and layouts than practice plays, in 450 s.
std::string AttractTour() {
  std::string s = kPastTitle;
  for (int i = 0; i < 30; ++i) s += "wait 15000\n";
  return s + "key alt-x\nwait 2000\n";
}
const std::string kAttractTour = AttractTour();

const std::string kCombatTour = PracticeOpening(100, 90) + CombatPlay();
const std::string kTankTour = PracticeOpening(210, 90) + TankPlay();
const std::string kTomahawkTour = PracticeOpening(210, 160) + TomahawkPlay();
const std::string kCombatWarpTour = WarpOpening() + CombatPlay();

// Every sprite of a block overwritten at its offset with runs as long as
// a run can be, reaching as far right and down as a run can.
void HugeRuns(Bytes& b, size_t at, const std::vector<uint16_t>& offsets) {
  for (uint16_t o : offsets) {
    const size_t s = at + o;
    if (s + 2 + 6 > b.size()) continue;
    b[s] = '\xFF';
    b[s + 1] = '\xFF';
    b[s + 2] = '\xFE';  // dx
    b[s + 3] = '\xFF';  // dy
    b[s + 4] = '\xFF';  // n: the rest of the block and beyond
    b[s + 5] = '\x00';
    b[s + 6] = '\xFF';
    b[s + 7] = '\xFF';
  }
}

// TRV3.DAT: every sprite the mission names.
void TankHugeRuns(Bytes& b) {
  std::vector<uint16_t> tank, truck;
  for (int phase = 0; phase < 2; ++phase)
    for (int stage = 1; stage <= 5; ++stage) {
      tank.push_back(tank::TankImageOffsets[phase][stage]);
      truck.push_back(tank::TruckImageOffsets[phase][stage]);
    }
  HugeRuns(b, 0, tank);
  HugeRuns(b, 6482, truck);
  HugeRuns(b, 14175, {0, 107});
  HugeRuns(b, 14672, {0, 366, 732, 903});
  HugeRuns(b, 15746, {0, 526, 1232});
}

// TRV4.DAT: every 16-bit word of the sniper images of every layout one of
// the sizes a header can say (as wide and tall as can be, one past the
// screen, negative as a signed word): wherever a sequence points, the
// image's width and height are wild.
void CombatWildHeaders(Bytes& b) {
  const size_t blocks[][2] = {{60864, 11288}, {72152, 17338}, {89490, 13560}, {103050, 12168}};
  const uint16_t words[] = {0xFFFF, 319, 320, 0x7FFF, 0, 0x8000, 1, 0xFFFF, 199, 200, 0x7FFF};
  int n = 0;
  for (const auto& block : blocks)
    for (size_t at = block[0]; at + 2 <= block[0] + block[1]; at += 2) {
      const uint16_t w = words[n++ % 11];
      b[at] = static_cast<char>(w & 0xFF);
      b[at + 1] = static_cast<char>(w >> 8);
    }
}

// TRV4.DAT: the troops', covers' and weapons' sprites with huge runs.
void CombatHugeRuns(Bytes& b) {
  HugeRuns(b, 0, {0, 1638, 2409, 2796, 4521});
  const size_t lanes[] = {4928, 29383, 47502};
  const std::vector<uint16_t> frames[] = {
      {0, 911, 1985, 3133, 4199, 5189, 6131, 7196, 8271, 9162, 10298, 11432, 12587, 13691, 14608,
       15590, 16589, 17583, 18563, 19620, 20618, 21848, 22970, 23765},
      {0, 676, 1482, 2334, 3122, 3888, 4581, 5380, 6177, 6837, 7671, 8518, 9363, 10194, 10865,
       11588, 12317, 13043, 13752, 14532, 15277, 16189, 17013, 17605},
      {0, 498, 1067, 1699, 2293, 2832, 3345, 3937, 4538, 5031, 5663, 6275, 6896, 7515, 8022, 8545,
       9091, 9619, 10154, 10721, 11275, 11943, 12544, 12979}};
  for (int lane = 0; lane < 3; ++lane) HugeRuns(b, lanes[lane], frames[lane]);
  HugeRuns(b, 115218, {0, 589, 1990, 3166});
}

// TRV2.DAT: the ten screens of every layout filled with guns, targets,
// buildings and scenery of any health, at places on, off and far beyond
// the strip; every fourth screen without a gun.
void TomahawkWildLayouts(Bytes& b) {
  constexpr size_t kLayoutsAt = 6336;
  const uint8_t kinds[] = {1, 9, 13, 15, 19, 24, 25, 100, 101, 159, 160, 255, 2, 0};
  const uint8_t healths[] = {0, 9, 10, 25, 26, 51, 90, 100, 101, 255};
  const uint16_t xs[] = {0, 319, 320, 0x7FFF, 0x8000, 0xFFFF, 65000, 300, 96, 150, 0xFFF7};
  const uint8_t ys[] = {0, 47, 48, 200, 255, 5, 30};
  for (size_t i = 0; i < 8 * 10 * 50; ++i) {
    char* p = &b[kLayoutsAt + 5 * i];
    const size_t screen = i / 50;
    uint8_t kind = kinds[i % 14];
    if (screen % 4 == 3 && kind == 1) kind = 9;
    p[0] = static_cast<char>(kind);
    p[1] = static_cast<char>(healths[i / 14 % 10]);
    p[2] = static_cast<char>(xs[i / 3 % 11] & 0xFF);
    p[3] = static_cast<char>(xs[i / 3 % 11] >> 8);
    p[4] = static_cast<char>(ys[i / 5 % 7]);
  }
}

struct DamageCase {
  const char* name;  // the case as the test log shows it
  const char* file;
  Damage damage;
  const char* script = kTour;
  bool listen = false;  // also mix the sound into a WAVE file
  std::vector<std::string> args = {};  // a warp, for the missions practice does not play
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

// The same for the missions' own tours: each reaches its mission, and each
// a different one.
TEST(DamagedDataTour, ReachesEveryMission) {
  const struct {
    const std::string& script;
    std::vector<std::string> args;
  } tours[] = {{kCombatTour, {}}, {kTankTour, {}}, {kTomahawkTour, {}}, {kCombatWarpTour, {"/16"}}};
  std::vector<std::string> pictures;
  for (const auto& tour : tours) {
    ScratchGameDir dir;
    ReplaceFile(dir.path(), "TRV.SAV", kGoodSave);
    ExpectCleanRun(dir.path(), tour.script.c_str(), false, tour.args);
    pictures.push_back(ReadWholeFile(dir.path() + "/mission.png"));
    EXPECT_FALSE(pictures.back().empty()) << "tour " << pictures.size();
    for (size_t i = 0; i + 1 < pictures.size(); ++i)
      EXPECT_NE(pictures[i], pictures.back()) << "tours " << i + 1 << " and " << pictures.size();
  }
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
  ExpectCleanRun(dir.path(), c.script, c.listen, c.args);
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
    // The Combat mission: its sprites, its sniper images, its backdrops.
    {"CombatSprinkled", "TRV4.DAT", Sprinkled(10, 20), kCombatTour.c_str()},
    {"CombatAllFF", "TRV4.DAT", Whole('\xFF'), kCombatTour.c_str()},
    {"CombatAllZero", "TRV4.DAT", Whole('\0'), kCombatTour.c_str()},
    {"CombatWildHeaders", "TRV4.DAT", CombatWildHeaders, kCombatTour.c_str()},
    {"CombatHugeRuns", "TRV4.DAT", CombatHugeRuns, kCombatTour.c_str()},
    {"CombatWildHeadersLayout1", "TRV4.DAT", CombatWildHeaders, kCombatWarpTour.c_str(), false, {"/11"}},
    {"CombatWildHeadersLayout2", "TRV4.DAT", CombatWildHeaders, kCombatWarpTour.c_str(), false, {"/4"}},
    {"CombatSprinkledLayout4", "TRV4.DAT", Sprinkled(11, 10), kCombatWarpTour.c_str(), false, {"/16"}},
    {"CombatBackdropsFF", "TRVB.DAT", BlockOf('\xFF', 269404, 158947), kCombatTour.c_str()},
    {"CombatBackdropsSprinkled", "TRVB.DAT", Sprinkled(12, 20), kCombatWarpTour.c_str(), false, {"/16"}},
    // The Tank mission's sprites.
    {"TankSprinkled", "TRV3.DAT", Sprinkled(13, 20), kTankTour.c_str()},
    {"TankAllFF", "TRV3.DAT", Whole('\xFF'), kTankTour.c_str()},
    {"TankAllZero", "TRV3.DAT", Whole('\0'), kTankTour.c_str()},
    {"TankHugeRuns", "TRV3.DAT", TankHugeRuns, kTankTour.c_str()},
    // The Tomahawk mission's images and layouts.
    {"TomahawkSprinkled", "TRV2.DAT", Sprinkled(14, 20), kTomahawkTour.c_str()},
    {"TomahawkAllFF", "TRV2.DAT", Whole('\xFF'), kTomahawkTour.c_str()},
    {"TomahawkAllZero", "TRV2.DAT", Whole('\0'), kTomahawkTour.c_str()},
    {"TomahawkImagesHugeRuns", "TRV2.DAT",
     [](Bytes& b) { HugeRuns(b, 0, {0, 27, 54, 88, 122, 152, 295, 623, 1480}); },
     kTomahawkTour.c_str()},
    {"TomahawkWildLayouts", "TRV2.DAT", TomahawkWildLayouts, kTomahawkTour.c_str()},
    {"TomahawkAllTargets", "TRV2.DAT", TomahawkAllTargets, kTomahawkTour.c_str()},
    // The same files under the demonstrations.
    {"CombatWildHeadersInAttract", "TRV4.DAT", CombatWildHeaders, kAttractTour.c_str()},
    {"CombatHugeRunsInAttract", "TRV4.DAT", CombatHugeRuns, kAttractTour.c_str()},
    {"CombatBackdropsInAttract", "TRVB.DAT", Sprinkled(15, 10), kAttractTour.c_str()},
    {"TankHugeRunsInAttract", "TRV3.DAT", TankHugeRuns, kAttractTour.c_str()},
    {"TankSprinkledInAttract", "TRV3.DAT", Sprinkled(16, 10), kAttractTour.c_str()},
    {"TomahawkWildLayoutsInAttract", "TRV2.DAT", TomahawkWildLayouts, kAttractTour.c_str()},
    {"TomahawkAllTargetsInAttract", "TRV2.DAT", TomahawkAllTargets, kAttractTour.c_str()},
    {"TomahawkSprinkledInAttract", "TRV2.DAT", Sprinkled(17, 10), kAttractTour.c_str()},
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
