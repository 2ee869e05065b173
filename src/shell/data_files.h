// The eleven data files and their sizes. Any other size means a data set of
// another version, which the game refuses at start-up; the data-set
// generator writes exactly these.
#pragma once
#include <cstdint>
#include <string_view>

#include "graphics/images.h"
#include "graphics/sprite_tables.h"
#include "input_sound/sound.h"
#include "missions/scud/scud_data.h"
#include "missions/tomahawk/tomahawk_data.h"

struct DataFileSize {
  const char* name;
  uint32_t size;
};

inline constexpr DataFileSize kDataFiles[] = {
    {"TRV.DAT", 8937},     {"TRV1.DAT", 6305},    {"TRV2.DAT", 26336},
    {"TRV3.DAT", 17681},   {"TRV4.DAT", 119833},  {"TRVB.DAT", 428351},
    {"TRVI.DAT", 94656},   {"TRVM.DAT", 63249},   {"TRVP.DAT", 137287},
    {"TRVS.DAT", 414716},  {"TRVW.DAT", 95428},
};

// The size of the data file of that name; 0 for a name not in the list.
constexpr uint32_t DataFileBytes(std::string_view name) {
  for (const DataFileSize& f : kDataFiles)
    if (name == f.name) return f.size;
  return 0;
}

// The sizes follow from the layouts the game reads the files by.
namespace data_files_check {
constexpr uint32_t IndexEnd(int row) { return DataIndex[row].offset + DataIndex[row].length; }
constexpr uint32_t EffectsEnd() {
  uint32_t bytes = 0;
  for (int n = 1; n <= EffectSizes[0]; ++n) bytes += EffectSizes[n];
  return bytes;
}
static_assert(kDataFiles[0].size == kTrvDatBytes);
static_assert(kDataFiles[1].size == scud::kTrv1DatBytes);
static_assert(kDataFiles[2].size == tomahawk::kTrv2DatBytes);
static_assert(kDataFiles[5].size == IndexEnd(26));  // the last backdrop
static_assert(kDataFiles[6].size == kSpriteBank1Bytes + kSpriteBank2Bytes);
static_assert(kDataFiles[7].size == IndexEnd(30));  // the last song
static_assert(kDataFiles[9].size == IndexEnd(14));  // the last screen
static_assert(kDataFiles[10].size == EffectsEnd());
}  // namespace data_files_check
