// The normal way out: the settings kept, the resident blocks given back,
// the optional memory report, the sound silenced.
#include "services/exit.h"

#include "globals.h"
#include "graphics/display.h"
#include "input_sound/sound.h"
#include "input_sound/sound_driver.h"
#include "platform/dos/dosfile.h"
#include "platform/machine.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"
#include "memory/allocation.h"
#include "services/saved_game.h"

void SaveSettings() {
  // The saved game and the bloodless choice on disk must survive.
  if (FileExists(kSaveFile)) ReadSaveFile();
  SaveRecord.musicOn = MusicOn;
  SaveRecord.effectsMode = EffectsMode;
  SaveRecord.difficulty = Difficulty;
  SaveRecord.musicVolume = MusicVolume;
  SaveRecord.effectsVolume = EffectsVolume;
  WriteSaveFile();
}

void ExitGame() {
  SaveSettings();
  for (int n = 12; n >= 1; --n) FreeMem(EffectData[n], EffectSizes[n]);
  for (int i = kResidentBlocks - 1; i >= 0; --i)
    FreeMem(*ResidentBlocks[i].block, ResidentBlocks[i].size);
  SetTextMode();
  if (MemoryReport) {
    TextWriteLine(("Memory at start: " + std::to_string(MemoryAtStart)).c_str());
    TextWriteLine(("Memory at finish: " + std::to_string(HeapFreeBytes())).c_str());
    TextWriteLine(("Lowest Memory: " + std::to_string(LowestMemory)).c_str());
  }
  SetEffectsVolume(0, 0);
  SetMusicVolume(0, 0);
  SilenceAndStop();
  MachineExit(0);
}

