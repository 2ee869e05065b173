// Mode switches, boxes and lines on the screen, screen blocks, frame copies
// and the palette with its fades.
#pragma once
#include <cstdint>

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
