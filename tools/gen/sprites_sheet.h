// Contact sheets of sprites, to look at the art: each sprite drawn the way
// the game draws it, enlarged, on a neutral backdrop, with its number.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SheetItem {
  std::string label;
  const uint8_t* sprite;
  size_t available;   // bytes the reader may look at
  bool mirrored = false;
};

// palette: 768 bytes of 6-bit components. Returns false when the PNG could
// not be written.
bool WriteSpriteSheetPng(const std::vector<SheetItem>& items,
                         const uint8_t* palette, const std::string& path,
                         int scale = 3, int columns = 8);

// A line of text set in the font block (as stored in TRV.DAT) over a
// strip of the given colour, to judge the font in use.
bool WriteFontSamplePng(const uint8_t* font, size_t font_bytes,
                        const uint8_t* palette,
                        const std::vector<std::string>& lines,
                        const std::string& path, int scale = 3);
