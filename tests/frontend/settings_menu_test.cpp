// The game settings screen: what each click changes on each sound card,
// how the controls are drawn and greyed, and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/pointer.h"
#include "frontend/screens.h"
#include "globals.h"
#include "input_sound/sound_driver.h"
#include "platform/backend/headless.h"
#include "platform/dos/video.h"
#include "shell/program_fixture.h"
#include "support/case_names.h"

namespace {

// Drives the settings screen with scripted clicks for sound cards 0, 1 and 2, and checks the
// settings, the sound calls and the drawing that result. A SaveFile given to Start sets the values
// before the screen opens, and the tests then read the game's own globals, which Live finds from a
// Field. As the cases show, music can be switched on with card 1 or 2, while effects and both
// volumes need card 2. The drawing test skips the menu's loop, calls DrawSettings directly and
// compares it with a frame worked out by ExpectedSettings.
enum Field { kMusicOn, kEffects, kDifficulty, kMusicVolume, kEffectsVolume };

// Returns the global itself, so a call made after the menu closes sees the new value. The default
// branch serves kEffectsVolume, and a field added to the enum would land there too unless it gets
// its own case.
uint8_t& Live(Field f) {
  switch (f) {
    case kMusicOn: return MusicOn;
    case kEffects: return EffectsMode;
    case kDifficulty: return Difficulty;
    case kMusicVolume: return MusicVolume;
    default: return EffectsVolume;
  }
}

// One left click and the setting it is aimed at. Equal before and after values mean that the click
// must be ignored.
struct SettingsClick {
  int card;
  int x, y;
  Field field;
  uint8_t before, after;
};
void PrintTo(const SettingsClick& c, std::ostream* os) { *os << "card " << c.card << " at " << c.x << "," << c.y << " field " << int(c.field) << " " << int(c.before) << " -> " << int(c.after); }

class SettingsClickTest : public ProgramTest,
                          public ::testing::WithParamInterface<SettingsClick> {};

// Only the field under test takes its starting value from the case; the other four get fixed ones.
// After the click, Esc closes the menu, since a click on a control leaves it open.
TEST_P(SettingsClickTest, ChangesWhatTheCardAllows) {
  const SettingsClick& c = GetParam();
  SaveFile save;
  save.musicOn = c.field == kMusicOn ? c.before : 1;
  save.effectsMode = c.field == kEffects ? c.before : 2;
  save.difficulty = c.field == kDifficulty ? c.before : 1;
  save.musicVolume = c.field == kMusicVolume ? c.before : 7;
  save.effectsVolume = c.field == kEffectsVolume ? c.before : 8;
  Start("wait 300\nmove " + std::to_string(c.x) + " " + std::to_string(c.y) +
            "\nwait 50\nclick left\nwait 300\nkey esc\nwait 2000\n",
        c.card, save);
  // Shows that the saved value reached the game. Without it, a case that expects no change could
  // pass without the intended start.
  ASSERT_EQ(Live(c.field), c.before);
  ASSERT_FALSE(Halted(SettingsMenu));
  EXPECT_EQ(Live(c.field), c.after);
  // EffectsMode is read after the click, so a case that ends with effects reduced or off skips the
  // sound check.
  if (c.card == 2 && EffectsMode == 2) {  // reduced plays effect 3 for everything
    std::vector<int> played = EffectsPlayed();
    EXPECT_NE(std::find(played.begin(), played.end(), 4), played.end()) << "no click sound";
  }
}

// Several pairs sit on either side of a control's right edge: x 75 works and 76 does not for
// music, 114 and 115 for effects, 121 and 122 for difficulty. On the bars the level is 15 - (y -
// 87) / 4 in whole numbers: y 90 still gives 15, y 91 gives 14, and y 150 gives 15 - 63 / 4 = 0.
INSTANTIATE_TEST_SUITE_P(
    Clicks, SettingsClickTest,
    ::testing::Values(
        // Music off needs no card; music on needs one.
        SettingsClick{0, 40, 77, kMusicOn, 1, 0}, SettingsClick{0, 40, 66, kMusicOn, 0, 0},
        SettingsClick{1, 40, 66, kMusicOn, 0, 1}, SettingsClick{1, 75, 79, kMusicOn, 1, 0},
        SettingsClick{1, 76, 66, kMusicOn, 0, 0},
        // Difficulty works on every card.
        SettingsClick{0, 28, 134, kDifficulty, 1, 0}, SettingsClick{1, 24, 149, kDifficulty, 0, 1},
        SettingsClick{2, 113, 131, kDifficulty, 1, 2}, SettingsClick{0, 121, 149, kDifficulty, 1, 3},
        SettingsClick{0, 122, 146, kDifficulty, 1, 1},
        // Effects only with a Sound Blaster.
        SettingsClick{2, 110, 63, kEffects, 0, 2}, SettingsClick{2, 106, 77, kEffects, 2, 1},
        SettingsClick{2, 114, 88, kEffects, 2, 0}, SettingsClick{1, 110, 63, kEffects, 1, 1},
        SettingsClick{2, 115, 63, kEffects, 1, 1},
        // Volume bars: four rows a level, top row 87 is 15, bottom row 150 is 0.
        SettingsClick{2, 237, 87, kMusicVolume, 7, 15}, SettingsClick{2, 234, 150, kMusicVolume, 7, 0},
        SettingsClick{2, 240, 90, kMusicVolume, 7, 15}, SettingsClick{2, 237, 91, kMusicVolume, 7, 14},
        SettingsClick{2, 281, 87, kEffectsVolume, 8, 15}, SettingsClick{2, 284, 150, kEffectsVolume, 8, 0},
        SettingsClick{1, 237, 87, kMusicVolume, 7, 7}, SettingsClick{0, 281, 100, kEffectsVolume, 8, 8}),
    [](const auto& info) {
      const SettingsClick& c = info.param;
      // The card has to be in the name: the point 40,66 is clicked on both card 0 and card 1, and
      // gtest needs names that differ.
      return CaseName("card " + std::to_string(c.card) + " at " + std::to_string(c.x) + " " +
                      std::to_string(c.y) + " from " + std::to_string(c.before));
    });

// Music is saved as off so that the first click has something to change. The second lands on the
// same spot, when music is already on.
TEST_F(ProgramTest, MusicOnStartsTheSongOnlyWhenItWasOff) {
  SaveFile save;
  save.musicOn = 0;
  Start("wait 300\nmove 40 66\nwait 50\nclick left\nwait 300\nclick left\nwait 300\nkey esc\nwait 2000\n",
        2, save);
  ASSERT_FALSE(Halted(SettingsMenu));
  EXPECT_EQ(MusicOn, 1);
  EXPECT_EQ(SoundCalls(kSndPlaySong), 1) << "the second click must not restart the song";
}

// Row 91 is level 14, or 0xE, and the driver is given it in both halves of one byte, hence 0xEE.
TEST_F(ProgramTest, VolumeGoesToTheDriverAtOnce) {
  Start("wait 300\nmove 237 91\nwait 50\nclick left\nwait 300\nkey esc\nwait 2000\n", 2);
  ASSERT_FALSE(Halted(SettingsMenu));
  // The whole log is searched and one matching call is enough, so other volume calls before or
  // after it do not matter.
  bool sent = false;
  for (const SoundCallRecord& call : SoundServiceLog())
    sent |= call.function == kSndMusicVolume && call.bx == 0xEE;
  EXPECT_TRUE(sent) << "level 14 on both sides";
}

struct LeaveCase {
  const char* script;
  bool timedOut;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.script << (c.timedOut ? " (times out)" : ""); }

class SettingsLeaveTest : public ProgramTest, public ::testing::WithParamInterface<LeaveCase> {};

// The ways out differ in DemoFlag, which is set only when the screen gave up waiting. That case
// must also have taken at least 60 seconds.
TEST_P(SettingsLeaveTest, Closes) {
  Start(GetParam().script);
  ASSERT_FALSE(Halted(SettingsMenu));
  EXPECT_EQ(DemoFlag, GetParam().timedOut);
  if (GetParam().timedOut) {
    EXPECT_GE(HeadlessNowMs() - kSetUpMs, 60000u);
  }
}

// The right click closes the screen from a point outside the controls, while the left clicks do so
// at 121,167 and 193,178. The 80-second wait outlasts the screen's limit, so the script cannot end
// first.
INSTANTIATE_TEST_SUITE_P(
    Ways, SettingsLeaveTest,
    ::testing::Values(LeaveCase{"wait 300\nkey a\nwait 300\nkey esc\nwait 2000\n", false},
                      LeaveCase{"wait 300\nmove 150 100\nclick right\nwait 2000\n", false},
                      LeaveCase{"wait 300\nmove 121 167\nclick left\nwait 2000\n", false},
                      LeaveCase{"wait 300\nmove 193 178\nclick left\nwait 2000\n", false},
                      LeaveCase{"wait 80000\n", true}),
    [](const auto& info) { return CaseName(info.param.script); });

// The whole screen as the controls should look: sections the card cannot
// serve turn colour 50 into 35, then every control is drawn in 40 or 34.
std::vector<uint8_t> ExpectedSettings(std::vector<uint8_t> f, int card) {
  // Both corners are inclusive and only pixels of colour 50 change, so the rest of the art in the
  // section must come through untouched. The frame is this function's own copy; the caller's stays
  // as it was.
  auto grey = [&](int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (f[y * 320 + x] == 50) f[y * 320 + x] = 35;
  };
  auto box = [&](int x1, int y1, int x2, int y2, bool lit) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) f[y * 320 + x] = lit ? 40 : 34;
  };
  // Card 0 loses the music switch as well; cards 0 and 1 both lose the effects section and the
  // area of the two volume bars.
  if (card == 0) grey(19, 51, 56, 80);
  if (card < 2) {
    grey(94, 48, 189, 88);
    grey(220, 51, 299, 155);
  }
  // Without a card music is shown as off whatever MusicOn holds, so exactly one of the two boxes
  // is lit.
  bool music = MusicOn && card > 0;
  box(20, 64, 26, 68, music);
  box(20, 75, 26, 79, !music);
  // The same for effects: with card 1 and a saved mode of 1, the box at y 83 is lit, not the one
  // at 72.
  int mode = card == 2 ? EffectsMode : 0;
  box(107, 61, 113, 65, mode == 2);
  box(107, 72, 113, 76, mode == 1);
  box(107, 83, 113, 87, mode == 0);
  box(25, 132, 31, 136, Difficulty == 0);
  box(25, 144, 31, 148, Difficulty == 1);
  box(114, 132, 120, 136, Difficulty == 2);
  box(114, 144, 120, 148, Difficulty == 3);
  // Sixteen segments of three rows, one every four rows: k 0 covers y 147 to 149 and k 15 covers
  // 87 to 89. Level 0 still lights the lowest segment. On the other cards no segments are expected
  // at all.
  if (card == 2)
    for (int k = 0; k < 16; ++k) {
      box(234, 147 - 4 * k, 240, 149 - 4 * k, k <= MusicVolume);
      box(278, 147 - 4 * k, 284, 149 - 4 * k, k <= EffectsVolume);
    }
  return f;
}

class SettingsDrawingTest : public ProgramTest, public ::testing::WithParamInterface<int> {};

// The saved volumes are the two ends of the range, so with card 2 one bar has a single segment lit
// and the other all sixteen. The saved effects mode of 1 must show only on that card.
TEST_P(SettingsDrawingTest, GreysWhatTheCardCannotServe) {
  const int card = GetParam();
  SaveFile save;
  save.effectsMode = 1;
  save.difficulty = 3;
  save.musicVolume = 0;
  save.effectsVolume = 15;
  Start("", card, save);
  OpenPointerScreen(7, 10, 37, 300, 178);
  // Whatever the art holds, every section gets some colour 50 to grey.
  for (int x = 0; x < 320; x += 3)
    for (int y = 45; y < 160; y += 2) VideoMemory()[y * 320 + x] = BackBuffer[y * 320 + x] = 50;
  // Copied after the colour 50 is spread and before DrawSettings runs: it is the start from which
  // the expected frame is worked out.
  std::vector<uint8_t> before(BackBuffer, BackBuffer + 64000);
  DrawSettings();
  std::vector<uint8_t> expected = ExpectedSettings(before, card);
  EXPECT_TRUE(ScreenMatches(expected, 0, 0, 319, 199));
  // The screen and BackBuffer were given the same pixels above, so both must now equal the same
  // expected frame.
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), BackBuffer)) << "BackBuffer differs";
  ClosePointerScreen();
}

INSTANTIATE_TEST_SUITE_P(Cards, SettingsDrawingTest, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "card" + std::to_string(info.param); });

}  // namespace
