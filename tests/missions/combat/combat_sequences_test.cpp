// Image sequences that point where no image is: at or past the end of the
// layout's TargetImages, or with a header that runs past it. Nothing is
// read outside the block (the address sanitizer watches), and the opening
// keeps what the screen showed.
#include <cstring>
#include <string>
#include <vector>

#include "globals.h"
#include "missions/combat/combat_data.h"
#include "missions/combat/combat_fixture.h"
#include "platform/dos/video.h"

using namespace combat;

namespace {

struct StrayCase {
  const char* name;
  int layout;
  int pastEnd;  // the step's offset from the block's end (its reserved size)
};
void PrintTo(const StrayCase& c, std::ostream* os) { *os << c.name; }

class CombatStraySequence : public CombatTest, public ::testing::WithParamInterface<StrayCase> {};

TEST_P(CombatStraySequence, LeavesTheOpeningAsItWas) {
  const StrayCase& c = GetParam();
  Start(kLayoutMission[c.layout]);
  const uint16_t at = uint16_t(kTargetImagesSize[c.layout] + c.pastEnd);
  for (auto& sequence : LayoutSequencesNow)
    for (uint16_t& step : sequence)
      if (step != 0) step = at;
  MaxSnipers = 255;
  uint8_t* video = VideoMemory();
  for (int i = 0; i < 64000; ++i) video[i] = uint8_t(i * 7 + 3);
  const std::vector<uint8_t> before(video, video + 64000);
  // Bring everyone up and run them through their steps, hidden images off.
  for (int t = 1; t <= TargetCount; ++t) Targets[t].hiddenImage = at;
  for (int f = 0; f < 200; ++f) {
    ++FrameCount;
    RunSnipers();
  }
  int up = 0;
  for (int t = 1; t <= TargetCount; ++t) up += Targets[t].state != 0;
  EXPECT_GT(up + TargetsHit, 0) << "no sniper ever came up";
  EXPECT_EQ(std::memcmp(before.data(), video, 64000), 0);
}

const StrayCase kStrayCases[] = {
    {"AtTheEnd", 3, 0},
    {"HeaderAcrossTheEnd", 1, -2},
    {"JustPast", 2, 1},
    {"FarPast", 4, 30000},
};

INSTANTIATE_TEST_SUITE_P(Cases, CombatStraySequence, ::testing::ValuesIn(kStrayCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
