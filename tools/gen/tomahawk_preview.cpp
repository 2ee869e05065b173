#include "tomahawk_preview.h"

#include <cairo.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "graphics/images.h"
#include "data/sprite_tables.h"
#include "missions/missions.h"
#include "missions/tomahawk/tomahawk_data.h"
#include "palette.h"
#include "pcx.h"
#include "sprite.h"

namespace {

using namespace tomahawk;
namespace fs = std::filesystem;

std::optional<Bytes> ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using Frame = std::array<uint8_t, 64000>;

void Draw(const uint8_t* sprite, size_t available, int x, int y, Frame& frame) {
  const ParsedSprite p = ParseSprite(sprite, available);
  if (p.ok) DrawParsedSprite(p, x, y, frame.data());
}

// Pixels at `scale` into an RGB24 surface at (ox, oy).
void Blit(cairo_surface_t* s, const Frame& frame, const Palette6& pal, int ox, int oy,
          int w = 320, int h = 200, int fx = 0, int fy = 0, int scale = 1) {
  cairo_surface_flush(s);
  unsigned char* d = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb6& c = pal[frame[(fy + y) * 320 + fx + x]];
      const uint32_t v = (uint32_t(To8(c.r)) << 16) | (uint32_t(To8(c.g)) << 8) | To8(c.b);
      for (int j = 0; j < scale; ++j)
        for (int i = 0; i < scale; ++i)
          *reinterpret_cast<uint32_t*>(d + (oy + y * scale + j) * stride + (ox + x * scale + i) * 4) = v;
    }
  cairo_surface_mark_dirty(s);
}

void Label(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10);
  cairo_set_source_rgb(cr, 0.85, 0.85, 0.8);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

}  // namespace

bool PreviewTomahawk(const std::string& game, const std::string& out, std::string* error) {
  auto trv2 = ReadWhole(fs::path(game) / "TRV2.DAT");
  auto trvi = ReadWhole(fs::path(game) / "TRVI.DAT");
  auto trvb = ReadWhole(fs::path(game) / "TRVB.DAT");
  if (!trv2 || trv2->size() != kTrv2DatBytes || !trvi ||
      trvi->size() != kSpriteBank1Bytes + kSpriteBank2Bytes || !trvb) {
    *error = "TRV2.DAT, TRVI.DAT or TRVB.DAT missing or of the wrong size";
    return false;
  }
  const uint8_t* bank1 = trvi->data();
  const uint8_t* bank2 = trvi->data() + kSpriteBank1Bytes;
  const uint8_t* images = trv2->data() + kTomahawkImagesAt;
  bool ok = true;
  Palette6 firstPalette{};
  Frame firstSky{};
  for (int k = 0; k < kLayoutCount; ++k) {
    const uint8_t mission = TomahawkLayoutMissions[k];
    const uint8_t backdrop = MissionTable[mission].params[7];
    const uint8_t reached = MissionTable[mission].params[0];
    const DataIndexRow& row = DataIndex[14 + backdrop];
    auto pic = DecodePcx(trvb->data() + row.offset, row.length, error);
    if (!pic) return false;
    Palette6 pal = pic->palette;
    if (backdrop == kNightBackdrop)
      for (int i = 0; i < 128; ++i)
        if (i != pal::kWhite) pal[i] = DimmedAtNight(pal[i]);
    if (k == 0) {
      firstPalette = pal;
      firstSky = pic->pixels;
    }
    const int cellW = 330, cellH = 216;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2 * cellW, 5 * cellH);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.16, 0.18, 0.22);
    cairo_paint(cr);
    for (int n = 1; n <= kScreens; ++n) {
      Frame frame = pic->pixels;
      const uint8_t* screen = trv2->data() + kLayoutsAt + kLayoutBytes * k + kScreenBytes * (n - 1);
      for (int i = 0; i < kObjects; ++i) {
        const uint8_t* e = screen + kGroundObjectBytes * i;
        const int kind = e[0], x = e[2] | (e[3] << 8), y = kStripTop + e[4];
        if (kind >= 1 && kind <= 24) Draw(bank1 + SpriteIndex1[kind], kSpriteBank1Bytes - SpriteIndex1[kind], x, y, frame);
        if (kind >= 101 && kind <= 159)
          Draw(bank2 + SpriteIndex2[kind - 100], kSpriteBank2Bytes - SpriteIndex2[kind - 100], x, y, frame);
      }
      if (n == 1) {
        Draw(trv2->data() + kLaunchSiteImageAt, kLaunchSiteImageSize, kLaunchSiteX,
             kStripTop + kLaunchSiteY, frame);
        // A missile in its three attitudes among a few shells, to judge
        // them against this sky.
        const uint8_t flak = backdrop == 2 || backdrop == 5 || backdrop == 6 ? 16 : 15;
        Draw(images + kImageLevelA, kImageLevelB - kImageLevelA, 140, 60, frame);
        Draw(images + kImageClimbing, kImageDiving - kImageClimbing, 170, 52, frame);
        Draw(images + kImageDiving, kImageSpark - kImageDiving, 200, 64, frame);
        for (int i = 0; i < 12; ++i) frame[(48 + (i * 7) % 30) * 320 + 130 + i * 9] = flak;
      }
      const int cx = ((n - 1) % 2) * cellW + 5, cy = ((n - 1) / 2) * cellH + 14;
      Blit(s, frame, pal, cx, cy);
      Label(cr, cx, cy - 3,
            "mission " + std::to_string(mission) + ", screen " + std::to_string(n) +
                (n <= reached ? "" : " (not flown)"));
    }
    const fs::path file = fs::path(out) / ("tomahawk_layout_" + std::to_string(mission) + ".png");
    ok = cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS && ok;
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
  // The images on the first mission's sky, at four times the size.
  const uint16_t at[9] = {kImageLevelA, kImageLevelB, kImageClimbing, kImageDiving, kImageSpark,
                          kImageExplosion1, kImageExplosion2, kImageExplosion3, kTomahawkImagesSize};
  Frame frame = firstSky;
  for (int i = 0; i < 5; ++i) Draw(images + at[i], at[i + 1] - at[i], 4 + 14 * i, 40, frame);
  for (int i = 5; i < 8; ++i) Draw(images + at[i], at[i + 1] - at[i], 4 + 50 * (i - 5), 60, frame);
  // Frames 2 and 3 over the ones before, as the mission shows them.
  for (int i = 5; i < 8; ++i) Draw(images + at[i], at[i + 1] - at[i], 160, 60, frame);
  for (int i = 5; i < 7; ++i) Draw(images + at[i], at[i + 1] - at[i], 210, 60, frame);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4 * 260, 4 * 60);
  Blit(s, frame, firstPalette, 0, 0, 260, 60, 0, 35, 4);
  const fs::path file = fs::path(out) / "tomahawk_images.png";
  ok = cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS && ok;
  cairo_surface_destroy(s);
  if (!ok) *error = "cannot write the Tomahawk sheets";
  return ok;
}
