// Sheets of the Combat mission's art, read back from TRV4.DAT, TRVB.DAT and
// the font of TRV.DAT the way the mission puts them on the screen: each
// battlefield with its openings shut and with snipers up in all of them,
// every sniper image of every layout in order, the lanes' frames, the
// cover and the weapon icons.
#include "combat_preview.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>

#include "graphics/images.h"
#include "data/sprite_tables.h"
#include "missions/combat/combat_data.h"
#include "palette.h"
#include "pcx.h"
#include "preview_sheet.h"
#include "sprite.h"

namespace fs = std::filesystem;
using namespace combat;

namespace {

struct Data {
  Bytes trv4, font;
  Picture backdrop[13];
};

// PutScreenBlock: rows of width bytes, the right edge cut at column 319.
void PutBlock(uint8_t* frame, int x, int y, const uint8_t* block) {
  int w = (block[0] | block[1] << 8) + 1, h = (block[2] | block[3] << 8) + 1;
  int n = x + w > 319 ? 320 - x : w;
  for (int r = 0; r < h; ++r)
    if (y + r >= 0 && y + r < 200) std::copy(block + 4 + r * w, block + 4 + r * w + n, frame + (y + r) * 320 + x);
}

void Sprite(uint8_t* frame, const Bytes& file, size_t at, size_t end, int x, int y) {
  ParsedSprite s = ParseSprite(file.data() + at, end - at);
  if (s.ok) DrawParsedSprite(s, x, y, frame);
}

void Text(uint8_t* frame, const Bytes& font, int x, int y, const std::string& text) {
  for (unsigned char ch : text) {
    size_t off = font[ch * 2] | (font[ch * 2 + 1] << 8);
    if (off == 0 || off >= font.size()) {
      x += 5;
      continue;
    }
    ParsedSprite g = ParseSprite(font.data() + off, font.size() - off);
    if (g.ok) DrawParsedSprite(g, x, y, frame);
    x += g.ok ? g.width : 5;
  }
}

size_t TroopEnd(int lane, int f) {
  return f + 1 < kTroopFrames ? TroopSpriteOffsets[lane][f + 1] : kTroopSpritesSize[lane];
}
const uint32_t kLaneAt[4] = {0, kNearTroopSpritesAt, kMidTroopSpritesAt, kFarTroopSpritesAt};

// The mission's screen for a layout: snipers up (or not), men and cover in
// the strip, the status line.
std::vector<uint8_t> Scene(const Data& d, int layout, bool up) {
  const Picture& bd = d.backdrop[layout + 8];
  std::vector<uint8_t> f(bd.pixels.begin(), bd.pixels.end());
  const LayoutRecord& l = Layouts[layout];
  const uint8_t* images = d.trv4.data() + kTargetImagesAt[layout];
  for (int t = 0; t < l.targetCount; ++t) {
    const TargetPlace& p = l.targets[t];
    uint16_t at = p.hiddenImage;
    if (up) {
      int q = p.kind == TargetWindow ? t % 2 : p.kind == TargetDoorway ? 2 : 3;
      int last = 0;
      for (int i = 0; i < kSequenceSteps; ++i)
        if (LayoutSequences[layout][q][i]) last = i;
      at = LayoutSequences[layout][q][(t * 3 + 4) % (last + 1)];
    }
    PutBlock(f.data(), p.x, p.y, images + at);
  }
  if (!up) return f;
  const Bytes& v = d.trv4;
  // A body left by an earlier man, then the lanes far to near with cover.
  Sprite(f.data(), v, kLaneAt[1] + TroopSpriteOffsets[1][23], kLaneAt[1] + TroopEnd(1, 23), 150, kBodyY);
  Sprite(f.data(), v, kLaneAt[3] + TroopSpriteOffsets[3][3], kLaneAt[3] + TroopEnd(3, 3), 222, kLaneY[3]);
  int kind = 2 + (layout + 1) % 4;
  Sprite(f.data(), v, kMidCoverSprite[kind], kind < 5 ? kMidCoverSprite[kind + 1] : kCoverSpritesRead, 200,
         kMidCoverY[kind]);
  Sprite(f.data(), v, kLaneAt[2] + TroopSpriteOffsets[2][layout * 3], kLaneAt[2] + TroopEnd(2, layout * 3), 90,
         kLaneY[2]);
  Sprite(f.data(), v, kFrontCoverSprite, kMidCoverSprite[2], 20, kFrontCoverY);
  Sprite(f.data(), v, kLaneAt[1] + TroopSpriteOffsets[1][layout], kLaneAt[1] + TroopEnd(1, layout), 240, kLaneY[1]);
  const WeaponRecord& w = Weapons[layout - 1];
  size_t iconEnd = layout < 4 ? Weapons[layout].iconSprite : kWeaponSpritesRead;
  Sprite(f.data(), v, kWeaponSpritesAt + w.iconSprite, kWeaponSpritesAt + iconEnd, w.iconX, kWeaponIconY);
  Text(f.data(), d.font, 205, 177, "Weapon:");
  Text(f.data(), d.font, 260, 177, w.name);
  Text(f.data(), d.font, 180, 188, "Men Across:");
  Text(f.data(), d.font, 260, 188, "7");
  return f;
}

}  // namespace

bool PreviewCombat(const std::string& game, const std::string& out, std::string* error) {
  Data d;
  auto trv4 = ReadPreviewFile(fs::path(game) / kDataFile);
  auto trvb = ReadPreviewFile(fs::path(game) / "TRVB.DAT");
  auto trv = ReadPreviewFile(fs::path(game) / "TRV.DAT");
  if (!trv4 || trv4->size() != kTrv4DatBytes || !trvb || !trv || trv->size() < kFontAt + kFontBlockBytes) {
    *error = std::string(kDataFile) + ", TRVB.DAT or TRV.DAT missing or of the wrong size";
    return false;
  }
  d.trv4 = *trv4;
  d.font.assign(trv->begin() + kFontAt, trv->begin() + kFontAt + kFontBlockBytes);
  for (int n = 9; n <= 12; ++n) {
    const DataIndexRow& r = DataIndex[14 + n];
    if (size_t(r.offset) + r.length > trvb->size()) return *error = "TRVB.DAT is short", false;
    auto p = DecodePcx(trvb->data() + r.offset, r.length, error);
    if (!p) return false;
    d.backdrop[n] = *p;
  }
  bool ok = true;
  // Each battlefield shut and with its snipers up, at 1x, and each up one
  // alone at twice the size.
  {
    PreviewSheet sheet(660, 830);
    for (int layout = 1; layout <= 4; ++layout) {
      const Palette6& pal = d.backdrop[layout + 8].palette;
      for (int up = 0; up < 2; ++up) {
        std::vector<uint8_t> f = Scene(d, layout, up);
        sheet.frame(up * 330 + 5, (layout - 1) * 206 + 5, f.data(), 320, 200, pal, 1);
        if (up) {
          PreviewSheet one(640, 400);
          one.frame(0, 0, f.data(), 320, 200, pal, 2);
          ok &= one.save(fs::path(out) / ("combat_layout_" + std::to_string(layout) + ".png"));
        }
      }
    }
    ok &= sheet.save(fs::path(out) / "combat_layouts.png");
  }
  // Every image of every layout, in file order, at four times the size.
  {
    PreviewSheet sheet(1400, 4 * 190);
    for (int layout = 1; layout <= 4; ++layout) {
      const LayoutRecord& l = Layouts[layout];
      const Palette6& pal = d.backdrop[layout + 8].palette;
      int x = 4, y = (layout - 1) * 190 + 4;
      for (int k = 1; k <= 3; ++k) {
        const TargetShape& s = l.shape[k];
        for (int i = 0; i < s.images; ++i) {
          const uint8_t* b = d.trv4.data() + kTargetImagesAt[layout] + s.firstImage + i * s.stride;
          int w = (b[0] | b[1] << 8) + 1, h = (b[2] | b[3] << 8) + 1;
          int scale = w > 30 ? 3 : 4;
          if (x + w * scale > 1396) x = 4, y += 100;
          for (int j = 0; j < h; ++j)
            for (int q = 0; q < w; ++q) sheet.put(x + q * scale, y + j * scale, pal[b[4 + j * w + q]], scale);
          x += w * scale + 6;
        }
      }
    }
    ok &= sheet.save(fs::path(out) / "combat_targets.png");
  }
  // The lanes, frames 0..23 in order, twelve to a row, each on the strip
  // of backdrop 9; then the cover in the strip and the four icons on the
  // status line, all at twice the size.
  {
    const Picture& bd = d.backdrop[9];
    const int scale = 2, cellW = 76 * scale, cellH = 60 * scale + 4;
    const int coverY = 6 * cellH + 8, iconY = coverY + 60 * scale + 8;
    PreviewSheet sheet(12 * cellW + 8, iconY + 4 * 24 * scale + 8);
    for (int lane = 1; lane <= 3; ++lane)
      for (int f = 0; f < kTroopFrames; ++f) {
        std::vector<uint8_t> frame(bd.pixels.begin(), bd.pixels.end());
        Sprite(frame.data(), d.trv4, kLaneAt[lane] + TroopSpriteOffsets[lane][f],
               kLaneAt[lane] + TroopEnd(lane, f), 4, kLaneY[lane]);
        int cx = 4 + (f % 12) * cellW, cy = 4 + ((lane - 1) * 2 + f / 12) * cellH;
        sheet.frame(cx, cy, frame.data() + kFieldTop * 320, 74, 60, bd.palette, scale);
      }
    std::vector<uint8_t> strip(bd.pixels.begin(), bd.pixels.end());
    Sprite(strip.data(), d.trv4, kFrontCoverSprite, kMidCoverSprite[2], 10, kFrontCoverY);
    for (int k = 2; k <= 5; ++k)
      Sprite(strip.data(), d.trv4, kMidCoverSprite[k], k < 5 ? kMidCoverSprite[k + 1] : kCoverSpritesRead,
             70 + (k - 2) * 62, kMidCoverY[k]);
    sheet.frame(4, coverY, strip.data() + kFieldTop * 320, 320, 60, bd.palette, scale);
    for (int w = 0; w < 4; ++w) {
      std::vector<uint8_t> line(bd.pixels.begin(), bd.pixels.end());
      size_t end = w < 3 ? Weapons[w + 1].iconSprite : kWeaponSpritesRead;
      Sprite(line.data(), d.trv4, kWeaponSpritesAt + Weapons[w].iconSprite, kWeaponSpritesAt + end,
             Weapons[w].iconX, kWeaponIconY);
      Text(line.data(), d.font, 205, 177, "Weapon:");
      Text(line.data(), d.font, 260, 177, Weapons[w].name);
      sheet.frame(4, iconY + w * 24 * scale, line.data() + kStatusTop * 320, 320, 24, bd.palette, scale);
    }
    ok &= sheet.save(fs::path(out) / "combat_troops.png");
  }
  if (!ok) *error = "cannot write the Combat sheets";
  return ok;
}
