// TRV.SAV's 11-byte record: the player's settings, the bloodless choice and
// one saved campaign.
#include "services/saved_game.h"

#include <algorithm>

#include "globals.h"
#include "platform/dos/dosfile.h"

namespace {

constexpr uint32_t kRecordBytes = 11;

void RecordToBytes(const SettingsRecord& r, uint8_t* b) {
  uint32_t score = static_cast<uint32_t>(r.savedScore);
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(score >> (8 * i));
  b[4] = r.savedMission;
  b[5] = r.musicOn;
  b[6] = r.effectsMode;
  b[7] = r.difficulty;
  b[8] = r.musicVolume;
  b[9] = r.effectsVolume;
  b[10] = r.bloodless;
}

// Takes the first `length` bytes of a record; fields the bytes do not reach
// keep what the image held.
void BytesToRecord(const uint8_t* b, uint32_t length, SettingsRecord& r) {
  if (length >= 4)
    r.savedScore = static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 |
                                        uint32_t(b[2]) << 16 |
                                        uint32_t(b[3]) << 24);
  uint8_t* fields[7] = {&r.savedMission, &r.musicOn,      &r.effectsMode,
                        &r.difficulty,   &r.musicVolume,  &r.effectsVolume,
                        &r.bloodless};
  for (uint32_t i = 4; i < std::min(length, kRecordBytes); ++i)
    *fields[i - 4] = b[i];
}

// The game never writes values out of range; a damaged file gets the
// nearest value the game knows, so the rest of its settings still count.
// The saved campaign is left as it is: Resume Game judges it, and the
// settings writer must put its bytes back unchanged.
void BringIntoRange(SettingsRecord& r) {
  r.musicOn = r.musicOn != 0 ? 1 : 0;
  r.bloodless = r.bloodless != 0 ? 1 : 0;
  r.effectsMode = std::min<uint8_t>(r.effectsMode, 2);
  r.difficulty = std::min<uint8_t>(r.difficulty, 3);
  r.musicVolume = std::min<uint8_t>(r.musicVolume, 15);
  r.effectsVolume = std::min<uint8_t>(r.effectsVolume, 15);
}

}  // namespace

void WriteSaveRecord(DosFile& f) {
  uint8_t bytes[kRecordBytes];
  RecordToBytes(SaveRecord, bytes);
  FileWrite(f, bytes, kRecordBytes);
}

bool ReadSaveFile() {
  FileSetChecking(false);
  DosFile f;
  bool ok = FileReset(f, kSaveFile);
  IoResult();
  if (ok) {
    int64_t size = FileSizeOf(f);
    IoResult();
    uint32_t length =
        static_cast<uint32_t>(std::clamp<int64_t>(size, 0, kRecordBytes));
    uint8_t bytes[kRecordBytes] = {};
    ok = length > 0 && FileRead(f, bytes, length);
    IoResult();
    FileClose(f);
    IoResult();
    if (ok) BytesToRecord(bytes, length, SaveRecord);
  }
  FileSetChecking(true);
  BringIntoRange(SaveRecord);
  return ok;
}

bool WriteSaveFile() {
  // A file that is there but cannot be read (or is no file at all) may
  // still hold the player's campaign: it is never replaced.
  if (FilePresent(kSaveFile) && !FileExists(kSaveFile)) return false;
  FileSetChecking(false);
  DosFile f;
  // A record that cannot be written whole never takes the old file's
  // place: the close throws it away.
  bool written = FileRewrite(f, kSaveFile);
  if (written) {
    WriteSaveRecord(f);
    written = FileClose(f);
  }
  IoResult();
  FileSetChecking(true);
  return written;
}

