// TRV.DAT's sprites and TRVI.DAT's two banks, read back from the data set
// the build wrote: every sprite where the tables say, whole, in the shared
// colours, and inside the screen where the game draws it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/sprite_tables.h"
#include "palette.h"
#include "sprite.h"
#include "sprites_banks.h"

namespace {

Bytes ReadDataFile(const char* name) {
  std::ifstream in(std::string(TORVANE_GAME_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

class SpriteData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    trv_ = new Bytes(ReadDataFile("TRV.DAT"));
    trvi_ = new Bytes(ReadDataFile("TRVI.DAT"));
  }
  static void TearDownTestSuite() {
    delete trv_;
    delete trvi_;
  }
  // The sprite at `at` of a block, read no further than `end`.
  static ParsedSprite At(const Bytes& file, size_t at, size_t end) {
    if (at >= end || end > file.size()) {
      ParsedSprite none;
      none.error = "slot outside the file";
      return none;
    }
    return ParseSprite(file.data() + at, end - at);
  }
  static ParsedSprite Bank1(int k) {
    size_t end = k < 96 ? SpriteIndex1[k + 1] : kSpriteBank1Bytes;
    return At(*trvi_, SpriteIndex1[k], end);
  }
  static ParsedSprite Bank2(int k) {
    size_t end = kSpriteBank1Bytes + (k < 59 ? SpriteIndex2[k + 1] : kSpriteBank2Bytes);
    return At(*trvi_, kSpriteBank1Bytes + SpriteIndex2[k], end);
  }
  static ParsedSprite Icon(uint16_t at) {
    const uint16_t starts[] = {0, 131, 254, 377, 491, 564, 647, 730};
    size_t end = kIconSheetBytes;
    for (uint16_t s : starts)
      if (s > at) {
        end = s;
        break;
      }
    return At(*trv_, kIconSheetAt + at, kIconSheetAt + end);
  }
  // Draws into a frame as the game would; the count of pixels that fell
  // outside it.
  static int Outside(const ParsedSprite& s, int x, int y, bool mirrored = false) {
    std::vector<uint8_t> frame(64000, 0);
    return DrawParsedSprite(s, x, y, frame.data(), mirrored);
  }
  static bool InSet(const ParsedSprite& s, const EntrySet& set) {
    for (const SpriteRun& r : s.runs)
      for (uint8_t p : r.pixels)
        if (!set.test(p)) return false;
    return true;
  }
  static Bytes* trv_;
  static Bytes* trvi_;
};

Bytes* SpriteData::trv_ = nullptr;
Bytes* SpriteData::trvi_ = nullptr;

TEST_F(SpriteData, FilesHaveTheirSizesAndBasePaletteIsTheSharedOne) {
  ASSERT_EQ(trv_->size(), kTrvDatBytes);
  ASSERT_EQ(trvi_->size(), kSpriteBank1Bytes + kSpriteBank2Bytes);
  EXPECT_EQ(kIconSheetAt + kIconSheetBytes, kTrvDatBytes);
  auto pal = PaletteBytes6(BasePalette());
  EXPECT_TRUE(std::equal(pal.begin(), pal.end(), trv_->begin()));
}

// The entries other code reads at fixed offsets.
TEST_F(SpriteData, IndexTablesKeepTheFixedEntries) {
  const std::pair<int, uint16_t> bank1[] = {{1, 0},     {2, 288},     {3, 861},
                                            {4, 1425},  {9, 4659},    {13, 9436},
                                            {15, 10258}, {19, 14532}, {96, 62271}};
  for (auto [k, at] : bank1) EXPECT_EQ(SpriteIndex1[k], at) << "bank 1 entry " << k;
  const std::pair<int, uint16_t> bank2[] = {{1, 0}, {2, 55}, {3, 110}, {4, 165}, {59, 31532}};
  for (auto [k, at] : bank2) EXPECT_EQ(SpriteIndex2[k], at) << "bank 2 entry " << k;
}

TEST_F(SpriteData, EveryBuildingStandsOnTheGroundStripInEveryStage) {
  for (int kind = 1; kind <= kBuildingKinds; ++kind) {
    ParsedSprite intact = Bank1(kind);
    ASSERT_TRUE(intact.ok) << "kind " << kind << ": " << intact.error;
    for (int stage = 0; stage < 4; ++stage) {
      int k = kind + stage * kBuildingStageStep;
      ParsedSprite s = Bank1(k);
      ASSERT_TRUE(s.ok) << "sprite " << k << ": " << s.error;
      EXPECT_TRUE(InSet(s, Entries(InkSet::General))) << "sprite " << k;
      // Rows 152..199 hold it, and every stage keeps the intact foot and
      // width, so a layout's place is right for all four.
      EXPECT_LE(s.max_y + 1, 48) << "sprite " << k;
      EXPECT_EQ(s.max_y, intact.max_y) << "sprite " << k;
      EXPECT_EQ(s.width, intact.width) << "sprite " << k;
      EXPECT_EQ(Outside(s, 0, 199 - s.max_y), 0) << "sprite " << k;
      EXPECT_EQ(Outside(s, 319 - s.max_x, 152), 0) << "sprite " << k;
    }
  }
}

TEST_F(SpriteData, EveryPieceOfSceneryParsesAndFitsTheStrip) {
  for (int k = 1; k <= 59; ++k) {
    ParsedSprite s = Bank2(k);
    ASSERT_TRUE(s.ok) << "scenery " << k << ": " << s.error;
    EXPECT_TRUE(InSet(s, Entries(InkSet::General))) << "scenery " << k;
    EXPECT_LE(s.max_y + 1, 48) << "scenery " << k;
    EXPECT_EQ(Outside(s, 0, 199 - s.max_y), 0) << "scenery " << k;
  }
}

// Each slot holds the picture meant for it, not a neighbour's: the bytes at
// every index entry are the encoding of that kind and stage (or scenery).
TEST_F(SpriteData, EachIndexEntryHoldsItsOwnPicture) {
  for (int k = 1; k <= 96; ++k) {
    Bytes want = BuildingArt((k - 1) % 24 + 1, (k - 1) / 24).encode("expected");
    ASSERT_LE(SpriteIndex1[k] + want.size(), kSpriteBank1Bytes);
    EXPECT_TRUE(std::equal(want.begin(), want.end(), trvi_->begin() + SpriteIndex1[k]))
        << "bank 1 sprite " << k;
  }
  for (int k = 1; k <= 59; ++k) {
    Bytes want = SceneryArt(k).encode("expected");
    size_t at = kSpriteBank1Bytes + SpriteIndex2[k];
    ASSERT_LE(at + want.size(), trvi_->size());
    EXPECT_TRUE(std::equal(want.begin(), want.end(), trvi_->begin() + at))
        << "bank 2 sprite " << k;
  }
}

// The briefing and the help page draw the four target kinds at fixed
// places; a picture grown too big would run off the screen there.
TEST_F(SpriteData, TargetPicturesFitWhereTheBriefingAndHelpDrawThem) {
  struct Place {
    int kind, x, y;
  };
  const Place places[] = {{9, 232, 80},  {13, 278, 87}, {15, 242, 108}, {19, 260, 146},
                          {9, 52, 40},   {13, 68, 78},  {15, 48, 106},  {19, 64, 156}};
  for (const Place& p : places)
    EXPECT_EQ(Outside(Bank1(p.kind), p.x, p.y), 0) << p.kind << " at " << p.x << "," << p.y;
  // On the help page each picture keeps clear of its label at x 124.
  for (const Place& p : places) {
    if (p.x < 100) {
      EXPECT_LT(p.x + Bank1(p.kind).max_x, 124) << p.kind;
    }
  }
  // Each screen's four pictures stand apart, none drawn over another.
  for (int screen = 0; screen < 2; ++screen)
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j) {
        const Place& p = places[screen * 4 + i];
        const Place& q = places[screen * 4 + j];
        ParsedSprite a = Bank1(p.kind), b = Bank1(q.kind);
        bool apart = p.x + a.max_x < q.x + b.min_x || q.x + b.max_x < p.x + a.min_x ||
                     p.y + a.max_y < q.y + b.min_y || q.y + b.max_y < p.y + a.min_y;
        EXPECT_TRUE(apart) << "kinds " << p.kind << " and " << q.kind << " overlap";
      }
}

TEST_F(SpriteData, PointerMarkerAndFlagStayInTheirAreas) {
  ParsedSprite pointer = At(*trv_, kPointerAt, kPointerAt + kPointerBytes);
  ASSERT_TRUE(pointer.ok) << pointer.error;
  EXPECT_GE(pointer.min_x, 0);
  EXPECT_LT(pointer.max_x, kPointerAreaWidth);
  EXPECT_LT(pointer.max_y, kPointerAreaHeight);
  EXPECT_TRUE(pointer.runs.front().dx == 0 && pointer.runs.front().dy == 0)
      << "the tip of the pointer is the mouse position";

  ParsedSprite marker = At(*trv_, kMarkerAt, kMarkerAt + kMarkerBytes);
  ASSERT_TRUE(marker.ok) << marker.error;
  EXPECT_LT(marker.max_x, kMarkerAreaWidth);
  EXPECT_LT(marker.max_y, kMarkerAreaHeight);

  ParsedSprite flag = At(*trv_, kFlagAt, kFlagAt + kFlagBytes);
  ASSERT_TRUE(flag.ok) << flag.error;
  // Drawn 4 rows above the place, its pole must reach down to it.
  EXPECT_EQ(flag.max_y, 4);
  for (const ParsedSprite* s : {&pointer, &marker, &flag})
    EXPECT_TRUE(InSet(*s, Entries(InkSet::Interface)));
}

TEST_F(SpriteData, IconsFitWhereTheHelpPagesAndHallOfFameDrawThem) {
  struct Use {
    int type, x, y;
  };
  // Arrows at the edges of the help pages.
  const Use arrows[] = {{5, 26, 4},   {5, 260, 80}, {3, 252, 125}, {2, 56, 16},
                        {4, 242, 144}, {3, 129, 119}, {4, 240, 74}, {5, 221, 74}};
  for (const Use& u : arrows) {
    ParsedSprite s = Icon(kHelpArrowAt[u.type]);
    ASSERT_TRUE(s.ok) << u.type << ": " << s.error;
    EXPECT_EQ(Outside(s, u.x, u.y, u.type == 5), 0) << u.type << " at " << u.x;
    EXPECT_TRUE(InSet(s, Entries(InkSet::Interface)));
  }
  ASSERT_TRUE(Icon(kHelpArrowAt[1]).ok);
  // Hall of Fame: star at x 8 left of the trophy at 18, the name at 32,
  // difficulty marks 7 apart up to x 303, rows 12 apart.
  ParsedSprite trophy = Icon(kTrophyIconAt), star = Icon(kStarIconAt),
               mark = Icon(kDifficultyIconAt);
  for (const ParsedSprite* s : {&trophy, &star, &mark}) {
    ASSERT_TRUE(s->ok) << s->error;
    EXPECT_TRUE(InSet(*s, Entries(InkSet::Interface)));
    EXPECT_LT(s->max_y, 12);
  }
  EXPECT_LT(8 + star.max_x, 18);
  EXPECT_LT(18 + trophy.max_x, 32);
  EXPECT_LT(mark.max_x, 7);
  EXPECT_EQ(Outside(mark, 303, 158), 0);
}

}  // namespace
