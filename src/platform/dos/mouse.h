// A Microsoft-compatible mouse driver, software interrupt 33h.
// Functions 0 (reset), 3 (position and buttons), 4 (set position),
// 5 (press information), 6 (release information), 7 (x limits),
// 8 (y limits). In mode 13h the driver's x runs over 0..639.
#pragma once
#include <cstdint>

struct MouseRegs {
  uint16_t ax, bx, cx, dx;
};

// Raises int 33h with the registers given; results come back in them.
void MouseInt33(MouseRegs& regs);
