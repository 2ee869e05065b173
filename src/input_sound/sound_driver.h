// The wrappers of the sound kit's interrupt 63h functions.
#pragma once
#include <cstdint>

#include "platform/dos/soundservice.h"  // the service's function numbers

uint16_t SoundDriverCall(uint8_t function, uint8_t al, uint16_t bx,
                         const uint8_t* data);
void StartSoundDriver();
void StopSoundDriver();
uint16_t DetectBlaster();  // fn 1
void ReleaseBlaster();     // fn 4
void StopSample();         // fn 7
void StopSong();           // fn 13
void SetSongRepeat();      // fn 29
uint16_t PlaySongData(const uint8_t* song);  // fn 30
void SetEffectsVolume(uint8_t left, uint8_t right);  // fn 33
void SetMusicVolume(uint8_t left, uint8_t right);    // fn 34
uint16_t DetectAdlib();  // fn 35
uint16_t PlaySample(const uint8_t* sound);  // fn 58
void EnableSampleService();  // fn 62
