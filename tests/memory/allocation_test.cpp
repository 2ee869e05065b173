// Guarded allocation, fatal errors and the normal exit, as the player
// sees them on the text screen.
#include <gtest/gtest.h>

#include <string>

#include "globals.h"
#include "input_sound/sound.h"
#include "input_sound/sound_driver.h"
#include "platform/backend/headless.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"
#include "services/fixture.h"
#include "memory/allocation.h"
#include "services/exit.h"
#include "shell/shell.h"
#include "platform/dos/dosfile.h"

namespace {

class MemoryTest : public ServicesTest {
 protected:
  // Starts the machine again with exactly this many heap bytes free, so a test can set the point
  // where memory runs out and a loop can take a new size on each pass.
  void WithHeap(uint32_t bytes) {
    Restart({"", "", -1, bytes});
    ResetGameState();
  }
};

// The high byte of a text cell holds its colours: the low four bits the foreground, the rest
// background and blink, which callers mask off.
uint16_t Attribute(int col, int row) { return TextCell(col, row) >> 8; }

TEST_F(MemoryTest, AShortageEndsWithTheShortfallInKilobytes) {
  struct Case {
    uint32_t heap;
    uint16_t size;
    int kilobytes;
  } cases[] = {{60000, 64006, 3}, {64000, 64006, 1}, {1000, 65535, 63}};  // never "0k"
  for (const auto& c : cases) {
    WithHeap(c.heap);
    uint8_t* block = nullptr;
    // Even this fatal way out ends with exit code 0, so only the text screen tells it from a
    // normal exit.
    EXPECT_EQ(ExitCodeOf([&] { AllocChecked(block, c.size); }), 0);
    EXPECT_EQ(TextScreen(), "Error: Memory allocation error...free at least " +
                                std::to_string(c.kilobytes) + "k of RAM");
    EXPECT_EQ(BiosVideoMode(), 3);
    EXPECT_EQ(Attribute(0, 0) & 0x0F, 12);  // "Error: " in light red
    // "Error: " fills columns 0 to 6, so column 7 is the first letter of the message, back in the
    // normal light grey.
    EXPECT_EQ(Attribute(7, 0) & 0x0F, 7);
  }
}

TEST_F(MemoryTest, AllocationsTrackTheLowestFreeMemory) {
  WithHeap(50000);
  ResetLowestMemory();
  EXPECT_EQ(LowestMemory, 50000u);
  uint8_t* a = nullptr;
  uint8_t* b = nullptr;
  AllocChecked(a, 20000);
  EXPECT_EQ(LowestMemory, 30000u);
  // Freeing also clears the caller's pointer, and the next request succeeds only if all 20000
  // bytes came back.
  FreeMem(a, 20000);
  EXPECT_EQ(a, nullptr);
  AllocChecked(b, 50000);  // exactly what is free
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(LowestMemory, 0u);
  FreeMem(b, 50000);
  // The mark only falls: giving the block back leaves it at 0 until it is reset.
  EXPECT_EQ(LowestMemory, 0u);
}

TEST_F(MemoryTest, SoundShortageHasItsOwnMessageAndStopsTheSound) {
  WithHeap(1000);
  uint8_t* block = nullptr;
  EXPECT_EQ(ExitCodeOf([&] { SoundAllocChecked(block, 17790); }), 0);
  EXPECT_EQ(TextScreen(), "Error: Out of Memory");
  std::vector<uint8_t> calls;
  for (const auto& call : SoundServiceLog()) calls.push_back(call.function);
  // The whole list is compared, so an extra call or another order fails too.
  EXPECT_EQ(calls, (std::vector<uint8_t>{kSndStopSong, kSndReleaseBlaster}));
}

TEST_F(MemoryTest, FatalErrorWithoutAMessagePrintsNothing) {
  EXPECT_EQ(ExitCodeOf([] { FatalError(""); }), 0);
  EXPECT_EQ(TextScreen(), "");
  EXPECT_FALSE(FileExists("TRV.SAV"));  // nothing saved on this way out
}

// The start-up blocks as the program reserves them, the effects included.
void ReserveStartUpBlocks() {
  ReserveResidentBlocks();
  // The effects count from 1, so entry 0 is left out.
  for (int n = 1; n <= 12; ++n) SoundAllocChecked(EffectData[n], EffectSizes[n]);
}

TEST_F(MemoryTest, ExitGameSavesFreesEverythingAndReportsOnRequest) {
  for (bool report : {false, true}) {
    WithHeap(400000);
    ResetLowestMemory();
    // Taken before anything is reserved, since the report prints it as the memory at start.
    MemoryAtStart = HeapFreeBytes();
    ReserveStartUpBlocks();
    const uint32_t lowest = LowestMemory;
    MemoryReport = report;
    // Drops what the start-up logged, leaving only the calls ExitGame makes.
    SoundServiceClearLog();
    EXPECT_EQ(ExitCodeOf(ExitGame), 0);
    EXPECT_EQ(HeapFreeBytes(), 400000u);  // every block given back
    EXPECT_TRUE(FileExists("TRV.SAV"));
    EXPECT_EQ(BiosVideoMode(), 3);
    if (report)
      EXPECT_EQ(TextScreen(), "Memory at start: 400000\nMemory at finish: 400000\n"
                              "Lowest Memory: " + std::to_string(lowest));
    else
      EXPECT_EQ(TextScreen(), "");
    std::vector<std::pair<uint8_t, uint16_t>> calls;
    for (const auto& call : SoundServiceLog()) calls.push_back({call.function, call.bx});
    // Both volumes go to 0 before the song is stopped and the driver released.
    EXPECT_EQ(calls, (std::vector<std::pair<uint8_t, uint16_t>>{
                         {kSndEffectsVolume, 0}, {kSndMusicVolume, 0},
                         {kSndStopSong, 0}, {kSndReleaseBlaster, 0}}));
  }
}

}  // namespace
