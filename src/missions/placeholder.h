// A stand-in for a mission kind that is not built yet. It keeps every
// promise a real mission makes to the campaign, practice and attract mode,
// so that the screens around it can be played through.
#pragma once
#include <cstdint>

void PlayPlaceholderMission(uint8_t mission, uint8_t kind, const char* kindName);
