// A headless machine in a scratch game directory with the game's state
// reset and a tiny font whose glyphs are readable back from the screen:
// every printable character is a 3-pixel bar in the colour of its own code
// with an advance of 4; the space has no glyph (advance 5).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/game_dir.h"
#include "support/game_state.h"

class ServicesTest : public GameDirTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A fresh machine (the heap thrown away) set up again as SetUp leaves
  // it: the game's state reset and the tiny font installed.
  void RestartWithTinyFont(const HeadlessOptions& options);
};

// Puts the tiny font into Font (a heap block, like the real one).
void InstallTinyFont();
// Blank (all zero) icon sheet, pointer and sprite banks, for screens of
// other modules that a routine under test opens.
void InstallBlankSprites();

uint8_t Pixel(int x, int y);
// The tiny-font text drawn at (x, y) over background colour bg: characters
// until more than two spaces' worth of background or any other colour.
std::string TextAt(int x, int y, uint8_t bg);
// The same read from any 320 x 200 frame of colour indices.
std::string TextIn(const uint8_t* frame, int x, int y, uint8_t bg);
// Rows of the 80 x 25 text screen, right-trimmed, joined by '\n' and
// trimmed of empty rows at the end.
std::string TextScreen();

// The pixels of a PNG file the headless machine wrote (8-bit RGB, no
// filter, as its writer makes them); false when it cannot be read.
bool ReadShotRgb(const std::string& path, std::vector<uint8_t>* rgb, int* width,
                 int* height);
// The RGB the screen shows for colour index c when the DAC holds entry e.
std::vector<uint8_t> ShownRgb(const uint8_t entry[3]);

// Runs body; the exit code when it ended the program, -1 when it returned.
int ExitCodeOf(const std::function<void()>& body);
