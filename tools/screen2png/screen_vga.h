// SCREEN.VGA, the screenshot S writes during a mission, as a picture a
// player can share: 320 x 200 pixels through the palette saved with them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The file's 64774 bytes as 8-bit RGB rows (each 6-bit DAC level v shown
// as v * 4 + v / 16, as a VGA shows it); false, with *why, when the bytes
// are not a screenshot of the whole screen.
bool ScreenVgaToRgb(const std::string& bytes, std::vector<uint8_t>* rgb, std::string* why);
