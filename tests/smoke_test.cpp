#include <gtest/gtest.h>

#include "data/sprite_tables.h"

// The index tables must rise strictly and stay inside their banks.
TEST(SpriteTables, AscendWithinTheirBanks) {
  for (int k = 2; k <= 96; ++k) EXPECT_LT(SpriteIndex1[k - 1], SpriteIndex1[k]) << k;
  for (int k = 2; k <= 59; ++k) EXPECT_LT(SpriteIndex2[k - 1], SpriteIndex2[k]) << k;
  EXPECT_LT(SpriteIndex1[96], kSpriteBank1Bytes);
  EXPECT_LT(SpriteIndex2[59], kSpriteBank2Bytes);
}
