// Sound card detection, the effects and the songs.
#pragma once
#include <cstdint>

extern const uint16_t EffectSizes[13];
extern uint8_t* EffectData[13];  // 1..12

void InitSound();
void StopMusic();
void LoadSong(uint8_t song);
void PlaySong();
void PlayEffect(uint8_t effect);
