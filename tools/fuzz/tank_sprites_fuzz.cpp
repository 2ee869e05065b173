// The Tank mission's sprites of TRV3.DAT composed into the ground strip at
// the places the mission puts them: nothing above the chopper's box changes
// in BackBuffer (its unclipped images reach at most two rows above it;
// sprites only grow downwards), the backdrop they are built from never
// changes, and only the strip and the box reach the screen.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "globals.h"
#include "graphics/images.h"
#include "missions/tank/tank_data.h"
#include "missions/tank/tank_internal.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"

using namespace tank;

namespace {
std::string original;  // TRV3.DAT as the data set has it

struct Block {
  uint8_t** block;
  uint16_t size, read;
  uint32_t at;
};
const Block kBlocks[5] = {
    {&TankSprites, kTankSpritesSize, kTankSpritesRead, kTankSpritesAt},
    {&TruckSprites, kTruckSpritesSize, kTruckSpritesRead, kTruckSpritesAt},
    {&BlastSprites, kBlastSpritesSize, kBlastSpritesRead, kBlastSpritesAt},
    {&ChopperSprites, kChopperSpritesSize, kChopperSpritesRead, kChopperSpritesAt},
    {&TransporterSprites, kTransporterSpritesSize, kTransporterSpritesRead, kTransporterSpritesAt},
};

// A value in lo..hi from a byte pair.
int16_t Between(const uint8_t* p, int lo, int hi) {
  return int16_t(lo + (p[0] | p[1] << 8) % (hi - lo + 1));
}

// The highest row the chopper's unclipped images can reach: a mirrored run
// may start 255 + 254 columns left of x, two rows up from its box.
constexpr int kLowestUntouchedRow = kChopperY - 3;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStartMachine(true);
  std::FILE* f = std::fopen(kDataFile, "rb");
  FUZZ_CHECK(f != nullptr);
  original.resize(kTrv3DatBytes);
  FUZZ_CHECK(std::fread(original.data(), 1, original.size(), f) == original.size());
  std::fclose(f);
  BackgroundBlock = HeapGet(64006);
  FUZZ_CHECK(BackgroundBlock != nullptr);
  LoadBackdrop(4, BackgroundBlock);
  BackgroundBuffer = BackgroundBlock + 4;
  BackBuffer = HeapGet(64000);
  FUZZ_CHECK(BackBuffer != nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The places and states (kStateBytes), then TRV3.DAT from its start; the
  // file's own bytes stand in for what the input leaves out.
  constexpr size_t kStateBytes = 20;
  if (size < kStateBytes || size > kStateBytes + kTrv3DatBytes) return -1;
  std::string file = original;
  std::memcpy(file.data(), data + kStateBytes, size - kStateBytes);
  for (const Block& b : kBlocks) {
    *b.block = HeapGet(b.size);
    FUZZ_CHECK(*b.block != nullptr);
    std::memset(*b.block, 0, b.size);
    std::memcpy(*b.block, file.data() + b.at, b.read);
  }

  // Within the ranges the mission's own moves keep them in.
  const uint8_t* s = data;
  PlayerTankX = Between(s, -45, 125);
  TruckX = Between(s + 2, -46, 330);
  ChopperState = s[4] % 6;
  ChopperX = Between(s + 5, -40, 325);
  TransporterState = s[7] % 3;
  TransporterX = Between(s + 8, -42, 310);
  MissileState = s[10] % 7;
  MissileX = Between(s + 11, 0, 330);
  MissileY = int16_t(150 + s[13] % 40);
  MissileSpeedY = int16_t(s[13] & 1 ? 3 : -3);
  BombState = s[14] % 8;
  BombX = Between(s + 15, -100, 330);
  AnimPhase = s[17] & 1;
  PlayerTankImage = uint8_t(1 + s[18] % 5);
  TruckImage = uint8_t(1 + s[19] % 5);
  for (int i = 0; i < kStripRows; ++i) StripScroll[i] = int16_t((s[i % kStateBytes] * 7 + i) % 320);
  for (int i = 1; i <= kDustSpecks; ++i) DustSpecks[i] = {int16_t(10 + 50 * i), int16_t(4 * i - 3)};
  for (int i = 1; i <= kShellSlots; ++i) EnemyShells[i].state = PlayerShells[i].state = 0;

  uint8_t* video = VideoMemory();
  for (int i = 0; i < 64000; ++i) BackBuffer[i] = video[i] = uint8_t(i * 13 + 7);
  const std::vector<uint8_t> backdrop(BackgroundBuffer, BackgroundBuffer + 64000);
  const std::vector<uint8_t> back(BackBuffer, BackBuffer + 64000), shown(video, video + 64000);

  ComposeTankStrip();
  ShowTankStrip();

  FUZZ_CHECK(std::memcmp(backdrop.data(), BackgroundBuffer, 64000) == 0);
  FUZZ_CHECK(std::memcmp(back.data(), BackBuffer, kLowestUntouchedRow * 320) == 0);
  for (int i = 0; i < 64000; ++i) {
    const int row = i / 320;
    // The box's rows are linear offsets: at the left end it reaches into
    // the row above, at the right into the row below.
    const bool box = ChopperState != 0 && row >= kChopperY - 1 && row <= kChopperY + kChopperBoxRows;
    if (row < kStripTop && !box) FUZZ_CHECK(shown[i] == video[i]);
  }

  for (int i = 4; i >= 0; --i) HeapFree(*kBlocks[i].block, kBlocks[i].size);
  return 0;
}
