// The campaign driver, practice and the resumed campaign.
#include "frontend/screens.h"
#include "globals.h"
#include "graphics/display.h"
#include "input_sound/input.h"
#include "input_sound/sound.h"
#include "data/mission_kinds.h"
#include "frontend/menu_layout.h"
#include "missions/mission_kind.h"
#include "services/halloffame.h"
#include "services/tally.h"
#include "platform/dos/dosfile.h"
#include "services/saved_game.h"
#include "shell/shell.h"

namespace {

int32_t DifficultyBonus(uint8_t difficulty) {
  switch (difficulty) {
    case 1: return 50000;
    case 2: return 100000;
    case 3: return 200000;
    default: return 0;
  }
}

}  // namespace

void RunCampaign(uint8_t startMission) {
  // Callers only pass 1..40; anything else has no row to play.
  if (startMission < 1 || startMission > kMissionCount) return;
  uint8_t m = startMission;
  if (m == 1 || m == WarpLevel) Score = 0;
  if (m == 1) NeverLoaded = true;
  CampaignStatus = Playing;
  CampaignWon = false;
  Performance = 100;

  while (CampaignStatus != Quit && Performance >= 50 && !CampaignWon) {
    ShowStory(m);
    ShowBriefing(m);
    PlayMission(m);
    ++m;
    // Surviving to the end wins the war, however badly the last one went.
    if (m > kMissionCount && CampaignStatus != Quit) {
      CampaignWon = true;
      ShowWarScreen(true);
      // The key that ended the victory screen must not start the name.
      FlushKeyboard();
    }
  }

  LoadSong(1);
  PlaySong();
  if (CampaignStatus == Quit) return;

  DrawBox(0, 0, 319, 199, 0, true);
  FadeIn(BasePalette, 15, 10);
  int32_t bonus = DifficultyBonus(Difficulty);
  if (bonus > 0) ScoreTally(0, bonus, 0, TallyCounters, m);
  InsertHallOfFame(m);
}

void RunPractice() {
  PracticeFlag = true;
  PracticeMenu();
  uint8_t choice = MenuChoice;
  Score = 0;
  DemoFlag = (choice == PracticeTimedOut);
  // The practice menu offers the kinds in the order of the kinds table.
  if (choice < kMissionKinds) {
    uint8_t mission = MissionKinds[choice].practiceMission;
    ShowBriefing(mission);
    PlayMission(mission);
  }
  LoadSong(1);
  PlaySong();
  PracticeFlag = false;
}

void ResumeSavedGame() {
  // Without a readable save there is nothing to resume: back to the menu
  // rather than a campaign the player did not ask for. A saved mission
  // past 39 can only come from a damaged file; treat it the same. A saved
  // 0 starts mission 1, which RunCampaign begins as a new campaign.
  if (!FileExists(kSaveFile) || !ReadSaveFile()) return;
  if (SaveRecord.savedMission >= kMissionCount) return;
  Score = SaveRecord.savedScore;
  StartMission = static_cast<uint8_t>(SaveRecord.savedMission + 1);
  NeverLoaded = false;
  RunCampaign(StartMission);
}
