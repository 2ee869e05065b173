// What the game asks of the sound driver: detection, effects by mode and
// card, and the song's fade, load and start.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "globals.h"
#include "graphics/images.h"
#include "input_sound/sound.h"
#include "input_sound/sound_driver.h"
#include "platform/backend/headless.h"
#include "platform/dos/memory.h"
#include "services/fixture.h"
#include "memory/allocation.h"

namespace {

class SoundRequestsTest : public ServicesTest {
 protected:
  // Matches keep the order of the log, which the tests rely on when they compare fade levels or
  // take the last volume sent.
  std::vector<SoundCallRecord> Calls(uint8_t function) const {
    std::vector<SoundCallRecord> found;
    for (const auto& call : SoundServiceLog())
      if (call.function == function) found.push_back(call);
    return found;
  }
};

TEST_F(SoundRequestsTest, DetectionNamesTheCardAndTheEffectsAreLoadedAnyway) {
  struct Case {
    int card;
    uint8_t soundCard;
    const char* line;
  } cases[] = {{0, 0, "No sound cards detected!"},
               {1, 1, "Adlib compatible card detected!"},
               {2, 2, "Soundblaster compatible card detected!"}};
  for (const auto& c : cases) {
    // Every case starts the services afresh with its own card, so neither the log nor the text
    // screen carries over from the case before.
    Restart({"", "", c.card, 0});
    ResetGameState();
    InitSound();
    EXPECT_EQ(SoundCard, c.soundCard);
    EXPECT_EQ(TextScreen(), c.line);
    // Effect 1 is the first 17790 bytes of TRVW.DAT, in full.
    ASSERT_NE(EffectData[1], nullptr);
    const std::string file = ReadWholeFile("TRVW.DAT");
    // Effect 12 is compared with the 2644 bytes from offset 92784.
    EXPECT_EQ(0, std::memcmp(EffectData[12], file.data() + 95428 - 2644, 2644));
    EXPECT_EQ(Calls(kSndSongRepeat).size(), 1u);
    // The song repeat request goes out even without a card, but the sample service is asked for
    // only when one was found.
    EXPECT_EQ(Calls(kSndSampleService).size(), c.soundCard > 0 ? 1u : 0u);
    StopSoundDriver();
  }
}

TEST_F(SoundRequestsTest, EffectsNeedABlasterAndFollowTheMode) {
  // Every effect number gets its own block, so the pointer in the logged call tells which effect
  // was really chosen.
  for (int n = 1; n <= 12; ++n) EffectData[n] = HeapGet(EffectSizes[n]);
  // With card 2, mode 2 plays the effect asked for, mode 1 turns a request for 8 into 3, and mode
  // 0 is silent. Cards 0 and 1 play nothing even in mode 2.
  struct Case {
    uint8_t card, mode, asked;
    int played;  // 0: nothing
  } cases[] = {{2, 2, 8, 8}, {2, 1, 8, 3}, {2, 0, 8, 0},
               {1, 2, 8, 0}, {0, 2, 5, 0}, {2, 2, 12, 12}};
  for (const auto& c : cases) {
    SoundServiceClearLog();
    SoundCard = c.card;
    EffectsMode = c.mode;
    PlayEffect(c.asked);
    auto samples = Calls(kSndPlaySample);
    SCOPED_TRACE(testing::Message() << "card " << int(c.card) << " mode " << int(c.mode));
    if (c.played == 0) {
      // The whole log must be empty: a refused effect does not even stop the sample that is
      // playing.
      EXPECT_TRUE(SoundServiceLog().empty());
    } else {
      ASSERT_EQ(samples.size(), 1u);
      EXPECT_EQ(samples[0].data, EffectData[c.played]);
      // The one playing is cut first.
      EXPECT_EQ(SoundServiceLog()[0].function, kSndStopSample);
    }
  }
}

TEST_F(SoundRequestsTest, LoadSongFadesOutThenLoadsWhatever) {
  AllocChecked(SongBuffer, 24576);
  // Volume 7 fades through eight levels, 7 down to 0. Volume 0 still sends its single level, so
  // the fade is never skipped.
  for (uint8_t volume : {7, 0}) {
    SoundServiceClearLog();
    MusicVolume = volume;
    const uint64_t start = HeadlessNowMs();
    LoadSong(3);
    std::vector<uint16_t> levels;
    for (const auto& call : Calls(kSndMusicVolume)) levels.push_back(call.bx);
    std::vector<uint16_t> expected;
    // The driver gets the level in both halves of a byte: 7 is sent as 7 * 16 + 7 = 0x77.
    for (int v = volume; v >= 0; --v) expected.push_back(v * 16 + v);
    EXPECT_EQ(levels, expected);
    // Each level lasts 80 ms, the final 0 included, so volume 7 takes 640 ms and volume 0 takes
    // 80.
    EXPECT_EQ(HeadlessNowMs() - start, 80u * (volume + 1));
    EXPECT_EQ(Calls(kSndStopSong).size(), 1u);
    // The fade changes only what the driver is told. The player's setting has to survive it, as
    // PlaySong sends that volume again.
    EXPECT_EQ(MusicVolume, volume);
  }
  const std::string file = ReadWholeFile("TRVM.DAT");
  // Song 3 is row 29 of the index, and its bytes reach the buffer unchanged.
  EXPECT_EQ(0, std::memcmp(SongBuffer, file.data() + DataIndex[29].offset,
                           DataIndex[29].length));
}

TEST_F(SoundRequestsTest, PlaySongNeedsACardAndMusicOn) {
  AllocChecked(SongBuffer, 24576);
  struct Case {
    uint8_t card, musicOn;
    bool plays;
  } cases[] = {{1, 1, true}, {2, 1, true}, {0, 1, false}, {2, 0, false}};
  for (const auto& c : cases) {
    SoundServiceClearLog();
    SoundCard = c.card;
    MusicOn = c.musicOn;
    MusicVolume = 9;
    PlaySong();
    // The second call must send its own stop and start, which is why two of each are expected
    // below.
    PlaySong();  // twice: started again from the beginning
    auto starts = Calls(kSndPlaySong);
    EXPECT_EQ(starts.size(), c.plays ? 2u : 0u) << int(c.card);
    if (c.plays) {
      EXPECT_EQ(starts[1].data, SongBuffer);
      // The volume goes out with the song, 9 in both halves of the byte.
      EXPECT_EQ(Calls(kSndMusicVolume).back().bx, 0x99);
      EXPECT_EQ(Calls(kSndStopSong).size(), 2u);
    }
  }
}

}  // namespace
