// Where the game settings screen (picture 7) has its boxes, its greying
// sections and its volume bars. The screen lights and greys them, and the
// data-set generator draws the picture around them, from this one table.
#pragma once
#include <cstdint>

namespace settings_layout {

struct Rect {
  int16_t x1, y1, x2, y2;
  constexpr bool Holds(int16_t x, int16_t y) const {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
  }
};

constexpr Rect kMusicOnBox{20, 64, 26, 68}, kMusicOffBox{20, 75, 26, 79};
// Off, reduced and full (EffectsMode 0..2), from the bottom up.
constexpr Rect kEffectsBoxes[3] = {{107, 83, 113, 87}, {107, 72, 113, 76}, {107, 61, 113, 65}};
// Easy, normal, hard and extreme.
constexpr Rect kDifficultyBoxes[4] = {
    {25, 132, 31, 136}, {25, 144, 31, 148}, {114, 132, 120, 136}, {114, 144, 120, 148}};

// The sections greyed out when their sound card is missing; everything in
// the section's live colour lies inside them.
constexpr Rect kMusicSection{19, 51, 56, 80};
constexpr Rect kEffectsSection{94, 48, 189, 88};
constexpr Rect kVolumeSection{220, 51, 299, 155};

// Left edges of the two volume bars, each 7 pixels wide.
constexpr int16_t kMusicVolumeBarX = 234, kEffectsVolumeBarX = 278;

}  // namespace settings_layout
