/*
 * Gives menu-like pictures their shared look: a banded backdrop, headings shaded in gold, and
 * raised or sunk edges. The drawing writes only palette indices, so the colours show once
 * FrontendColours, with any additions after it, has been passed to FinishScreen.
 */
#include "screen_frontend.h"

// The order must match the enum in the header, because FinishScreen stores entry i at kOwnBase +
// i. The 17 colours here end just before kFrontendLast.
std::vector<Rgb> FrontendColours() {
  return {{28, 36, 52}, {26, 33, 48}, {24, 30, 44}, {22, 27, 40}, {20, 24, 36},
          {18, 21, 32}, {16, 18, 28}, {14, 15, 24}, {36, 48, 64}, {46, 52, 66},
          {86, 94, 114}, {28, 32, 42}, {14, 16, 22}, {232, 184, 64}, {252, 232, 140},
          {132, 92, 24}, {10, 10, 14}};
}

void FrontendBackdrop(Screen& s, bool grid) {
  std::vector<uint8_t> bands;
  for (int k = kBack0; k <= kBackLast; ++k) bands.push_back(static_cast<uint8_t>(k));
  BandedGradient(s, 0, 0, 319, 199, bands);
  if (!grid) return;
  // A plotting grid every 16 pixels, dotted so that it stays quiet.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      bool line = (x % 16 == 8 && y % 2 == 0) || (y % 16 == 8 && x % 2 == 0);
      if (line) s.set(x, y, kGrid);
    }
}

void Heading(Screen& s, const std::string& text, int baseline, double size) {
  Lettering style{"DejaVu Serif", size, true};
  Mask m = TextMask(text, style, 160, baseline, Align::Centre);
  // The dark copy goes down first, so the lettering painted later covers its middle and leaves a
  // rim, heavier at the lower right.
  Paint(s, m.grown(true).shifted(1, 1), kInk);
  int top = 200, bottom = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (m.at(x, y)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // Pixels with nothing above them catch the light, and roughly the lowest third turns dark: with
  // ink rows 20 to 35, rows 31 to 35 do.
  PaintBy(s, m, [&](int x, int y) {
    if (!m.at(x, y - 1)) return kGoldLight;
    return (y - top) * 3 > (bottom - top) * 2 ? kGoldDark : kGold;
  });
}

void Plate(Screen& s, int x1, int y1, int x2, int y2) {
  s.fill(x1, y1, x2, y2, kPlateFace);
  // The second ring repaints the face colour at the top and left, so the light edge is one pixel
  // deep and the dark edge two.
  for (int d = 0; d < 2; ++d) {
    for (int x = x1 + d; x <= x2 - d; ++x) {
      s.set(x, y1 + d, d ? kPlateFace : kPlateLight);
      s.set(x, y2 - d, kPlateDark);
    }
    for (int y = y1 + d; y <= y2 - d; ++y) {
      s.set(x1 + d, y, d ? kPlateFace : kPlateLight);
      s.set(x2 - d, y, kPlateDark);
    }
  }
  // This outline lies one pixel outside the given corners, so leave room for it between
  // neighbouring plates.
  s.frame(x1 - 1, y1 - 1, x2 + 1, y2 + 1, kPlateDeep);
}

void Groove(Screen& s, int x1, int y1, int x2, int y2) {
  // Light and dark are swapped against a raised plate, which makes the edge look sunk.
  BevelEdges(s, x1, y1, x2, y2, kPlateDark, kPlateLight);
}
