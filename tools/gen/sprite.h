// The run-list sprite format: encoder from an indexed image with
// transparency, a checked reader, and a frame renderer for previews and
// tests.
//
// A sprite is: width byte, a second byte nobody draws from, then runs
// (dx, dy, n, n pixel bytes) and a single 255 where the next dx would be.
// Nothing is transparent in the stored data: a pixel that is not in a run
// is simply never written.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dataset.h"

// Pixels are palette indices; kClear marks a pixel the sprite leaves alone.
struct IndexedImage {
  static constexpr int16_t kClear = -1;
  int width = 0;
  int height = 0;
  std::vector<int16_t> pixels;  // width * height, row by row

  IndexedImage() = default;
  IndexedImage(int w, int h) : width(w), height(h), pixels(w * h, kClear) {}
  int16_t at(int x, int y) const { return pixels[y * width + x]; }
  void set(int x, int y, int16_t v) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[y * width + x] = v;
  }
};

// Encodes the image as one sprite. Each row's opaque pixels become maximal
// runs (split at 255 pixels); the width byte is the image width. Images
// wider than 255, taller than 256, or with no opaque pixel cannot be
// expressed and make the generator stop with a message naming `what`.
Bytes EncodeSprite(const IndexedImage& image, const std::string& what,
                   uint8_t second = 0);

// Bytes EncodeSprite would produce, without building them.
size_t EncodedSpriteSize(const IndexedImage& image);

// Writes `sprite` into `block` at `offset`, which must leave it room before
// `limit` (the next sprite's offset or the block's end). The gap after the
// end mark is left as it is (zero in a fresh block). A sprite that does not
// fit stops the generator: the art is made to fit, never cut.
void PlaceSprite(Bytes& block, size_t offset, size_t limit, const Bytes& sprite,
                 const std::string& what);

// Stops the generator with a message; never returns.
[[noreturn]] void GenFail(const std::string& message);

// --- Reading back -------------------------------------------------------

struct SpriteRun {
  uint8_t dx, dy;
  std::vector<uint8_t> pixels;
};

struct ParsedSprite {
  bool ok = false;
  std::string error;       // why it is not ok
  uint8_t width = 0;       // byte 0
  uint8_t second = 0;      // byte 1
  size_t length = 0;       // bytes up to and including the end mark
  std::vector<SpriteRun> runs;
  // Bounding box of the stored pixels, relative to the origin.
  int min_x = 0, min_y = 0, max_x = -1, max_y = -1;
};

// Reads the sprite at data[0..available) without ever reading past it.
ParsedSprite ParseSprite(const uint8_t* data, size_t available);

// Draws a parsed sprite into a 320 x 200 frame the way the game does
// (mirrored: sprite column c lands on x + W - c). Pixels that would fall
// outside the frame are counted, not written.
int DrawParsedSprite(const ParsedSprite& sprite, int x, int y, uint8_t* frame,
                     bool mirrored = false);

// Decodes back to an indexed image of the sprite's bounding box from (0, 0):
// width = max(W, max_x + 1), height = max_y + 1.
IndexedImage DecodeSprite(const ParsedSprite& sprite);
