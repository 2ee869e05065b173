// The mission backdrops of TRVB.DAT.
#pragma once
#include <cstddef>

#include "pcx.h"

// Entry lengths of backdrops 1..12 (index 0 unused), as the game's index
// table holds them; the tests hold the two against each other.
constexpr size_t kBackdropLengths[13] = {0,     23207, 36239, 34511, 31545, 39637, 35827,
                                         31461, 36977, 45433, 41184, 37340, 34990};

// Backdrop 1..12 as it goes into TRVB.DAT.
Picture MakeBackdrop(int number);
