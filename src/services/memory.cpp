// Guarded allocation, the fatal-error exit and the normal way out.
#include "services/memory.h"

#include "globals.h"
#include "graphics/sprite_tables.h"
#include "graphics/display.h"
#include "input_sound/sound.h"
#include "input_sound/sound_driver.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/video.h"
#include "shell/files.h"
#include "shell/settings.h"

const ResidentBlock ResidentBlocks[kResidentBlocks] = {
    {&SongBuffer, 24576},  {&Font, 6888},        {&PointerSprite, 316},
    {&MarkerSprite, 206},  {&FlagSprite, 40},    {&SpriteBank1, kSpriteBank1Bytes},
    {&SpriteBank2, kSpriteBank2Bytes},            {&IconSheet, 736},
};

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

std::string ShortageMessage(uint32_t shortfall) {
  return "Memory allocation error...free at least " +
         std::to_string(shortfall / 1024) + "k of RAM";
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

void ResetLowestMemory() { LowestMemory = HeapFreeBytes(); }
