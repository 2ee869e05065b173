// The Combat mission: its entry, setup, the picture's steps and the end.
// The frame is in combat_play.cpp.
#include <cstring>

#include "globals.h"
#include "graphics/display.h"
#include "graphics/images.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "missions/combat/combat.h"
#include "missions/combat/combat_internal.h"
#include "missions/mission_steps.h"
#include "data/missions.h"
#include "platform/dos/dosfile.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"
#include "memory/allocation.h"

namespace combat {

uint8_t CombatLayout, TargetCount;
TargetRecord Targets[kMaxTargets + 1];
uint16_t LayoutSequencesNow[4][kSequenceSteps];
TroopLane TroopLanes[4];
uint8_t MaxSnipers, ActiveSnipers, KillOdds;
uint8_t MenTotal, MenSent, MenDone, MenAcross, TargetsHit;
uint8_t Weapon, BurstLength, BurstLeft;
bool TriggerReleased;
int16_t SightX, SightY, DrawnSightX, DrawnSightY;
uint32_t FrameCount;
uint8_t TenthsNow, LastTenths, TwentiethsNow, LastShotTwentieths;
uint8_t FrontCoverOn, MidCoverKind;
int16_t FrontCoverX, MidCoverX;

// These own heap memory from ReadTrv4Blocks until FreeCombatMission, and sprite and image offsets
// count from their starts.
uint8_t* CoverSprites;
uint8_t* NearTroopSprites;
uint8_t* MidTroopSprites;
uint8_t* FarTroopSprites;
uint8_t* TargetImages;
uint8_t* WeaponSprites;

namespace {

// A row is 320 bytes, one for each pixel, so a field starting at row 50 would begin at byte 16000.
constexpr uint32_t kFieldOffset = uint32_t(kFieldTop) * 320;
constexpr uint32_t kFieldBytes = uint32_t(kFieldRows) * 320;

// block points at the global pointer itself, so one loop can fill all six and another can free
// them.
struct FileBlock {
  uint8_t** block;
  uint16_t size, read;
  uint32_t at;
};

// The blocks in the order they are read; the layout's TargetImages is the
// fifth, its place filled in by the setup.
FileBlock blocks[6] = {
    {&CoverSprites, kCoverSpritesSize, kCoverSpritesRead, kCoverSpritesAt},
    {&NearTroopSprites, kNearTroopSpritesSize, kNearTroopSpritesRead, kNearTroopSpritesAt},
    {&MidTroopSprites, kMidTroopSpritesSize, kMidTroopSpritesRead, kMidTroopSpritesAt},
    {&FarTroopSprites, kFarTroopSpritesSize, kFarTroopSpritesRead, kFarTroopSpritesAt},
    {&TargetImages, 0, 0, 0},
    {&WeaponSprites, kWeaponSpritesSize, kWeaponSpritesRead, kWeaponSpritesAt},
};

// These blocks are taken without AllocChecked's message: a heap too small
// for them stops the program with the run-time's own heap overflow report.
uint8_t* TakeBlock(uint16_t size) {
  uint8_t* block = HeapGet(size);
  if (block == nullptr) RunTimeError(203, "");
  return block;
}

// Needs the entry for TargetImages filled in for the current layout. The table's order is also the
// heap order that FreeCombatMission undoes backwards.
void ReadTrv4Blocks() {
  DosFile file;
  FileReset(file, kDataFile);
  for (FileBlock& b : blocks) {
    *b.block = TakeBlock(b.size);
    FileSeek(file, b.at);
    FileRead(file, *b.block, b.read);
  }
  FileClose(file);
}

// Draws each target straight to the screen, so the backdrop must already be shown and TargetImages
// read. The layout's list counts from 0, Targets from 1.
void SetUpTargets() {
  const LayoutRecord& layout = Layouts[CombatLayout];
  TargetCount = layout.targetCount;
  for (int i = 1; i <= TargetCount; ++i) {
    const TargetPlace& p = layout.targets[i - 1];
    TargetRecord& t = Targets[i];
    // Clears the sequence and lastStep left by an earlier mission.
    t = TargetRecord{};
    t.kind = p.kind;
    t.x = p.x;
    t.y = p.y;
    // The box is stored relative to the target: x 100 with boxX1 5 gives 105. ShotHits compares
    // strictly, so a shot exactly on an edge misses.
    t.x1 = int16_t(p.x + p.boxX1);
    t.y1 = int16_t(p.y + p.boxY1);
    t.x2 = int16_t(p.x + p.boxX2);
    t.y2 = int16_t(p.y + p.boxY2);
    t.hiddenImage = p.hiddenImage;
    t.hitStep = p.hitStep;
    t.step = 0;
    t.state = 0;
    PutTargetImage(t.x, t.y, t.hiddenImage);
  }
}

void DrawStatusLine() {
  uint8_t* screen = VideoMemory();
  const WeaponRecord& w = Weapons[Weapon];
  DrawText(205, 177, "Weapon:", screen, false);
  DrawText(180, 188, "Men Across:", screen, false);
  DrawSprite(w.iconX, kWeaponIconY, WeaponSprites + w.iconSprite, screen, false);
  DrawText(260, 177, w.name, screen, false);
  // More than drawing happens here: UpdateGunSight loads BurstLeft from this value at each pull of
  // the trigger.
  BurstLength = w.burstLength;
  DrawText(260, 188, "0", screen, false);
}

}  // namespace

// The sum is made in 32 bits so that an offset near 65535 cannot wrap round the check. In a block
// of 1000 bytes, offset 996 is drawn and 997 is skipped.
void PutTargetImage(int16_t x, int16_t y, uint16_t image) {
  // An offset that leaves no whole header inside the layout's block would
  // have the picture read from whatever memory lies beyond it.
  if (uint32_t(image) + 4 > kTargetImagesSize[CombatLayout]) return;
  PutScreenBlock(x, y, TargetImages + image);
}

// frame must be a real frame, not kLaneEmpty; DrawMan tests for that before it calls.
const uint8_t* TroopSprite(int lane, uint16_t frame) {
  const uint8_t* block = lane == 1 ? NearTroopSprites : lane == 2 ? MidTroopSprites : FarTroopSprites;
  return block + TroopSpriteOffsets[lane][frame];
}

// The order matters: the backdrop goes up first, the blocks are read next, and only then can
// targets and status line be drawn over it.
void LoadCombatMission(uint8_t mission) {
  const CombatParameters c = ReadCombatParameters(mission);
  CombatLayout = c.layout;
  // The screen stays black while the picture is built; PlayCombatMission fades it in.
  BlackPalette();

  AllocChecked(BackgroundBlock, kScreenBlockBytes);
  // Points four bytes into BackgroundBlock, where the pixels start, so it is never freed by
  // itself.
  BackgroundBuffer = BackgroundBlock + 4;
  LoadBackdrop(MissionTable[mission].params[7], BackgroundBlock);
  BackBuffer = TakeBlock(kFrameBytes);
  RestoreBackground();
  ShowBackBuffer();
  if (AttractRunning) DrawAttractCaption(CombatKind, VideoMemory());

  // Must be set before ReadTrv4Blocks; the size is used again when the block is freed.
  blocks[4].size = kTargetImagesSize[CombatLayout];
  blocks[4].read = kTargetImagesRead[CombatLayout];
  blocks[4].at = kTargetImagesAt[CombatLayout];
  ReadTrv4Blocks();
  std::memcpy(LayoutSequencesNow, LayoutSequences[CombatLayout], sizeof LayoutSequencesNow);

  // The 7 x 5 sight stays on the screen and reaches row 116 at the lowest.
  MouseSetLimits(0, 0, 313, 112);
  DrawnSightX = 158;
  DrawnSightY = 80;
  FrameCount = 0;
  CampaignStatus = Playing;
  // ActiveSnipers starts at 0 to match SetUpTargets, which leaves every target hidden.
  MenDone = MenAcross = MenSent = TargetsHit = ActiveSnipers = BurstLeft = 0;
  MouseClicked = false;
  // Equal values send the first RunCombatFrame into its wait loop, where the clock is read.
  TenthsNow = LastTenths = 0;
  // A button still held from the screen before must be let go before it fires.
  TriggerReleased = false;

  MaxSnipers = c.maxSnipers;
  // A rifle shot fells a man when a draw from 1 to KillOdds gives 1. A first parameter of 3 at
  // Difficulty 1 gives odds of 5; at Difficulty 2 it gives 7 and one more sniper.
  KillOdds = c.killOdds;
  MenTotal = c.menTotal;
  FrontCoverOn = c.frontCoverOn;
  FrontCoverX = c.frontCoverX;
  MidCoverKind = c.midCoverKind;
  MidCoverX = c.midCoverX;
  Weapon = c.weapon;

  // MoveTroops sends a man into an empty lane while MenSent is below MenTotal.
  for (int p = 1; p <= 3; ++p) TroopLanes[p] = {kLaneEmpty, kManStartX};
  SetUpTargets();
  DrawStatusLine();
  // The demonstration's idle time counts from here, not from the start of loading.
  if (AttractRunning) ResetIdleTimer();
}

void FreeCombatMission() {
  // Blocks go back in the reverse of the order they were taken, with the sizes they were reserved
  // with.
  for (int i = 5; i >= 0; --i) FreeMem(*blocks[i].block, blocks[i].size);
  FreeMem(BackBuffer, kFrameBytes);
  FreeMem(BackgroundBlock, kScreenBlockBytes);
  BackgroundBuffer = nullptr;
}

// Runs after FreeCombatMission, so it may use the counters but none of the blocks. With 14 of 20
// men across it gives 7000 points and a Performance of 70.
void SetCombatResults(uint8_t) {
  MissionPoints = uint16_t(500 * MenAcross);  // snipers earn nothing
  Performance = PercentOf(MenAcross, MenTotal);
  TallyCounters[0] = MenAcross;
  TallyCounters[1] = MenTotal;
  TallyCounters[2] = TargetsHit;
  TallyCounters[3] = TallyCounters[4] = TallyCounters[5] = 0;
}

// Wipes the last frame's men and covers from BackBuffer. Fallen men remain because MoveTroops
// draws them into the background itself.
void RestoreField() {
  std::memcpy(BackBuffer + kFieldOffset, BackgroundBuffer + kFieldOffset, kFieldBytes);
}

// This also overwrites the part of the gun sight inside the strip, so RunCombatFrame calls
// UpdateGunSight straight afterwards.
void ShowField() {
  std::memcpy(VideoMemory() + kFieldOffset, BackBuffer + kFieldOffset, kFieldBytes);
}

// Kinds outside 2..5 draw nothing and never index the tables. Called between lanes 3 and 2, it
// hides the far man but not the middle one.
void DrawMidCover() {
  if (MidCoverKind < 2 || MidCoverKind > 5) return;
  DrawSprite(MidCoverX, kMidCoverY[MidCoverKind], CoverSprites + kMidCoverSprite[MidCoverKind],
             BackBuffer, false);
}

void DrawFrontCover() {
  if (FrontCoverOn != 1) return;
  DrawSprite(FrontCoverX, kFrontCoverY, CoverSprites + kFrontCoverSprite, BackBuffer, false);
}

}  // namespace combat

void PlayCombatMission(uint8_t mission) {
  using namespace combat;
  // Only a Combat row names a backdrop 9..12 and a weapon 0..3.
  if (mission < 1 || mission > kMissionCount || MissionTable[mission].missionType != CombatKind)
    return;
  StartMissionSong(mission);
  LoadCombatMission(mission);
  // Changed before FadeIn so the replacement colours rise with the picture; each colour takes
  // three bytes of Palette.
  if (BloodlessMode) {
    const uint8_t dark[3] = {4, 10, 2}, light[3] = {6, 8, 0};
    std::memcpy(Palette + kBloodDark * 3, dark, 3);
    std::memcpy(Palette + kBloodLight * 3, light, 3);
  }
  FadeIn(Palette, 15, 10);
  // Returns once MoveTroops sets MissionOver or something else, such as CheckDemoEnd, changes the
  // status.
  PlayFramesWhilePlaying(RunCombatFrame);
  FreeCombatMission();
  EndMission(mission, SetCombatResults);
}
