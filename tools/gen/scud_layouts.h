// The fourteen settlement layouts of the Scud missions, in TRV1.DAT.
#pragma once
#include <cstddef>

#include "dataset.h"

// One layout (scud::kLayoutBytes): scud::kSettlements ground objects of 5
// bytes (kind, health, x low, x high, y from row 152), used entries first.
struct ScudLayoutItem {
  unsigned char kind;  // 1..24 building, 101..159 scenery
  short x;             // left edge
};

// Writes the fourteen layouts into file from offset at, one after another.
void WriteScudLayouts(Bytes& file, size_t at);
// The layout of Scud mission slot k (0..13), as written.
Bytes ScudLayoutBytes(int k);
