/*
 * Checks the length and the two leading words before touching the output, then looks each pixel's
 * byte up in the palette and widens its three levels.
 */
#include "screen_vga.h"

namespace {

constexpr size_t kFileBytes = 64774;
// Pixels end at 4 + 64000 = 64004; the two bytes before the palette are skipped unread.
constexpr size_t kPixelsAt = 4, kPaletteAt = 64006;

unsigned Word(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}

}  // namespace

bool ScreenVgaToRgb(const std::string& bytes, std::vector<uint8_t>* rgb, std::string* why) {
  if (bytes.size() != kFileBytes) {
    *why = "a screenshot is 64774 bytes, this is " + std::to_string(bytes.size());
    return false;
  }
  if (Word(bytes, 0) != 319 || Word(bytes, 2) != 199) {
    *why = "not a screenshot of the whole 320 x 200 screen";
    return false;
  }
  rgb->resize(320 * 200 * 3);
  for (size_t i = 0; i < 64000; ++i) {
    // The exact length check keeps this in bounds: index 255 ends at 64006 + 765 + 2 = 64773, the
    // last byte.
    const size_t entry = kPaletteAt + 3 * static_cast<uint8_t>(bytes[kPixelsAt + i]);
    for (size_t c = 0; c < 3; ++c) {
      // The DAC keeps 6 bits of each level; a damaged palette keeps those.
      const uint8_t v = static_cast<uint8_t>(bytes[entry + c]) & 63;
      (*rgb)[3 * i + c] = static_cast<uint8_t>(v << 2 | v >> 4);
    }
  }
  return true;
}
