#include "pcx.h"

#include <cstring>

#include "sprite.h"  // GenFail

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// Calls emit(byte) for the run-length data of one row. While `extra` is
// above 0 the row is coded longer than it need be (a lone pixel as a run of
// one, a run split in two), each spent byte taken from `extra`.
template <typename Emit>
void EncodeRow(const uint8_t* row, long& extra, Emit emit) {
  int x = 0;
  while (x < kWidth) {
    uint8_t v = row[x];
    int n = 1;
    while (x + n < kWidth && n < 63 && row[x + n] == v) ++n;
    if (n == 1) {
      if (v >= 192 || extra >= 1) {
        if (v < 192) --extra;
        emit(0xC1);
      }
      emit(v);
    } else if (extra >= 2) {
      extra -= 2;
      emit(0xC1);
      emit(v);
      emit(static_cast<uint8_t>(192 | (n - 1)));
      emit(v);
    } else if (extra == 1 && v < 192) {
      extra = 0;
      emit(v);
      emit(static_cast<uint8_t>(192 | (n - 1)));
      emit(v);
    } else {
      emit(static_cast<uint8_t>(192 | n));
      emit(v);
    }
    x += n;
  }
}

void PutWord(Bytes& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

size_t PcxDataSize(const uint8_t* pixels) {
  size_t n = 0;
  long none = 0;
  for (int y = 0; y < kHeight; ++y) EncodeRow(pixels + y * kWidth, none, [&](uint8_t) { ++n; });
  return n;
}

Bytes EncodePcx(const uint8_t* pixels, const uint8_t* palette8, size_t length,
                const std::string& what) {
  if (length > 65535 || length < 128 + 769)
    GenFail(what + ": a picture entry must be 897..65535 bytes");
  size_t data = PcxDataSize(pixels);
  if (data > PcxDataRoom(length))
    GenFail(what + ": picture data takes " + std::to_string(data) +
            " bytes, the entry has room for " + std::to_string(PcxDataRoom(length)));
  Bytes out(length, 0);
  out[0] = 0x0A;  // ZSoft
  out[1] = 5;     // version 3.0, with a 256-colour palette
  out[2] = 1;     // run-length coded
  out[3] = 8;     // bits per pixel
  PutWord(out, 4, 0);
  PutWord(out, 6, 0);
  PutWord(out, 8, kWidth - 1);
  PutWord(out, 10, kHeight - 1);
  PutWord(out, 12, 320);  // dots per inch, as paint programs of the day wrote
  PutWord(out, 14, 200);
  out[65] = 1;            // planes
  PutWord(out, 66, kWidth);  // bytes per line
  PutWord(out, 68, 1);    // colour palette
  // Paint programs find the palette 769 bytes before the end, but some
  // readers take it straight after the image data. A copy of it there, or
  // when the room left is too small for one, image data coded that much
  // longer, gives both the same picture; the game reads neither.
  size_t pad = PcxDataRoom(length) - data;
  long extra = pad > 0 && pad < 769 ? static_cast<long>(pad) : 0;
  size_t at = 128;
  for (int y = 0; y < kHeight; ++y)
    EncodeRow(pixels + y * kWidth, extra, [&](uint8_t b) { out[at++] = b; });
  if (length - 769 - at >= 769) {
    out[at] = 0x0C;
    std::memcpy(out.data() + at + 1, palette8, 768);
  }
  out[length - 769] = 0x0C;
  std::memcpy(out.data() + length - 768, palette8, 768);
  return out;
}

Bytes EncodePcx(const Picture& picture, size_t length, const std::string& what) {
  auto pal8 = PaletteBytes8(picture.palette);
  return EncodePcx(picture.pixels.data(), pal8.data(), length, what);
}

std::optional<Picture> DecodePcx(const uint8_t* entry, size_t length, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Picture> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (length < 128 + 768) return fail("entry shorter than header and palette");
  Picture p;
  size_t limit = length - 768;  // the data never reaches into the palette
  size_t at = 128;
  for (int y = 0; y < kHeight; ++y) {
    int x = 0;
    while (x < kWidth) {
      if (at >= limit) return fail("data runs into the palette at row " + std::to_string(y));
      uint8_t b = entry[at++];
      if (b >= 192) {
        if (at >= limit) return fail("run without a value at row " + std::to_string(y));
        int n = b & 63;
        uint8_t v = entry[at++];
        if (x + n > kWidth) return fail("run crosses the end of row " + std::to_string(y));
        std::memset(p.pixels.data() + y * kWidth + x, v, n);
        x += n;
      } else {
        p.pixels[y * kWidth + x] = b;
        ++x;
      }
    }
  }
  p.palette = PaletteFrom8(entry + length - 768);
  return p;
}
