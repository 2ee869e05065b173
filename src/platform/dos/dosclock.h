// The DOS clock: the BIOS tick count at 0040:006C (18.2065 Hz) and int 21h
// function 2Ch, which turns it into hours, minutes, seconds and hundredths
// the way DOS does (the hundredths step by 5 or 6).
#pragma once
#include <cstdint>

struct DosTime {
  uint8_t hours, minutes, seconds, hundredths;
};

uint32_t BiosTickCount();
DosTime DosGetTime();
// What DOS returns for a given tick count (for tests and for DosGetTime).
DosTime DosTimeFromTicks(uint32_t ticks);
// The run-time's Delay: waits the given milliseconds.
void DosDelay(uint32_t milliseconds);
// The same wait, asking stop() first and then every few milliseconds until
// the time is up; it ends at the first true answer, which it returns.
bool DosDelayUnless(uint32_t milliseconds, bool (*stop)());
