// The ten best campaigns in TRV.SCR.
#include "services/halloffame.h"

#include <algorithm>

#include "globals.h"
#include "platform/dos/dosfile.h"

HallOfFameEntry HallOfFame[11];

namespace {

constexpr const char* kFileName = "TRV.SCR";
constexpr uint32_t kEntryBytes = 33;
constexpr uint32_t kTableBytes = 10 * kEntryBytes;

HallOfFameEntry DefaultEntry(int row) {
  return HallOfFameEntry{"Vad Edo", 500 * (11 - row), 1, 0, 0, 0};
}

void EntryToBytes(const HallOfFameEntry& e, uint8_t* b) {
  std::fill(b, b + kEntryBytes, 0);
  size_t length = std::min(e.name.size(), kNameField);
  b[0] = static_cast<uint8_t>(length);
  std::copy(e.name.begin(), e.name.begin() + length, b + 1);
  uint32_t score = static_cast<uint32_t>(e.score);
  for (int i = 0; i < 4; ++i) b[25 + i] = static_cast<uint8_t>(score >> (8 * i));
  b[29] = e.mission;
  b[30] = e.difficulty;
  b[31] = e.won;
  b[32] = e.unloaded;
}

// A row as stored, with what damage could have put out of range brought
// back: the screen that shows the table relies on these ranges.
HallOfFameEntry EntryFromBytes(const uint8_t* b) {
  HallOfFameEntry e;
  size_t length = std::min<size_t>(b[0], kNameField);
  e.name.assign(reinterpret_cast<const char*>(b + 1), length);
  e.score = static_cast<int32_t>(uint32_t(b[25]) | uint32_t(b[26]) << 8 |
                                 uint32_t(b[27]) << 16 | uint32_t(b[28]) << 24);
  e.mission = std::clamp<uint8_t>(b[29], 1, 40);
  e.difficulty = std::min<uint8_t>(b[30], 3);
  e.won = b[31] != 0 ? 1 : 0;
  e.unloaded = b[32] != 0 ? 1 : 0;
  return e;
}

// A file cut short keeps every whole row it still holds; the missing places
// are taken by default rows, and the table is put back in order so that a
// new score still finds its place. False when the file could not be read.
bool ReadTable() {
  FileSetChecking(false);
  DosFile f;
  bool read = FileReset(f, kFileName);
  int64_t size = read ? FileSizeOf(f) : 0;
  uint32_t length =
      static_cast<uint32_t>(std::clamp<int64_t>(size, 0, kTableBytes));
  uint8_t bytes[kTableBytes] = {};
  if (read && length > 0) read = FileRead(f, bytes, length);
  if (f.handle) FileClose(f);
  IoResult();
  FileSetChecking(true);
  if (!read) return false;
  int wholeRows = static_cast<int>(length / kEntryBytes);
  for (int row = 1; row <= 10; ++row)
    HallOfFame[row] = row <= wholeRows
                          ? EntryFromBytes(bytes + (row - 1) * kEntryBytes)
                          : DefaultEntry(row);
  if (wholeRows < 10)
    std::stable_sort(HallOfFame + 1, HallOfFame + 11,
                     [](const HallOfFameEntry& a, const HallOfFameEntry& b) {
                       return a.score > b.score;
                     });
  return true;
}

void DefaultTable() {
  for (int row = 1; row <= 10; ++row) HallOfFame[row] = DefaultEntry(row);
}

}  // namespace

// Only a missing file gets the default table written. One that is there
// but cannot be read is shown as the default table and never replaced: it
// may hold the player's scores once it can be read again.
void LoadHallOfFame() {
  if (!FilePresent(kFileName)) {
    DefaultTable();
    SaveHallOfFame();  // a disk that takes nothing only loses the defaults
  }
  if (!ReadTable()) DefaultTable();
}

bool SaveHallOfFame() {
  if (FilePresent(kFileName) && !FileExists(kFileName)) return false;
  uint8_t bytes[kTableBytes];
  for (int row = 1; row <= 10; ++row)
    EntryToBytes(HallOfFame[row], bytes + (row - 1) * kEntryBytes);
  FileSetChecking(false);
  DosFile f;
  bool written = FileRewrite(f, kFileName) && FileWrite(f, bytes, kTableBytes);
  if (f.handle) written = FileClose(f) && written;
  IoResult();
  FileSetChecking(true);
  return written;
}
