// Each mission kind's part of the data set: the maker of its data file and
// its picture on the practice menu. One row each; the list of data files
// and the practice menu are laid out from these rows and the kinds' own.
#pragma once
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "data/mission_kinds.h"
#include "dataset.h"

// The scenes of the practice menu (screen_menus.cpp), each in the 80 x 50
// picture whose top left is (x, y).
void CombatPracticeScene(cairo_t* cr, double x, double y);
void TankPracticeScene(cairo_t* cr, double x, double y);
void ScudPracticeScene(cairo_t* cr, double x, double y);
void TomahawkPracticeScene(cairo_t* cr, double x, double y);

struct KindModule {
  uint8_t kind;
  Bytes (*makeDataFile)();
  void (*practiceScene)(cairo_t* cr, double x, double y);
};

inline constexpr KindModule kKindModules[] = {
    {CombatKind, MakeTrv4Dat, CombatPracticeScene},
    {TankKind, MakeTrv3Dat, TankPracticeScene},
    {ScudKind, MakeTrv1Dat, ScudPracticeScene},
    {TomahawkKind, MakeTrv2Dat, TomahawkPracticeScene},
};

// The row of a kind byte; -1 for a byte that has none. (An index rather
// than a pointer: GCC 12 will not compare a pointer into this table in a
// constant expression.)
constexpr int KindModuleIndex(uint8_t kind) {
  for (size_t i = 0; i < std::size(kKindModules); ++i)
    if (kKindModules[i].kind == kind) return int(i);
  return -1;
}
// The row of the kind whose data file has that name; -1 for a file no kind
// owns.
constexpr int KindModuleIndexOfFile(std::string_view name) {
  for (const MissionKind& k : MissionKinds)
    if (name == k.dataFile) return KindModuleIndex(k.kind);
  return -1;
}
inline const KindModule* KindModuleOf(uint8_t kind) {
  const int i = KindModuleIndex(kind);
  return i < 0 ? nullptr : &kKindModules[i];
}

namespace kind_modules_check {
constexpr bool OneModulePerKind() {
  if (std::size(kKindModules) != std::size(MissionKinds)) return false;
  for (const MissionKind& k : MissionKinds)
    if (KindModuleIndex(k.kind) < 0) return false;
  return true;
}
static_assert(OneModulePerKind(), "one module for each row of MissionKinds");
}  // namespace kind_modules_check
