// Where the main menu's items lie, and the practice menu's answers (its
// pictures are the kinds' rows, data/mission_kinds.h). The menus read the
// pointer against these, and the data-set generator draws pictures 3 and 5
// to fit them.
#pragma once
#include <cstdint>

#include "data/mission_kinds.h"

// The main menu's answers: its seven items, top to bottom, and 0 when the
// idle timer ran out.
enum MainMenuItem : uint8_t {
  MenuTimedOut = 0,
  MenuNewCampaign = 1,
  MenuPractice = 2,
  MenuResume = 3,
  MenuHelp = 4,
  MenuSettings = 5,
  MenuHallOfFame = 6,
  MenuExit = 7,
};

// The practice menu's answers: 0..kMissionKinds - 1 the kind of that row
// of MissionKinds, then these two.
enum PracticeAnswer : uint8_t {
  PracticeTimedOut = kMissionKinds,
  PracticeBack = kMissionKinds + 1,
};

namespace menu_layout {

// Seven items of the main menu, one under another.
constexpr int16_t kFirstItemRow = 44;
constexpr int16_t kItemHeight = 14;

}  // namespace menu_layout
