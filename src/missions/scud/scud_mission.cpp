// The Scud mission: its entry, setup, playfield and end. The frame is in
// scud_play.cpp, the chopper, bomb and jet in scud_aircraft.cpp.
#include <cstring>

#include "globals.h"
#include "graphics/display.h"
#include "graphics/ground_object.h"
#include "graphics/images.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "input_sound/sound.h"
#include "missions/mission_steps.h"
#include "data/missions.h"
#include "missions/scud/scud.h"
#include "missions/scud/scud_internal.h"
#include "platform/dos/video.h"
#include "memory/allocation.h"

namespace scud {

int16_t ScudSlots, ScudTotal, PatriotSlots, JetChance, ChopperChance;
// ScudsFinished counts each Scud that is gone, whether it landed, left the screen or was shot;
// ScudsDestroyed counts only the shot ones.
uint16_t ScudsLaunched, ScudsFinished, ScudsDestroyed;
uint16_t ChoppersAppeared, ChoppersShot, JetsAppeared, JetsShot;
bool AllScudsFinished;
bool FrameParity;

GroundObject SettlementTable[kSettlements + 1];
uint8_t SettlementCount;

MissileRecord ScudSlotTable[kSlots + 1];
MissileRecord PatriotSlotTable[kSlots + 1];
AircraftRecord Chopper;
AircraftRecord Jet;
BombRecord Bomb;
uint16_t JetType;

uint8_t* ScudImages;
uint8_t* PatriotImages;
uint8_t* ChopperImages;
uint8_t* JetImages;

int16_t CrosshairX, CrosshairY;
uint8_t LastTwentieths;

namespace {

// 152 * 320 = 48640 and 48 * 320 = 15360, so both must change along with kStripTop.
constexpr uint32_t kStripOffset = 48640;  // row 152
constexpr uint32_t kStripBytes = 15360;   // rows 152..199

// The four image blocks, one after another at the head of TRV1.DAT.
const MissionBlock kImageBlocks[4] = {
    {&ScudImages, kScudImagesSize, kScudImagesRead, kScudImagesAt},
    {&PatriotImages, kPatriotImagesSize, kPatriotImagesRead, kPatriotImagesAt},
    {&ChopperImages, kChopperImagesSize, kChopperImagesRead, kChopperImagesAt},
    {&JetImages, kJetImagesSize, kJetImagesRead, kJetImagesAt},
};

}  // namespace

int ScudLayoutOf(uint8_t mission) {
  for (int k = 0; k < kLayoutCount; ++k) {
    if (ScudLayoutMissions[k] == mission) return k;
  }
  return -1;
}

void DrawSettlements(uint8_t* dest) {
  for (int i = 1; i <= SettlementCount; ++i) {
    const GroundObject& entry = SettlementTable[i];
    const uint8_t* image = GroundObjectImage(entry);
    if (image) {
      DrawSprite(int16_t(entry.x), int16_t(kStripTop + entry.y), image, dest,
                 false);
    }
  }
}

// Mission 9 is layout 2, read from offset 2805 + 500 = 3305. Loops over the table run from 1 to
// SettlementCount, so a layout must hold its used entries first: a kind of 0 between them would
// cut off the last one.
void LoadSettlementLayout(uint8_t mission) {
  int k = ScudLayoutOf(mission);
  if (k < 0) k = 0;  // callers only pass Scud missions
  uint8_t raw[kLayoutBytes];
  ReadMissionBytes(kDataFile, kLayoutsOffset + uint32_t(kLayoutBytes) * uint32_t(k), raw,
                   kLayoutBytes);
  SettlementCount = 0;
  for (int i = 0; i < kSettlements; ++i) {
    GroundObject& entry = SettlementTable[i + 1];
    entry = ReadGroundObject(raw + kGroundObjectBytes * i);
    if (entry.kind > 0) ++SettlementCount;
  }
}

// Builds the picture in BackBuffer from which moving things are later wiped. The demonstration's
// text goes in there too, so that a wipe does not erase it.
void ComposeScudPlayfield() {
  RestoreBackground();
  DrawSettlements(BackBuffer);
  if (AttractRunning) {
    DrawText(4, 32, "Defend against wave after wave", BackBuffer, false);
    DrawText(4, 44, "of deadly scud missile attacks!", BackBuffer, false);
  }
  ShowBackBuffer();
}

// Starts again from the bare background, so that nothing of an old building image stays under the
// new one. The copy also covers whatever else stood on the screen in these rows, so a burst that
// must stay visible is drawn after it.
void RedrawSettlementStrip() {
  std::memcpy(BackBuffer + kStripOffset, BackgroundBuffer + kStripOffset,
              kStripBytes);
  DrawSettlements(BackBuffer);
  std::memcpy(VideoMemory() + kStripOffset, BackBuffer + kStripOffset,
              kStripBytes);
}

void SetUpScudMission(uint8_t mission) {
  const uint8_t* params = MissionTable[mission].params;

  BlackPalette();
  AllocChecked(BackgroundBlock, kScreenBlockBytes);
  // BackgroundBuffer points four bytes into the block; FreeMem must get BackgroundBlock itself.
  BackgroundBuffer = BackgroundBlock + 4;
  LoadBackdrop(params[7], BackgroundBlock);
  if (params[7] >= 1 && params[7] <= 4) {
    // Makes colour 255 full white, 63 being the top of a VGA colour component. It has to be done
    // before FadeIn uses Palette.
    Palette[255 * 3] = 63;
    Palette[255 * 3 + 1] = 63;
    Palette[255 * 3 + 2] = 63;
  }
  AllocChecked(BackBuffer, kFrameBytes);
  ReadMissionBlocks(kDataFile, kImageBlocks, 4);

  LoadSettlementLayout(mission);
  ComposeScudPlayfield();
  // This bar stands until the first damage, as only DamageSettlements calls DrawDamageBar.
  DrawBox(3, 3, 53, 6, 77, true);
  DrawBox(2, 2, 54, 7, 28, false);
  FadeIn(Palette, 15, 10);

  const ScudParameters parameters = ReadScudParameters(mission);
  ScudSlots = parameters.scudSlots;
  ScudTotal = parameters.scudTotal;
  PatriotSlots = parameters.patriotSlots;
  JetChance = parameters.jetChance;
  ChopperChance = parameters.chopperChance;
  // The slot tables hold ten; the mission table never asks for more.
  if (ScudSlots > kSlots) ScudSlots = kSlots;
  if (PatriotSlots > kSlots) PatriotSlots = kSlots;

  ScudsLaunched = ScudsFinished = ScudsDestroyed = 0;
  ChoppersAppeared = ChoppersShot = JetsAppeared = JetsShot = 0;
  Performance = 100;
  MouseClicked = false;
  MouseSetPosition(160, 100);

  // Clears all ten slots, however few the mission uses; a launch fills in the fields it needs.
  for (int s = 1; s <= kSlots; ++s) {
    ScudSlotTable[s].state = 0;
    PatriotSlotTable[s].state = 0;
  }
  Chopper.state = 0;
  Bomb.state = 0;
  Jet.state = 0;

  // Releases made on the briefing must not fire the first Patriot.
  uint16_t count;
  // These calls also give the crosshair the old position that its first move wipes.
  MouseReleaseInfo(0, count, CrosshairX, CrosshairY);
  MouseReleaseInfo(0, count, CrosshairX, CrosshairY);

  CampaignStatus = Playing;
  FrameParity = true;
  AllScudsFinished = false;
  // Restarted last, so that loading and fading do not count as idle time.
  if (AttractRunning) ResetIdleTimer();
}

void FreeScudMission() {
  FreeMissionBlocks(kImageBlocks, 4);
  FreeMem(BackBuffer, kFrameBytes);
  FreeMem(BackgroundBlock, kScreenBlockBytes);
}

void SetScudResults(uint8_t) {
  // 2 jets, 1 chopper and 12 Scuds give 1000 + 300 + 1200 = 2500 points.
  MissionPoints =
      uint16_t(500 * JetsShot + 300 * ChoppersShot + 100 * ScudsDestroyed);
  TallyCounters[0] = int16_t(ScudsDestroyed);
  TallyCounters[1] = ScudTotal;
  TallyCounters[2] = int16_t(ChoppersShot);
  TallyCounters[3] = int16_t(ChoppersAppeared);
  TallyCounters[4] = int16_t(JetsShot);
  TallyCounters[5] = int16_t(JetsAppeared);
}

}  // namespace scud

// Memory is freed before EndMission, so SetScudResults may use the counters but not the images or
// buffers.
void PlayScudMission(uint8_t mission) {
  using namespace scud;
  StartMissionSong(mission);
  SetUpScudMission(mission);
  // The lower edge of 144 keeps each target above the launcher at row 156, so a Patriot's flight
  // length comes out at 2 or more.
  MouseSetLimits(32, 14, 310, 144);
  PlayFramesWhilePlaying(ScudFrame);
  FreeScudMission();
  // Performance has been kept up to date during play.
  EndMission(mission, SetScudResults);
}
