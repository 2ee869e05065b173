/*
 * Moves the process into a new scratch directory, links the .DAT files there and starts the
 * headless machine, so relative file names afterwards resolve inside it. Residents are read only
 * after that, since their blocks come from the machine's heap. Any failed check aborts the run.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "globals.h"
#include "data/sprite_tables.h"
#include "platform/dos/dosfile.h"
#include "platform/backend/headless.h"
#include "platform/dos/memory.h"

namespace fs = std::filesystem;

namespace {

// The block may be larger than what is read: the font reserves 6888 bytes but takes only
// kFontBlockBytes from the file, leaving the tail as HeapGet gave it.
void ReadInto(const char* file, uint32_t at, uint8_t*& block, uint32_t reserve, uint32_t bytes) {
  block = HeapGet(reserve);
  FUZZ_CHECK(block != nullptr);
  DosFile f;
  FUZZ_CHECK(FileReset(f, file));
  FUZZ_CHECK(FileSeek(f, at));
  FUZZ_CHECK(FileRead(f, block, bytes));
  FileClose(f);
}

}  // namespace

void FuzzStartMachine(bool residents) {
  std::string dir = (fs::temp_directory_path() / "torvane-fuzz-XXXXXX").string();
  FUZZ_CHECK(mkdtemp(dir.data()) != nullptr);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(TORVANE_GAME_DIR, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 4 && name.substr(name.size() - 4) == ".DAT")
      fs::create_symlink(entry.path(), fs::path(dir) / name, ec);
  }
  FUZZ_CHECK(chdir(dir.c_str()) == 0);
  std::string error;
  FUZZ_CHECK(HeadlessStart({}, &error));
  // A mission's frames wait on the clock: hours of fuzzing are days of
  // virtual time, and no script is there to end the run.
  HeadlessSetTimeLimit(UINT64_MAX);
  if (!residents) return;
  ReadInto("TRV.DAT", kFontAt, Font, 6888, kFontBlockBytes);
  ReadInto("TRVI.DAT", 0, SpriteBank1, kSpriteBank1Bytes, kSpriteBank1Bytes);
  ReadInto("TRVI.DAT", kSpriteBank1Bytes, SpriteBank2, kSpriteBank2Bytes, kSpriteBank2Bytes);
}

uint8_t* FuzzHeapCopy(const uint8_t* data, size_t size) {
  uint8_t* block = HeapGet(static_cast<uint32_t>(size));
  FUZZ_CHECK(block != nullptr);
  if (size) std::memcpy(block, data, size);
  return block;
}

// Opening for writing follows a symlink, so a target removes the linked .DAT first; otherwise this
// would overwrite the build's own data file.
void FuzzWriteFile(const char* name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  FUZZ_CHECK(f != nullptr);
  if (size) FUZZ_CHECK(std::fwrite(data, 1, size, f) == size);
  std::fclose(f);
}
