// The quiet pictures: the plain background of the stories and the help
// text (picture 8) and the Hall of Fame (picture 6).
#include <cmath>

#include "screen_frontend.h"

Screen DrawPlainBackground() {
  Screen s;
  FinishScreen(s, FrontendColours());
  FrontendBackdrop(s, false);
  // A double rule round the page, clear of the prompt bar at the bottom.
  s.frame(3, 3, 316, 184, kPlateLight);
  s.frame(5, 5, 314, 182, kPlateDark);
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
  const Lettering head{"DejaVu Sans Condensed", 7, true};
  Paint(s, TextMask("NAME", head, 32, 47, Align::Left), kGold);
  Paint(s, TextMask("SCORE", head, 238, 47, Align::Right), kGold);
  Paint(s, TextMask("LEVEL", head, 250, 47, Align::Left), kGold);
  Paint(s, TextMask("SKILL", head, 282, 47, Align::Left), kGold);
  Plate(s, 4, 173, 315, 198);
  return s;
}
