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
#include "platform/video.h"
#include "services/halloffame.h"
#include "services/memory.h"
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
  uint8_t* picture = nullptr;
  AllocChecked(picture, 64006);
  LoadFullScreen(13, picture);
  PutScreenBlock(0, 0, picture);
  FreeMem(picture, 64006);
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
