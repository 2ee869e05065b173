// The ground the missiles fly over. Every screen is a row of buildings on
// the near ground with scenery behind them and small things in the gaps in
// front; each mission's place has its own mix (a port town, open desert
// with launchers, an industrial district, a palace compound...). Targets
// stand in the row like any building, and nothing is drawn over them. The
// guns stand among the buildings; later missions bring more of them.
#include "tomahawk_layouts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "missions/tomahawk/tomahawk_data.h"
#include "sprite.h"
#include "sprite_art.h"
#include "sprites_banks.h"

namespace {

using namespace tomahawk;

constexpr int kRowFoot = 196;    // the row of buildings stands on this screen row
constexpr int kBackFoot = 187;   // scenery behind it
constexpr int kFrontFoot = 199;  // small things in front
constexpr int kFarFoot = 189;    // the second row, further off
constexpr int kLastX = 318;

// What a place is built of.
struct Place {
  std::vector<int> row;    // buildings (and large scenery) for the row
  std::vector<int> back;   // tall scenery behind
  std::vector<int> front;  // low scenery for the gaps in front
  int fill;                // percent of the row's width taken by the row
  std::vector<int> far;    // buildings of a second row further off, none
                           // taller than its ground line leaves room for
};

// Bank 1: 2 flat-roofed house, 3 domed house, 4 mosque, 5 water tower,
// 6 oil tank, 7 two-storey house, 8 shops, 10 apartment block, 11 hangar,
// 12 watchtower, 14 hut, 16 warehouse, 17 shrine, 18 villa, 20 refinery,
// 21 fuel depot, 22 tower block, 23 market, 24 aircraft shelter.
// Targets: 9 chemical weapons plant, 13 small headquarters, 15 palace
// headquarters, 19 mobile Scud launcher.
const Place kPortTown = {{2, 3, 7, 8, 2, 23, 16, 3, 4, 7, 6},
                         {105, 106, 109, 127, 128, 130},
                         {142, 143, 111, 150, 154, 157},
                         78,
                         {7, 10, 2, 5, 3, 7, 18}};
const Place kDesert = {{14, 138, 137, 14, 12, 24, 139, 11, 5},
                       {123, 125, 155, 130, 148, 124},
                       {113, 115, 116, 133, 134, 141, 151, 156, 147},
                       55,
                       {}};  // open desert: no second row
const Place kIndustry = {{16, 6, 21, 20, 6, 16, 5, 11, 21},
                         {130, 127, 145, 152, 128},
                         {142, 152, 154, 150, 143, 151},
                         80,
                         {6, 5, 16, 6, 11, 21}};
const Place kPalace = {{18, 17, 4, 18, 10, 3, 12},
                       {105, 110, 108, 106, 129, 158},
                       {122, 122, 149, 111, 112, 141, 150},
                       74,
                       {10, 7, 18, 17, 10}};
const Place kCity = {{10, 22, 7, 10, 8, 22, 2, 4, 23, 18},
                     {105, 128, 127, 130, 109, 146},
                     {150, 132, 128, 111, 143, 141},
                     82,
                     {10, 7, 10, 8, 2, 18}};
const Place kOilField = {{20, 6, 21, 16, 6, 5, 14, 11},
                         {145, 145, 130, 127, 123, 125},
                         {142, 152, 154, 151, 141, 145},
                         72,
                         {6, 5, 16, 6}};

struct Screen {
  std::vector<int> targets;  // 9, 13, 15, 19
  int guns;
};

struct Layout {
  const char* name;
  const Place* places[kScreens];  // screen by screen
  Screen screens[kScreens];
};

// One layout per Tomahawk mission in mission order; the missions fly 4, 6,
// 3, 4, 8, 3, 3 and 3 of their screens, so those hold the targets and the
// rest are the ground beyond, defended all the same.
const Layout kLayouts[kLayoutCount] = {
    {"5 Basra: the port, the town and a headquarters beyond",
     {&kPortTown, &kPortTown, &kCity, &kPortTown, &kIndustry, &kPortTown, &kCity, &kPortTown,
      &kIndustry, &kDesert},
     {{{13}, 1}, {{9}, 2}, {{13}, 2}, {{13, 9}, 2}, {{9}, 2}, {{13}, 2}, {{}, 2}, {{}, 2},
      {{9}, 2}, {{19}, 2}}},
    {"10 South of Al Rutba: launchers in the open desert",
     {&kDesert, &kDesert, &kDesert, &kDesert, &kDesert, &kDesert, &kDesert, &kDesert, &kDesert,
      &kDesert},
     {{{19}, 2}, {{19}, 3}, {{13}, 3}, {{19, 19}, 3}, {{19}, 3}, {{13, 19}, 3}, {{19}, 3},
      {{}, 2}, {{19}, 3}, {{}, 2}}},
    {"15 Badush: the chemical works by the dam",
     {&kIndustry, &kIndustry, &kIndustry, &kIndustry, &kPortTown, &kIndustry, &kDesert,
      &kIndustry, &kIndustry, &kDesert},
     {{{9}, 3}, {{9, 13}, 3}, {{9}, 4}, {{9}, 3}, {{13}, 3}, {{9}, 3}, {{19}, 3}, {{9}, 3},
      {{}, 3}, {{19}, 3}}},
    {"21 Baghdad: the palace compound",
     {&kCity, &kPalace, &kPalace, &kPalace, &kCity, &kPalace, &kCity, &kPalace, &kCity,
      &kCity},
     {{{13}, 3}, {{13}, 4}, {{15}, 4}, {{13, 15}, 4}, {{13}, 4}, {{15}, 4}, {{9}, 4}, {{}, 4},
      {{13}, 4}, {{}, 4}}},
    {"28 Kirkuk: the oil fields, the refineries and the works",
     {&kOilField, &kOilField, &kIndustry, &kOilField, &kIndustry, &kDesert, &kOilField,
      &kIndustry, &kOilField, &kDesert},
     {{{9}, 3}, {{19}, 4}, {{9}, 4}, {{13}, 4}, {{9, 9}, 5}, {{19, 19}, 5}, {{13}, 5},
      {{9, 13}, 5}, {{}, 5}, {{19}, 5}}},
    {"31 Basra: the harbour district",
     {&kPortTown, &kIndustry, &kCity, &kPortTown, &kIndustry, &kPortTown, &kCity, &kPortTown,
      &kIndustry, &kCity},
     {{{13}, 4}, {{9, 13}, 5}, {{13, 9}, 5}, {{9}, 5}, {{13}, 5}, {{}, 5}, {{9}, 5}, {{}, 5},
      {{9}, 5}, {{13}, 5}}},
    {"36 Mansur: the ministries of western Baghdad",
     {&kCity, &kCity, &kPalace, &kCity, &kPalace, &kCity, &kCity, &kPalace, &kCity, &kCity},
     {{{13}, 5}, {{13, 13}, 6}, {{15, 13}, 6}, {{13}, 6}, {{15}, 6}, {{}, 6}, {{13}, 6},
      {{}, 6}, {{13}, 6}, {{}, 6}}},
    {"40 Baghdad: the last defences of the regime",
     {&kCity, &kPalace, &kPalace, &kPalace, &kCity, &kPalace, &kCity, &kPalace, &kCity,
      &kPalace},
     {{{13, 9}, 4}, {{15, 13}, 8}, {{15, 13}, 8}, {{13}, 8}, {{15}, 8}, {{}, 8}, {{13}, 8},
      {{15}, 8}, {{}, 8}, {{15}, 8}}},
};

ArtSize SizeOf(int kind) { return kind > 100 ? ScenerySize(kind - 100) : BuildingSize(kind); }

int TopFor(int kind, int foot) {
  const int y = foot - kStripTop - SizeOf(kind).height + 1;
  return std::max(0, std::min(y, kStripRows - SizeOf(kind).height));
}

struct Entry {
  int kind, x, y;
};

std::vector<Entry> ComposeScreen(const Place& place, const Screen& screen, int first, uint32_t seed,
                                 const std::string& what) {
  ArtRandom rnd(seed);
  const int from = first ? LaunchSiteWidth() + 4 : 2;
  const int room = kLastX - from;

  // The row: targets and guns, then the place's own buildings to fill it.
  std::vector<int> row;
  int width = 0;
  for (int t : screen.targets) width += SizeOf(t).width;
  width += screen.guns * SizeOf(kGunKind).width;
  std::vector<int> fillers;
  int pick = rnd.range(0, static_cast<int>(place.row.size()) - 1);
  for (int tries = 0; tries < 40; ++tries) {
    const int kind = place.row[(pick + tries * 3) % place.row.size()];
    const int w = SizeOf(kind).width;
    const int pieces = static_cast<int>(screen.targets.size() + fillers.size()) + screen.guns + 1;
    if ((width + w) * 100 > room * place.fill || width + w + 3 * (pieces + 1) > room) continue;
    fillers.push_back(kind);
    width += w;
  }
  // Targets spread along the row, guns among the rest.
  const int n = static_cast<int>(fillers.size() + screen.targets.size()) + screen.guns;
  row.assign(n, 0);
  for (size_t i = 0; i < screen.targets.size(); ++i) {
    int at = static_cast<int>((2 * i + 1) * n / (2 * screen.targets.size()));
    while (row[at] != 0) at = (at + 1) % n;
    row[at] = screen.targets[i];
  }
  for (int g = 0; g < screen.guns; ++g) {
    int at = (g * n) / std::max(1, screen.guns) + rnd.range(0, 1);
    at %= n;
    while (row[at] != 0) at = (at + 1) % n;
    row[at] = kGunKind;
  }
  size_t f = 0;
  for (int& r : row)
    if (r == 0) r = fillers[f++];

  // Even gaps with a little play in them.
  const int slack = room - width;
  if (slack < n + 1) GenFail(what + ": the row does not fit");
  std::vector<int> gaps(n + 1, slack / (n + 1));
  for (int i = 0; i < slack % (n + 1); ++i) ++gaps[i];
  for (int i = 0; i + 1 < n + 1; ++i) {
    const int shift = rnd.range(-gaps[i] / 3, gaps[i] / 3);
    if (gaps[i] - shift >= 1 && gaps[i + 1] + shift >= 1) {
      gaps[i] -= shift;
      gaps[i + 1] += shift;
    }
  }

  std::vector<Entry> back, main, front;
  int x = from;
  for (int i = 0; i < n; ++i) {
    x += gaps[i];
    const int kind = row[i];
    main.push_back({kind, x, TopFor(kind, kind == kGunKind ? kRowFoot + 1 : kRowFoot)});
    // Something low in the gap before it when there is room, never in
    // front of a target.
    const int gap = gaps[i];
    const int fk = place.front[rnd.range(0, static_cast<int>(place.front.size()) - 1)];
    const int fw = SizeOf(fk).width;
    if (gap >= fw + 2 && rnd.chance(80)) front.push_back({fk, x - gap + (gap - fw) / 2, TopFor(fk, kFrontFoot)});
    x += SizeOf(kind).width;
  }
  // Scenery behind, spread across the screen.
  const int backs = 3 + rnd.range(0, 2);
  for (int i = 0; i < backs; ++i) {
    const int kind = place.back[rnd.range(0, static_cast<int>(place.back.size()) - 1)];
    const int w = SizeOf(kind).width;
    int bx = from + (room * (2 * i + 1)) / (2 * backs) - w / 2 + rnd.range(-10, 10);
    bx = std::max(from, std::min(bx, kLastX - w));
    back.push_back({kind, bx, TopFor(kind, kBackFoot + rnd.range(-1, 1))});
  }
  // A second row further off, in the spaces above the first row's gaps
  // and low buildings, so that a town reads as streets deep.
  std::vector<Entry> far;
  if (!place.far.empty()) {
    int fx = from + rnd.range(0, 12);
    while (true) {
      const int kind = place.far[rnd.range(0, static_cast<int>(place.far.size()) - 1)];
      const int w = SizeOf(kind).width;
      if (fx + w > kLastX) break;
      far.push_back({kind, fx, TopFor(kind, kFarFoot)});
      fx += w + rnd.range(6, 30);
    }
  }
  std::vector<Entry> all;
  all.insert(all.end(), far.begin(), far.end());
  all.insert(all.end(), back.begin(), back.end());
  all.insert(all.end(), main.begin(), main.end());
  all.insert(all.end(), front.begin(), front.end());
  if (static_cast<int>(all.size()) > kObjects) GenFail(what + ": more than 50 objects");
  return all;
}

}  // namespace

int LaunchSiteWidth() { return 130; }

Bytes TomahawkLayoutBytes(int k) {
  const Layout& layout = kLayouts[k];
  Bytes out(kLayoutBytes, 0);
  for (int s = 0; s < kScreens; ++s) {
    const std::string what = std::string(layout.name) + ", screen " + std::to_string(s + 1);
    const std::vector<Entry> entries =
        ComposeScreen(*layout.places[s], layout.screens[s], s == 0, uint32_t(k * 31 + s * 7 + 3), what);
    for (size_t i = 0; i < entries.size(); ++i) {
      uint8_t* p = out.data() + kScreenBytes * s + kGroundObjectBytes * i;
      const Entry& e = entries[i];
      p[0] = static_cast<uint8_t>(e.kind);
      p[1] = 100;
      p[2] = static_cast<uint8_t>(e.x & 0xFF);
      p[3] = static_cast<uint8_t>((e.x >> 8) & 0xFF);
      p[4] = static_cast<uint8_t>(e.y);
    }
  }
  return out;
}

void WriteTomahawkLayouts(Bytes& file, size_t at) {
  for (int k = 0; k < kLayoutCount; ++k) {
    const Bytes layout = TomahawkLayoutBytes(k);
    std::copy(layout.begin(), layout.end(), file.begin() + at + kLayoutBytes * k);
  }
}
