// In-process runs of the program's screens on the headless machine: a
// scratch game directory, a TRV.SAV of the test's choosing, the resident
// blocks loaded by InitGame, and ways to look at what the player sees.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "globals.h"
#include "support/game_dir.h"

struct SaveFile {
  int32_t score = 0;
  uint8_t mission = 1;
  uint8_t musicOn = 1;
  uint8_t effectsMode = 2;
  uint8_t difficulty = 1;
  uint8_t musicVolume = 7;
  uint8_t effectsVolume = 8;
  uint8_t bloodless = 0;
};

class ProgramTest : public GameDirTest {
 public:
  // Virtual time InitGame may take (the menu song's volume ramp) before
  // the screen under test starts; scripts count from there.
  static constexpr uint64_t kSetUpMs = 3000;

  // Restarts the machine with the script and sound card, writes TRV.SAV
  // and runs InitGame (graphics mode, menu song, resident blocks).
  void Start(const std::string& script, int soundCard = 2, const SaveFile& save = {},
             bool writeSave = true);
  static void WriteSave(const SaveFile& save);

  // What a screen left in video memory (pixels stay after the fade-out).
  static uint8_t Pixel(int x, int y);
  // A picture of TRVS.DAT as decoded pixels.
  static std::vector<uint8_t> Picture(uint8_t screen);
  // The DAC entry as the monitor shows it.
  static void Dac(uint8_t index, uint8_t rgb[3]);
  // Effect numbers started since the last ClearSounds, oldest first.
  static std::vector<int> EffectsPlayed();
  static void ClearSounds();
  // Count of calls of a sound-service function since ClearSounds.
  static int SoundCalls(uint8_t function);

  // Runs body and reports whether the machine was halted in it (the
  // script ran out, or the program ended).
  static bool Halted(const std::function<void()>& body);
};

// Text drawn with the game's font onto a copy of a frame, for comparing
// what a screen drew with what it should have drawn.
void DrawTextInto(std::vector<uint8_t>& frame, int16_t x, int16_t y, const std::string& text,
                  bool centred);
void DrawSpriteInto(std::vector<uint8_t>& frame, int16_t x, int16_t y, const uint8_t* sprite);
// Rows y1..y2 (inclusive), columns x1..x2, of video memory equal the frame's.
::testing::AssertionResult ScreenMatches(const std::vector<uint8_t>& frame, int x1, int y1,
                                         int x2, int y2);
