// Where the main menu's items and the practice menu's four pictures lie.
// The menus read the pointer against these, and the data-set generator
// draws pictures 3 and 5 to fit them.
#pragma once
#include <cstdint>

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

namespace menu_layout {

// Seven items of the main menu, one under another.
constexpr int16_t kFirstItemRow = 44;
constexpr int16_t kItemHeight = 14;

struct Quadrant {
  int16_t x1, y1, x2, y2;
};
// Combat, Tank, Scud, Tomahawk: each picture is its own click area.
constexpr Quadrant kQuadrants[4] = {
    {66, 63, 145, 112}, {174, 63, 253, 112}, {66, 137, 145, 186}, {174, 137, 253, 186}};
constexpr int kQuadrantWidth = 80, kQuadrantHeight = 50;
static_assert(kQuadrants[0].x2 - kQuadrants[0].x1 + 1 == kQuadrantWidth &&
              kQuadrants[0].y2 - kQuadrants[0].y1 + 1 == kQuadrantHeight);

}  // namespace menu_layout
