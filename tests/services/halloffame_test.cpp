// TRV.SCR, the insertion of a finished campaign and the name entry.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/screens.h"
#include "globals.h"
#include "graphics/display.h"
#include "platform/backend/headless.h"
#include "platform/dos/video.h"
#include "services/fixture.h"
#include "services/halloffame.h"
#include "platform/dos/dosfile.h"
#include "graphics/sprites.h"
#include "support/unprivileged.h"

namespace {

struct Row {
  std::string name;
  int32_t score;
  uint8_t mission, difficulty, won, unloaded;
};

std::vector<Row> RowsOfFile() {
  std::string bytes = ReadWholeFile("TRV.SCR");
  std::vector<Row> rows;
  for (size_t at = 0; at + 33 <= bytes.size(); at += 33) {
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data() + at);
    rows.push_back({std::string(bytes.data() + at + 1, b[0]),
                    int32_t(b[25] | b[26] << 8 | b[27] << 16 | uint32_t(b[28]) << 24),
                    b[29], b[30], b[31], b[32]});
  }
  return rows;
}

std::vector<int32_t> ScoresOfFile() {
  std::vector<int32_t> scores;
  for (const Row& r : RowsOfFile()) scores.push_back(r.score);
  return scores;
}

class HallOfFameTest : public ServicesTest {
 protected:
  int Insert(const std::string& script, int32_t score, uint8_t next) {
    RestartWithTinyFont({script + "\nwait 100\n"});
    InstallBlankSprites();
    SetGraphicsMode();
    Score = score;
    Difficulty = 2;
    CampaignWon = true;
    NeverLoaded = true;
    // The Hall of Fame screen that follows is left by the script's end.
    return ExitCodeOf([next] { InsertHallOfFame(next); });
  }
  std::string Enter(const std::string& script) {
    RestartWithTinyFont({script + "\nwait 100\n"});
    SetGraphicsMode();
    std::string name = "unchanged";
    EXPECT_EQ(ExitCodeOf([&] { EnterHighScoreName(name); }), -1) << script;
    return name;
  }
};

TEST_F(HallOfFameTest, AMissingFileStartsWithTenDefaultRows) {
  LoadHallOfFame();
  ASSERT_EQ(ReadWholeFile("TRV.SCR").size(), 330u);
  EXPECT_EQ(ScoresOfFile(),
            (std::vector<int32_t>{5000, 4500, 4000, 3500, 3000, 2500, 2000, 1500, 1000, 500}));
  for (const Row& r : RowsOfFile()) {
    EXPECT_EQ(r.name, "Vad Edo");
    EXPECT_EQ(r.mission, 1);
    EXPECT_EQ(r.difficulty + r.won + r.unloaded, 0);
  }
  EXPECT_EQ(HallOfFame[1].score, 5000);
  EXPECT_EQ(HallOfFame[10].name, "Vad Edo");
}

TEST_F(HallOfFameTest, ANewScoreGoesBelowEqualScoresAndPushesTheLastOut) {
  struct Case {
    int32_t score;
    int place;  // 0: no place
  } cases[] = {{500, 0}, {501, 10}, {3500, 5}, {5001, 1}, {0, 0}};
  for (const auto& c : cases) {
    std::remove("TRV.SCR");
    EXPECT_EQ(Insert("type Zed\nkey enter", c.score, 13), c.place ? 0 : -1) << c.score;
    std::vector<int32_t> expected = {5000, 4500, 4000, 3500, 3000, 2500, 2000, 1500, 1000, 500};
    if (c.place) {
      expected.insert(expected.begin() + (c.place - 1), c.score);
      expected.pop_back();
    }
    EXPECT_EQ(ScoresOfFile(), expected) << c.score;
    if (!c.place) continue;
    const Row r = RowsOfFile()[c.place - 1];
    EXPECT_EQ(r.name, "Zed");
    EXPECT_EQ(r.mission, 12);
    EXPECT_EQ(r.difficulty, 2);
    EXPECT_EQ(r.won, 1);
    EXPECT_EQ(r.unloaded, 1);
    if (c.place < 10) {
      EXPECT_EQ(RowsOfFile()[c.place].name, "Vad Edo");
    }
  }
}

TEST_F(HallOfFameTest, NameEntryRules) {
  struct Case {
    const char* script;
    const char* name;
  } cases[] = {
      {"type abc\nkey enter", "Abc"},
      {"type 1st place\nkey enter", "1st place"},
      {"type abc\nkey esc", ""},
      {"key enter", ""},
      {"key backspace\ntype ab\nkey backspace\ntype (Z)\nkey enter", "A(Z)"},
      {"type abcdefghijklmnopqrstu\nkey enter", "Abcdefghijklmnopqrst"},
      // Only space, "(" to "Z" and small letters; an extended key's scan
      // code counts as a character (Alt-X's 2Dh is "-").
      {"type a!b[c\nkey alt-x\nkey up\nkey enter", "Abc-H"},
  };
  for (const auto& c : cases) EXPECT_EQ(Enter(c.script), c.name) << c.script;
}

TEST_F(HallOfFameTest, TheEntryBarShowsTheNameAndABlinkingCursor) {
  for (int i = 0; i < 768; ++i) BasePalette[i] = static_cast<uint8_t>(i % 64);
  RestartWithTinyFont({"type Ab\nwait 30\nshot entry.png\nwait 2000\n"});
  SetGraphicsMode();
  std::memset(VideoMemory(), 9, 64000);
  std::string name;
  EXPECT_EQ(ExitCodeOf([&] { EnterHighScoreName(name); }), 0);
  EXPECT_EQ(Pixel(0, 0), 0);
  EXPECT_EQ(Pixel(10, 80), 78);
  EXPECT_EQ(Pixel(312, 95), 78);
  EXPECT_EQ(Pixel(11, 81), 74);
  EXPECT_EQ(TextAt(19, 83, 74), "High Score!  Name:");
  EXPECT_EQ(TextAt(150, 83, 74), "Ab");
  // The cursor after "Ab" blinks at x = 151 + 8 on row 90; the script ended
  // in its lit or dark half.
  const uint8_t c = Pixel(159, 90);
  EXPECT_TRUE(c == 254 || c == 74) << int(c);
  EXPECT_EQ(Pixel(163, 90), 74);
}

TEST_F(HallOfFameTest, DamagedFilesKeepEveryRowTheyStillHold) {
  LoadHallOfFame();
  std::string good = ReadWholeFile("TRV.SCR");
  // Three whole rows of high scores and part of a fourth.
  std::string cut = good.substr(0, 33 * 3 + 20);
  for (int row = 0; row < 3; ++row) cut[33 * row + 28] = 1;  // 16M and more
  cut[0] = 100;                                              // name too long
  cut[30] = 9;                                               // difficulty
  std::ofstream("TRV.SCR", std::ios::binary | std::ios::trunc) << cut;
  LoadHallOfFame();
  EXPECT_EQ(HallOfFame[1].score, 5000 + (1 << 24));
  EXPECT_EQ(HallOfFame[1].name.size(), 24u);
  EXPECT_EQ(HallOfFame[1].difficulty, 3);
  EXPECT_EQ(HallOfFame[3].score, 4000 + (1 << 24));
  // The missing places get the default rows of their own places.
  for (int row = 4; row <= 10; ++row)
    EXPECT_EQ(HallOfFame[row].score, 500 * (11 - row)) << row;

  // Rows read in a different order from the defaults are put in order.
  std::string low = good.substr(0, 33);
  low[25] = 10, low[26] = 0;  // a score of 10
  std::ofstream("TRV.SCR", std::ios::binary | std::ios::trunc) << low;
  LoadHallOfFame();
  EXPECT_EQ(HallOfFame[1].score, 4500);
  EXPECT_EQ(HallOfFame[9].score, 500);
  EXPECT_EQ(HallOfFame[10].score, 10);

  std::ofstream("TRV.SCR", std::ios::binary | std::ios::trunc);  // empty
  LoadHallOfFame();
  EXPECT_EQ(HallOfFame[1].name, "Vad Edo");
  EXPECT_EQ(HallOfFame[10].score, 500);
}

// A TRV.SCR that is there but cannot be read (or is no file at all) may
// hold the player's scores once it can be read again: the table is shown
// as the defaults and never written back. A new score typed into it, like
// one that cannot be written (a read-only file), is told lost on the
// screen, and the game goes on.
TEST_F(HallOfFameTest, AFileThatCannotBeReadOrWrittenIsNeverReplaced) {
  struct Case {
    const char* name;
    std::function<void()> make;
  } cases[] = {
      {"unreadable", [] { std::ofstream("TRV.SCR") << std::string(330, 'k'); chmod("TRV.SCR", 0); }},
      {"directory", [] { std::filesystem::create_directory("TRV.SCR"); }},
      {"fifo", [] { mkfifo("TRV.SCR", 0644); }},
      {"read-only", [] { LoadHallOfFame(); chmod("TRV.SCR", 0444); }},
  };
  const std::string notice = "Hall of Fame could not be saved!";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("TRV.SCR");
    c.make();
    struct stat before;
    ASSERT_EQ(lstat("TRV.SCR", &before), 0);
    const std::string bytes = S_ISREG(before.st_mode) ? (chmod("TRV.SCR", 0644), ReadWholeFile("TRV.SCR")) : "";
    chmod("TRV.SCR", before.st_mode & 07777);
    EXPECT_EQ(RunUnprivileged([&] {
                LoadHallOfFame();
                EXPECT_EQ(HallOfFame[1].name, "Vad Edo");
                EXPECT_EQ(HallOfFame[10].score, 500);
                // The name typed, then the notice waits until the input ends.
                EXPECT_EQ(Insert("type Zed\nkey enter\nwait 2000", 4200, 13), 0);
                EXPECT_EQ(TextAt(160 - TextWidth(notice) / 2, 111, 22), notice);
              }),
              0);
    struct stat after;
    ASSERT_EQ(lstat("TRV.SCR", &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (S_ISREG(after.st_mode)) {
      chmod("TRV.SCR", 0644);
      EXPECT_TRUE(ReadWholeFile("TRV.SCR") == bytes) << "TRV.SCR was changed";
    }
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(Dir()))
      entries += e.path().filename().string().rfind("TRV.SCR", 0) == 0;
    EXPECT_EQ(entries, 1);
  }
}

}  // namespace
