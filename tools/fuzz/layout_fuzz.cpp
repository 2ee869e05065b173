// The Scud mission's settlement layouts of TRV1.DAT: a layout read from
// the file is the file's records, counted by their kinds; the settlements
// draw only into their frame; damage never heals a building, and while
// every building's health is in range the city's standing is a percentage.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "globals.h"
#include "missions/scud/scud_data.h"
#include "missions/scud/scud_internal.h"
#include "platform/dos/memory.h"

using namespace scud;

namespace {
std::string original;  // TRV1.DAT as the data set has it
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStartMachine(true);
  std::FILE* f = std::fopen(kDataFile, "rb");
  FUZZ_CHECK(f != nullptr);
  original.resize(kTrv1DatBytes);
  FUZZ_CHECK(std::fread(original.data(), 1, original.size(), f) == original.size());
  std::fclose(f);
  std::remove(kDataFile);  // the link gives way to the fuzzed copies
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A mission, its layout, then impacts of three bytes each.
  if (size < 1 + kLayoutBytes || size > 1 + kLayoutBytes + 3 * 64) return -1;
  const uint8_t mission = static_cast<uint8_t>(1 + data[0] % 40);
  const int layout = ScudLayoutOf(mission);
  if (layout < 0) return -1;
  std::string file = original;
  std::memcpy(file.data() + kLayoutsOffset + kLayoutBytes * layout, data + 1, kLayoutBytes);
  FuzzWriteFile(kDataFile, reinterpret_cast<const uint8_t*>(file.data()), file.size());

  LoadSettlementLayout(mission);
  int kinds = 0;
  for (int i = 0; i < kSettlements; ++i) {
    const uint8_t* p = data + 1 + 5 * i;
    const GroundObject& e = SettlementTable[i + 1];
    FUZZ_CHECK(e.kind == p[0] && e.health == p[1] && e.x == (p[2] | p[3] << 8) && e.y == p[4]);
    kinds += p[0] > 0;
  }
  FUZZ_CHECK(SettlementCount == kinds);

  uint8_t* frame = HeapGet(64000);
  FUZZ_CHECK(frame != nullptr);
  DrawSettlements(frame);
  HeapFree(frame, 64000);

  bool inRange = true;
  for (int i = 1; i <= SettlementCount; ++i) inRange = inRange && SettlementTable[i].health <= 100;
  for (size_t at = 1 + kLayoutBytes; at + 3 <= size; at += 3) {
    uint8_t before[kSettlements + 1];
    for (int i = 1; i <= kSettlements; ++i) before[i] = SettlementTable[i].health;
    Performance = 0;
    DamageSettlements(static_cast<int16_t>(data[at] * 2), data[at + 1], data[at + 2], data[at + 1] / 2);
    for (int i = 1; i <= kSettlements; ++i) FUZZ_CHECK(SettlementTable[i].health <= before[i]);
    if (inRange) FUZZ_CHECK(Performance >= 0 && Performance <= 100);
  }
  return 0;
}
