/*
 * Moves the men one step with the tenth held at 4, and writes one-colour images straight into a
 * mission's block.
 */
#include "missions/combat/combat_fixture.h"

void CombatTest::Step() {
  combat::LastTenths = 4;
  combat::MoveTroops();
}

void CombatTest::PutSolidImage(uint8_t* block, uint16_t at, uint16_t w, uint16_t h,
                               uint8_t colour) {
  uint8_t* p = block + at;
  // Sizes are stored less one, low byte first: a width of 320 becomes 319, bytes 63 and 1.
  p[0] = uint8_t((w - 1) & 0xFF);
  p[1] = uint8_t((w - 1) >> 8);
  p[2] = uint8_t((h - 1) & 0xFF);
  p[3] = uint8_t((h - 1) >> 8);
  for (uint32_t i = 0; i < uint32_t(w) * h; ++i) p[4 + i] = colour;
}
