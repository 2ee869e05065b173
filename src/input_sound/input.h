// Mouse, keyboard, clock readings, random numbers and the idle timer.
#pragma once
#include <cstdint>

uint16_t MouseReset();
uint16_t MouseRead(int16_t& x, int16_t& y);  // result: buttons down
void MouseSetPosition(int16_t x, int16_t y);
uint16_t MouseReleaseInfo(uint16_t button, uint16_t& count, int16_t& x,
                          int16_t& y);  // result: buttons down
void MouseSetLimits(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void WaitMouseRelease();
void RequireMouse();
void PollMouseClick();

// The keys the screens answer to, as ReadKey gives them.
constexpr uint8_t kEsc = 27, kEnter = 13, kBackspace = 8;
// The run-time's KeyPressed and ReadKey (extended keys read as 0, then the
// scan code).
bool KeyPressed();
uint8_t ReadKey();
void FlushKeyboard();
bool InputPending();
void WaitClickOrKey(uint8_t idleLimit, uint8_t effect);

void SeedRandom();  // from the clock
void SetRandomSeed(uint32_t seed);  // a repeatable sequence
uint16_t Random(uint16_t n);  // 0..n-1, 0 when n is 0
void RandomByte(uint8_t& v, uint8_t low, uint8_t high);
void RandomRange(int16_t& v, int16_t low, int16_t high);
void RandomWord(uint16_t& v, uint16_t low, uint16_t high);

uint8_t ClockTwentieths();
uint8_t ClockTenths();
uint8_t ClockHalves();
uint8_t ClockSeconds();

void ResetIdleTimer();
void TickIdleTimer();
