// What every layer knows of a mission kind: one row each. The tally, the
// practice menu, the campaign, the briefing, attract mode and the data-set
// generator read these rows and never switch on a kind; the kind's entry
// points are in missions/mission_kind.h.
#pragma once
#include <cstdint>
#include <iterator>
#include <string_view>

#include "data/data_files.h"
#include "data/missions.h"

// One result line of a mission's tally: the label, then counter first, or
// "first/second" when second is not -1. A kind has at most three; a line
// without a label ends them.
struct TallyLine {
  const char* label;
  int8_t first;
  int8_t second;
};
constexpr int kTallyLines = 3;
constexpr int kTallyCounters = 6;  // TallyCounters' words

// A labelled figure of the briefing panel: the label, then the figure the
// kind's entry works out for it.
struct BriefingFigure {
  int16_t x, y;
  const char* label;  // nullptr: no figure
};

// What a mission shows of itself while attract mode plays it.
struct AttractCaption {
  const char* line[2];  // a second line may be nullptr
  int16_t x;
  int16_t y[2];
  bool centred;
};

// A kind's picture on the practice menu, which is its click area too
// (bounds inclusive), and the label painted over it.
struct PracticePicture {
  int16_t x1, y1, x2, y2;
  const char* label;
};
constexpr int16_t kPracticePictureWidth = 80, kPracticePictureHeight = 50;

struct MissionKind {
  uint8_t kind;             // the mission table's kind byte, and the tally's
  const char* name;         // on the briefing, after "Mission Type: "
  uint8_t practiceMission;  // the mission practice plays for this kind
  int16_t demoRange;        // attract mode draws its mission from 1..demoRange
  PracticePicture practice;
  TallyLine tally[kTallyLines];
  const char* dataFile;     // one of kDataFiles
  BriefingFigure panel[3];  // beside "Mission Type: " and the name at (2, 178)
  AttractCaption caption;
};

// In the order the practice menu offers them and attract mode plays them.
// Briefing columns: the left one at x 2; the right one at x 182, or 172 for
// the Tank mission's longer labels. Rows 178 and 188.
inline constexpr MissionKind MissionKinds[] = {
    {CombatKind, "Combat", 2, 8,
     {66, 63, 145, 112, "COMBAT"},
     {{"Troops Across:", 0, 1}, {"Targets Hit:", 2, -1}, {nullptr, 0, -1}},
     "TRV4.DAT",
     {{2, 188, "Target Density: "}, {182, 178, "Troop Size: "}, {0, 0, nullptr}},
     {{"Keep your men from getting sniped!", nullptr}, 160, {5, 0}, true}},
    {TankKind, "Tanks", 1, 20,
     {174, 63, 253, 112, "TANKS"},
     {{"Armored Trucks:", 0, -1}, {"Transporters:", 1, -1}, {"Tanks Lost:", 2, -1}},
     "TRV3.DAT",
     {{2, 188, "Enemy Trucks: "}, {172, 178, "Your Fire Density: "},
      {172, 188, "Enemy Fire Density: "}},
     {{"Fight fierce land battles as", "you battle your way to Baghdad!"}, 4, {32, 44}, false}},
    {ScudKind, "Scuds", 3, 20,
     {66, 137, 145, 186, "SCUDS"},
     {{"Scuds:", 0, 1}, {"Choppers:", 2, 3}, {"Jets:", 4, 5}},
     "TRV1.DAT",
     {{2, 188, "Patriot Density: "}, {182, 178, "Scuds: "}, {182, 188, "Scud Density: "}},
     {{"Defend against wave after wave", "of deadly scud missile attacks!"}, 4, {32, 44}, false}},
    {TomahawkKind, "Tomahawk", 5, 20,
     {174, 137, 253, 186, "TOMAHAWKS"},
     {{"Missed:", 0, -1}, {"Damaged:", 1, -1}, {"Destroyed:", 2, -1}},
     "TRV2.DAT",
     {{2, 188, "AA Fire Density: "}, {182, 178, "Screens: "}, {182, 188, "Hits Sustainable: "}},
     {{"Guide a tomahawk missile towards", "a rendezvous with enemy targets"}, 4, {32, 44}, false}},
};
constexpr int kMissionKinds = int(std::size(MissionKinds));

// The row of a kind byte; nullptr for a byte that names no kind.
constexpr const MissionKind* MissionKindOf(uint8_t kind) {
  for (const MissionKind& k : MissionKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

// The row of a mission's kind; nullptr outside 1..40.
constexpr const MissionKind* MissionKindOfMission(uint8_t mission) {
  if (mission < 1 || mission > kMissionCount) return nullptr;
  return MissionKindOf(MissionTable[mission].missionType);
}

// The data file a kind reads; a kind's data header takes its name from here.
constexpr const char* DataFileOfKind(uint8_t kind) { return MissionKindOf(kind)->dataFile; }

namespace mission_kinds_check {
constexpr bool RowsHold() {
  for (const MissionKind& k : MissionKinds) {
    if (k.practice.x2 - k.practice.x1 + 1 != kPracticePictureWidth ||
        k.practice.y2 - k.practice.y1 + 1 != kPracticePictureHeight)
      return false;
    if (DataFileBytes(k.dataFile) == 0) return false;
    if (MissionKindOf(k.kind) != &k) return false;  // one row per kind byte
  }
  return true;
}
static_assert(RowsHold(), "each kind: one row, its picture 80 x 50, its data file in the list");
}  // namespace mission_kinds_check
