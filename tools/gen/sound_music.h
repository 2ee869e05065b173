// The four songs of TRVM.DAT, composed here: a menu theme and three
// mission themes (martial, tense, driving) for the AdLib's FM chip.
#pragma once
#include <cstdint>
#include <vector>

#include "cmf.h"
#include "dataset.h"

constexpr int kSongCount = 4;
// Length of song n's entry in TRVM.DAT (1..4): rows 27..30 of the game's
// index.
inline constexpr auto kSongEntryBytes = IndexLengths<uint16_t, kSongCount>(27);

// Song n (1..4) as events and instruments.
CmfSong ComposeSong(int n);
// Song n as its CMF entry, padded to kSongEntryBytes[n]; empty when the
// composition does not fit (the generator then fails).
std::vector<uint8_t> MakeSong(int n);
