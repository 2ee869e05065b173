// RIFF WAVE: the 44-byte-header PCM files of the effects, and the 16-bit
// stereo renders of the previews.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An 8-bit unsigned mono WAVE of pcm at rate.
std::vector<uint8_t> WriteWav8(const std::vector<uint8_t>& pcm, uint32_t rate);
// A 16-bit stereo WAVE of interleaved left/right frames.
std::vector<uint8_t> WriteWav16(const std::vector<int16_t>& stereo,
                                uint32_t rate);

struct WavInfo {
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
  uint32_t dataOffset = 0;
  uint32_t dataBytes = 0;
};

// Reads a canonical PCM WAVE (RIFF, "fmt " then "data" chunks); false and
// *error on anything else or on a chunk that runs past the end.
bool ReadWav(const uint8_t* bytes, size_t size, WavInfo* info,
             std::string* error);
