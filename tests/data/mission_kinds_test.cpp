// The kinds table is the whole contract between a mission kind and the rest
// of the game: a row that breaks it shows only when that kind is played.
#include "data/mission_kinds.h"

#include <gtest/gtest.h>

#include <string_view>

#include "missions/mission_kind.h"

namespace {

TEST(MissionKindRows, PracticeAndDemonstrationsPlayTheirOwnKind) {
  for (const MissionKind& k : MissionKinds) {
    SCOPED_TRACE(k.name);
    ASSERT_GE(k.practiceMission, 1);
    ASSERT_LE(k.practiceMission, kMissionCount);
    EXPECT_EQ(MissionTable[k.practiceMission].missionType, k.kind);
    // Attract mode draws from 1..demoRange until it meets one of the kind.
    ASSERT_GE(k.demoRange, 1);
    ASSERT_LE(k.demoRange, kMissionCount);
    int ofKind = 0;
    for (int m = 1; m <= k.demoRange; ++m) ofKind += MissionTable[m].missionType == k.kind;
    EXPECT_GT(ofKind, 0) << "no mission of the kind in 1.." << k.demoRange;
  }
}

TEST(MissionKindRows, EveryCampaignMissionHasARowAndAnEntry) {
  for (int m = 1; m <= kMissionCount; ++m) {
    const MissionKind* k = MissionKindOfMission(uint8_t(m));
    ASSERT_NE(k, nullptr) << "mission " << m;
    EXPECT_NE(KindEntryOf(k->kind), nullptr) << k->name;
  }
  EXPECT_EQ(MissionKindOfMission(0), nullptr);
  EXPECT_EQ(MissionKindOfMission(kMissionCount + 1), nullptr);
  // The tally's campaign bonus uses kind 0: no kind may take it.
  EXPECT_EQ(MissionKindOf(0), nullptr);
}

TEST(MissionKindRows, DataFileIsOneTheGameChecksAtStartUp) {
  for (const MissionKind& k : MissionKinds) {
    int found = 0;
    for (const DataFileSize& f : kDataFiles) found += std::string_view(f.name) == k.dataFile;
    EXPECT_EQ(found, 1) << k.name << ": " << k.dataFile;
  }
}

TEST(MissionKindRows, TallyLinesReadOnlyTheSixCounters) {
  for (const MissionKind& k : MissionKinds) {
    SCOPED_TRACE(k.name);
    bool ended = false;
    for (const TallyLine& line : k.tally) {
      if (line.label == nullptr) {
        ended = true;
        continue;
      }
      EXPECT_FALSE(ended) << "\"" << line.label << "\" after the lines ended: never shown";
      EXPECT_GE(line.first, 0);
      EXPECT_LT(line.first, kTallyCounters);
      EXPECT_GE(line.second, -1);
      EXPECT_LT(line.second, kTallyCounters);
    }
    EXPECT_NE(k.tally[0].label, nullptr) << "a tally with no result line";
  }
}

TEST(MissionKindRows, PracticePicturesDoNotOverlap) {
  for (int a = 0; a < kMissionKinds; ++a)
    for (int b = a + 1; b < kMissionKinds; ++b) {
      const PracticePicture& p = MissionKinds[a].practice;
      const PracticePicture& q = MissionKinds[b].practice;
      const bool apart = p.x2 < q.x1 || q.x2 < p.x1 || p.y2 < q.y1 || q.y2 < p.y1;
      EXPECT_TRUE(apart) << MissionKinds[a].name << " and " << MissionKinds[b].name;
    }
}

}  // namespace
