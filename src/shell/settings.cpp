// TRV.SAV: the player's settings, the bloodless choice and one saved
// campaign, with the dialogue that creates the file on the first run.
#include "shell/settings.h"

#include <algorithm>

#include "globals.h"
#include "graphics/display.h"
#include "input_sound/input.h"
#include "input_sound/sound_driver.h"
#include "platform/dos/dosfile.h"
#include "platform/dos/video.h"
#include "services/saved_game.h"

namespace {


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
  FileRewrite(f, kSaveFile);
  SaveRecord.savedScore = 0;
  SaveRecord.savedMission = 1;
  SaveRecord.musicOn = MusicOn;
  SaveRecord.effectsMode = EffectsMode;
  SaveRecord.difficulty = Difficulty;
  SaveRecord.musicVolume = MusicVolume;
  SaveRecord.effectsVolume = EffectsVolume;
  SaveRecord.bloodless = 0;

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
  SaveRecord.bloodless = (answer == 'Y' || answer == 'y') ? 1 : 0;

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
  WriteSaveRecord(f);
  FileClose(f);
}

}  // namespace

void LoadSettings() {
  MusicOn = 1;
  EffectsMode = SoundCard == 2 ? 2 : 0;
  Difficulty = 1;
  MusicVolume = 7;
  EffectsVolume = 8;
  // The image starts from the same defaults, so a short file keeps them for
  // the fields it lacks.
  SaveRecord = SettingsRecord{0, 1, MusicOn, EffectsMode, Difficulty,
                            MusicVolume, EffectsVolume, 0};
  // Only a first run installs: a TRV.SAV that is there but cannot be read
  // is played with the defaults above and left alone.
  if (!FilePresent(kSaveFile)) RunInstallation();
  if (FileExists(kSaveFile)) ReadSaveFile();
  MusicOn = SaveRecord.musicOn;
  EffectsMode = SaveRecord.effectsMode;
  Difficulty = SaveRecord.difficulty;
  MusicVolume = SaveRecord.musicVolume;
  EffectsVolume = SaveRecord.effectsVolume;
  BloodlessMode = SaveRecord.bloodless == 1;
  SetMusicVolume(MusicVolume, MusicVolume);
  SetEffectsVolume(EffectsVolume, EffectsVolume);
}
