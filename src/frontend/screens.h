// Front-end screens.
#pragma once
#include <cstdint>
#include <string>

void ShowTitle();
void ShowCredits();
void MainMenu();
void PracticeMenu();
void SettingsMenu();
void HelpTutorial();
void ShowHallOfFame(uint8_t idleLimit);
void ShowWarScreen(bool won);
// Enters the campaign's score when it earns a place: the name entry, the
// row written to TRV.SCR, then the table.
void InsertHallOfFame(uint8_t nextMission);
void EnterHighScoreName(std::string& name);

// One pass of a menu's input and pointer handling; MenuChoice changes only
// when the player chose.
void PollMainMenu();
void PollPracticeMenu();
// The settings screen's pass, its drawing of every control, and a fill
// made both on the screen and in the BackBuffer.
void PollSettingsMenu();
void DrawSettings();
void FillBoth(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
