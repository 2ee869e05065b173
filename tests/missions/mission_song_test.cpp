// The song a mission plays: the four songs turn with the mission number,
// and attract mode leaves the menu's song playing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "globals.h"
#include "graphics/images.h"
#include "input_sound/sound.h"
#include "input_sound/sound_driver.h"
#include "missions/mission_steps.h"
#include "platform/backend/headless.h"
#include "services/fixture.h"
#include "support/game_dir.h"
#include "support/game_state.h"

namespace {

class MissionSongTest : public ServicesTest {
 protected:
  HeadlessOptions Options() const override {
    HeadlessOptions o;
    o.soundCard = 2;
    return o;
  }
  // The base class goes first here and last in TearDown, so the sound driver starts and stops
  // within the lifetime of what the base sets up.
  void SetUp() override {
    ServicesTest::SetUp();
    LoadResidentBlocks();
    MusicOn = 1;
    InitSound();
  }
  void TearDown() override {
    StopSoundDriver();
    ServicesTest::TearDown();
  }
  // Keeps the data pointer of each play call in log order, so a test can check both how many songs
  // started and from which buffer.
  static std::vector<const uint8_t*> SongsStarted() {
    std::vector<const uint8_t*> started;
    for (const SoundCallRecord& r : SoundServiceLog())
      if (r.function == kSndPlaySong) started.push_back(r.data);
    return started;
  }
  // Which of the four songs of TRVM.DAT the song buffer holds, 0 for none.
  static int SongInBuffer() {
    const std::string file = ReadWholeFile("TRVM.DAT");
    for (int n = 1; n <= 4; ++n) {
      // The songs are rows 27 to 30 of DataIndex. A row that would run past the end of the file is
      // skipped, so memcmp cannot read beyond it.
      const auto& row = DataIndex[26 + n];
      if (row.offset + row.length <= file.size() &&
          std::memcmp(SongBuffer, file.data() + row.offset, row.length) == 0)
        return n;
    }
    return 0;
  }
};

TEST_F(MissionSongTest, EachMissionStartsTheSongAfterItsNumberPlusOne) {
  // Song ((mission + 1) mod 4) + 1: missions 1, 2, 3, 4 play songs 3, 4, 1, 2.
  const struct {
    uint8_t mission;
    int song;
  } cases[] = {{1, 3}, {2, 4}, {3, 1}, {4, 2}, {5, 3}, {38, 4}, {40, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mission " << int(c.mission));
    // With buffer and log emptied, only what this call loads and starts is seen, and a call that
    // loads nothing gives 0.
    std::memset(SongBuffer, 0, 24576);
    SoundServiceClearLog();
    StartMissionSong(c.mission);
    EXPECT_EQ(SongInBuffer(), c.song);
    const std::vector<const uint8_t*> started = SongsStarted();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], SongBuffer);
  }
}

TEST_F(MissionSongTest, AttractModeKeepsTheSongThatIsPlaying) {
  LoadSong(1);
  PlaySong();
  // Cleared once song 1 has started, so the log holds only what StartMissionSong does. Mission 2
  // would otherwise bring song 4, so song 1 in the buffer shows that nothing was loaded.
  SoundServiceClearLog();
  AttractRunning = true;
  StartMissionSong(2);
  EXPECT_EQ(SongInBuffer(), 1);
  EXPECT_TRUE(SongsStarted().empty());
  EXPECT_TRUE(SoundServiceLog().empty()) << "not even a fade";
}

}  // namespace
