// The Tank mission: its entry, set-up, the battle loop, the result and the
// ground strip's picture. The frame itself is in tank_play.cpp.
#include <algorithm>
#include <cstring>

#include "globals.h"
#include "graphics/display.h"
#include "graphics/images.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "missions/mission_steps.h"
#include "data/missions.h"
#include "missions/tank/tank.h"
#include "missions/tank/tank_internal.h"
#include "platform/dos/video.h"
#include "memory/allocation.h"

namespace tank {

// Runs a Tank mission from loading to tally and paints the ground strip at the bottom of the
// screen. PlayTankMission loads once, repeats battles for as long as EndTankBattle sets
// CampaignStatus back to Playing, then frees the memory and hands over the results. The frame
// routine changes the variables below; ComposeTankStrip turns them into a picture in BackBuffer,
// and ShowTankStrip copies the changed parts to the screen. LoadTankMission has to come first,
// since it allocates the buffers and sprite blocks that the drawing uses.
uint8_t PlayerShellSlots, EnemyShellSlots, TrucksTotal, ChopperOdds;
uint8_t TrucksFought;
uint16_t TrucksDestroyed, TransportersDestroyed;
int16_t PlayerTankX, TruckX;
bool TruckGoingLeft;
uint8_t PlayerHealth, TruckHealth;
uint8_t PlayerTankImage, TruckImage;
// How far each strip row is rotated to the left, 0..319 between frames.
int16_t StripScroll[kStripRows];
DustSpeck DustSpecks[kDustSpecks + 1];
uint8_t FrameTick, LastFrameTick;
bool AnimPhase;
uint8_t PendingEffect;
uint8_t ChopperState;
int16_t ChopperX, ChopperTurnX;
uint8_t ChopperTimer;
uint8_t TransporterState;
int16_t TransporterX;
uint8_t MissileState;
int16_t MissileX, MissileY, MissileSpeedY;
uint8_t BombState;
int16_t BombX, BombY, BombSpeedX, BombSpeedY;
uint8_t BombAge;
ShellRecord EnemyShells[kShellSlots + 1];
ShellRecord PlayerShells[kShellSlots + 1];

uint8_t* TankSprites;
uint8_t* TruckSprites;
uint8_t* BlastSprites;
uint8_t* ChopperSprites;
uint8_t* TransporterSprites;

namespace {

constexpr int32_t kWidth = 320;
constexpr int32_t kStripOffset = kStripTop * kWidth;
constexpr int32_t kStripBytes = kStripRows * kWidth;  // 10240
// The box's offset for ChopperX = 0: row 100, five columns to the left, so 31995. ChopperX is
// simply added; -40 gives 31955, which is column 275 of row 99.
constexpr int32_t kChopperBoxOffset = kChopperY * kWidth - kChopperBoxLeft;

// The five sprite blocks, one after another in TRV3.DAT. The file is read
// straight through, each block where the last one ended.
const MissionBlock kSpriteBlocks[5] = {
    {&TankSprites, kTankSpritesSize, kTankSpritesRead, kTankSpritesAt},
    {&TruckSprites, kTruckSpritesSize, kTruckSpritesRead, kTruckSpritesAt},
    {&BlastSprites, kBlastSpritesSize, kBlastSpritesRead, kBlastSpritesAt},
    {&ChopperSprites, kChopperSpritesSize, kChopperSpritesRead, kChopperSpritesAt},
    {&TransporterSprites, kTransporterSpritesSize, kTransporterSpritesRead,
     kTransporterSpritesAt},
};

// Copies rows of a box between frames by linear offsets, as the chopper's
// box is addressed: a box reaching past an edge wraps into the next or the
// previous row, but never leaves the frame.
void CopyBox(uint8_t* to, const uint8_t* from, int32_t offset, int32_t width, int rows) {
  for (int r = 0; r < rows; ++r, offset += kWidth) {
    // Both ends are cut to the frame, so a row partly outside copies its inner part and a row
    // wholly outside copies nothing.
    const int32_t begin = std::max<int32_t>(offset, 0);
    const int32_t end = std::min<int32_t>(offset + width, kFrameBytes);
    if (begin < end) std::memcpy(to + begin, from + begin, size_t(end - begin));
  }
}

void DrawTwoPixels(int16_t x, int16_t y, uint8_t left, uint8_t right) {
  PutPixel(BackBuffer, x, y, left);
  PutPixel(BackBuffer, int16_t(x + 1), y, right);
}

}  // namespace

// Health 20..16 gives stage 1, 15..11 stage 2, 5..1 stage 4, and the wreck appears at 0 alone. For
// example, 13 gives 17 / 5 = 3 and so stage 2. Health must not exceed 20: 21 would give 0, the
// unused entry of the image tables.
uint8_t DamageStage(uint8_t health) { return uint8_t(5 - (health + 4) / 5); }

// The palette stays black until the backdrop and the sprites are in memory, so loading is not
// seen. What outlasts a single battle is cleared here; StartTankBattle resets what belongs to one
// truck.
void LoadTankMission(uint8_t mission) {
  BlackPalette();
  AllocChecked(BackgroundBlock, kScreenBlockBytes);
  // A second pointer into the same allocation, at the pixels, so it is not freed by itself.
  BackgroundBuffer = BackgroundBlock + 4;
  LoadBackdrop(MissionTable[mission].params[7], BackgroundBlock);
  PutScreenBlock(0, 0, BackgroundBlock);
  AllocChecked(BackBuffer, kFrameBytes);
  ReadMissionBlocks(kDataFile, kSpriteBlocks, 5);
  FadeIn(Palette, 15, 10);

  TrucksFought = 0;
  const TankParameters p = ReadTankParameters(mission);
  // The slot tables hold fifteen; the mission table never asks for more.
  PlayerShellSlots = std::min<uint8_t>(p.playerShellSlots, kShellSlots);
  EnemyShellSlots = std::min<uint8_t>(p.enemyShellSlots, kShellSlots);
  TrucksTotal = p.trucksTotal;
  ChopperOdds = p.chopperOdds;

  TrucksDestroyed = 0;
  TransportersDestroyed = 0;
  BombState = 0;
  ChopperState = 0;
  TransporterState = 0;
  MissileState = 0;
  ChopperX = -40;
  // Nothing of the last Tank mission carries into this one: not an effect
  // still queued, nor its clock reading or animation phase.
  PendingEffect = 0;
  FrameTick = LastFrameTick = 0;
  AnimPhase = false;
  // A battle frees only the first ten slots; the rest start free here, so
  // that no shell of an earlier mission flies into this one.
  for (int s = 1; s <= kShellSlots; ++s) EnemyShells[s].state = PlayerShells[s].state = 0;
  if (AttractRunning) ResetIdleTimer();
}

void ShowTankBattleScreen() {
  RestoreBackground();
  // The caption goes into BackBuffer because shells above the strip are wiped by copying back from
  // there; on the screen alone it would be rubbed out by them.
  if (AttractRunning) DrawAttractCaption(TankKind, BackBuffer);
  ShowBackBuffer();
  DrawStatusBar(kPlayerBar, kHealthBarLength, {kPlayerBarColour, kHealthBarEmpty, kHealthBarFrame});
  DrawStatusBar(kTruckBar, kHealthBarLength, {kTruckBarColour, kHealthBarEmpty, kHealthBarFrame});
}

// The chopper, its bomb, the transporter and the missile are not reset, so whatever is under way
// when a battle ends carries on into the next.
void StartTankBattle() {
  MouseClicked = false;
  for (int16_t& s : StripScroll) s = 0;
  for (int i = 1; i <= kDustSpecks; ++i) {
    uint16_t x;
    RandomWord(x, 10, 309);
    DustSpecks[i].x = int16_t(x);
    // Gives rows 1, 5, 9, 13, 17 and 21. These rows scroll by 1 to 6 pixels a frame, the same
    // speeds at which ComposeTankStrip moves specks 1 to 6, so the dust stays with its ground.
    DustSpecks[i].row = int16_t(4 * i - 3);
  }
  PlayerTankX = 40;
  TruckX = 220;
  // The pointer starts at the tank's own column; otherwise MovePlayerTank would set off at once
  // towards wherever it was left.
  MouseSetPosition(40, 100);
  TruckGoingLeft = true;
  // Slots 11 and up are left alone: a shell flying there carries on.
  for (int s = 1; s <= 10; ++s) EnemyShells[s].state = PlayerShells[s].state = 0;
  PlayerHealth = kFullHealth;
  TruckHealth = kFullHealth;
  TruckImage = 1;
  PlayerTankImage = 1;
  // Clicks made before the battle must not fire: the shell button's and
  // the missile button's alike.
  uint16_t count;
  int16_t x, y;
  MouseReleaseInfo(0, count, x, y);
  MouseReleaseInfo(1, count, x, y);
  CampaignStatus = Playing;
}

void EndTankBattle() {
  if (CampaignStatus != MissionOver) return;
  // A lost battle uses up a truck too. With three trucks in total, the first two battles set the
  // status back to Playing and the third leaves it at MissionOver, which ends the loop in
  // PlayTankMission.
  ++TrucksFought;
  if (TruckHealth == 0) ++TrucksDestroyed;
  if (TrucksFought < TrucksTotal) CampaignStatus = Playing;
}

void FreeTankMission() {
  FreeMissionBlocks(kSpriteBlocks, 5);
  FreeMem(BackBuffer, kFrameBytes);
  FreeMem(BackgroundBlock, kScreenBlockBytes);
  // It pointed into the block just freed.
  BackgroundBuffer = nullptr;
}

void SetTankResults(uint8_t) {
  // Three trucks and two transporters make 3000 + 1000 = 4000 points.
  MissionPoints = uint16_t(500 * TransportersDestroyed + 1000 * TrucksDestroyed);
  Performance = PercentOf(TrucksDestroyed, TrucksTotal);
  TallyCounters[0] = int16_t(TrucksDestroyed);
  TallyCounters[1] = int16_t(TransportersDestroyed);
  TallyCounters[2] = int16_t(TrucksTotal - TrucksDestroyed);
}

// Call this once per frame, since it advances the scroll and the dust as well as painting. Later
// sprites cover earlier ones, so the order below is the depth order.
void ComposeTankStrip() {
  // Parallax: the far rows creep, the near ones race.
  for (int i = 0; i < kStripRows; ++i) {
    // Row 0 gains 1 pixel and row 31 gains 8. The largest sum is 319 + 8 = 327, so one subtraction
    // brings it back into range.
    StripScroll[i] = int16_t(StripScroll[i] + i / 4 + 1);
    if (StripScroll[i] > 319) StripScroll[i] = int16_t(StripScroll[i] - 320);
  }
  for (int i = 1; i <= kDustSpecks; ++i) {
    DustSpeck& d = DustSpecks[i];
    d.x = d.x > i ? int16_t(d.x - i) : int16_t(315);
  }
  // The box starts five columns left of the chopper, as far as it flies in a frame, so this copy
  // also removes its previous image.
  if (ChopperState != 0)
    CopyBox(BackBuffer, BackgroundBuffer, kChopperBoxOffset + ChopperX, kChopperBoxComposed,
            kChopperBoxRows);
  for (int i = 0; i < kStripRows; ++i) {
    uint8_t* to = BackBuffer + kStripOffset + i * kWidth;
    const uint8_t* from = BackgroundBuffer + kStripOffset + i * kWidth;
    const int s = StripScroll[i];
    // Rotates the row: with s = 8, columns 8..319 land at 0..311 and columns 0..7 fill 312..319.
    std::memcpy(to, from + s, size_t(kWidth - s));
    if (s > 0) std::memcpy(to + kWidth - s, from, size_t(s));
  }
  for (int i = 1; i <= kDustSpecks; ++i)
    DrawTwoPixels(DustSpecks[i].x, int16_t(kStripTop + DustSpecks[i].row), 125, 127);

  if (TransporterState == 1)
    DrawSpriteClipped(TransporterX, kTransporterY, TransporterSprites + kTransporterDriving,
                      BackBuffer);
  else if (TransporterState == 2)
    DrawSpriteClipped(TransporterX, kTransporterY, TransporterSprites + kTransporterWreck[AnimPhase],
                      BackBuffer);

  if (MissileState == 2)
    DrawSprite(int16_t(MissileX + kMissileSmallBlastDx), kMissileSmallBlastY,
               BlastSprites + kSmallBlast, BackBuffer, false);
  else if (MissileState > 2)
    DrawSprite(int16_t(MissileX + kMissileLargeBlastDx), kMissileLargeBlastY,
               BlastSprites + kLargeBlast, BackBuffer, MissileState % 2 == 0);

  // Clipped, because a wreck rolls out past the left edge.
  DrawSpriteClipped(PlayerTankX, kTankY, TankSprites + TankImageOffsets[AnimPhase][PlayerTankImage],
                    BackBuffer);
  DrawSpriteClipped(TruckX, kTruckY, TruckSprites + TruckImageOffsets[AnimPhase][TruckImage],
                    BackBuffer);

  switch (ChopperState) {
    case 1:
    case 5:
      DrawSpriteClipped(ChopperX, kChopperY, ChopperSprites + kChopperFlying[AnimPhase], BackBuffer);
      break;
    case 2:
    case 4:
      // No clipping is needed while turning or hovering: the chopper stops at column 265 at the
      // furthest, and its sprite is at most 38 wide.
      DrawSprite(ChopperX, kChopperY, ChopperSprites + kChopperTurning[AnimPhase], BackBuffer, false);
      break;
    case 3:
      DrawSprite(ChopperX, kChopperY, ChopperSprites + kChopperFlying[AnimPhase], BackBuffer, true);
      break;
    default:
      break;
  }

  // MoveChopperBomb steps from 2 to 3 in the frame of impact, so the states drawn here are 3 to 7,
  // mirrored at 4 and 6.
  if (BombState > 1)
    DrawSprite(int16_t(BombX + kBombBlastDx), kBombBlastY, BlastSprites + kLargeBlast, BackBuffer,
               BombState % 2 == 0);

  for (int s = 1; s <= EnemyShellSlots; ++s) {
    const ShellRecord& shell = EnemyShells[s];
    // Higher shells are put on the screen by the routines that move them, and so are the blasts.
    // Colours 45 and 47 lie outside the ranges of tank and truck, so a shell's own pixels do not
    // read as a hit.
    if (shell.state == 1 && shell.y > 167) DrawTwoPixels(shell.x, shell.y, 45, 47);
  }
  for (int s = 1; s <= PlayerShellSlots; ++s) {
    const ShellRecord& shell = PlayerShells[s];
    if (shell.state == 1 && shell.y > 167) DrawTwoPixels(shell.x, shell.y, 117, 119);
  }

  if (MissileState > 0 && MissileY > 167) DrawTankMissile(BackBuffer);
}

void DrawTankMissile(uint8_t* dest) {
  // The missile flies to the right, so its right pixel leads: it is the lower one when falling and
  // the upper one when climbing.
  if (MissileSpeedY > 0) {
    PutPixel(dest, MissileX, MissileY, 53);
    PutPixel(dest, int16_t(MissileX + 1), int16_t(MissileY + 1), 15);
  } else {
    PutPixel(dest, int16_t(MissileX + 1), MissileY, 15);
    PutPixel(dest, MissileX, int16_t(MissileY + 1), 53);
  }
}

// Has to run before the shells move, because their hit tests read the vehicles' pixels from video
// memory.
void ShowTankStrip() {
  uint8_t* video = VideoMemory();
  if (ChopperState != 0)
    CopyBox(video, BackBuffer, kChopperBoxOffset + ChopperX, kChopperBoxShown, kChopperBoxRows);
  std::memcpy(video + kStripOffset, BackBuffer + kStripOffset, kStripBytes);
}

}  // namespace tank

void PlayTankMission(uint8_t mission) {
  using namespace tank;
  StartMissionSong(mission);
  LoadTankMission(mission);
  // Keeps the pointer on row 100 and between columns 2 and 120, which also bounds where a living
  // tank can drive.
  MouseSetLimits(2, 100, 120, 100);
  do {
    ShowTankBattleScreen();
    StartTankBattle();
    PlayFramesWhilePlaying(RunTankFrame);
    EndTankBattle();
  } while (CampaignStatus == Playing);
  // SetTankResults reads counters and no buffers, so the memory can go first.
  FreeTankMission();
  EndMission(mission, SetTankResults);
}
