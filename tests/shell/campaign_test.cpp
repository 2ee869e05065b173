// How a campaign ends and what it leaves behind: the victory, the
// difficulty bonus, the Hall of Fame row, a quit, a resumed save, practice.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "globals.h"
#include "input_sound/effects.h"
#include "input_sound/sound.h"
#include "input_sound/sound_driver.h"
#include "platform/backend/headless.h"
#include "shell/program_fixture.h"
#include "shell/shell.h"
#include "support/case_names.h"

namespace {

struct Row {
  std::string name;
  int32_t score;
  uint8_t mission, difficulty, won, unloaded;
};

Row ReadRow(int i) {
  const std::string file = ReadWholeFile("TRV.SCR");
  EXPECT_EQ(file.size(), 330u);
  Row row{};
  if (file.size() < 330u) return row;
  const uint8_t* b = reinterpret_cast<const uint8_t*>(file.data()) + 33 * (i - 1);
  row.name.assign(reinterpret_cast<const char*>(b + 1), std::min<int>(b[0], 24));
  row.score = static_cast<int32_t>(b[25] | b[26] << 8 | b[27] << 16 | uint32_t(b[28]) << 24);
  row.mission = b[29];
  row.difficulty = b[30];
  row.won = b[31];
  row.unloaded = b[32];
  return row;
}

// Ends the briefing, dives every Tomahawk of mission 40 as it leaves the
// launcher (a key there would pause it) until the mission is over, then
// answers every later screen with Esc: the tally without saving, the
// victory screen, the bonus tally, the name entry (an empty name) and the
// Hall of Fame.
std::string EscapeThroughTheEnd() {
  std::string script = "wait 1000\nkey esc\nwait 1500\n";
  for (int i = 0; i < 12; ++i) script += "click left\nwait 900\n";
  for (int i = 0; i < 45; ++i) script += "key esc\nwait 1000\n";
  return script;
}

struct EndCase {
  uint8_t difficulty;
  int32_t bonus;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << "difficulty " << int(c.difficulty) << " bonus " << c.bonus; }

class CampaignEndTest : public ProgramTest, public ::testing::WithParamInterface<EndCase> {};

// Warped to the last mission: playing it wins the war, the difficulty
// bonus is counted and the Hall of Fame keeps level 40 with a trophy but
// no star.
TEST_P(CampaignEndTest, WarpToTheLastMissionWinsTheWar) {
  SaveFile save;
  save.difficulty = GetParam().difficulty;
  Start(EscapeThroughTheEnd(), 2, save);
  WarpLevel = 40;
  NeverLoaded = false;
  Score = 999;
  ASSERT_FALSE(Halted([] { RunCampaign(40); }));
  EXPECT_TRUE(CampaignWon);
  // What mission 40 earned, then the difficulty bonus.
  EXPECT_EQ(Score, int32_t(MissionPoints) + int32_t(MissionBonus) + GetParam().bonus);
  // The campaign's row, wherever its score ranks it.
  Row best{};
  for (int i = 1; i <= 10 && best.mission != 40; ++i) best = ReadRow(i);
  EXPECT_EQ(best.score, Score);
  EXPECT_EQ(best.mission, 40);
  EXPECT_EQ(best.won, 1);
  EXPECT_EQ(best.unloaded, 0);
  EXPECT_EQ(best.difficulty, GetParam().difficulty);
  WarpLevel = 0;
}

INSTANTIATE_TEST_SUITE_P(Difficulties, CampaignEndTest,
                         ::testing::Values(EndCase{0, 0}, EndCase{1, 50000}, EndCase{2, 100000},
                                           EndCase{3, 200000}),
                         [](const auto& info) {
                           return "difficulty" + std::to_string(info.param.difficulty);
                         });

TEST_F(ProgramTest, QuitInThePauseBoxEndsWithoutBonusOrHallOfFame) {
  Start("wait 1000\nkey esc\nwait 1500\nkey a\nwait 500\nkey esc\nwait 3000\n");
  Score = 0;
  ASSERT_FALSE(Halted([] { RunCampaign(13); }));
  EXPECT_EQ(CampaignStatus, Quit);
  EXPECT_EQ(Score, 0);
  EXPECT_FALSE(std::filesystem::exists("TRV.SCR")) << "the Hall of Fame was opened";
  // The menu song is back in the song buffer, and was started again.
  const std::string songs = ReadWholeFile("TRVM.DAT");
  EXPECT_EQ(std::memcmp(SongBuffer, songs.data(), 9764), 0);
  EXPECT_GE(SoundCalls(kSndPlaySong), 2);
}

// A save after mission 33 resumes at 34 with the saved score: mission 34's
// tally adds its bonus, seven times the first stage's, to it; a quit in
// mission 35 then ends the campaign. A loaded campaign never counts as
// unloaded.
TEST_F(ProgramTest, ResumedGameStartsAfterTheSaveWithItsScore) {
  SaveFile save;
  save.score = 12345;
  save.mission = 33;
  // Mission 34's story and briefing, then into the battle: a key pauses it
  // and Esc quits, so nothing is added to the saved score.
  Start("wait 1000\nkey esc\nwait 1000\nkey esc\nwait 3000\nkey a\nwait 500\nkey esc\nwait 3000\n",
        2, save);
  Score = 0;
  NeverLoaded = true;
  ASSERT_FALSE(Halted(ResumeSavedGame));
  EXPECT_EQ(StartMission, 34);
  EXPECT_EQ(CampaignStatus, Quit);
  EXPECT_EQ(Score, 12345);
  EXPECT_FALSE(NeverLoaded);
}

// Every saved mission the game can hold resumes where it says: 0 is the
// start of a new campaign (its score reset, the star still to be won), 39
// goes on to the last mission; only a value past 39 is no campaign at all.
TEST_F(ProgramTest, ResumeTakesTheSavedMissionAsItIs) {
  struct Case {
    uint8_t saved;
    bool plays;
    uint8_t start;
    int32_t score;
    bool neverLoaded;
  };
  const Case cases[] = {{0, true, 1, 0, true},     {1, true, 2, 12345, false},
                        {35, true, 36, 12345, false}, {39, true, 40, 12345, false},
                        {40, false, 0, 0, false},  {255, false, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.saved));
    SaveFile save;
    save.score = 12345;
    save.mission = c.saved;
    // Story (if any), briefing, a key that pauses the battle, Esc to quit.
    std::string script;
    for (int i = 0; i < 6; ++i) script += "wait 1500\nkey esc\n";
    Start(script, 2, save);
    Score = 0;
    StartMission = 0;
    NeverLoaded = false;
    ASSERT_FALSE(Halted(ResumeSavedGame));
    EXPECT_EQ(StartMission, c.start);
    if (c.plays) {
      EXPECT_EQ(CampaignStatus, Quit);
      EXPECT_EQ(Score, c.score);
      EXPECT_EQ(NeverLoaded, c.neverLoaded);
    }
    EXPECT_FALSE(std::filesystem::exists("TRV.SCR"));
  }
}

TEST_F(ProgramTest, ResumeWithoutASaveGoesBackToTheMenu) {
  Start("wait 100\n");
  std::filesystem::remove("TRV.SAV");
  ASSERT_FALSE(Halted(ResumeSavedGame)) << "it played something";
  EXPECT_FALSE(std::filesystem::exists("TRV.SCR"));
}

// Practice Tank plays mission 1 with its briefing; its tally never saves,
// however often the player answers Y. The player fights from the left edge
// until the tally starts counting (a first run finds when), which wins the
// mission, so a campaign's tally would ask "Save Game?"; then only Y.
TEST_F(ProgramTest, PracticeTankPlaysMissionOneAndNeverSaves) {
  std::string fight = "wait 300\nmove 200 90\nwait 50\nclick left\nwait 2000\nclick left\n";
  for (int i = 0; i < 500; ++i) fight += "move " + std::to_string(20 + i % 2) + " 100\nclick left\nwait 300\n";
  SaveFile save;
  save.score = 777;
  save.mission = 4;
  Start(fight, 2, save);
  ASSERT_FALSE(Halted(RunPractice));
  uint64_t firstTick = 0;
  for (const SoundCallRecord& call : SoundServiceLog())
    if (call.data == EffectData[EffectTick]) {
      firstTick = call.atMs;
      break;
    }
  ASSERT_GT(firstTick, kSetUpMs) << "the tally counted";

  // The same fight up to the tally's first tick, then Y after Y.
  std::string script = "wait 300\nmove 200 90\nwait 50\nclick left\nwait 2000\nclick left\n";
  uint64_t at = kSetUpMs + 2450;  // a click holds the button 50 ms
  for (int i = 0; at + 350 < firstTick; ++i, at += 350)
    script += "move " + std::to_string(20 + i % 2) + " 100\nclick left\nwait 300\n";
  for (int i = 0; i < 30; ++i) script += "wait 700\nkey y\n";
  const uint64_t firstY = at + 700;
  Start(script, 2, save);
  const std::string before = ReadWholeFile("TRV.SAV");
  ASSERT_FALSE(Halted(RunPractice));
  EXPECT_GE(Performance, 50) << "a won mission";
  EXPECT_GT(HeadlessNowMs(), firstY) << "the tally waited for a key";
  EXPECT_EQ(Score, MissionPoints + MissionBonus) << "mission 1's points and bonus, from a score of 0";
  EXPECT_GT(MissionBonus, 0);
  EXPECT_FALSE(PracticeFlag);
  EXPECT_EQ(ReadWholeFile("TRV.SAV"), before);
}

TEST_F(ProgramTest, PracticeMenuTimeOutLeadsToAttractMode) {
  Start("wait 30000\n");
  ASSERT_FALSE(Halted(RunPractice));
  EXPECT_TRUE(DemoFlag);
  EXPECT_FALSE(PracticeFlag);
}

}  // namespace
