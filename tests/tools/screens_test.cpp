// The full-screen pictures of TRVS.DAT: that they are where the game's index
// says, and that every label, box, free area and map place is where the
// screens that draw on them expect it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "dataset.h"
#include "graphics/images.h"
#include "map_geo.h"
#include "map_projection.h"
#include "data/missions.h"
#include "palette.h"
#include "pcx.h"
#include "screen_map.h"

namespace {

const Bytes& Trvs() {
  static const Bytes file = MakeTrvsDat();
  return file;
}

// Screen n as the game reads it: its DataIndex row, decoded.
const Picture& ScreenPicture(int n) {
  static std::optional<Picture> cache[15];
  if (!cache[n]) {
    const DataIndexRow& row = DataIndex[n];
    std::string error;
    cache[n] = DecodePcx(Trvs().data() + row.offset, row.length, &error);
    if (!cache[n]) ADD_FAILURE() << "screen " << n << ": " << error;
  }
  return *cache[n];
}

int Luma(const Picture& p, uint8_t index) {
  const Rgb6& c = p.palette[index];
  return 3 * c.r + 6 * c.g + c.b;  // 0..630
}

struct Rect {
  int x1, y1, x2, y2;
  bool holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

}  // namespace

TEST(Screens, EveryEntryDecodesWhereTheIndexPutsItWithTheSharedColours) {
  ASSERT_EQ(Trvs().size(), 414716u);
  for (int n = 1; n <= 14; ++n) {
    SCOPED_TRACE("screen " + std::to_string(n));
    const DataIndexRow& row = DataIndex[n];
    ASSERT_LE(row.offset + row.length, Trvs().size());
    const Picture& p = ScreenPicture(n);
    for (int i = 0; i <= pal::kSharedLast; ++i)
      ASSERT_EQ(p.palette[i], SharedEntries()[i]) << "entry " << i;
  }
}

// Picture 14 is wiped in over picture 1 without a palette change.
TEST(Screens, TheTwoTitlePicturesShareOnePalette) {
  EXPECT_EQ(ScreenPicture(1).palette, ScreenPicture(14).palette);
  EXPECT_NE(ScreenPicture(1).pixels, ScreenPicture(14).pixels);
}

// The title cards carry one logo: its dark rim lies on the same pixels in
// the two title pictures and the credits.
TEST(Screens, TheTitleCardsShareOneLogo) {
  auto rim = [](int n) {
    const Picture& p = ScreenPicture(n);
    std::set<int> at;
    for (int y = 0; y < 130; ++y)
      for (int x = 0; x < 320; ++x)
        if (p.palette[p.at(x, y)] == Rgb6{4, 2, 8}) at.insert(y * 320 + x);
    return at;
  };
  const std::set<int> first = rim(1);
  EXPECT_GT(first.size(), 500u);
  EXPECT_EQ(rim(14), first);
  EXPECT_EQ(rim(2), first);
}

// The gold caption under the logo must read against open sky: no minaret,
// derrick or palm of the skyline may stand in the rows of its letters.
TEST(Screens, TitleCaptionsStandClearOfTheSkyline) {
  for (int n : {1, 14}) {
    SCOPED_TRACE("screen " + std::to_string(n));
    const Picture& p = ScreenPicture(n);
    auto indexOf = [&](Rgb6 c) {
      for (int i = 0; i < 256; ++i)
        if (p.palette[i] == c) return i;
      return -1;
    };
    const int caption = indexOf({63, 54, 30});
    const int silhouette = indexOf({1, 0, 2});
    ASSERT_GE(caption, 0);
    ASSERT_GE(silhouette, 0);
    int top = 200, bottom = -1, left = 320, right = -1;
    for (int y = 100; y < 150; ++y)
      for (int x = 0; x < 320; ++x)
        if (p.at(x, y) == caption) {
          top = std::min(top, y), bottom = std::max(bottom, y);
          left = std::min(left, x), right = std::max(right, x);
        }
    ASSERT_GE(bottom, 0) << "no caption found";
    // One row of margin around the letters and their shadow.
    for (int y = top - 1; y <= bottom + 2; ++y)
      for (int x = left - 1; x <= right + 2; ++x)
        ASSERT_NE(p.at(x, y), silhouette) << "skyline at (" << x << ", " << y << ")";
  }
}

TEST(Screens, MainMenuLabelsLieInTheirItemsRowsWithinThePointersReach) {
  const Picture& p = ScreenPicture(3);
  int count[7] = {};
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      uint8_t c = p.at(x, y);
      if (c < pal::kMenuLabelFirst || c > pal::kMenuLabelLast) continue;
      int k = c - 127;
      ++count[k - 1];
      ASSERT_GE(y, 44 + 14 * (k - 1)) << "item " << k << " at " << x << "," << y;
      ASSERT_LE(y, 44 + 14 * k - 1) << "item " << k << " at " << x << "," << y;
      ASSERT_GE(x, 70) << "item " << k;
      ASSERT_LE(x, 180) << "item " << k;
    }
  for (int k = 0; k < 7; ++k) EXPECT_GT(count[k], 60) << "item " << k + 1 << " has no label";
  // The menu relights the labels by their entries: a label must stand out
  // from what is around it in either light.
  uint8_t around = p.at(72, 45);
  EXPECT_GT(std::abs(Luma(p, 128) - Luma(p, around)), 120);
}

TEST(Screens, SettingsBoxesBarsAndGreyingSectionsAreWhereTheMenuLooks) {
  const Picture& p = ScreenPicture(7);
  const Rect greying[] = {{19, 51, 56, 80}, {94, 48, 189, 88}, {220, 51, 299, 155}};
  int live[3] = {};
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      if (p.at(x, y) != pal::kGreyable) continue;
      bool inside = false;
      for (int s = 0; s < 3; ++s)
        if (greying[s].holds(x, y)) inside = true, ++live[s];
      ASSERT_TRUE(inside) << "colour 50 outside the greying sections at " << x << "," << y;
    }
  for (int s = 0; s < 3; ++s) EXPECT_GT(live[s], 40) << "section " << s << " has no labels";

  // Each box the menu fills sits in a frame of one colour that is neither
  // of the box colours, so that lit and unlit boxes both read.
  const Rect boxes[] = {{20, 64, 26, 68},    {20, 75, 26, 79},    {107, 61, 113, 65},
                        {107, 72, 113, 76},  {107, 83, 113, 87},  {25, 132, 31, 136},
                        {25, 144, 31, 148},  {114, 132, 120, 136}, {114, 144, 120, 148}};
  for (const Rect& b : boxes) {
    SCOPED_TRACE("box at " + std::to_string(b.x1) + "," + std::to_string(b.y1));
    std::set<uint8_t> ring;
    for (int x = b.x1 - 1; x <= b.x2 + 1; ++x) ring.insert({p.at(x, b.y1 - 1), p.at(x, b.y2 + 1)});
    for (int y = b.y1; y <= b.y2; ++y) ring.insert({p.at(b.x1 - 1, y), p.at(b.x2 + 1, y)});
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_NE(*ring.begin(), pal::kSettingOn);
    EXPECT_NE(*ring.begin(), pal::kSettingOff);
  }
  // The rows between volume segments stay dark, so that sixteen segments
  // show however many are lit.
  for (int bar : {234, 278})
    for (int k = 0; k < 15; ++k)
      for (int x = bar; x <= bar + 6; ++x) {
        uint8_t gap = p.at(x, 150 - 4 * (k + 1));
        EXPECT_LT(Luma(p, gap), Luma(p, pal::kSettingOn) / 2) << "bar " << bar << " gap " << k;
      }
  // The leave button is drawn over the whole of its click area's width.
  std::set<uint8_t> button;
  for (int x = 121; x <= 193; ++x) button.insert(p.at(x, 178));
  EXPECT_GE(button.size(), 2u);
}

// Text the game writes in white with a dark shadow must read on every
// picture in the rows it uses.
TEST(Screens, TextAreasAreDarkEnoughForWhiteLettering) {
  struct Area {
    int screen;
    Rect rect;
  };
  const Area areas[] = {
      {8, {10, 10, 310, 168}},   // story and help lines
      {6, {8, 50, 312, 165}},    // Hall of Fame rows
      {6, {8, 176, 312, 195}},   // its legend
      {13, {64, 56, 256, 144}},  // war screen lines
      {4, {0, 167, 319, 199}},   // briefing title and panel
      {4, {224, 18, 319, 165}},  // briefing prompt and targets
  };
  for (const Area& a : areas)
    for (int y = a.rect.y1; y <= a.rect.y2; ++y)
      for (int x = a.rect.x1; x <= a.rect.x2; ++x) {
        const Picture& p = ScreenPicture(a.screen);
        ASSERT_LT(Luma(p, p.at(x, y)), 300)
            << "screen " << a.screen << " too light at " << x << "," << y;
      }
}

TEST(Screens, CreditsStripIsAPlainDarkBandUnderTheRevealedLines) {
  const Picture& p = ScreenPicture(2);
  std::set<uint8_t> strip;
  // The plate runs across the screen with the same margin at each end.
  for (int y = 189; y <= 198; ++y)
    for (int x = 6; x <= 313; ++x) strip.insert(p.at(x, y));
  EXPECT_LE(strip.size(), 2u);
  for (uint8_t c : strip) EXPECT_GT(Luma(p, pal::kCreditsText) - Luma(p, c), 300);
  for (int y = 189; y <= 198; ++y)
    for (int x : {0, 1, 2, 318, 319}) EXPECT_EQ(strip.count(p.at(x, y)), 0u) << x << "," << y;
}

TEST(Screens, PracticeQuadrantsEachHoldAPicture) {
  const Picture& p = ScreenPicture(5);
  const Rect quadrants[] = {
      {66, 63, 145, 112}, {174, 63, 253, 112}, {66, 137, 145, 186}, {174, 137, 253, 186}};
  for (const Rect& q : quadrants) {
    std::set<uint8_t> colours;
    for (int y = q.y1; y <= q.y2; ++y)
      for (int x = q.x1; x <= q.x2; ++x) colours.insert(p.at(x, y));
    EXPECT_GE(colours.size(), 8u) << "quadrant at " << q.x1 << "," << q.y1;
    // Framed: the ring just outside the click area is one colour.
    std::set<uint8_t> ring;
    for (int x = q.x1 - 1; x <= q.x2 + 1; ++x) ring.insert({p.at(x, q.y1 - 1), p.at(x, q.y2 + 1)});
    EXPECT_EQ(ring.size(), 1u);
  }
}

TEST(BriefingMap, TheGeneratorsPlacesAreTheGamesMissionTable) {
  for (int m = 1; m <= 40; ++m) {
    EXPECT_EQ(kMissionPlaces[m].mapX, MissionTable[m].mapX) << "mission " << m;
    EXPECT_EQ(kMissionPlaces[m].mapY, MissionTable[m].mapY) << "mission " << m;
  }
}

TEST(BriefingMap, EveryMissionLiesOnLandAtItsTown) {
  const Picture& p = ScreenPicture(4);
  for (int m = 1; m <= 40; ++m) {
    const MissionPlace& place = kMissionPlaces[m];
    SCOPED_TRACE("mission " + std::to_string(m));
    EXPECT_FALSE(IsMapSea(p.at(place.mapX, place.mapY)));
    if (!place.known) continue;
    MapXY town = ProjectToMap(place.lon, place.lat);
    EXPECT_LT(std::hypot(town.x - place.mapX, town.y - place.mapY), 2.0);
  }
}

// The projection must stay a map: the warp may bend but not fold, and the
// sea must be where the sea is. The mission table puts Riyadh, Al Kharj and
// Dharan on one row, so the far south is flattened: there a pixel of
// give is allowed.
TEST(BriefingMap, GeographyStaysInPlace) {
  const Picture& p = ScreenPicture(4);
  struct Spot {
    double lon, lat;
    bool sea;
  };
  const Spot spots[] = {{33.0, 33.5, true},  {49.6, 27.8, true},  {35.5, 27.0, true},
                        {44.0, 33.0, false}, {43.0, 27.0, false}, {37.0, 31.0, false},
                        {30.5, 26.0, false}};
  for (const Spot& s : spots) {
    MapXY q = ProjectToMap(s.lon, s.lat);
    EXPECT_EQ(IsMapSea(p.at(static_cast<int>(q.x), static_cast<int>(q.y))), s.sea)
        << s.lon << " E " << s.lat << " N";
  }
  for (double lat = 24; lat <= 38; lat += 0.5)
    for (double lon = 30; lon <= 50; lon += 0.5) {
      MapXY a = ProjectToMap(lon, lat), east = ProjectToMap(lon + 0.5, lat),
            north = ProjectToMap(lon, lat + 0.5);
      ASSERT_GT(east.x, a.x) << lon << " " << lat;
      ASSERT_LT(north.y, a.y + (lat < 26.5 ? 1.0 : 0.0)) << lon << " " << lat;
    }
}
