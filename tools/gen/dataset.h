// The data set: one builder per data file, each returning the file's bytes
// at its exact size.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "graphics/images.h"

using Bytes = std::vector<uint8_t>;

// The lengths of `count` rows of the game's index from row `first`,
// numbered 1..count (0 unused): each entry of an indexed file fills its
// row exactly, and the entries follow one another.
template <typename T, int count>
constexpr std::array<T, count + 1> IndexLengths(int first) {
  std::array<T, count + 1> lengths{};
  for (int n = 1; n <= count; ++n) lengths[n] = DataIndex[first + n - 1].length;
  return lengths;
}

Bytes MakeTrvDat();   // TRV.DAT: base palette, font, pointer, marks, icons
Bytes MakeTrv1Dat();  // Scud mission
Bytes MakeTrv2Dat();  // Tomahawk mission
Bytes MakeTrv3Dat();  // Tank mission
Bytes MakeTrv4Dat();  // Combat mission
Bytes MakeTrvbDat();  // backdrops
Bytes MakeTrviDat();  // sprite banks
Bytes MakeTrvmDat();  // songs
Bytes MakeTrvpDat();  // checked for its size only
Bytes MakeTrvsDat();  // screens
Bytes MakeTrvwDat();  // effects

// A file as its maker makes it, made once a run: some pictures are composed
// from the art of files the data set makes anyway.
const Bytes& Made(Bytes (*make)());
