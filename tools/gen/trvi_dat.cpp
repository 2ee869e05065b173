// TRVI.DAT: the two sprite banks, each sprite at the offset the program's
// index tables give it.
#include <cstdio>
#include <string>
#include <vector>

#include "dataset.h"
#include "data/sprite_tables.h"
#include "sprite.h"
#include "sprites_banks.h"

namespace {

// Builds a bank of the given size: each sprite is drawn by art, encoded and handed to PlaceSprite
// with its index entry. Entry 0 is skipped, so N is one more than the number of sprites, and the
// block starts out as zeros.
template <size_t N>
Bytes LayBank(uint32_t bytes, const uint16_t (&index)[N],
              SpriteArt (*art)(int), const char* bank) {
  Bytes block(bytes, 0);
  for (size_t k = 1; k < N; ++k) {
    std::string what = std::string(bank) + " sprite " + std::to_string(k);
    // A slot ends where the next one starts, and the last at the end of the bank, so the index
    // entries must ascend.
    size_t limit = k + 1 < N ? index[k + 1] : bytes;
    Bytes sprite = art(static_cast<int>(k)).encode(what);
    // Art that outgrew its slot needs new tables; say which would do.
    if (sprite.size() > limit - index[k])
      std::fprintf(stderr, "trvgen: tables that fit the art as drawn:\n%s",
                   SuggestSpriteIndexTables().c_str());
    PlaceSprite(block, index[k], limit, sprite, what);
  }
  return block;
}

// The bank runs through the building kinds at stage 0, then again at the next stage: sprite 1 is
// kind 1 at stage 0, and sprite kBuildingStageStep + 1 is kind 1 at stage 1.
SpriteArt Bank1Sprite(int k) {
  return BuildingArt((k - 1) % kBuildingStageStep + 1, (k - 1) / kBuildingStageStep);
}

// Offsets for sprites of the given sizes (index 1..n) that keep every
// entry the program fixes and share the spare room out evenly.
std::vector<uint32_t> Offsets(const std::vector<size_t>& sizes,
                              const std::vector<std::pair<int, uint32_t>>& fixed,
                              uint32_t bank_bytes) {
  int n = static_cast<int>(sizes.size()) - 1;
  std::vector<uint32_t> at(n + 1, 0);
  // Each fixed entry opens a group that reaches up to the next one, so the list must ascend and
  // begin with sprite 1; sprites before the first would keep offset 0.
  for (size_t f = 0; f < fixed.size(); ++f) {
    int first = fixed[f].first;
    int next = f + 1 < fixed.size() ? fixed[f + 1].first : n + 1;
    uint32_t end = f + 1 < fixed.size() ? fixed[f + 1].second : bank_bytes;
    size_t need = 0;
    for (int k = first; k < next; ++k) need += sizes[k];
    // Sprites 4 to 8 of bank 1 have 4659 - 1425 = 3234 bytes; if they need 3000, each slot gets
    // 234 / 5 = 46 more and the 4 left over fall to the last one. A group with nothing to spare is
    // packed tight.
    long spare = static_cast<long>(end) - fixed[f].second - static_cast<long>(need);
    uint32_t pos = fixed[f].second;
    for (int k = first; k < next; ++k) {
      at[k] = pos;
      pos += static_cast<uint32_t>(sizes[k] + (spare > 0 ? spare / (next - first) : 0));
    }
  }
  return at;
}

std::string Table(const char* name, const std::vector<uint32_t>& at) {
  std::string out = std::string("inline constexpr uint16_t ") + name + "[" +
                    std::to_string(at.size()) + "] = {\n    0,";
  for (size_t k = 1; k < at.size(); ++k) {
    out += (k % 10 == 0) ? "\n    " : " ";
    out += std::to_string(at[k]) + (k + 1 < at.size() ? "," : "};\n");
  }
  return out;
}

}  // namespace

std::string SuggestSpriteIndexTables() {
  std::vector<size_t> s1(97, 0), s2(60, 0);
  for (int k = 1; k <= 96; ++k) s1[k] = EncodedSpriteSize(Bank1Sprite(k).indexed());
  for (int k = 1; k <= 59; ++k) s2[k] = EncodedSpriteSize(SceneryArt(k).indexed());
  auto a1 = Offsets(s1, {{1, 0}, {2, 288}, {3, 861}, {4, 1425}, {9, 4659}, {13, 9436},
                         {15, 10258}, {19, 14532}, {96, 62271}},
                    kSpriteBank1Bytes);
  auto a2 = Offsets(s2, {{1, 0}, {2, 55}, {3, 110}, {4, 165}, {59, 31532}},
                    kSpriteBank2Bytes);
  return Table("SpriteIndex1", a1) + Table("SpriteIndex2", a2);
}

ArtSize BuildingSize(int kind) {
  SpriteArt a = BuildingArt(kind, 0);
  return {a.width(), a.height()};
}

ArtSize ScenerySize(int number) {
  SpriteArt a = SceneryArt(number);
  return {a.width(), a.height()};
}

Bytes MakeSpriteBank1() {
  return LayBank(kSpriteBank1Bytes, SpriteIndex1, Bank1Sprite, "bank 1");
}

Bytes MakeSpriteBank2() {
  return LayBank(kSpriteBank2Bytes, SpriteIndex2, SceneryArt, "bank 2");
}

Bytes MakeTrviDat() {
  Bytes file = MakeSpriteBank1();
  Bytes bank2 = MakeSpriteBank2();
  file.insert(file.end(), bank2.begin(), bank2.end());
  return file;
}
