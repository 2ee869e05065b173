// Sound card detection, the effects and the songs.
#pragma once
#include <cstdint>

#include "data/effect_sizes.h"

extern uint8_t* EffectData[13];  // 1..12

void InitSound();
void StopMusic();
void LoadSong(uint8_t song);
void PlaySong();
void PlayEffect(uint8_t effect);
