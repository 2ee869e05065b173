// TRV.SAV: the player's settings, the bloodless choice and one saved
// campaign, with the dialogue that creates the file on the first run.
#include "shell/settings.h"

#include <algorithm>

#include "globals.h"
#include "graphics/display.h"
#include "input_sound/input.h"
#include "input_sound/sound_driver.h"
#include "platform/dosfile.h"
#include "platform/video.h"

namespace {

constexpr const char* kFileName = "TRV.SAV";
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
void BringIntoRange(SettingsRecord& r) {
  r.savedMission = std::clamp<uint8_t>(r.savedMission, 1, 35);
  r.musicOn = r.musicOn != 0 ? 1 : 0;
  r.effectsMode = std::min<uint8_t>(r.effectsMode, 2);
  r.difficulty = std::min<uint8_t>(r.difficulty, 3);
  r.musicVolume = std::min<uint8_t>(r.musicVolume, 15);
  r.effectsVolume = std::min<uint8_t>(r.effectsVolume, 15);
}

void WriteRecord(DosFile& f) {
  uint8_t bytes[kRecordBytes];
  RecordToBytes(Settings, bytes);
  FileWrite(f, bytes, kRecordBytes);
}

uint8_t WaitForKey() {
  uint8_t key = ReadKey();
  // An extended key is one key too: its scan code must not answer the next
  // question.
  if (key == 0) ReadKey();
  return key;
}

void Lines(std::initializer_list<const char*> lines) {
  for (const char* line : lines) TextWriteLine(line);
}

void RunInstallation() {
  DosFile f;
  FileRewrite(f, kFileName);
  Settings.savedScore = 0;
  Settings.savedMission = 1;
  Settings.musicOn = MusicOn;
  Settings.effectsMode = EffectsMode;
  Settings.difficulty = Difficulty;
  Settings.musicVolume = MusicVolume;
  Settings.effectsVolume = EffectsVolume;
  Settings.bloodless = 0;

  SetTextMode();
  TextClear();
  Lines({"Torvane - One Time Installation", "",
         "To reset the choices made below, simple delete the file: TRV.SAV",
         "",
         "Warning: This software does contain some degree of violence "
         "depiction.",
         "         You may play this game in a \"bloodless\" mode in which the",
         "         violence is toned down.",
         ""});
  TextWrite("         Run in bloodless mode? [Y/N]");
  uint8_t answer = WaitForKey();
  Settings.bloodless = (answer == 'Y' || answer == 'y') ? 1 : 0;

  if (EffectsMode > 0) {
    TextClear();
    Lines({"Torvane - One Time Installation", "",
           "Warning: This software detects the presence of either an Adlib "
           "or Soundblaster",
           "         sound card.  To run Torvane effectively with sound or",
           "         music, you should have a 386-25MHz machine or better.  If "
           "the game",
           "         is sluggish, go to the GAME SETTINGS MENU and set either "
           "music or",
           "         sound to OFF.",
           ""});
    TextWrite("         Hit Any Key...");
    WaitForKey();
  }
  if (EffectsMode == 2) {
    TextClear();
    Lines({"Torvane - One Time Installation", "",
           "Warning: This software detects the presence of a Soundblaster "
           "compatible",
           "         sound card.  If IRQ conflicts may arise if this is a",
           "         Soundblaster 16 card.  If you experience a lock-up, go "
           "into the",
           "         GAME SETTINGS MENU and and set either music or sound to "
           "OFF.",
           ""});
    TextWrite("         Hit Any Key...");
    WaitForKey();
  }
  // Checked: a disk that cannot take the file ends with the run-time report.
  WriteRecord(f);
  FileClose(f);
}

}  // namespace

bool ReadSettingsFile() {
  FileSetChecking(false);
  DosFile f;
  bool ok = FileReset(f, kFileName);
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
    if (ok) BytesToRecord(bytes, length, Settings);
  }
  FileSetChecking(true);
  BringIntoRange(Settings);
  return ok;
}

bool WriteSettingsFile() {
  // A file that is there but cannot be read (or is no file at all) may
  // still hold the player's campaign: it is never replaced.
  if (FilePresent(kFileName) && !FileExists(kFileName)) return false;
  FileSetChecking(false);
  DosFile f;
  // A record that cannot be written whole never takes the old file's
  // place: the close throws it away.
  bool written = FileRewrite(f, kFileName);
  if (written) {
    WriteRecord(f);
    written = FileClose(f);
  }
  IoResult();
  FileSetChecking(true);
  return written;
}

void LoadSettings() {
  MusicOn = 1;
  EffectsMode = SoundCard == 2 ? 2 : 0;
  Difficulty = 1;
  MusicVolume = 7;
  EffectsVolume = 8;
  // The image starts from the same defaults, so a short file keeps them for
  // the fields it lacks.
  Settings = SettingsRecord{0, 1, MusicOn, EffectsMode, Difficulty,
                            MusicVolume, EffectsVolume, 0};
  // Only a first run installs: a TRV.SAV that is there but cannot be read
  // is played with the defaults above and left alone.
  if (!FilePresent(kFileName)) RunInstallation();
  if (FileExists(kFileName)) ReadSettingsFile();
  MusicOn = Settings.musicOn;
  EffectsMode = Settings.effectsMode;
  Difficulty = Settings.difficulty;
  MusicVolume = Settings.musicVolume;
  EffectsVolume = Settings.effectsVolume;
  BloodlessMode = Settings.bloodless == 1;
  SetMusicVolume(MusicVolume, MusicVolume);
  SetEffectsVolume(EffectsVolume, EffectsVolume);
}
