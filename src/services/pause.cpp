// The pause box a key brings up during a mission, and the screenshot.
#include "services/pause.h"

#include "globals.h"
#include "graphics/display.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "platform/dos/dosfile.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"
#include "memory/allocation.h"
#include "services/exit.h"

uint8_t PauseKey = ' ';

namespace {

constexpr uint8_t kAltX = 0x2D;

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

// The pause box's rectangle and the screenshot's copy live here rather
// than on the stack: Alt-X, a closed window or a disk error can end the
// program while they are held, and the run time then takes the heap back.
uint8_t* underBox = nullptr;
uint32_t underBoxSize = 0;
uint8_t* shotBlock = nullptr;
uint32_t shotSize = 0;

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
  GetScreenBlock(underBox, 60, 60, 259, 109, underBoxSize);
  DrawPauseBox();
  uint8_t answer = ReadKey();
  PutScreenBlock(60, 60, underBox);
  FreeMem(underBox, underBoxSize);
  if (answer == 0)
    HandleExtendedKey();
  else if (answer == kEsc)
    CampaignStatus = Quit;
}

// A screenshot is never worth the campaign: without the memory for its copy
// or the room on the disk it is skipped, and the old SCREEN.VGA stays.
void SaveScreenshot() {
  constexpr uint32_t kShotBytes = 64006;
  uint8_t* room = HeapGet(kShotBytes);
  if (room == nullptr) return;
  HeapFree(room, kShotBytes);
  GetScreenBlock(shotBlock, 0, 0, 319, 199, shotSize);
  FileSetChecking(false);
  DosFile f;
  if (FileRewrite(f, "SCREEN.VGA")) {
    if (FileWrite(f, shotBlock, shotSize)) FileWrite(f, Palette, sizeof Palette);
    FileClose(f);  // a write that failed throws the new file away here
  }
  IoResult();
  FileSetChecking(true);
  FreeMem(shotBlock, shotSize);
}
