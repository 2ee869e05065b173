/*
 * Draws sprites and lines of text into a pixel buffer in memory and saves it as an enlarged PNG
 * through cairo. Both public functions decode their pictures with ParseSprite, copy the runs
 * through Rgb and end in WritePng, whose result they return. The contact sheet parses its whole
 * list before it draws, because the largest sprite sets the size of the cells. A picture that
 * fails to parse leaves a red diagonal or a gap and the rest is still drawn.
 */
#include "sprites_sheet.h"

#include <cairo.h>

#include <algorithm>

#include "sprite.h"

namespace {

// Stretches 6-bit components to 8 bits: 63 becomes 255 and 32 becomes 129. The mask keeps stray
// high bits from spilling into the next channel.
uint32_t Rgb(const uint8_t* pal, uint8_t i) {
  auto c = [&](int k) { return static_cast<uint32_t>(pal[i * 3 + k] & 63) * 255 / 63; };
  return (c(0) << 16) | (c(1) << 8) | c(2);
}

bool WritePng(int w, int h, const std::vector<uint32_t>& rgb, int scale,
              const std::string& path) {
  cairo_surface_t* s =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * scale, h * scale);
  uint8_t* data = cairo_image_surface_get_data(s);
  // Cairo decides how many bytes a row takes, so rows are stepped by its stride and not by the
  // width.
  int stride = cairo_image_surface_get_stride(s);
  // Integer division turns each source pixel into a square block: at scale 3, output columns 3 to
  // 5 all read source column 1.
  for (int y = 0; y < h * scale; ++y)
    for (int x = 0; x < w * scale; ++x)
      *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) =
          rgb[(y / scale) * w + x / scale];
  // Cairo has to be told that the pixels were changed directly before it reads them again.
  cairo_surface_mark_dirty(s);
  bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

}  // namespace

bool WriteSpriteSheetPng(const std::vector<SheetItem>& items,
                         const uint8_t* palette, const std::string& path,
                         int scale, int columns) {
  std::vector<ParsedSprite> parsed;
  int cell_w = 8, cell_h = 8;
  for (const SheetItem& it : items) {
    parsed.push_back(ParseSprite(it.sprite, it.available));
    const ParsedSprite& p = parsed.back();
    if (p.ok) {
      // The 4 spare pixels cover the margin of 2 at the left and top. The width counts beside
      // max_x because a mirrored sprite reaches column p.width.
      cell_w = std::max(cell_w, std::max<int>(p.max_x, p.width) + 4);
      cell_h = std::max(cell_h, p.max_y + 4);
    }
  }
  // Rounds up, so 17 items in 8 columns take 3 rows.
  int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
  int w = cell_w * columns, h = cell_h * rows;
  std::vector<uint32_t> rgb(w * h);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    int cx = (i % columns) * cell_w, cy = (i / columns) * cell_h;
    // Alternate two sandy greys so the cells stay apart and the art's
    // own outline can be judged on a mid tone.
    uint32_t back = ((i + i / columns) % 2) ? 0x8c8070 : 0x9a8e7c;
    for (int y = 0; y < cell_h; ++y)
      for (int x = 0; x < cell_w; ++x) rgb[(cy + y) * w + cx + x] = back;
    const ParsedSprite& p = parsed[i];
    if (!p.ok) {
      for (int k = 0; k < std::min(cell_w, cell_h); ++k)
        rgb[(cy + k) * w + cx + k] = 0xff0000;
      continue;
    }
    for (const SpriteRun& run : p.runs)
      for (size_t k = 0; k < run.pixels.size(); ++k) {
        int col = items[i].mirrored ? p.width - run.dx - static_cast<int>(k)
                                    : run.dx + static_cast<int>(k);
        int x = cx + 2 + col, y = cy + 2 + run.dy;
        if (x >= 0 && x < w && y >= 0 && y < h)
          rgb[y * w + x] = Rgb(palette, run.pixels[k]);
      }
  }
  return WritePng(w, h, rgb, scale, path);
}

bool WriteFontSamplePng(const uint8_t* font, size_t font_bytes,
                        const uint8_t* palette,
                        const std::vector<std::string>& lines,
                        const std::string& path, int scale) {
  const int w = 320, line_h = 12;
  int h = line_h * static_cast<int>(lines.size()) + 4;
  std::vector<uint32_t> rgb(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      rgb[y * w + x] = (y / line_h) % 2 ? 0x6a5a48 : 0x3c5a7a;
  for (size_t li = 0; li < lines.size(); ++li) {
    int pen = 2, top = 2 + static_cast<int>(li) * line_h;
    // Unsigned, so that codes from 128 up index forwards into the table.
    for (unsigned char c : lines[li]) {
      // The block opens with a table of 16-bit offsets, low byte first, counted from the block's
      // start: code 65 reads bytes 130 and 131.
      int at = font[c * 2] | font[c * 2 + 1] << 8;
      if (at == 0 || static_cast<size_t>(at) >= font_bytes) {
        pen += 5;
        continue;
      }
      ParsedSprite p = ParseSprite(font + at, font_bytes - at);
      if (!p.ok) {
        pen += 5;
        continue;
      }
      for (const SpriteRun& run : p.runs)
        for (size_t k = 0; k < run.pixels.size(); ++k) {
          int x = pen + run.dx + static_cast<int>(k), y = top + run.dy;
          if (x >= 0 && x < w && y >= 0 && y < h)
            rgb[y * w + x] = Rgb(palette, run.pixels[k]);
        }
      pen += p.width;
    }
  }
  return WritePng(w, h, rgb, scale, path);
}
