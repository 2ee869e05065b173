// The buildings and scenery that stand on the ground strip of the Scud and
// Tomahawk missions: one 5-byte record each, drawn from the sprite banks by
// kind and health.
#pragma once
#include <cstdint>

struct GroundObject {
  uint8_t kind;    // 0 empty, 1..24 building, 101..159 scenery
  uint8_t health;  // 0..100
  uint16_t x;      // left edge of the image
  uint8_t y;       // top of the image, counted from row 152
};

constexpr uint16_t kGroundObjectRecordBytes = 5;

// The record as the data files hold it: kind, health, x low byte first, y.
GroundObject ReadGroundObject(const uint8_t* record);

// Sprite drawn for a ground object at its health, or nullptr.
const uint8_t* GroundObjectImage(const GroundObject& entry);
