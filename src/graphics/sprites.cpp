// Run-list sprites and the font.
#include "graphics/sprites.h"

#include "globals.h"
#include "graphics/bounds.h"
#include "graphics/display.h"
#include "platform/dos/video.h"

namespace {

// Draws sprites stored as lists of horizontal pixel runs, and text whose glyphs are sprites in the
// same format. The sprite routines pull runs one at a time from a RunReader, which checks each run
// against the readable size of the sprite's block, and turn each run into an offset in a frame 320
// bytes wide. Text looks each character up in the offset table at the start of the font and steps
// right by the glyph's width byte.
constexpr int32_t kScreenWidth = 320;
constexpr uint8_t kEndMark = 255;
constexpr uint16_t kNoGlyphAdvance = 5;
// A sprite, a glyph or the font table is never longer than a bank.
constexpr uint32_t kLongestSprite = 65536;

// One run as read from a sprite; false at the end mark or when the sprite's
// block ends before the run does.
struct Run {
  uint8_t dx, dy, n;
  const uint8_t* pixels;
};

class RunReader {
 public:
  explicit RunReader(const uint8_t* sprite)
      : sprite_(sprite), size_(ReadableFrom(sprite, kLongestSprite)) {}
  uint8_t Width() const { return size_ >= 1 ? sprite_[0] : 0; }
  bool Next(Run& run) {
    // The first run is drawn before the end mark is looked for.
    if (pos_ >= size_ || (!first_ && sprite_[pos_] == kEndMark)) return false;
    first_ = false;
    if (pos_ + 3 > size_) return false;
    run.dx = sprite_[pos_];
    run.dy = sprite_[pos_ + 1];
    run.n = sprite_[pos_ + 2];
    // A run at pos_ 2 with n = 4 takes bytes 2..8, so size_ must be at least 9, and the next run
    // starts at 9.
    if (pos_ + 3 + run.n > size_) return false;
    run.pixels = sprite_ + pos_ + 3;
    pos_ += 3 + run.n;
    return true;
  }

 private:
  const uint8_t* sprite_;
  uint32_t size_;
  // Byte 0 is the width and byte 1 is not read here, so the runs start at byte 2.
  uint32_t pos_ = 2;
  bool first_ = true;
};

// The glyph of character c, or nullptr.
const uint8_t* GlyphOf(uint8_t c) {
  if (Font == nullptr) return nullptr;
  uint32_t fontSize = ReadableFrom(Font, kLongestSprite);
  if (uint32_t(c) * 2 + 2 > fontSize) return nullptr;
  // Two bytes per character, low byte first: character 65 uses bytes 130 and 131. An offset of 0
  // means the character has no glyph.
  uint16_t offset = Font[c * 2] | Font[c * 2 + 1] << 8;
  if (offset == 0 || offset >= fontSize) return nullptr;
  return Font + offset;
}

}  // namespace

void DrawSprite(int16_t x, int16_t y, const uint8_t* sprite, uint8_t* dest,
                bool mirrored) {
  if (sprite == nullptr || dest == nullptr) return;
  const int32_t limit = FrameLimit(dest);
  RunReader reader(sprite);
  const int32_t w = reader.Width();
  Run run;
  while (reader.Next(run)) {
    int32_t row = (int32_t(y) + run.dy) * kScreenWidth;
    if (!mirrored) {
      CopyIntoFrame(dest, limit, row + x + run.dx, run.pixels, run.n);
      continue;
    }
    // Mirrored runs are laid from right to left: with x = 100, w = 20, dx = 3 and n = 4 the pixels
    // land in columns 117, 116, 115 and 114.
    int32_t column = int32_t(x) + w - run.dx;
    for (int32_t k = 0; k < run.n; ++k) {
      int32_t offset = row + column - k;
      if (offset >= 0 && offset < limit) dest[offset] = run.pixels[k];
    }
  }
}

void DrawSpriteClipped(int16_t x, int16_t y, const uint8_t* sprite,
                       uint8_t* dest) {
  if (sprite == nullptr || dest == nullptr) return;
  const int32_t limit = FrameLimit(dest);
  RunReader reader(sprite);
  Run run;
  while (reader.Next(run)) {
    int32_t start = int32_t(x) + run.dx;
    int32_t end = start + run.n;
    int32_t row = (int32_t(y) + run.dy) * kScreenWidth;
    if (start >= 0 && end <= kScreenWidth) {
      CopyIntoFrame(dest, limit, row + start, run.pixels, run.n);
    } else if (start < 0 && end > 0) {
      // Starting at -5 with 12 pixels, a run skips 5 and copies 7 from column 0. It cannot also
      // cross the right edge, since n is at most 255.
      CopyIntoFrame(dest, limit, row, run.pixels - start, end);
    } else if (start >= 0 && start < kScreenWidth && end > kScreenWidth) {
      CopyIntoFrame(dest, limit, row + start, run.pixels,
                    kScreenWidth - start);
    }
  }
}

// Adds up the same advances DrawText makes, so the two must change together or centred text
// drifts.
uint16_t TextWidth(const std::string& text) {
  uint16_t width = 0;
  for (unsigned char c : text) {
    const uint8_t* glyph = GlyphOf(c);
    width = static_cast<uint16_t>(width + (glyph ? glyph[0] : kNoGlyphAdvance));
  }
  return width;
}

void DrawText(int16_t x, int16_t y, const std::string& text, uint8_t* dest,
              bool centred) {
  if (centred) x = static_cast<int16_t>(x - TextWidth(text) / 2);
  for (unsigned char c : text) {
    const uint8_t* glyph = GlyphOf(c);
    if (glyph) {
      DrawSprite(x, y, glyph, dest, false);
      x = static_cast<int16_t>(x + glyph[0]);
    } else {
      x = static_cast<int16_t>(x + kNoGlyphAdvance);
    }
  }
}

void DrawClickPrompt(int16_t y) {
  DrawBox(0, y, 319, static_cast<int16_t>(y + 11), 23, true);
  DrawBox(0, y, 319, static_cast<int16_t>(y + 11), 26, false);
  DrawText(160, static_cast<int16_t>(y + 1),
           "Click Mouse Button or Hit Any Key!", VideoMemory(), true);
}

// places[i] belongs to kTargetKinds[i], so the two must keep the same order.
void DrawTargetKinds(const SpritePlace (&places)[4], uint8_t* dest) {
  for (int i = 0; i < 4; ++i)
    DrawSprite(places[i].x, places[i].y, SpriteBank1 + SpriteIndex1[kTargetKinds[i]], dest, false);
}
