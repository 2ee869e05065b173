/*
 * Turns indexed images into run-coded sprites, puts them into fixed slots, and parses, draws or
 * decodes such bytes. A sprite is a width byte, a second byte, runs of dx, dy, count and pixels,
 * and an end mark of 255; clear pixels are simply not stored. Encoding and placing end the program
 * through GenFail on bad input, while ParseSprite reports trouble in its result, which the drawing
 * and decoding functions take as input.
 */
#include "sprite.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr uint8_t kEndMark = 255;
constexpr int kMaxRun = 255;

// Calls emit(dx, dy, first, n) for every run of the image, in row order.
template <typename Emit>
void ForEachRun(const IndexedImage& image, Emit emit) {
  for (int y = 0; y < image.height; ++y) {
    int x = 0;
    while (x < image.width) {
      if (image.at(x, y) == IndexedImage::kClear) {
        ++x;
        continue;
      }
      int start = x;
      // A run ends at a clear pixel, at the row's edge or at 255 pixels, since its count is a
      // single byte; the outer loop then starts the next run where this one stopped.
      while (x < image.width && image.at(x, y) != IndexedImage::kClear &&
             x - start < kMaxRun)
        ++x;
      emit(start, y, start, x - start);
    }
  }
}

// The limits come from the format's single bytes: rows 0..255 fit dy, and a width of at most 255
// keeps dx at 254 or less, so that it can't equal the end mark. A wholly clear image is refused
// because ParseSprite rejects a sprite without runs.
void CheckEncodable(const IndexedImage& image, const std::string& what) {
  if (image.width < 1 || image.width > 255 || image.height < 1 ||
      image.height > 256)
    GenFail(what + ": a sprite must be 1..255 wide and 1..256 high");
  if (static_cast<int>(image.pixels.size()) != image.width * image.height)
    GenFail(what + ": pixel count does not match the size");
  for (int16_t p : image.pixels)
    if (p != IndexedImage::kClear && (p < 0 || p > 255))
      GenFail(what + ": pixel value outside the palette");
  bool any = std::any_of(image.pixels.begin(), image.pixels.end(),
                         [](int16_t p) { return p != IndexedImage::kClear; });
  if (!any) GenFail(what + ": a sprite holds at least one pixel");
}

}  // namespace

// Never returns; callers rely on this and carry on after their checks without a return of their
// own.
void GenFail(const std::string& message) {
  std::fprintf(stderr, "trvgen: %s\n", message.c_str());
  std::exit(1);
}

size_t EncodedSpriteSize(const IndexedImage& image) {
  size_t size = 3;  // two header bytes and the end mark
  // Each run costs three header bytes plus its pixels: an image with one run of 5 pixels takes 3 +
  // 3 + 5 = 11 bytes.
  ForEachRun(image, [&](int, int, int, int n) { size += 3 + n; });
  return size;
}

Bytes EncodeSprite(const IndexedImage& image, const std::string& what,
                   uint8_t second) {
  CheckEncodable(image, what);
  Bytes out;
  out.reserve(EncodedSpriteSize(image));
  out.push_back(static_cast<uint8_t>(image.width));
  out.push_back(second);
  ForEachRun(image, [&](int dx, int dy, int first, int n) {
    // A run starting at column 255 would read as the end mark.
    if (dx > 254) GenFail(what + ": a run may not start at column 255");
    out.push_back(static_cast<uint8_t>(dx));
    out.push_back(static_cast<uint8_t>(dy));
    out.push_back(static_cast<uint8_t>(n));
    for (int i = 0; i < n; ++i)
      out.push_back(static_cast<uint8_t>(image.at(first + i, dy)));
  });
  out.push_back(kEndMark);
  return out;
}

// The limit is the slot's end offset in the block, not its length: offset 100 and limit 150 leave
// 50 bytes. The first check also keeps limit - offset from wrapping below zero. Bytes after a
// shorter sprite keep their old values.
void PlaceSprite(Bytes& block, size_t offset, size_t limit, const Bytes& sprite,
                 const std::string& what) {
  if (limit > block.size() || offset > limit)
    GenFail(what + ": slot lies outside its block");
  if (sprite.size() > limit - offset) {
    char buf[160];
    std::snprintf(buf, sizeof buf, ": %zu bytes do not fit its %zu-byte slot",
                  sprite.size(), limit - offset);
    GenFail(what + buf);
  }
  std::copy(sprite.begin(), sprite.end(), block.begin() + offset);
}

// Checks the remaining length before each read, so cut-off data gives an error text instead of a
// read past available. On an error, runs may already hold those parsed so far; ok is set only
// after the end mark.
ParsedSprite ParseSprite(const uint8_t* data, size_t available) {
  ParsedSprite s;
  if (available < 3) {
    s.error = "shorter than a header and one byte";
    return s;
  }
  s.width = data[0];
  s.second = data[1];
  size_t pos = 2;
  int min_x = 1 << 30, min_y = 1 << 30, max_x = -1, max_y = -1;
  // The game draws the first run before it looks for the end mark, so an
  // end mark straight after the header is an error, not an empty sprite.
  while (true) {
    if (pos >= available) {
      s.error = "runs reach past the slot without an end mark";
      return s;
    }
    // Only the byte where a run's dx would stand is tested; 255 as a row, count or pixel is
    // ordinary data.
    if (data[pos] == kEndMark) {
      if (s.runs.empty()) {
        s.error = "no run before the end mark";
        return s;
      }
      ++pos;
      break;
    }
    if (pos + 3 > available) {
      s.error = "run header cut off";
      return s;
    }
    SpriteRun run;
    run.dx = data[pos];
    run.dy = data[pos + 1];
    uint8_t n = data[pos + 2];
    pos += 3;
    if (n == 0) {
      s.error = "run of zero pixels";
      return s;
    }
    if (pos + n > available) {
      s.error = "run pixels cut off";
      return s;
    }
    run.pixels.assign(data + pos, data + pos + n);
    pos += n;
    min_x = std::min(min_x, int{run.dx});
    max_x = std::max(max_x, run.dx + n - 1);
    min_y = std::min(min_y, int{run.dy});
    max_y = std::max(max_y, int{run.dy});
    s.runs.push_back(std::move(run));
  }
  s.ok = true;
  // Counts header and end mark too, and may be less than available when the slot has bytes to
  // spare.
  s.length = pos;
  s.min_x = min_x;
  s.min_y = min_y;
  s.max_x = max_x;
  s.max_y = max_y;
  return s;
}

// Expects a frame of 320 by 200 bytes, stored row by row. Pixels beyond it are skipped and
// counted, so a result of 0 means the whole sprite fitted.
int DrawParsedSprite(const ParsedSprite& sprite, int x, int y, uint8_t* frame,
                     bool mirrored) {
  int outside = 0;
  for (const SpriteRun& run : sprite.runs) {
    int row = y + run.dy;
    for (size_t k = 0; k < run.pixels.size(); ++k) {
      int col = mirrored ? x + sprite.width - run.dx - static_cast<int>(k)
                         : x + run.dx + static_cast<int>(k);
      if (col < 0 || col >= 320 || row < 0 || row >= 200) {
        ++outside;
        continue;
      }
      frame[row * 320 + col] = run.pixels[k];
    }
  }
  return outside;
}

IndexedImage DecodeSprite(const ParsedSprite& sprite) {
  // ParseSprite does not hold runs to the header's width, so the larger extent wins: width 10 with
  // a run reaching column 13 gives an image 14 wide.
  int w = std::max<int>(sprite.width, sprite.max_x + 1);
  int h = sprite.max_y + 1;
  IndexedImage image(std::max(w, 1), std::max(h, 1));
  for (const SpriteRun& run : sprite.runs)
    for (size_t k = 0; k < run.pixels.size(); ++k)
      image.set(run.dx + static_cast<int>(k), run.dy, run.pixels[k]);
  return image;
}
