// The screen: mode switches, boxes, lines, saved rectangles, frame copies
// and the palette with its fades.
#include "graphics/display.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "globals.h"
#include "graphics/bounds.h"
#include "platform/dos/dosclock.h"
#include "platform/dos/dosfile.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"

namespace {

constexpr int32_t kScreenWidth = 320;

inline void PutPixel(int32_t offset, uint8_t colour) {
  if (offset >= 0 && offset < kFrameBytes) VideoMemory()[offset] = colour;
}

// Expects x1 <= x2; a span that runs past the right edge goes on at the
// start of the next row, as one linear fill does.
void HorizontalSpan(int16_t x1, int16_t x2, int16_t y, uint8_t colour) {
  FillInFrame(VideoMemory(), kFrameBytes, int32_t(y) * kScreenWidth + x1,
              colour, int32_t(x2) - x1 + 1);
}

void VerticalSpan(int16_t x, int16_t y1, int16_t y2, uint8_t colour) {
  if (y1 > y2) std::swap(y1, y2);
  for (int32_t y = y1; y <= y2; ++y) PutPixel(y * kScreenWidth + x, colour);
}

// The VGA takes the entry number at 0x3C8, then red, green and blue in that order at 0x3C9. Each
// is a 6-bit value, 0..63.
void WriteDacEntry(int i, uint8_t r, uint8_t g, uint8_t b) {
  PortOut(0x3C8, static_cast<uint8_t>(i));
  PortOut(0x3C9, r);
  PortOut(0x3C9, g);
  PortOut(0x3C9, b);
}

// A fade of 0 steps would divide by zero; it is taken as a cut.
uint8_t AtLeastOne(uint8_t steps) { return steps == 0 ? 1 : steps; }

// Each level is worked out afresh as k times the step, so rounding errors do not add up. A
// component of 63 over 15 steps has a step of 4.2; level 7 is 29.4, written as 29.
void WriteFadeLevel(const double* stepSizes, int k) {
  for (int i = 0; i < 256; ++i) {
    uint8_t c[3];
    for (int j = 0; j < 3; ++j)
      c[j] = static_cast<uint8_t>(RoundHalfAway(k * stepSizes[i * 3 + j]));
    WriteDacEntry(i, c[0], c[1], c[2]);
  }
}

}  // namespace

// Negative values are rounded as their positive mirror: -2.5 becomes -3, where floor(v + 0.5)
// alone would give -2.
int32_t RoundHalfAway(double v) {
  return static_cast<int32_t>(v < 0 ? -std::floor(-v + 0.5)
                                    : std::floor(v + 0.5));
}

// BIOS mode 0x13 is 320 x 200 in 256 colours, one byte a pixel, which the offset arithmetic here
// depends on.
void SetGraphicsMode() { BiosSetMode(0x13); }

void SetTextMode() { BiosSetMode(0x03); }

void DrawBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour,
             bool filled) {
  // Corners may come in either order; HorizontalSpan needs its left end first.
  if (y1 > y2) std::swap(y1, y2);
  if (x1 > x2) std::swap(x1, x2);
  if (filled) {
    // The counter is wider than y2, so the loop still ends when y2 is 32767.
    for (int32_t y = y1; y <= y2; ++y)
      HorizontalSpan(x1, x2, static_cast<int16_t>(y), colour);
    return;
  }
  HorizontalSpan(x1, x2, y1, colour);
  HorizontalSpan(x1, x2, y2, colour);
  VerticalSpan(x1, y1, y2, colour);
  VerticalSpan(x2, y1, y2, colour);
}

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
  int32_t dx = int32_t(x2) - x1;
  int32_t dy = int32_t(y2) - y1;
  if (dy == 0 && dx != 0) {
    HorizontalSpan(std::min(x1, x2), std::max(x1, x2), y1, colour);
  } else if (dx == 0 && dy != 0) {
    VerticalSpan(x1, y1, y2, colour);
  } else if (dx == 0 && dy == 0) {
    // A line whose ends coincide draws nothing, and this test keeps 0 / 0 out of the slope below.
    return;
  } else if (std::abs(dx) > std::abs(dy)) {
    // Both coordinates are swapped together. The slope still holds, since dx and dy would both
    // only change sign.
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    double slope = double(dy) / double(dx);
    for (int32_t x = x1; x <= x2; ++x)
      PutPixel((y1 + RoundHalfAway(slope * (x - x1))) * kScreenWidth + x,
               colour);
  } else {
    // The end points stay as given: the line is walked from y1's x.
    double slope = double(dx) / double(dy);
    // Rows run upwards in number even when y1 is the larger. From (10, 20) to (13, 14) the slope
    // is -0.5, so row 14 gets x = 10 + 3 = 13.
    for (int32_t y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
      PutPixel(y * kScreenWidth + x1 + RoundHalfAway(slope * (y - y1)),
               colour);
  }
}

void SetPalette(const uint8_t* palette) {
  for (int i = 0; i < 256; ++i)
    WriteDacEntry(i, palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]);
}

void BlackPalette() {
  for (int i = 0; i < 256; ++i) WriteDacEntry(i, 0, 0, 0);
}

void FadeIn(const uint8_t* palette, uint8_t steps, uint8_t delayMs) {
  steps = AtLeastOne(steps);
  double stepSizes[768];
  for (int c = 0; c < 768; ++c) stepSizes[c] = double(palette[c]) / steps;
  // Stops one level short because SetPalette then writes the exact colours. Fifteen steps of 10 ms
  // make 14 waits, and one step is a plain cut.
  for (int k = 1; k <= steps - 1; ++k) {
    WriteFadeLevel(stepSizes, k);
    if (delayMs != 0) DosDelay(delayMs);
  }
  SetPalette(palette);
}

void FadeOut(const uint8_t* palette, uint8_t steps, uint8_t delayMs) {
  steps = AtLeastOne(steps);
  double stepSizes[768];
  for (int c = 0; c < 768; ++c) stepSizes[c] = double(palette[c]) / steps;
  // Starts one level below full, taking the given palette as the one now showing.
  for (int k = steps - 1; k >= 1; --k) {
    WriteFadeLevel(stepSizes, k);
    if (delayMs != 0) DosDelay(delayMs);
  }
  BlackPalette();
}

// Rounds the row width up to a multiple of 8 and adds 6 bytes. Columns 0..9 and rows 0..4 give 5 *
// 16 + 6 = 86; a full screen gives 64006. The result has 16 bits, so larger areas wrap.
uint16_t ScreenBlockSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  int32_t rowBytes = ((int32_t(x2) - x1) / 8 + 1) * 8;
  return static_cast<uint16_t>((int32_t(y2) - y1 + 1) * rowBytes + 6);
}

// The new block belongs to the caller, who needs the returned size to free it.
void GetScreenBlock(uint8_t*& block, int16_t x1, int16_t y1, int16_t x2,
                    int16_t y2, uint32_t& size) {
  size = ScreenBlockSize(x1, y1, x2, y2);
  block = HeapGet(size);
  // The run-time's own heap overflow: these rectangles are not guarded.
  if (block == nullptr) RunTimeError(203, "");
  // Pixels that lie outside the screen are skipped below and stay 0.
  std::memset(block, 0, size);
  if (size >= 4) {
    // The size words hold width and height less one, low byte first; PutScreenBlock adds the one
    // back.
    uint16_t w1 = static_cast<uint16_t>(x2 - x1);
    uint16_t h1 = static_cast<uint16_t>(y2 - y1);
    block[0] = w1 & 0xFF;
    block[1] = w1 >> 8;
    block[2] = h1 & 0xFF;
    block[3] = h1 >> 8;
  }
  int32_t w = int32_t(x2) - x1 + 1;
  if (w <= 0) return;
  const uint8_t* screen = VideoMemory();
  for (int32_t r = 0; r <= int32_t(y2) - y1; ++r) {
    // Rows are packed w bytes apart, not at the rounded width of ScreenBlockSize, so the spare
    // bytes gather at the end.
    int32_t to = 4 + r * w;
    if (to + w > int32_t(size)) break;
    int32_t from = (y1 + r) * kScreenWidth + x1;
    for (int32_t i = 0; i < w; ++i) {
      int32_t s = from + i;
      if (s >= 0 && s < kFrameBytes) block[to + i] = screen[s];
    }
  }
}

void PutScreenBlock(int16_t x, int16_t y, const uint8_t* block) {
  if (block == nullptr) return;
  int64_t readable = ReadableFrom(block, 0x7FFFFFFF);
  if (readable < 4) return;
  int64_t w = (block[0] | block[1] << 8) + 1;
  int64_t h = (block[2] | block[3] << 8) + 1;
  // Beyond the right edge the rows are cut; nothing else is clipped.
  int64_t copied = (x + w > 319) ? 320 - x : w;
  if (copied <= 0) return;
  for (int64_t r = 0; r < h; ++r) {
    // The source advances by the full width even when the row is cut, or later rows would slant.
    int64_t from = 4 + r * w;
    int64_t to = (y + r) * kScreenWidth + x;
    if (to >= kFrameBytes || from >= readable) break;
    int64_t n = std::min(copied, readable - from);
    // Rows above the screen have a negative offset and are dropped here, while rows below it end
    // the loop.
    CopyIntoFrame(VideoMemory(), kFrameBytes, static_cast<int32_t>(to),
                  block + from, static_cast<int32_t>(n));
  }
}

void ShowBackBuffer() {
  if (BackBuffer == nullptr) return;
  uint32_t n = ReadableFrom(BackBuffer, kFrameBytes);
  std::memcpy(VideoMemory(), BackBuffer, n);
}

void RestoreBackground() {
  if (BackBuffer == nullptr || BackgroundBuffer == nullptr) return;
  // The shorter of the two blocks sets the length, so neither is overrun.
  uint32_t n = std::min<uint32_t>(ReadableFrom(BackgroundBuffer, kFrameBytes),
                                  FrameLimit(BackBuffer));
  std::memmove(BackBuffer, BackgroundBuffer, n);
}

int32_t PixelOffset(int16_t x, int16_t y) {
  const int32_t offset = int32_t(y) * 320 + x;
  return offset >= 0 && offset < kFrameBytes ? offset : -1;
}

void PutPixel(uint8_t* frame, int16_t x, int16_t y, uint8_t colour) {
  const int32_t offset = PixelOffset(x, y);
  if (offset >= 0 && offset < FrameLimit(frame)) frame[offset] = colour;
}

uint8_t PixelAt(const uint8_t* frame, int16_t x, int16_t y) {
  const int32_t offset = PixelOffset(x, y);
  // A null frame has 0 readable bytes and so reads as colour 0.
  if (offset < 0 || uint32_t(offset) >= ReadableFrom(frame, kFrameBytes)) return 0;
  return frame[offset];
}

// The frame is one run of bytes: a rectangle that pokes out at the left or
// right simply carries on along the neighbouring row. Only bytes outside the
// frame itself are left alone.
void RestoreRect(int16_t x, int16_t y, int16_t words, int16_t rows) {
  if (BackBuffer == nullptr) return;  // no frame to restore from
  uint8_t* video = VideoMemory();
  int32_t offset = int32_t(y) * 320 + x;
  const int32_t width = 2 * int32_t(words);
  for (int16_t r = 0; r < rows; ++r, offset += 320) {
    // Each row is clipped to the frame by itself: 20 bytes at offset -4 become bytes 0..15, and a
    // row wholly outside leaves begin >= end.
    int32_t begin = offset < 0 ? 0 : offset;
    int32_t end = offset + width > kFrameBytes ? kFrameBytes : offset + width;
    if (begin < end) std::memcpy(video + begin, BackBuffer + begin, size_t(end - begin));
  }
}
