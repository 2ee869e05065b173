/*
 * Turns drawing calls into a grid of ink values, and that grid into an encoded sprite. A cell
 * holds kNone, a named ink, or a palette entry raised by kEntryInkBase. Pixels, lines and shapes
 * are written through px(), which clips, so art may hang over the canvas edge; Cairo shapes get
 * there by way of a mask in RasterizePath. Later calls overwrite earlier ones, so art is built
 * from back to front. Palette numbers appear only in indexed(), which encode() runs before
 * EncodeSprite.
 */
#include "sprite_art.h"

#include <algorithm>
#include <vector>

namespace {

// Looked up by ink value, so the rows must keep the order of the enum in the header.
const InkRgb kInks[kInkCount] = {
    {20, 16, 12},                                                     // outline
    {44, 38, 34},                                                     // soot
    {118, 112, 104},                                                  // ash
    {96, 70, 42},    {144, 110, 70},  {188, 152, 104}, {220, 190, 140}, {242, 222, 182},
    {58, 58, 60},    {90, 90, 92},    {126, 126, 124}, {166, 164, 158}, {204, 202, 194},
    {168, 164, 152}, {206, 202, 190}, {238, 236, 226},
    {56, 66, 80},    {92, 106, 122},  {138, 150, 164}, {188, 198, 208},
    {50, 56, 30},    {80, 88, 44},    {112, 122, 66},  {150, 158, 96},
    {26, 50, 20},    {44, 80, 30},    {70, 114, 40},   {108, 150, 58},
    {62, 42, 24},    {100, 70, 38},   {142, 104, 60},
    {100, 32, 22},   {152, 54, 34},   {200, 88, 54},
    {22, 66, 78},    {38, 106, 118},  {76, 156, 158},  {150, 208, 200},
    {120, 86, 22},   {182, 140, 42},  {232, 198, 92},
    {26, 30, 44},    {96, 118, 148},
    {130, 28, 10},   {214, 84, 20},   {248, 168, 36},  {255, 236, 140},
    {200, 30, 24},   {240, 206, 40},  {250, 250, 250},
    {150, 190, 230},
};

}  // namespace

InkRgb InkColour(Ink ink) { return kInks[ink]; }

SpriteArt::SpriteArt(int width, int height)
    : w_(width), h_(height), ink_(width * height, kNone) {}

// Outside the canvas reads as kNone, so outline() and the damage code can probe past the edge
// without checks of their own.
Ink SpriteArt::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return kNone;
  return static_cast<Ink>(ink_[y * w_ + x]);
}

void SpriteArt::px(int x, int y, Ink ink) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  ink_[y * w_ + x] = ink;
}

void SpriteArt::rect(int x, int y, int w, int h, Ink ink) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) px(i, j, ink);
}

void SpriteArt::hline(int x1, int x2, int y, Ink ink) {
  if (x1 > x2) std::swap(x1, x2);
  for (int x = x1; x <= x2; ++x) px(x, y, ink);
}

// Reversed ends are swapped, so no range is empty: y1 = 5, y2 = 4 paints both rows.
void SpriteArt::vline(int x, int y1, int y2, Ink ink) {
  if (y1 > y2) std::swap(y1, y2);
  for (int y = y1; y <= y2; ++y) px(x, y, ink);
}

void RasterizePath(int w, int h, const std::function<void(cairo_t*)>& path,
                   const std::function<void(int, int)>& paint) {
  // The surface starts fully clear. The callback must fill or stroke its path itself, since only
  // the source colour is set here.
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(surf);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  path(cr);
  cairo_destroy(cr);
  // Drawing may still be pending, so the bytes are read only after a flush.
  cairo_surface_flush(surf);
  const unsigned char* data = cairo_image_surface_get_data(surf);
  // Rows may be padded: 18 columns of A8 take a stride of 20.
  int stride = cairo_image_surface_get_stride(surf);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (data[y * stride + x] >= 128) paint(x, y);
  cairo_surface_destroy(surf);
}

void SpriteArt::shape(const std::function<void(cairo_t*)>& path, Ink ink) {
  RasterizePath(w_, h_, path, [&](int x, int y) { px(x, y, ink); });
}

void SpriteArt::eraseShape(const std::function<void(cairo_t*)>& path) {
  RasterizePath(w_, h_, path, [&](int x, int y) { px(x, y, kNone); });
}

void SpriteArt::poly(std::initializer_list<std::pair<double, double>> pts,
                     Ink ink) {
  std::vector<std::pair<double, double>> v(pts);
  shape(
      [&](cairo_t* cr) {
        cairo_move_to(cr, v[0].first, v[0].second);
        for (size_t i = 1; i < v.size(); ++i)
          cairo_line_to(cr, v[i].first, v[i].second);
        cairo_close_path(cr);
        cairo_fill(cr);
      },
      ink);
}

void SpriteArt::ellipse(double cx, double cy, double rx, double ry, Ink ink) {
  shape(
      [&](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        // A unit circle under the scaled matrix gives the ellipse. The path outlives
        // cairo_restore, because it is not part of the saved state.
        cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
        cairo_restore(cr);
        cairo_fill(cr);
      },
      ink);
}

void SpriteArt::line(double x1, double y1, double x2, double y2, double width,
                     Ink ink) {
  shape(
      [&](cairo_t* cr) {
        cairo_set_line_width(cr, width);
        // A square cap adds half the width beyond both ends, so a line between pixel centres
        // covers its end pixels whole.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_stroke(cr);
      },
      ink);
}

void SpriteArt::recolour(Ink from, Ink to) {
  for (int16_t& v : ink_)
    if (v == from) v = to;
}

// Art that touches the canvas edge gets no rim there, so drawings leave a free row or column. A
// second call adds nothing unless the art has changed in between.
void SpriteArt::outline(Ink ink) {
  std::vector<int16_t> out = ink_;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (opaque(x, y)) continue;
      // The rim of a rim would thicken outlines drawn before.
      auto body = [&](int i, int j) { return opaque(i, j) && at(i, j) != ink; };
      if (body(x - 1, y) || body(x + 1, y) || body(x, y - 1) || body(x, y + 1))
        out[y * w_ + x] = ink;
    }
  ink_ = out;
}

void SpriteArt::erase(int x, int y, Ink keep) {
  if (at(x, y) != keep || keep == kNone) px(x, y, kNone);
}

// Entry inks are split off before InkIndex, whose table covers named inks alone: 1005 is stored as
// index 5.
IndexedImage SpriteArt::indexed() const {
  IndexedImage img(w_, h_);
  for (int i = 0; i < w_ * h_; ++i)
    if (ink_[i] == kNone)
      img.pixels[i] = IndexedImage::kClear;
    else if (IsEntryInk(static_cast<Ink>(ink_[i])))
      img.pixels[i] = static_cast<int16_t>(ink_[i] - kEntryInkBase);
    else
      img.pixels[i] = InkIndex(static_cast<Ink>(ink_[i]));
  return img;
}

Bytes SpriteArt::encode(const std::string& what, uint8_t second) const {
  return EncodeSprite(indexed(), what, second);
}
