/*
 * Puts globals, effect pointers, pause key and hall of fame back to starting values, and reserves
 * the resident blocks before filling them.
 */
#include "support/game_state.h"

#include <cstring>

#include "globals.h"
#include "input_sound/sound.h"
#include "services/halloffame.h"
#include "services/pause.h"
#include "shell/shell.h"

void ResetGameState() {
  ResetGlobalData();
  for (auto& e : EffectData) e = nullptr;
  PauseKey = ' ';
  for (auto& e : HallOfFame) e = HallOfFameEntry{};
}

void LoadResidentBlocks() {
  ReserveResidentBlocks();
  ReadResidentBlocks();
}
