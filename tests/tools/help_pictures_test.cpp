// The help tutorial's mission pictures, read back from TRVS.DAT as the
// build wrote it: under the tip of every arrow lies the thing its page
// talks about, and the rows of text have a quiet ground to be read on.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "combat_art.h"
#include "data/data_index.h"
#include "data/sprite_tables.h"
#include "help_targets.h"
#include "missions/tank/tank.h"
#include "missions/tank/tank_data.h"
#include "palette.h"
#include "pcx.h"
#include "screen_help.h"
#include "sprite.h"
#include "support/case_names.h"

void PrintTo(const HelpThing& t, std::ostream* os) {
  *os << "page " << int(t.page) << " arrow " << t.arrow + 1 << ": " << t.name;
}

namespace {

const Bytes& DataFile(const std::string& name) {
  static std::vector<std::pair<std::string, Bytes>> cache;
  for (auto& [n, b] : cache)
    if (n == name) return b;
  std::ifstream in(std::string(TORVANE_GAME_DIR) + "/" + name, std::ios::binary);
  cache.emplace_back(name, Bytes(std::istreambuf_iterator<char>(in), {}));
  return cache.back().second;
}

const Picture& HelpPicture(int number) {
  static std::vector<std::pair<int, Picture>> cache;
  for (auto& [n, p] : cache)
    if (n == number) return p;
  const DataIndexRow& row = DataIndex[number];
  std::string error;
  auto pic = DecodePcx(DataFile("TRVS.DAT").data() + row.offset, row.length, &error);
  EXPECT_TRUE(pic.has_value()) << "picture " << number << ": " << error;
  cache.emplace_back(number, pic.value_or(Picture{}));
  return cache.back().second;
}

// A frame of "nothing drawn" (-1) with an image's pixels in it.
using Frame = std::vector<int>;

Frame ArrowFrame(uint8_t type, int x, int y) {
  Frame f(64000, -1);
  const Bytes& trv = DataFile("TRV.DAT");
  const uint32_t at = kIconSheetAt + kHelpArrowAt[type];
  ParsedSprite s = ParseSprite(trv.data() + at, trv.size() - at);
  EXPECT_TRUE(s.ok) << s.error;
  std::vector<uint8_t> drawn(64000, 0), marks(64000, 0);
  DrawParsedSprite(s, x, y, drawn.data(), type == 5);
  for (auto& r : s.runs)
    for (auto& p : r.pixels) p = 1;
  DrawParsedSprite(s, x, y, marks.data(), type == 5);
  for (int i = 0; i < 64000; ++i)
    if (marks[i]) f[i] = drawn[i];
  return f;
}

// The thing's own pixels as the picture should show them: what it drew
// where it is solid, -1 elsewhere (a sniper's opening counts, the wall
// around it does not).
Frame ThingFrame(const HelpThing& t) {
  Frame f(64000, -1);
  auto put = [&](int x, int y, int v) {
    if (x >= 0 && y >= 0 && x < 320 && y < 200) f[y * 320 + x] = v;
  };
  switch (t.kind) {
    case HK::Sprite: {
      const Bytes& file = DataFile(t.file);
      ParsedSprite s = ParseSprite(file.data() + t.at, file.size() - t.at);
      EXPECT_TRUE(s.ok) << s.error;
      EXPECT_EQ(s.max_x + 1, t.w) << "the row's width is the sprite's";
      EXPECT_EQ(s.max_y + 1, t.h) << "the row's height is the sprite's";
      for (const SpriteRun& r : s.runs)
        for (size_t k = 0; k < r.pixels.size(); ++k) {
          const int cx = r.dx + int(k);
          const bool inPart = t.partW == 0 || (cx >= t.partX && cx < t.partX + t.partW &&
                                               r.dy >= t.partY && r.dy < t.partY + t.partH);
          if (inPart) put(t.x + cx, t.y + r.dy, r.pixels[k]);
        }
      break;
    }
    case HK::Block: {
      const Bytes& file = DataFile(t.file);
      const int w = file[t.at] + file[t.at + 1] * 256 + 1, h = file[t.at + 2] + file[t.at + 3] * 256 + 1;
      EXPECT_EQ(w, t.w);
      EXPECT_EQ(h, t.h);
      int kind = 0;
      for (int k = 1; k <= 3; ++k)
        if (combat::Layouts[3].shape[k].width == w && combat::Layouts[3].shape[k].height == h) kind = k;
      EXPECT_NE(kind, 0) << "a sniper image of the camp";
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
          if (InOpening(3, kind, i, j)) put(t.x + i, t.y + j, file[t.at + 4 + j * w + i]);
      break;
    }
    case HK::Art: {
      IndexedImage img = HelpArt(t.name);
      EXPECT_EQ(img.width, t.w);
      EXPECT_EQ(img.height, t.h);
      for (int j = 0; j < img.height; ++j)
        for (int i = 0; i < img.width; ++i)
          if (img.at(i, j) >= 0) put(t.x + i, t.y + j, img.at(i, j));
      break;
    }
    case HK::Box:
      for (int j = 0; j < t.h; ++j)
        for (int i = 0; i < t.w; ++i)
          if (i == 0 || j == 0 || i == t.w - 1 || j == t.h - 1) put(t.x + i, t.y + j, t.colour);
      break;
    case HK::Cross:
      for (auto [dx, dy] : {std::pair{0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}})
        put(t.x + 1 + dx, t.y + 1 + dy, pal::kWhite);
      break;
    case HK::Sight:
      for (auto [dx, dy] : {std::pair{3, 0}, {0, 2}, {1, 2}, {5, 2}, {6, 2}, {3, 4}})
        put(t.x + dx, t.y + dy, pal::kWhite);
      break;
    case HK::Shell:
      put(t.x, t.y, t.colour);
      put(t.x + 1, t.y, t.colour + 2);
      break;
    case HK::Bomb:
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i) put(t.x + i, t.y + j, kHelpBombColours[i]);
      break;
    case HK::Label:
      // The game's font: a white body over a dark shadow.
      for (int j = 0; j < t.h; ++j)
        for (int i = 0; i < t.w; ++i) {
          const uint8_t v = HelpPicture(HelpPages[t.page].picture).at(t.x + i, t.y + j);
          if (v == pal::kWhite || v == pal::kFontShadow) put(t.x + i, t.y + j, v);
        }
      break;
  }
  return f;
}

std::string RowName(const ::testing::TestParamInfo<HelpThing>& info) {
  return CaseName("page " + std::to_string(info.param.page) + " arrow " +
                  std::to_string(info.param.arrow + 1) + " " + info.param.name);
}

class HelpArrowTest : public ::testing::TestWithParam<HelpThing> {};

// Walking from the tip the way the arrow points, the thing's own pixels,
// as it drew them, are met within reach; the arrow covers none of them
// but, at most, with its very tip.
TEST_P(HelpArrowTest, PointsAtItsThing) {
  const HelpThing& t = GetParam();
  ASSERT_GE(t.page, 4);
  ASSERT_LE(t.page, 34);
  ASSERT_LT(t.arrow, 3);
  const HelpArrow& a = HelpPages[t.page].arrows[t.arrow];
  ASSERT_GE(a.type, 2) << "the page has that arrow";
  const Picture& pic = HelpPicture(HelpPages[t.page].picture);
  const Frame thing = ThingFrame(t);
  const Frame arrow = ArrowFrame(a.type, a.x, a.y);
  for (int i = 0; i < 64000; ++i)
    if (thing[i] >= 0 && arrow[i] < 0) {
      EXPECT_EQ(pic.pixels[i], thing[i]) << "the thing is drawn whole at (" << i % 320 << ", " << i / 320 << ")";
    }
  const HelpArrowTip& tip = kHelpArrowTips[a.type];
  const int tipAt = (a.y + tip.dy) * 320 + a.x + tip.dx;
  for (int i = 0; i < 64000; ++i)
    EXPECT_FALSE(thing[i] >= 0 && arrow[i] >= 0 && i != tipAt)
        << "the arrow covers it at (" << i % 320 << ", " << i / 320 << ")";

  int x = a.x + tip.dx, y = a.y + tip.dy, met = 0;
  for (int k = 1; k <= kHelpArrowReach && met == 0; ++k) {
    x += tip.stepX;
    y += tip.stepY;
    if (x >= 0 && y >= 0 && x < 320 && y < 200 && thing[y * 320 + x] >= 0) met = k;
  }
  EXPECT_NE(met, 0) << t.name << " is not within " << kHelpArrowReach << " pixels of the tip";
  // Pictures 9..12 keep their things above the page's lines.
  EXPECT_LT(t.y + t.h, 159) << "clear of the text";
}

INSTANTIATE_TEST_SUITE_P(EveryArrow, HelpArrowTest, ::testing::ValuesIn(kHelpThings), RowName);

// The tip of each arrow is where the table says: the pixel furthest the
// way it points, alone on its row or column there.
TEST(HelpArrowTips, AreTheIconsOwnPoints) {
  for (uint8_t type = 2; type <= 5; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    const Frame f = ArrowFrame(type, 100, 100);
    const HelpArrowTip& tip = kHelpArrowTips[type];
    const int tx = 100 + tip.dx, ty = 100 + tip.dy;
    ASSERT_GE(f[ty * 320 + tx], 0) << "the tip is drawn";
    for (int i = 0; i < 64000; ++i) {
      if (f[i] < 0 || i == ty * 320 + tx) continue;
      const int along = (i % 320 - tx) * tip.stepX + (i / 320 - ty) * tip.stepY;
      EXPECT_LT(along, 0) << "a pixel at or past the tip at (" << i % 320 << ", " << i / 320 << ")";
    }
  }
}

// Every arrow of the mission pages has its row, and no arrow two.
TEST(HelpArrowTips, EveryArrowHasOneThing) {
  for (int page = 4; page <= 34; ++page)
    for (int k = 0; k < 3; ++k) {
      if (HelpPages[page].arrows[k].type == 0) continue;
      int rows = 0;
      for (const HelpThing& t : kHelpThings) rows += t.page == page && t.arrow == k;
      EXPECT_EQ(rows, 1) << "page " << page << " arrow " << k + 1;
    }
}

// The page's lines are white over a dark shadow: every pixel under them
// is dark enough for both to read.
TEST(HelpPictures, TextRowsAreQuiet) {
  for (int number : {9, 10, 11, 12}) {
    const Picture& pic = HelpPicture(number);
    int brightest = 0;
    for (int y = 160; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        const Rgb6 c = pic.palette[pic.at(x, y)];
        brightest = std::max(brightest, 3 * c.r + 6 * c.g + c.b);
      }
    EXPECT_LT(brightest, 630 * 2 / 5) << "picture " << number;
  }
}

}  // namespace

namespace {

// The missions' sprites, bars and the page's lines are drawn in the shared
// entries: each help picture shows them in the colours they have anywhere.
TEST(HelpPictures, KeepTheSharedColours) {
  for (int number : {9, 10, 11, 12}) {
    const Picture& pic = HelpPicture(number);
    for (int i = 0; i <= pal::kSharedLast; ++i)
      ASSERT_EQ(pic.palette[i], SharedEntries()[i]) << "picture " << number << " entry " << i;
  }
}

// Page 31's panel hides the Tomahawk picture's targets whole: each stands
// on the picture as its sprite, and none reaches past the panel's edges.
TEST(HelpPictures, TargetsPanelCoversEveryTargetWhole) {
  const Picture& pic = HelpPicture(11);
  const Bytes& banks = DataFile("TRVI.DAT");
  for (const HelpTargetPlace& t : kHelpTomahawkTargets) {
    SCOPED_TRACE("target kind " + std::to_string(t.kind));
    const uint32_t at = SpriteIndex1[t.kind];
    ParsedSprite s = ParseSprite(banks.data() + at, banks.size() - at);
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_GE(t.x + s.min_x, kTargetsPanelX1);
    EXPECT_LE(t.x + s.max_x, kTargetsPanelX2);
    EXPECT_GE(t.y + s.min_y, kTargetsPanelY1);
    EXPECT_LE(t.y + s.max_y, kTargetsPanelY2);
    int shown = 0, pixels = 0;
    for (const SpriteRun& r : s.runs)
      for (size_t k = 0; k < r.pixels.size(); ++k, ++pixels)
        shown += pic.at(t.x + r.dx + int(k), t.y + r.dy) == r.pixels[k];
    EXPECT_GT(shown * 10, pixels * 9) << "the target stands there, hardly covered";
  }
}

}  // namespace

// The Tank page shows how far a shell flies: a dot wherever the mission's
// own flight puts a shell fired from the pictured tank's gun, until it is
// back at the gun's height, 160 pixels on.
TEST(HelpPictures, TheTankPageDotsTheShellsArcFromTheTanksGun) {
  const Picture& pic = HelpPicture(9);
  const HelpThing* tank = nullptr;
  for (const HelpThing& t : kHelpThings)
    if (std::string(t.name) == "tank") tank = &t;
  ASSERT_NE(tank, nullptr);
  const int16_t muzzleX = int16_t(tank->x + tank::kTankMuzzleX);
  const int16_t launchY = int16_t(tank::kShellLaunchY - kHelpTankRaise);
  tank::ShellRecord shell{1, tank::kPlayerShellSpeed, tank::kPlayerShellLift, muzzleX, launchY, 0};
  int dots = 0;
  do {
    tank::ShellFlightStep(shell, false);
    ++dots;
    EXPECT_EQ(pic.at(shell.x, shell.y), pal::kPlayerShellHead) << "no dot at " << shell.x << "," << shell.y;
  } while (shell.y < launchY && dots < 50);
  EXPECT_EQ(shell.y, launchY);
  EXPECT_EQ(shell.x - muzzleX, 160);
  // Nothing else on the page is drawn in the shell's colour far from the
  // arc but the one shell in flight: the dots are the arc.
  int stray = 0;
  for (int y = 0; y < 156; ++y)
    for (int x = 0; x < 320; ++x)
      if (pic.at(x, y) == pal::kPlayerShellHead && (x < muzzleX || x > shell.x)) ++stray;
  EXPECT_EQ(stray, 0);
}
