/*
 * Reads data files whole and builds an RGB picture in memory that can be written out as a PNG. Two
 * ways of drawing share one Cairo surface: put and frame write pixels straight into its memory,
 * while label draws text through the context. The flush and mark-dirty pair in put lets the two be
 * mixed in any order, and save encodes whatever has been drawn by then.
 */
#include "preview_sheet.h"

#include <fstream>
#include <iterator>

std::optional<Bytes> ReadPreviewFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Only a failed open gives nullopt here; an empty file comes back as empty Bytes.
  if (!in) return std::nullopt;
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

PreviewSheet::PreviewSheet(int w, int h)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), cr_(cairo_create(surface_)) {
  cairo_set_source_rgb(cr_, 0.16, 0.18, 0.22);
  cairo_paint(cr_);
}

PreviewSheet::~PreviewSheet() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void PreviewSheet::put(int x, int y, const Rgb6& c, int scale) {
  cairo_surface_flush(surface_);
  unsigned char* d = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const int w = cairo_image_surface_get_width(surface_);
  const int h = cairo_image_surface_get_height(surface_);
  const uint32_t v = (uint32_t(To8(c.r)) << 16) | (uint32_t(To8(c.g)) << 8) | To8(c.b);
  for (int j = 0; j < scale; ++j)
    for (int i = 0; i < scale; ++i) {
      const int px = x + i, py = y + j;
      if (px >= 0 && py >= 0 && px < w && py < h)
        *reinterpret_cast<uint32_t*>(d + py * stride + px * 4) = v;
    }
  cairo_surface_mark_dirty(surface_);
}

void PreviewSheet::frame(int x, int y, const uint8_t* px, int w, int h, const Palette6& pal,
                         int scale) {
  // Source rows are 320 apart whatever w is, so px may point inside a larger frame: the part at
  // column 32, row 10 starts 10 * 320 + 32 = 3232 bytes in.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) put(x + i * scale, y + j * scale, pal[px[j * 320 + i]], scale);
}

void PreviewSheet::label(double x, double y, const std::string& text, double size) {
  cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, size);
  cairo_set_source_rgb(cr_, 0.85, 0.85, 0.8);
  cairo_move_to(cr_, x, y);
  cairo_show_text(cr_, text.c_str());
}

bool PreviewSheet::save(const std::filesystem::path& path) {
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}
