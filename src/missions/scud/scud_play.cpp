// One frame of the Scud mission: the Scuds, the crosshair, the Patriots and
// their bursts, the damage to the settlements and the damage bar. Moving
// things are drawn straight onto the screen and wiped back from BackBuffer.
#include <cstdlib>

#include "globals.h"
#include "input_sound/effects.h"
#include "graphics/display.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "input_sound/sound.h"
#include "missions/mission_steps.h"
#include "missions/scud/scud_internal.h"
#include "platform/dos/video.h"
#include "services/tally.h"

namespace scud {

namespace {

constexpr uint8_t kCrosshairColour = 15;
constexpr StatusBarBox kDamageBar = {2, 2, 54, 7};
// The cross, relative to its position: two rows of two over a row of four.
constexpr int8_t kCross[8][2] = {{0, -1}, {1, -1}, {-1, 0}, {0, 0},
                                 {1, 0},  {2, 0},  {0, 1},  {1, 1}};

// Must be called once for each launched Scud, as its slot becomes free: the test is for equality,
// so a Scud counted twice would end the launches' bookkeeping early.
void FinishScud() {
  ++ScudsFinished;
  if (ScudsFinished == uint16_t(ScudTotal)) AllScudsFinished = true;
}

// Sets only position and steps; the caller sets state and age. The leftward step is at least 1, so
// a Scud that does not land leaves at the left edge.
void LaunchScud(MissileRecord& s, uint8_t kind) {
  switch (kind) {
    case 1:  // high from the right, slow
      RandomRange(s.x, 260, 308);
      s.y = 0;
      RandomRange(s.a, 1, 2);
      RandomRange(s.b, 1, 2);
      break;
    case 2:  // low over the horizon at the right edge, flat and fast
      s.x = 308;
      RandomRange(s.y, 10, 80);
      RandomRange(s.a, 1, 5);
      s.b = 1;
      break;
    default:  // straight down anywhere over the towns
      RandomRange(s.x, 100, 300);
      s.y = 0;
      s.a = 1;
      RandomRange(s.b, 1, 2);
      break;
  }
}

// A byte the 8-pixel cross writes, or -1 when it falls outside the frame.
int32_t CrossOffset(int16_t x, int16_t y, int i) {
  return PixelOffset(int16_t(x + kCross[i][0]), int16_t(y + kCross[i][1]));
}

// Compares the burst with a point inside each target. A Scud at (100, 50) is measured from (108,
// 56) and is hit within 19 columns and 14 rows. One burst can take several targets, and since only
// falling or flying states match, none is counted twice.
void HitTests(int16_t x, int16_t y) {
  for (int s = 1; s <= ScudSlots; ++s) {
    MissileRecord& scud = ScudSlotTable[s];
    if (scud.state != ScudFalling) continue;
    if (std::abs(int16_t(x - (scud.x + 8))) < 20 &&
        std::abs(int16_t(y - (scud.y + 6))) < 15) {
      ++ScudsDestroyed;
      scud.state = ScudShot;
      PlayEffect(EffectAirBurst);
    }
  }
  if (Bomb.state == 1 && std::abs(int16_t(x - (Bomb.x + 8))) < 24 &&
      std::abs(int16_t(y - (Bomb.y + 6))) < 18) {
    Bomb.state = 12;
    PlayEffect(EffectAirBurst);
  }
  if (Chopper.state == 1 && std::abs(int16_t(x - (Chopper.x + 20))) < 30 &&
      std::abs(int16_t(y - (Chopper.y + 6))) < 15) {
    Chopper.state = 2;
    ++ChoppersShot;
    PlayEffect(EffectAirBurst);
  }
  if (Jet.state == 1 && std::abs(int16_t(x - (Jet.x + 20))) < 30 &&
      std::abs(int16_t(y - (Jet.y + 6))) < 15) {
    Jet.state = 2;
    ++JetsShot;
    PlayEffect(EffectAirBurst);
  }
}

}  // namespace

// The order of the tests matters, as each relies on the ones before having failed. Steps (4, 2)
// are flat, (3, 2) shallow, (2, 2) and (1, 2) diagonal, (1, 3) steep.
uint16_t ScudImageOffset(int16_t a, int16_t b) {
  if (2 * b <= a) return kScudFlat;
  if (b < a) return kScudShallow;
  if (a == b || a == b - 1) return kScudDiagonal;
  return kScudSteep;
}

void UpdateScuds() {
  uint8_t* video = VideoMemory();
  // All falling Scuds are wiped before any is drawn; in a single pass, one slot's wipe could cut
  // into the fresh image of another.
  for (int s = 1; s <= ScudSlots; ++s) {
    const MissileRecord& scud = ScudSlotTable[s];
    if (scud.state == ScudFalling) RestoreRect(scud.x, scud.y, 8, 12);
  }
  for (int s = 1; s <= ScudSlots; ++s) {
    MissileRecord& scud = ScudSlotTable[s];
    switch (scud.state) {
      case ScudFalling:
        scud.x = int16_t(scud.x - scud.a);
        scud.y = int16_t(scud.y + scud.b);
        ++scud.age;
        // Every 20 frames the fall steepens, and the image follows: steps (2, 1) are flat, and
        // become (2, 2), diagonal, at the twentieth.
        if (scud.age % 20 == 0) ++scud.b;
        DrawSpriteClipped(scud.x, scud.y,
                          ScudImages + ScudImageOffset(scud.a, scud.b), video);
        if (scud.y > 170) {
          scud.state = ScudLanded;
          PlayEffect(EffectExplosion);
          RestoreRect(scud.x, scud.y, 8, 12);
        } else if (scud.x < -20) {
          // Off the left edge it does no damage but still counts as finished, or the mission could
          // not end.
          scud.state = ScudFree;
          FinishScud();
          RestoreRect(scud.x, scud.y, 8, 12);
        }
        break;
      case ScudFree:
        if (ScudsLaunched < uint16_t(ScudTotal)) {
          uint8_t r;
          RandomByte(r, 1, 50);
          // The roll decides both whether to launch and how: 1 to 3 of 50 start a Scud, and the
          // same number is its kind.
          if (r <= 3) {
            LaunchScud(scud, r);
            scud.state = ScudFalling;
            scud.age = 0;
            ++ScudsLaunched;
          }
        }
        break;
      case ScudLanded:
        scud.state = ScudBurning;
        DamageSettlements(scud.x, 30, 20, 10);
        DrawSpriteClipped(int16_t(scud.x - 9), int16_t(scud.y - 5),
                          ScudImages + kScudExplosion, video);
        break;
      case ScudBurning:
        scud.state = ScudClearing;
        RedrawSettlementStrip();
        // The strip copy has just wiped the blast, so it is drawn a second time over the damaged
        // buildings.
        DrawSpriteClipped(int16_t(scud.x - 9), int16_t(scud.y - 5),
                          ScudImages + kScudExplosion, video);
        break;
      case ScudClearing:
        scud.state = ScudFree;
        RestoreRect(int16_t(scud.x - 9), int16_t(scud.y - 5), 17, 22);
        // Counted only now, so the mission cannot end while the blast is still showing.
        FinishScud();
        break;
      default:
        break;
    }
  }
}

// Runs after UpdatePatriots, so a Scud hit in this frame shows its burst at once; the next frame
// wipes it and frees the slot.
void UpdateShotScuds() {
  for (int s = 1; s <= ScudSlots; ++s) {
    MissileRecord& scud = ScudSlotTable[s];
    if (scud.state == ScudShot) {
      scud.state = ScudShotClearing;
      DrawSpriteClipped(int16_t(scud.x - 9), int16_t(scud.y - 5),
                        ScudImages + kScudExplosion, VideoMemory());
    } else if (scud.state == ScudShotClearing) {
      scud.state = ScudFree;
      RestoreRect(int16_t(scud.x - 9), int16_t(scud.y - 5), 17, 22);
      FinishScud();
    }
  }
}

void UpdatePatriots() {
  uint8_t* video = VideoMemory();
  for (int s = PatriotSlots; s >= 1; --s) {
    MissileRecord& p = PatriotSlotTable[s];
    switch (p.state) {
      case PatriotFlying:
        if (p.age > 0) RestoreRect(p.x, p.y, 3, 6);
        // The position is worked out from the launcher each time, so rounding does not add up. For
        // target (160, 60) the length is 2 + 2 + 4 = 8; at age 4 the Patriot is at (92, 108), and
        // at age 8 on the target.
        p.x = int16_t(RoundHalfAway((double(p.targetX - kLauncherX) / p.b) *
                                    p.age) +
                      kLauncherX);
        p.y = int16_t(kLauncherY -
                      RoundHalfAway((double(kLauncherY - p.targetY) / p.b) *
                                    p.age));
        DrawSprite(p.x, p.y, PatriotImages + PatriotImageOffsets[p.a], video,
                   false);
        ++p.age;
        // Ages 0 to b are all drawn, so length 8 takes nine frames. The small burst is the tenth
        // and the large one, which hits, the eleventh: the player has to aim ahead.
        if (p.age > p.b) p.state = PatriotSmallBurst;
        break;
      case PatriotSmallBurst:
        DrawSpriteClipped(int16_t(p.x - 6), int16_t(p.y - 3),
                          PatriotImages + kSmallBurst, video);
        p.state = PatriotLargeBurst;
        break;
      case PatriotLargeBurst:
        DrawSpriteClipped(int16_t(p.x - 12), int16_t(p.y - 6),
                          PatriotImages + kLargeBurst, video);
        p.state = PatriotClearing;
        HitTests(p.x, p.y);
        break;
      case PatriotClearing:
        // Wiping from the large burst's corner takes the small burst and the last Patriot image
        // with it.
        RestoreRect(int16_t(p.x - 12), int16_t(p.y - 6), 14, 16);
        p.state = PatriotFree;
        break;
      default:
        break;
    }
  }
}

void LaunchPatriot(int slot, int16_t targetX, int16_t targetY) {
  MissileRecord& p = PatriotSlotTable[slot];
  p.state = PatriotFlying;
  p.age = 0;
  p.targetX = targetX;
  p.targetY = targetY;
  // Farther targets take longer. The length must not be 0, because UpdatePatriots divides by it.
  p.b = int16_t(2 + targetX / 64 + (kLauncherY - targetY) / 24);
  if (p.b < 1) p.b = 1;  // only a target below the screen could get here
  // The image is fixed for the whole flight by the target alone. High targets near the left side
  // are tested first, or the row tests would claim them.
  if (targetX < 72 && targetY < 100) {
    p.a = 1;
  } else if (targetY < 60) {
    p.a = 2;
  } else if (targetY < 100) {
    p.a = 3;
  } else {
    p.a = 4;
  }
}

void UpdateCrosshair() {
  uint8_t* video = VideoMemory();
  MouseButtons = MouseRead(MouseX, MouseY);
  // The old cross is wiped only after a move, but the cross is painted every frame, since other
  // drawing may have gone over it.
  if (MouseX != CrosshairX || MouseY != CrosshairY) {
    for (int i = 0; i < 8; ++i) {
      const int32_t offset = CrossOffset(CrosshairX, CrosshairY, i);
      if (offset >= 0) video[offset] = BackBuffer[offset];
    }
    CrosshairX = MouseX;
    CrosshairY = MouseY;
  }
  for (int i = 0; i < 8; ++i) {
    const int32_t offset = CrossOffset(CrosshairX, CrosshairY, i);
    if (offset >= 0) video[offset] = kCrosshairColour;
  }
  uint16_t releases;
  // The Patriot goes to where the button was released. Several releases within one frame launch
  // only one, and with no free slot the click is lost, as the count has already been read.
  MouseReleaseInfo(0, releases, MouseX, MouseY);
  if (releases > 0) {
    for (int s = 1; s <= PatriotSlots; ++s) {
      if (PatriotSlotTable[s].state == PatriotFree) {
        LaunchPatriot(s, MouseX, MouseY);
        break;
      }
    }
  }
}

void DamageSettlements(int16_t impactX, uint8_t nearDamage,
                       uint8_t middleDamage, uint8_t farDamage) {
  int32_t sum = 0;
  int32_t n = 0;
  for (int i = 1; i <= SettlementCount; ++i) {
    GroundObject& entry = SettlementTable[i];
    // Kinds from 25 up take no damage and do not count towards Performance.
    if (entry.kind >= 25) continue;
    const int32_t d = std::abs(int32_t(impactX) - int32_t(entry.x));
    // An impact at x = 100 and an entry at 130 are 30 apart, so the entry loses middleDamage; from
    // 50 on it loses nothing.
    if (d < 20) {
      DecreaseClamped(entry.health, nearDamage);
    } else if (d < 35) {
      DecreaseClamped(entry.health, middleDamage);
    } else if (d < 50) {
      DecreaseClamped(entry.health, farDamage);
    }
    // A damaged layout may hold more than whole; it counts as whole, so the
    // mission's success never passes 100 %.
    sum += entry.health > 100 ? 100 : entry.health;
    ++n;
  }
  // A layout without buildings has nothing to lose; keep the last figure.
  if (n > 0) {
    // The average health in percent: three buildings at 100, 100 and 70 give 270 / 300, so 90.
    Performance =
        int16_t(RoundHalfAway((double(sum) / (100.0 * double(n))) * 100.0));
  }
  DrawDamageBar(Performance);
}

void DrawDamageBar(int16_t percent) {
  // The bar is 50 long at 100 %. Halving drops the remainder, so green holds from 74 %, yellow
  // from 50 %, and red below.
  const int16_t h = int16_t(percent / 2);
  uint8_t colour = bar_colour::kRed;
  if (h >= 37) {
    colour = bar_colour::kGreen;
  } else if (h >= 25) {
    colour = bar_colour::kYellow;
  }
  DrawStatusBar(kDamageBar, h, {colour, bar_colour::kSteel, bar_colour::kSteelLight});
}

void ScudFrame() {
  WaitNextTwentieth(LastTwentieths, FrameParity, 1);

  // Targets move before the Patriots, so HitTests sees their positions of this frame.
  UpdateScuds();
  UpdateChopper();
  UpdateBomb();
  UpdateJet();
  UpdatePatriots();
  UpdateShotScuds();

  // The last Scud does not end the mission while an aircraft or bomb is still active; Patriots in
  // flight do not hold it up.
  if (AllScudsFinished && Jet.state == 0 && Bomb.state == 0 &&
      Chopper.state == 0) {
    CampaignStatus = MissionOver;
  }
  // Comes after the moving things, so the cross lies on top. In attract mode it is skipped, and
  // with it the launching of Patriots.
  if (!AttractRunning) UpdateCrosshair();
  if (AttractRunning) {
    TickIdleTimer();
    // A demonstration that has run its time leaves DemoFlag raised; a click or key lowers it.
    if (DemoFlag) {
      CampaignStatus = Quit;
    } else {
      PollMouseClick();
      // The key stays waiting: the pause check after this frame reads it.
      if (MouseClicked || KeyPressed()) {
        CampaignStatus = Quit;
        DemoFlag = false;
      }
    }
  }
}

}  // namespace scud
