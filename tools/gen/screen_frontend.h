// What the menu-like pictures have in common: a dark steel backdrop with
// a faint plotting grid, bevelled plates and gold headings.
#pragma once
#include "screen_pictures.h"

enum : uint8_t {
  kBack0 = kOwnBase,  // the backdrop, darkest at the bottom
  kBackLast = kBack0 + 7,
  kGrid,
  kPlateFace,
  kPlateLight,
  kPlateDark,
  kPlateDeep,
  kGold,
  kGoldLight,
  kGoldDark,
  kInk,  // dark lettering and the shadow of labels
  kFrontendLast
};

// The family's colours; a picture appends its own after them.
std::vector<Rgb> FrontendColours();
void FrontendBackdrop(Screen& s, bool grid);
void Heading(Screen& s, const std::string& text, int baseline, double size);
// A plate with a bevel two pixels deep.
void Plate(Screen& s, int x1, int y1, int x2, int y2);
// A frame sunk into a plate, around (x1, y1)..(x2, y2) exclusive.
void Groove(Screen& s, int x1, int y1, int x2, int y2);
