// TRV.SCR as a player's disk may hold it: the table read from it has rows
// the Hall of Fame screen can show, and the table written back is a file
// of ten rows that reads back as the same table.
#include "fuzz_support.h"
#include "services/halloffame.h"

namespace {

bool SameTable(const HallOfFameEntry* a, const HallOfFameEntry* b) {
  for (int row = 1; row <= 10; ++row) {
    if (a[row].name != b[row].name || a[row].score != b[row].score ||
        a[row].mission != b[row].mission || a[row].difficulty != b[row].difficulty ||
        a[row].won != b[row].won || a[row].unloaded != b[row].unloaded)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStartMachine(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1024) return -1;
  FuzzWriteFile("TRV.SCR", data, size);
  LoadHallOfFame();
  for (int row = 1; row <= 10; ++row) {
    const HallOfFameEntry& e = HallOfFame[row];
    FUZZ_CHECK(e.name.size() <= 24);
    FUZZ_CHECK(e.mission >= 1 && e.mission <= 40 && e.difficulty <= 3);
    FUZZ_CHECK(e.won <= 1 && e.unloaded <= 1);
  }
  HallOfFameEntry read[11];
  for (int row = 1; row <= 10; ++row) read[row] = HallOfFame[row];
  FUZZ_CHECK(SaveHallOfFame());
  std::FILE* f = std::fopen("TRV.SCR", "rb");
  FUZZ_CHECK(f != nullptr);
  uint8_t bytes[400];
  FUZZ_CHECK(std::fread(bytes, 1, sizeof bytes, f) == 330);
  std::fclose(f);
  LoadHallOfFame();
  FUZZ_CHECK(SameTable(read, HallOfFame));
  return 0;
}
