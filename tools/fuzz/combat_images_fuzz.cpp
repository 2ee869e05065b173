// The Combat mission's sniper images of TRV4.DAT, put up by the layout's
// image sequences (or by sequences pointing anywhere, in and past the
// block) while snipers pop up, fire, are shot and hide again:
// the screen changes only where some image of some target can stand
// (from the target's corner, as wide and tall as the image's own header
// says, cut at the right edge and the bottom), only to the block's own
// bytes, and the backdrop the mission keeps never changes.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "globals.h"
#include "missions/combat/combat_data.h"
#include "missions/combat/combat_internal.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"

using namespace combat;

namespace {
std::string original;  // TRV4.DAT as the data set has it
// A mission of each layout: 11 the walled town, 4 the market street, 2
// the camp, 16 the barracks.
constexpr uint8_t kLayoutMission[5] = {0, 11, 4, 2, 16};
constexpr int kFrames = 120;

// How far right, row by row, the images at these offsets of TargetImages
// reach when put at (x, y): -1 where none reaches. Images share their
// corner, so what they may change is one span per row.
void MarkImages(std::vector<int>& right, const uint8_t* block, uint32_t blockSize,
                const std::set<uint16_t>& offsets, int x, int y) {
  for (uint16_t offset : offsets) {
    if (uint32_t(offset) + 4 > blockSize) continue;
    const uint8_t* h = block + offset;
    const int w = (h[0] | h[1] << 8) + 1, rows = (h[2] | h[3] << 8) + 1;
    for (int r = std::max(y, 0); r < std::min(y + rows, 200); ++r)
      right[r] = std::max(right[r], std::min(x + w, 320));
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStartMachine(true);
  std::FILE* f = std::fopen(kDataFile, "rb");
  FUZZ_CHECK(f != nullptr);
  original.resize(kTrv4DatBytes);
  FUZZ_CHECK(std::fread(original.data(), 1, original.size(), f) == original.size());
  std::fclose(f);
  std::remove(kDataFile);  // the link gives way to the fuzzed copies
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The layout (its top bit: the sequences follow), a seed for the shots,
  // the four sequences of 16 words when asked for, then the layout's
  // TargetImages from its start; the file's own bytes stand in for what
  // is left out.
  constexpr size_t kSequenceBytes = sizeof LayoutSequencesNow;
  if (size < 2) return -1;
  const int layout = 1 + (data[0] & 0x7F) % 4;
  const bool ownSequences = data[0] & 0x80;
  const size_t head = 2 + (ownSequences ? kSequenceBytes : 0);
  if (size < head || size - head > kTargetImagesRead[layout]) return -1;
  std::string file = original;
  std::memcpy(file.data() + kTargetImagesAt[layout], data + head, size - head);
  FuzzWriteFile(kDataFile, reinterpret_cast<const uint8_t*>(file.data()), file.size());

  LoadCombatMission(kLayoutMission[layout]);
  FUZZ_CHECK(CombatLayout == layout);
  if (ownSequences) std::memcpy(LayoutSequencesNow, data + 2, kSequenceBytes);
  const uint32_t blockSize = kTargetImagesSize[layout];
  std::vector<std::vector<int>> right(TargetCount + 1, std::vector<int>(200, -1));
  for (int i = 1; i <= TargetCount; ++i) {
    const TargetRecord& t = Targets[i];
    std::set<uint16_t> offsets{t.hiddenImage};
    for (const auto& sequence : LayoutSequencesNow) offsets.insert(sequence, sequence + kSequenceSteps);
    MarkImages(right[i], TargetImages, blockSize, offsets, t.x, t.y);
  }
  bool own[256] = {};
  for (uint32_t i = 0; i < blockSize; ++i) own[TargetImages[i]] = true;

  uint8_t* video = VideoMemory();
  for (int i = 0; i < 64000; ++i) video[i] = uint8_t(i * 13 + 7);
  const std::vector<uint8_t> shown(video, video + 64000);
  const std::vector<uint8_t> backdrop(BackgroundBuffer, BackgroundBuffer + 64000);

  MaxSnipers = 11;  // every opening busy
  uint32_t aim = data[1] * 2654435761u;
  for (int frame = 0; frame < kFrames; ++frame) {
    ++FrameCount;
    RunSnipers();
    aim = aim * 1103515245u + 12345u;
    if (frame % 3 == 0) {
      SightX = int16_t((aim >> 8) % 314);
      SightY = int16_t((aim >> 20) % 113);
      BurstLeft = 2;
      FireShot(false);
    }
  }
  for (int i = 0; i < 64000; ++i) {
    if (video[i] == shown[i]) continue;
    const int row = i / 320, column = i % 320;
    bool may = false;
    for (int t = 1; t <= TargetCount && !may; ++t)
      may = column >= std::max<int>(Targets[t].x, 0) && column < right[t][row];
    FUZZ_CHECK(may);
    FUZZ_CHECK(own[video[i]]);
  }
  FUZZ_CHECK(std::memcmp(backdrop.data(), BackgroundBuffer, 64000) == 0);
  FreeCombatMission();
  return 0;
}
