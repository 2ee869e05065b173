// TRV2.DAT as the build wrote it: the missile's images inside the boxes the
// mission wipes, apart from the shells' colours, and eight layouts that
// keep the rules the mission counts on.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "data/sprite_tables.h"
#include "data/missions.h"
#include "missions/tomahawk/tomahawk_data.h"
#include "sprite.h"
#include "sprites_banks.h"
#include "tomahawk_layouts.h"

using namespace tomahawk;

namespace {

Bytes ReadTrv2() {
  std::ifstream in(std::string(TORVANE_GAME_DIR) + "/TRV2.DAT", std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct ImageCase {
  const char* name;
  uint16_t at, end;
  int maxX, maxY;  // the box it must stay inside, from its origin
};

struct Box {
  int kind, x1, y1, x2, y2;  // screen pixels, inclusive
};

Box BoxOf(const uint8_t* e) {
  const int kind = e[0], x = e[2] | (e[3] << 8), y = kStripTop + e[4];
  const ArtSize s = kind > 100 ? ScenerySize(kind - 100) : BuildingSize(kind);
  return {kind, x, y, x + s.width - 1, y + s.height - 1};
}

std::string LayoutName(const ::testing::TestParamInfo<int>& info) {
  return "Mission" + std::to_string(TomahawkLayoutMissions[info.param]);
}

}  // namespace

TEST(TomahawkData, TheMissilesImagesStayInsideWhatWipesThem) {
  const Bytes file = ReadTrv2();
  ASSERT_EQ(file.size(), kTrv2DatBytes);
  const ImageCase cases[] = {
      {"level flight 1", kImageLevelA, kImageLevelB, 9, 4},
      {"level flight 2", kImageLevelB, kImageClimbing, 9, 4},
      {"climbing", kImageClimbing, kImageDiving, 9, 4},
      {"diving", kImageDiving, kImageSpark, 9, 4},
      // At (3, 1) of the missile, inside its 10 x 5.
      {"spark", kImageSpark, kImageExplosion1, 6, 3},
      {"explosion 1", kImageExplosion1, kImageExplosion2, 255, 255},
      {"explosion 2", kImageExplosion2, kImageExplosion3, 255, 255},
      {"explosion 3", kImageExplosion3, kTomahawkImagesSize, 255, 255},
  };
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedSprite s = ParseSprite(file.data() + c.at, c.end - c.at);
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_GE(s.min_x, 0);
    EXPECT_GE(s.min_y, 0);
    EXPECT_LE(s.max_x, c.maxX);
    EXPECT_LE(s.max_y, c.maxY);
    // Shells are single pixels of 15 or 16: nothing of the missile is.
    for (const SpriteRun& r : s.runs)
      for (uint8_t p : r.pixels) EXPECT_TRUE(p != 15 && p != 16) << int(p);
  }
  const ParsedSprite site = ParseSprite(file.data() + kLaunchSiteImageAt, kLaunchSiteImageSize);
  ASSERT_TRUE(site.ok) << site.error;
  EXPECT_LE(site.max_x, LaunchSiteWidth() - 1);
  EXPECT_LE(kStripTop + kLaunchSiteY + site.max_y, 199);
  // The explosion's frames grow, each round the missile's middle.
  int lastArea = 0;
  for (uint16_t at : {kImageExplosion1, kImageExplosion2, kImageExplosion3}) {
    const ParsedSprite s = ParseSprite(file.data() + at, kTomahawkImagesSize - at);
    const int area = (s.max_x - s.min_x + 1) * (s.max_y - s.min_y + 1);
    EXPECT_GT(area, lastArea);
    lastArea = area;
    const int cx = (s.min_x + s.max_x) / 2 + kExplosionDx, cy = (s.min_y + s.max_y) / 2 + kExplosionDy;
    EXPECT_NEAR(cx, 5, 3);
    EXPECT_NEAR(cy, 2, 3);
  }
}

class TomahawkLayoutData : public ::testing::TestWithParam<int> {};

// Every screen: used entries first, known kinds only, one to ten guns, every
// object inside the strip and the screen, and nothing drawn over a target
// (on screen 1 the launch site is drawn last). The screens a mission flies
// hold targets, more of them and more guns as the campaign goes on.
TEST_P(TomahawkLayoutData, KeepsTheRulesOfTheScreens) {
  const int k = GetParam();
  const Bytes file = ReadTrv2();
  ASSERT_EQ(file.size(), kTrv2DatBytes);
  const uint8_t mission = TomahawkLayoutMissions[k];
  ASSERT_EQ(MissionTable[mission].missionType, TomahawkKind);
  const int flown = MissionTable[mission].params[0];
  int targetsFlown = 0;
  for (int s = 1; s <= kScreens; ++s) {
    SCOPED_TRACE("screen " + std::to_string(s));
    const uint8_t* screen = file.data() + kLayoutsAt + kLayoutBytes * k + kScreenBytes * (s - 1);
    int used = 0, guns = 0, targets = 0;
    bool ended = false;
    std::vector<Box> boxes;
    for (int i = 0; i < kObjects; ++i) {
      const uint8_t* e = screen + kGroundObjectBytes * i;
      if (e[0] == 0) {
        ended = true;
        continue;
      }
      ASSERT_FALSE(ended) << "entry " << i + 1 << " after an empty one";
      ++used;
      ASSERT_TRUE((e[0] >= 1 && e[0] <= 24) || (e[0] >= 101 && e[0] <= 159)) << int(e[0]);
      EXPECT_EQ(e[1], 100) << "everything starts intact";
      const Box b = BoxOf(e);
      EXPECT_GE(b.x1, s == 1 ? LaunchSiteWidth() : 0);
      EXPECT_LE(b.x2, 319);
      EXPECT_GE(b.y1, kStripTop);
      EXPECT_LE(b.y2, 199);
      EXPECT_GE(b.y2, 185) << "standing on the ground";
      guns += e[0] == kGunKind;
      targets += IsTargetKind(e[0]);
      boxes.push_back(b);
    }
    EXPECT_GE(guns, 1);
    EXPECT_LE(guns, kMaxGuns);
    if (s <= flown) targetsFlown += targets;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (!IsTargetKind(static_cast<uint8_t>(boxes[i].kind))) continue;
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& a = boxes[i];
        const Box& b = boxes[j];
        const bool overlap = a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
        EXPECT_FALSE(overlap) << "entry " << j + 1 << " (kind " << b.kind << ") over the target at "
                              << a.x1;
      }
    }
    // No two buildings on the same ground stand in each other either.
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& a = boxes[i];
        const Box& b = boxes[j];
        if (a.kind > 24 || b.kind > 24 || a.y2 != b.y2) continue;
        EXPECT_FALSE(a.x1 <= b.x2 && b.x1 <= a.x2) << "kinds " << a.kind << " and " << b.kind;
      }
    if (s <= flown) {
      EXPECT_GE(targets, 1) << "every flown screen is worth a missile";
    }
  }
  EXPECT_GE(targetsFlown, flown);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TomahawkLayoutData, ::testing::Range(0, kLayoutCount), LayoutName);

TEST(TomahawkData, LaterMissionsAreDefendedHarder) {
  const Bytes file = ReadTrv2();
  ASSERT_EQ(file.size(), kTrv2DatBytes);
  double last = 0;
  for (int k = 0; k < kLayoutCount; ++k) {
    const int flown = MissionTable[TomahawkLayoutMissions[k]].params[0];
    int guns = 0;
    for (int s = 0; s < flown; ++s)
      for (int i = 0; i < kObjects; ++i)
        guns += file[kLayoutsAt + kLayoutBytes * k + kScreenBytes * s + kGroundObjectBytes * i] == kGunKind;
    const double perScreen = double(guns) / flown;
    EXPECT_GE(perScreen, last) << "mission " << int(TomahawkLayoutMissions[k]);
    last = perScreen;
  }
}
