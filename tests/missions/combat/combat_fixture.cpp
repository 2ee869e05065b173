#include "missions/combat/combat_fixture.h"

void CombatTest::Step() {
  combat::LastTenths = 4;
  combat::MoveTroops();
}

void CombatTest::PutSolidSprite(uint8_t* block, uint16_t at, uint8_t w, uint8_t h,
                                uint8_t colour) {
  uint8_t* p = block + at;
  *p++ = w;
  *p++ = h;
  for (uint8_t r = 0; r < h; ++r) {
    *p++ = 0;
    *p++ = r;
    *p++ = w;
    for (uint8_t i = 0; i < w; ++i) *p++ = colour;
  }
  *p = 255;
}

void CombatTest::PutSolidImage(uint8_t* block, uint16_t at, uint16_t w, uint16_t h,
                               uint8_t colour) {
  uint8_t* p = block + at;
  p[0] = uint8_t((w - 1) & 0xFF);
  p[1] = uint8_t((w - 1) >> 8);
  p[2] = uint8_t((h - 1) & 0xFF);
  p[3] = uint8_t((h - 1) >> 8);
  for (uint32_t i = 0; i < uint32_t(w) * h; ++i) p[4 + i] = colour;
}
