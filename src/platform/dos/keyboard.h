// The BIOS keyboard buffer (int 16h): 16 keys, each an ASCII code and a scan
// code. Extended keys (arrows, F1..F10, Alt+letter) have ASCII 0.
#pragma once
#include <cstdint>

// AH = 1: true when a key is waiting (does not remove it).
bool BiosKeyWaiting();
// AH = 0: waits for a key and removes it; scan code in the high byte, ASCII
// in the low byte.
uint16_t BiosReadKey();

// The run-time's ReadKey on top of it: a waiting key's ASCII code, or, for
// an extended key, 0 now and its scan code at the next call. Waits when no
// key is waiting.
uint8_t ReadKeyChar();
// KeyPressed: a key is waiting, or the second byte of an extended key.
bool KeyCharWaiting();
