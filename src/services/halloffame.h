// The Hall of Fame table and its file TRV.SCR.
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

// A row holds a name of up to kNameField characters; the name entry takes
// at most kLongestTypedName.
constexpr size_t kNameField = 24;
constexpr size_t kLongestTypedName = 20;
