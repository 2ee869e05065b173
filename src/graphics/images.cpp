// The pictures: the run-length decoder and the two loaders that fill a
// full-screen block and the palette.
#include "graphics/images.h"

#include <algorithm>

#include "globals.h"
#include "graphics/bounds.h"
#include "graphics/display.h"
#include "platform/dos/dosfile.h"
#include "memory/allocation.h"

namespace {

constexpr int kRows = 200;
constexpr int kColumns = 320;
constexpr uint32_t kPaletteBytes = 768;

void LoadPicture(const char* fileName, uint8_t row, uint8_t* block) {
  const DataIndexRow& entry = DataIndex[row];
  DosFile f;
  FileReset(f, fileName);
  FileSeek(f, entry.offset);
  uint8_t* buffer = nullptr;
  AllocChecked(buffer, entry.length);
  FileRead(f, buffer, entry.length);
  // The palette is read on its own from the entry's last 768 bytes.
  FileClose(f);
  FileReset(f, fileName);
  FileSeek(f, entry.offset + entry.length - kPaletteBytes);
  FileRead(f, Palette, kPaletteBytes);
  FileClose(f);
  if (ReadableFrom(block, 4) >= 4) {
    block[0] = 319 & 0xFF;
    block[1] = 319 >> 8;
    block[2] = 199;
    block[3] = 0;
    DecodeImage(buffer, block + 4);
  }
  FreeMem(buffer, entry.length);
  for (uint32_t c = 0; c < kPaletteBytes; ++c) Palette[c] >>= 2;
}

}  // namespace

void DecodeImage(const uint8_t* source, uint8_t* destination) {
  // The position is a 16-bit count: an entry never reaches 64 KiB.
  const uint32_t available = ReadableFrom(source, 65536);
  const int32_t limit = FrameLimit(destination);
  uint32_t pos = 128;
  for (int row = 0; row < kRows; ++row) {
    int32_t column = 0;
    while (column < kColumns) {
      if (pos >= available) return;
      uint8_t b = source[pos++];
      if (b >= 192) {
        if (pos >= available) return;
        uint8_t value = source[pos++];
        int32_t count = b & 63;
        // A run is cut at the end of its row.
        FillInFrame(destination, limit, row * kColumns + column, value,
                    std::min(count, kColumns - column));
        column += count;
      } else {
        FillInFrame(destination, limit, row * kColumns + column, b, 1);
        column += 1;
      }
    }
  }
}

void LoadFullScreen(uint8_t screen, uint8_t* block) {
  if (screen < 1 || screen > 14) return;
  LoadPicture("TRVS.DAT", screen, block);
}

void LoadBackdrop(uint8_t backdrop, uint8_t* block) {
  if (backdrop < 1 || backdrop > 12) return;
  LoadPicture("TRVB.DAT", static_cast<uint8_t>(14 + backdrop), block);
  if (backdrop == 3) {
    // Backdrop 3 is shown darker: its own colours drop to two thirds while
    // colour 15 and the upper half, shared with the sprites, stay bright.
    for (int i = 0; i < 128; ++i) {
      if (i == 15) continue;
      for (int j = 0; j < 3; ++j) {
        uint8_t& c = Palette[i * 3 + j];
        c = static_cast<uint8_t>(RoundHalfAway(c / 3.0 * 2));
      }
    }
  }
}

namespace {

void ShowThrough(void (*load)(uint8_t, uint8_t*), uint8_t picture) {
  uint8_t* block = nullptr;
  AllocChecked(block, kScreenBlockBytes);
  load(picture, block);
  PutScreenBlock(0, 0, block);
  FreeMem(block, kScreenBlockBytes);
}

}  // namespace

void ShowFullScreen(uint8_t screen) { ShowThrough(LoadFullScreen, screen); }

void ShowBackdrop(uint8_t backdrop) { ShowThrough(LoadBackdrop, backdrop); }
