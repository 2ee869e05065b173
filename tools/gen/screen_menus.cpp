// The main menu (picture 3) and the practice menu (picture 5).
#include <cmath>
#include <string>

#include "frontend/menu_layout.h"
#include "kind_modules.h"
#include "pixel_type.h"
#include "screen_frontend.h"
#include "palette.h"
#include "sprite.h"

namespace {

// The inks this picture adds after the front end's shared ones. Each ramp must stay unbroken and
// in order, since Range and the missile's onBody test take it as first to last. Five greens, five
// steels and the red make eleven, and kMenuLast is one past them.
enum : uint8_t {
  kScope0 = kFrontendLast,  // radar greens, dark to bright
  kScopeLast = kScope0 + 4,
  kSteel0,  // missile body, dark to light
  kSteelLast = kSteel0 + 4,
  kMarkRed,
  kMenuLast
};

std::vector<Rgb> MainMenuColours() {
  std::vector<Rgb> c = FrontendColours();
  // An ink is known by its place, so these follow the enum's order: greens, steels, red. Adding
  // one means an enumerator at the same place, an entry here and a new count in the insert below.
  const Rgb more[] = {{4, 24, 8},     {8, 52, 16},    {24, 100, 32},  {72, 176, 72},
                      {180, 252, 160}, {52, 56, 64},  {96, 100, 108}, {148, 152, 160},
                      {200, 204, 208}, {244, 244, 244}, {188, 36, 28}};
  c.insert(c.end(), more, more + 11);
  return c;
}

// Both ends are included, so kSteel0 to kSteelLast gives five inks. The counter is an int so that
// a last of 255 still ends the loop, where a uint8_t would wrap to 0. A first above last gives an
// empty list.
std::vector<uint8_t> Range(int first, int last) {
  std::vector<uint8_t> v;
  for (int k = first; k <= last; ++k) v.push_back(static_cast<uint8_t>(k));
  return v;
}

// Builds the dial in passes whose order matters, as each covers part of the one before: the steel
// ring out to r + 6, its bolts, the glass out to r, then the line work. Smooth shading goes into
// the dithered passes and one-pixel detail into the undithered ones.
void RadarScope(Screen& s, double cx, double cy, double r) {
  // The console bezel: a steel ring lit from the top left, with its bolts.
  DrawArt(s, Range(kSteel0, kSteelLast), true, [&](cairo_t* cr) {
    cairo_pattern_t* ring =
        cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(ring, 0, 0.78, 0.8, 0.82);
    cairo_pattern_add_color_stop_rgb(ring, 0.5, 0.38, 0.4, 0.44);
    cairo_pattern_add_color_stop_rgb(ring, 1, 0.18, 0.19, 0.22);
    cairo_arc(cr, cx, cy, r + 6, 0, 2 * M_PI);
    cairo_set_source(cr, ring);
    cairo_fill(cr);
    // cairo_set_source holds its own reference to the pattern, so this gives up ours; without it
    // each drawing would leak one.
    cairo_pattern_destroy(ring);
    // This dark disc hides the middle of the ring and leaves steel from r + 2 to r + 6. The glass
    // later covers it only as far as r, so a dark lip two pixels wide remains.
    cairo_arc(cr, cx, cy, r + 2, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.2, 0.21, 0.25);
    cairo_fill(cr);
  });
  DrawArt(s, Range(kSteel0, kSteelLast), false, [&](cairo_t* cr) {
    for (int k = 0; k < 4; ++k) {
      double a = M_PI / 4 + k * M_PI / 2;
      // The bolts sit on the diagonals, midway across the steel. Rounding down to whole pixels
      // keeps their squares sharp: with the centre at 256, 96 and r at 46, the first comes to
      // 291.36, 131.36 and so lands on 291, 131.
      double bx = std::floor(cx + std::cos(a) * (r + 4)), by = std::floor(cy + std::sin(a) * (r + 4));
      cairo_rectangle(cr, bx - 1, by - 1, 2, 2);
      cairo_set_source_rgb(cr, 0.2, 0.21, 0.25);
      cairo_fill(cr);
      cairo_rectangle(cr, bx - 1, by - 1, 1, 1);
      cairo_set_source_rgb(cr, 0.96, 0.96, 0.96);
      cairo_fill(cr);
    }
  });
  DrawArt(s, Range(kScope0, kScopeLast), true, [&](cairo_t* cr) {
    // The gradient's small inner circle lies up and to the left of the centre, so the glass is
    // brightest there and darkens towards the rim.
    cairo_pattern_t* glass = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, 2, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(glass, 0, 0.05, 0.35, 0.1);
    cairo_pattern_add_color_stop_rgb(glass, 1, 0.0, 0.08, 0.02);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    // Ground clutter: the echo of hills to the north-west and south.
    cairo_save(cr);
    // The clip keeps the clutter and the sweep a pixel inside the rim until the restore below.
    // cairo_clip also empties the path, so the first dot is not joined to this circle.
    cairo_arc(cr, cx, cy, r - 1, 0, 2 * M_PI);
    cairo_clip(cr);
    // Each row is a patch's centre and spread as fractions of r, with y running down. At r = 46
    // the first lies about 25 pixels left and 16 up, and its dots' centres reach about 7 pixels
    // out.
    const double clutter[][3] = {{-0.55, -0.35, 0.16}, {-0.35, -0.55, 0.1}, {0.1, 0.62, 0.14},
                                 {-0.2, 0.55, 0.09}, {0.6, -0.1, 0.07}};
    for (auto& c : clutter) {
      for (int k = 0; k < 14; ++k) {
        // Fixed arithmetic scatters the dots, so each run draws the same picture. A turn of 2.4
        // radians, close to the golden angle, keeps them from lining up in spokes, and the
        // remainder shuffles their distances: k = 1 gives 37 % 11 = 4, so 0.2 + 0.8 * 0.4 = 0.52
        // of the spread.
        double a = k * 2.4, d = c[2] * r * (0.2 + 0.8 * ((k * 37) % 11) / 10.0);
        cairo_arc(cr, cx + c[0] * r + std::cos(a) * d, cy + c[1] * r + std::sin(a) * d,
                  1.2 + (k % 3) * 0.6, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.08, 0.36, 0.12);
        cairo_fill(cr);
      }
    }
    // The sweep and its fading trail.
    for (int k = 0; k < 32; ++k) {
      // With y running down, negative angles lie above the horizontal and the trail falls back
      // anticlockwise. Each wedge starts 0.04 behind the last but is 0.045 wide, so neighbours
      // overlap and no gap shows between them.
      double a0 = -0.9 - k * 0.04, a1 = a0 + 0.045;
      // The brightness falls quickly at first and then slowly: 0.8 at the front, about 0.26
      // halfway at k = 16, and almost nothing at k = 31.
      double v = 0.8 * std::pow(1 - k / 32.0, 1.6);
      cairo_move_to(cr, cx, cy);
      cairo_arc(cr, cx, cy, r, a0, a1);
      cairo_close_path(cr);
      cairo_set_source_rgb(cr, 0.1 * v, 0.2 + 0.6 * v, 0.1 + 0.2 * v);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  });
  // Range rings, bearing ticks, cross-hairs, the sweep's edge and blips
  // over the glass, without dithering.
  DrawArt(s, Range(kScope0, kScopeLast), false, [&](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.28, 0.69, 0.28);
    cairo_set_line_width(cr, 1);
    // The outer ring is drawn half a pixel in, so that its one-pixel stroke ends at r. Each ring
    // is stroked alone, because cairo_arc would otherwise draw a line to it from the end of the
    // last one.
    for (double rr : {r * 0.33, r * 0.66, r - 0.5}) {
      cairo_arc(cr, cx, cy, rr, 0, 2 * M_PI);
      cairo_stroke(cr);
    }
    // The half pixel centres the line on a row of pixels. On a whole coordinate the stroke would
    // straddle two rows and blur.
    cairo_move_to(cr, cx - r, cy + 0.5);
    cairo_line_to(cr, cx + r, cy + 0.5);
    cairo_move_to(cr, cx + 0.5, cy - r);
    cairo_line_to(cr, cx + 0.5, cy + r);
    cairo_stroke(cr);
    for (int k = 0; k < 36; ++k) {
      // One tick every 10 degrees, with every third one longer, so the long ones mark each 30
      // degrees.
      double a = k * M_PI / 18, inner = r - (k % 3 == 0 ? 5 : 3);
      cairo_move_to(cr, cx + 0.5 + std::cos(a) * inner, cy + 0.5 + std::sin(a) * inner);
      cairo_line_to(cr, cx + 0.5 + std::cos(a) * (r - 1), cy + 0.5 + std::sin(a) * (r - 1));
    }
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.7, 1, 0.63);
    cairo_move_to(cr, cx + 0.5, cy + 0.5);
    // The angle is the front edge of the brightest wedge above, -0.9 + 0.045. Move the two
    // together, or the bright line parts from its trail.
    cairo_line_to(cr, cx + 0.5 + std::cos(-0.855) * (r - 1), cy + 0.5 + std::sin(-0.855) * (r - 1));
    cairo_stroke(cr);
    const double blips[][2] = {{0.42, -0.5}, {0.18, -0.36}, {-0.5, 0.3}, {0.55, 0.2}};
    for (int k = 0; k < 4; ++k) {
      const double* b = blips[k];
      double bx = std::floor(cx + b[0] * r), by = std::floor(cy + b[1] * r);
      // The fresh echoes just behind the sweep glow; the older ones dim.
      cairo_set_source_rgb(cr, 0.28, 0.69, 0.28);
      // The two bars cross in a 2 by 2 square, which the brighter colour then covers.
      cairo_rectangle(cr, bx - 1, by, 4, 2);
      cairo_rectangle(cr, bx, by - 1, 2, 4);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0.7, 1, 0.63);
      cairo_rectangle(cr, bx, by, 2, 2);
      cairo_fill(cr);
    }
  });
}

// Draws the missile around the centre line cx, from its tip at top to its foot at bottom; w is
// half the body's width. The nose is measured from the top and the fins from the bottom, so only
// the tube between them stretches. The markings come last because they test the pixels the drawing
// has left.
void StandingMissile(Screen& s, double cx, double top, double bottom) {
  const double w = 6;
  const double finTop = bottom - 34;
  // Fins a shade under the body, so that they stand behind it.
  auto metal = [&](double x0, double x1, double lit = 1.0) {
    // The caller owns the pattern returned and must destroy it. lit scales only the two bright
    // middle stops, so the edges stay equally dark on body and fins.
    cairo_pattern_t* m = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgb(m, 0, 0.22, 0.23, 0.27);
    cairo_pattern_add_color_stop_rgb(m, 0.3, 0.96 * lit, 0.96 * lit, 0.96 * lit);
    cairo_pattern_add_color_stop_rgb(m, 0.55, 0.8 * lit, 0.81 * lit, 0.83 * lit);
    cairo_pattern_add_color_stop_rgb(m, 1, 0.26, 0.27, 0.3);
    return m;
  };
  DrawArt(s, Range(kSteel0, kSteelLast), true, [&](cairo_t* cr) {
    // The launch stand under it, and its shadow cast to the right.
    cairo_set_source_rgb(cr, 0.2, 0.21, 0.25);
    cairo_rectangle(cr, cx - w - 12, bottom, 2 * w + 24, 4);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.38, 0.4, 0.44);
    cairo_rectangle(cr, cx - w - 12, bottom, 2 * w + 24, 1);
    cairo_fill(cr);
    // Tail fins, side on: clipped deltas.
    cairo_pattern_t* fin = metal(cx - w - 11, cx + w + 11, 0.62);
    // One gradient spans both fins, so the left one brightens towards the body and the right one
    // dims away from it, as if a single light fell across the pair.
    cairo_set_source(cr, fin);
    cairo_move_to(cr, cx - w, finTop);
    cairo_line_to(cr, cx - w - 10, finTop + 22);
    cairo_line_to(cr, cx - w - 10, bottom - 3);
    cairo_line_to(cr, cx - w, bottom - 3);
    cairo_close_path(cr);
    cairo_move_to(cr, cx + w, finTop);
    cairo_line_to(cr, cx + w + 10, finTop + 22);
    cairo_line_to(cr, cx + w + 10, bottom - 3);
    cairo_line_to(cr, cx + w, bottom - 3);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(fin);
    // This dark strip is a pixel wider than the body on each side. The body covers its middle, and
    // the edges left over part the tube from the fins.
    cairo_set_source_rgb(cr, 0.22, 0.23, 0.27);
    cairo_rectangle(cr, cx - w - 1, finTop, 2 * w + 2, bottom - finTop);
    cairo_fill(cr);
    // The body: a long ogive nose, then the straight tube.
    cairo_pattern_t* body = metal(cx - w, cx + w);
    cairo_set_source(cr, body);
    cairo_move_to(cr, cx, top);
    // The last control point lies straight above the curve's end, so the nose meets the tube's
    // side without a kink. The left side mirrors it.
    cairo_curve_to(cr, cx + w * 0.45, top + 10, cx + w, top + 24, cx + w, top + 36);
    cairo_line_to(cr, cx + w, bottom);
    cairo_line_to(cr, cx - w, bottom);
    cairo_line_to(cr, cx - w, top + 36);
    cairo_curve_to(cr, cx - w, top + 24, cx - w * 0.45, top + 10, cx, top);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // The fin facing us, edge on, and the nozzle skirt.
    cairo_set_source_rgb(cr, 0.6, 0.61, 0.64);
    cairo_rectangle(cr, cx - 0.5, finTop + 6, 1.5, bottom - finTop - 9);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.22, 0.23, 0.27);
    cairo_move_to(cr, cx - w + 1, bottom - 3);
    cairo_line_to(cr, cx + w - 1, bottom - 3);
    cairo_line_to(cr, cx + w + 1, bottom);
    cairo_line_to(cr, cx - w - 1, bottom);
    cairo_fill(cr);
  });
  // The radome tip, the seams between the sections and the stencil band.
  const int t = static_cast<int>(top), x0 = static_cast<int>(cx - w), x1 = static_cast<int>(cx + w);
  // True only where a pixel already holds a steel ink. The loops below can thus run over the full
  // width of the body, and the marks still follow the narrowing nose and leave the background
  // alone.
  auto onBody = [&](int x, int y) { return s.at(x, y) >= kSteel0 && s.at(x, y) <= kSteelLast; };
  for (int y = t; y < t + 9; ++y)
    for (int x = x0; x <= x1; ++x)
      if (onBody(x, y)) s.set(x, y, x < cx ? kSteel0 + 2 : kSteel0 + 1);
  // For the menu's top of 40 and bottom of 168 these are rows 76, 104 and 130: the end of the nose
  // curve, a joint in the tube, and just above the fins, which start at 134.
  for (int seam : {t + 36, t + 64, static_cast<int>(finTop) - 4})
    for (int x = x0; x <= x1; ++x)
      if (onBody(x, seam)) s.set(x, seam, kSteel0 + 1);
  for (int y = t + 44; y < t + 47; ++y)
    for (int x = x0; x <= x1; ++x)
      if (onBody(x, y)) s.set(x, y, kMarkRed);
  for (int y = t + 52; y < t + 60; y += 2)
    for (int x = x0 + 3; x <= x0 + 5; ++x)
      if (onBody(x, y)) s.set(x, y, kSteel0 + 1);
}

// Short enough for the bold face inside the pointer's reach.
const char* const kMainItems[7] = {"NEW CAMPAIGN", "PRACTICE",      "RESUME GAME", "HELP",
                                   "GAME SETTINGS", "HALL OF FAME", "EXIT TO DOS"};

}  // namespace

// Paints from back to front: backdrop, heading, plate and groove, then the radar, the missile and
// the labels. Each label has a palette index of its own, so an item can light up by a change of
// colour alone, without being redrawn.
Screen DrawMainMenuPicture() {
  Screen s;
  FinishScreen(s, MainMenuColours());
  // The labels start in the colour the menu gives every item not under the
  // pointer, so that nothing jumps at the first hover.
  for (int k = pal::kMenuLabelFirst; k <= pal::kMenuLabelLast; ++k)
    s.setColour(k, {To8(63), To8(21), To8(21)});
  FrontendBackdrop(s, true);
  Heading(s, "MAIN MENU", 30, 20);
  Plate(s, 58, 38, 192, 147);
  Groove(s, 63, 42, 187, 143);
  RadarScope(s, 256, 96, 46);
  StandingMissile(s, 28, 40, 168);
  for (int k = 1; k <= 7; ++k) {
    const int top = menu_layout::kFirstItemRow + menu_layout::kItemHeight * (k - 1);
    // Column 125 is the middle of the allowed span from 70 to 180, so a label has equal room on
    // both sides.
    Mask m = PixelTextMask(kMainItems[k - 1], PixelFace::Bold, 125, top + 3, Align::Centre);
    // Each label lies in its own item's rows and inside the pointer's
    // reach, so that whatever lights up is what a click there chooses.
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        if (m.at(x, y) && (y < top || y > top + 12 || x < 70 || x > 180))
          GenFail(std::string("main menu label ") + kMainItems[k - 1] + " leaves its place");
    // The shadow is the label moved one pixel right and down, less the label itself, so it inks
    // only what the letters leave free.
    Paint(s, m.shifted(1, 1).minus(m), kInk);
    // The items take indices 128 to 134, in menu order.
    Paint(s, m, static_cast<uint8_t>(127 + k));
  }
  PaintPixelText(s, "Esc leaves the game", PixelFace::Game, 125, 156, Align::Centre, kPlateLight,
                 kInk);
  return s;
}

// ---- The practice menu --------------------------------------------------

namespace {

// These start at the same index as the main menu's greens. The two sets can share numbers because
// each picture is given its own palette.
enum : uint8_t {
  kArt0 = kFrontendLast,  // the four scenes share one ramp set
  kArtLast = kArt0 + 35,
  kPracticeLast
};

// The place in this table is the offset from kArt0, so entries can't be reordered freely: the
// practice picture asks for kArt0 + 26 by number. The size must agree with kArtLast and with the
// insert that copies the table.
const Rgb kArtColours[36] = {
    // sky: day blue, dusk, night
    {92, 148, 212}, {136, 180, 228}, {188, 212, 236}, {32, 40, 96}, {12, 16, 48}, {4, 6, 20},
    {220, 120, 64}, {252, 180, 100},
    // sand and stone
    {236, 208, 152}, {212, 180, 120}, {180, 144, 92}, {140, 108, 68}, {100, 76, 48},
    {64, 48, 32},
    // olive drab and steel
    {120, 120, 60}, {88, 92, 44}, {56, 60, 28}, {150, 150, 150}, {100, 100, 104}, {60, 60, 64},
    // fire and flak
    {252, 252, 200}, {252, 220, 80}, {252, 148, 32}, {200, 64, 16}, {120, 24, 8},
    // windows and shadows
    {24, 20, 16}, {8, 8, 8},
    // dusk city, greens, skin
    {72, 40, 72}, {40, 24, 48}, {176, 92, 84}, {56, 96, 40}, {88, 132, 56},
    {200, 152, 112}, {252, 252, 252}, {180, 28, 28}, {240, 240, 220}};

std::vector<uint8_t> ArtInks() { return Range(kArt0, kArtLast); }

// Leaves its colour as the current source, so a caller must set its own again before drawing
// anything else. Any path still open would be filled along with the rectangle.
void Rect(cairo_t* cr, double x, double y, double w, double h, double r, double g, double b) {
  cairo_set_source_rgb(cr, r, g, b);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// The gradient's axis is vertical, so the colour depends on the height alone: the first triple at
// the top edge, the second at the bottom.
void Sky(cairo_t* cr, double x, double y, double w, double h, double r0, double g0, double b0,
         double r1, double g1, double b1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, r0, g0, b0);
  cairo_pattern_add_color_stop_rgb(p, 1, r1, g1, b1);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Combat: a shot-up house, a sniper in the window, the gun's sight on him.
void CombatScene(cairo_t* cr, double x, double y) {
  // The scenes are 80 by 50 pixels with x, y as the top left corner. Their colours are fractions
  // of ones in kArtColours or near them: 0.36, 0.58, 0.83 times 255 is about 92, 148, 212, the
  // first entry.
  Sky(cr, x, y, 80, 50, 0.36, 0.58, 0.83, 0.74, 0.83, 0.93);
  Rect(cr, x, y + 40, 80, 10, 0.71, 0.56, 0.36);
  Rect(cr, x + 8, y + 10, 48, 32, 0.83, 0.71, 0.47);
  Rect(cr, x + 8, y + 8, 48, 3, 0.55, 0.42, 0.27);
  Rect(cr, x + 14, y + 16, 9, 9, 0.09, 0.08, 0.06);
  Rect(cr, x + 40, y + 16, 9, 9, 0.09, 0.08, 0.06);
  Rect(cr, x + 27, y + 27, 10, 15, 0.09, 0.08, 0.06);
  // The sniper: head and rifle in the right window.
  cairo_set_source_rgb(cr, 0.35, 0.36, 0.17);
  cairo_arc(cr, x + 44.5, y + 20, 2.5, 0, 2 * M_PI);
  cairo_fill(cr);
  Rect(cr, x + 41, y + 22, 7, 3, 0.35, 0.36, 0.17);
  // The rifle starts six pixels left of the window's edge at x + 40, so the barrel sticks out over
  // the wall.
  Rect(cr, x + 34, y + 22, 8, 1, 0.1, 0.1, 0.1);
  // Bullet holes and a sandbag wall.
  cairo_set_source_rgb(cr, 0.39, 0.3, 0.19);
  const double holes[][2] = {{12, 30}, {31, 14}, {52, 33}, {19, 37}};
  for (auto& h : holes) {
    cairo_arc(cr, x + h[0], y + h[1], 1, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 0.55, 0.42, 0.27);
  for (int k = 0; k < 5; ++k) {
    cairo_arc(cr, x + 60 + k * 4, y + 44, 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // The sight.
  cairo_set_source_rgb(cr, 0.7, 0.1, 0.1);
  cairo_set_line_width(cr, 1);
  // The sight is centred on the right window, which spans 40 to 49 across and 16 to 25 down, hence
  // 44.5 and 20.5. The halves also keep its cross-hairs one pixel thick.
  cairo_arc(cr, x + 44.5, y + 20.5, 7, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_move_to(cr, x + 33, y + 20.5);
  cairo_line_to(cr, x + 56, y + 20.5);
  cairo_move_to(cr, x + 44.5, y + 9);
  cairo_line_to(cr, x + 44.5, y + 32);
  cairo_stroke(cr);
}

// Here x is the middle of the tank and y the line between hull and tracks, not a top left corner.
// The shape is symmetrical but for the gun, which right puts on one side or the other.
void TankShape(cairo_t* cr, double x, double y, bool right) {
  double d = right ? 1 : -1;
  cairo_set_source_rgb(cr, 0.35, 0.36, 0.17);
  cairo_move_to(cr, x - 14, y);
  cairo_line_to(cr, x + 14, y);
  cairo_line_to(cr, x + 11, y + 5);
  cairo_line_to(cr, x - 11, y + 5);
  cairo_fill(cr);
  cairo_rectangle(cr, x - 13, y - 5, 26, 5);
  cairo_fill(cr);
  cairo_rectangle(cr, x - 6, y - 10, 12, 5);
  cairo_fill(cr);
  cairo_rectangle(cr, right ? x + 6 : x - 20, y - 9, 14, 2);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.22, 0.24, 0.11);
  for (int k = -2; k <= 2; ++k) {
    cairo_arc(cr, x + k * 5, y + 2.5, 2, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  (void)d;
}

// Tanks: the player's tank on the left trading fire with a truck.
void TankScene(cairo_t* cr, double x, double y) {
  Sky(cr, x, y, 80, 50, 0.55, 0.7, 0.89, 0.92, 0.86, 0.72);
  Rect(cr, x, y + 34, 80, 16, 0.83, 0.71, 0.47);
  cairo_set_source_rgb(cr, 0.71, 0.56, 0.36);
  cairo_move_to(cr, x, y + 36);
  cairo_curve_to(cr, x + 20, y + 30, x + 40, y + 38, x + 80, y + 33);
  cairo_line_to(cr, x + 80, y + 36);
  cairo_close_path(cr);
  cairo_fill(cr);
  // This puts the muzzle at x + 40, y + 28, and the tracer further down is placed to run out of it
  // towards the truck.
  TankShape(cr, x + 20, y + 36, true);
  // The armoured truck.
  cairo_set_source_rgb(cr, 0.39, 0.39, 0.41);
  cairo_rectangle(cr, x + 52, y + 28, 18, 9);
  cairo_fill(cr);
  cairo_rectangle(cr, x + 47, y + 31, 6, 6);
  cairo_fill(cr);
  Rect(cr, x + 48, y + 32, 3, 2, 0.74, 0.83, 0.93);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  for (double wx : {50.0, 58.0, 66.0}) {
    cairo_arc(cr, x + wx, y + 38, 2.5, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // A tracer and a hit.
  cairo_set_source_rgb(cr, 1, 0.86, 0.3);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, x + 35, y + 27.5);
  cairo_line_to(cr, x + 44, y + 28.5);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 1, 0.58, 0.13);
  // The burst overlaps the top of the truck's cab, so it must be drawn after the truck, the large
  // disc before its bright core.
  cairo_arc(cr, x + 50, y + 30, 3.5, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 0.8);
  cairo_arc(cr, x + 50, y + 30, 1.5, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Scuds: a night raid over the settlements, a Patriot climbing to meet it.
void ScudScene(cairo_t* cr, double x, double y) {
  Sky(cr, x, y, 80, 50, 0.02, 0.02, 0.08, 0.13, 0.16, 0.38);
  cairo_set_source_rgb(cr, 0.16, 0.1, 0.19);
  const double houses[][3] = {{2, 10, 8}, {14, 8, 12}, {24, 14, 7}, {40, 12, 10},
                              {54, 9, 14}, {64, 14, 9}};
  for (auto& h : houses) {
    // Each row holds a left edge, a width and a height, and the houses stand on the scene's bottom
    // edge: {14, 8, 12} fills from y + 38 to y + 50.
    cairo_rectangle(cr, x + h[0], y + 50 - h[2], h[1], h[2]);
    cairo_fill(cr);
  }
  // With y running down, the arc from pi to two pi is the upper half, and the fill closes it along
  // its flat base. The dome rests on the roof of the fourth house, at y + 40.
  cairo_arc(cr, x + 47, y + 40, 5, M_PI, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.99, 0.86, 0.31);
  const double lights[][2] = {{5, 44}, {17, 45}, {43, 42}, {58, 45}, {67, 40}};
  for (auto& l : lights) {
    cairo_rectangle(cr, x + l[0], y + l[1], 1, 1);
    cairo_fill(cr);
  }
  // The Scud's trail and the Patriot's.
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.62);
  cairo_move_to(cr, x + 4, y + 2);
  cairo_line_to(cr, x + 44, y + 18);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.94, 0.94, 0.86);
  cairo_move_to(cr, x + 74, y + 46);
  cairo_curve_to(cr, x + 70, y + 36, x + 60, y + 26, x + 50, y + 20);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 1, 0.58, 0.13);
  // Both trails end inside this disc, which hides their tips. The discs go from largest to
  // smallest, or the outer one would cover the core.
  cairo_arc(cr, x + 48, y + 19, 5, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 0.86, 0.31);
  cairo_arc(cr, x + 48, y + 19, 3, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 0.8);
  cairo_arc(cr, x + 48, y + 19, 1.2, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Tomahawks: the cruise missile low over a city at dusk, flak all around.
void TomahawkScene(cairo_t* cr, double x, double y) {
  Sky(cr, x, y, 80, 50, 0.16, 0.1, 0.3, 0.93, 0.55, 0.3);
  cairo_set_source_rgb(cr, 0.16, 0.1, 0.19);
  cairo_rectangle(cr, x, y + 40, 80, 10);
  cairo_fill(cr);
  cairo_arc(cr, x + 20, y + 40, 8, M_PI, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, x + 58, y + 40, 6, M_PI, 2 * M_PI);
  cairo_fill(cr);
  cairo_rectangle(cr, x + 34, y + 22, 3, 18);
  cairo_fill(cr);
  cairo_rectangle(cr, x + 70, y + 30, 3, 10);
  cairo_fill(cr);
  cairo_rectangle(cr, x + 6, y + 34, 6, 6);
  cairo_fill(cr);
  // Flak: small bursts and tracer streaks.
  cairo_set_line_width(cr, 1);
  const double flak[][2] = {{12, 10}, {30, 6}, {66, 14}, {52, 5}};
  for (auto& f : flak) {
    cairo_set_source_rgb(cr, 1, 0.86, 0.31);
    // Each burst is filled before the next begins, since arcs left in one path would be joined by
    // lines.
    cairo_arc(cr, x + f[0], y + f[1], 1.6, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 1, 0.58, 0.13);
  cairo_move_to(cr, x + 10, y + 40);
  cairo_line_to(cr, x + 18, y + 24);
  cairo_move_to(cr, x + 62, y + 40);
  cairo_line_to(cr, x + 56, y + 28);
  cairo_stroke(cr);
  // The missile, nose to the right, with its little wings.
  cairo_set_source_rgb(cr, 0.86, 0.86, 0.84);
  // Drawn after the skyline, so that the body passes in front of the tower at x + 34.
  cairo_move_to(cr, x + 22, y + 22);
  cairo_line_to(cr, x + 50, y + 22);
  cairo_line_to(cr, x + 54, y + 23.5);
  cairo_line_to(cr, x + 50, y + 25);
  cairo_line_to(cr, x + 22, y + 25);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.39, 0.39, 0.41);
  cairo_move_to(cr, x + 34, y + 24);
  cairo_line_to(cr, x + 30, y + 30);
  cairo_line_to(cr, x + 38, y + 24);
  cairo_fill(cr);
  cairo_move_to(cr, x + 23, y + 22);
  cairo_line_to(cr, x + 20, y + 17);
  cairo_line_to(cr, x + 26, y + 22);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 0.86, 0.31);
  cairo_arc(cr, x + 21, y + 23.5, 1.5, 0, 2 * M_PI);
  cairo_fill(cr);
}

}  // namespace

// These make the scenes above, which are private to this source, callable from outside, with the
// same arguments the practice picture passes to a module's practiceScene.
void CombatPracticeScene(cairo_t* cr, double x, double y) { CombatScene(cr, x, y); }
void TankPracticeScene(cairo_t* cr, double x, double y) { TankScene(cr, x, y); }
void ScudPracticeScene(cairo_t* cr, double x, double y) { ScudScene(cr, x, y); }
void TomahawkPracticeScene(cairo_t* cr, double x, double y) { TomahawkScene(cr, x, y); }

Screen DrawPracticeMenuPicture() {
  Screen s;
  std::vector<Rgb> colours = FrontendColours();
  colours.insert(colours.end(), kArtColours, kArtColours + 36);
  FinishScreen(s, colours);
  FrontendBackdrop(s, true);
  // The way back under the heading, clear of the plate: the last rows of
  // the screen are too few for it.
  Heading(s, "PRACTICE", 29, 22);
  PaintPixelText(s, "Right button or Esc: back to the main menu", PixelFace::Game, 160, 34,
                 Align::Centre, kPlateLight, kInk);
  Plate(s, 52, 47, 267, 191);
  // Position, label and scene all come from the kind, so one added to MissionKinds appears here by
  // itself. The plate has a fixed size, though, so its picture must be placed to fit, and
  // KindModuleOf must have a module for it, as the result is used unchecked.
  for (const MissionKind& kind : MissionKinds) {
    const PracticePicture& q = kind.practice;
    // The picture fills the click area exactly; a sunk frame rings it.
    s.frame(q.x1 - 1, q.y1 - 1, q.x1 + 80, q.y1 + 50, kPlateDeep);
    Groove(s, q.x1 - 2, q.y1 - 2, q.x1 + 81, q.y1 + 51);
    Mask area;
    for (int y = q.y1; y < q.y1 + 50; ++y)
      for (int x = q.x1; x < q.x1 + 80; ++x) area.set(x, y);
    // A near-black base for the scene to be drawn on. The corners are inclusive, hence 79 and 49
    // for an area of 80 by 50.
    s.fill(q.x1, q.y1, q.x1 + 79, q.y1 + 49, kArt0 + 26);
    DrawArt(s, ArtInks(), true, [&](cairo_t* cr) {
      // The clip stops shapes that reach past the scene's edge from touching the frame, and it
      // leaves an empty path for the scene to start from.
      cairo_rectangle(cr, q.x1, q.y1, 80, 50);
      cairo_clip(cr);
      KindModuleOf(kind.kind)->practiceScene(cr, q.x1, q.y1);
    }, &area);
    PaintPixelText(s, q.label, PixelFace::Bold, q.x1 + 40, q.y1 - 11, Align::Centre, kGoldLight,
                   kInk);
  }
  return s;
}
