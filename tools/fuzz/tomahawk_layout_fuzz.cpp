// The Tomahawk mission's layouts of TRV2.DAT: a layout read from the file
// is the file's records; its screens are built and flown, the missile
// steered and dived where the input says. The frame is the only picture
// written: the backdrop's strip the screens are built from never changes,
// the sky keeps its pixels unless an object stands left of the strip's
// first column (its rows then reach back into the sky, as they always
// have); damage never heals and never touches scenery; while every
// target's health is in range the result is a percentage.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "globals.h"
#include "graphics/images.h"
#include "missions/tomahawk/tomahawk_data.h"
#include "missions/tomahawk/tomahawk_internal.h"
#include "input_sound/input.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"

using namespace tomahawk;

namespace {
std::string original;  // TRV2.DAT as the data set has it
constexpr int kMostFrames = 1500;

uint8_t* Take(uint32_t size) {
  uint8_t* block = HeapGet(size);
  FUZZ_CHECK(block != nullptr);
  return block;
}

// True when an object the screen draws stands left of column 0.
bool ReachesIntoSky(int screen) {
  for (int i = 1; i <= kObjects; ++i) {
    const GroundObject& e = TomahawkLayout[screen][i];
    if (i <= ObjectCount && e.kind > 0 && int16_t(e.x) < 0) return true;
  }
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStartMachine(true);
  std::FILE* f = std::fopen(kDataFile, "rb");
  FUZZ_CHECK(f != nullptr);
  original.resize(kTrv2DatBytes);
  FUZZ_CHECK(std::fread(original.data(), 1, original.size(), f) == original.size());
  std::fclose(f);
  std::remove(kDataFile);  // the link gives way to the fuzzed copies

  uint8_t* loaded = Take(64006);
  LoadBackdrop(1, loaded);
  TomahawkFrame = Take(64000);
  StripPart = TomahawkFrame + kFrameUpperBytes;
  StripBackground = Take(kStripBytes);
  BackgroundBuffer = StripBackground;
  std::memcpy(TomahawkFrame, loaded + 4, kFrameUpperBytes);
  std::memcpy(StripBackground, loaded + 4 + kFrameUpperBytes, kStripBytes);
  HeapFree(loaded, 64006);
  TomahawkImages = FuzzHeapCopy(reinterpret_cast<const uint8_t*>(original.data()) + kTomahawkImagesAt,
                                kTomahawkImagesSize);
  LaunchSiteImage = FuzzHeapCopy(
      reinterpret_cast<const uint8_t*>(original.data()) + kLaunchSiteImageAt, kLaunchSiteImageSize);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Four bytes of flight (layout, screens, speed, when the missile dives),
  // then the layout from its first screen on; the file's own layout stands
  // in for the screens the input leaves out.
  constexpr size_t kFlightBytes = 4;
  if (size < kFlightBytes || size > kFlightBytes + kLayoutBytes) return -1;
  const int layout = data[0] % kLayoutCount;
  const uint8_t mission = TomahawkLayoutMissions[layout];
  std::string file = original;
  const size_t at = kLayoutsAt + size_t(kLayoutBytes) * layout;
  std::memcpy(file.data() + at, data + kFlightBytes, size - kFlightBytes);
  FuzzWriteFile(kDataFile, reinterpret_cast<const uint8_t*>(file.data()), file.size());

  LoadTomahawkLayout(mission);
  for (int s = 1; s <= kScreens; ++s)
    for (int i = 1; i <= kObjects; ++i) {
      const uint8_t* p = reinterpret_cast<const uint8_t*>(file.data()) + at + kScreenBytes * (s - 1) +
                         kGroundObjectBytes * (i - 1);
      const GroundObject& e = TomahawkLayout[s][i];
      FUZZ_CHECK(e.kind == p[0] && e.health == p[1] && e.x == (p[2] | p[3] << 8) && e.y == p[4]);
    }
  GroundObject before[kScreens + 1][kObjects + 1];
  std::memcpy(before, TomahawkLayout, sizeof before);

  ScreenCount = uint8_t(1 + data[1] % kScreens);
  TomahawkSpeed = int16_t(1 + data[2] % 3);
  HitsSustainable = 12;
  FlakCount = 40;
  TargetTotal = CountTargets(ScreenCount);
  FlakColour = 15;
  RunNumber = 2;  // the mission's first fade is not what is tested here
  const std::vector<uint8_t> sky(TomahawkFrame, TomahawkFrame + kFrameUpperBytes);
  const std::vector<uint8_t> strip(StripBackground, StripBackground + kStripBytes);

  StartTomahawkRun();
  bool intoSky = false;
  // Dived late, the missile flies over many screens first; never dived,
  // it flies to the end of its range.
  const int diveAt = 6 * data[3];
  uint32_t steer = data[3] * 2654435761u;
  for (int frame = 0; frame < kMostFrames && CampaignStatus == Playing && CurrentScreen <= ScreenCount;
       ++frame) {
    steer = steer * 1103515245u + 12345u;
    if (frame % 16 == 0) MouseSetPosition(2, int16_t(10 + (steer >> 16) % 140));
    if (TomahawkState == kLevelFlight && frame == diveAt) TomahawkState = kDiving;
    const uint8_t screen = CurrentScreen;
    TomahawkFrameStep();
    if (screen <= kScreens) intoSky = intoSky || ReachesIntoSky(screen);
  }

  FUZZ_CHECK(std::memcmp(strip.data(), StripBackground, kStripBytes) == 0);
  if (!intoSky) FUZZ_CHECK(std::memcmp(sky.data(), TomahawkFrame, kFrameUpperBytes) == 0);
  bool inRange = true;
  for (int s = 1; s <= kScreens; ++s)
    for (int i = 1; i <= kObjects; ++i) {
      const GroundObject& e = TomahawkLayout[s][i];
      const GroundObject& b = before[s][i];
      FUZZ_CHECK(e.kind == b.kind && e.x == b.x && e.y == b.y && e.health <= b.health);
      if (b.kind < 1 || b.kind > 24) FUZZ_CHECK(e.health == b.health);
      if (s <= ScreenCount && IsTargetKind(e.kind)) inRange = inRange && e.health <= 100;
    }
  SetTomahawkResults(mission);
  if (inRange) FUZZ_CHECK(Performance >= 0 && Performance <= 100);
  // The sky is restored for the next input, as a new mission would load it.
  std::memcpy(TomahawkFrame, sky.data(), kFrameUpperBytes);
  return 0;
}
