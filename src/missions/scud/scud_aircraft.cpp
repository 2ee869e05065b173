// The chopper that drops one bomb on the towns, its bomb, and the jet that
// only passes over. One of each at a time.
#include "globals.h"
#include "input_sound/effects.h"
#include "graphics/display.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "input_sound/sound.h"
#include "missions/scud/scud_internal.h"
#include "platform/dos/video.h"

namespace scud {

namespace {

// Palette entries of the bomb's four pixels, left to right; PutBombRow paints the same four in
// each row.
constexpr uint8_t kBombColours[4] = {42, 37, 32, 53};

// The parts of the last chopper image that the next one, two pixels to the
// right, will not paint over: tail, rotor mast, rotor tips, skid and bomb.
void EraseChopperTrail() {
  // Works from the position of the image still on the screen, so it must run before Chopper.x is
  // advanced.
  const int16_t x = Chopper.x, y = Chopper.y;
  RestoreRect(x, int16_t(y + 2), 3, 8);
  RestoreRect(int16_t(x + 13), y, 5, 8);
  RestoreRect(int16_t(x + 25), int16_t(y + 2), 1, 1);
  RestoreRect(int16_t(x + 31), y, 1, 3);
  RestoreRect(int16_t(x + 17), int16_t(y + 10), 11, 1);
  RestoreRect(int16_t(x + 12), int16_t(y + 11), 1, 1);
}

void DrawChopper() {
  DrawSpriteClipped(Chopper.x, Chopper.y,
                    ChopperImages + (FrameParity ? kChopperFrameA : kChopperFrameB),
                    VideoMemory());
}

void DrawSmallBurst(int16_t x, int16_t y) {
  DrawSpriteClipped(x, y, PatriotImages + kSmallBurst, VideoMemory());
}

void DrawLargeBurst(int16_t x, int16_t y) {
  DrawSpriteClipped(x, y, PatriotImages + kLargeBurst, VideoMemory());
}

// The bomb is a few bytes poked into the frame, not a sprite.
void PutBombRow(int16_t x, int16_t y) {
  uint8_t* video = VideoMemory();
  for (int i = 0; i < 4; ++i) PutPixel(video, int16_t(x + i), y, kBombColours[i]);
}

void RestoreBombPixels(int16_t x, int16_t y) { RestoreRect(x, y, 2, 2); }

// Steps left, restores the strip the image has just left, 28 to the right of the new x, and then
// draws.
void MoveJet() {
  Jet.x = int16_t(Jet.x - Jet.speed);
  RestoreRect(int16_t(Jet.x + 28), Jet.y, 4, 8);
  DrawSpriteClipped(Jet.x, Jet.y, JetImages + JetType, VideoMemory());
}

}  // namespace

// Takes the chopper one frame on: 0 waits, 1 flies, 2 to 4 show the wreck. HitTests sets state 2,
// and since the Patriots move later in the frame, the first burst appears on the next one.
void UpdateChopper() {
  switch (Chopper.state) {
    case 0:
      if (ChopperChance > 0) {
        int16_t r;
        // A chance of 0 turns choppers off; otherwise a larger figure makes them rarer. None
        // starts after the last Scud, because ScudFrame waits for state 0 before it ends the
        // mission.
        RandomRange(r, 1, ChopperChance);
        if (r == 1 && !AllScudsFinished) {
          ++ChoppersAppeared;
          Chopper.x = -36;
          RandomRange(Chopper.y, 20, 100);
          Chopper.state = 1;
          Chopper.speed = 2;
          Chopper.dropped = false;
          RandomRange(Chopper.dropX, 50, 150);
        }
      }
      break;
    case 1:
      EraseChopperTrail();
      Chopper.x = int16_t(Chopper.x + Chopper.speed);
      DrawChopper();
      if (!Chopper.dropped) {
        // Until the drop the bomb is painted below the chopper. From x = -36 the first step gives
        // -34, so the row starts at column 0 and not left of the frame.
        if (Chopper.x + 34 >= 0) {
          PutBombRow(int16_t(Chopper.x + 34), int16_t(Chopper.y + 10));
        }
        // With dropX 101 the drop comes at x = 102 and the bomb starts at 138. UpdateBomb runs
        // later in the same frame, so the bomb takes its first step at once.
        if (Chopper.x > Chopper.dropX) {
          Chopper.dropped = true;
          Bomb.state = 1;
          Bomb.dx = Chopper.speed;
          Bomb.x = int16_t(Chopper.x + Chopper.speed + 34);
          Bomb.y = int16_t(Chopper.y + 12);
          Bomb.dy = 1;
          Bomb.age = 0;
        }
      }
      if (Chopper.x > 324) Chopper.state = 0;
      break;
    case 2:
      EraseChopperTrail();
      Chopper.x = int16_t(Chopper.x + Chopper.speed);
      DrawChopper();
      DrawSmallBurst(int16_t(Chopper.x + 3), int16_t(Chopper.y + 3));
      DrawSmallBurst(int16_t(Chopper.x + 20), int16_t(Chopper.y + 5));
      Chopper.state = 3;
      break;
    case 3:
      DrawLargeBurst(Chopper.x, int16_t(Chopper.y - 2));
      DrawLargeBurst(int16_t(Chopper.x + 10), Chopper.y);
      Chopper.state = 4;
      break;
    case 4:
      RestoreRect(Chopper.x, int16_t(Chopper.y - 2), 20, 18);
      Chopper.state = 0;
      break;
    default:
      break;
  }
}

// States 1 to 3 are the fall and the hit on the towns; 12 and 13, entered from HitTests, burst in
// the air and skip the damage.
void UpdateBomb() {
  switch (Bomb.state) {
    case 1:
      if (Bomb.y > 170) {
        // On the roofs: it stays there until the strip is redrawn.
        Bomb.state = 2;
        PlayEffect(EffectThump);
      } else {
        RestoreBombPixels(Bomb.x, Bomb.y);
        Bomb.x = int16_t(Bomb.x + Bomb.dx);
        ++Bomb.age;
        // The fall gains one row per frame at every sixth frame: five steps of one row and a sixth
        // of two make 7 rows.
        if (Bomb.age % 6 == 0) ++Bomb.dy;
        Bomb.y = int16_t(Bomb.y + Bomb.dy);
        PutBombRow(Bomb.x, Bomb.y);
        PutBombRow(Bomb.x, int16_t(Bomb.y + 1));
      }
      break;
    case 2:
      DrawSmallBurst(int16_t(Bomb.x - 6), int16_t(Bomb.y - 3));
      DamageSettlements(Bomb.x, 15, 10, 5);
      Bomb.state = 3;
      break;
    case 3:
      // Rebuilding the strip wipes the burst and shows the buildings with their new health.
      RedrawSettlementStrip();
      Bomb.state = 0;
      break;
    case 12:
      DrawSmallBurst(int16_t(Bomb.x - 6), int16_t(Bomb.y - 3));
      Bomb.state = 13;
      break;
    case 13:
      RestoreRect(int16_t(Bomb.x - 6), int16_t(Bomb.y - 3), 8, 8);
      Bomb.state = 0;
      break;
    default:
      break;
  }
}

// A hit jet flies on for three frames with bursts on it, states 2 to 4, and is wiped where it
// stopped in state 5.
void UpdateJet() {
  switch (Jet.state) {
    case 0:
      if (JetChance > 0) {
        int16_t r;
        RandomRange(r, 1, JetChance);
        if (r == 1 && !AllScudsFinished) {
          ++JetsAppeared;
          Jet.x = 316;
          RandomRange(Jet.y, 20, 120);
          Jet.state = 1;
          Jet.speed = 4;
          JetType = kJetTypeA;
          RandomRange(r, 1, 2);
          if (r == 1) JetType = kJetTypeB;
        }
      }
      break;
    case 1:
      MoveJet();
      if (Jet.x < -24) {
        Jet.state = 0;
        RestoreRect(0, Jet.y, 4, 8);
      }
      break;
    case 2:
      MoveJet();
      DrawSmallBurst(int16_t(Jet.x + 8), Jet.y);
      Jet.state = 3;
      break;
    case 3:
      MoveJet();
      DrawSmallBurst(Jet.x, Jet.y);
      DrawSmallBurst(int16_t(Jet.x + 16), Jet.y);
      Jet.state = 4;
      break;
    case 4:
      MoveJet();
      DrawSmallBurst(int16_t(Jet.x + 8), Jet.y);
      Jet.state = 5;
      break;
    case 5:
      RestoreRect(Jet.x, int16_t(Jet.y - 2), 16, 18);
      Jet.state = 0;
      break;
    default:
      break;
  }
}

}  // namespace scud
