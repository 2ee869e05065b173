// TRV4.DAT and the four target layouts, as the Combat mission reads them and
// the data-set generator draws them. The snipers' images go straight onto
// the backdrop at these positions, so the backdrops 9..12 are drawn to the
// same table: both sides build on these numbers and cannot disagree.
#pragma once
#include <cstdint>

#include "data/data_files.h"
#include "data/mission_kinds.h"

namespace combat {

// ---- TRV4.DAT: nine blocks one after another -------------------------------

constexpr uint32_t kCoverSpritesAt = 0;
constexpr uint16_t kCoverSpritesSize = 4928, kCoverSpritesRead = 4928;
constexpr uint32_t kNearTroopSpritesAt = 4928;
constexpr uint16_t kNearTroopSpritesSize = 24455, kNearTroopSpritesRead = 24455;
constexpr uint32_t kMidTroopSpritesAt = 29383;
constexpr uint16_t kMidTroopSpritesSize = 18119, kMidTroopSpritesRead = 18119;
constexpr uint32_t kFarTroopSpritesAt = 47502;
constexpr uint16_t kFarTroopSpritesSize = 13362, kFarTroopSpritesRead = 13362;
// One TargetImages block per layout (index 1..4); only the current one is read.
inline constexpr uint32_t kTargetImagesAt[5] = {0, 60864, 72152, 89490, 103050};
inline constexpr uint16_t kTargetImagesRead[5] = {0, 11288, 17338, 13560, 12168};
inline constexpr uint16_t kTargetImagesSize[5] = {0, 11288, 17344, 13560, 12168};
constexpr uint32_t kWeaponSpritesAt = 115218;
constexpr uint16_t kWeaponSpritesSize = 4616, kWeaponSpritesRead = 4615;
constexpr uint32_t kTrv4DatBytes = kWeaponSpritesAt + kWeaponSpritesRead;

static_assert(kNearTroopSpritesAt == kCoverSpritesAt + kCoverSpritesRead);
static_assert(kMidTroopSpritesAt == kNearTroopSpritesAt + kNearTroopSpritesRead);
static_assert(kFarTroopSpritesAt == kMidTroopSpritesAt + kMidTroopSpritesRead);
static_assert(kTargetImagesAt[1] == kFarTroopSpritesAt + kFarTroopSpritesRead);
static_assert(kTargetImagesAt[2] == kTargetImagesAt[1] + kTargetImagesRead[1]);
static_assert(kTargetImagesAt[3] == kTargetImagesAt[2] + kTargetImagesRead[2]);
static_assert(kTargetImagesAt[4] == kTargetImagesAt[3] + kTargetImagesRead[3]);
static_assert(kWeaponSpritesAt == kTargetImagesAt[4] + kTargetImagesRead[4]);
static_assert(kTrv4DatBytes == 119833);
// The file the mission reads, as its row of the kinds table names it.
inline constexpr const char* kDataFile = DataFileOfKind(CombatKind);
static_assert(DataFileBytes(kDataFile) == kTrv4DatBytes);

// ---- The screen ------------------------------------------------------------

// Rows 116..175 are the battlefield strip, rebuilt every frame; below it the
// status line, drawn once on the backdrop's own colour 204.
constexpr int16_t kFieldTop = 116, kFieldRows = 60;
constexpr int16_t kStatusTop = 176;
constexpr uint8_t kStatusColour = 204;
// No sniper image reaches into the strip: the strip is shown before the
// snipers are put up, so an image there would cover the running men.
constexpr int16_t kTargetAreaBottom = kFieldTop;  // first row images may not touch

// Bloodless mode changes these two palette entries and nothing else, so all
// blood in the troop sprites and sniper images is drawn in exactly them.
constexpr uint8_t kBloodDark = 73, kBloodLight = 74;

// ---- Cover sprites (run-list sprites in CoverSprites) ----------------------

constexpr uint16_t kFrontCoverSprite = 0;
constexpr int16_t kFrontCoverY = 132;
// Middle cover kinds 2..5; other kinds draw nothing.
inline constexpr uint16_t kMidCoverSprite[6] = {0, 0, 1638, 2409, 2796, 4521};
inline constexpr int16_t kMidCoverY[6] = {0, 0, 135, 138, 135, 142};

// ---- Weapons (icons are run-list sprites in WeaponSprites) -----------------

struct WeaponRecord {
  const char* name;
  uint16_t iconSprite;  // offset in WeaponSprites
  int16_t iconX;        // the icon stands at (iconX, kWeaponIconY)
  uint8_t burstLength;  // shots per pull of the trigger
};
constexpr int16_t kWeaponIconY = 176;
inline constexpr WeaponRecord Weapons[4] = {
    {"M-9", 0, 58, 1}, {"M-1", 589, 5, 3}, {"M-16", 1990, 16, 4}, {"M-60", 3166, 10, 6}};

// ---- The three lanes of running men ----------------------------------------

// Lane 1 is the nearest (NearTroopSprites), lane 3 the farthest.
// Frames 0..7 run, 8..12 and 14..18 end in a crouching pause (at 11 and 17),
// 20..23 fall; frame 23 is also the body left on the ground.
constexpr int kTroopFrames = 24;
inline constexpr int16_t kLaneY[4] = {0, 119, 118, 118};
constexpr int16_t kBodyY = 119;
constexpr int16_t kManStartX = -50;  // men enter from off the left edge
inline constexpr uint16_t kTroopSpritesSize[4] = {
    0, kNearTroopSpritesSize, kMidTroopSpritesSize, kFarTroopSpritesSize};
inline constexpr uint16_t TroopSpriteOffsets[4][kTroopFrames] = {
    {},
    {0, 911, 1985, 3133, 4199, 5189, 6131, 7196, 8271, 9162, 10298, 11432,
     12587, 13691, 14608, 15590, 16589, 17583, 18563, 19620, 20618, 21848, 22970, 23765},
    {0, 676, 1482, 2334, 3122, 3888, 4581, 5380, 6177, 6837, 7671, 8518,
     9363, 10194, 10865, 11588, 12317, 13043, 13752, 14532, 15277, 16189, 17013, 17605},
    {0, 498, 1067, 1699, 2293, 2832, 3345, 3937, 4538, 5031, 5663, 6275,
     6896, 7515, 8022, 8545, 9091, 9619, 10154, 10721, 11275, 11943, 12544, 12979}};
// How far a man moves on the step that shows each frame.
inline constexpr int16_t TroopAdvance[4][kTroopFrames] = {
    {},
    {10, 1, 10, 10, 25, 2, 9, 13, 4, 2, 6, 10, 10, 10, 1, 7, 3, -3, 6, 20, 11, 33, -9, 0},
    {8, 1, 8, 8, 21, 2, 8, 11, 3, 2, 5, 8, 8, 8, 1, 6, 3, -3, 5, 17, 9, 28, -8, 0},
    {7, 1, 7, 7, 17, 1, 6, 9, 3, 1, 4, 7, 7, 7, 1, 5, 2, -2, 4, 14, 8, 23, -6, 0}};

// ---- Target layouts ----------------------------------------------------------

enum TargetKind : uint8_t { TargetWindow = 1, TargetDoorway = 2, TargetFoxhole = 3 };

// One kind of opening in one layout: its images are ScreenBlocks of
// width x height pixels (a 4-byte header of width - 1 and height - 1, then
// the rows), laid stride bytes apart from firstImage in TargetImages.
// Image 0 is the hidden opening; the sequences below pick the rest.
struct TargetShape {
  uint16_t firstImage, stride, images;
  int16_t width, height;
};

// Where a target stands and the box (offsets from x, y) a shot must fall
// strictly inside.
struct TargetPlace {
  uint8_t kind;
  int16_t x, y;
  int16_t boxX1, boxY1, boxX2, boxY2;
  uint16_t hiddenImage;
  uint8_t hitStep;
};

struct LayoutRecord {
  uint8_t targetCount;
  TargetPlace targets[11];
  TargetShape shape[4];  // by TargetKind; [0] unused, absent kinds all zero
};

constexpr int kMaxTargets = 11;
constexpr int kSequenceSteps = 16;

inline constexpr LayoutRecord Layouts[5] = {
    {},
    // 1: a walled town, two floors of four windows and a doorway.
    {9,
     {{TargetWindow, 72, 42, 2, 2, 15, 18, 0, 11},
      {TargetWindow, 120, 42, 2, 2, 15, 18, 0, 11},
      {TargetWindow, 170, 42, 2, 2, 15, 18, 0, 11},
      {TargetWindow, 237, 43, 2, 2, 15, 18, 0, 11},
      {TargetWindow, 72, 85, 2, 2, 15, 18, 0, 11},
      {TargetWindow, 120, 85, 2, 2, 15, 18, 0, 11},
      {TargetWindow, 170, 85, 2, 2, 15, 18, 0, 11},
      {TargetWindow, 237, 85, 2, 2, 15, 18, 0, 11},
      {TargetDoorway, 270, 96, 8, 2, 24, 18, 6120, 10}},
     {{}, {0, 510, 12, 18, 21}, {6120, 646, 8, 32, 20}, {}}},
    // 2: a market street, two rows of five windows and a wide doorway.
    {11,
     {{TargetWindow, 46, 21, 4, 4, 20, 18, 0, 11},
      {TargetWindow, 90, 21, 4, 4, 20, 18, 0, 11},
      {TargetWindow, 134, 21, 4, 4, 20, 18, 0, 11},
      {TargetWindow, 178, 21, 4, 4, 20, 18, 0, 11},
      {TargetWindow, 222, 21, 4, 4, 20, 18, 0, 11},
      {TargetWindow, 46, 57, 4, 4, 20, 18, 0, 11},
      {TargetWindow, 90, 57, 4, 4, 20, 18, 0, 11},
      {TargetWindow, 134, 57, 4, 4, 20, 18, 0, 11},
      {TargetWindow, 178, 57, 4, 4, 20, 18, 0, 11},
      {TargetWindow, 222, 57, 4, 4, 20, 18, 0, 11},
      {TargetDoorway, 72, 91, 8, 2, 32, 18, 5832, 10}},
     {{}, {0, 486, 12, 24, 20}, {5832, 1046, 11, 40, 25}, {}}},
    // 3: a camp, six windows, a narrow doorway and a foxhole.
    {8,
     {{TargetWindow, 174, 14, 4, 2, 20, 18, 0, 11},
      {TargetWindow, 224, 14, 4, 2, 20, 18, 0, 11},
      {TargetWindow, 274, 14, 4, 2, 20, 18, 0, 11},
      {TargetWindow, 174, 52, 4, 2, 20, 18, 0, 11},
      {TargetWindow, 224, 52, 4, 2, 20, 18, 0, 11},
      {TargetWindow, 274, 52, 4, 2, 20, 18, 0, 11},
      {TargetDoorway, 220, 99, 2, 2, 12, 14, 5832, 7},
      {TargetFoxhole, 63, 103, 2, 2, 14, 10, 11502, 11}},
     {{}, {0, 486, 12, 24, 20}, {5832, 630, 9, 15, 17}, {11502, 294, 7, 17, 13}}},
    // 4: a long barracks, ten wide windows the sniper moves along.
    {10,
     {{TargetWindow, 33, 10, 0, 2, 43, 18, 0, 10},
      {TargetWindow, 94, 10, 0, 2, 43, 18, 0, 10},
      {TargetWindow, 163, 10, 0, 2, 43, 18, 0, 10},
      {TargetWindow, 228, 10, 0, 2, 43, 18, 0, 10},
      {TargetWindow, 33, 45, 0, 2, 43, 18, 0, 10},
      {TargetWindow, 94, 45, 0, 2, 43, 18, 0, 10},
      {TargetWindow, 163, 45, 0, 2, 43, 18, 0, 10},
      {TargetWindow, 228, 45, 0, 2, 43, 18, 0, 10},
      {TargetWindow, 163, 80, 0, 2, 43, 18, 0, 10},
      {TargetWindow, 228, 80, 0, 2, 43, 18, 0, 10}},
     {{}, {0, 1014, 12, 44, 21}, {}, {}}},
};

// Four image sequences per layout (offsets in its TargetImages, 0 ends):
// 1 and 2 for windows, 3 the doorway, 4 the foxhole. Each ends in the image
// of the hit sniper, which the layout's hit step points at.
inline constexpr uint16_t LayoutSequences[5][4][kSequenceSteps] = {
    {},
    {{510, 510, 1020, 1020, 1530, 1530, 1530, 1020, 1020, 510, 510, 2040},
     {2550, 3060, 3570, 4080, 4590, 4590, 4590, 4080, 3570, 5100, 5610, 2040},
     {6766, 7412, 8058, 8704, 9350, 9996, 9350, 8704, 8058, 7412, 10642},
     {}},
    {{486, 486, 972, 972, 1458, 1458, 1458, 972, 972, 486, 486, 1944},
     {2430, 2916, 3402, 3888, 4374, 4374, 4374, 3888, 3402, 4860, 5346, 1944},
     {6878, 7924, 8970, 10016, 11062, 10016, 12108, 13154, 14200, 15246, 16292},
     {}},
    {{486, 486, 972, 972, 1458, 1458, 1458, 972, 972, 486, 486, 1944},
     {2430, 2916, 3402, 3888, 4374, 4374, 4374, 3888, 3402, 4860, 5346, 1944},
     {6462, 7092, 7722, 8352, 8982, 9612, 10242, 10872},
     {11502, 11796, 12090, 12384, 12678, 12972, 12678, 12384, 12090, 11796, 11502, 13266}},
    {{1014, 2028, 3042, 4056, 5070, 6084, 7098, 8112, 9126, 10140, 11154},
     {1014, 2028, 3042, 4056, 5070, 6084, 7098, 8112, 9126, 10140, 11154},
     {1014, 2028, 3042, 4056, 5070, 6084, 7098, 8112, 9126, 10140, 11154},
     {}},
};
// A sniper fires as this step begins; the image before it carries the flash.
constexpr uint8_t kFiringStep = 6;

// In layout 4 the sniper walks along his wide window, so only the part of
// the box he stands in counts, by his step: the left end for steps 0..3, the
// middle for 4..6, the right end from 7 on. Bounds are exclusive.
struct Span {
  int16_t lo, hi;
};
constexpr Span MovingWindowSpan(uint8_t step, int16_t x1, int16_t x2) {
  if (step <= 3) return {x1, int16_t(x1 + 14)};
  if (step <= 6) return {int16_t(x1 + 12), int16_t(x2 - 12)};
  return {int16_t(x2 - 14), x2};
}

// ---- Checks that the table and the file agree --------------------------------

namespace data_check {
constexpr uint32_t ImageBytes(const TargetShape& s) {
  return 4u + uint32_t(s.width) * uint32_t(s.height);
}
constexpr bool ShapesFit(int layout) {
  const LayoutRecord& l = Layouts[layout];
  uint32_t end = 0;
  for (int k = 1; k <= 3; ++k) {
    const TargetShape& s = l.shape[k];
    if (s.images == 0) continue;
    if (ImageBytes(s) > s.stride) return false;
    if (s.firstImage != end) return false;  // kinds follow each other
    end = s.firstImage + uint32_t(s.stride) * s.images;
  }
  return end == kTargetImagesRead[layout];
}
constexpr bool SequencesPointAtImages(int layout) {
  const LayoutRecord& l = Layouts[layout];
  for (int q = 0; q < 4; ++q)
    for (int i = 0; i < kSequenceSteps; ++i) {
      uint16_t at = LayoutSequences[layout][q][i];
      if (at == 0) continue;
      bool found = false;
      for (int k = 1; k <= 3; ++k) {
        const TargetShape& s = l.shape[k];
        if (s.images == 0 || at < s.firstImage) continue;
        uint32_t rel = at - s.firstImage;
        if (rel % s.stride == 0 && rel / s.stride < s.images) found = true;
      }
      if (!found) return false;
    }
  return true;
}
constexpr bool TargetsFitTheirImages(int layout) {
  const LayoutRecord& l = Layouts[layout];
  for (int t = 0; t < l.targetCount; ++t) {
    const TargetPlace& p = l.targets[t];
    const TargetShape& s = l.shape[p.kind];
    if (s.images == 0 || p.hiddenImage != s.firstImage) return false;
    if (p.boxX1 < 0 || p.boxY1 < 0 || p.boxX2 > s.width || p.boxY2 > s.height) return false;
    if (p.x < 0 || p.y < 0 || p.x + s.width > 320) return false;
    if (p.y + s.height > kTargetAreaBottom) return false;
    // The hit step shows the sequence's last image.
    int q = p.kind == TargetWindow ? 0 : p.kind == TargetDoorway ? 2 : 3;
    int last = 0;
    for (int i = 0; i < kSequenceSteps; ++i)
      if (LayoutSequences[layout][q][i] != 0) last = i;
    if (p.hitStep != last) return false;
    for (int u = 0; u < t; ++u) {  // openings never overlap
      const TargetPlace& o = l.targets[u];
      const TargetShape& os = l.shape[o.kind];
      if (p.x < o.x + os.width && o.x < p.x + s.width && p.y < o.y + os.height &&
          o.y < p.y + s.height)
        return false;
    }
  }
  return true;
}
constexpr bool TroopSpritesFit(int lane) {
  for (int f = 1; f < kTroopFrames; ++f)
    if (TroopSpriteOffsets[lane][f] <= TroopSpriteOffsets[lane][f - 1]) return false;
  return TroopSpriteOffsets[lane][kTroopFrames - 1] < kTroopSpritesSize[lane];
}
static_assert(ShapesFit(1) && ShapesFit(2) && ShapesFit(3) && ShapesFit(4));
static_assert(SequencesPointAtImages(1) && SequencesPointAtImages(2) &&
              SequencesPointAtImages(3) && SequencesPointAtImages(4));
static_assert(TargetsFitTheirImages(1) && TargetsFitTheirImages(2) &&
              TargetsFitTheirImages(3) && TargetsFitTheirImages(4));
static_assert(TroopSpritesFit(1) && TroopSpritesFit(2) && TroopSpritesFit(3));
static_assert(kMidCoverSprite[5] < kCoverSpritesRead);
static_assert(Weapons[3].iconSprite < kWeaponSpritesRead);
}  // namespace data_check

}  // namespace combat
