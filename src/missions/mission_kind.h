// The mission contract: each kind's entry points, one row each. What the
// campaign, practice, attract mode, the briefing and the tally know of a
// kind besides is its row in data/mission_kinds.h; nothing above missions/
// looks inside a kind.
#pragma once
#include <cstdint>

#include "data/mission_kinds.h"

// The figures a briefing shows for one mission, worked out by the same
// routine the mission's set-up reads its parameters with.
struct BriefingFigures {
  int16_t value[3];
};

struct KindEntry {
  uint8_t kind;  // its row in MissionKinds
  void (*play)(uint8_t mission);
  BriefingFigures (*figures)(uint8_t mission);
  void (*drawBriefingExtras)(uint8_t* screen);  // nullptr: none
};

// The entry points of a kind byte; nullptr for a byte that names no kind.
const KindEntry* KindEntryOf(uint8_t kind);
// Plays the mission through its kind's entry; a mission outside 1..40 or of
// no known kind plays nothing.
void PlayMission(uint8_t mission);
