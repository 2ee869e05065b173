/*
 * Draws on a 320 x 200 picture of palette indices, largely by way of masks. Cairo rasterizes
 * lettering or shapes into a Mask, masks can be grown, shifted or subtracted, and Paint or PaintBy
 * stamps them into the Screen. DrawArt instead lets Cairo paint in true colour over the current
 * picture and turns the result back into indices through Nearest. That route reads the Screen's
 * palette, so the palette must be filled first, for instance by FinishScreen.
 */
#include "screen_canvas.h"

#include <dlfcn.h>

#include <cstdlib>

#include "palette.h"
#include "sprite.h"


void Screen::fill(int x1, int y1, int x2, int y2, uint8_t c) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) set(x, y, c);
}

void Screen::frame(int x1, int y1, int x2, int y2, uint8_t c) {
  for (int x = x1; x <= x2; ++x) {
    set(x, y1, c);
    set(x, y2, c);
  }
  for (int y = y1; y <= y2; ++y) {
    set(x1, y, c);
    set(x2, y, c);
  }
}

void Screen::setColour(int index, Rgb rgb) {
  // Stored so that the game's shift to 6 bits gives back what we look at.
  palette[index * 3] = To8(To6(rgb.r));
  palette[index * 3 + 1] = To8(To6(rgb.g));
  palette[index * 3 + 2] = To8(To6(rgb.b));
}

Mask Mask::grown(bool diagonal) const {
  // Neighbours are read from this mask and hits written to the copy; growing in place would let a
  // new pixel set off the next one and smear across the row.
  Mask out = *this;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      if (on[y * 320 + x]) continue;
      bool hit = at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1);
      if (!hit && diagonal)
        hit = at(x - 1, y - 1) || at(x + 1, y - 1) || at(x - 1, y + 1) ||
              at(x + 1, y + 1);
      if (hit) out.on[y * 320 + x] = 1;
    }
  return out;
}

Mask Mask::shifted(int dx, int dy) const {
  Mask out;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (on[y * 320 + x]) out.set(x + dx, y + dy);
  return out;
}

Mask Mask::minus(const Mask& other) const {
  Mask out = *this;
  for (size_t i = 0; i < on.size(); ++i)
    if (other.on[i]) out.on[i] = 0;
  return out;
}

bool Mask::any() const {
  for (uint8_t v : on)
    if (v) return true;
  return false;
}

Mask DrawMask(const std::function<void(cairo_t*)>& draw) {
  // An A8 surface keeps only coverage, which is why the colour used by draw makes no difference to
  // the mask.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 320, 200);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  draw(cr);
  cairo_destroy(cr);
  // Cairo may still hold pending drawing, so the surface is flushed before its bytes are read.
  cairo_surface_flush(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  Mask m;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) m.on[y * 320 + x] = data[y * stride + x] >= 128;
  cairo_surface_destroy(surface);
  return m;
}

namespace {

// Cairo's lettering goes through fontconfig, whose caches live until the
// process ends. Handing them back at exit keeps the leak checker of the
// sanitized builds from reporting memory that was never lost. fontconfig
// is already loaded by Cairo, so its symbol is looked up, not linked.
void ReleaseFontCaches() {
  // Cairo goes first: its cached fonts hold fontconfig objects, which must be released before
  // FcFini tears the library down.
  cairo_debug_reset_static_data();
  if (auto fini = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "FcFini"))) fini();
}

void SelectFace(cairo_t* cr, const Lettering& style) {
  // A static local is initialized once, so the exit handler is registered at the first lettering
  // and not again for each text.
  static const bool registered = std::atexit(ReleaseFontCaches) == 0;
  (void)registered;
  cairo_select_font_face(
      cr, style.face,
      style.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
      style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, style.size);
}

}  // namespace

double TextAdvance(const std::string& text, const Lettering& style) {
  double advance = 0;
  // The mask itself is thrown away. Going through DrawMask measures with the same font options
  // that TextMask draws with, so the advance matches the lettering.
  DrawMask([&](cairo_t* cr) {
    SelectFace(cr, style);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    advance = e.x_advance;
  });
  return advance;
}

Mask TextMask(const std::string& text, const Lettering& style, double x,
              double y, Align align) {
  return DrawMask([&](cairo_t* cr) {
    SelectFace(cr, style);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Left alignment puts the text origin at x, while the other two place the ink. Centred on 160
    // with a bearing of 1 and a width of 50, left is 160 - 1 - 25 = 134, so the ink spans 135 to
    // 185.
    double left = x;
    // Centre on the ink, not on the advance, so that labels sit true.
    if (align == Align::Centre) left = x - e.x_bearing - e.width / 2;
    if (align == Align::Right) left = x - e.x_bearing - e.width;
    cairo_move_to(cr, static_cast<int>(left + 0.5), static_cast<int>(y + 0.5));
    cairo_show_text(cr, text.c_str());
  });
}

void Paint(Screen& s, const Mask& m, uint8_t c) {
  for (int i = 0; i < 64000; ++i)
    if (m.on[i]) s.pixels[i] = c;
}

void PaintBy(Screen& s, const Mask& m, const std::function<uint8_t(int, int)>& pick) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (m.on[y * 320 + x]) s.pixels[y * 320 + x] = pick(x, y);
}

bool WriteScreenPng(const Screen& s, const std::string& path, int scale) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, 320 * scale, 200 * scale);
  uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < 200 * scale; ++y)
    for (int x = 0; x < 320 * scale; ++x) {
      // Integer division repeats each pixel: at scale 3, output columns 0 to 2 all read column 0.
      Rgb c = s.colour(s.at(x / scale, y / scale));
      uint32_t v = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
      *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = v;
    }
  cairo_surface_mark_dirty(surface);
  bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

void FinishScreen(Screen& s, const std::vector<Rgb>& own) {
  // Entries 136 to 191 leave room for 56 own colours.
  if (kOwnBase + own.size() > kOwnLimit) GenFail("a picture owns too many colours");
  // This replaces the whole palette, so the own colours go in after it, and any setColour made
  // before this call is lost.
  s.palette = PaletteBytes8(PicturePalette(PictureKind::Screen));
  for (size_t i = 0; i < own.size(); ++i) s.setColour(kOwnBase + static_cast<int>(i), own[i]);
}

uint8_t Nearest(const Screen& s, Rgb c, const std::vector<uint8_t>& choices) {
  // choices must not be empty, since front() needs an element.
  uint8_t best = choices.front();
  long bestD = -1;
  for (uint8_t k : choices) {
    Rgb p = s.colour(k);
    long dr = p.r - c.r, dg = p.g - c.g, db = p.b - c.b;
    // Green errors weigh most and blue least: 10 steps off costs 400 in green, 300 in red and 200
    // in blue. On a tie the earlier choice stays.
    long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (bestD < 0 || d < bestD) {
      bestD = d;
      best = k;
    }
  }
  return best;
}

void DrawArt(Screen& s, const std::vector<uint8_t>& choices, bool dither,
             const std::function<void(cairo_t*)>& draw, const Mask* where) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 320, 200);
  const int stride = cairo_image_surface_get_stride(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  // Start from the picture as it is, so that art can blend over it.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      Rgb c = s.colour(s.at(x, y));
      *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) =
          (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
  cairo_surface_mark_dirty(surface);
  cairo_t* cr = cairo_create(surface);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      if (where && !where->at(x, y)) continue;
      uint32_t v = *reinterpret_cast<uint32_t*>(data + y * stride + x * 4);
      Rgb c{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
      Rgb before = s.colour(s.at(x, y));
      // Pixels that draw left unchanged keep their index, even one that is not among choices.
      // Without this test the whole picture would be remapped and dithered.
      if (c.r == before.r && c.g == before.g && c.b == before.b) continue;
      if (dither) {
        // The matrix values 0 to 15 become offsets from -24 to 21. All three components get the
        // same offset, so the dither varies brightness and leaves the hue mostly alone.
        int t = (kBayer[y & 3][x & 3] - 8) * 3;
        auto clamp = [](int q) { return static_cast<uint8_t>(q < 0 ? 0 : q > 255 ? 255 : q); };
        c = {clamp(c.r + t), clamp(c.g + t), clamp(c.b + t)};
      }
      s.set(x, y, Nearest(s, c, choices));
    }
  cairo_surface_destroy(surface);
}

void BandedGradient(Screen& s, int x1, int y1, int x2, int y2,
                    const std::vector<uint8_t>& colours) {
  const int n = static_cast<int>(colours.size());
  for (int y = y1; y <= y2; ++y) {
    // Dividing by the row count keeps band below n: with 200 rows and 8 colours each band is 25
    // rows, and row 199 gives 1592 / 200 = 7. colours must not be empty.
    int band = (y2 == y1) ? 0 : (y - y1) * n / (y2 - y1 + 1);
    for (int x = x1; x <= x2; ++x) s.set(x, y, colours[band]);
  }
}

void PaintText(Screen& s, const std::string& text, const Lettering& style, double x,
               double y, Align align, uint8_t face, int shadow, int outline) {
  // The layers go down from back to front: outline, shadow, then face, each covering the one
  // before. A negative shadow or outline leaves that layer out.
  Mask m = TextMask(text, style, x, y, align);
  if (outline >= 0) Paint(s, m.grown(true), static_cast<uint8_t>(outline));
  if (shadow >= 0) Paint(s, m.shifted(1, 1).minus(m), static_cast<uint8_t>(shadow));
  Paint(s, m, face);
}

void BevelEdges(Screen& s, int x1, int y1, int x2, int y2, uint8_t light, uint8_t dark) {
  for (int x = x1; x <= x2; ++x) {
    s.set(x, y1, light);
    s.set(x, y2, dark);
  }
  // The columns come second and so decide the shared corners: bottom left ends up light, top right
  // dark.
  for (int y = y1; y <= y2; ++y) {
    s.set(x1, y, light);
    s.set(x2, y, dark);
  }
}

// The face is filled to the full rectangle first, then its outermost pixels are overdrawn by the
// edges.
void Bevel(Screen& s, int x1, int y1, int x2, int y2, uint8_t face, uint8_t light,
           uint8_t dark) {
  s.fill(x1, y1, x2, y2, face);
  BevelEdges(s, x1, y1, x2, y2, light, dark);
}
