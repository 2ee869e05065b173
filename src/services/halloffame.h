// The Hall of Fame table, its file TRV.SCR and the name entry.
#pragma once
#include <cstdint>
#include <string>

struct HallOfFameEntry {
  std::string name;  // up to 24 characters
  int32_t score;
  uint8_t mission;
  uint8_t difficulty;
  uint8_t won;
  uint8_t unloaded;
};
extern HallOfFameEntry HallOfFame[11];  // rows 1..10

void LoadHallOfFame();
bool SaveHallOfFame();  // false: TRV.SCR stays as it was
void InsertHallOfFame(uint8_t nextMission);
void EnterHighScoreName(std::string& name);
