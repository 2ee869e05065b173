// One frame of the Tomahawk mission: the missile steered by the mouse, its
// dive, its explosion and the damage on the ground, the anti-aircraft fire
// and the hits bar. Moving things are drawn straight onto the screen and
// wiped back from TomahawkFrame.
#include <cstdlib>
#include <cstring>

#include "globals.h"
#include "graphics/display.h"
#include "graphics/sprites.h"
#include "input_sound/effects.h"
#include "input_sound/input.h"
#include "input_sound/sound.h"
#include "missions/mission_steps.h"
#include "missions/tomahawk/tomahawk_internal.h"
#include "platform/dos/dosclock.h"
#include "platform/dos/video.h"
#include "services/tally.h"

namespace tomahawk {

int16_t MissileX, MissileY;
uint8_t TomahawkState;
int16_t HitsTaken;
bool RangeExceeded;
bool Blink;
FlakRecord FlakTable[kMaxFlak + 1];
uint8_t LastTwentieths;

namespace {

constexpr int16_t kGroundRow = 180;  // below this the missile has struck
constexpr int16_t kLastX = 308;      // past this the next screen begins
constexpr int16_t kDiveStep = 3;
// The hits bar's box; shells pass behind it.
constexpr StatusBarBox kHitsBar = {2, 2, 54, 7};

// Copies bytes of the picture back to the screen, from offset on, as far as
// the frame goes.
void RestoreFromFrame(int32_t offset, int32_t bytes) {
  // Both ends are clipped to the picture: offset -3 with 10 bytes copies bytes 0 to 6. A range
  // wholly outside leaves begin at or past end and copies nothing.
  int32_t begin = offset < 0 ? 0 : offset;
  int32_t end = offset + bytes > int32_t(kFrameBytes) ? int32_t(kFrameBytes) : offset + bytes;
  if (begin < end) std::memcpy(VideoMemory() + begin, TomahawkFrame + begin, size_t(end - begin));
}

bool UnderHitsBar(int32_t offset) {
  // Offsets outside the picture are turned away first, since a negative one would give a
  // meaningless column and row.
  if (offset < 0 || offset >= int32_t(kFrameBytes)) return false;
  const int32_t x = offset % 320, y = offset / 320;
  return x >= kHitsBar.x1 && x <= kHitsBar.x2 && y >= kHitsBar.y1 && y <= kHitsBar.y2;
}

void RestoreShellPixel(int32_t offset) {
  // The bar is drawn on the screen and is not part of TomahawkFrame, so wiping a shell beneath it
  // would punch a hole in it.
  if (!UnderHitsBar(offset)) RestoreFromFrame(offset, 1);
}

void DrawExplosion(uint16_t image) {
  // The clipped draw is needed because the blast starts 18 columns left of the missile: at
  // MissileX 10 its left edge is at -8.
  DrawSpriteClipped(int16_t(MissileX + kExplosionDx), int16_t(MissileY + kExplosionDy),
                    TomahawkImages + image, VideoMemory());
}

}  // namespace

// Each step is smaller than the distance that selects it, so the missile cannot overshoot the
// mouse. From 6 rows away it moves 1 and then rests, as distances up to 5 give no movement.
int16_t TomahawkStep(int16_t d) {
  if (d < 0) d = int16_t(-d);
  if (d <= 5) return 0;
  if (d <= 15) return 1;
  if (d <= 23) return 2;
  if (d <= 47) return 3;
  if (d <= 63) return 4;
  return 6;
}

uint16_t FlightImageOffset(int16_t signedStep, bool blink) {
  // A climb or drop of one row still shows the level images, which alternate with blink.
  if (std::abs(signedStep) < 2) return blink ? kImageLevelA : kImageLevelB;
  return signedStep < 0 ? kImageClimbing : kImageDiving;
}

// An object at x 100, 40 wide, has its centre at 120 and half width 20. A missile at 125 lies over
// it and does 100; at 150 it is 10 pixels outside and does 100 - 30 = 70. From 34 pixels outside,
// the damage is 0.
uint8_t BlastDamage(int16_t x, uint8_t width, int16_t missileX) {
  const int16_t half = int16_t(width / 2);
  const int16_t d = int16_t(std::abs(x + half - missileX));
  if (d <= half) return 100;
  const int16_t e = int16_t(3 * (d - half));
  return e > 100 ? 0 : uint8_t(100 - e);
}

// With 8 hits sustainable and 3 taken, 62.5 percent is left, which rounds to 63 and halves to a
// length of 31.
int16_t HitsBarLength(int16_t sustainable, int16_t taken) {
  if (sustainable <= 0) return 0;  // a missile that can take no hit
  return int16_t(RoundHalfAway((double(sustainable - taken) / sustainable) * 100.0) / 2);
}

// Works from the current MissileX and MissileY, so it must run before they change.
void EraseTomahawk() {
  const int32_t at = int32_t(MissileY) * 320 + MissileX;
  for (int r = 0; r < kMissileHeight; ++r) RestoreFromFrame(at + 320 * r, kMissileWidth);
}

void UpdateTomahawk() {
  switch (TomahawkState) {
    case kLevelFlight:
    case kDiving: {
      MouseButtons = MouseRead(MouseX, MouseY);
      // Any button starts the dive. The state then stays kDiving, so the mouse no longer steers
      // and the missile sinks 3 rows a frame until it strikes or is hit.
      if (MouseButtons != 0) {
        TomahawkState = kDiving;
        MouseClicked = true;
      }
      int16_t step;  // negative: up
      if (TomahawkState == kDiving) {
        step = kDiveStep;
      } else {
        // With the missile at row 100 and the mouse at 60, d is -40, TomahawkStep gives 3, and the
        // missile climbs to row 97.
        const int16_t d = int16_t(MouseY - MissileY);
        step = TomahawkStep(d);
        if (d < 0) step = int16_t(-step);
      }
      EraseTomahawk();
      MissileX = int16_t(MissileX + TomahawkSpeed);
      MissileY = int16_t(MissileY + step);
      // The missile is already wiped and is not drawn below the ground row. The blast begins on
      // the next frame.
      if (MissileY > kGroundRow) {
        TomahawkState = kExploding;
      } else {
        DrawSprite(MissileX, MissileY, TomahawkImages + FlightImageOffset(step, Blink),
                   VideoMemory(), false);
      }
      break;
    }
    case kExploding:
      PlayEffect(EffectExplosion);
      // Damage comes before the redraw, so that DrawTomahawkScreen picks the objects' images from
      // their new health.
      DamageTargets();
      DrawTomahawkScreen();
      // After the redraw, or the blast's first frame would never be seen.
      DrawExplosion(kImageExplosion1);
      TomahawkState = kExploding + 1;
      break;
    case kExploding + 1:
      DrawExplosion(kImageExplosion2);
      TomahawkState = kExploding + 2;
      break;
    case kExploding + 2:
      DrawExplosion(kImageExplosion3);
      TomahawkState = kMissileEnd;
      break;
    case kMissileEnd:
      // Ends the run: PlayTomahawkMission leaves its frame loop once this frame is done. The delay
      // keeps the last blast image on screen for a moment.
      CampaignStatus = TomahawkOver;
      DosDelay(300);
      if (RangeExceeded) {
        DrawText(160, 80, "Your tomahawk self-detonates after", VideoMemory(), true);
        DrawText(160, 90, "exceeding its maximum range!", VideoMemory(), true);
        DosDelay(1000);
      }
      TomahawkState = kMissileOver;
      break;
    default:
      break;
  }
}

void UpdateFlak() {
  uint8_t* video = VideoMemory();
  for (int i = 1; i <= FlakCount; ++i) {
    FlakRecord& f = FlakTable[i];
    const int32_t old = int32_t(f.y) * 320 + f.x;
    if (f.state == 1) {
      f.x = int16_t(f.x + f.stepX);
      f.y = int16_t(f.y - f.stepUp);
      RestoreShellPixel(old);
      // Shells start no lower than row 151 and only rise, so the bottom needs no test. These
      // limits keep the pixel written below inside the picture.
      if (f.x > 0 && f.x < 320 && f.y > 0) {
        // The hit box surrounds the missile's middle: at (100, 80) it takes shells in columns 99
        // to 111 and rows 80 to 84.
        if (std::abs(MissileY + 2 - f.y) < 3 && std::abs(MissileX + 5 - f.x) < 7) {
          DrawSprite(int16_t(MissileX + kSparkDx), int16_t(MissileY + kSparkDy),
                     TomahawkImages + kImageSpark, video, false);
          ++HitsTaken;
          DrawHitsBar();
          PlayEffect(EffectSpark);
          // Tested for equality, so shells that strike during the explosion do not start it again.
          if (HitsTaken == HitsSustainable) TomahawkState = kExploding;
          // The shell keeps its position after a hit and is still drawn this frame. The waiting
          // branch wipes it on the next one, then fires it again.
          f.state = 0;
        }
        const int32_t now = int32_t(f.y) * 320 + f.x;
        if (!UnderHitsBar(now)) video[now] = FlakColour;
      } else {
        f.state = 0;
      }
    } else {
      RestoreShellPixel(old);
      // A screen without a gun has nothing to fire from.
      if (GunCount > 0) {
        int16_t gun;
        RandomRange(gun, 1, GunCount);
        f.state = 1;
        f.x = GunPositions[gun];
        f.y = 151;
        RandomRange(f.stepX, -4, 4);
        RandomRange(f.stepUp, 1, 4);
      }
    }
  }
}

void DamageTargets() {
  // A missile that was shot down or passed its range bursts in the air and harms nothing.
  if (MissileY <= kGroundRow) return;
  for (int i = 1; i <= ObjectCount; ++i) {
    GroundObject& entry = TomahawkLayout[CurrentScreen][i];
    if (entry.kind < 1 || entry.kind > 24) continue;  // scenery stands
    // The width is the first byte of the kind's own sprite, whatever image the object's present
    // health shows.
    const uint8_t width = SpriteBank1[SpriteIndex1[entry.kind]];
    DecreaseClamped(entry.health, BlastDamage(int16_t(entry.x), width, MissileX));
  }
}

void DrawHitsBar() {
  DrawStatusBar(kHitsBar, HitsBarLength(HitsSustainable, HitsTaken),
                {BarColour, bar_colour::kSteelDark, bar_colour::kSteel});
}

void TomahawkFrameStep() {
  WaitNextTwentieth(LastTwentieths, Blink, 5);

  if (MissileX == 0) StartTomahawkScreen();
  // The missile moves first, so the shells are tested against its new position and a spark lands
  // on top of it.
  UpdateTomahawk();
  UpdateFlak();
  if (MissileX > kLastX) {
    if (CurrentScreen == ScreenCount) {
      // MissileX stays past the edge while the blast plays, so this test holds on each of those
      // frames. RangeExceeded lets the explosion start once rather than restart every frame.
      if (!RangeExceeded) TomahawkState = kExploding;
      RangeExceeded = true;
    } else {
      MissileX = 0;
      ++CurrentScreen;
    }
  }
  CheckDemoEnd();
}

}  // namespace tomahawk
