// The Hall of Fame screen, and the war screen that ends a won campaign or
// calls an idle player to arms.
#include <algorithm>
#include <string>

#include "frontend/screens.h"
#include "globals.h"
#include "graphics/display.h"
#include "graphics/images.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "platform/dos/dosclock.h"
#include "platform/dos/video.h"
#include "services/halloffame.h"
#include "memory/allocation.h"
#include "services/notice.h"
#include "services/tally.h"

namespace {

constexpr int16_t kScoreRight = 238;
constexpr int16_t kNameLeft = 32;
constexpr int16_t kNameGap = 4;
constexpr size_t kLongestName = 20;  // what the name entry takes

void DrawIcon(uint16_t offset, int16_t x, int16_t y) {
  DrawSprite(x, y, IconSheet + offset, VideoMemory(), false);
}

void DrawRow(const HallOfFameEntry& row, int16_t y) {
  uint8_t* screen = VideoMemory();
  if (row.won) DrawIcon(kTrophyIconAt, 18, y);
  if (row.unloaded) DrawIcon(kStarIconAt, row.won ? 8 : 18, y);
  std::string score = FormatScore(row.score);
  const int16_t scoreLeft = static_cast<int16_t>(kScoreRight - TextWidth(score));
  // A damaged file may hold 24 characters: no more than the name entry
  // takes are shown, and never into the score.
  std::string name = row.name.substr(0, kLongestName);
  while (!name.empty() && kNameLeft + TextWidth(name) + kNameGap > scoreLeft) name.pop_back();
  DrawText(kNameLeft, y, name, screen, false);
  DrawText(scoreLeft, y, score, screen, false);
  DrawText(250, y, "L=" + IntToText(row.mission), screen, false);
  // A damaged file may hold any difficulty; four marks is all the row has room for.
  int marks = std::min<int>(row.difficulty, 3) + 1;
  for (int k = 0; k < marks; ++k) DrawIcon(kDifficultyIconAt, static_cast<int16_t>(282 + 7 * k), y);
}

bool WaitForPlayer() {
  for (;;) {
    int16_t x, y;
    uint16_t buttons = MouseRead(x, y);
    TickIdleTimer();
    if (buttons != 0 || KeyPressed() || DemoFlag) return true;
  }
}

}  // namespace

void ShowHallOfFame(uint8_t idleLimit) {
  MouseSetLimits(20, 125, 296, 175);
  BlackPalette();
  AllocChecked(BackgroundBlock, 64006);
  BackgroundBuffer = BackgroundBlock + 4;
  LoadFullScreen(6, BackgroundBlock);
  PutScreenBlock(0, 0, BackgroundBlock);
  LoadHallOfFame();

  for (int i = 1; i <= 10; ++i) DrawRow(HallOfFame[i], static_cast<int16_t>(38 + 12 * i));

  uint8_t* screen = VideoMemory();
  DrawIcon(kTrophyIconAt, 20, 176);
  DrawText(32, 176, "- Finished Game!", screen, false);
  DrawIcon(kStarIconAt, 20, 188);
  DrawText(32, 188, "- Didn't Load!", screen, false);
  DrawIcon(kDifficultyIconAt, 180, 176);
  DrawText(192, 176, "- Least Difficult", screen, false);
  for (int16_t x = 159; x <= 180; x += 7) DrawIcon(kDifficultyIconAt, x, 188);
  DrawText(192, 188, "- Most Difficult", screen, false);

  FadeIn(Palette, 15, 10);
  IdleLimit = idleLimit;
  ResetIdleTimer();
  FlushKeyboard();
  WaitMouseRelease();
  WaitForPlayer();
  FlushKeyboard();
  WaitMouseRelease();
  FadeOut(Palette, 15, 10);
  FreeMem(BackgroundBlock, 64006);
}

void ShowWarScreen(bool won) {
  BlackPalette();
  ShowFullScreen(13);
  FadeIn(Palette, 15, 10);

  struct Line {
    int16_t y;
    const char* text;
  };
  static constexpr Line kVictory[] = {{56, "Congratulations!"},
                                      {76, "You survived the war!"},
                                      {96, "Kuwait is liberated and"},
                                      {116, "you are due a heroes'"},
                                      {136, "welcome back home."}};
  static constexpr Line kCallToArms[] = {{76, "What are you waiting for?"},
                                         {96, "The multi-national force"},
                                         {116, "awaits your efforts."}};
  uint8_t* screen = VideoMemory();
  if (won)
    for (const Line& l : kVictory) DrawText(160, l.y, l.text, screen, true);
  else
    for (const Line& l : kCallToArms) DrawText(160, l.y, l.text, screen, true);

  IdleLimit = 20;
  ResetIdleTimer();
  WaitForPlayer();  // the key stays waiting: the next screen flushes it
  FadeOut(Palette, 15, 10);
}

namespace {

void DrawCursor(int16_t x, uint8_t colour, int16_t length) {
  DrawLine(x, 90, static_cast<int16_t>(x + length), 90, colour);
}

bool Typeable(uint8_t key) {
  return key == ' ' || (key >= 40 && key <= 90) || (key >= 'a' && key <= 'z');
}

}  // namespace

void InsertHallOfFame(uint8_t nextMission) {
  LoadHallOfFame();
  int place = 1;
  // An equal score goes below the rows that already hold it.
  while (place <= 10 && HallOfFame[place].score >= Score) ++place;
  if (place > 10) return;
  for (int j = 10; j >= place + 1; --j) {
    HallOfFame[j] = HallOfFame[j - 1];
    if (HallOfFame[j].name.size() > kNameField)
      HallOfFame[j].name.resize(kNameField);
  }
  HallOfFameEntry& entry = HallOfFame[place];
  EnterHighScoreName(entry.name);
  entry.score = Score;
  entry.mission = static_cast<uint8_t>(nextMission - 1);
  entry.difficulty = Difficulty;
  entry.won = CampaignWon ? 1 : 0;
  entry.unloaded = NeverLoaded ? 1 : 0;
  if (!SaveHallOfFame()) {
    // Over the name entry, faded out by now: the table shown next is the
    // one on the disk, without the new row.
    ShowNotice(110, "Hall of Fame could not be saved!", BasePalette);
  }
  ShowHallOfFame(30);
}

void EnterHighScoreName(std::string& name) {
  name.clear();
  uint8_t* screen = VideoMemory();
  DrawBox(0, 0, 319, 199, 0, true);
  DrawBox(10, 80, 312, 95, 78, true);
  DrawBox(11, 81, 311, 94, 74, true);
  DrawText(19, 83, "High Score!  Name: ", screen, false);
  FadeIn(BasePalette, 10, 2);
  uint8_t key;
  do {
    DrawBox(150, 81, 311, 94, 74, true);
    DrawText(150, 83, name, screen, false);
    int16_t x = static_cast<int16_t>(151 + TextWidth(name));
    do {
      DrawCursor(x, 254, 3);
      if (!KeyPressed()) DosDelay(100);
      DrawCursor(x, 74, 4);
      if (!KeyPressed()) DosDelay(100);
    } while (!KeyPressed());
    // Byte by byte: an extended key's scan code counts as a character.
    key = ReadKey();
    if (Typeable(key)) {
      if (name.size() < kLongestTypedName) name += static_cast<char>(key);
    } else if (key == kBackspace && !name.empty()) {
      name.pop_back();
    }
  } while (key != kEnter && key != kEsc);
  if (key == kEsc || name.empty())
    name.clear();
  else if (name[0] >= 'a' && name[0] <= 'z')
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
  FadeOut(BasePalette, 10, 2);
}
