/*
 * Carries the parts of a mission that do not depend on its kind: music, frame loop, demonstration
 * end, scoring and block loading. CampaignStatus links them: a frame or CheckDemoEnd changes it,
 * PlayFramesWhilePlaying stops on it, and EndMission reads it to decide whether to score.
 */
#include "missions/mission_steps.h"

#include <cmath>

#include "globals.h"
#include "graphics/display.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "input_sound/sound.h"
#include "data/mission_kinds.h"
#include "platform/dos/dosfile.h"
#include "memory/allocation.h"
#include "services/pause.h"
#include "services/tally.h"

void StartMissionSong(uint8_t mission) {
  if (AttractRunning) return;
  // Mission 1 gets song 3, mission 2 song 4 and mission 3 song 1.
  LoadSong(uint8_t((mission + 1) % 4 + 1));
  PlaySong();
}

// The first frame runs whatever the status is, so set-up must have set Playing or the loop ends
// after it.
void PlayFramesWhilePlaying(void (*frame)()) {
  do {
    frame();
    CheckPause();
  } while (CampaignStatus == Playing);
}

void CheckDemoEnd() {
  if (!AttractRunning) return;
  TickIdleTimer();
  if (DemoFlag) {
    CampaignStatus = Quit;
    return;
  }
  PollMouseClick();
  if (MouseClicked || KeyPressed()) {
    CampaignStatus = Quit;
    DemoFlag = false;
  }
}

// 100.0 makes the sum floating point, so a large part cannot overflow; 2 of 3 gives 67.
int16_t PercentOf(int32_t part, int32_t whole) {
  if (whole == 0) return 0;
  return int16_t(RoundHalfAway(100.0 * part / whole));
}

// Performance 70 in mission 12 gives 1000 times 3, or 3000. Below 50 the bonus is 0, as a negative
// one would wrap to a large number.
uint16_t MissionBonusFor(int16_t performance, uint8_t mission) {
  uint16_t bonus = performance < 50 ? 0 : uint16_t((performance - 50) * 50);
  return uint16_t(bonus * ((mission - 1) / 5 + 1));
}

void EndMission(uint8_t mission, void (*settle)(uint8_t mission)) {
  if (CampaignStatus != Quit && !AttractRunning) {
    // Must come first, because the bonus is worked out from the Performance it sets.
    settle(mission);
    MissionBonus = MissionBonusFor(Performance, mission);
    const MissionKind* kind = MissionKindOfMission(mission);
    ScoreTally(int32_t(uint32_t(MissionPoints)), int32_t(uint32_t(MissionBonus)),
               kind ? kind->kind : 0, TallyCounters, mission);
  }
  FadeOut(Palette, 15, 10);
  if (!AttractRunning) DemoFlag = false;
}

uint8_t WaitNextTwentieth(uint8_t& last, bool& phase, uint8_t every) {
  uint8_t now;
  do {
    now = ClockTwentieths();
  } while (now == last);
  last = now;
  if (now % every == 0) phase = !phase;
  return now;
}

void DrawStatusBar(const StatusBarBox& box, int16_t length, const StatusBarInks& inks) {
  const int16_t x1 = int16_t(box.x1 + 1), y1 = int16_t(box.y1 + 1);
  const int16_t x2 = int16_t(box.x2 - 1), y2 = int16_t(box.y2 - 1);
  if (length > 0) {
    // For a box from 10 to 50 the inside is 11 to 49: length 5 fills 11 to 16, and length 60 stops
    // at 49.
    const int16_t end = x1 + length < x2 ? int16_t(x1 + length) : x2;
    DrawBox(x1, y1, end, y2, inks.fill, true);
    if (end + 1 <= x2) DrawBox(int16_t(end + 1), y1, x2, y2, inks.empty, true);
  } else {
    DrawBox(x1, y1, x2, y2, inks.empty, true);
  }
  if (inks.frame != bar_colour::kNoFrame) DrawBox(box.x1, box.y1, box.x2, box.y2, inks.frame, false);
}

void DrawAttractCaption(uint8_t kindByte, uint8_t* dest) {
  const MissionKind* kind = MissionKindOf(kindByte);
  if (kind == nullptr) return;
  const AttractCaption& c = kind->caption;
  for (int i = 0; i < 2; ++i)
    if (c.line[i] != nullptr) DrawText(c.x, c.y[i], c.line[i], dest, c.centred);
}

void ReadMissionBlocks(const char* file, const MissionBlock* blocks, int count) {
  // Every block is reserved before the file is opened, in the order FreeMissionBlocks reverses.
  for (int i = 0; i < count; ++i) AllocChecked(*blocks[i].block, blocks[i].size);
  DosFile f;
  FileReset(f, file);
  for (int i = 0; i < count; ++i) {
    FileSeek(f, blocks[i].at);
    FileRead(f, *blocks[i].block, blocks[i].read);
  }
  FileClose(f);
}

void ReadMissionBytes(const char* file, uint32_t at, uint8_t* dest, uint16_t bytes) {
  DosFile f;
  FileReset(f, file);
  FileSeek(f, at);
  FileRead(f, dest, bytes);
  FileClose(f);
}

// Pass the same table and count as to ReadMissionBlocks, with the sizes unchanged.
void FreeMissionBlocks(const MissionBlock* blocks, int count) {
  for (int i = count - 1; i >= 0; --i) FreeMem(*blocks[i].block, blocks[i].size);
}
