// Game controllers through SDL's game-controller layer, as the mouse and
// a few keys: the left stick and the d-pad move the pointer, the face
// buttons by position (never by their labels) and the triggers click,
// Start is Enter and Back is Esc; the top face button opens the letter
// picker for typing.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/backend/sdl/pad_motion.h"

// What a pad did to the devices, for the window's watch on them.
struct PadNews {
  bool mouse = false, keys = false, picture = false;
  PadNews& operator|=(const PadNews& o) {
    mouse |= o.mouse;
    keys |= o.keys;
    picture |= o.picture;
    return *this;
  }
};

// Opens SDL's controller layer (pads already plugged in arrive as events).
void PadStart(const PadSettings& settings);
void PadStop();
// A host event; pads' own events only, others are left alone.
PadNews PadEvent(const SDL_Event& e, uint64_t nowUs);
// What time does: the stick's glide (only when the game reads the mouse
// now, so that the pointer is where the hand has pushed it by this moment)
// and held d-pad directions.
PadNews PadStep(uint64_t nowUs, bool mouseRead);
// The next moment a pad needs a step, or 0 when nothing is held.
uint64_t PadNextStepUs(uint64_t nowUs);

// The letter picker over the picture.
bool PadPickerOpen();
uint32_t PadPickerGeneration();  // moves whenever the board's look changes
void PadDrawPicker(uint32_t* pixels, int width, int height);
