#include "platform/backend/sdl/letter_picker.h"

#include "platform/dos/devices.h"

namespace picker {

char CharAt(int column, int row) {
  static const char kBoard[kRows][kColumns + 1] = {"ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "0123456789.- "};
  return kBoard[row][column];
}

void CellRect(int column, int row, int* x, int* y) {
  *x = kGridX + column * kCellW;
  *y = kGridY + row * kCellH;
}

}  // namespace picker

void LetterPicker::Move(int dx, int dy) {
  column = ((column + dx) % picker::kColumns + picker::kColumns) % picker::kColumns;
  row = ((row + dy) % picker::kRows + picker::kRows) % picker::kRows;
}

namespace {

using namespace picker;

// The colours of the text screen, so that the board looks like the PC's
// own: white on blue, the chosen cell black on cyan, hints in yellow.
enum : int { kBlack = 0, kBlue = 1, kGrey = 7, kBrightCyan = 11,
             kYellow = 14, kWhite = 15 };

struct Canvas {
  uint32_t* pixels;
  int width, height, sx, sy;  // screen pixels to a board pixel
  void Put(int x, int y, int colour) const {
    if (x < 0 || y < 0 || x >= 320 || y >= 200) return;
    const uint32_t c = 0xFF000000u | TextColourRgb(colour);
    for (int j = 0; j < sy; ++j)
      for (int i = 0; i < sx; ++i) pixels[static_cast<size_t>(y * sy + j) * width + x * sx + i] = c;
  }
  void Box(int x1, int y1, int x2, int y2, int colour) const {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) Put(x, y, colour);
  }
  void Frame(int x1, int y1, int x2, int y2, int colour) const {
    Box(x1, y1, x2, y1, colour);
    Box(x1, y2, x2, y2, colour);
    Box(x1, y1, x1, y2, colour);
    Box(x2, y1, x2, y2, colour);
  }
  // A character of the text screen's set, its rows 1..12 (capitals and
  // digits stand on rows 2..11).
  void Char(int x, int y, char c, int colour) const {
    const uint8_t* glyph = TextGlyph(static_cast<uint8_t>(c));
    for (int r = 1; r <= 12; ++r)
      for (int b = 0; b < 8; ++b)
        if (glyph[r] & (0x80 >> b)) Put(x + b, y + r - 1, colour);
  }
  void Text(int x, int y, const char* s, int colour) const {
    for (; *s; ++s, x += 8) Char(x, y, *s, colour);
  }
  // The four face buttons as a diamond, the one meant lit: a label-free
  // hint, since pads print different letters on the same places.
  enum Face { kBottom, kRight };
  void Buttons(int x, int y, Face lit) const {
    struct Dot { int dx, dy; };
    const Dot dots[4] = {{3, 0}, {0, 3}, {6, 3}, {3, 6}};  // top, left, right, bottom
    for (int i = 0; i < 4; ++i) {
      const bool on = (lit == kBottom && i == 3) || (lit == kRight && i == 2);
      Box(x + dots[i].dx, y + dots[i].dy, x + dots[i].dx + 2, y + dots[i].dy + 2, on ? kYellow : kGrey);
    }
  }
};

}  // namespace

void DrawLetterPicker(const LetterPicker& p, uint32_t* pixels, int width, int height) {
  if (!p.open || width < 320 || height < 200) return;
  const Canvas c{pixels, width, height, width / 320, height / 200};
  c.Box(kBoxX, kBoxY, kBoxX + kBoxW - 1, kBoxY + kBoxH - 1, kBlue);
  c.Frame(kBoxX, kBoxY, kBoxX + kBoxW - 1, kBoxY + kBoxH - 1, kWhite);
  c.Frame(kBoxX + 2, kBoxY + 2, kBoxX + kBoxW - 3, kBoxY + kBoxH - 3, kGrey);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      int x, y;
      CellRect(column, row, &x, &y);
      const bool chosen = column == p.column && row == p.row;
      if (chosen) c.Box(x, y, x + kCellW - 1, y + kCellH - 1, kBrightCyan);
      const int ink = chosen ? kBlack : kWhite;
      const char ch = CharAt(column, row);
      if (ch == ' ') {
        // The space as an open box under the line, as typists mark it.
        c.Box(x + 2, y + 10, x + 9, y + 10, ink);
        c.Box(x + 2, y + 8, x + 2, y + 10, ink);
        c.Box(x + 9, y + 8, x + 9, y + 10, ink);
      } else {
        c.Char(x + 2, y, ch, ink);
      }
    }
  }
  // Under the board: which button types, which rubs out, and Start.
  const int hy = kGridY + kRows * kCellH + 2;
  int hx = kBoxX + 6;
  c.Buttons(hx, hy + 1, Canvas::kBottom);
  c.Text(hx + 11, hy - 1, "TYPE", kYellow);
  hx += 11 + 4 * 8 + 6;
  c.Buttons(hx, hy + 1, Canvas::kRight);
  c.Text(hx + 11, hy - 1, "DEL", kYellow);
  hx += 11 + 3 * 8 + 6;
  c.Text(hx, hy - 1, "START:ENTER", kYellow);
}
