/*
 * Sets up the game inside the test process, then reads back what a screen drew and which sounds it
 * asked for. Start must come first: it restarts the machine, resets the globals, runs InitGame and
 * moves the virtual clock to a fixed point. After that the checks read shared machine state: video
 * memory, the DAC entries and the sound service's log. Expected frames are built in plain vectors
 * with the game's own drawing routines, and ScreenMatches compares them with video memory.
 */
#include "shell/program_fixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>

#include "graphics/images.h"
#include "graphics/sprites.h"
#include "input_sound/sound.h"
#include "input_sound/sound_driver.h"
#include "platform/backend/headless.h"
#include "platform/machine.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"
#include "shell/shell.h"
#include "support/game_state.h"

void ProgramTest::WriteSave(const SaveFile& s) {
  uint8_t b[11];
  uint32_t score = static_cast<uint32_t>(s.score);
  // Lowest byte first: a score of 555 (0x22B) is stored as 2B 02 00 00.
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(score >> (8 * i));
  b[4] = s.mission;
  b[5] = s.musicOn;
  b[6] = s.effectsMode;
  b[7] = s.difficulty;
  b[8] = s.musicVolume;
  b[9] = s.effectsVolume;
  b[10] = s.bloodless;
  std::ofstream("TRV.SAV", std::ios::binary).write(reinterpret_cast<char*>(b), 11);
}

void ProgramTest::Start(const std::string& script, int soundCard, const SaveFile& save,
                        bool writeSave) {
  HeadlessOptions options;
  // The script's times count from the moment the screen under test starts.
  options.script = script.empty() ? "" : "wait " + std::to_string(kSetUpMs) + "\n" + script;
  options.soundCard = soundCard;
  Restart(options);
  // Without writeSave the save argument is ignored and the directory stays as Restart left it.
  if (writeSave) WriteSave(save);
  // The globals as a fresh program has them, whatever the last test left.
  ResetGameState();
  InitGame();
  // A failure here returns from Start only, before the unsigned subtraction below could wrap
  // around.
  ASSERT_LE(HeadlessNowMs(), static_cast<uint64_t>(kSetUpMs)) << "InitGame took too long";
  // Uses up the rest of the set-up time, so the script's leading wait ends just as Start returns:
  // if InitGame took 1200 ms, this advances 1800.
  HeadlessAdvance(static_cast<uint32_t>(kSetUpMs - HeadlessNowMs()));
  ClearSounds();
}

uint8_t ProgramTest::Pixel(int x, int y) { return VideoMemory()[y * 320 + x]; }

std::vector<uint8_t> ProgramTest::Picture(uint8_t screen) {
  uint8_t* block = HeapGet(64006);
  uint8_t palette[768];
  // Palette is put back after the load, so fetching a picture for comparison doesn't change the
  // game's colours.
  std::memcpy(palette, Palette, 768);
  LoadFullScreen(screen, block);
  std::memcpy(Palette, palette, 768);
  // The pixels start 4 bytes into the block and number 64000, one byte each for 320 x 200.
  std::vector<uint8_t> frame(block + 4, block + 64004);
  HeapFree(block, 64006);
  return frame;
}

void ProgramTest::Dac(uint8_t index, uint8_t rgb[3]) {
  std::memcpy(rgb, DacEntries() + 3 * index, 3);
}

std::vector<int> ProgramTest::EffectsPlayed() {
  std::vector<int> played;
  for (const SoundCallRecord& call : SoundServiceLog()) {
    if (call.function != kSndPlaySample) continue;
    // An effect is recognised by its sample data, so a sample that matches none of entries 1 to 12
    // is left out.
    for (int e = 1; e <= 12; ++e)
      if (call.data == EffectData[e]) played.push_back(e);
  }
  return played;
}

void ProgramTest::ClearSounds() { SoundServiceClearLog(); }

int ProgramTest::SoundCalls(uint8_t function) {
  int n = 0;
  for (const SoundCallRecord& call : SoundServiceLog()) n += call.function == function;
  return n;
}

bool ProgramTest::Halted(const std::function<void()>& body) {
  // Only MachineHalt is caught; other exceptions pass through to the caller.
  try {
    body();
  } catch (const MachineHalt& halt) {
    std::printf("machine halted with code %d at %llu ms\n", halt.code,
                static_cast<unsigned long long>(HeadlessNowMs()));
    return true;
  }
  return false;
}


namespace {

// A heap block with the frame in it, so that the drawing routines' bounds
// checks know its extent.
template <typename Draw>
void WithHeapFrame(std::vector<uint8_t>& frame, Draw draw) {
  uint8_t* block = HeapGet(64000);
  std::memcpy(block, frame.data(), 64000);
  draw(block);
  std::memcpy(frame.data(), block, 64000);
  HeapFree(block, 64000);
}

}  // namespace

void DrawTextInto(std::vector<uint8_t>& frame, int16_t x, int16_t y, const std::string& text,
                  bool centred) {
  WithHeapFrame(frame, [&](uint8_t* f) { DrawText(x, y, text, f, centred); });
}

void DrawSpriteInto(std::vector<uint8_t>& frame, int16_t x, int16_t y, const uint8_t* sprite) {
  WithHeapFrame(frame, [&](uint8_t* f) { DrawSprite(x, y, sprite, f, false); });
}

::testing::AssertionResult ScreenMatches(const std::vector<uint8_t>& frame, int x1, int y1,
                                         int x2, int y2) {
  int wrong = 0;
  std::string first;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      uint8_t seen = VideoMemory()[y * 320 + x], want = frame[y * 320 + x];
      if (seen == want) continue;
      // Counts each mismatch but describes only the first, scanning row by row from the top left.
      if (wrong++ == 0)
        first = '(' + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                std::to_string(seen) + ", expected " + std::to_string(want);
    }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " pixels differ; first " << first;
}
