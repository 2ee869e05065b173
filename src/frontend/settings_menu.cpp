// The game settings screen: music, effects, difficulty and the volumes.
#include "frontend/pointer.h"
#include "frontend/screens.h"
#include "frontend/settings_layout.h"
#include "globals.h"
#include "graphics/display.h"
#include "graphics/sprites.h"
#include "input_sound/effects.h"
#include "input_sound/input.h"
#include "input_sound/sound.h"
#include "input_sound/sound_driver.h"
#include "platform/dos/video.h"


namespace {

constexpr uint8_t kLit = 40;
constexpr uint8_t kUnlit = 34;
constexpr uint8_t kGreyFrom = 50;
constexpr uint8_t kGreyTo = 35;

// SettingsMenu loops until this is 0 and sets it back to 255 on each opening, because the value
// that closed the last visit is still here.
uint8_t result = 255;  // 0 closes the screen

using namespace settings_layout;

// Click areas: a little larger than the boxes.
constexpr Rect kLeaveArea{121, 167, 193, 32767};
constexpr Rect kMusicOnArea{0, 64, 75, 68}, kMusicOffArea{0, 75, 75, 79};
constexpr Rect kEffectsAreas[3] = {{106, 82, 114, 88}, {106, 71, 114, 77}, {106, 60, 114, 66}};
constexpr Rect kDifficultyAreas[4] = {
    {24, 131, 32, 137}, {24, 143, 32, 149}, {113, 131, 121, 137}, {113, 143, 121, 149}};
// These 64 rows hold 16 levels of 4 rows each; LevelAt and DrawVolumeBar both count on that split.
constexpr int16_t kVolumeTop = 87, kVolumeBottom = 150;
constexpr Rect kMusicVolumeArea{kMusicVolumeBarX, kVolumeTop, kMusicVolumeBarX + 6, kVolumeBottom};
constexpr Rect kEffectsVolumeArea{kEffectsVolumeBarX, kVolumeTop, kEffectsVolumeBarX + 6,
                                  kVolumeBottom};

void Fill(const Rect& r, uint8_t colour) { FillBoth(r.x1, r.y1, r.x2, r.y2, colour); }

// Changes only pixels of colour 50, so everything else inside the section stays, and repeating it
// on each redraw is harmless. Screen and BackBuffer are tested separately because their pixels may
// differ.
void Grey(const Rect& r) {
  uint8_t* screen = VideoMemory();
  for (int16_t y = r.y1; y <= r.y2; ++y)
    for (int16_t x = r.x1; x <= r.x2; ++x) {
      int at = y * 320 + x;
      if (screen[at] == kGreyFrom) screen[at] = kGreyTo;
      if (BackBuffer[at] == kGreyFrom) BackBuffer[at] = kGreyTo;
    }
}

// Segment k is 3 rows high with a 1-row gap: k = 0 covers rows 147..149 and k = 15 rows 87..89.
// Level 0 still lights the lowest segment.
void DrawVolumeBar(int16_t x, uint8_t level) {
  for (int16_t k = 0; k < 16; ++k)
    FillBoth(x, 147 - 4 * k, x + 6, 149 - 4 * k, k <= level ? kLit : kUnlit);
}

// Needs y within 87..150, which the volume areas ensure: 87 gives 15 and 150 gives 15 - 63 / 4 =
// 0. Row 151 would give -1 and wrap to 255.
uint8_t LevelAt(int16_t y) { return static_cast<uint8_t>(15 - (y - kVolumeTop) / 4); }

void HandleLeftClick(int16_t x, int16_t y) {
  if (kLeaveArea.Holds(x, y)) {
    result = 0;
  } else if (kMusicOnArea.Holds(x, y) && SoundCard >= 1) {
    // A click on the lit box must not start the song again from the top.
    if (MusicOn == 0) {
      SetMusicVolume(MusicVolume, MusicVolume);
      MusicOn = 1;
      PlaySong();
    }
  } else if (kMusicOffArea.Holds(x, y)) {
    if (MusicOn != 0) StopMusic();
    MusicOn = 0;
  } else {
    // Difficulty is tested before the sound card check, so it can be chosen on a machine without
    // sound.
    for (uint8_t d = 0; d < 4; ++d)
      if (kDifficultyAreas[d].Holds(x, y)) {
        Difficulty = d;
        return;
      }
    if (SoundCard < 2) return;
    // Comparing before the decrement visits 2, 1, 0 and stops there, although the counter is
    // unsigned.
    for (uint8_t mode = 3; mode-- > 0;)
      if (kEffectsAreas[mode].Holds(x, y)) {
        EffectsMode = mode;
        return;
      }
    if (kMusicVolumeArea.Holds(x, y)) {
      MusicVolume = LevelAt(y);
      SetMusicVolume(MusicVolume, MusicVolume);
    } else if (kEffectsVolumeArea.Holds(x, y)) {
      EffectsVolume = LevelAt(y);
      SetEffectsVolume(EffectsVolume, EffectsVolume);
    }
  }
}

}  // namespace

// RestoreRect erases moving objects from BackBuffer, so a fill made on the screen alone would be
// undone there. The corners must be in order and on the frame: the BackBuffer loop neither swaps
// nor clips.
void FillBoth(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
  DrawBox(x1, y1, x2, y2, colour, true);
  for (int16_t y = y1; y <= y2; ++y)
    for (int16_t x = x1; x <= x2; ++x) BackBuffer[y * 320 + x] = colour;
}

void DrawSettings() {
  if (SoundCard == 0) Grey(kMusicSection);
  if (SoundCard < 2) {
    Grey(kEffectsSection);
    Grey(kVolumeSection);
  }
  // MusicOn can be 1 with no card present; the Off box is lit then and the setting itself is kept.
  const bool musicLit = MusicOn != 0 && SoundCard > 0;
  Fill(kMusicOnBox, musicLit ? kLit : kUnlit);
  Fill(kMusicOffBox, musicLit ? kUnlit : kLit);

  uint8_t shownMode = 0;
  if (SoundCard == 2 && (EffectsMode == 1 || EffectsMode == 2)) shownMode = EffectsMode;
  for (uint8_t mode = 0; mode < 3; ++mode) Fill(kEffectsBoxes[mode], mode == shownMode ? kLit : kUnlit);

  for (uint8_t d = 0; d < 4; ++d) Fill(kDifficultyBoxes[d], d == Difficulty ? kLit : kUnlit);

  if (SoundCard == 2) {
    DrawVolumeBar(kMusicVolumeArea.x1, MusicVolume);
    DrawVolumeBar(kEffectsVolumeArea.x1, EffectsVolume);
  }
}

void PollSettingsMenu() {
  uint16_t buttons = MouseRead(MouseX, MouseY);
  if (buttons != 0 || KeyPressed()) {
    if (KeyPressed()) {
      // The key is taken from the queue whatever it is, so keys other than Esc are dropped.
      if (ReadKey() == kEsc) result = 0;
    } else if (buttons == 1) {
      HandleLeftClick(MouseX, MouseY);
      PlayEffect(EffectClick);
      DrawSettings();
      // DrawSettings may just have painted over the pointer, so it is put back on top.
      DrawSprite(MouseX, MouseY, PointerSprite, VideoMemory(), false);
      // Without this wait, a held button would count as a new click on every pass.
      WaitMouseRelease();
    } else {
      result = 0;
    }
  }
  MovePointer(MouseX, MouseY);
}

void SettingsMenu() {
  OpenPointerScreen(7, 10, 37, 300, 178);
  DrawSettings();
  FadeIn(Palette, 15, 10);
  result = 255;
  IdleLimit = 60;
  ResetIdleTimer();
  // A key or button still down from the previous screen would otherwise act here on the first
  // pass.
  FlushKeyboard();
  WaitMouseRelease();
  do {
    PollSettingsMenu();
    TickIdleTimer();
    if (DemoFlag) result = 0;
  } while (result != 0);
  ClosePointerScreen();
}
