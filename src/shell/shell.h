// The game shell: start-up, the campaign and practice drivers, and the
// screens around a mission (story, briefing, attract mode).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

void MainProgram();
void CheckDataFiles();
void CheckDataFile(const std::string& name, uint32_t expectedSize);
void InitGame();
// The eight blocks that live for the whole run, reserved and then filled
// from TRV.DAT and TRVI.DAT.
void ReserveResidentBlocks();
void ReadResidentBlocks();
// Reads the game's own arguments into WarpLevel and MemoryReport.
void ReadCommandLine(const std::vector<std::string>& args);

void RunCampaign(uint8_t startMission);
void RunPractice();
void ResumeSavedGame();

void ShowStory(uint8_t mission);
void ShowBriefing(uint8_t mission);
void AttractMode();
// The demonstration of a kind: whole numbers drawn from 1..highest until
// one of the kind's missions comes up.
uint8_t DrawDemoMission(uint8_t kind, int16_t highest);

// The eleven story screens, as their lines are laid out on the picture.
struct StoryLine {
  int16_t y;
  const char* text;
};
struct Story {
  uint8_t mission;
  uint8_t lineCount;
  StoryLine lines[10];
};
extern const Story Stories[11];
// The story told before a mission, or nullptr for the other 29 missions.
const Story* FindStory(uint8_t mission);
