// The mouse pointer of the menu screens and how those screens open and
// close. One pointer state serves every menu, so it carries over from one
// menu to the next.
#pragma once
#include <cstdint>

// Copies the 20 x 19 area under the last drawn pointer back from BackBuffer.
void ErasePointer();
// Redraws the pointer at (x, y) unless it is already drawn there; true when
// it moved.
bool MovePointer(int16_t x, int16_t y);

// Pointer limits, picture, BackgroundBlock and BackBuffer; the screen shows
// the picture with a black palette (the caller fades in).
void OpenPointerScreen(uint8_t picture, int16_t x1, int16_t y1, int16_t x2,
                       int16_t y2);
// Input flushed, buttons released, faded out, both frames freed.
void ClosePointerScreen();

// A palette entry written straight to the DAC.
void SetDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
