// The pause box a key brings up during a mission, and the screenshot.
#include "services/pause.h"

#include "globals.h"
#include "graphics/display.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "platform/dosfile.h"
#include "platform/video.h"
#include "services/memory.h"

uint8_t PauseKey = ' ';

namespace {

constexpr uint8_t kAltX = 0x2D;
constexpr uint8_t kEsc = 27;

// The scan code of an extended key; Alt-X leaves the game from anywhere.
void HandleExtendedKey() {
  if (ReadKey() == kAltX) ExitGame();
}

void DrawPauseBox() {
  DrawBox(60, 60, 259, 109, 27, false);
  DrawBox(61, 61, 258, 108, 26, false);
  DrawBox(62, 62, 257, 107, 25, false);
  DrawBox(63, 63, 256, 106, 23, true);
  uint8_t* screen = VideoMemory();
  DrawText(72, 65, "Game Pause:", screen, false);
  DrawText(82, 75, "Esc - Quit, Go to Menu", screen, false);
  DrawText(82, 85, "Alt-X - Exit to DOS", screen, false);
  DrawText(82, 95, "Other - Resume Play", screen, false);
}

}  // namespace

void CheckPause() {
  PauseKey = ' ';
  if (!KeyPressed()) return;
  PauseKey = ReadKey();
  // Taken before the box is drawn, so the picture is the game's own.
  if (PauseKey == 'S' || PauseKey == 's') SaveScreenshot();
  if (PauseKey == 0) {
    HandleExtendedKey();
    return;
  }
  uint8_t* saved = nullptr;
  uint32_t savedSize = 0;
  GetScreenBlock(saved, 60, 60, 259, 109, savedSize);
  DrawPauseBox();
  uint8_t answer = ReadKey();
  PutScreenBlock(60, 60, saved);
  FreeMem(saved, savedSize);
  if (answer == 0)
    HandleExtendedKey();
  else if (answer == kEsc)
    CampaignStatus = Quit;
}

void SaveScreenshot() {
  uint8_t* block = nullptr;
  uint32_t size = 0;
  GetScreenBlock(block, 0, 0, 319, 199, size);
  DosFile f;
  FileRewrite(f, "SCREEN.VGA");
  FileWrite(f, block, size);
  FileWrite(f, Palette, sizeof Palette);
  FreeMem(block, size);
  FileClose(f);
}
