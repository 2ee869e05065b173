// The pause box and the screenshot.
#pragma once
#include <cstdint>

extern uint8_t PauseKey;
void CheckPause();
void SaveScreenshot();
