/*
 * Reads the three data files, paints every layout screen onto its mission's backdrop and saves one
 * PNG sheet per layout, then a last sheet of the missile images enlarged. Ground objects and
 * images alike go through Draw into a 320 by 200 frame of palette indices, which PreviewSheet
 * turns into colour with that mission's palette. The first pass of the layout loop also leaves
 * behind the palette and sky that the last sheet is drawn with.
 */
#include "tomahawk_preview.h"

#include <cairo.h>

#include <array>
#include <filesystem>
#include <vector>

#include "graphics/images.h"
#include "data/sprite_tables.h"
#include "data/missions.h"
#include "missions/tomahawk/tomahawk_data.h"
#include "palette.h"
#include "pcx.h"
#include "preview_sheet.h"
#include "sprite.h"

namespace {

using namespace tomahawk;
namespace fs = std::filesystem;

using Frame = std::array<uint8_t, 64000>;

// A sprite that does not parse within available bytes is skipped, leaving the frame as it was.
void Draw(const uint8_t* sprite, size_t available, int x, int y, Frame& frame) {
  const ParsedSprite p = ParseSprite(sprite, available);
  if (p.ok) DrawParsedSprite(p, x, y, frame.data());
}

}  // namespace

bool PreviewTomahawk(const std::string& game, const std::string& out, std::string* error) {
  auto trv2 = ReadPreviewFile(fs::path(game) / kDataFile);
  auto trvi = ReadPreviewFile(fs::path(game) / "TRVI.DAT");
  auto trvb = ReadPreviewFile(fs::path(game) / "TRVB.DAT");
  // The fixed offsets used below for the sprite banks, images and layouts rely on these exact
  // sizes.
  if (!trv2 || trv2->size() != kTrv2DatBytes || !trvi ||
      trvi->size() != kSpriteBank1Bytes + kSpriteBank2Bytes || !trvb) {
    *error = std::string(kDataFile) + ", TRVI.DAT or TRVB.DAT missing or of the wrong size";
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
    // A copy, dimmed for the night backdrop in its first 128 entries except white.
    Palette6 pal = pic->palette;
    if (backdrop == kNightBackdrop)
      for (int i = 0; i < 128; ++i)
        if (i != pal::kWhite) pal[i] = DimmedAtNight(pal[i]);
    if (k == 0) {
      firstPalette = pal;
      firstSky = pic->pixels;
    }
    const int cellW = 330, cellH = 216;
    PreviewSheet sheet(2 * cellW, 5 * cellH);
    for (int n = 1; n <= kScreens; ++n) {
      // Each screen starts from a fresh copy of the backdrop, so nothing carries over from the one
      // before.
      Frame frame = pic->pixels;
      const uint8_t* screen = trv2->data() + kLayoutsAt + kLayoutBytes * k + kScreenBytes * (n - 1);
      for (int i = 0; i < kObjects; ++i) {
        const uint8_t* e = screen + kGroundObjectBytes * i;
        // x needs two bytes, low first: 300 is stored as 44 and 1. Kind 0, an unused entry, falls
        // in neither range below, and kind 105 is sprite 5 of bank 2. Later entries cover earlier
        // ones.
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
      // Two screens to a row: n = 4 gives column 1, row 1, so its frame starts at 335, 230.
      const int cx = ((n - 1) % 2) * cellW + 5, cy = ((n - 1) / 2) * cellH + 14;
      sheet.frame(cx, cy, frame.data(), 320, 200, pal, 1);
      sheet.label(cx, cy - 3,
                  "mission " + std::to_string(mission) + ", screen " + std::to_string(n) +
                (n <= reached ? "" : " (not flown)"));
    }
    const fs::path file = fs::path(out) / ("tomahawk_layout_" + std::to_string(mission) + ".png");
    // Saving comes before the && so that one failed sheet does not stop the later ones from being
    // written.
    ok = sheet.save(file) && ok;
  }
  // The images on the first mission's sky, at four times the size.
  const uint16_t at[9] = {kImageLevelA, kImageLevelB, kImageClimbing, kImageDiving, kImageSpark,
                          kImageExplosion1, kImageExplosion2, kImageExplosion3, kTomahawkImagesSize};
  // Eight image starts and the end of the block, so at[i + 1] - at[i] is the length of image i.
  Frame frame = firstSky;
  for (int i = 0; i < 5; ++i) Draw(images + at[i], at[i + 1] - at[i], 4 + 14 * i, 40, frame);
  for (int i = 5; i < 8; ++i) Draw(images + at[i], at[i + 1] - at[i], 4 + 50 * (i - 5), 60, frame);
  // Frames 2 and 3 over the ones before, as the mission shows them.
  for (int i = 5; i < 8; ++i) Draw(images + at[i], at[i + 1] - at[i], 160, 60, frame);
  // Stops one frame earlier than the stack at 160, so both stages can be compared.
  for (int i = 5; i < 7; ++i) Draw(images + at[i], at[i + 1] - at[i], 210, 60, frame);
  PreviewSheet sheet(4 * 260, 4 * 60);
  sheet.frame(0, 0, frame.data() + 35 * 320, 260, 60, firstPalette, 4);
  ok = sheet.save(fs::path(out) / "tomahawk_images.png") && ok;
  if (!ok) *error = "cannot write the Tomahawk sheets";
  return ok;
}
