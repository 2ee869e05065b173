// The mouse driver (int 33h) in mode 13h's 640 x 200 virtual space.
//
// The back ends hand it absolute positions: the host pointer over the
// window maps straight onto the virtual space, so the game's pointer is
// wherever the player's hand put it. When the game sets the position, the
// window warps the host pointer there too, so both stay in step without
// any offset to drift. For the same reason a hand that pushes past the
// limits finds the host pointer put back on them: moving back answers at
// once, as a real mouse does, instead of first crossing the overshoot.
#include "platform/dos/mouse.h"

#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/dos/devices.h"

namespace {

struct ButtonLog {
  uint16_t presses, releases;
  int16_t pressX, pressY, releaseX, releaseY;
};

int posX = 320, posY = 100;
int minX = 0, maxX = 639, minY = 0, maxY = 199;
uint16_t buttons = 0;
// Presses function 3 has not reported yet. A quick tap can come and go
// between two of the game's polls (both halves arrive in one batch from
// the host), and the loops that wait on the buttons would never see it;
// such a press reads as down once. A game that took the button's counts
// (functions 5 and 6) has had the click already. Counts and positions stay
// the hand's.
uint16_t unseenPresses = 0;
ButtonLog logs[3];

// The driver keeps the position inside the limits and, in this mode, on
// even x (the screen has half as many columns as the virtual space).
void Clamp() {
  posX = std::clamp(posX, minX, maxX) & ~1;
  posY = std::clamp(posY, minY, maxY);
}

void Range(uint16_t a, uint16_t b, int* lo, int* hi) {
  const int x = static_cast<int16_t>(a), y = static_cast<int16_t>(b);
  *lo = std::min(x, y);
  *hi = std::max(x, y);
}

}  // namespace

void MouseDriverReset() {
  posX = 320;
  posY = 100;
  minX = 0;
  maxX = 639;
  minY = 0;
  maxY = 199;
  buttons = 0;
  unseenPresses = 0;
  for (auto& l : logs) l = ButtonLog{};
}

void MouseHostMove(int x640, int y200) {
  if (!BackendTapMove(x640, y200)) return;
  posX = x640;
  posY = y200;
}

void MouseHostPosition(int* x640, int* y200) {
  *x640 = std::clamp(posX, minX, maxX);
  *y200 = std::clamp(posY, minY, maxY);
}

void MouseHostLimits(int* x1, int* x2, int* y1, int* y2) {
  *x1 = minX;
  *x2 = maxX;
  *y1 = minY;
  *y2 = maxY;
}

void MouseHostButton(int mask, bool down) {
  if (!BackendTapButton(mask, down)) return;
  for (int b = 0; b < 3; ++b) {
    if (!(mask & (1 << b))) continue;
    const bool wasDown = buttons & (1 << b);
    if (down == wasDown) continue;
    Clamp();
    ButtonLog& l = logs[b];
    if (down) {
      buttons |= static_cast<uint16_t>(1 << b);
      unseenPresses |= static_cast<uint16_t>(1 << b);
      ++l.presses;
      l.pressX = static_cast<int16_t>(posX);
      l.pressY = static_cast<int16_t>(posY);
    } else {
      buttons &= static_cast<uint16_t>(~(1 << b));
      ++l.releases;
      l.releaseX = static_cast<int16_t>(posX);
      l.releaseY = static_cast<int16_t>(posY);
    }
  }
}

void MouseInt33(MouseRegs& r) {
  BackendPoll(PollFor::Mouse);
  switch (r.ax) {
    case 0:  // reset: driver present, three buttons
      MouseDriverReset();
      r.ax = 0xFFFF;
      r.bx = 3;
      break;
    case 3: {
      const int handX = posX, handY = posY;
      Clamp();
      if (handY != posY || handX - posX > 1 || posX - handX > 1) BackendMouseWarped(posX, posY);
      r.bx = buttons | unseenPresses;
      unseenPresses = 0;
      r.cx = static_cast<uint16_t>(posX);
      r.dx = static_cast<uint16_t>(posY);
      break;
    }
    case 4:
      posX = static_cast<int16_t>(r.cx);
      posY = static_cast<int16_t>(r.dx);
      Clamp();
      BackendMouseWarped(posX, posY);
      break;
    case 5:  // press information of button BX, then cleared
    case 6: {  // release information
      const int b = r.bx;
      const bool press = r.ax == 5;
      r.ax = buttons;
      if (b > 2) {
        r.bx = r.cx = r.dx = 0;
        break;
      }
      unseenPresses &= static_cast<uint16_t>(~(1 << b));
      ButtonLog& l = logs[b];
      uint16_t& n = press ? l.presses : l.releases;
      int16_t& x = press ? l.pressX : l.releaseX;
      int16_t& y = press ? l.pressY : l.releaseY;
      r.bx = n;
      r.cx = static_cast<uint16_t>(x);
      r.dx = static_cast<uint16_t>(y);
      n = 0;
      x = y = 0;
      break;
    }
    case 7:
      Range(r.cx, r.dx, &minX, &maxX);
      break;
    case 8:
      Range(r.cx, r.dx, &minY, &maxY);
      break;
    default:
      break;
  }
}
