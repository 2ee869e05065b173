// The window's watch on video memory: the game's writes, however they are
// made, are noticed by the part of the screen they land in, and nothing
// the game does to video memory fails or goes astray while it is watched.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "platform/dosfile.h"
#include "platform/video.h"
#include "platform/video_watch.h"
#include "support/game_dir.h"

namespace {

class VideoWatch : public GameDirTest {
 protected:
  void SetUp() override {
    GameDirTest::SetUp();
    ASSERT_TRUE(VideoWatchStart());
    VideoWatchTake();
  }
  void TearDown() override {
    VideoWatchStop();
    GameDirTest::TearDown();
  }
};

TEST_F(VideoWatch, WritesMarkTheSpansTheyLandIn) {
  EXPECT_EQ(VideoWatchWritten(), 0u);
  uint8_t* screen = VideoMemory();
  screen[5000] = 7;                       // span 1
  std::memset(screen + 63990, 9, 10);     // the last bytes: span 15
  EXPECT_EQ(VideoWatchWritten(), (1u << 1) | (1u << 15));
  EXPECT_EQ(screen[5000], 7);
  EXPECT_EQ(screen[63999], 9);
  // Taken, the spans are watched again from scratch.
  EXPECT_EQ(VideoWatchTake(), (1u << 1) | (1u << 15));
  EXPECT_EQ(VideoWatchWritten(), 0u);
  screen[5001] = 8;
  EXPECT_EQ(VideoWatchWritten(), 1u << 1);
  // A mode switch clears the screen: every span.
  VideoWatchTake();
  BiosSetMode(0x13);
  EXPECT_EQ(VideoWatchWritten(), 0xFFFFu);
  EXPECT_EQ(screen[5001], 0);
}

// The kernel fails a read into a protected page instead of faulting: a
// picture read from disk straight into video memory must still arrive.
TEST_F(VideoWatch, AFileReadStraightIntoVideoMemoryArrives) {
  std::string picture(64000, '\0');
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 31 + 5);
  std::ofstream("PICTURE.VGA", std::ios::binary) << picture;
  DosFile f;
  ASSERT_TRUE(FileReset(f, "PICTURE.VGA"));
  ASSERT_TRUE(FileRead(f, VideoMemory(), 64000));
  EXPECT_TRUE(FileClose(f));
  EXPECT_EQ(std::memcmp(VideoMemory(), picture.data(), 64000), 0);
  EXPECT_EQ(VideoWatchWritten(), 0xFFFFu);
}

}  // namespace
