// Mode switches, boxes and lines on the screen, screen blocks, frame copies
// and the palette with its fades.
#pragma once
#include <cstdint>

#include "graphics/bounds.h"

// The ScreenBlock that holds a full-screen picture: its size words, the
// 64000 pixels and two bytes of slack.
constexpr uint32_t kScreenBlockBytes = 64006;

void SetGraphicsMode();
void SetTextMode();
void DrawBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour,
             bool filled);
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
void SetPalette(const uint8_t* palette);
void BlackPalette();
void FadeIn(const uint8_t* palette, uint8_t steps, uint8_t delayMs);
void FadeOut(const uint8_t* palette, uint8_t steps, uint8_t delayMs);
uint16_t ScreenBlockSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void GetScreenBlock(uint8_t*& block, int16_t x1, int16_t y1, int16_t x2,
                    int16_t y2, uint32_t& size);
void PutScreenBlock(int16_t x, int16_t y, const uint8_t* block);
void ShowBackBuffer();
void RestoreBackground();
// Half-away-from-zero rounding used by every fraction of the game.
int32_t RoundHalfAway(double v);

// Screen pixels by (x, y) at y * 320 + x: a pixel past the right edge lands
// on the next row, as on the real frame; nothing outside the frame is read
// or written. PixelOffset is -1 there, PixelAt 0.
int32_t PixelOffset(int16_t x, int16_t y);
void PutPixel(uint8_t* frame, int16_t x, int16_t y, uint8_t colour);
uint8_t PixelAt(const uint8_t* frame, int16_t x, int16_t y);
// Copies words x 2 bytes of each of rows lines from BackBuffer back to
// video memory at (x, y): how moving objects are erased.
void RestoreRect(int16_t x, int16_t y, int16_t words, int16_t rows);
