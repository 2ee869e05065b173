// The quiet pictures: the plain background of the stories and the help
// text (picture 8) and the Hall of Fame (picture 6).
#include <cmath>

#include "draw.h"
#include "pixel_type.h"
#include "screen_frontend.h"

namespace {

// The briefing board's felt, darkest first, and its ruling.
enum : uint8_t {
  kFelt0 = kFrontendLast,
  kFeltLast = kFelt0 + 3,
  kRuling,
  kBoardLast
};

std::vector<Rgb> BoardColours() {
  std::vector<Rgb> c = FrontendColours();
  const Rgb felt[] = {{16, 24, 24}, {20, 29, 30}, {24, 34, 35}, {29, 40, 41}, {36, 50, 50}};
  c.insert(c.end(), felt, felt + 5);
  return c;
}

}  // namespace

Screen DrawPlainBackground() {
  Screen s;
  FinishScreen(s, BoardColours());
  FrontendBackdrop(s, false);
  // The page is a briefing board: dark felt in broad, worn patches with a
  // fleck of lint here and there, ruled faintly like a plotting sheet, all
  // dark enough for white lettering anywhere on it.
  for (int y = 8; y <= 179; ++y)
    for (int x = 8; x <= 311; ++x) {
      double wear = Fractal(x, y * 1.3, 40, 2, 31);
      int tone = wear < 0.38 ? 0 : wear < 0.55 ? 1 : wear < 0.7 ? 2 : 3;
      uint32_t lint = Hash2(x, y, 32) % 160;
      if (lint == 0 && tone < 3) ++tone;
      else if (lint == 1 && tone > 0) --tone;
      uint8_t c = static_cast<uint8_t>(kFelt0 + tone);
      bool rule = (x - 8) % 38 == 0 || (y - 8) % 34 == 0;
      if (rule && x > 8 && y > 8 && x < 311 && y < 179) c = kRuling;
      s.set(x, y, c);
    }
  // Its steel frame, bevelled, screwed down at the corners and mid-sides,
  // clear of the prompt bar at the bottom.
  for (int k = 0; k < 4; ++k) s.frame(3 + k, 3 + k, 316 - k, 184 - k, kPlateFace);
  BevelEdges(s, 3, 3, 316, 184, kPlateLight, kPlateDeep);
  BevelEdges(s, 7, 7, 312, 180, kPlateDeep, kPlateLight);
  const int screws[][2] = {{5, 5}, {314, 5}, {5, 182}, {314, 182}, {160, 5}, {160, 182},
                           {5, 94}, {314, 94}};
  for (auto& p : screws) {
    s.set(p[0] - 1, p[1] - 1, kPlateLight);
    s.set(p[0], p[1] - 1, kPlateLight);
    s.set(p[0] - 1, p[1], kPlateLight);
    s.set(p[0], p[1], kPlateDeep);
    s.set(p[0] + 1, p[1], kPlateDeep);
    s.set(p[0], p[1] + 1, kPlateDeep);
  }
  return s;
}

Screen DrawHallOfFamePicture() {
  Screen s;
  FinishScreen(s, FrontendColours());
  FrontendBackdrop(s, true);
  Heading(s, "HALL OF FAME", 30, 22);
  // The ten rows (y 50..165) on one plate, the legend on another below.
  Plate(s, 4, 37, 315, 170);
  for (int i = 1; i <= 10; i += 2) s.fill(6, 38 + 12 * i - 1, 313, 38 + 12 * i + 10, kPlateDark);
  // Gold stars flank the title.
  for (int cx : {40, 280}) {
    Mask star = DrawMask([&](cairo_t* cr) {
      for (int k = 0; k < 10; ++k) {
        double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 4.0 : 10.0;
        if (k == 0) cairo_move_to(cr, cx + r * std::cos(a), 20 + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), 20 + r * std::sin(a));
      }
      cairo_close_path(cr);
      cairo_fill(cr);
    });
    Paint(s, star.grown(true).shifted(1, 1), kInk);
    PaintBy(s, star, [&](int, int y) { return y < 18 ? kGoldLight : y < 24 ? kGold : kGoldDark; });
  }
  // Small capitals: the level column is too narrow for the game's font.
  Paint(s, PixelTextMask("NAME", PixelFace::Small, 32, 42, Align::Left), kGold);
  Paint(s, PixelTextMask("SCORE", PixelFace::Small, 238, 42, Align::Right), kGold);
  Paint(s, PixelTextMask("LEVEL", PixelFace::Small, 250, 42, Align::Left), kGold);
  Paint(s, PixelTextMask("SKILL", PixelFace::Small, 282, 42, Align::Left), kGold);
  Plate(s, 4, 173, 315, 198);
  return s;
}
