// One frame of a Tank battle: the two vehicles, the chopper and its
// missile, the transporter, the shells and the player's missile, the hits
// read off the screen and the two status bars. Shells and missiles are
// drawn straight onto the screen above the strip and wiped back from
// BackBuffer; inside the strip the picture is rebuilt every frame.
#include <cstdlib>

#include "globals.h"
#include "graphics/display.h"
#include "graphics/sprites.h"
#include "input_sound/effects.h"
#include "input_sound/input.h"
#include "input_sound/sound.h"
#include "missions/mission_steps.h"
#include "missions/tank/tank_internal.h"
#include "platform/dos/video.h"
#include "services/tally.h"

namespace tank {

namespace {

// Plays one frame of a battle: it moves the vehicles, has the strip composed and shown, then flies
// the shells and the player's missile over the finished picture. Shell hits depend on that order,
// because a shell finds its target by the colour of the screen pixel it has reached. Each weapon
// steps through states in shared variables, from free through flying to its blast and back. Damage
// lowers a vehicle's health, which sets its image and the length of its bar; at zero the vehicle
// rolls off to the left and the battle ends.
constexpr uint8_t kBombColours[4] = {46, 52, 38, 55};

// Four pixels of bar for each point of health; the frame was drawn with the
// battle screen.
void DrawBar(const StatusBarBox& box, uint8_t health, uint8_t colour) {
  // 13 points give 52 of the 80 pixels; anything above full health is held at 80.
  const int16_t length = health >= kFullHealth ? kHealthBarLength : int16_t(4 * health);
  DrawStatusBar(box, length, {colour, kHealthBarEmpty, bar_colour::kNoFrame});
}

void DrawShellOnScreen(const ShellRecord& shell, uint8_t head, uint8_t tail) {
  uint8_t* video = VideoMemory();
  PutPixel(video, shell.x, shell.y, head);
  PutPixel(video, int16_t(shell.x + 1), shell.y, tail);
}

void LaunchEnemyShell(ShellRecord& shell, int slot) {
  shell.state = 1;
  // Each slot starts 2 pixels further right, from 12 for slot 1, so shells launched in the same
  // frame do not lie on top of one another.
  shell.x = int16_t(TruckX + kTruckGunX + 2 * slot);
  shell.y = 180;
  RandomRange(shell.speedX, 5, 10);
  // A lift of 3 peaks 9 rows above row 180, a lift of 8 peaks 64 above it, at row 116.
  RandomRange(shell.lift, 3, 8);
  shell.age = 0;
}

// The blast's two images: the first where the shell struck, the second
// mirrored and a little aside on the next frame; then the slot is free.
// True when the shell is still flying.
bool RunShellBlast(ShellRecord& shell) {
  if (shell.state == 2) {
    // The strip has been copied to the screen since the first image was drawn and has covered it;
    // the next copy covers this one, so neither is wiped here.
    DrawSprite(int16_t(shell.x + kShellBlastMirrorDx), int16_t(shell.y + kShellBlastMirrorDy),
               BlastSprites + kSmallBlast, VideoMemory(), true);
    shell.state = 3;
  } else if (shell.state == 3) {
    shell.state = 0;
  }
  return shell.state == 1;
}

void StrikeBlast(ShellRecord& shell) {
  shell.state = 2;
  DrawSprite(int16_t(shell.x + kShellBlastDx), int16_t(shell.y + kShellBlastDy),
             BlastSprites + kSmallBlast, VideoMemory(), false);
}

void MovePlayerMissile() {
  if (MissileY < kStripTop) RestoreRect(MissileX, MissileY, 1, 2);
  switch (MissileState) {
    case 1: {
      // From row 176 with speed -8 the missile climbs to row 140, and on its 18th step it reaches
      // row 185, 72 pixels right of its launch, where it bursts.
      MissileY = int16_t(MissileY + MissileSpeedY);
      MissileX = int16_t(MissileX + 4);
      MissileSpeedY = int16_t(MissileSpeedY + 1);
      if (MissileY < kStripTop) DrawTankMissile(VideoMemory());
      if (MissileSpeedY > 0 && MissileY > 184) {
        PendingEffect = EffectAirBurst;
        MissileState = 2;
        // Only a transporter still driving can be destroyed: the burning
        // wreck has been counted already.
        if (TransporterState == 1 &&
            std::abs(MissileX - (TransporterX + kTransporterCentreX)) < 25) {
          TransporterState = 2;
          ++TransportersDestroyed;
        }
      }
      break;
    }
    case 2:
    case 3:
    case 4:
    case 5:
      // One state per frame up to 6; the call after that frees the missile for another shot.
      ++MissileState;
      MissileX = int16_t(MissileX - 4);  // the blast drifts with the ground
      break;
    default:
      MissileState = 0;
      break;
  }
}

// The tank's colours are not the tank's alone (a missile's blast leaves a
// white speck in the strip), so a shell counts as a hit only inside the
// tank's own sprite.
bool OnPlayerTank(int16_t x, int16_t y) {
  // A sprite's first byte is its width. Phase and stage pick the image in the same way as
  // ComposeTankStrip does.
  const uint8_t width = TankSprites[TankImageOffsets[AnimPhase][PlayerTankImage]];
  return x >= PlayerTankX && x < PlayerTankX + width && y >= kTankY && y <= kGroundLine;
}

}  // namespace

void DrawPlayerBar() { DrawBar(kPlayerBar, PlayerHealth, kPlayerBarColour); }
void DrawTruckBar() { DrawBar(kTruckBar, TruckHealth, kTruckBarColour); }

void RunTankFrame() {
  // Starts the effect requested during the previous frame. There is one slot, so a later request
  // in a frame replaces an earlier one.
  if (PendingEffect != 0) PlayEffect(PendingEffect);
  PendingEffect = 0;
  FrameTick = WaitNextTwentieth(LastFrameTick, AnimPhase, 5);

  MovePlayerTank();
  MoveTruck();
  RunChopper();
  RunTransporter();
  if (BombState != 0) MoveChopperBomb();

  ComposeTankStrip();
  PollMouseClick();
  ShowTankStrip();

  // Both shell routines must follow ShowTankStrip, so that they test against the vehicles where
  // they stand in this frame.
  MoveEnemyShells();
  MovePlayerShells();
  CheckDemoEnd();
}

void MovePlayerTank() {
  if (PlayerHealth == 0) {
    // The wreck ignores the mouse. From column 40 it needs 17 frames to pass -40 and end the
    // battle.
    PlayerTankX = int16_t(PlayerTankX - 5);
    if (PlayerTankX < -40) CampaignStatus = MissionOver;
    return;
  }
  MouseButtons = MouseRead(MouseX, MouseY);
  if (MouseX == PlayerTankX) return;
  const int d = std::abs(MouseX - PlayerTankX);
  // The step grows with the distance but is never larger than it, so the tank slows down as it
  // nears the pointer and does not overshoot: 45 pixels away it moves 6, 25 away it moves 3.
  const int16_t step = d < 8 ? 1 : d < 20 ? 2 : d < 30 ? 3 : d < 40 ? 4 : 6;
  PlayerTankX = int16_t(MouseX > PlayerTankX ? PlayerTankX + step : PlayerTankX - step);
}

void MoveTruck() {
  if (TruckHealth == 0) {
    TruckX = int16_t(TruckX - 6);
    if (TruckX < -40) CampaignStatus = MissionOver;
    return;
  }
  int16_t r;
  RandomRange(r, 1, 20);
  // A random turn has one chance in twenty per frame; outside 180..260 the truck is turned back.
  // Being one condition, a random and a forced turn in the same frame flip the direction once, not
  // twice.
  if (r == 1 || (TruckGoingLeft && TruckX < 180) || (!TruckGoingLeft && TruckX > 260))
    TruckGoingLeft = !TruckGoingLeft;
  TruckX = int16_t(TruckGoingLeft ? TruckX - 2 : TruckX + 2);
}

void RunChopper() {
  switch (ChopperState) {
    case 0:
      // Odds of 0 mean no chopper at all; otherwise a frame has one chance in ChopperOdds, so 1
      // brings the next one without delay.
      if (ChopperOdds > 0) {
        int16_t r;
        RandomRange(r, 1, ChopperOdds);
        if (r == 1) {
          ChopperState = 1;
          ChopperX = -40;
          RandomRange(ChopperTurnX, 160, 260);
        }
      }
      break;
    case 1:
      ChopperX = int16_t(ChopperX + 5);
      // The chopper flies in steps of 5 from -40 and stops just past the chosen column: 200 makes
      // it stop at 205.
      if (ChopperX > ChopperTurnX) {
        ChopperState = 2;
        ChopperTimer = 5;
      }
      break;
    case 2:
      if (--ChopperTimer == 0) {
        ChopperState = 3;
        ChopperTimer = 20;
      }
      break;
    case 3:
      if (--ChopperTimer == 0) {
        // MoveChopperBomb runs later in the same frame, so the bomb takes its first step at once.
        BombState = 1;
        BombX = ChopperX;
        BombY = 110;
        BombSpeedX = 4;
        BombSpeedY = 1;
        BombAge = 0;
        ChopperState = 4;
        ChopperTimer = 5;
      }
      break;
    case 4:
      if (--ChopperTimer == 0) ChopperState = 5;
      break;
    case 5:
      ChopperX = int16_t(ChopperX + 5);
      if (ChopperX > 320) ChopperState = 0;
      break;
    default:
      break;
  }
}

void MoveChopperBomb() {
  if (BombState == 1) {
    RestoreRect(BombX, BombY, 2, 2);
    // Both speeds start to grow after a few steps. The bomb passes row 180 on its 19th step, at
    // row 184 and 121 pixels left of where it was released.
    BombX = int16_t(BombX - BombSpeedX);
    if (BombAge > 8) ++BombSpeedX;
    BombY = int16_t(BombY + BombSpeedY);
    if (BombAge > 7) ++BombSpeedY;
    if (BombY > 180) {
      BombState = 2;
      PendingEffect = EffectAirBurst;
      const int d = std::abs(BombX - (PlayerTankX + kTankCentreX));
      // A tank at column 40 has its centre at 68: a bomb landing at 80 is 12 away and costs 6
      // points, one at 88 is 20 away and costs 3.
      DecreaseClamped(PlayerHealth, d < 14 ? 6 : d < 24 ? 3 : 0);
      PlayerTankImage = DamageStage(PlayerHealth);
      DrawPlayerBar();
    } else {
      uint8_t* video = VideoMemory();
      for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i)
          PutPixel(video, int16_t(BombX + i), int16_t(BombY + row), kBombColours[i]);
    }
  }
  ++BombAge;
  if (BombState > 1) {
    // This also runs in the frame of impact, turning 2 into 3 at once; the blast then lasts five
    // frames until 8 resets it to 0.
    ++BombState;
    BombX = int16_t(BombX - 6);  // the blast drifts with the ground
    if (BombState > 7) BombState = 0;
  }
}

void RunTransporter() {
  if (TransporterState == 0) {
    int16_t r;
    RandomRange(r, 1, 80);
    if (r == 1) {
      TransporterState = 1;
      TransporterX = 310;
    }
    return;
  }
  // A burning wreck rolls on at the same speed, and no new transporter can come until it has left
  // the screen.
  TransporterX = int16_t(TransporterX - 3);
  if (TransporterX < -40) TransporterState = 0;
}

void ShellFlightStep(ShellRecord& shell, bool leftwards) {
  ++shell.age;
  // Wiped before the move, while x and y still name the old place. Inside the strip the next copy
  // does this.
  if (shell.y < kStripTop) RestoreRect(shell.x, shell.y, 1, 1);
  shell.x = int16_t(leftwards ? shell.x - shell.speedX : shell.x + shell.speedX);
  // The climb per step grows from 1 row to lift rows, shrinks to 0 at age 2 * lift, and then turns
  // into a fall. With a lift of 3 the row changes by -1, -2, -3, -2, -1, 0, +1 and so on.
  shell.y = int16_t(shell.y - shell.lift + std::abs(shell.age - shell.lift));
}

void MoveEnemyShells() {
  const uint8_t* video = VideoMemory();
  for (int i = 1; i <= EnemyShellSlots; ++i) {
    ShellRecord& shell = EnemyShells[i];
    if (shell.state == 0) {
      // A free slot is refilled for as long as the truck lives, so the number of slots sets how
      // dense its fire is. The new shell first moves in a later frame.
      if (TruckHealth > 0) LaunchEnemyShell(shell, i);
      continue;
    }
    if (!RunShellBlast(shell)) continue;
    // Shells fly on even ticks; on odd ones they are tested and redrawn where they are.
    if (FrameTick % 2 == 0) ShellFlightStep(shell, true);
    const uint8_t under = PixelAt(video, shell.x, shell.y);
    if (under < kTankColourLimit && OnPlayerTank(shell.x, shell.y) && shell.age > shell.lift &&
        shell.y > kStripTop) {
      StrikeBlast(shell);
      PendingEffect = EffectArmourHit;
      if (PlayerHealth > 0) --PlayerHealth;
      DrawPlayerBar();
      PlayerTankImage = DamageStage(PlayerHealth);
    } else if (shell.y >= 190 || shell.x <= 0) {
      shell.state = 0;
    } else if (shell.y < kStripTop) {
      DrawShellOnScreen(shell, 45, 47);
    }
  }
}

void ReadTankFire() {
  // Clicks made while the tank is a wreck stay uncounted here; StartTankBattle discards them.
  if (PlayerHealth == 0) return;
  uint16_t left, right;
  int16_t x, y;
  MouseReleaseInfo(0, left, x, y);
  MouseReleaseInfo(1, right, x, y);
  for (uint16_t click = 0; click < left; ++click) {
    // Each click takes the first free slot; when there is none, the click is lost.
    for (int s = 1; s <= PlayerShellSlots; ++s) {
      ShellRecord& shell = PlayerShells[s];
      if (shell.state != 0) continue;
      shell.state = 1;
      shell.x = int16_t(PlayerTankX + kTankMuzzleX);
      shell.y = kShellLaunchY;
      shell.speedX = kPlayerShellSpeed;
      shell.lift = kPlayerShellLift;
      shell.age = 0;
      break;
    }
  }
  // One missile at a time: a right click during its flight or blast has been read above and is
  // dropped.
  if (right > 0 && MissileState == 0) {
    MissileState = 1;
    MissileX = int16_t(PlayerTankX + kTankMuzzleX);
    MissileY = 176;
    MissileSpeedY = -8;
  }
}

void MovePlayerShells() {
  // Firing comes first, so a new shell or missile is already handled in this pass.
  ReadTankFire();
  const uint8_t* video = VideoMemory();
  for (int i = 1; i <= PlayerShellSlots; ++i) {
    ShellRecord& shell = PlayerShells[i];
    if (shell.state == 0 || !RunShellBlast(shell)) continue;
    if (FrameTick % 2 == 0) ShellFlightStep(shell, false);
    // The colour alone decides, since colours from 240 up are kept for the truck in the strip. A
    // shell leaving the muzzle cannot hit its own tank, whose colours are below 37.
    if (PixelAt(video, shell.x, shell.y) >= kTruckColourFirst) {
      StrikeBlast(shell);
      PendingEffect = EffectThump;
      if (TruckHealth > 0) --TruckHealth;
      DrawTruckBar();
      TruckImage = DamageStage(TruckHealth);
    } else if (shell.y >= 190 || shell.x >= 319) {
      // The shell is two pixels wide, so 318 is the last column where it fits whole.
      shell.state = 0;
    } else if (shell.y < kStripTop) {
      DrawShellOnScreen(shell, 117, 119);
    }
  }
  if (MissileState > 0) MovePlayerMissile();
}

}  // namespace tank
