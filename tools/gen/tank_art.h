// The Tank mission's art: the player's tank and the enemy's armoured truck
// in their five damage stages and two animation phases, the two blasts,
// the chopper and the troop transporter. trv3_dat.cpp files them.
//
// The mission tells its two vehicles apart by the colours under a shell,
// so the tank is painted only in entries 0..36 and the truck only in
// 240..255; everything else keeps to the shared sprite colours.
#pragma once
#include "sprite_art.h"

// stage 1 intact, 2 scorched, 3 holed, 4 burning, 5 wreck; phase 0 or 1.
// Both face the other: the tank right, the truck left.
SpriteArt TankArt(int stage, int phase);
SpriteArt TruckArt(int stage, int phase);

SpriteArt SmallBlastArt();
SpriteArt LargeBlastArt();
// Side-on, flying to the right; and turning, nose towards the player.
SpriteArt ChopperArt(bool turning, int phase);
SpriteArt TransporterArt();                // driving left
SpriteArt TransporterWreckArt(int phase);  // burning where it was hit
