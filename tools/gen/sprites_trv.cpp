/*
 * Draws the small sprites from letter pictures or plain geometry, encodes them and packs them into
 * blocks of fixed size. The pointer, marker and flag each get a block of their own through Block,
 * while the icon sheet holds seven sprites at set offsets. PlaceSprite receives the end of the
 * slot along with each encoded sprite, so art that is redrawn has to stay within the bytes it has.
 * ArtFromRows is also used by the vehicle art.
 */
#include "sprites_trv.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "data/sprite_tables.h"

// The longest row sets the width, and shorter rows end in clear pixels. Letters are
// case-sensitive, so 'r' and 'R' can stand for two inks.
SpriteArt ArtFromRows(std::initializer_list<const char*> rows,
                      std::initializer_list<ArtKey> legend) {
  int w = 0;
  for (const char* r : rows) w = std::max<int>(w, static_cast<int>(std::strlen(r)));
  SpriteArt art(w, static_cast<int>(rows.size()));
  int y = 0;
  for (const char* r : rows) {
    for (int x = 0; r[x]; ++x) {
      if (r[x] == '.' || r[x] == ' ') continue;
      bool found = false;
      // The search does not stop at a match: if a letter is listed twice, the last entry wins.
      for (const ArtKey& k : legend)
        if (k.letter == r[x]) {
          art.px(x, y, k.ink);
          found = true;
        }
      // A mistyped letter is reported here, since skipping it would leave a hole in the art that
      // is easy to overlook.
      if (!found) GenFail(std::string("pixel art: no ink for letter ") + r[x]);
    }
    ++y;
  }
  return art;
}

namespace {

// White pointers and arrows lit from the upper left: the lower right edge
// of the body falls into grey.
const std::initializer_list<ArtKey> kArrowInks = {
    {'k', kOutline}, {'w', kWhite}, {'g', kStone3}};

// The block is zeroed at its full size first, and the limit equals that size, so the sprite has
// the whole block to itself. The name goes to both the encoder and the placing step.
Bytes Block(const SpriteArt& art, size_t bytes, const std::string& what) {
  Bytes block(bytes, 0);
  PlaceSprite(block, 0, bytes, art.encode(what), what);
  return block;
}

// The tip is the corner pixel, column 0, row 0.
SpriteArt HelpArrowUpLeft() {
  return ArtFromRows({"kkkkkkkk...",
                      "kwwwwwgk...",
                      "kwwwwgk....",
                      "kwwwwwk....",
                      "kwwwwwwk...",
                      "kwwgkwwwk..",
                      "kwgk.kwwwk.",
                      "kgk...kwwwk",
                      "kk.....kwgk",
                      ".......kgk.",
                      "........k.."},
                     kArrowInks);
}

// Nine columns wide with the tip at column 4, row 0, so the arrow is centred on the column it
// points at.
SpriteArt HelpArrowUp() {
  return ArtFromRows({"....k....",
                      "...kwk...",
                      "..kwwgk..",
                      ".kwwwwgk.",
                      "kwwwwwwgk",
                      "kkkwwgkkk",
                      "..kwwgk..",
                      "..kwwgk..",
                      "..kwwgk..",
                      "..kwwgk..",
                      "..kwwgk..",
                      "..kkkkk.."},
                     kArrowInks);
}

// This is not the up arrow turned over: the grey stays on the lower right here too, because the
// light keeps coming from the upper left. The tip is at column 4, row 11.
SpriteArt HelpArrowDown() {
  return ArtFromRows({"..kkkkk..",
                      "..kwwgk..",
                      "..kwwgk..",
                      "..kwwgk..",
                      "..kwwgk..",
                      "..kwwgk..",
                      "kkkwwgkkk",
                      "kwwwwwggk",
                      ".kwwwggk.",
                      "..kwggk..",
                      "...kgk...",
                      "....k...."},
                     kArrowInks);
}

// Its tip is column 0, so the mirrored copy points right with its tip at
// x + width: the pages pair the two to aim at one spot from both sides.
SpriteArt HelpArrowLeft() {
  // The art is 15 columns wide. To aim at column s from the right, the arrow is drawn at x = s;
  // the mirrored copy, aiming from the left, is drawn at x = s - 15. The tip lies in row 4, the
  // middle of the 9 rows.
  return ArtFromRows({"....k..........",
                      "...kwk.........",
                      "..kwwkkkkkkkkk.",
                      ".kwwwwwwwwwwwwk",
                      "kwwwwwwwwwwwwgk",
                      ".kwwgggggggggk.",
                      "..kwgkkkkkkkk..",
                      "...kgk.........",
                      "....k.........."},
                     kArrowInks);
}

}  // namespace

Bytes MakePointerSprite() {
  SpriteArt art = ArtFromRows({"k...........",
                               "kk..........",
                               "kwk.........",
                               "kwwk........",
                               "kwwwk.......",
                               "kwwwwk......",
                               "kwwwwwk.....",
                               "kwwwwwwk....",
                               "kwwwwwwwk...",
                               "kwwwwwwwgk..",
                               "kwwwwwwggk..",
                               "kwwwwwkkkkk.",
                               "kwwgkwgk....",
                               "kwgkkwwgk...",
                               "kgk..kwgk...",
                               "kk...kwwgk..",
                               "k.....kwgk..",
                               "......kwgk..",
                               ".......kk..."},
                              kArrowInks);
  // Anything outside the erased area would stay behind on the screen when the pointer moves. The
  // test uses the canvas size, so clear columns and rows count as well, and art of exactly the
  // area's size passes.
  if (art.width() > kPointerAreaWidth || art.height() > kPointerAreaHeight)
    GenFail("pointer: larger than the area the menus erase");
  return Block(art, kPointerBytes, "pointer");
}

Bytes MakeMarkerSprite() {
  // A red target ring with cross hairs, centred on the mission's place at
  // column 9, row 7.
  // The canvas is the saved rectangle itself, so the outline cannot spill
  // past what the blinking restores.
  SpriteArt art(kMarkerAreaWidth, kMarkerAreaHeight);
  // The cross hairs and the yellow centre below repeat these two numbers as literals, so moving
  // the centre means changing them together.
  const double cx = 9, cy = 7;
  for (int y = 0; y < art.height(); ++y)
    for (int x = 0; x < art.width(); ++x) {
      double d = std::hypot(x - cx, y - cy);
      // The band is about one pixel thick: in row 7, column 14 lies at distance 5 and is painted,
      // while columns 13 (4) and 15 (6) are not. The strict comparisons leave row 7 and column 9
      // out of the lighter upper left quarter.
      if (d >= 4.6 && d < 6.0) art.px(x, y, (x < cx && y < cy) ? kFire2 : kRed);
    }
  // Three pixels per arm. The side arms, columns 1 to 3 and 15 to 17, start just outside the ring;
  // the upright ones, rows 0 to 2 and 12 to 14, share one pixel with it.
  for (int i = 0; i < 3; ++i) {
    art.px(1 + i, 7, kRed);
    art.px(15 + i, 7, kRed);
    art.px(9, 0 + i, kRed);
    art.px(9, 12 + i, kRed);
  }
  art.px(9, 7, kYellow);
  // The outline comes last so that it follows the ring, the arms and the centre together.
  art.outline();
  return Block(art, kMarkerBytes, "map marker");
}

// The pole is column 0, with its foot in row 4; the cloth flies to the right.
Bytes MakeFlagSprite() {
  SpriteArt art = ArtFromRows({"krrr.",
                               "krrrR",
                               "kRR..",
                               "k....",
                               "k...."},
                              {{'k', kOutline}, {'r', kRed}, {'R', kBrick0}});
  return Block(art, kFlagBytes, "map flag");
}

Bytes MakeIconSheet() {
  Bytes sheet(kIconSheetBytes, 0);
  struct Slot {
    uint16_t at;
    SpriteArt art;
    const char* what;
  };
  const std::initializer_list<ArtKey> gold = {
      {'y', kGold2}, {'o', kGold1}, {'b', kGold0}, {'c', kBrick2}, {'d', kBrick1}};
  // Keep the entries in rising order of offset, because each one's offset serves as the limit of
  // the entry before it. Entry 0 of kHelpArrowAt is not used here.
  std::vector<Slot> slots = {
      {kHelpArrowAt[1], HelpArrowUpLeft(), "help arrow 1"},
      {kHelpArrowAt[2], HelpArrowUp(), "help arrow 2"},
      {kHelpArrowAt[3], HelpArrowDown(), "help arrow 3"},
      {kHelpArrowAt[4], HelpArrowLeft(), "help arrow 4"},
      {kTrophyIconAt,
       ArtFromRows({"bbbbbbbb",
                    "byyyyyob",
                    ".byyyob.",
                    "..byob..",
                    "...bo...",
                    "...bo...",
                    "..bbbb..",
                    ".boooob."},
                   gold),
       "trophy"},
      {kStarIconAt,
       ArtFromRows({"....y....",
                    "....y....",
                    "...yyo...",
                    "yyyyyyooo",
                    ".yyyyyoo.",
                    "..yyyoo..",
                    "..yyooo..",
                    ".yo...oo.",
                    ".y.....o."},
                   gold),
       "star"},
      // One cartridge per step of difficulty.
      {kDifficultyIconAt,
       ArtFromRows({".cd.",
                    "cccd",
                    "cccd",
                    "bbbb",
                    "yyyo",
                    "yyyo",
                    "yyyo",
                    "yyyo",
                    "bbbb"},
                   gold),
       "difficulty mark"},
  };
  for (size_t i = 0; i < slots.size(); ++i) {
    // A sprite may use the bytes up to the next slot's start, so it cannot run into its neighbour:
    // help arrow 1 ends where help arrow 2 begins. The last entry, the difficulty mark, has the
    // rest of the sheet.
    size_t limit = i + 1 < slots.size() ? slots[i + 1].at : sheet.size();
    PlaceSprite(sheet, slots[i].at, limit, slots[i].art.encode(slots[i].what),
                slots[i].what);
  }
  return sheet;
}
