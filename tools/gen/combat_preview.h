// The Combat mission's preview sheets (trvpreview).
#pragma once
#include <string>

// Writes combat_layouts.png, combat_layout_N.png, combat_targets.png and
// combat_troops.png into `out` from the data set in `game`.
bool PreviewCombat(const std::string& game, const std::string& out, std::string* error);
