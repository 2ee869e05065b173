// The Tomahawk mission: its entry, setup, the screens the missiles fly
// over, and the scoring. The frame is in tomahawk_play.cpp.
#include <cstring>

#include "globals.h"
#include "graphics/display.h"
#include "graphics/images.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "missions/mission_steps.h"
#include "data/missions.h"
#include "missions/tomahawk/tomahawk.h"
#include "missions/tomahawk/tomahawk_internal.h"
#include "platform/dos/video.h"
#include "memory/allocation.h"
#include "services/pause.h"

namespace tomahawk {

uint8_t ScreenCount, FlakCount;
int16_t TomahawkSpeed, HitsSustainable;
// Health in this table is lowered by each missile's blast and carried over to the next run,
// because only SetUpTomahawkMission loads it. SetTomahawkResults scores from what is left here.
GroundObject TomahawkLayout[kScreens + 1][kObjects + 1];
uint8_t TargetTotal, RunNumber, FlakColour;

uint8_t CurrentScreen;
int16_t ObjectCount, GunCount;
int16_t GunPositions[kMaxGuns + 1];
uint8_t BarColour;

uint8_t* TomahawkFrame;
// Points into TomahawkFrame and owns nothing, so it is cleared but not freed.
uint8_t* StripPart;
uint8_t* StripBackground;
uint8_t* TomahawkImages;
uint8_t* LaunchSiteImage;

namespace {

constexpr uint8_t kBarWithTargets = bar_colour::kDeepRed, kBarWithout = bar_colour::kBrightGreen;

// The same table drives both the reading and the freeing. A block added here also needs the count
// of 2 raised in both calls.
const MissionBlock kImageBlocks[2] = {
    {&TomahawkImages, kTomahawkImagesSize, kTomahawkImagesSize, kTomahawkImagesAt},
    {&LaunchSiteImage, kLaunchSiteImageSize, kLaunchSiteImageSize, kLaunchSiteImageAt},
};

}  // namespace

int TomahawkLayoutOf(uint8_t mission) {
  for (int k = 0; k < kLayoutCount; ++k)
    if (TomahawkLayoutMissions[k] == mission) return k;
  return -1;
}

uint8_t FlakColourFor(uint8_t backdrop) {
  return backdrop == 2 || backdrop == 5 || backdrop == 6 ? 16 : 15;
}

// Counts by kind alone, whatever the health, so the answer is the same before and after an attack.
uint8_t CountTargets(int screens) {
  uint8_t n = 0;
  for (int s = 1; s <= screens && s <= kScreens; ++s)
    for (int i = 1; i <= kObjects; ++i)
      if (IsTargetKind(TomahawkLayout[s][i].kind)) ++n;
  return n;
}

void LoadTomahawkLayout(uint8_t mission) {
  int k = TomahawkLayoutOf(mission);
  if (k < 0) k = 0;  // callers only pass Tomahawk missions
  uint8_t raw[kLayoutBytes];
  // Layouts lie end to end after the two images. Mission 15 is layout 2, so its 2500 bytes start
  // at 6336 + 2 * 2500 = 11336.
  ReadMissionBytes(kDataFile, kLayoutsAt + uint32_t(kLayoutBytes) * uint32_t(k), raw, kLayoutBytes);
  // The file counts from 0 and the table from 1: object 3 of screen 2 comes from raw + 250 * 1 + 5
  // * 2, which is byte 260.
  for (int s = 1; s <= kScreens; ++s)
    for (int i = 1; i <= kObjects; ++i)
      TomahawkLayout[s][i] =
          ReadGroundObject(raw + kScreenBytes * (s - 1) + kGroundObjectBytes * (i - 1));
}

void SetUpTomahawkMission(uint8_t mission) {
  const uint8_t backdrop = MissionTable[mission].params[7];
  // The palette stays black while the backdrop is put up and copied. The first StartTomahawkScreen
  // fades it in, once the ground objects are in place.
  BlackPalette();
  ShowBackdrop(backdrop);

  // The missile's erase reads across rows 151 and 152, so the sky and the
  // strip are one picture: a single block holds both.
  AllocChecked(TomahawkFrame, uint16_t(kFrameBytes));
  StripPart = TomahawkFrame + kFrameUpperBytes;
  AllocChecked(StripBackground, uint16_t(kStripBytes));
  BackgroundBuffer = StripBackground;
  // The backdrop is taken from video memory, so both copies must be made before anything else is
  // drawn there. The strip goes to StripBackground, which stays free of objects so that the ground
  // can be rebuilt after a blast.
  std::memcpy(TomahawkFrame, VideoMemory(), kFrameUpperBytes);
  std::memcpy(StripBackground, VideoMemory() + kFrameUpperBytes, kStripBytes);

  ReadMissionBlocks(kDataFile, kImageBlocks, 2);

  RunNumber = 1;
  LoadTomahawkLayout(mission);
  const TomahawkParameters p = ReadTomahawkParameters(mission);
  ScreenCount = p.screenCount;
  if (ScreenCount > kScreens) ScreenCount = kScreens;  // a layout has ten
  FlakCount = p.flakCount;
  if (FlakCount > kMaxFlak) FlakCount = kMaxFlak;
  TomahawkSpeed = p.tomahawkSpeed;
  HitsSustainable = p.hitsSustainable;
  // Needs the layout loaded and ScreenCount already capped. The total is also the number of
  // missiles PlayTomahawkMission flies.
  TargetTotal = CountTargets(ScreenCount);
  FlakColour = FlakColourFor(backdrop);
  LastTwentieths = ClockTwentieths();
  if (AttractRunning) ResetIdleTimer();
}

void StartTomahawkRun() {
  MouseClicked = false;
  MouseSetPosition(0, 100);
  // Releases made before this missile must not count.
  uint16_t count;
  int16_t x, y;
  MouseReleaseInfo(0, count, x, y);
  MouseReleaseInfo(0, count, x, y);
  CampaignStatus = Playing;
  CurrentScreen = 1;
  // Column 0 is the signal for TomahawkFrameStep to call StartTomahawkScreen, which then moves the
  // missile to the launch point.
  MissileX = 0;
  MissileY = 100;
  TomahawkState = kLevelFlight;
  HitsTaken = 0;
  RangeExceeded = false;
}

void StartTomahawkScreen() {
  for (int i = 1; i <= FlakCount; ++i) {
    FlakRecord& f = FlakTable[i];
    if (CurrentScreen == 1) {
      f.state = 0;
    } else {
      // Over the later screens the barrage is already up.
      f.state = 1;
      RandomRange(f.x, 20, 300);
      RandomRange(f.y, 10, 151);
      RandomRange(f.stepX, -4, 4);
      RandomRange(f.stepUp, 1, 3);
    }
  }
  // On later screens the missile keeps column 0 and the height at which it left the screen before,
  // so it flies in from the left edge without a jump.
  if (CurrentScreen == 1) {
    MissileX = kLaunchX;
    MissileY = kLaunchY;
  }
  ObjectCount = 0;
  GunCount = 0;
  BarColour = kBarWithout;
  for (int i = 1; i <= kObjects; ++i) {
    const GroundObject& entry = TomahawkLayout[CurrentScreen][i];
    // DrawTomahawkScreen and DamageTargets walk entries 1 to ObjectCount, so a screen's used
    // entries must come first, with no empty entry between them.
    if (entry.kind > 0) ++ObjectCount;
    if (entry.kind == kGunKind) {
      // Shells start nine columns right of the gun's left edge. Guns past the tenth are drawn but
      // get no firing position.
      if (GunCount < kMaxGuns) GunPositions[++GunCount] = int16_t(entry.x + 9);
    } else if (IsTargetKind(entry.kind) && entry.health > 25) {
      // One target with health above 25 is enough to turn the bar red; at exactly 25 it no longer
      // counts. The colour is chosen here and holds until the next screen starts.
      BarColour = kBarWithTargets;
    }
  }
  DrawTomahawkScreen();
  // Only the mission's first screen follows a black palette; later missiles start with the colours
  // already up.
  if (CurrentScreen == 1 && RunNumber == 1) FadeIn(Palette, 15, 10);
  // Must follow DrawTomahawkScreen, whose copy of the whole frame would cover the bar.
  DrawHitsBar();
}

void DrawTomahawkScreen() {
  // Starting from the bare strip removes the old images of damaged objects. Objects are then drawn
  // in table order, so a later entry covers an earlier one, and the launch site covers them all.
  std::memcpy(StripPart, StripBackground, kStripBytes);
  for (int i = 1; i <= ObjectCount; ++i) {
    const GroundObject& entry = TomahawkLayout[CurrentScreen][i];
    const uint8_t* image = GroundObjectImage(entry);
    if (image) DrawSprite(int16_t(entry.x), int16_t(kStripTop + entry.y), image, TomahawkFrame, false);
  }
  if (CurrentScreen == 1)
    DrawSprite(kLaunchSiteX, int16_t(kStripTop + kLaunchSiteY), LaunchSiteImage, TomahawkFrame, false);
  std::memcpy(VideoMemory(), TomahawkFrame, kFrameBytes);
}

void FreeTomahawkMission() {
  FreeMissionBlocks(kImageBlocks, 2);
  FreeMem(StripBackground, kStripBytes);
  // BackgroundBuffer was lent the strip block freed just above, so it must not keep the address.
  BackgroundBuffer = nullptr;
  StripPart = nullptr;
  FreeMem(TomahawkFrame, kFrameBytes);
}

// Two targets with health 0 and 60 sum to 60 of 200, or 30 percent left: Performance is 70,
// MissionPoints 1000 + 250 = 1250, and the tallies are 0 untouched, 1 damaged, 1 destroyed.
void SetTomahawkResults(uint8_t) {
  int targets = 0, damaged = 0, destroyed = 0;
  int32_t sum = 0;
  for (int s = 1; s <= ScreenCount; ++s)
    for (int i = 1; i <= kObjects; ++i) {
      const GroundObject& entry = TomahawkLayout[s][i];
      if (!IsTargetKind(entry.kind)) continue;
      ++targets;
      // A damaged layout may hold more than whole; it counts as untouched.
      sum += entry.health > 100 ? 100 : entry.health;
      if (entry.health == 0) {
        ++destroyed;
      } else if (entry.health < 100) {
        ++damaged;
      }
    }
  // Every mission's screens hold a target; without one nothing was won.
  Performance = targets == 0
                    ? 0
                    : int16_t(100 - RoundHalfAway((double(sum) / (100.0 * targets)) * 100.0));
  MissionPoints = uint16_t(250 * damaged + 1000 * destroyed);
  TallyCounters[0] = int16_t(targets - damaged - destroyed);
  TallyCounters[1] = int16_t(damaged);
  TallyCounters[2] = int16_t(destroyed);
}

}  // namespace tomahawk

void PlayTomahawkMission(uint8_t mission) {
  using namespace tomahawk;
  StartMissionSong(mission);
  SetUpTomahawkMission(mission);
  MouseSetLimits(2, 10, 3, 149);
  // Not the shared frame loop: a missile's run also ends with its screens.
  do {
    if (AttractRunning) DrawAttractCaption(TomahawkKind, TomahawkFrame);
    do {
      StartTomahawkRun();
      do {
        TomahawkFrameStep();
        CheckPause();
      } while (CampaignStatus == Playing && CurrentScreen <= ScreenCount);
      // With three targets, runs 1, 2 and 3 are flown and RunNumber 4 ends the loop. A missile's
      // end sets TomahawkOver, which stops the frame loop but not this one; Quit stops both.
      ++RunNumber;
    } while (CampaignStatus != Quit && RunNumber <= TargetTotal);
  } while (CampaignStatus == Playing);
  FreeTomahawkMission();
  // Scoring after the blocks are freed works because the layout and ScreenCount are static data,
  // not part of those blocks.
  EndMission(mission, SetTomahawkResults);
}
