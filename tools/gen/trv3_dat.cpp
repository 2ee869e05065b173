// TRV3.DAT: the Tank mission's five sprite blocks, back to back: the
// player's tank and the armoured truck (five stages, two phases each), the
// two blasts, the chopper and the troop transporter. The art is in
// tank_art.cpp.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dataset.h"
#include "missions/tank/tank_data.h"
#include "sprite.h"
#include "tank_art.h"

namespace {

// The file's layout gives every sprite a slot to the byte. The art is made
// to fit it; what it leaves over goes into splitting runs and repeating a
// few pixels over themselves, which draws the same picture, so that every
// end mark sits exactly where the next sprite begins.
Bytes FillSlot(const Bytes& sprite, size_t slot, const std::string& what) {
  if (sprite.size() > slot) {
    char buf[160];
    std::snprintf(buf, sizeof buf, ": %zu bytes do not fit its %zu-byte slot", sprite.size(),
                  slot);
    GenFail(what + buf);
  }
  size_t spare = slot - sprite.size();
  if (spare == 0) return sprite;
  if (spare < 3) GenFail(what + ": leaves 1 or 2 bytes over, which no run can take");
  ParsedSprite parsed = ParseSprite(sprite.data(), sprite.size());
  if (!parsed.ok) GenFail(what + ": " + parsed.error);
  std::vector<SpriteRun> runs = parsed.runs;
  // A repeat of 1 or 2 pixels takes 4 or 5 bytes and leaves a multiple of 3.
  if (spare % 3 != 0) {
    const size_t n = spare % 3 == 1 ? 1 : 2;
    if (spare < 3 + n) GenFail(what + ": too few bytes over to fill");
    for (const SpriteRun& r : runs)
      if (r.pixels.size() >= n) {
        SpriteRun again{r.dx, r.dy, std::vector<uint8_t>(r.pixels.begin(), r.pixels.begin() + n)};
        runs.push_back(again);
        break;
      }
    spare -= 3 + n;
  }
  // Each split of a run costs one more run header.
  while (spare > 0) {
    size_t longest = 0;
    for (size_t i = 1; i < runs.size(); ++i)
      if (runs[i].pixels.size() > runs[longest].pixels.size()) longest = i;
    SpriteRun& r = runs[longest];
    if (r.pixels.size() < 2) GenFail(what + ": too few pixels to fill its slot");
    const size_t half = r.pixels.size() / 2;
    SpriteRun tail{static_cast<uint8_t>(r.dx + half), r.dy,
                   std::vector<uint8_t>(r.pixels.begin() + half, r.pixels.end())};
    r.pixels.resize(half);
    runs.insert(runs.begin() + longest + 1, tail);
    spare -= 3;
  }
  Bytes out = {sprite[0], sprite[1]};
  for (const SpriteRun& r : runs) {
    out.push_back(r.dx);
    out.push_back(r.dy);
    out.push_back(static_cast<uint8_t>(r.pixels.size()));
    out.insert(out.end(), r.pixels.begin(), r.pixels.end());
  }
  out.push_back(255);
  if (out.size() != slot) GenFail(what + ": slot filled wrongly");
  return out;
}

void Place(Bytes& file, size_t block, size_t at, size_t limit, const SpriteArt& art,
           const std::string& what) {
  const Bytes drawn = art.encode(what);
  // TRVGEN_SLOTS lists how much of its slot each sprite's art takes.
  if (std::getenv("TRVGEN_SLOTS")) {
    std::fprintf(stderr, "%-24s %4zu of %4zu\n", what.c_str(), drawn.size(), limit - at);
    if (drawn.size() > limit - at || limit - at - drawn.size() == 1 ||
        limit - at - drawn.size() == 2)
      return;
  }
  PlaceSprite(file, block + at, block + limit, FillSlot(drawn, limit - at, what), what);
}

const char* const kStageNames[] = {"", "intact", "scorched", "holed", "burning", "wreck"};

// The vehicles' slots run stage by stage, phase 1 before phase 0.
template <typename Art>
void PlaceVehicle(Bytes& file, size_t block, size_t block_bytes,
                  const uint16_t (&offsets)[2][tank::kStages + 1], Art art, const char* name) {
  for (int stage = 1; stage <= tank::kStages; ++stage)
    for (int phase : {1, 0}) {
      const size_t at = offsets[phase][stage];
      size_t limit = block_bytes;
      for (int s = 1; s <= tank::kStages; ++s)
        for (int p : {0, 1})
          if (offsets[p][s] > at && offsets[p][s] < limit) limit = offsets[p][s];
      Place(file, block, at, limit, art(stage, phase),
            std::string(name) + " " + kStageNames[stage] + " " + std::to_string(phase));
    }
}

}  // namespace

Bytes MakeTrv3Dat() {
  using namespace tank;
  Bytes file(kTrv3DatBytes, 0);
  PlaceVehicle(file, kTankSpritesAt, kTankSpritesRead, TankImageOffsets, TankArt, "tank");
  PlaceVehicle(file, kTruckSpritesAt, kTruckSpritesRead, TruckImageOffsets, TruckArt, "truck");
  Place(file, kBlastSpritesAt, kSmallBlast, kLargeBlast, SmallBlastArt(), "small blast");
  Place(file, kBlastSpritesAt, kLargeBlast, kBlastSpritesRead, LargeBlastArt(), "large blast");
  const size_t c = kChopperSpritesAt;
  Place(file, c, kChopperFlying[1], kChopperFlying[0], ChopperArt(false, 1), "chopper flying 1");
  Place(file, c, kChopperFlying[0], kChopperTurning[1], ChopperArt(false, 0), "chopper flying 0");
  Place(file, c, kChopperTurning[1], kChopperTurning[0], ChopperArt(true, 1), "chopper turning 1");
  Place(file, c, kChopperTurning[0], kChopperSpritesRead, ChopperArt(true, 0),
        "chopper turning 0");
  const size_t t = kTransporterSpritesAt;
  Place(file, t, kTransporterDriving, kTransporterWreck[1], TransporterArt(), "transporter");
  Place(file, t, kTransporterWreck[1], kTransporterWreck[0], TransporterWreckArt(1),
        "transporter wreck 1");
  Place(file, t, kTransporterWreck[0], kTransporterSpritesRead, TransporterWreckArt(0),
        "transporter wreck 0");
  return file;
}
