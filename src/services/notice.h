// A framed line that tells the player something went wrong with a file,
// held on the screen until a key or a mouse button.
#pragma once
#include <cstdint>
#include <string>

// The box sits on rows y - 3 .. y + 13, centred on x = 160, drawn straight
// onto the screen in the tally's colours; the screen under it is not kept.
// Over a screen already faded out, give the palette to fade it in with
// (and out again after).
void ShowNotice(int16_t y, const std::string& text, const uint8_t* fadePalette = nullptr);
