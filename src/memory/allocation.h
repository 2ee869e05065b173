// Guarded allocation and fatal errors.
#pragma once
#include <cstdint>
#include <string>

void AllocChecked(uint8_t*& block, uint16_t size);
void SoundAllocChecked(uint8_t*& block, uint16_t size);
void FreeMem(uint8_t*& block, uint32_t size);  // frees and clears block
[[noreturn]] void FatalError(const std::string& message);
// Stops song and effect and shuts the sound service down.
void SilenceAndStop();
void ResetLowestMemory();

// The eight blocks that live for the whole run, in the order they are
// reserved; ExitGame frees them in the opposite order.
struct ResidentBlock {
  uint8_t** block;
  uint16_t size;
};
constexpr int kResidentBlocks = 8;
extern const ResidentBlock ResidentBlocks[kResidentBlocks];
