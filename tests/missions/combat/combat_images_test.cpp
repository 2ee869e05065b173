// The data set's sniper images as the mission puts them up: each sits in
// its opening of the backdrop without a seam.
#include <string>

#include "globals.h"
#include "missions/combat/combat_fixture.h"
#include "platform/dos/video.h"

using namespace combat;

namespace {

// The parameter is a layout number from 1 to 4. It picks the mission through kLayoutMission and
// also indexes Layouts, so both tables must number the layouts alike.
class LayoutImages : public CombatTest, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(LayoutImages, HiddenOpeningsAreTheBackdropItself) {
  Start(kLayoutMission[GetParam()]);
  int differ = 0;
  for (int i = 0; i < kFieldTop * 320; ++i) differ += VideoMemory()[i] != BackgroundBuffer[i];
  EXPECT_EQ(differ, 0) << "pixels above the field that are not the backdrop's";
}

TEST_P(LayoutImages, EverySniperImageFitsItsOpeningWithoutASeam) {
  const int layout = GetParam();
  Start(kLayoutMission[layout]);
  for (int i = 1; i <= TargetCount; ++i) {
    const TargetRecord& t = Targets[i];
    const TargetShape& shape = Layouts[layout].shape[t.kind];
    // Windows draw on sequences 0 and 1, doorways on 2 alone and the remaining kind on 3, so only
    // images this target can show are held against its opening.
    const int first = t.kind == TargetWindow ? 0 : t.kind == TargetDoorway ? 2 : 3;
    const int last = t.kind == TargetWindow ? 1 : first;
    for (int q = first; q <= last; ++q)
      for (uint16_t at : LayoutSequencesNow[q]) {
        // Zero marks an unused step, not an image at the start of the block.
        if (at == 0) continue;
        const uint8_t* image = TargetImages + at;
        // Bytes 0 and 2 hold width and height less one, and the pixels follow from byte 4, row by
        // row.
        const int w = image[0] + 1, h = image[2] + 1;
        ASSERT_EQ(w, shape.width) << "image " << at;
        ASSERT_EQ(h, shape.height) << "image " << at;
        int seam = 0;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            // Skips the inside, where the sniper may differ from the backdrop.
            if (x != 0 && y != 0 && x != w - 1 && y != h - 1) continue;
            seam += image[4 + y * w + x] != BackgroundBuffer[(t.y + y) * 320 + t.x + x];
          }
        EXPECT_EQ(seam, 0) << "target " << i << ", image " << at << ": edge pixels off the backdrop";
      }
  }
}

std::string LayoutName(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"", "Town", "Market", "Camp", "Barracks"};
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutImages, ::testing::Values(1, 2, 3, 4), LayoutName);
