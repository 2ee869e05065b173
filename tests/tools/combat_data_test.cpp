// TRV4.DAT and backdrops 9..12 read back from the data set the build wrote:
// every sprite and sniper image where the mission reads it, the snipers
// sitting in their openings without a seam and where the hit boxes are,
// blood only in the two entries bloodless mode recolours, and the white
// gun sight clear against everything it can pass over.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/images.h"
#include "missions/combat/combat_data.h"
#include "palette.h"
#include "pcx.h"
#include "sprite.h"

using namespace combat;

namespace {

Bytes ReadDataFile(const char* name) {
  std::ifstream in(std::string(TORVANE_GAME_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

const Bytes& Trv4() {
  static const Bytes file = ReadDataFile("TRV4.DAT");
  return file;
}

const Picture& Backdrop(int n) {
  static std::vector<Picture> cache = [] {
    Bytes file = ReadDataFile("TRVB.DAT");
    std::vector<Picture> v(13);
    for (int k = 9; k <= 12; ++k) {
      const DataIndexRow& r = DataIndex[14 + k];
      if (r.offset + r.length > file.size()) continue;
      auto p = DecodePcx(file.data() + r.offset, r.length);
      if (p) v[k] = *p;
    }
    return v;
  }();
  return cache[n];
}

int Luma(const Rgb6& c) { return 3 * c.r + 6 * c.g + c.b; }  // 0..630
// How far the sight's white must stand above anything under it.
constexpr int kSightContrast = 170;

// A red that reads as blood: strong red, little green or blue.
bool BloodRed(const Rgb6& c) { return c.r >= 20 && c.g * 3 < c.r && c.b * 3 < c.r; }
bool IsBlood(int v) { return v == kBloodDark || v == kBloodLight; }

// --- Sprites: the covers, the men and the icons ---------------------------

struct SpriteSlot {
  std::string name;
  uint32_t at, end;  // in the file
  int x, y;          // where the mission draws it (x of a man: on screen)
  bool bleeds;       // blood belongs in it
};

std::vector<SpriteSlot> SpriteSlots() {
  std::vector<SpriteSlot> v;
  v.push_back({"front cover", kCoverSpritesAt + kFrontCoverSprite, kCoverSpritesAt + kMidCoverSprite[2],
               255, kFrontCoverY, false});
  for (int k = 2; k <= 5; ++k)
    v.push_back({"middle cover " + std::to_string(k), kCoverSpritesAt + kMidCoverSprite[k],
                 kCoverSpritesAt + (k < 5 ? kMidCoverSprite[k + 1] : kCoverSpritesRead), 255, kMidCoverY[k],
                 false});
  const uint32_t laneAt[4] = {0, kNearTroopSpritesAt, kMidTroopSpritesAt, kFarTroopSpritesAt};
  for (int lane = 1; lane <= 3; ++lane)
    for (int f = 0; f < kTroopFrames; ++f) {
      uint32_t end = f + 1 < kTroopFrames ? TroopSpriteOffsets[lane][f + 1] : kTroopSpritesSize[lane];
      v.push_back({"lane " + std::to_string(lane) + " frame " + std::to_string(f),
                   laneAt[lane] + TroopSpriteOffsets[lane][f], laneAt[lane] + end, 100,
                   f == 23 ? kBodyY : kLaneY[lane], f >= 20});
    }
  for (int w = 0; w < 4; ++w)
    v.push_back({std::string(Weapons[w].name) + " icon", kWeaponSpritesAt + Weapons[w].iconSprite,
                 kWeaponSpritesAt + (w < 3 ? Weapons[w + 1].iconSprite : kWeaponSpritesRead), Weapons[w].iconX,
                 kWeaponIconY, false});
  return v;
}

ParsedSprite Parse(const SpriteSlot& s) { return ParseSprite(Trv4().data() + s.at, s.end - s.at); }

// --- Sniper images --------------------------------------------------------

struct Image {
  int w, h;
  const uint8_t* px;
};
Image ImageAt(int layout, uint16_t offset) {
  const uint8_t* b = Trv4().data() + kTargetImagesAt[layout] + offset;
  return {(b[0] | b[1] << 8) + 1, (b[2] | b[3] << 8) + 1, b + 4};
}

int SequenceOf(const TargetPlace& t, int which = 0) {
  return t.kind == TargetWindow ? which : t.kind == TargetDoorway ? 2 : 3;
}
int LastStep(int layout, int q) {
  int last = 0;
  for (int i = 0; i < kSequenceSteps; ++i)
    if (LayoutSequences[layout][q][i]) last = i;
  return last;
}

// Pixels of an image that differ from the hidden one: the sniper.
std::vector<std::pair<int, int>> Changed(int layout, const TargetPlace& t, uint16_t offset) {
  Image im = ImageAt(layout, offset), hid = ImageAt(layout, t.hiddenImage);
  std::vector<std::pair<int, int>> v;
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x)
      if (im.px[y * im.w + x] != hid.px[y * im.w + x]) v.push_back({x, y});
  return v;
}

}  // namespace

TEST(CombatData, FileHasItsSizeAndBackdropsDecode) {
  ASSERT_EQ(Trv4().size(), kTrv4DatBytes);
  for (int n = 9; n <= 12; ++n) {
    // Every backdrop shares the palette plan's entries.
    for (int i = 0; i <= pal::kSharedLast; ++i) ASSERT_EQ(Backdrop(n).palette[i], SharedEntries()[i]) << n;
  }
}

TEST(CombatData, EverySpriteParsesInItsSlotAndStaysWhereItIsDrawn) {
  for (const SpriteSlot& s : SpriteSlots()) {
    SCOPED_TRACE(s.name);
    ParsedSprite p = Parse(s);
    ASSERT_TRUE(p.ok) << p.error;
    std::vector<uint8_t> frame(64000, 0);
    EXPECT_EQ(DrawParsedSprite(p, s.x, s.y, frame.data()), 0) << "off the screen";
    // Men and cover stay in the battlefield strip; icons on the status line,
    // left of "Men Across:" at x 180.
    if (s.name.find("icon") != std::string::npos) {
      EXPECT_GE(s.y + p.min_y, kStatusTop);
      EXPECT_LT(s.x + p.max_x, 180);
    } else {
      EXPECT_GE(s.y + p.min_y, kFieldTop);
      EXPECT_LT(s.y + p.max_y, kStatusTop);
    }
    for (const SpriteRun& r : p.runs)
      for (uint8_t v : r.pixels) ASSERT_LE(v, pal::kSharedLast) << "own entry of one backdrop";
  }
}

TEST(CombatData, LanesShrinkWithDistanceAndTheirMenKeepToTheirGround) {
  int lastHeight = 1000;
  for (int lane = 1; lane <= 3; ++lane) {
    SCOPED_TRACE("lane " + std::to_string(lane));
    std::vector<SpriteSlot> slots = SpriteSlots();
    auto frame = [&](int f) {
      for (const SpriteSlot& s : slots)
        if (s.name == "lane " + std::to_string(lane) + " frame " + std::to_string(f)) return Parse(s);
      return ParsedSprite{};
    };
    ParsedSprite run = frame(0);
    int height = run.max_y - run.min_y;
    EXPECT_LT(height, lastHeight);
    lastHeight = height;
    // Running and pausing, his feet stay on the lane's ground row, a pixel
    // of stride aside; the body lies no lower than a standing man.
    for (int f = 0; f < 20; ++f) EXPECT_NEAR(frame(f).max_y, run.max_y, 1) << "frame " << f;
    EXPECT_LE(frame(23).max_y + kBodyY, run.max_y + kLaneY[lane] + 2);
    // The body lies flat: wider than high.
    ParsedSprite body = frame(23);
    EXPECT_GT(body.max_x - body.min_x, 2 * (body.max_y - body.min_y));
  }
}

TEST(CombatData, EveryTargetImageHasItsLayoutsSizeAndSitsWithoutASeam) {
  for (int layout = 1; layout <= 4; ++layout) {
    const LayoutRecord& l = Layouts[layout];
    const Picture& bd = Backdrop(layout + 8);
    for (int t = 0; t < l.targetCount; ++t) {
      const TargetPlace& p = l.targets[t];
      const TargetShape& s = l.shape[p.kind];
      SCOPED_TRACE("layout " + std::to_string(layout) + " target " + std::to_string(t + 1));
      for (int k = 0; k < s.images; ++k) {
        Image im = ImageAt(layout, uint16_t(s.firstImage + k * s.stride));
        ASSERT_EQ(im.w, s.width);
        ASSERT_EQ(im.h, s.height);
        // The hidden image is the backdrop; every other keeps the backdrop
        // on its outer ring, so putting it up or back shows no edge.
        for (int y = 0; y < im.h; ++y)
          for (int x = 0; x < im.w; ++x) {
            bool ring = x == 0 || y == 0 || x == im.w - 1 || y == im.h - 1;
            if (k == 0 || ring) {
              ASSERT_EQ(im.px[y * im.w + x], bd.at(p.x + x, p.y + y))
                  << "image " << k << " at " << x << "," << y;
            }
          }
      }
    }
  }
}

// A sniper who is up shows where a shot counts: every step's image but the
// hidden one changes pixels inside the hit box; in layout 4 inside the part
// of the window the hit test follows at that step.
TEST(CombatData, SnipersShowInsideTheirHitBoxesAtEveryStep) {
  for (int layout = 1; layout <= 4; ++layout) {
    const LayoutRecord& l = Layouts[layout];
    for (int t = 0; t < l.targetCount; ++t) {
      const TargetPlace& p = l.targets[t];
      for (int which = 0; which < (p.kind == TargetWindow ? 2 : 1); ++which) {
        int q = SequenceOf(p, which), last = LastStep(layout, q);
        for (int step = 0; step <= last; ++step) {
          uint16_t at = LayoutSequences[layout][q][step];
          SCOPED_TRACE("layout " + std::to_string(layout) + " target " + std::to_string(t + 1) + " sequence " +
                       std::to_string(q + 1) + " step " + std::to_string(step));
          if (at == p.hiddenImage) continue;  // the foxhole starts hidden
          int lo = p.boxX1, hi = p.boxX2;
          if (layout == 4 && step != last) {
            Span sp = MovingWindowSpan(uint8_t(step), p.boxX1, p.boxX2);
            lo = sp.lo, hi = sp.hi;
          }
          int inside = 0, sumX = 0;
          auto changed = Changed(layout, p, at);
          for (auto [x, y] : changed)
            if (x > lo && x < hi && y > p.boxY1 && y < p.boxY2) ++inside, sumX += x;
          EXPECT_GE(inside, 6) << "no sniper where the shot counts";
          if (layout == 4 && step != last && inside > 0) {
            int mid = sumX / inside;
            EXPECT_TRUE(mid > lo && mid < hi) << "he stands at " << mid;
          }
        }
      }
    }
  }
}

TEST(CombatData, BloodIsDrawnOnlyInTheTwoBloodEntries) {
  // The men and the cover, in the shared entries of every backdrop.
  const Palette6& shared = Backdrop(9).palette;
  for (const SpriteSlot& s : SpriteSlots()) {
    SCOPED_TRACE(s.name);
    ParsedSprite p = Parse(s);
    ASSERT_TRUE(p.ok);
    int blood = 0;
    for (const SpriteRun& r : p.runs)
      for (uint8_t v : r.pixels) {
        blood += IsBlood(v);
        if (!IsBlood(v)) {
          EXPECT_FALSE(BloodRed(shared[v])) << "entry " << int(v) << " looks like blood";
        }
      }
    if (!s.bleeds) {
      EXPECT_EQ(blood, 0);
    }
  }
  for (int f : {20, 23})
    for (const SpriteSlot& s : SpriteSlots())
      if (s.name.size() > 6 && s.name.substr(s.name.size() - 3) == " " + std::to_string(f)) {
        int blood = 0;
        for (const SpriteRun& r : Parse(s).runs)
          for (uint8_t v : r.pixels) blood += IsBlood(v);
        EXPECT_GT(blood, 0) << s.name << ": a shot man bleeds";
      }
  // The snipers: blood in the hit image only, and nothing else red.
  for (int layout = 1; layout <= 4; ++layout) {
    const LayoutRecord& l = Layouts[layout];
    const Picture& bd = Backdrop(layout + 8);
    for (uint8_t v : bd.pixels) ASSERT_FALSE(IsBlood(v)) << "backdrop " << layout + 8;
    for (int kind = 1; kind <= 3; ++kind) {
      const TargetShape& s = l.shape[kind];
      if (s.images == 0) continue;
      int q = kind == TargetWindow ? 0 : kind == TargetDoorway ? 2 : 3;
      uint16_t hit = LayoutSequences[layout][q][LastStep(layout, q)];
      for (int k = 1; k < s.images; ++k) {
        uint16_t at = uint16_t(s.firstImage + k * s.stride);
        Image im = ImageAt(layout, at);
        int blood = 0;
        for (int i = 0; i < im.w * im.h; ++i) {
          blood += IsBlood(im.px[i]);
          if (!IsBlood(im.px[i]) && im.px[i] <= pal::kSharedLast) {
            EXPECT_FALSE(BloodRed(bd.palette[im.px[i]])) << "layout " << layout << " image at " << at;
          }
        }
        if (at == hit) {
          EXPECT_GT(blood, 0) << "layout " << layout << ": the hit sniper bleeds";
        } else {
          EXPECT_EQ(blood, 0) << "layout " << layout << " image at " << at;
        }
      }
    }
  }
}

// The sight is white and goes anywhere in x 0..319, y 0..116 (its lowest
// pixel): the backdrop there, and every sniper image, stays well darker.
TEST(CombatData, TheWhiteSightStandsOutOverEverythingItCanReach) {
  for (int layout = 1; layout <= 4; ++layout) {
    const Picture& bd = Backdrop(layout + 8);
    const int white = Luma(bd.palette[pal::kWhite]);
    for (int y = 0; y <= 117; ++y)
      for (int x = 0; x < 320; ++x)
        ASSERT_GE(white - Luma(bd.palette[bd.at(x, y)]), kSightContrast)
            << "backdrop " << layout + 8 << " at " << x << "," << y;
    const LayoutRecord& l = Layouts[layout];
    for (int kind = 1; kind <= 3; ++kind) {
      const TargetShape& s = l.shape[kind];
      for (int k = 0; k < s.images; ++k) {
        Image im = ImageAt(layout, uint16_t(s.firstImage + k * s.stride));
        for (int i = 0; i < im.w * im.h; ++i)
          ASSERT_GE(white - Luma(bd.palette[im.px[i]]), kSightContrast)
              << "layout " << layout << " kind " << kind << " image " << k;
      }
    }
  }
}

TEST(CombatData, TheStatusLineIsTheMenAcrossColourWithWhiteTextReadableOnIt) {
  const Rgb6 status = Backdrop(9).palette[kStatusColour];
  for (int n = 9; n <= 12; ++n) {
    const Picture& bd = Backdrop(n);
    EXPECT_EQ(bd.palette[kStatusColour], status) << "backdrop " << n;
    for (int i = kStatusTop * 320; i < 64000; ++i) ASSERT_EQ(bd.pixels[i], kStatusColour) << "backdrop " << n;
    // Nothing above the status line uses its colour, so the men-across box
    // is the only place it shows.
    for (int i = 0; i < kStatusTop * 320; ++i) ASSERT_NE(bd.pixels[i], kStatusColour) << "backdrop " << n;
  }
  EXPECT_GE(Luma(Backdrop(9).palette[pal::kWhite]) - Luma(status), 250);
  EXPECT_GE(Luma(status) - Luma(Backdrop(9).palette[pal::kFontShadow]), 120);
}
