// The desktop's icon for Torvane: a Patriot climbing from the desert into
// the night sky towards a burst. Laid out again on each size's own pixel
// grid (every edge on a whole pixel, no smoothing below 48), so that the 16
// pixel icon is as sharp as the 256 one; the scalable icon is the same
// drawing on a 256 grid.
#include "icons.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
  int r, g, b;
};

struct Shape {
  std::vector<std::pair<int, int>> points;  // a polygon on the pixel grid
  Rgb colour;
};

constexpr Rgb kSkyTop{10, 18, 52}, kSkyLow{72, 44, 110}, kGlow{224, 112, 64}, kSand{216, 168, 80}, kDune{168, 116, 48};
constexpr Rgb kBody{236, 236, 228}, kShade{150, 156, 168}, kNose{200, 40, 32}, kFlame{252, 176, 40};
constexpr Rgb kFlameCore{255, 244, 160}, kBurst{255, 224, 96}, kBurstCore{255, 255, 236};

// A size's own layout: each length a whole number of its pixels, never
// below one, so that nothing is lost or smeared at 16.
std::vector<Shape> Layout(int n) {
  auto at = [n](double f) { return static_cast<int>(std::lround(f * n)); };
  auto atLeast = [n](double f, int least) { return std::max(least, static_cast<int>(std::lround(f * n))); };
  auto rect = [](int x, int y, int w, int h, Rgb c) {
    return Shape{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c};
  };
  std::vector<Shape> s;
  // Sky in three bands, night above the dusk's glow, and the desert below.
  const int horizon = at(0.72);
  s.push_back(rect(0, 0, n, horizon, kSkyTop));
  const int band = horizon / 3;
  s.push_back(rect(0, band * 2, n, horizon - band * 2, kSkyLow));
  const int glow = atLeast(0.08, 1);
  s.push_back(rect(0, horizon - glow, n, glow, kGlow));
  s.push_back(rect(0, horizon, n, n - horizon, kSand));
  s.push_back(rect(0, horizon, n, atLeast(0.04, 1), kDune));

  // The missile, upright a little left of the middle.
  const int w = atLeast(0.125, 2) + (n >= 24 && atLeast(0.125, 2) % 2 ? 1 : 0);
  const int x = at(0.40) - w / 2;
  const int top = at(0.26), bottom = at(0.60);
  const int nose = std::max(2, w);
  s.push_back(rect(x, top, w, bottom - top, kBody));
  s.push_back(rect(x + w - std::max(1, w / 3), top, std::max(1, w / 3), bottom - top, kShade));
  s.push_back(Shape{{{x, top}, {x + w, top}, {x + w / 2, top - nose}}, kNose});
  if (w % 2) s.back().points = {{x, top}, {x + w, top}, {x + w / 2 + 1, top - nose}, {x + w / 2, top - nose}};
  // Fins.
  const int fin = std::max(1, w / 2);
  s.push_back(Shape{{{x, bottom - 2 * fin}, {x, bottom}, {x - fin, bottom}}, kShade});
  s.push_back(Shape{{{x + w, bottom - 2 * fin}, {x + w, bottom}, {x + w + fin, bottom}}, kShade});
  // Its flame down to the sand.
  const int flameEnd = std::min(n - 1, horizon + atLeast(0.06, 1));
  s.push_back(Shape{{{x, bottom}, {x + w, bottom}, {x + w / 2 + (w % 2), flameEnd}, {x + w / 2, flameEnd}},
                    kFlame});
  if (n >= 24) {
    const int core = std::max(1, w / 3);
    const int cx = x + (w - core) / 2;
    s.push_back(rect(cx, bottom, core, std::max(1, (flameEnd - bottom) / 2), kFlameCore));
  }

  // The burst up to the right: a star of eight rays, its middle white.
  const int bx = at(0.74), by = at(0.24);
  const int ray = atLeast(0.17, 3), thick = atLeast(0.05, 1);
  s.push_back(rect(bx - ray, by - thick / 2, 2 * ray + 1, thick + (thick % 2 ? 0 : 0) , kBurst));
  s.push_back(rect(bx - thick / 2, by - ray, thick, 2 * ray + 1, kBurst));
  if (n >= 24) {
    const int d = ray * 7 / 10;
    const int t = std::max(1, thick / 2 + 1);
    s.push_back(Shape{{{bx - d, by - d + t}, {bx - d + t, by - d}, {bx + d + 1, by + d + 1 - t}, {bx + d + 1 - t, by + d + 1}},
                      kBurst});
    s.push_back(Shape{{{bx + d + 1 - t, by - d}, {bx + d + 1, by - d + t}, {bx - d + t, by + d + 1}, {bx - d, by + d + 1 - t}},
                      kBurst});
  }
  const int core = atLeast(0.07, 1);
  s.push_back(rect(bx - core / 2, by - core / 2, core + 1, core + 1, kBurstCore));
  return s;
}

// Rounded corners of the whole tile, cut on the grid.
int CornerOf(int n) { return n <= 16 ? 2 : static_cast<int>(std::lround(n * 0.125)); }

void TracePolygon(cairo_t* cr, const Shape& shape) {
  cairo_move_to(cr, shape.points[0].first, shape.points[0].second);
  for (size_t i = 1; i < shape.points.size(); ++i) cairo_line_to(cr, shape.points[i].first, shape.points[i].second);
  cairo_close_path(cr);
}

void TraceTile(cairo_t* cr, int n) {
  const double r = CornerOf(n);
  cairo_new_sub_path(cr);
  cairo_arc(cr, n - r, r, r, -M_PI / 2, 0);
  cairo_arc(cr, n - r, n - r, r, 0, M_PI / 2);
  cairo_arc(cr, r, n - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

bool WritePng(const std::string& path, int n) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
  cairo_t* cr = cairo_create(surface);
  // Below 48 every edge is a pixel's edge: no half-lit pixels at all.
  cairo_set_antialias(cr, n < 48 ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GOOD);
  TraceTile(cr, n);
  cairo_clip(cr);
  for (const Shape& shape : Layout(n)) {
    cairo_set_source_rgb(cr, shape.colour.r / 255.0, shape.colour.g / 255.0, shape.colour.b / 255.0);
    TracePolygon(cr, shape);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

std::string Hex(Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

bool WriteSvg(const std::string& path) {
  constexpr int n = 256;
  const int r = CornerOf(n);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
      "  <clipPath id=\"tile\"><rect width=\"256\" height=\"256\" rx=\"" + std::to_string(r) + "\"/></clipPath>\n"
      "  <g clip-path=\"url(#tile)\">\n";
  for (const Shape& shape : Layout(n)) {
    svg += "    <polygon fill=\"" + Hex(shape.colour) + "\" points=\"";
    for (size_t i = 0; i < shape.points.size(); ++i) {
      svg += (i ? " " : "") + std::to_string(shape.points[i].first) + "," + std::to_string(shape.points[i].second);
    }
    svg += "\"/>\n";
  }
  svg += "  </g>\n</svg>\n";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << svg;
  return static_cast<bool>(out);
}

}  // namespace

bool WriteIcons(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (int n : kIconSizes) {
    if (!WritePng((dir / ("torvane-" + std::to_string(n) + ".png")).string(), n)) return false;
  }
  return WriteSvg((dir / "torvane.svg").string());
}
