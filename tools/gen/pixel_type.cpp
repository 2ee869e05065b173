/*
 * Turns a string into pixel lettering. One layout pass walks the characters, fetches each glyph's
 * rows and hands the body pixels to a callback. Measuring runs that pass with a callback that does
 * nothing; a mask runs it twice, first for the width its alignment needs and then to set pixels,
 * so both agree. Painting builds on the mask. A character without a glyph goes to GenFail, unless
 * it is a space.
 */
#include "pixel_type.h"

#include <algorithm>
#include <cstring>

#include "font.h"
#include "sprite.h"

namespace {

// The width is not stored but taken from the length of the first row, so a glyph's five rows must
// be equally long.
struct SmallGlyph {
  char code;
  const char* rows[5];
};

const SmallGlyph kSmall[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}},
    {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}},
    {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}},
    {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}},
    {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"#", "#", "#", "#", "#"}},
    {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}},
    {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
    {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}},
    {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}},
    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}},
    {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
    {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},
    {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {".#.", "#.#", "#.#", "#.#", ".#."}},
    {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}},
    {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}},
    {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}},
    {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}},
    {'9', {"###", "#.#", "###", "..#", "##."}},
    {':', {".", "#", ".", "#", "."}},
    {'.', {".", ".", ".", ".", "#"}},
    {',', {".", ".", ".", "#", "#"}},
    {'-', {"...", "...", "###", "...", "..."}},
    {'!', {"#", "#", "#", ".", "#"}},
    {'?', {"##.", "..#", ".#.", "...", ".#."}},
};

// Comes on top of the column already left after a glyph: in "A B" the A covers columns 0..2, the
// pen goes to 4, the space moves it to 7 and B starts there.
constexpr int kSmallSpaceAdvance = 3;

// Bold capitals whose diagonals would run solid if their strokes were
// simply widened.
struct BoldGlyph {
  char code;
  // The table fills seven rows; the other two stay null, which Layout skips, so these glyphs can
  // report 9 rows as the font's do.
  const char* rows[9];
};

const BoldGlyph kBold[] = {
    {'M', {"##...##", "###.###", "##.#.##", "##.#.##", "##...##", "##...##", "##...##"}},
    {'N', {"##..##", "###.##", "###.##", "##.###", "##.###", "##..##", "##..##"}},
    {'W', {"##...##", "##...##", "##...##", "##.#.##", "##.#.##", "###.###", "##...##"}},
};

const BoldGlyph* BoldOverride(char c) {
  for (const BoldGlyph& g : kBold)
    if (g.code == c) return &g;
  return nullptr;
}

// One glyph as rows of '#' and '.', and its ink width; false for a space.
// *widen: every body pixel is doubled to the right.
bool GlyphRows(char c, PixelFace face, const char* const** rows, int* count, int* width,
               bool* widen) {
  *widen = false;
  // Asked before the font. These letters are bold as drawn and leave widen false; doubling them
  // would close their gaps.
  if (face == PixelFace::Bold) {
    if (const BoldGlyph* g = BoldOverride(c)) {
      *rows = g->rows;
      *count = 9;
      *width = static_cast<int>(std::strlen(g->rows[0]));
      return true;
    }
  }
  if (face == PixelFace::Small) {
    for (const SmallGlyph& g : kSmall)
      if (g.code == c) {
        *rows = g.rows;
        *count = 5;
        *width = static_cast<int>(std::strlen(g.rows[0]));
        return true;
      }
  } else if (const char* const* art = FontGlyphArt(c)) {
    *rows = art;
    *count = 9;
    // Font rows may be null or differ in length, so the widest one counts, plus the column that
    // widening adds.
    int w = 0;
    for (int i = 0; i < 9; ++i)
      if (art[i]) w = std::max(w, static_cast<int>(std::strlen(art[i])));
    *widen = face == PixelFace::Bold;
    *width = w + (*widen ? 1 : 0);
    return true;
  }
  if (c != ' ') GenFail(std::string("no pixel glyph for '") + c + "'");
  return false;
}

int SpaceAdvance(PixelFace face) {
  return face == PixelFace::Small ? kSmallSpaceAdvance : kFontSpaceAdvance;
}

// Lays the text out from pen position 0; calls put(x, y) for every body
// pixel and returns the ink's width.
template <typename Put>
int Layout(const std::string& text, PixelFace face, Put put) {
  // right stops at the last glyph's ink while pen moves on past the gap, so trailing spaces don't
  // count but leading ones do. "AB" in Small puts B at columns 4..6 and returns 7.
  int pen = 0, right = 0;
  bool any = false;
  for (char c : text) {
    const char* const* rows;
    int count, width;
    bool widen;
    if (!GlyphRows(c, face, &rows, &count, &width, &widen)) {
      pen += SpaceAdvance(face);
      continue;
    }
    for (int y = 0; y < count; ++y) {
      if (!rows[y]) continue;
      for (int x = 0; rows[y][x]; ++x) {
        if (rows[y][x] != '#') continue;
        put(pen + x, y);
        // Neighbouring body pixels report the same spot twice, so put must bear repeats.
        if (widen) put(pen + x + 1, y);
      }
    }
    right = pen + width;
    any = true;
    pen += width + (face == PixelFace::Small ? 1 : 2);
  }
  return any ? right : 0;
}

}  // namespace

int PixelCapHeight(PixelFace face) { return face == PixelFace::Small ? 5 : kFontBaseline + 1; }

int PixelTextWidth(const std::string& text, PixelFace face) {
  return Layout(text, face, [](int, int) {});
}

Mask PixelTextMask(const std::string& text, PixelFace face, int x, int top, Align align) {
  const int width = PixelTextWidth(text, face);
  int left = x;
  // With x at 160, width 7 covers 157..163 and width 8 covers 156..163: the spare column goes
  // left.
  if (align == Align::Centre) left = x - width / 2;
  if (align == Align::Right) left = x - width + 1;
  Mask m;
  Layout(text, face, [&](int px, int py) { m.set(left + px, top + py); });
  return m;
}

void PaintPixelText(Screen& s, const std::string& text, PixelFace face, int x, int top,
                    Align align, uint8_t body, int shadow) {
  const Mask m = PixelTextMask(text, face, x, top, align);
  // shadow is an int so that -1 stays apart from the entries 0..255.
  if (shadow >= 0) Paint(s, m.shifted(1, 1).minus(m), static_cast<uint8_t>(shadow));
  Paint(s, m, body);
}
