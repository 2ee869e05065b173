// The mouse driver, the keyboard, the clock readings, random numbers and
// the idle timer that hands idle screens over to the attract mode.
#include "input_sound/input.h"

#include "globals.h"
#include "input_sound/sound.h"
#include "platform/dos/dosclock.h"
#include "platform/dos/keyboard.h"
#include "platform/machine.h"
#include "platform/dos/mouse.h"
#include "platform/dos/video.h"

namespace {

// Wraps the mouse driver, the keyboard and the DOS clock in small calls that screens can poll, and
// supplies random numbers. Mouse requests go through one helper that fills the registers and
// returns what the driver leaves in them. The idle timer keeps its state in globals:
// ResetIdleTimer starts a count, and repeated TickIdleTimer calls raise DemoFlag once the count
// passes IdleLimit. Random draws share one seed, so an extra draw anywhere shifts the numbers that
// follow.
uint32_t RandSeed = 0;

MouseRegs CallMouse(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0,
                    uint16_t dx = 0) {
  MouseRegs regs{ax, bx, cx, dx};
  MouseInt33(regs);
  return regs;
}

}  // namespace

// ---- Mouse: the driver counts x over 640 columns in this mode ----

uint16_t MouseReset() { return CallMouse(0).ax; }

uint16_t MouseRead(int16_t& x, int16_t& y) {
  MouseRegs r = CallMouse(3);
  x = static_cast<int16_t>(r.cx / 2);
  y = static_cast<int16_t>(r.dx);
  return r.bx;
}

void MouseSetPosition(int16_t x, int16_t y) {
  CallMouse(4, 0, static_cast<uint16_t>(2 * x), static_cast<uint16_t>(y));
}

uint16_t MouseReleaseInfo(uint16_t button, uint16_t& count, int16_t& x,
                          int16_t& y) {
  MouseRegs r = CallMouse(6, button);
  count = r.bx;
  x = static_cast<int16_t>(r.cx / 2);
  y = static_cast<int16_t>(r.dx);
  return r.ax;
}

void MouseSetLimits(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  CallMouse(7, 0, static_cast<uint16_t>(2 * x1), static_cast<uint16_t>(2 * x2));
  CallMouse(8, 0, static_cast<uint16_t>(y1), static_cast<uint16_t>(y2));
}

void WaitMouseRelease() {
  int16_t x, y;
  while (MouseRead(x, y) != 0) {
  }
}

void RequireMouse() {
  MouseAvailable = MouseReset() == 0xFFFF;
  if (!MouseAvailable) {
    TextWriteLine("This program requires a Microsoft compatible mouse");
    MachineExit(0);
  }
}

// The position is refreshed on each poll, but MouseButtons and MouseClicked change only while a
// button is down, so a click stays recorded after the release.
void PollMouseClick() {
  uint16_t buttons = MouseRead(MouseX, MouseY);
  if (buttons != 0) {
    MouseButtons = buttons;
    MouseClicked = true;
  }
}

// ---- Keyboard ----

bool KeyPressed() { return KeyCharWaiting(); }

uint8_t ReadKey() { return ReadKeyChar(); }

void FlushKeyboard() {
  while (KeyPressed()) ReadKey();
}

bool InputPending() {
  uint16_t count;
  int16_t x, y;
  // A click that came and went since the last look still counts: it reads
  // as down once, and its release is in the driver's count.
  const uint16_t seen = MouseRead(x, y);
  // Asking for the count also clears it in the driver, so a release is reported once. Only button
  // 0 is counted; another button must be down during the call to be noticed.
  const uint16_t buttons = MouseReleaseInfo(0, count, x, y);
  return seen != 0 || buttons != 0 || count != 0 || KeyPressed();
}

// Input left from before is drained first, so an old key or a held button cannot end the wait. An
// idleLimit of 0 waits without a time limit, whatever DemoFlag says.
void WaitClickOrKey(uint8_t idleLimit, uint8_t effect) {
  FlushKeyboard();
  WaitMouseRelease();
  ResetIdleTimer();
  IdleLimit = idleLimit;
  uint16_t buttons;
  do {
    int16_t x, y;
    buttons = MouseRead(x, y);
    TickIdleTimer();
  } while (!KeyPressed() && buttons == 0 && !(idleLimit != 0 && DemoFlag));
  if (effect != 0) PlayEffect(effect);
  // Drains the answering key and waits for the button to come up, so the next screen does not take
  // them as its own input.
  FlushKeyboard();
  WaitMouseRelease();
}

// ---- Random numbers: a 32-bit linear congruential generator ----

void SeedRandom() {
  DosTime t = DosGetTime();
  RandSeed = (uint32_t(t.hours) << 24 | uint32_t(t.minutes) << 16 |
              uint32_t(t.seconds) << 8 | t.hundredths);
}

void SetRandomSeed(uint32_t seed) { RandSeed = seed; }

uint16_t Random(uint16_t n) {
  RandSeed = RandSeed * 134775813u + 1;
  // Takes the high half of the product, which scales the seed to the range: a seed of 80000000h
  // with n = 10 gives 5.
  return static_cast<uint16_t>((uint64_t(RandSeed) * n) >> 32);
}

void RandomByte(uint8_t& v, uint8_t low, uint8_t high) {
  v = static_cast<uint8_t>(low + Random(static_cast<uint16_t>(high - low + 1)));
}

// Both ends are included: -5 to 5 asks for Random(11), which gives 0..10 to add to -5.
void RandomRange(int16_t& v, int16_t low, int16_t high) {
  v = static_cast<int16_t>(low +
                           Random(static_cast<uint16_t>(high + 1 - low)));
}

void RandomWord(uint16_t& v, uint16_t low, uint16_t high) {
  v = static_cast<uint16_t>(low +
                            Random(static_cast<uint16_t>(high + 1 - low)));
}

// ---- Clock readings ----

uint8_t ClockTwentieths() { return DosGetTime().hundredths / 5; }
uint8_t ClockTenths() { return DosGetTime().hundredths / 10; }
uint8_t ClockHalves() { return DosGetTime().hundredths / 50; }
uint8_t ClockSeconds() { return DosGetTime().seconds; }

// ---- Idle timer: counts changes of the clock's second ----

void ResetIdleTimer() {
  LastSecond = ClockSeconds();
  IdleSeconds = 0;
  DemoFlag = false;
}

// Counts changes, not elapsed time, so a gap of several seconds between calls adds only one.
// Testing for a difference also catches the step from 59 to 0.
void TickIdleTimer() {
  uint8_t s = ClockSeconds();
  if (s == LastSecond) return;
  IdleSeconds = static_cast<uint8_t>(IdleSeconds + 1);
  LastSecond = s;
  if (IdleSeconds > IdleLimit) DemoFlag = true;
}
