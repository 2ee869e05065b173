// TRV.SAV as a player's disk may hold it: what LoadSettings makes of it is
// always a set of settings the game knows with the saved campaign as it
// was, and the record written back is one that reads back the same.
#include "fuzz_support.h"
#include "globals.h"
#include "services/saved_game.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStartMachine(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64) return -1;
  FuzzWriteFile(kSaveFile, data, size);
  SoundCard = size > 0 ? data[0] % 3 : 0;
  LoadSettings();
  FUZZ_CHECK(MusicOn <= 1 && EffectsMode <= 2 && Difficulty <= 3);
  FUZZ_CHECK(MusicVolume <= 15 && EffectsVolume <= 15);
  // The saved campaign stays as the disk holds it, for Resume Game to judge;
  // any bloodless byte but 0 is the bloodless choice.
  if (size >= 5) FUZZ_CHECK(SaveRecord.savedMission == data[4]);
  FUZZ_CHECK(SaveRecord.bloodless <= 1 && BloodlessMode == (SaveRecord.bloodless == 1));
  if (size >= 11) FUZZ_CHECK(BloodlessMode == (data[10] != 0));

  FUZZ_CHECK(WriteSaveFile());
  const SettingsRecord written = SaveRecord;
  std::FILE* f = std::fopen(kSaveFile, "rb");
  FUZZ_CHECK(f != nullptr);
  uint8_t back[16];
  FUZZ_CHECK(std::fread(back, 1, sizeof back, f) == 11);
  std::fclose(f);
  SaveRecord = {};
  FUZZ_CHECK(ReadSaveFile());
  const SettingsRecord& r = SaveRecord;
  FUZZ_CHECK(r.savedScore == written.savedScore && r.savedMission == written.savedMission &&
             r.musicOn == written.musicOn && r.effectsMode == written.effectsMode &&
             r.difficulty == written.difficulty && r.musicVolume == written.musicVolume &&
             r.effectsVolume == written.effectsVolume && r.bloodless == written.bloodless);
  return 0;
}
