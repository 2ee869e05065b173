// The help tutorial's mission pictures of TRVS.DAT, composed from the
// missions' own backdrops and sprites with every thing its arrows point at
// placed where frontend/help_targets.h says.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "screen_pictures.h"
#include "sprite.h"

Screen DrawHelpTankPicture();    // 9
Screen DrawHelpScudPicture();    // 10
Screen DrawHelpTomahawkPicture();  // 11
Screen DrawHelpCombatPicture();  // 12

// The art drawn for the help pictures alone (HelpThingKind::Art), by the
// name its row carries; an empty image for an unknown name.
IndexedImage HelpArt(const std::string& name);

// Picture 9's dotted arc: where a shell fired by the pictured tank is after
// each flight step until it is back at its height.
std::vector<std::pair<int, int>> HelpTankArc();
