// The four songs of TRVM.DAT, composed here: a menu theme and three
// mission themes (martial, tense, driving) for the AdLib's FM chip.
#pragma once
#include <cstdint>
#include <vector>

#include "cmf.h"

constexpr int kSongCount = 4;
// Length of song n's entry in TRVM.DAT (1..4); the game's data index must
// agree (a test compares them).
extern const uint16_t kSongEntryBytes[kSongCount + 1];

// Song n (1..4) as events and instruments.
CmfSong ComposeSong(int n);
// Song n as its CMF entry, padded to kSongEntryBytes[n]; empty when the
// composition does not fit (the generator then fails).
std::vector<uint8_t> MakeSong(int n);
