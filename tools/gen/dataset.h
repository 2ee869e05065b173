// The data set: one builder per data file, each returning the file's bytes
// at its exact size.
#pragma once
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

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
