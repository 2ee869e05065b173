// TRV4.DAT: the Combat mission's cover, the men of the three lanes, the
// snipers of the four layouts and the weapon icons, block after block.
#include <algorithm>

#include "combat_art.h"
#include "dataset.h"
#include "missions/combat/combat_data.h"

namespace {

void Put(Bytes& file, uint32_t at, const Bytes& block) {
  std::copy(block.begin(), block.end(), file.begin() + at);
}

}  // namespace

Bytes MakeTrv4Dat() {
  using namespace combat;
  Bytes file(kTrv4DatBytes, 0);
  Put(file, kCoverSpritesAt, MakeCoverSprites());
  Put(file, kNearTroopSpritesAt, MakeTroopSprites(1));
  Put(file, kMidTroopSpritesAt, MakeTroopSprites(2));
  Put(file, kFarTroopSpritesAt, MakeTroopSprites(3));
  for (int layout = 1; layout <= 4; ++layout)
    Put(file, kTargetImagesAt[layout], MakeTargetImages(layout));
  Put(file, kWeaponSpritesAt, MakeWeaponSprites());
  return file;
}
