// One frame of the Combat mission: the gun sight and its bursts, the
// snipers, and the three lanes of running men. The strip the men run in goes
// through BackBuffer; targets and sight go straight to the screen.
#include "globals.h"
#include "graphics/display.h"
#include "graphics/sprites.h"
#include "input_sound/effects.h"
#include "input_sound/input.h"
#include "input_sound/sound.h"
#include "missions/combat/combat_internal.h"
#include "missions/mission_steps.h"
#include "platform/dos/video.h"
#include "services/tally.h"

namespace combat {

namespace {

constexpr uint8_t kSightColour = 15;
// Six pixels round an empty centre; a shot strikes the pattern's top-left
// corner, not the middle.
constexpr int8_t kSight[6][2] = {{3, 0}, {0, 2}, {1, 2}, {5, 2}, {6, 2}, {3, 4}};

void ManShot() {
  bool anyone = false;
  for (int p = 1; p <= 3; ++p) anyone = anyone || TroopLanes[p].frame < kLaneEmpty;
  if (!anyone) return;  // the shot hits nobody
  uint8_t p;
  do {
    RandomByte(p, 1, 3);
  } while (TroopLanes[p].frame >= kLaneEmpty);
  TroopLanes[p].frame = kFallFrame;  // a falling man starts his fall again
}

void BringUp(TargetRecord& t) {
  ++ActiveSnipers;
  uint8_t q = 2;  // doorway
  if (t.kind == TargetWindow) {
    RandomByte(q, 1, 2);
    --q;
  } else if (t.kind == TargetFoxhole) {
    q = 3;
  }
  t.lastStep = 0;
  for (int i = 0; i < kSequenceSteps; ++i) {
    t.sequence[i] = LayoutSequencesNow[q][i];
    if (t.sequence[i] != 0) t.lastStep = uint8_t(i);
  }
  t.step = 0;
  t.state = 1;
}

void DrawMan(int lane, int16_t y) {
  const TroopLane& l = TroopLanes[lane];
  if (l.frame >= kLaneEmpty) return;
  DrawSpriteClipped(l.x, y, TroopSprite(lane, l.frame), BackBuffer);
}

void ShowMenAcross() {
  DrawBox(260, 188, 300, 199, kStatusColour, true);
  DrawText(260, 188, IntToText(MenAcross), VideoMemory(), false);
}

}  // namespace

bool ShotHits(const TargetRecord& t, int16_t x, int16_t y) {
  if (!(t.y1 < y && y < t.y2)) return false;
  if (CombatLayout != 4) return t.x1 < x && x < t.x2;
  const Span s = MovingWindowSpan(t.step, t.x1, t.x2);
  return s.lo < x && x < s.hi;
}

void EraseGunSight() {
  uint8_t* screen = VideoMemory();
  for (const auto& p : kSight) {
    const int32_t at = PixelOffset(int16_t(DrawnSightX + p[0]), int16_t(DrawnSightY + p[1]));
    if (at >= 0) screen[at] = BackgroundBuffer[at];
  }
}

void DrawGunSight() {
  for (const auto& p : kSight)
    PutPixel(VideoMemory(), int16_t(SightX + p[0]), int16_t(SightY + p[1]), kSightColour);
}

void FireShot(bool trigger) {
  // Reduced effects ask for a sound on the burst's first shot only.
  if (trigger || EffectsMode == 2) PlayEffect(uint8_t(EffectPistol + Weapon));
  --BurstLeft;
  if (BurstLeft == 0) TriggerReleased = false;
  for (int i = 1; i <= TargetCount; ++i) {
    TargetRecord& t = Targets[i];
    if (t.state != 1 || !ShotHits(t, SightX, SightY)) continue;
    t.step = t.hitStep;
    t.state = 2;
    ++TargetsHit;
  }
}

void UpdateGunSight() {
  const uint16_t buttons = MouseRead(SightX, SightY);
  // A press the sight sees while the frame waits ends a demonstration as
  // the frame's own look at the buttons would: a quick click between two
  // frames is not lost.
  if (AttractRunning && buttons != 0) {
    MouseButtons = buttons;
    MouseClicked = true;
  }
  if (BurstLeft > 0 && TwentiethsNow != LastShotTwentieths) {
    FireShot(false);
  } else if (buttons == 0) {
    TriggerReleased = true;
  } else if (buttons == 1 && TriggerReleased) {
    BurstLeft = BurstLength;
    // The pull is spent: holding the button must not start the burst over
    // on the next look, only a release does.
    TriggerReleased = false;
    FireShot(true);
  }
  if (SightX != DrawnSightX || SightY != DrawnSightY) {
    EraseGunSight();
    DrawnSightX = SightX;
    DrawnSightY = SightY;
  }
  DrawGunSight();
  LastShotTwentieths = TwentiethsNow;
}

void RunSnipers() {
  for (int i = 1; i <= TargetCount; ++i) {
    TargetRecord& t = Targets[i];
    if (t.state == 0) {
      PutTargetImage(t.x, t.y, t.hiddenImage);
      uint8_t r;
      RandomByte(r, 1, 10);
      if (r == 1 && ActiveSnipers < MaxSnipers) BringUp(t);
      continue;
    }
    PutTargetImage(t.x, t.y, t.sequence[t.step % kSequenceSteps]);
    if (FrameCount % 3 != 0) continue;
    ++t.step;
    if (t.step == kFiringStep) {
      uint8_t r;
      RandomByte(r, 1, KillOdds);
      PlayEffect(EffectRifle);
      if (r == 1) ManShot();
    }
    if (t.step >= t.lastStep) {
      t.state = 0;
      --ActiveSnipers;
    }
  }
}

void MoveTroops() {
  if (LastTenths % 2 == 0) {
    for (int p = 1; p <= 3; ++p) {
      TroopLane& l = TroopLanes[p];
      if (l.frame >= kLaneEmpty) {
        if (MenSent < MenTotal) {
          l.frame = 0;
          l.x = kManStartX;
          ++MenSent;
        }
        continue;
      }
      l.x = int16_t(l.x + TroopAdvance[p][l.frame]);
      if (l.x > 319) {
        l.frame = kLaneEmpty;
        ++MenDone;
        ++MenAcross;
        ShowMenAcross();
      }
      ++l.frame;
      uint8_t r;
      switch (l.frame) {
        case 8:
          l.frame = 0;
          break;
        case 13:
        case 19:
          l.frame = 6;
          break;
        case 6:
          RandomByte(r, 1, 6);
          if (r == 1) l.frame = 8;
          if (r == 2) l.frame = 14;
          break;
        case 12:
        case 18:
          RandomByte(r, 1, 10);
          if (r != 1) {  // he stays put, crouching
            l.frame = uint16_t(l.frame - 1);
            l.x = int16_t(l.x - TroopAdvance[p][l.frame]);
          }
          break;
        case 24:
          ++MenDone;
          DrawSpriteClipped(l.x, kBodyY, TroopSprite(p, kLastFrame), BackgroundBuffer);
          l.frame = kLaneEmpty;
          l.x = kManStartX;
          break;
        default:
          break;
      }
    }
  }
  if (MenDone >= MenTotal) CampaignStatus = MissionOver;
}

void RunCombatFrame() {
  RestoreField();
  UpdateGunSight();
  DrawMan(3, kLaneY[3]);
  DrawMidCover();
  DrawMan(2, kLaneY[2]);
  DrawFrontCover();
  DrawMan(1, kLaneY[1]);
  while (TenthsNow == LastTenths) {
    UpdateGunSight();
    TwentiethsNow = ClockTwentieths();
    TenthsNow = ClockTenths();
  }
  LastTenths = TenthsNow;
  ++FrameCount;
  UpdateGunSight();
  ShowField();
  UpdateGunSight();
  RunSnipers();
  // The shared check ticks the idle timer before it looks at the buttons;
  // that order only changes what a time-out leaves in MouseClicked.
  CheckDemoEnd();
  MoveTroops();
}

}  // namespace combat
