// Screen 4, the briefing map: the campaign's region from the Nile to the
// Gulf, with a panel at the right for the prompt and the Tomahawk targets
// and one along the bottom for the mission's title and figures.
#pragma once
#include "screen_pictures.h"

Screen DrawBriefingMap();

// Where the picture keeps its land and water, for the check that every
// mission's place is on dry ground.
bool IsMapSea(uint8_t colour);
