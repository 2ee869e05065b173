/*
 * Leads from a mission number to the functions that run its kind, through a constant table checked
 * against MissionKinds at compile time.
 */
#include "missions/mission_kind.h"

#include <iterator>

#include "missions/combat/combat.h"
#include "missions/scud/scud.h"
#include "missions/tank/tank.h"
#include "missions/tomahawk/tomahawk.h"

namespace {

constexpr KindEntry kKindEntries[] = {
    {CombatKind, PlayCombatMission, CombatBriefingFigures, nullptr},
    {TankKind, PlayTankMission, TankBriefingFigures, nullptr},
    {ScudKind, PlayScudMission, ScudBriefingFigures, nullptr},
    {TomahawkKind, PlayTomahawkMission, TomahawkBriefingFigures, DrawTomahawkBriefingTargets},
};

// Equal sizes alone would let one kind appear twice and another not at all, so each kind's entries
// are counted too.
constexpr bool EveryKindHasItsEntry() {
  if (std::size(kKindEntries) != std::size(MissionKinds)) return false;
  for (const MissionKind& k : MissionKinds) {
    int found = 0;
    for (const KindEntry& e : kKindEntries) found += e.kind == k.kind;
    if (found != 1) return false;
  }
  return true;
}
static_assert(EveryKindHasItsEntry(), "one entry for each row of MissionKinds");

}  // namespace

const KindEntry* KindEntryOf(uint8_t kind) {
  for (const KindEntry& e : kKindEntries)
    if (e.kind == kind) return &e;
  return nullptr;
}

void PlayMission(uint8_t mission) {
  // KindEntryOf's result is used without a null test, which relies on the static_assert above.
  if (const MissionKind* kind = MissionKindOfMission(mission)) KindEntryOf(kind->kind)->play(mission);
}
