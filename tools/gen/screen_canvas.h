// A full-screen picture in the making, and the few tools every screen uses
// on it: masks rasterized by Cairo without antialiasing (lettering, shapes,
// lines), so that every edge stays a clean palette index.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <cairo.h>

struct Rgb {
  uint8_t r, g, b;
};

struct Screen {
  std::array<uint8_t, 64000> pixels{};
  std::array<uint8_t, 768> palette{};  // 8 bits a component, as stored

  uint8_t at(int x, int y) const { return pixels[y * 320 + x]; }
  void set(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < 320 && y < 200) pixels[y * 320 + x] = c;
  }
  // Both corners inclusive, clipped to the screen.
  void fill(int x1, int y1, int x2, int y2, uint8_t c);
  void frame(int x1, int y1, int x2, int y2, uint8_t c);
  void setColour(int index, Rgb rgb);
  Rgb colour(int index) const {
    return {palette[index * 3], palette[index * 3 + 1], palette[index * 3 + 2]};
  }
};

// One bit per screen pixel.
struct Mask {
  std::vector<uint8_t> on = std::vector<uint8_t>(64000, 0);
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < 320 && y < 200 && on[y * 320 + x];
  }
  void set(int x, int y, bool v = true) {
    if (x >= 0 && y >= 0 && x < 320 && y < 200) on[y * 320 + x] = v;
  }
  // The mask grown by one pixel in the four directions (or eight).
  Mask grown(bool diagonal = false) const;
  // The mask moved by (dx, dy).
  Mask shifted(int dx, int dy) const;
  Mask minus(const Mask& other) const;
  bool any() const;
};

// Rasterizes whatever `draw` paints (in any colour) on a 320 x 200 canvas
// with antialiasing off.
Mask DrawMask(const std::function<void(cairo_t*)>& draw);

enum class Align { Left, Centre, Right };

struct Lettering {
  const char* face = "DejaVu Sans";
  double size = 10;
  bool bold = true;
  bool italic = false;
};

// Text of the given style with its baseline at y; x is the left edge,
// centre or right edge as `align` says.
Mask TextMask(const std::string& text, const Lettering& style, double x,
              double y, Align align);
double TextAdvance(const std::string& text, const Lettering& style);

// Paints the mask in one colour.
void Paint(Screen& s, const Mask& m, uint8_t c);
// Paints the mask, each pixel choosing its colour.
void PaintBy(Screen& s, const Mask& m, const std::function<uint8_t(int, int)>& pick);

// Writes the picture as a PNG, to look at while drawing it.
bool WriteScreenPng(const Screen& s, const std::string& path, int scale = 1);

// ---- Colours ----------------------------------------------------------
// A picture draws its own colours from kOwnBase up (past the main menu's
// labels and below 192, where a lone pixel costs one byte in the run-length
// data) and the shared entries 0..127 by their fixed numbers; FinishScreen
// fills in the palette of both.
constexpr int kOwnBase = 136;
constexpr int kOwnLimit = 192;
void FinishScreen(Screen& s, const std::vector<Rgb>& own);

// The nearest of the given entries to a colour, by a weighted distance.
uint8_t Nearest(const Screen& s, Rgb c, const std::vector<uint8_t>& choices);

// Paints what Cairo draws in colour onto the picture, each pixel mapped to
// the nearest of `choices`; with `dither`, an ordered 4 x 4 dither mixes
// neighbouring entries for smooth shading. Only pixels inside `where` (or
// everywhere when it is null) change. The palette entries of the choices
// must already be set.
void DrawArt(Screen& s, const std::vector<uint8_t>& choices, bool dither,
             const std::function<void(cairo_t*)>& draw, const Mask* where = nullptr);

// Rows y1..y2 filled in bands that step through the colours from first to
// last, one flat run per row so that a gradient costs little.
void BandedGradient(Screen& s, int x1, int y1, int x2, int y2,
                    const std::vector<uint8_t>& colours);

// Lettering with a drop shadow (and an outline when `outline` is not -1).
void PaintText(Screen& s, const std::string& text, const Lettering& style, double x,
               double y, Align align, uint8_t face, int shadow, int outline = -1);

// One-pixel edges: `light` along the top and left, `dark` along the bottom
// and right (swap them for a sunk frame).
void BevelEdges(Screen& s, int x1, int y1, int x2, int y2, uint8_t light, uint8_t dark);
// A raised plate: face, one-pixel light top-left edge and dark bottom-right.
void Bevel(Screen& s, int x1, int y1, int x2, int y2, uint8_t face, uint8_t light,
           uint8_t dark);
