// Conventional memory: fixed capacity, free figures, exact-size frees and
// the extents that drawing routines stay inside.
#include <gtest/gtest.h>

#include "graphics/bounds.h"
#include "platform/backend/headless.h"
#include "platform/machine.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"

namespace {

class Heap : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(HeadlessStart(HeadlessOptions{"", "", -1, 100000}, &error)) << error;
  }
  // Runs body on the machine and returns its exit code.
  static int Run(void (*body)()) { return MachineRun(body); }
};

TEST_F(Heap, FreeBytesCountEveryBlock) {
  EXPECT_EQ(HeapCapacity(), 100000u);
  EXPECT_EQ(HeapFreeBytes(), 100000u);
  uint8_t* a = HeapGet(64000);
  uint8_t* b = HeapGet(30000);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(HeapFreeBytes(), 6000u);
  EXPECT_EQ(HeapGet(6001), nullptr);
  uint8_t* c = HeapGet(6000);  // exactly what is left
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(HeapFreeBytes(), 0u);
  HeapFree(b, 30000);
  EXPECT_EQ(HeapFreeBytes(), 30000u);
  HeapFree(a, 64000);
  HeapFree(c, 6000);
  EXPECT_EQ(HeapFreeBytes(), 100000u);
}

TEST_F(Heap, DefaultHoldsTheWholeGame) {
  std::string error;
  ASSERT_TRUE(HeadlessStart({}, &error));
  // Two frames, both sprite banks, the effects, the song and the rest of
  // the resident blocks, with room to spare.
  EXPECT_GE(HeapFreeBytes(), 2u * 64006 + 63048 + 31608 + 95428 + 24576 + 8200 + 50000);
}

// Freeing with any size but the reserved one is the run-time's invalid
// pointer error, not a silent miscount.
TEST_F(Heap, FreeWithAnotherSizeIsARunTimeError) {
  static uint8_t* block;
  block = HeapGet(100);
  EXPECT_EQ(Run([] { HeapFree(block, 99); }), 204);
  EXPECT_EQ(TextCell(0, 0) & 0xFF, 'R');
  EXPECT_EQ(HeapFreeBytes(), 100000u - 100);
  static int local;
  EXPECT_EQ(Run([] { HeapFree(&local, 4); }), 204);
  HeapFree(block, 100);
}

TEST_F(Heap, ExtentsBoundBlocksVideoAndTables) {
  uint8_t* a = HeapGet(500);
  const uint8_t *begin = nullptr, *end = nullptr;
  ASSERT_TRUE(MemExtentOf(a + 499, &begin, &end));
  EXPECT_EQ(begin, a);
  EXPECT_EQ(end, a + 500);
  EXPECT_FALSE(MemExtentOf(a + 500, &begin, &end) && begin == a);

  ASSERT_TRUE(MemExtentOf(VideoMemory() + 320 * 100, &begin, &end));
  EXPECT_EQ(begin, VideoMemory());
  EXPECT_EQ(end, VideoMemory() + 64000);

  static const uint8_t kTable[40] = {};
  MemRegister(kTable, sizeof kTable);
  ASSERT_TRUE(MemExtentOf(kTable + 10, &begin, &end));
  EXPECT_EQ(end, kTable + 40);

  HeapFree(a, 500);
  EXPECT_FALSE(MemExtentOf(a, &begin, &end) && begin == a && end == a + 500);
}

// Without its extent a block of 0 bytes would be read as far as a routine's
// nominal size allows: past its end.
TEST_F(Heap, BlockOfNoBytesHasNothingToRead) {
  uint8_t* empty = HeapGet(0);
  ASSERT_NE(empty, nullptr);
  const uint8_t *begin = nullptr, *end = nullptr;
  ASSERT_TRUE(MemExtentOf(empty, &begin, &end));
  EXPECT_EQ(begin, empty);
  EXPECT_EQ(end, empty);
  EXPECT_EQ(ReadableFrom(empty, 65536), 0u);
  EXPECT_EQ(FrameLimit(empty), 0);
  HeapFree(empty, 0);
}

}  // namespace
