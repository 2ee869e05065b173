// The score tally as the player sees it: the box, its lines, the
// count-over with its ticks, the hurry, the save offer; and the palette dim.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "globals.h"
#include "graphics/display.h"
#include "graphics/sprites.h"
#include "input_sound/sound.h"
#include "input_sound/sound_driver.h"
#include "platform/backend/headless.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"
#include "services/fixture.h"
#include "services/tally.h"
#include "data/mission_kinds.h"
#include "platform/dos/dosfile.h"

namespace {

TEST(NumberTexts, FormatScoreGroupsThousands) {
  struct Case {
    int32_t n;
    const char* text;
  } cases[] = {{0, "0"},           {1234, "1234"},        {12345, "12,345"},
               {123456, "123,456"}, {1234567, "1,234,567"}, {1234567890, "1234,567,890"},
               {-1234, "-1,234"},  {-5, "-5"},            {99950, "99,950"}};
  for (const auto& c : cases) EXPECT_EQ(FormatScore(c.n), c.text) << c.n;
}

TEST(NumberTexts, IntegerTextsBothWays) {
  EXPECT_EQ(IntToText(-32768), "-32768");
  EXPECT_EQ(IntToText(7), "7");
  EXPECT_EQ(LongToText(-2147483647 - 1), "-2147483648");
  struct Case {
    const char* text;
    int16_t value;
  } cases[] = {{" 12", 12}, {"x", 0}, {"", 0}, {"35", 35}, {"-7", -7},
               {"12x", 0},  {"99999", 0}, {"32767", 32767}, {"  ", 0}};
  for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
}

TEST(NumberTexts, DecreaseClampedStopsAtZero) {
  struct Case {
    uint8_t v, n, result;
  } cases[] = {{5, 5, 0}, {5, 7, 0}, {5, 3, 2}, {0, 0, 0}, {255, 1, 254}};
  for (const auto& c : cases) {
    uint8_t v = c.v;
    DecreaseClamped(v, c.n);
    EXPECT_EQ(v, c.result) << int(c.v) << " - " << int(c.n);
  }
}

constexpr uint8_t kBox = 22;

class TallyTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Prepare();
  }
  // Keeps the campaign state the test has set: only what the machine's
  // restart took away is put back.
  // After every restart: a Sound Blaster with full effects, so that each
  // tick of the count-over is a sample request, and a palette whose
  // entries dim to greys that name them (index i is grey level i mod 64).
  void Prepare() {
    InstallTinyFont();
    SoundCard = 2;
    EffectsMode = 2;
    for (int n = 1; n <= 12; ++n) EffectData[n] = HeapGet(EffectSizes[n]);
    for (int i = 0; i < 256; ++i)
      Palette[i * 3] = Palette[i * 3 + 1] = Palette[i * 3 + 2] = i % 64;
    SetGraphicsMode();
  }
  void Run(const std::string& script, int32_t points, int32_t bonus,
           uint8_t kind, uint8_t mission, const int16_t* counters = nullptr) {
    Restart({script + "\nwait 1000\n"});
    Prepare();
    static const int16_t none[6] = {};
    EXPECT_EQ(-1, ExitCodeOf([&] {
                ScoreTally(points, bonus, kind, counters ? counters : none, mission);
              }));
  }
  // When each tick of the count-over was asked for.
  std::vector<uint64_t> Ticks() const {
    std::vector<uint64_t> at;
    for (const auto& call : SoundServiceLog())
      if (call.function == kSndPlaySample && call.data == EffectData[8])
        at.push_back(call.atMs);
    return at;
  }
  std::string Centred(int y, const std::string& text) const {
    return TextAt(160 - TextWidth(text) / 2, y, kBox);
  }
};

// Splits ticks into the points phase and the bonus phase: within a phase
// they come 150 ms apart (and the few milliseconds of polling), between them the extra 500 ms pause.
std::vector<int> PhaseLengths(const std::vector<uint64_t>& ticks) {
  std::vector<int> phases;
  for (size_t i = 0; i < ticks.size(); ++i) {
    if (i == 0 || ticks[i] - ticks[i - 1] > 400) phases.push_back(0);
    ++phases.back();
  }
  return phases;
}

TEST_F(TallyTest, CountOverMovesBigStepsFirstThenFifties) {
  struct Case {
    int32_t points, bonus;
    std::vector<int> phases;
  } cases[] = {
      // 300, 300, then 50 eight times; 5000 three times, 300 fifteen
      // times, 50 ten times.
      {1000, 20000, {10, 28}},
      {550, 7050, {6, 12}},  // 300 + 5 x 50; 5000 + 6 x 300 + 5 x 50
      {500, 0, {10}},
  };
  for (const auto& c : cases) {
    Score = 0;
    Run("wait 12000\nclick left", c.points, c.bonus, 1, 5);
    std::vector<uint64_t> ticks = Ticks();
    EXPECT_EQ(PhaseLengths(ticks), c.phases) << c.points << "/" << c.bonus;
    for (size_t i = 1; i < ticks.size(); ++i) {
      if (ticks[i] - ticks[i - 1] < 400) {
        EXPECT_NEAR(double(ticks[i] - ticks[i - 1]), 150, 5);  // + the polls
      }
    }
    ASSERT_FALSE(ticks.empty());
    EXPECT_GE(ticks[0], 1150u);  // the second's pause, then the first move
    EXPECT_EQ(Score, c.points + c.bonus);
    EXPECT_EQ(TextAt(190, 62, kBox), "0");
    EXPECT_EQ(TextAt(190, 72, kBox), FormatScore(c.points + c.bonus));
    EXPECT_EQ(TextAt(190, 82, kBox), "0");
  }
}

// Only a damaged TRV.SAV resumes a campaign this close to the top; the
// count-over wraps at 32 bits instead of overflowing (which would end the
// program in the sanitized build).
TEST_F(TallyTest, ScoreAtTheTopOfItsRangeWraps) {
  Score = 2147483647 - 100;
  Run("wait 12000\nclick left", 1000, 2500, 1, 5);
  EXPECT_EQ(Score, static_cast<int32_t>(uint32_t{2147483647} - 100 + 3500));
}

TEST_F(TallyTest, ScreenShowsEachMoveAsItHappens) {
  // A first run finds when the first tick comes; the same run again takes
  // a shot just before it, while the first move is on the screen.
  Run("wait 12000\nclick left", 1000, 0, 1, 5);
  const uint64_t first = Ticks().at(0);
  Score = 0;
  Run("wait " + std::to_string(first - 1) + "\nshot move1.png\nwait 12000\nclick left",
      1000, 0, 1, 5);
  std::vector<uint8_t> rgb;
  int w, h;
  ASSERT_TRUE(ReadShotRgb(PathOf("move1.png"), &rgb, &w, &h));
  // The greys name the colours: back to indices for the value area.
  std::vector<std::vector<uint8_t>> greys;
  for (int level = 0; level < 64; ++level) {
    const uint8_t e[3] = {uint8_t(level), uint8_t(level), uint8_t(level)};
    greys.push_back(ShownRgb(e));
  }
  std::vector<uint8_t> frame(64000, 0);
  for (int y = 60; y <= 80; ++y)
    for (int x = 190; x < 320; ++x)
      for (int level = 0; level < 64; ++level)
        if (std::memcmp(&rgb[(y * 320 + x) * 3], greys[level].data(), 3) == 0) {
          frame[y * 320 + x] = static_cast<uint8_t>(level);
          break;
        }
  EXPECT_EQ(TextIn(frame.data(), 190, 62, kBox), "700");
  EXPECT_EQ(TextIn(frame.data(), 190, 72, kBox), "300");
}

TEST_F(TallyTest, AClickHurriesTheRestButEveryTickStillSounds) {
  Run("wait 1350\nclick left\nwait 12000\nclick left", 1000, 20000, 1, 5);
  std::vector<uint64_t> ticks = Ticks();
  ASSERT_EQ(ticks.size(), 38u);
  // Two whole pauses before the click (in the third), then no more waiting.
  EXPECT_NEAR(double(ticks[1] - ticks[0]), 150, 5);
  EXPECT_LT(ticks.back() - ticks[2], 50u);
  EXPECT_EQ(Score, 21000);
}

// A player's click lasts 60 to 150 ms, a touchpad tap much less; wherever
// it lands in the pauses of the count-over, it hurries the rest at once
// and is no answer to the question that follows.
TEST_F(TallyTest, ClicksOfAnyLengthAnywhereInThePausesHurryAtOnce) {
  // Points and bonus of two moves each: pauses of 1000, 150, 150, 500,
  // 150 and 150 ms, found from a run left alone.
  Run("wait 9000\nclick left", 100, 100, 1, 5);
  const std::vector<uint64_t> alone = Ticks();
  ASSERT_EQ(alone.size(), 4u);
  const uint64_t first = alone[0] - 1150, last = alone[3];
  constexpr uint64_t kAnswerAt = 6000;
  // Every 7 ms over the whole count-over, and so at every phase of the
  // few milliseconds between two looks at the mouse.
  for (int held : {5, 20, 50, 100}) {
    int lost = 0;
    for (uint64_t at = first; at < last && lost < 3; at += 7) {
      Score = 0;
      Run("wait " + std::to_string(at) + "\npress left\nwait " + std::to_string(held) +
              "\nrelease left\nwait " + std::to_string(kAnswerAt - at - held) +
              "\nclick left",
          100, 100, 1, 5);
      const std::vector<uint64_t> ticks = Ticks();
      const bool hurried = ticks.size() == 4 && ticks.back() <= at + 10;
      const bool answeredLater = HeadlessNowMs() >= kAnswerAt + 50;
      if (!hurried || !answeredLater || Score != 200) {
        ++lost;
        ADD_FAILURE() << held << " ms click at " << at << " ms (pauses " << first << ".." << last
                      << "): " << ticks.size() << " ticks, the last at "
                      << (ticks.empty() ? 0 : ticks.back()) << ", done at " << HeadlessNowMs();
      }
    }
  }
}

// However short the click, it answers the question once it is asked (a
// few milliseconds after the last tick).
TEST_F(TallyTest, AQuickClickAnswersSaveGame) {
  Run("wait 9000\nclick left", 100, 100, 1, 5);
  const uint64_t asked = Ticks().back();
  for (int held : {0, 5, 20, 50, 100}) {
    for (uint64_t after : {5, 37, 400}) {
      const uint64_t at = asked + after;
      Run("wait " + std::to_string(at) + "\npress left\nwait " + std::to_string(held) +
              "\nrelease left\nwait 5000\nclick left",
          100, 100, 1, 5);
      EXPECT_LE(HeadlessNowMs(), at + held + 10) << held << " ms click, " << after << " ms after";
    }
  }
  EXPECT_FALSE(FileExists("TRV.SAV"));
}

TEST_F(TallyTest, TheKeyThatHurriedDoesNotAnswerSaveGame) {
  Run("wait 1300\nkey y\nwait 3000\nclick left", 1000, 0, 1, 5);
  EXPECT_LT(Ticks().back() - Ticks()[2], 50u);
  EXPECT_FALSE(FileExists("TRV.SAV"));
  // Answered later, the same key saves.
  Run("wait 6000\nkey y", 1000, 0, 1, 5);
  EXPECT_TRUE(FileExists("TRV.SAV"));
}

TEST_F(TallyTest, SaveGameIsOfferedOnlyWhileTheCampaignGoesOn) {
  struct Case {
    int16_t performance;
    uint8_t mission;
    bool practice;
    uint8_t kind;
    bool offered;
  } cases[] = {
      {100, 10, false, 1, true}, {50, 35, false, 4, true},
      {49, 10, false, 1, false}, {100, 36, false, 2, false},
      {100, 10, true, 3, false}, {100, 40, false, 0, false},
  };
  for (const auto& c : cases) {
    std::remove("TRV.SAV");
    Restart({"wait 6000\nkey y\nwait 1000\n"});
    Prepare();
    Performance = c.performance;
    PracticeFlag = c.practice;
    Score = 1000;
    ExitCodeOf([&] {
      static const int16_t none[6] = {};
      ScoreTally(50, 0, c.kind, none, c.mission);
    });
    SCOPED_TRACE(testing::Message() << "performance " << c.performance << " mission "
                                    << int(c.mission) << " kind " << int(c.kind));
    EXPECT_EQ(Centred(151, "Save Game?") == "Save Game?", c.offered);
    EXPECT_EQ(Pixel(233, 163) == 28, c.offered);
    ASSERT_EQ(FileExists("TRV.SAV"), c.offered);
    if (c.offered) {
      std::string bytes = ReadWholeFile("TRV.SAV");
      ASSERT_EQ(bytes.size(), 11u);
      EXPECT_EQ(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8, 1050);  // the new score
      EXPECT_EQ(uint8_t(bytes[4]), c.mission);
    }
  }
}

TEST_F(TallyTest, BelowHalfTheBoxGrowsAndSaysGameOver) {
  for (int16_t performance : {49, 50}) {
    Performance = performance;
    Run("wait 3000\nclick left", 0, 0, 3, 5);
    const bool lost = performance < 50;
    const int bottom = lost ? 144 : 132;
    SCOPED_TRACE(performance);
    EXPECT_EQ(Pixel(40, bottom), kBox);
    EXPECT_EQ(Pixel(40, bottom + 1), 24);
    EXPECT_EQ(Pixel(37, bottom + 3), 28);
    EXPECT_NE(Pixel(40, bottom + 4), 28);
    EXPECT_EQ(Centred(132, "Game Over!") == "Game Over!", lost);
    EXPECT_EQ(TextAt(190, 92, kBox), std::to_string(performance) + "%");
  }
}

TEST_F(TallyTest, EachKindListsItsOwnResults) {
  const int16_t c[6] = {3, 4, 1, 2, 0, 9};
  struct Line {
    int y;
    const char* label;
    const char* value;
  };
  struct Case {
    uint8_t kind;
    std::vector<Line> lines;
  } cases[] = {
      {1, {{102, "Scuds:", "3/4"}, {112, "Choppers:", "1/2"}, {122, "Jets:", "0/9"}}},
      {2, {{102, "Missed:", "3"}, {112, "Damaged:", "4"}, {122, "Destroyed:", "1"}}},
      {3, {{102, "Armored Trucks:", "3"}, {112, "Transporters:", "4"}, {122, "Tanks Lost:", "1"}}},
      {4, {{102, "Troops Across:", "3/4"}, {112, "Targets Hit:", "1"}, {122, "", ""}}},
  };
  for (const auto& k : cases) {
    Performance = 80;
    Run("wait 3000\nclick left", 0, 0, k.kind, 5, c);
    SCOPED_TRACE(int(k.kind));
    EXPECT_EQ(TextAt(60, 62, kBox), "Points:");
    EXPECT_EQ(TextAt(60, 92, kBox), "Performance:");
    for (const auto& line : k.lines) {
      EXPECT_EQ(TextAt(60, line.y, kBox), line.label);
      EXPECT_EQ(TextAt(190, line.y, kBox), line.value);
    }
  }
}

TEST_F(TallyTest, CampaignEndShowsOnlyScoreBonusAndTheDifficulty) {
  Difficulty = 2;
  Score = 123456;
  Run("wait 12000\nclick left", 0, 100000, 0, 41);
  EXPECT_EQ(TextAt(60, 62, kBox), "");
  EXPECT_EQ(TextAt(60, 72, kBox), "Score:");
  EXPECT_EQ(TextAt(60, 82, kBox), "Bonus:");
  EXPECT_EQ(TextAt(60, 92, kBox), "");
  EXPECT_EQ(Centred(108, "Bonus for HARD difficulty!"), "Bonus for HARD difficulty!");
  EXPECT_EQ(Score, 223456);
}

class DimTest : public ServicesTest {};

TEST_F(DimTest, DimsToGreyOrToRedInSixteenSteps) {
  const uint8_t entries[3][3] = {{10, 20, 30}, {63, 63, 63}, {0, 5, 0}};
  struct Case {
    int16_t performance;
    uint8_t at8[3][3];
    uint8_t target[3][3];
  } cases[] = {
      // Grey: R(0.11 b + 0.59 g + 0.30 r); halfway each component has
      // moved by R((target - value) / 2).
      {100, {{14, 19, 24}, {63, 63, 63}, {2, 4, 2}}, {{18, 18, 18}, {63, 63, 63}, {3, 3, 3}}},
      // Red: (r, 0, 0); -2.5 rounds away from zero to -3.
      {49, {{10, 10, 15}, {63, 31, 31}, {0, 2, 0}}, {{10, 0, 0}, {63, 0, 0}, {0, 0, 0}}},
  };
  for (const auto& c : cases) {
    Restart({"wait 8\nshot dim8.png\nwait 1000\n"});
    ResetGameState();
    SetGraphicsMode();
    for (int e = 0; e < 3; ++e) std::memcpy(Palette + e * 3, entries[e], 3);
    for (int i = 0; i < 64000; ++i) VideoMemory()[i] = static_cast<uint8_t>(i % 3);
    Performance = c.performance;
    const uint64_t start = HeadlessNowMs();
    DimPalette();
    EXPECT_EQ(HeadlessNowMs() - start, 16u);
    std::vector<uint8_t> rgb;
    int w, h;
    ASSERT_TRUE(ReadShotRgb(PathOf("dim8.png"), &rgb, &w, &h));
    for (int e = 0; e < 3; ++e) {
      std::vector<uint8_t> shown(rgb.begin() + e * 3, rgb.begin() + e * 3 + 3);
      EXPECT_EQ(shown, ShownRgb(c.at8[e])) << "entry " << e << " at step 8";
      EXPECT_EQ(0, std::memcmp(Palette + e * 3, c.target[e], 3)) << e;
      EXPECT_EQ(0, std::memcmp(DacEntries() + e * 3, c.target[e], 3)) << e;
    }
  }
}

}  // namespace
