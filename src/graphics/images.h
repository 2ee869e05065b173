// The built-in index of pictures and songs, the picture decoder and the two
// picture loaders.
#pragma once
#include <cstdint>

struct DataIndexRow {
  uint32_t offset;
  uint16_t length;
};
// Rows 1..30 (row 0 unused): screens 1..14, backdrops 15..26, songs 27..30.
extern const DataIndexRow DataIndex[31];

void DecodeImage(const uint8_t* source, uint8_t* destination);
void LoadFullScreen(uint8_t screen, uint8_t* block);
void LoadBackdrop(uint8_t backdrop, uint8_t* block);
