// The mission contract: what the campaign, practice, attract mode, the
// briefing and the tally know of each mission kind. Everything they need
// is a row of this table; nothing above missions/ looks inside a kind.
#pragma once
#include <cstdint>

#include "services/tally.h"

// The figures a briefing shows for one mission, worked out by the same
// routine the mission's set-up reads its parameters with.
struct BriefingFigures {
  int16_t value[3];
};

// A labelled figure of the briefing panel: the label, then value[i].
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

struct MissionKind {
  uint8_t kind;             // the mission table's kind byte, 1..4
  const char* name;         // "Combat", "Tanks", "Scuds", "Tomahawk"
  void (*play)(uint8_t mission);
  BriefingFigures (*figures)(uint8_t mission);
  BriefingFigure panel[3];  // beside "Mission Type: " and the name at (2, 178)
  void (*drawBriefingExtras)(uint8_t* screen);  // nullptr: none
  TallyLine tally[kTallyLines];
  const char* dataFile;
  AttractCaption caption;
  uint8_t practiceMission;  // the mission practice plays for this kind
  int16_t demoRange;        // attract mode draws its mission from 1..demoRange
};

constexpr int kMissionKinds = 4;
// In the order the practice menu offers them and attract mode plays them.
extern const MissionKind MissionKinds[kMissionKinds];

// The row of a kind byte; nullptr for a byte that names no kind.
const MissionKind* MissionKindOf(uint8_t kind);
// The row of a mission's kind; nullptr outside 1..40.
const MissionKind* MissionKindOfMission(uint8_t mission);
// Plays the mission through its kind's entry; a mission outside 1..40 or of
// no known kind plays nothing.
void PlayMission(uint8_t mission);
