// The twelve digitized effects by what they sound like. The data-set
// generator composes each under the same name, so a name means the same
// sound in the game and in TRVW.DAT.
#pragma once
#include <cstdint>

enum Effect : uint8_t {
  EffectAirBurst = 1,       // a missile bursting; the Tank mission's missile landing
  EffectArmourHit = 2,      // a shell striking armour
  EffectThump = 3,          // a bomb landing; also every effect in reduced mode
  EffectClick = 4,          // menus and wait screens
  EffectExplosion = 5,      // a heavy ground explosion
  EffectMenuCall = 6,       // the main menu's choice
  EffectSpark = 7,          // an anti-aircraft hit on the cruise missile
  EffectTick = 8,           // the tally's count-over
  EffectPistol = 9,         // Combat weapons 0..3, effect 9 + weapon
  EffectRifle = 10,         // also the snipers' shot
  EffectAssaultRifle = 11,
  EffectMachineGun = 12,
};
