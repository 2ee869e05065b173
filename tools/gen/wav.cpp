/*
 * Builds PCM WAVE files in memory and finds the samples in existing ones. Both writers get a
 * 44-byte header from one helper and append their samples to it. The reader copies nothing: it
 * walks the chunks and reports the format with the offset and length of the samples, so the caller
 * must keep the buffer.
 */
#include "wav.h"

#include <cstring>

namespace {

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v));
  Put16(b, static_cast<uint16_t>(v >> 16));
}

std::vector<uint8_t> Header(uint16_t channels, uint32_t rate, uint16_t bits,
                            uint32_t dataBytes) {
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  for (char c : {'R', 'I', 'F', 'F'}) b.push_back(static_cast<uint8_t>(c));
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, so 100 data bytes give 136.
  Put32(b, 36 + dataBytes);
  for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) b.push_back(static_cast<uint8_t>(c));
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, channels);
  Put32(b, rate);
  uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  Put32(b, rate * align);
  Put16(b, align);
  Put16(b, bits);
  for (char c : {'d', 'a', 't', 'a'}) b.push_back(static_cast<uint8_t>(c));
  Put32(b, dataBytes);
  return b;
}

uint32_t Get32(const uint8_t* p) {
  // The top byte is widened first, since shifting 128 or more left by 24 does not fit a signed
  // int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::vector<uint8_t> WriteWav8(const std::vector<uint8_t>& pcm, uint32_t rate) {
  std::vector<uint8_t> b = Header(1, rate, 8, static_cast<uint32_t>(pcm.size()));
  b.insert(b.end(), pcm.begin(), pcm.end());
  return b;
}

std::vector<uint8_t> WriteWav16(const std::vector<int16_t>& stereo,
                                uint32_t rate) {
  std::vector<uint8_t> b =
      Header(2, rate, 16, static_cast<uint32_t>(stereo.size() * 2));
  for (int16_t s : stereo) Put16(b, static_cast<uint16_t>(s));
  return b;
}

bool ReadWav(const uint8_t* p, size_t size, WavInfo* info, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 ||
      std::memcmp(p + 8, "WAVE", 4) != 0)
    return fail("not a RIFF WAVE");
  // The ull makes the sum 64-bit, so a size field near the 32-bit limit cannot wrap round to a
  // small number.
  if (Get32(p + 4) + 8ull != size) return fail("RIFF size disagrees with the file");
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= size) {
    uint32_t length = Get32(p + at + 4);
    // The loop condition keeps size - at - 8 from going below zero; adding length to at instead
    // could overflow where size_t is 32 bits.
    if (length > size - at - 8) return fail("chunk runs past the end");
    const uint8_t* body = p + at + 8;
    if (std::memcmp(p + at, "fmt ", 4) == 0) {
      if (length < 16 || Get16(body) != 1) return fail("not PCM");
      info->channels = Get16(body + 2);
      info->rate = Get32(body + 4);
      info->bits = Get16(body + 14);
      haveFormat = true;
    } else if (std::memcmp(p + at, "data", 4) == 0) {
      if (!haveFormat) return fail("data before fmt");
      info->dataOffset = static_cast<uint32_t>(at + 8);
      info->dataBytes = length;
      return true;
    }
    // Chunks are padded to even length, and the pad byte is not counted in length: a chunk of 5
    // takes 8 + 5 + 1 = 14 bytes.
    at += 8 + length + (length & 1);
  }
  return fail("no data chunk");
}
