// The drawing toolkit every picture is made with: an RGB canvas painted
// with Cairo, deterministic noise for texture, gradients, and the step that
// turns the painting into a picture of the game's palette (its own colours
// found by median cut, every pixel mapped to the nearest entry).
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "dataset.h"
#include "palette.h"
#include "pcx.h"

struct Rgb8 {
  uint8_t r, g, b;
};
Rgb8 Mix(Rgb8 a, Rgb8 b, double t);  // t = 0 gives a, 1 gives b
Rgb8 Shade(Rgb8 c, double factor);   // scaled towards black (<1) or white (>1)
Rgb8 SharedRgb(uint8_t index);       // a shared entry as 8 bits a component

// A 320 x 200 (or any size) RGB24 surface. Antialiasing is off from the
// start: hard edges map cleanly to a palette and keep runs long.
class Canvas {
 public:
  explicit Canvas(int width = 320, int height = 200);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return w_; }
  int height() const { return h_; }

  Rgb8 at(int x, int y) const;  // clamped to the canvas
  void set(int x, int y, Rgb8 c);
  void colour(Rgb8 c) const;    // Cairo source colour
  void fill(int x, int y, int w, int h, Rgb8 c);

 private:
  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// --- Texture -------------------------------------------------------------

// A hash of (x, y, seed): the same on every machine and build.
uint32_t Hash2(int x, int y, uint32_t seed);
double Noise01(int x, int y, uint32_t seed);  // white noise in [0, 1)
// Smooth value noise in [0, 1) with features about `cell` pixels across.
// With period > 0 it repeats every `period` pixels in x, so that a strip of
// that width tiles without a seam (period should be a multiple of cell).
double ValueNoise(double x, double y, double cell, uint32_t seed, int period = 0);
// Octaves of value noise, each half the size and half the weight.
double Fractal(double x, double y, double cell, int octaves, uint32_t seed,
               int period = 0);

// --- Painting ----------------------------------------------------------

struct ColourStop {
  double at;  // 0..1 along the gradient
  Rgb8 colour;
};
Rgb8 GradientAt(const std::vector<ColourStop>& stops, double t);
// Rows y0..y1 (inclusive) filled top to bottom along the stops.
void VerticalGradient(Canvas& canvas, int y0, int y1,
                      const std::vector<ColourStop>& stops);

// --- From painting to picture -------------------------------------------

struct QuantizeOptions {
  PictureKind kind = PictureKind::Screen;
  // Entries the painting's own colours go to; empty means OwnEntries(kind).
  EntrySet own;
  // Shared entries a painted pixel may also map to (exact UI colours,
  // sprite ramps); empty means none.
  EntrySet shared;
  // Ordered dithering, 0 (none) .. 6; each step adds 3 levels of 8-bit
  // amplitude. Dithering breaks runs, so it costs entry length.
  int dither = 0;
  // Optional 64000 indices that win over the painting (-1: from the
  // painting). Labels and UI parts drawn straight in palette entries.
  const std::vector<int16_t>* pinned = nullptr;
  // Pixels whose dither must stay off (true: no dithering there), e.g. the
  // ground strip of a backdrop that must keep horizontal runs.
  std::function<bool(int x, int y)> noDither;
};

// The painting as a picture: own colours found by median cut over the
// pixels that no allowed shared entry already matches, then every pixel
// mapped to its nearest entry. The own colours are ordered so that those
// most often alone in a row get the entries below 192 (single bytes in the
// run-length data).
Picture QuantizePicture(const Canvas& canvas, const QuantizeOptions& options);

// A finished painting as a picture that fits an entry of `length` bytes:
// quantized once without dithering (which must fit, or the generator stops
// with a message naming `what`), then at rising dithering while it still
// fits; the last that fits is the picture.
Picture FitCanvas(const Canvas& canvas, QuantizeOptions options, size_t length,
                  const std::string& what, int maxDither = 6);

// --- Interface parts in the shared entries ------------------------------

// A raised box: light bevel (27, 26) at the top and left, dark (22) at the
// bottom and right, filled with `fill`. Corners inclusive.
void BevelBox(Picture& picture, int x1, int y1, int x2, int y2,
              uint8_t fill = pal::kBox24);
void FillIndex(Picture& picture, int x1, int y1, int x2, int y2, uint8_t index);

// Writes a picture as a PNG, scaled by an integer factor, to look at.
bool WritePicturePng(const Picture& picture, const std::string& path, int scale = 1);
