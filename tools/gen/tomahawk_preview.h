// Preview sheets of the Tomahawk mission: every screen of every layout as
// the mission draws it, on its mission's backdrop, and the missile's images.
#pragma once
#include <string>

// Writes tomahawk_layout_K.png (K = the mission number) and
// tomahawk_images.png into out, read from the data files in game. False,
// with a message in *error, when a file cannot be read or written.
bool PreviewTomahawk(const std::string& game, const std::string& out, std::string* error);
