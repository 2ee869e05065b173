// The letter picker: a small board of letters the machine draws over the
// picture (never into the game's video memory), so that a player with only
// a controller can type wherever the game reads keys.
#pragma once
#include <cstdint>

namespace picker {

constexpr int kColumns = 13, kRows = 3;
// The board's characters, row by row; the last is the space.
char CharAt(int column, int row);

// Its place on a 320 x 200 screen, and where a cell lies on it.
constexpr int kCellW = 12, kCellH = 13;
constexpr int kBoxW = 192, kBoxH = kRows * kCellH + 22;
constexpr int kBoxX = (320 - kBoxW) / 2, kBoxY = 196 - kBoxH;
constexpr int kGridX = kBoxX + (kBoxW - kColumns * kCellW) / 2, kGridY = kBoxY + 5;
void CellRect(int column, int row, int* x, int* y);

}  // namespace picker

// Which cell is chosen; moves wrap around the board's edges.
struct LetterPicker {
  bool open = false;
  int column = 0, row = 0;
  void Move(int dx, int dy);
  char Chosen() const { return picker::CharAt(column, row); }
};

// Draws the board over a screen of 0xAARRGGBB words (320 x 200, or the
// text screen's 640 x 400, which it fills the same share of).
void DrawLetterPicker(const LetterPicker& p, uint32_t* pixels, int width, int height);
