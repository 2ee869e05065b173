// Full-screen pictures as the game stores them: 320 x 200 PCX entries,
// 8 bits, one plane, padded to the exact length of their index row.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "dataset.h"
#include "palette.h"

struct Picture {
  std::array<uint8_t, 64000> pixels{};
  Palette6 palette{};
  uint8_t at(int x, int y) const { return pixels[y * 320 + x]; }
};

// Bytes the run-length data of these pixels takes (without header, padding
// or palette).
size_t PcxDataSize(const uint8_t* pixels64000);

// The entry: 128-byte header, run-length data with runs kept inside a row
// (a value of 192 or more always as a run), zero padding, then 0x0C and the
// 256-colour palette as the last 769 bytes. A picture whose data does not
// fit `length` stops the generator with a message naming `what`: the art is
// made to fit, never cut.
Bytes EncodePcx(const uint8_t* pixels64000, const uint8_t* palette8_768,
                size_t length, const std::string& what);
Bytes EncodePcx(const Picture& picture, size_t length, const std::string& what);

// Room for run-length data in an entry of `length` bytes.
constexpr size_t PcxDataRoom(size_t length) { return length - 128 - 769; }

// Reads an entry back the way the game does (200 rows from byte 128, the
// palette from the last 768 bytes, shifted to 6 bits). Returns nothing when
// the entry is too short, a run crosses a row, or the data runs into the
// palette: a damaged entry is reported, never read past.
std::optional<Picture> DecodePcx(const uint8_t* entry, size_t length,
                                 std::string* error = nullptr);
