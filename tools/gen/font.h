// The game's font: a 6882-byte block of 256 little-endian offsets followed
// by one run-list sprite per glyph, byte 0 of each glyph its advance.
#pragma once
#include <cstdint>

#include "dataset.h"
#include "data/sprite_tables.h"

// Glyph body and drop shadow. The credits reveal keys on exactly these
// two colours, so no glyph may use any other.
constexpr uint8_t kFontBody = 15;
constexpr uint8_t kFontShadow = 18;
// Pixels from a glyph's origin to its baseline (the bottom of capitals).
constexpr int kFontBaseline = 6;
// Rows a glyph may cover below its origin, shadow and descenders included.
constexpr int kFontRows = 10;

Bytes MakeFontBlock();

// The drawing of one glyph: nine rows of '#' (body) and '.', a null row
// empty; null when the font has no glyph for c (the space).
const char* const* FontGlyphArt(char c);
// Advance of the space, which has no glyph (the game's own figure).
constexpr int kFontSpaceAdvance = 5;
