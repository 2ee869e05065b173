/*
 * Unpacks 5-byte ground records and picks a sprite from the bank that matches the kind, with four
 * damage stages for buildings.
 */
#include "graphics/ground_object.h"

#include "globals.h"
#include "data/sprite_tables.h"

GroundObject ReadGroundObject(const uint8_t* p) {
  return GroundObject{p[0], p[1], uint16_t(p[2] | (p[3] << 8)), p[4]};
}

const uint8_t* GroundObjectImage(const GroundObject& entry) {
  if (entry.kind >= 1 && entry.kind <= 24) {
    int number;
    if (entry.health > 100) return nullptr;
    // Each stage lies 24 entries further on: kind 5 at health 60 uses entry 29.
    if (entry.health >= 90) {
      number = entry.kind;
    } else if (entry.health >= 51) {
      number = entry.kind + 24;
    } else if (entry.health >= 10) {
      number = entry.kind + 48;
    } else {
      number = entry.kind + 72;
    }
    return SpriteBank1 + SpriteIndex1[number];
  }
  if (entry.kind >= 101 && entry.kind <= 159) {
    // Scenery ignores health.
    return SpriteBank2 + SpriteIndex2[entry.kind - 100];
  }
  return nullptr;  // nothing we know how to draw
}
