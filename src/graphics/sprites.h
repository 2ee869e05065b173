// Run-list sprites, the font and text.
#pragma once
#include <cstdint>
#include <string>

#include "data/sprite_tables.h"

void DrawSprite(int16_t x, int16_t y, const uint8_t* sprite, uint8_t* dest,
                bool mirrored);
void DrawSpriteClipped(int16_t x, int16_t y, const uint8_t* sprite,
                       uint8_t* dest);
// Each of kTargetKinds intact (bank 1) at its place.
void DrawTargetKinds(const SpritePlace (&places)[4], uint8_t* dest);
uint16_t TextWidth(const std::string& text);
void DrawText(int16_t x, int16_t y, const std::string& text, uint8_t* dest,
              bool centred);

// The bar that asks the player to go on: "Click Mouse Button or Hit Any
// Key!" centred on a box from row y to y + 11.
void DrawClickPrompt(int16_t y);
