// Front-end screens.
#pragma once
#include <cstdint>

void ShowTitle();
void ShowCredits();
void MainMenu();
void PracticeMenu();
void SettingsMenu();
void HelpTutorial();
void ShowHallOfFame(uint8_t idleLimit);
void ShowWarScreen(bool won);
