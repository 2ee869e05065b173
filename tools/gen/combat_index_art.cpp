/*
 * Draws small pictures as a grid of colour indices in which -1 means an empty pixel. Rectangles,
 * lines and filled shapes all end in px(), which clips to the grid, so later calls paint over
 * earlier ones and drawing with -1 erases. Call outline() once the figure is finished, then
 * image() to export it.
 */
#include <cmath>

#include "combat_art.h"
#include "sprite_art.h"

IndexArt::IndexArt(int width, int height) : w_(width), h_(height), px_(width * height, -1) {}

int16_t IndexArt::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return -1;
  return px_[y * w_ + x];
}

void IndexArt::px(int x, int y, int16_t v) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  px_[y * w_ + x] = v;
}

void IndexArt::rect(int x, int y, int w, int h, int16_t v) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) px(i, j, v);
}

void IndexArt::shape(const std::function<void(cairo_t*)>& path, int16_t v) {
  RasterizePath(w_, h_, path, [&](int x, int y) { px(x, y, v); });
}

void IndexArt::line(double x1, double y1, double x2, double y2, double width, int16_t v,
                    bool round) {
  // Thin limbs would vanish without antialiasing; a pixel is the least.
  if (width < 1.2) {
    // One step more than the longer side, so no step exceeds a pixel and the line has no gaps:
    // (14,3) to (19,0) gives n = 6. A zero-length line still gets n = 1, which keeps i / n
    // defined.
    int n = int(std::ceil(std::max(std::abs(x2 - x1), std::abs(y2 - y1)))) + 1;
    for (int i = 0; i <= n; ++i) {
      double t = double(i) / n;
      px(int(std::floor(x1 + (x2 - x1) * t)), int(std::floor(y1 + (y2 - y1) * t)), v);
    }
    return;
  }
  shape(
      [&](cairo_t* cr) {
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_stroke(cr);
      },
      v);
}

void IndexArt::ellipse(double cx, double cy, double rx, double ry, int16_t v) {
  shape(
      [&](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // A zero radius would make the matrix singular and put cairo in an error state.
        cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
      },
      v);
}

void IndexArt::poly(const std::vector<std::pair<double, double>>& pts, int16_t v) {
  if (pts.size() < 3) return;
  shape(
      [&](cairo_t* cr) {
        cairo_move_to(cr, pts[0].first, pts[0].second);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
        cairo_close_path(cr);
        cairo_fill(cr);
      },
      v);
}

void IndexArt::outline(int16_t v) {
  // Written to a copy, so new outline pixels are not taken for body while scanning.
  std::vector<int16_t> out = px_;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (opaque(x, y)) continue;
      // Pixels already in colour v grow no outline of their own.
      auto body = [&](int i, int j) { return opaque(i, j) && at(i, j) != v; };
      if (body(x - 1, y) || body(x + 1, y) || body(x, y - 1) || body(x, y + 1))
        out[y * w_ + x] = v;
    }
  px_ = out;
}

IndexedImage IndexArt::image() const {
  IndexedImage img(w_, h_);
  for (int i = 0; i < w_ * h_; ++i) img.pixels[i] = px_[i] < 0 ? IndexedImage::kClear : px_[i];
  return img;
}
