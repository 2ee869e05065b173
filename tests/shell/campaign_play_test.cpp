// Whole campaigns played by a player bot through the real program, from the
// title to the exit: the menus, every story and briefing, the forty
// missions, the tallies, a saved game resumed through the menu, the victory
// and its bonus, the Hall of Fame; and a campaign lost below 50 %.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/sprite_tables.h"
#include "frontend/menu_layout.h"
#include "globals.h"
#include "graphics/sprites.h"
#include "data/missions.h"
#include "platform/backend/headless.h"
#include "platform/machine.h"
#include "platform/dos/memory.h"
#include "services/tally.h"
#include "shell/player_bot.h"
#include "shell/program_fixture.h"
#include "shell/shell.h"
#include "support/game_state.h"

namespace {

// ---- What a frame the player saw shows ----

// The pixels a text (or sprite) puts down, found by drawing it on two
// blank frames, and whether the seen frame holds every one of them.
::testing::AssertionResult Shows(const std::vector<uint8_t>& seen,
                                 void (*draw)(std::vector<uint8_t>&, int16_t, int16_t,
                                              const void*),
                                 int16_t x, int16_t y, const void* what, const std::string& name) {
  if (seen.size() != 64000) return ::testing::AssertionFailure() << "no picture of " << name;
  std::vector<uint8_t> dark(64000, 0), light(64000, 255);
  draw(dark, x, y, what);
  draw(light, x, y, what);
  int ink = 0, wrong = 0;
  for (int p = 0; p < 64000; ++p) {
    const bool drawn = dark[p] != 0 || light[p] != 255;
    if (!drawn) continue;
    ++ink;
    wrong += seen[p] != (dark[p] != 0 ? dark[p] : light[p]);
  }
  if (ink > 0 && wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << name << " at (" << x << ", " << y << "): " << wrong << " of " << ink << " pixels differ";
}

::testing::AssertionResult ShowsText(const std::vector<uint8_t>& seen, int16_t x, int16_t y,
                                     const std::string& text, bool centred = false) {
  struct Text {
    const std::string* text;
    bool centred;
  } t{&text, centred};
  return Shows(
      seen,
      [](std::vector<uint8_t>& f, int16_t x, int16_t y, const void* w) {
        const Text* t = static_cast<const Text*>(w);
        DrawTextInto(f, x, y, *t->text, t->centred);
      },
      x, y, &t, "\"" + text + "\"");
}

::testing::AssertionResult ShowsIcon(const std::vector<uint8_t>& seen, int16_t x, int16_t y,
                                     uint16_t offset) {
  return Shows(
      seen,
      [](std::vector<uint8_t>& f, int16_t x, int16_t y, const void* w) {
        DrawSpriteInto(f, x, y, static_cast<const uint8_t*>(w));
      },
      x, y, IconSheet + offset, "icon " + std::to_string(offset));
}

// ---- The Hall of Fame file ----

struct Row {
  std::string name;
  int32_t score;
  uint8_t mission, difficulty, won, unloaded;
  bool operator==(const Row&) const = default;
};
void PrintTo(const Row& r, std::ostream* os) {
  *os << "\"" << r.name << "\" " << r.score << " L=" << int(r.mission) << " d"
      << int(r.difficulty) << (r.won ? " won" : "") << (r.unloaded ? " unloaded" : "");
}

std::vector<Row> ReadTable() {
  const std::string file = ReadWholeFile("TRV.SCR");
  EXPECT_EQ(file.size(), 330u) << "TRV.SCR";
  std::vector<Row> rows;
  for (size_t i = 0; i + 33 <= file.size(); i += 33) {
    const uint8_t* b = reinterpret_cast<const uint8_t*>(file.data()) + i;
    Row r;
    r.name.assign(reinterpret_cast<const char*>(b + 1), std::min<int>(b[0], 24));
    r.score = static_cast<int32_t>(b[25] | b[26] << 8 | b[27] << 16 | uint32_t(b[28]) << 24);
    r.mission = b[29];
    r.difficulty = b[30];
    r.won = b[31];
    r.unloaded = b[32];
    rows.push_back(r);
  }
  return rows;
}

// The table a fresh game writes, with a new row at the top.
std::vector<Row> DefaultTableUnder(const Row& top) {
  std::vector<Row> rows{top};
  for (int i = 1; i <= 9; ++i) rows.push_back({"Vad Edo", 500 * (11 - i), 1, 0, 0, 0});
  return rows;
}

std::vector<uint8_t> SaveBytes(int32_t score, uint8_t mission, const SaveFile& s) {
  const uint32_t u = static_cast<uint32_t>(score);
  return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24), mission,
          s.musicOn, s.effectsMode, s.difficulty, s.musicVolume, s.effectsVolume, s.bloodless};
}

std::vector<uint8_t> FileBytes(const std::string& name) {
  const std::string f = ReadWholeFile(name);
  return {f.begin(), f.end()};
}

// ---- The screens in the order the player met them ----

std::string Step(Screen s, uint8_t mission = 0) {
  std::string t = ScreenName(s);
  if (mission != 0) t += " " + std::to_string(mission);
  return t;
}

// What the log shows, without the screens between screens; the mission
// seen again behind a closed pause box is the same mission.
std::vector<std::string> Trail(const std::vector<Sighting>& log) {
  std::vector<std::string> trail;
  for (size_t i = 0; i < log.size(); ++i) {
    const Sighting& s = log[i];
    if (s.screen == Screen::Unknown) continue;
    if (s.screen == Screen::Mission && i > 0 && log[i - 1].screen == Screen::Pause) continue;
    trail.push_back(Step(s.screen, s.mission));
  }
  return trail;
}

// Story (for the eleven), briefing, the mission when the bot knows its
// kind (the others it clicks through), and the tally, for missions
// first..last.
void AddMissions(std::vector<std::string>& trail, int first, int last) {
  for (int m = first; m <= last; ++m) {
    if (FindStory(uint8_t(m)) != nullptr) trail.push_back(Step(Screen::Story, uint8_t(m)));
    trail.push_back(Step(Screen::Briefing, uint8_t(m)));
    if (PlayerBot::Knows(MissionTable[m].missionType))
      trail.push_back(Step(Screen::Mission, uint8_t(m)));
    trail.push_back(Step(Screen::Tally, uint8_t(m)));
  }
}

// The nth sighting of a screen, of a mission's (0: outside any) or of any.
constexpr int kAny = -1;
const Sighting* Find(const std::vector<Sighting>& log, Screen screen, int nth = 0,
                     int mission = kAny) {
  for (const Sighting& s : log)
    if (s.screen == screen && (mission == kAny || s.mission == mission) && nth-- == 0) return &s;
  return nullptr;
}

class CampaignPlayTest : public ProgramTest {
 protected:
  // Runs the program from its start until it ends, the bot at the controls.
  void Play(const BotPlan& plan, const SaveFile& save) {
    HeadlessOptions options;
    options.script = "wait 36000000\n";  // ten hours; the bot gives the input
    options.soundCard = 2;
    Restart(options);
    ResetGameState();
    std::vector<PictureFingerprint> pictures;
    for (auto [screen, picture] : {std::pair{Screen::MainMenu, 3}, {Screen::Briefing, 4},
                                   {Screen::HallOfFame, 6}, {Screen::Story, 8},
                                   {Screen::Victory, 13}}) {
      const std::vector<uint8_t> frame = Picture(uint8_t(picture));
      PictureFingerprint f{screen, {}};
      for (int at : PlayerBot::SamplePoints()) f.pixels.push_back(frame[at]);
      pictures.push_back(f);
    }
    WriteSave(save);
    const auto start = std::chrono::steady_clock::now();
    // The game's own figures go into the log beside what the player saw.
    Referee referee;
    referee.entered = [](Sighting& s) {
      s.scoreIn = s.scoreOut = Score;
      if (s.screen == Screen::Tally) {
        s.points = MissionPoints;
        s.bonus = MissionBonus;
        s.performance = static_cast<uint16_t>(Performance);
      }
      if (s.screen == Screen::MainMenu) s.heapFree = HeapFreeBytes();
    };
    referee.looked = [](Sighting& s) { s.scoreOut = Score; };
    bot_ = std::make_unique<PlayerBot>(plan, pictures, referee);
    try {
      MainProgram();
      exitCode_ = -1;  // the program never returns by itself
    } catch (const MachineHalt& halt) {
      exitCode_ = halt.code;
    }
    HeadlessSetTicker(nullptr);
    heapAtExit_ = HeapFreeBytes();
    memoryAtStart_ = MemoryAtStart;
    scoreAtExit_ = Score;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.1f minutes of play in %.1f s, score %d\n", HeadlessNowMs() / 60000.0, wall,
                Score);
    // The texts and icons the checks draw need the font and icons again,
    // whatever the run left of the heap; the files stay.
    Restart({});
    ResetGameState();
    LoadResidentBlocks();
  }

  const std::vector<Sighting>& Log() const { return bot_->Log(); }

  // The screens as the player met them, with the tallies' figures: what
  // a failed run is read from.
  void PrintLog() const {
    for (const Sighting& s : Log()) {
      if (s.screen == Screen::Unknown) continue;
      std::printf("%8.1f s %-12s %2d score %d..%d", s.fromMs / 1000.0, ScreenName(s.screen),
                  s.mission, s.scoreIn, s.scoreOut);
      if (s.screen == Screen::Tally)
        std::printf(" points %u bonus %u %u%%%s%s", s.points, s.bonus, s.performance,
                    s.saveOffered ? " offered" : "", s.answeredYes ? " Y" : "");
      if (s.screen == Screen::Mission) std::printf(" kind %d, %d actions", s.kind, s.actions);
      std::printf("\n");
    }
  }

  // The log's trail is the expected one; the log is printed when not.
  void ExpectTrail(const std::vector<std::string>& expected) {
    const std::vector<std::string> trail = Trail(Log());
    EXPECT_EQ(trail, expected);
    if (trail != expected || getenv("CAMPAIGN_LOG")) PrintLog();
  }

  // Every tally of missions first..last: the points and bonus it showed
  // are what it added to the score; returns their sum.
  int32_t CheckMissionTallies(int first, int last) {
    int32_t sum = 0;
    for (int m = first; m <= last; ++m) {
      const Sighting* t = Find(Log(), Screen::Tally, 0, m);
      if (t == nullptr) {
        ADD_FAILURE() << "no tally for mission " << m;
        continue;
      }
      SCOPED_TRACE("tally of mission " + std::to_string(m));
      EXPECT_TRUE(ShowsText(t->first, 190, 62, FormatScore(t->points)));
      EXPECT_TRUE(ShowsText(t->first, 190, 72, FormatScore(t->scoreIn)));
      EXPECT_TRUE(ShowsText(t->first, 190, 82, FormatScore(t->bonus)));
      EXPECT_TRUE(ShowsText(t->first, 190, 92, std::to_string(t->performance) + "%"));
      EXPECT_EQ(t->scoreOut - t->scoreIn, int32_t(t->points) + int32_t(t->bonus));
      // Only a mission won with a bonus of its stage's top tier counts here
      // as won well; every mission must at least pass.
      EXPECT_GE(t->performance, 50);
      EXPECT_EQ(t->saveOffered, m < 36) << "the save offer";
      sum += t->scoreOut - t->scoreIn;
    }
    return sum;
  }

  // Each story and briefing showed its own mission's words.
  void CheckStoriesAndBriefings() {
    for (const Sighting& s : Log()) {
      if (s.screen == Screen::Briefing) {
        const std::string title =
            std::to_string(s.mission) + ". " + MissionTable[s.mission].location;
        EXPECT_TRUE(ShowsText(s.first, 2, 168, title)) << "briefing " << int(s.mission);
      } else if (s.screen == Screen::Story) {
        const Story* story = FindStory(s.mission);
        ASSERT_NE(story, nullptr) << "a story before mission " << int(s.mission);
        EXPECT_TRUE(ShowsText(s.first, 160, story->lines[0].y, story->lines[0].text, true))
            << "story of mission " << int(s.mission);
      }
    }
  }

  // Every mission the bot knows was played: it aimed and fired in it.
  void CheckMissionsPlayed(uint8_t idleFrom = 0) {
    const std::vector<Sighting>& log = Log();
    for (size_t i = 0; i < log.size(); ++i) {
      const Sighting& s = log[i];
      // Behind a closed pause box the mission only ends.
      if (s.screen != Screen::Mission || (i > 0 && log[i - 1].screen == Screen::Pause)) continue;
      EXPECT_EQ(s.kind, MissionTable[s.mission].missionType) << "mission " << int(s.mission);
      if (idleFrom == 0 || s.mission < idleFrom) {
        EXPECT_GT(s.actions, 0) << "nothing fired in mission " << int(s.mission);
      }
    }
  }

  // Back at the menu the heap is as it was the first time; after the exit
  // it is as it was at the start.
  void CheckHeap() {
    const Sighting* first = Find(Log(), Screen::MainMenu);
    ASSERT_NE(first, nullptr);
    for (const Sighting& s : Log())
      if (s.screen == Screen::MainMenu) {
        EXPECT_EQ(s.heapFree, first->heapFree) << "at the menu";
      }
    EXPECT_EQ(heapAtExit_, memoryAtStart_) << "free memory after the exit";
  }

  std::unique_ptr<PlayerBot> bot_;
  int exitCode_ = -2;
  uint32_t heapAtExit_ = 0, memoryAtStart_ = 0;
  int32_t scoreAtExit_ = 0;
};

// New campaign; saved after mission 8, played on into mission 11, left
// there through the pause box; resumed from the menu at mission 9 with the
// saved score and played to the end: victory, bonus, name, Hall of Fame.
TEST_F(CampaignPlayTest, WonCampaignWithASavedGameResumed) {
  BotPlan plan;
  plan.menuChoices = {MenuNewCampaign, MenuResume, MenuExit};
  plan.saveAfter = 8;
  plan.quitIn = 11;
  plan.name = "desert fox";
  SaveFile save;
  save.difficulty = 1;
  Play(plan, save);
  ASSERT_EQ(exitCode_, 0);

  std::vector<std::string> expected{Step(Screen::MainMenu)};
  AddMissions(expected, 1, 10);
  for (auto s : {Screen::Story, Screen::Briefing, Screen::Mission, Screen::Pause})
    expected.push_back(Step(s, 11));
  expected.push_back(Step(Screen::MainMenu));
  AddMissions(expected, 9, 40);
  for (auto s : {Screen::Victory, Screen::Tally, Screen::NameEntry, Screen::HallOfFame,
                 Screen::MainMenu})
    expected.push_back(Step(s));
  ExpectTrail(expected);
  if (HasFailure()) return;

  CheckStoriesAndBriefings();
  CheckMissionsPlayed();

  // The save: after mission 8's tally, with the score that tally left.
  const Sighting* saved = Find(Log(), Screen::Tally, 0, 8);
  EXPECT_TRUE(saved->answeredYes);
  EXPECT_TRUE(ShowsText(saved->acted, 160, 151, "Save Game?", true));
  const int32_t savedScore = CheckMissionTallies(1, 8);
  EXPECT_EQ(saved->scoreOut, savedScore);
  EXPECT_EQ(std::vector<uint8_t>(saved->savedFile.begin(), saved->savedFile.end()),
            SaveBytes(savedScore, 8, save));

  // Resumed at mission 9's story with the saved score, not the one the
  // campaign had when it was left in mission 11.
  const Sighting* quit = Find(Log(), Screen::Pause);
  const Sighting* resumed = Find(Log(), Screen::Story, 1, 9);
  ASSERT_NE(resumed, nullptr);
  EXPECT_NE(quit->scoreIn, savedScore);
  EXPECT_EQ(resumed->scoreIn, savedScore);

  // From there every tally to the last one, then the victory, then the
  // NORMAL bonus.
  const size_t resumedAt = static_cast<size_t>(resumed - Log().data());
  std::vector<Sighting> second(Log().begin() + resumedAt, Log().end());
  int32_t sum = savedScore;
  for (int m = 9; m <= 40; ++m) {
    const Sighting* t = Find(second, Screen::Tally, 0, m);
    ASSERT_NE(t, nullptr) << "mission " << m;
    EXPECT_TRUE(ShowsText(t->first, 190, 62, FormatScore(t->points))) << "mission " << m;
    EXPECT_TRUE(ShowsText(t->first, 190, 82, FormatScore(t->bonus))) << "mission " << m;
    EXPECT_EQ(t->scoreOut - t->scoreIn, int32_t(t->points) + int32_t(t->bonus));
    EXPECT_EQ(t->saveOffered, m < 36) << "mission " << m;
    sum += t->scoreOut - t->scoreIn;
  }
  const Sighting* victory = Find(second, Screen::Victory);
  EXPECT_TRUE(ShowsText(victory->acted, 160, 56, "Congratulations!", true));
  EXPECT_TRUE(ShowsText(victory->acted, 160, 136, "welcome back home.", true));
  const Sighting* bonus = Find(second, Screen::Tally, 0, 0);
  ASSERT_NE(bonus, nullptr);
  EXPECT_TRUE(ShowsText(bonus->first, 190, 82, "50,000"));
  EXPECT_TRUE(ShowsText(bonus->first, 160, 108, "Bonus for NORMAL difficulty!", true));
  EXPECT_FALSE(bonus->saveOffered);
  EXPECT_EQ(bonus->scoreOut - bonus->scoreIn, 50000);
  sum += 50000;

  // The name as typed, then the table with the new row at the top: a
  // trophy, no star (the game was loaded), level 40.
  const Sighting* entry = Find(second, Screen::NameEntry);
  EXPECT_TRUE(ShowsText(entry->acted, 19, 83, "High Score!  Name: "));
  EXPECT_TRUE(ShowsText(entry->acted, 150, 83, "desert fox"));
  const Sighting* hall = Find(second, Screen::HallOfFame);
  EXPECT_TRUE(ShowsText(hall->first, 32, 50, "Desert fox"));
  const std::string shown = FormatScore(sum);
  EXPECT_TRUE(ShowsText(hall->first, int16_t(238 - TextWidth(shown)), 50, shown));
  EXPECT_TRUE(ShowsText(hall->first, 250, 50, "L=40"));
  EXPECT_TRUE(ShowsIcon(hall->first, 18, 50, kTrophyIconAt));
  EXPECT_FALSE(ShowsIcon(hall->first, 8, 50, kStarIconAt));
  EXPECT_TRUE(ShowsText(hall->first, 32, 62, "Vad Edo"));

  EXPECT_EQ(scoreAtExit_, sum);
  EXPECT_EQ(ReadTable(), DefaultTableUnder({"Desert fox", sum, 40, 1, 1, 0}));
  // The exit wrote the settings back and kept the saved game.
  EXPECT_EQ(FileBytes("TRV.SAV"), SaveBytes(savedScore, 8, save));
  CheckHeap();
}

// Missions 1 and 2 played, mission 3 left to the Scuds: the tally says
// "Game Over!" in red and offers no save (a Y saves nothing), the HARD
// bonus is still counted and the Hall of Fame keeps level 3 with a star.
TEST_F(CampaignPlayTest, CampaignLostBelowHalfEndsInTheHallOfFame) {
  BotPlan plan;
  plan.menuChoices = {MenuNewCampaign, MenuExit};
  plan.idleFrom = 3;
  plan.name = "rookie";
  SaveFile save;
  save.difficulty = 2;
  save.score = 4321;
  save.mission = 6;
  Play(plan, save);
  ASSERT_EQ(exitCode_, 0);

  std::vector<std::string> expected{Step(Screen::MainMenu)};
  AddMissions(expected, 1, 3);
  for (auto s : {Screen::Tally, Screen::NameEntry, Screen::HallOfFame, Screen::MainMenu})
    expected.push_back(Step(s));
  ExpectTrail(expected);
  if (HasFailure()) return;
  CheckStoriesAndBriefings();
  CheckMissionsPlayed(plan.idleFrom);

  int32_t sum = CheckMissionTallies(1, 2);
  const Sighting* lost = Find(Log(), Screen::Tally, 0, 3);
  EXPECT_TRUE(lost->lost);
  EXPECT_LT(lost->performance, 50);
  EXPECT_EQ(lost->bonus, 0);
  EXPECT_TRUE(ShowsText(lost->first, 160, 132, "Game Over!", true));
  EXPECT_TRUE(ShowsText(lost->first, 190, 62, FormatScore(lost->points)));
  EXPECT_FALSE(lost->saveOffered);
  EXPECT_TRUE(lost->answeredYes);
  EXPECT_EQ(std::vector<uint8_t>(lost->savedFile.begin(), lost->savedFile.end()),
            SaveBytes(4321, 6, save))
      << "the Y after \"Game Over!\" saved";
  EXPECT_EQ(lost->scoreOut - lost->scoreIn, lost->points);
  sum += lost->points;
  // Dimmed to red: no green and no blue left in any colour.
  ASSERT_EQ(lost->dac.size(), 768u);
  for (int c = 0; c < 256; ++c)
    ASSERT_TRUE(lost->dac[3 * c + 1] == 0 && lost->dac[3 * c + 2] == 0) << "colour " << c;

  const Sighting* bonus = Find(Log(), Screen::Tally, 3);
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->mission, 0);
  EXPECT_TRUE(ShowsText(bonus->first, 160, 108, "Bonus for HARD difficulty!", true));
  EXPECT_EQ(bonus->scoreOut - bonus->scoreIn, 100000);
  sum += 100000;

  const Sighting* hall = Find(Log(), Screen::HallOfFame);
  EXPECT_TRUE(ShowsText(hall->first, 32, 50, "Rookie"));
  EXPECT_TRUE(ShowsText(hall->first, 250, 50, "L=3"));
  EXPECT_TRUE(ShowsIcon(hall->first, 18, 50, kStarIconAt));
  EXPECT_FALSE(ShowsIcon(hall->first, 18, 50, kTrophyIconAt));

  EXPECT_EQ(scoreAtExit_, sum);
  EXPECT_EQ(ReadTable(), DefaultTableUnder({"Rookie", sum, 3, 2, 0, 1}));
  // The saved game of an earlier campaign is still there.
  EXPECT_EQ(FileBytes("TRV.SAV"), SaveBytes(4321, 6, save));
  CheckHeap();
}

}  // namespace
