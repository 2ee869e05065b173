/*
 * Prepares a headless machine for each test and reads back what the code under test drew or wrote.
 * Set-up and restart both end by installing a font whose glyphs are filled with their own
 * character code, and the text readers rely on this to turn pixels back into letters. The font and
 * the blank sprites are heap blocks held in global pointers, so they have to be installed again
 * after a restart.
 */
#include "services/fixture.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "globals.h"
#include "input_sound/sound.h"
#include "platform/machine.h"
#include "platform/dos/memory.h"
#include "platform/backend/headless.h"
#include "platform/dos/video.h"

void ServicesTest::SetUp() {
  GameDirTest::SetUp();
  ResetGameState();
  InstallTinyFont();
}

void ServicesTest::RestartWithTinyFont(const HeadlessOptions& options) {
  Restart(options);
  ResetGameState();
  InstallTinyFont();
}

void ServicesTest::TearDown() {
  ResetGameState();
  // A fresh machine gives back whatever the test left on the heap.
  std::string error;
  HeadlessStart({}, &error);
  GameDirTest::TearDown();
}

void InstallTinyFont() {
  Font = HeapGet(6888);
  std::memset(Font, 0, 6888);
  // Glyph records start after 256 two-byte offsets, stored low byte first. For 'A' (65) the offset
  // is 512 + 32 * 9 = 800, so Font[130] is 0x20 and Font[131] is 0x03. Characters outside 33 to
  // 126 keep offset 0.
  uint16_t at = 512;
  for (int c = 33; c <= 126; ++c) {
    Font[c * 2] = at & 0xFF;
    Font[c * 2 + 1] = at >> 8;
    const uint8_t glyph[9] = {4, 0, 0, 0, 3, uint8_t(c), uint8_t(c), uint8_t(c),
                              255};
    std::memcpy(Font + at, glyph, sizeof glyph);
    at += sizeof glyph;
  }
}

void InstallBlankSprites() {
  struct Block {
    // A reference, so that the assignment in the loop sets the global pointer itself.
    uint8_t*& p;
    uint32_t size;
  } blocks[] = {{PointerSprite, 316}, {MarkerSprite, 206}, {FlagSprite, 40},
                {IconSheet, 736},     {SpriteBank1, 63048}, {SpriteBank2, 31608}};
  for (auto& b : blocks) {
    b.p = HeapGet(b.size);
    std::memset(b.p, 0, b.size);
  }
}

uint8_t Pixel(int x, int y) {
  if (x < 0 || x >= 320 || y < 0 || y >= 200) return 0;
  return VideoMemory()[y * 320 + x];
}

std::string TextAt(int x, int y, uint8_t bg) {
  return TextIn(VideoMemory(), x, y, bg);
}

std::string TextIn(const uint8_t* frame, int x, int y, uint8_t bg) {
  // Hides the global Pixel, so the loop reads from frame and not from video memory. Probes past
  // the right edge give 0.
  auto Pixel = [frame](int px, int py) -> uint8_t {
    if (px < 0 || px >= 320 || py < 0 || py >= 200) return 0;
    return frame[py * 320 + px];
  };
  std::string text;
  int spaces = 0;
  while (x < 320) {
    uint8_t c = Pixel(x, y);
    // Three equal pixels make a letter. "A B" at x = 10 gives A at 10, background at 14, then B at
    // 19. Spaces are added only once a letter follows, so trailing ones are dropped.
    if (c != bg && c >= 33 && c <= 126 && Pixel(x + 1, y) == c &&
        Pixel(x + 2, y) == c) {
      text.append(spaces, ' ');
      spaces = 0;
      text += static_cast<char>(c);
      x += 4;
    } else if (c == bg && spaces < 2) {
      ++spaces;
      x += 5;
    } else {
      break;
    }
  }
  return text;
}

std::string TextScreen() {
  std::string all;
  for (int row = 0; row < 25; ++row) {
    std::string line;
    for (int col = 0; col < 80; ++col) {
      char c = static_cast<char>(TextCell(col, row) & 0xFF);
      line += c == 0 ? ' ' : c;
    }
    // On a blank row the search gives npos, and npos + 1 wraps to 0, which erases the whole line.
    line.erase(line.find_last_not_of(' ') + 1);
    all += line + "\n";
  }
  all.erase(all.find_last_not_of('\n') + 1);
  return all;
}

int ExitCodeOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const MachineHalt& halt) {
    return halt.code;
  }
  return -1;
}

bool ReadShotRgb(const std::string& path, std::vector<uint8_t>* rgb, int* width,
                 int* height) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                            std::istreambuf_iterator<char>());
  if (file.size() < 8) return false;
  auto be32 = [&](size_t at) {
    return uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 |
           uint32_t(file[at + 2]) << 8 | file[at + 3];
  };
  std::vector<uint8_t> packed;
  size_t at = 8;
  while (at + 8 <= file.size()) {
    uint32_t length = be32(at);
    std::string type(file.begin() + at + 4, file.begin() + at + 8);
    // A chunk is its data plus 12 bytes: length, type and a checksum, which is not checked here.
    if (at + 12 + length > file.size()) return false;
    if (type == "IHDR") {
      *width = static_cast<int>(be32(at + 8));
      *height = static_cast<int>(be32(at + 12));
    } else if (type == "IDAT") {
      // The compressed stream may be split over several IDAT chunks, so they are joined before
      // unpacking.
      packed.insert(packed.end(), file.begin() + at + 8,
                    file.begin() + at + 8 + length);
    }
    at += 12 + length;
  }
  // Each row is a filter byte and three bytes per pixel: 320 x 200 needs 200 * 961 = 192200 bytes.
  std::vector<uint8_t> raw(size_t(*height) * (size_t(*width) * 3 + 1));
  uLongf rawSize = raw.size();
  if (uncompress(raw.data(), &rawSize, packed.data(), packed.size()) != Z_OK)
    return false;
  rgb->clear();
  for (int y = 0; y < *height; ++y) {
    const uint8_t* row = raw.data() + size_t(y) * (size_t(*width) * 3 + 1);
    if (row[0] != 0) return false;
    rgb->insert(rgb->end(), row + 1, row + 1 + size_t(*width) * 3);
  }
  return true;
}

std::vector<uint8_t> ShownRgb(const uint8_t entry[3]) {
  // What the machine shows for a DAC entry: set it on colour 0 of a black
  // screen and look at one pixel.
  std::vector<uint8_t> saved(DacEntries(), DacEntries() + 768);
  std::vector<uint8_t> screen(VideoMemory(), VideoMemory() + kVideoBytes);
  std::memset(VideoMemory(), 0, kVideoBytes);
  PortOut(0x3C8, 0);
  for (int j = 0; j < 3; ++j) PortOut(0x3C9, entry[j]);
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  CaptureScreenRgb(&rgb, &w, &h);
  std::vector<uint8_t> shown(rgb.begin(), rgb.begin() + 3);
  PortOut(0x3C8, 0);
  // The DAC index moves on after every third write, so one index write is enough to restore all
  // 256 entries.
  for (int c = 0; c < 768; ++c) PortOut(0x3C9, saved[c]);
  std::memcpy(VideoMemory(), screen.data(), kVideoBytes);
  return shown;
}
