// Guarded allocation and the fatal-error exit. Every layer above the machine
// reserves its blocks here, so this file leans on the machine alone.
#include "memory/allocation.h"

#include "data/sprite_tables.h"
#include "globals.h"
#include "platform/machine.h"
#include "platform/dos/memory.h"
#include "platform/dos/soundservice.h"
#include "platform/dos/video.h"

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
  BiosSetMode(0x03);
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

void SilenceAndStop() {
  SoundServiceCall(kSndStopSong, 0, 0, nullptr);
  SoundServiceCall(kSndReleaseBlaster, 0, 0, nullptr);
  SoundServiceStop();
}

void FatalError(const std::string& message) {
  BiosSetMode(0x03);  // text mode
  TextSetColour(7, 0);
  if (!message.empty()) {
    MachineNoteFatal();
    TextSetColour(12, 0);
    TextWrite("Error: ");
    TextSetColour(7, 0);
    TextWrite(message.c_str());
    TextWrite("\n");
  }
  SilenceAndStop();
  MachineExit(0);
}

void ResetLowestMemory() { LowestMemory = HeapFreeBytes(); }
