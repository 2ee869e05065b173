// The pictures that open and close the game: the two title pictures, the
// credits and the war screen. They share one desert scene at dusk, so that
// picture 14 can be shown in picture 1's colours.
#include <cmath>
#include <string>

#include "draw.h"
#include "palette.h"
#include "pixel_type.h"
#include "screen_pictures.h"

namespace {

// One colour table for the whole family.
enum : uint8_t {
  kSky0 = kOwnBase,  // top of the sky, then down towards the horizon
  kSkyLast = kSky0 + 13,
  kStar,
  kStarDim,
  kDune,
  kDuneLight,
  kDuneDark,
  kBlack,
  kChrome0,  // the logo, from its light top to its warm bottom
  kChromeLast = kChrome0 + 7,
  kLogoEdge,
  kLogoShadow,
  kCaption,
  kCaptionDark,
  kGlow,
  kGlowHot,
  kPanel,
  kPanelLight,
  kPanelDark,
  kFlare,
  kCamo0,  // the war board's camouflage, darkest first
  kCamoLast = kCamo0 + 3,
  kLast
};

std::vector<Rgb> FamilyColours() {
  std::vector<Rgb> c;
  const Rgb sky[] = {{8, 8, 32},     {12, 12, 44},   {20, 16, 60},   {32, 20, 76},
                     {48, 24, 88},   {68, 28, 96},   {92, 32, 100},  {120, 40, 100},
                     {148, 52, 92},  {176, 68, 80},  {204, 88, 64},  {224, 112, 56},
                     {240, 144, 64}, {252, 184, 96}};
  c.insert(c.end(), sky, sky + 14);
  c.push_back({252, 252, 220});  // star
  c.push_back({140, 140, 180});
  c.push_back({44, 20, 36});  // dunes
  c.push_back({72, 32, 44});
  c.push_back({24, 10, 24});
  c.push_back({4, 2, 8});
  const Rgb chrome[] = {{252, 252, 252}, {212, 228, 252}, {160, 196, 244}, {104, 148, 220},
                        {64, 80, 140},   {200, 120, 64},  {244, 184, 96},  {252, 232, 168}};
  c.insert(c.end(), chrome, chrome + 8);
  c.push_back({16, 8, 32});   // logo edge
  c.push_back({8, 4, 16});    // logo shadow
  c.push_back({252, 216, 120});  // caption
  c.push_back({96, 40, 24});
  c.push_back({252, 120, 40});  // glow of fires on the horizon
  c.push_back({252, 228, 120});
  c.push_back({20, 16, 36});  // panels
  c.push_back({60, 52, 92});
  c.push_back({6, 4, 12});
  c.push_back({252, 252, 200});
  const Rgb camo[] = {{16, 16, 12}, {26, 28, 18}, {36, 33, 22}, {30, 39, 24}};
  c.insert(c.end(), camo, camo + 4);
  return c;
}

void Sky(Screen& s, int horizon) {
  std::vector<uint8_t> bands;
  for (int k = kSky0; k <= kSkyLast; ++k) bands.push_back(static_cast<uint8_t>(k));
  // The colours crowd towards the horizon, where dusk changes fastest.
  for (int y = 0; y <= horizon; ++y) {
    double t = std::pow(static_cast<double>(y) / horizon, 1.7);
    int band = std::min(13, static_cast<int>(t * 14));
    for (int x = 0; x < 320; ++x) s.set(x, y, bands[band]);
  }
}

uint32_t Hash(uint32_t v) {
  v = (v ^ 61) ^ (v >> 16);
  v *= 9;
  v ^= v >> 4;
  v *= 0x27d4eb2d;
  return v ^ (v >> 15);
}

void Stars(Screen& s, int count, int below, uint32_t seed) {
  for (int i = 0; i < count; ++i) {
    int x = Hash(seed + i * 2) % 320, y = Hash(seed + i * 2 + 1) % below;
    s.set(x, y, i % 4 == 0 ? kStar : kStarDim);
  }
}

// The desert and its skyline: dunes, palms, a derrick and a minaret against
// the last light.
void Ground(Screen& s, int horizon, bool fires) {
  DrawArt(s, {kDune, kDuneLight, kDuneDark, kBlack}, false, [&](cairo_t* cr) {
    cairo_set_source_rgb(cr, 72 / 255.0, 32 / 255.0, 44 / 255.0);
    cairo_move_to(cr, 0, 200);
    cairo_line_to(cr, 0, horizon + 6);
    for (int x = 0; x <= 320; x += 8)
      cairo_line_to(cr, x, horizon + 4 + 4 * std::sin(x / 37.0) + 2 * std::sin(x / 13.0));
    cairo_line_to(cr, 320, 200);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 44 / 255.0, 20 / 255.0, 36 / 255.0);
    cairo_move_to(cr, 0, 200);
    cairo_line_to(cr, 0, horizon + 18);
    for (int x = 0; x <= 320; x += 8)
      cairo_line_to(cr, x, horizon + 16 + 7 * std::sin(x / 51.0 + 1) + 3 * std::sin(x / 17.0));
    cairo_line_to(cr, 320, 200);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 24 / 255.0, 10 / 255.0, 24 / 255.0);
    cairo_move_to(cr, 0, 200);
    cairo_line_to(cr, 0, horizon + 34);
    for (int x = 0; x <= 320; x += 8)
      cairo_line_to(cr, x, horizon + 32 + 6 * std::sin(x / 29.0 + 2));
    cairo_line_to(cr, 320, 200);
    cairo_fill(cr);
    // Silhouettes.
    cairo_set_source_rgb(cr, 4 / 255.0, 2 / 255.0, 8 / 255.0);
    auto palm = [&](double x, double base, double h, double lean) {
      cairo_set_line_width(cr, 3);
      cairo_move_to(cr, x, base);
      cairo_curve_to(cr, x + lean * 0.2, base - h * 0.5, x + lean * 0.7, base - h * 0.85,
                     x + lean, base - h);
      cairo_stroke(cr);
      double tx = x + lean, ty = base - h;
      // Fronds arch out of the crown and hang at their tips; each is a
      // thin stroke that tapers into a drooping leaf.
      const double reach[] = {-1.0, -0.75, -0.45, 0.45, 0.75, 1.0, -0.2, 0.2};
      for (int k = 0; k < 8; ++k) {
        double r = reach[k] * h * 0.55, lift = h * (0.18 - 0.1 * std::fabs(reach[k]));
        cairo_set_line_width(cr, std::fabs(reach[k]) > 0.5 ? 1.6 : 2.0);
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + r * 0.4, ty - lift * 1.6, tx + r * 0.8, ty - lift, tx + r,
                       ty + h * 0.22 * std::fabs(reach[k]));
        cairo_stroke(cr);
      }
      cairo_arc(cr, tx, ty + 1, 2.2, 0, 2 * M_PI);
      cairo_fill(cr);
    };
    palm(22, horizon + 34, 30, -4);
    palm(36, horizon + 36, 22, 5);
    palm(292, horizon + 30, 34, 6);
    palm(276, horizon + 33, 20, -3);
    // A derrick.
    cairo_set_line_width(cr, 1.2);
    double dx = 238, db = horizon + 14;
    cairo_move_to(cr, dx - 7, db);
    cairo_line_to(cr, dx, db - 30);
    cairo_line_to(cr, dx + 7, db);
    for (int k = 1; k < 5; ++k) {
      double y = db - k * 6, w = 7 - k * 1.4;
      cairo_move_to(cr, dx - w, y);
      cairo_line_to(cr, dx + w, y - 6);
    }
    cairo_stroke(cr);
    // A town: domes and a minaret.
    cairo_rectangle(cr, 70, horizon + 4, 60, 12);
    cairo_fill(cr);
    cairo_arc(cr, 88, horizon + 4, 9, M_PI, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 112, horizon + 5, 6, M_PI, 2 * M_PI);
    cairo_fill(cr);
    cairo_rectangle(cr, 122, horizon - 22, 4, 28);
    cairo_fill(cr);
    cairo_rectangle(cr, 120, horizon - 16, 8, 2);
    cairo_fill(cr);
    cairo_move_to(cr, 121, horizon - 22);
    cairo_line_to(cr, 124, horizon - 29);
    cairo_line_to(cr, 127, horizon - 22);
    cairo_fill(cr);
  });
  if (fires) {
    // Burning wells far off: a few glowing dots on the skyline.
    const int spots[][2] = {{160, 3}, {176, 5}, {196, 4}, {210, 6}};
    for (auto& p : spots) {
      s.set(p[0], horizon + p[1], kGlowHot);
      s.set(p[0] + 1, horizon + p[1], kGlow);
      s.set(p[0], horizon + p[1] - 1, kGlow);
    }
  }
}

// The name in chrome: a cold sky above, warm sand below, a dark edge and a
// deep shadow, as the title of a game in a shop window should look.
void Logo(Screen& s, const std::string& text, double cx, double baseline, double size,
          double stretch) {
  auto path = [&](cairo_t* cr) {
    cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_save(cr);
    cairo_translate(cr, cx, baseline);
    cairo_scale(cr, stretch, 1.0);
    cairo_move_to(cr, -(e.x_bearing + e.width / 2), 0);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);
  };
  Mask body = DrawMask([&](cairo_t* cr) {
    path(cr);
    cairo_fill(cr);
  });
  Mask edge = body.grown(true).grown(true);
  Paint(s, edge.shifted(3, 3).minus(edge), kLogoShadow);
  Paint(s, edge.minus(body), kLogoEdge);
  // Chrome bands by height within the letters, with the horizon line of
  // the reflection a little below the middle.
  int top = 200, bottom = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (body.at(x, y)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  PaintBy(s, body, [&](int x, int y) {
    double t = (y - top) / std::max(1.0, static_cast<double>(bottom - top));
    int band;
    if (t < 0.55) band = static_cast<int>(t / 0.55 * 5);
    else band = 5 + static_cast<int>((t - 0.55) / 0.45 * 3);
    band = std::min(7, std::max(0, band));
    // A glint runs along the top edge of every stroke.
    if (!body.at(x, y - 1)) band = 0;
    return static_cast<uint8_t>(kChrome0 + band);
  });
}

// The game's one logo, the same on every title card: the name in chrome
// with DELUXE under it, in the same place, so that the wipe from the first
// title picture to the second leaves it standing.
void GameLogo(Screen& s) {
  Logo(s, "TORVANE", 160, 71, 44, 1.1);
  Logo(s, "DELUXE", 160, 103, 28, 1.5);
}

// The desert night under both title pictures: the second is shown in the
// first one's colours, so the two share their sky, stars and dunes.
Screen TitleNight() {
  Screen s;
  FinishScreen(s, FamilyColours());
  const int horizon = 150;
  Sky(s, horizon);
  Stars(s, 90, 90, 7);
  Ground(s, horizon, true);
  return s;
}

}  // namespace

Screen DrawTitlePicture() {
  Screen s = TitleNight();
  GameLogo(s);
  PaintPixelText(s, "DESERT ARCADE ACTION", PixelFace::Bold, 160, 112, Align::Centre, kCaption,
                 kCaptionDark);
  return s;
}

Screen DrawSecondTitlePicture() {
  Screen s = TitleNight();
  // The line of kinds stays above the skyline: the minaret and the derrick
  // reach up to row 121 and would cut through its letters.
  GameLogo(s);
  PaintPixelText(s, "Combat - Tanks - Scuds - Tomahawks", PixelFace::Game, 160, 112,
                 Align::Centre, kCaption, kCaptionDark);
  // A Patriot climbing from behind the dunes towards a falling Scud.
  DrawArt(s, {kFlare, kGlowHot, kGlow, kStarDim}, false, [&](cairo_t* cr) {
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.7);
    cairo_move_to(cr, 6, 4);
    cairo_line_to(cr, 36, 30);
    cairo_stroke(cr);
    cairo_move_to(cr, 312, 2);
    cairo_line_to(cr, 290, 22);
    cairo_stroke(cr);
  });
  const int flares[][2] = {{36, 30}, {290, 22}};
  for (auto& f : flares) {
    s.set(f[0], f[1], kFlare);
    s.set(f[0] - 1, f[1], kGlowHot);
    s.set(f[0] + 1, f[1], kGlowHot);
    s.set(f[0], f[1] - 1, kGlow);
    s.set(f[0], f[1] + 1, kGlow);
  }
  return s;
}

Screen DrawCreditsPicture() {
  Screen s;
  FinishScreen(s, FamilyColours());
  // The revealed lines: warm white, with their shadow in black (0).
  s.setColour(pal::kCreditsText, {252, 236, 180});
  const int horizon = 140;
  Sky(s, horizon);
  Stars(s, 140, 100, 11);
  Ground(s, horizon, true);
  GameLogo(s);
  // A column of armour on the ridge against the glow.
  DrawArt(s, {kBlack, kDuneDark}, false, [&](cairo_t* cr) {
    cairo_set_source_rgb(cr, 4 / 255.0, 2 / 255.0, 8 / 255.0);
    for (int k = 0; k < 3; ++k) {
      double x = 170 + k * 34, y = horizon + 12 + k * 2;
      cairo_rectangle(cr, x - 11, y - 5, 22, 5);
      cairo_rectangle(cr, x - 5, y - 9, 10, 4);
      cairo_rectangle(cr, x + 4, y - 8, 12, 1.5);
      cairo_fill(cr);
      cairo_move_to(cr, x - 13, y);
      cairo_line_to(cr, x + 13, y);
      cairo_line_to(cr, x + 10, y + 4);
      cairo_line_to(cr, x - 10, y + 4);
      cairo_fill(cr);
    }
  });
  // The strip where the credit lines are revealed: a dark plate across
  // the screen with even margins, so that the lettering reads on any row.
  Bevel(s, 4, 185, 315, 199, kPanel, kPanelLight, kPanelDark);
  s.fill(5, 186, 314, 198, kPanel);
  return s;
}

Screen DrawWarPicture() {
  Screen s;
  FinishScreen(s, FamilyColours());
  const int horizon = 160;
  Sky(s, horizon);
  Stars(s, 120, 120, 23);
  Ground(s, horizon, false);
  // Star shells bursting over the desert: sparks on rays, brightest near
  // the heart of each burst.
  const int bursts[][2] = {{34, 28}, {290, 22}, {262, 46}, {60, 58}};
  for (auto& b : bursts)
    for (int k = 0; k < 12; ++k) {
      double a = k * M_PI / 6 + 0.2;
      const uint8_t sparks[] = {kFlare, kGlowHot, kGlowHot, kGlow, kGlow};
      for (int r = 0; r < 5; ++r) {
        double d = 3 + r * 2.5;
        s.set(static_cast<int>(b[0] + std::cos(a) * d), static_cast<int>(b[1] + std::sin(a) * d + r * 0.6),
              sparks[r]);
      }
    }
  // The board behind the five lines of text: a camouflaged plate in a
  // riveted rim, its patches kept dark so that the lettering reads.
  Bevel(s, 54, 44, 265, 154, kPanel, kPanelLight, kPanelDark);
  s.frame(55, 45, 264, 153, kPanel);
  s.frame(56, 46, 263, 152, kPanel);
  BevelEdges(s, 57, 47, 262, 151, kPanelDark, kPanelLight);
  for (int y = 48; y <= 150; ++y)
    for (int x = 58; x <= 261; ++x) {
      // Two layers of blotches, stretched along the plate as sprayed camouflage is.
      double a = Fractal(x * 0.8, y * 1.4, 26, 2, 41), b = Fractal(x * 0.8, y * 1.4, 18, 2, 42);
      uint8_t c = a > 0.58 ? kCamo0 + 2 : b > 0.6 ? kCamo0 + 3 : a < 0.36 ? kCamo0 : kCamo0 + 1;
      s.set(x, y, c);
    }
  for (int y : {49, 149})
    for (int x = 62; x <= 258; x += 14) {
      s.set(x, y, kPanelLight);
      s.set(x + 1, y, kPanelDark);
    }
  return s;
}
