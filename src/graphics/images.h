// The built-in index of pictures and songs, the picture decoder and the two
// picture loaders.
#pragma once
#include <cstdint>

#include "data/data_index.h"

void DecodeImage(const uint8_t* source, uint8_t* destination);
void LoadFullScreen(uint8_t screen, uint8_t* block);
void LoadBackdrop(uint8_t backdrop, uint8_t* block);
// The picture loaded into a block of its own, put on the screen and the
// block given back at once.
void ShowFullScreen(uint8_t screen);
void ShowBackdrop(uint8_t backdrop);
