// Guarded allocation, the fatal-error exit and the normal way out.
#include "services/memory.h"

#include "globals.h"
#include "graphics/display.h"
#include "input_sound/sound.h"
#include "input_sound/sound_driver.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/video.h"
#include "shell/files.h"
#include "shell/settings.h"

namespace {

void NoteLowestMemory() {
  uint32_t free = HeapFreeBytes();
  if (free < LowestMemory) LowestMemory = free;
}

void SilenceAndStop() {
  StopSong();
  ReleaseBlaster();
  StopSoundDriver();
}

// Reserves size bytes the check has already allowed for. Free memory is the
// sum of the free blocks, so a heap too broken up to hold the block can
// still refuse it; that reads as the same shortage.
bool Reserve(uint8_t*& block, uint16_t size) {
  block = HeapGet(size);
  if (block == nullptr) return false;
  NoteLowestMemory();
  return true;
}

// Whole kilobytes, rounded down; a shortfall of less than one reads 1k,
// since "free at least 0k" asks for nothing.
std::string ShortageMessage(uint32_t shortfall) {
  const uint32_t k = shortfall < 1024 ? 1 : shortfall / 1024;
  return "Memory allocation error...free at least " + std::to_string(k) + "k of RAM";
}

}  // namespace

void AllocChecked(uint8_t*& block, uint16_t size) {
  uint32_t free = HeapFreeBytes();
  if (size > free) FatalError(ShortageMessage(size - free));
  if (!Reserve(block, size)) FatalError(ShortageMessage(0));
}

[[noreturn]] static void SoundShortage() {
  SetTextMode();
  TextSetColour(7, 0);
  TextWrite("Error: Out of Memory");
  SilenceAndStop();
  MachineExit(0);
}

void SoundAllocChecked(uint8_t*& block, uint16_t size) {
  if (size > HeapFreeBytes() || !Reserve(block, size)) SoundShortage();
}

void FreeMem(uint8_t*& block, uint32_t size) {
  if (block == nullptr) return;
  HeapFree(block, size);
  block = nullptr;
}

void FatalError(const std::string& message) {
  SetTextMode();
  TextSetColour(7, 0);
  if (!message.empty()) {
    TextSetColour(12, 0);
    TextWrite("Error: ");
    TextSetColour(7, 0);
    TextWrite(message.c_str());
    TextWrite("\n");
  }
  SilenceAndStop();
  MachineExit(0);
}

void SaveSettings() {
  // The saved game and the bloodless choice on disk must survive.
  if (FileExists("TRV.SAV")) ReadSettingsFile();
  Settings.musicOn = MusicOn;
  Settings.effectsMode = EffectsMode;
  Settings.difficulty = Difficulty;
  Settings.musicVolume = MusicVolume;
  Settings.effectsVolume = EffectsVolume;
  WriteSettingsFile();
}

void ExitGame() {
  SaveSettings();
  for (int n = 12; n >= 1; --n) FreeMem(EffectData[n], EffectSizes[n]);
  FreeMem(SpriteBank2, 31608);
  FreeMem(SpriteBank1, 63048);
  FreeMem(IconSheet, 736);
  FreeMem(FlagSprite, 40);
  FreeMem(MarkerSprite, 206);
  FreeMem(PointerSprite, 316);
  FreeMem(Font, 6888);
  FreeMem(SongBuffer, 24576);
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

void ResetLowestMemory() { LowestMemory = HeapFreeBytes(); }
