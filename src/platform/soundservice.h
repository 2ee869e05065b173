// The sound service the game's driver wrappers call: it stands in for the
// resident sound kit reached through software interrupt 63h. Songs are
// Creative Music Files played on an emulated OPL2, effects are RIFF WAVE
// 8-bit PCM, one at a time; both are mixed into one output.
#pragma once
#include <cstdint>

// Installs the service (the "interrupt handler") and resets the FM chip.
void SoundServiceStart();
// Removes it: silences everything, closes the audio output.
void SoundServiceStop();

// int 63h: AH = function, AL/BX as given, an address in DX:DI (data).
// Returns AX. The data pointed at must stay valid while it plays.
uint16_t SoundServiceCall(uint8_t function, uint8_t al, uint16_t bx,
                          const uint8_t* data);
