// The picture decoder and loaders, on small hand-made entries.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "globals.h"
#include "graphics/images.h"
#include "platform/dos/memory.h"
#include "services/fixture.h"
#include "memory/allocation.h"

namespace {

class ImagesTest : public ServicesTest {};

// A heap copy of an entry, so the decoder knows where it ends.
uint8_t* OnHeap(const std::vector<uint8_t>& bytes) {
  uint8_t* p = HeapGet(static_cast<uint32_t>(bytes.size()));
  std::memcpy(p, bytes.data(), bytes.size());
  return p;
}

TEST_F(ImagesTest, RunsAndSinglePixelsDecodeAsStored) {
  std::vector<uint8_t> entry(128, 0xEE);
  // Row 0: run 0C1h 5 is one pixel 5; 0BFh is a pixel 191; 0C0h writes
  // nothing; 0C3h 200 is three pixels of 200; then 315 pixels of 1.
  for (uint8_t b : {0xC1, 5, 0xBF, 0xC0, 77, 0xC3, 200}) entry.push_back(b);
  for (int i = 0; i < 315; ++i) entry.push_back(1);
  // Row 1: a run of 7 from column 316 is cut at the row's end ...
  for (int i = 0; i < 316; ++i) entry.push_back(2);
  entry.push_back(0xC7);
  entry.push_back(9);
  // ... and row 2 starts with the next byte.
  entry.push_back(3);
  uint8_t* source = OnHeap(entry);
  uint8_t* frame = HeapGet(64000);
  std::memset(frame, 0xAA, 64000);
  DecodeImage(source, frame);

  const uint8_t row0[] = {5, 191, 200, 200, 200, 1};
  EXPECT_EQ(0, std::memcmp(frame, row0, sizeof row0));
  EXPECT_EQ(frame[319], 1);
  EXPECT_EQ(frame[320 + 315], 2);
  for (int x = 316; x < 320; ++x) EXPECT_EQ(frame[320 + x], 9) << x;
  EXPECT_EQ(frame[640], 3);
  // The entry ran out there: the rest of the frame is left alone.
  EXPECT_EQ(frame[641], 0xAA);
  EXPECT_EQ(frame[63999], 0xAA);
  HeapFree(frame, 64000);
  HeapFree(source, static_cast<uint32_t>(entry.size()));
}

TEST_F(ImagesTest, DecodingStaysInsideASmallDestination) {
  // A damaged call: a whole picture of long runs into a 1000-byte block.
  std::vector<uint8_t> entry(128, 0);
  for (int i = 0; i < 200 * 6; ++i) {
    entry.push_back(0xFF);
    entry.push_back(4);
  }
  uint8_t* source = OnHeap(entry);
  uint8_t* small = HeapGet(1000);
  DecodeImage(source, small);
  EXPECT_EQ(small[999], 4);
  HeapFree(small, 1000);
  HeapFree(source, static_cast<uint32_t>(entry.size()));
}

// TRVB.DAT with backdrop 3 in place: every row one colour, then the
// entry's palette in 8-bit components.
void WriteBackdropFile(const std::string& path, const uint8_t* palette8) {
  const DataIndexRow& row = DataIndex[14 + 3];
  std::vector<uint8_t> file(428351, 0);
  std::vector<uint8_t> entry(128, 0);
  for (int y = 0; y < 200; ++y) {
    for (int r = 0; r < 5; ++r) {
      entry.push_back(0xFF);
      entry.push_back(static_cast<uint8_t>(y));
    }
    entry.push_back(0xC5);
    entry.push_back(static_cast<uint8_t>(y));
  }
  std::memcpy(file.data() + row.offset, entry.data(), entry.size());
  std::memcpy(file.data() + row.offset + row.length - 768, palette8, 768);
  std::remove(path.c_str());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), file.size());
}

TEST_F(ImagesTest, BackdropThreeIsDarkenedExceptColourFifteenAndTheUpperHalf) {
  uint8_t palette8[768];
  for (int c = 0; c < 768; ++c) palette8[c] = static_cast<uint8_t>(c * 5);
  const uint8_t entry0[] = {96, 48, 0}, entry1[] = {252, 8, 4};
  std::memcpy(palette8, entry0, 3);
  std::memcpy(palette8 + 3, entry1, 3);
  WriteBackdropFile(PathOf("TRVB.DAT"), palette8);

  uint32_t freeBefore = HeapFreeBytes();
  AllocChecked(BackgroundBlock, 64006);
  LoadBackdrop(3, BackgroundBlock);
  EXPECT_EQ(BackgroundBlock[0] | BackgroundBlock[1] << 8, 319);
  EXPECT_EQ(BackgroundBlock[2] | BackgroundBlock[3] << 8, 199);
  EXPECT_EQ(BackgroundBlock[4 + 0], 0);
  EXPECT_EQ(BackgroundBlock[4 + 57 * 320 + 319], 57);

  const uint8_t dark0[] = {16, 8, 0}, dark1[] = {42, 1, 1};
  EXPECT_EQ(0, std::memcmp(Palette, dark0, 3));
  EXPECT_EQ(0, std::memcmp(Palette + 3, dark1, 3));
  for (int c = 15 * 3; c < 16 * 3; ++c)
    EXPECT_EQ(Palette[c], palette8[c] >> 2) << c;
  for (int c = 128 * 3; c < 768; ++c) ASSERT_EQ(Palette[c], palette8[c] >> 2) << c;
  // The compressed entry was only borrowed.
  FreeMem(BackgroundBlock, 64006);
  EXPECT_EQ(HeapFreeBytes(), freeBefore);
}

TEST_F(ImagesTest, IndexRowsFollowEachOtherToTheEndOfTheirFiles) {
  struct File {
    int first, last;
    uint32_t size;
  } files[] = {{1, 14, 414716}, {15, 26, 428351}, {27, 30, 63249}};
  for (const auto& f : files) {
    EXPECT_EQ(DataIndex[f.first].offset, 0u);
    for (int r = f.first + 1; r <= f.last; ++r)
      EXPECT_EQ(DataIndex[r].offset, DataIndex[r - 1].offset + DataIndex[r - 1].length) << r;
    EXPECT_EQ(DataIndex[f.last].offset + DataIndex[f.last].length, f.size);
  }
}

}  // namespace
