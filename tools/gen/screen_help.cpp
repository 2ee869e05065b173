// The help tutorial's mission pictures. Each is a moment of its mission
// drawn with the mission's own backdrop and sprites, moved up the screen
// so that the page's lines (rows 160..195) sit on a dark band below it,
// with everything the arrows point at where frontend/help_targets.h puts
// it. The entries are shorter than a backdrop, so the scenery behind the
// things is smoothed, a little at a time, until the picture fits.
#include "screen_help.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backdrops.h"
#include "combat_art.h"
#include "font.h"
#include "help_targets.h"
#include "palette.h"
#include "pcx.h"
#include "sprite.h"
#include "sprites_banks.h"
#include "sprites_trv.h"
#include "data/missions.h"

namespace {

// Pixels the smoothing must leave alone: the things, the band, the bars.
using Keep = std::vector<uint8_t>;

struct Composer {
  Screen s;
  Keep keep = Keep(64000, 0);

  void set(int x, int y, uint8_t c, bool kept = true) {
    if (x < 0 || y < 0 || x >= 320 || y >= 200) return;
    s.pixels[y * 320 + x] = c;
    if (kept) keep[y * 320 + x] = 1;
  }
  void sprite(const Bytes& file, uint32_t at, int x, int y, bool mirrored = false) {
    ParsedSprite p = ParseSprite(file.data() + at, file.size() - at);
    if (!p.ok) GenFail("help picture: no sprite at " + std::to_string(at) + ": " + p.error);
    for (const SpriteRun& r : p.runs)
      for (size_t k = 0; k < r.pixels.size(); ++k) {
        int c = r.dx + int(k);
        set(mirrored ? x + p.width - c : x + c, y + r.dy, r.pixels[k]);
      }
  }
  // A ScreenBlock: width - 1 and height - 1 as words, then the rows.
  void block(const Bytes& file, uint32_t at, int x, int y) {
    int w = file[at] + file[at + 1] * 256 + 1, h = file[at + 2] + file[at + 3] * 256 + 1;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) set(x + i, y + j, file[at + 4 + j * w + i]);
  }
  void image(const IndexedImage& img, int x, int y) {
    for (int j = 0; j < img.height; ++j)
      for (int i = 0; i < img.width; ++i)
        if (img.at(i, j) >= 0) set(x + i, y + j, uint8_t(img.at(i, j)));
  }
  void box(int x1, int y1, int x2, int y2, uint8_t c) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) set(x, y, c);
  }
  // A dotted line, one dot every `every` pixels from (x1, y1), that goes
  // round what is already kept: the things the arrows show stay whole.
  void dots(int x1, int y1, int x2, int y2, int every, uint8_t c) {
    const int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int k = 0; k <= n; k += every) {
      const int x = x1 + (x2 - x1) * k / std::max(n, 1), y = y1 + (y2 - y1) * k / std::max(n, 1);
      if (x >= 0 && y >= 0 && x < 320 && y < 200 && !keep[y * 320 + x]) set(x, y, c);
    }
  }
  // The game's DrawText, unclipped, origin at (x, y).
  int text(const Bytes& font, int x, int y, const std::string& t) {
    for (unsigned char ch : t) {
      uint16_t at = font[ch * 2] | (font[ch * 2 + 1] << 8);
      if (at == 0) {
        x += kFontSpaceAdvance;
        continue;
      }
      sprite(font, at, x, y);
      x += font[at];
    }
    return x;
  }
  // Pixels of a backdrop, unkept: the smoothing may work on them.
  void scenery(const Picture& p, int sx, int sy, int dx, int dy, int w, int h) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        int x = sx + i, y = sy + j;
        if (x < 0 || y < 0 || x >= 320 || y >= 200) continue;
        set(dx + i, dy + j, p.at(x, y), false);
      }
  }
  void palette(const Picture& p) {
    auto bytes = PaletteBytes8(p.palette);
    std::memcpy(s.palette.data(), bytes.data(), 768);
  }
};

// A status bar as the missions draw it: its outline, the first filled
// columns inside in fill, the rest in empty.
void DrawBar(Composer& c, const HelpThing& t, int filled, uint8_t fill, uint8_t empty) {
  for (int x = t.x; x < t.x + t.w; ++x) {
    c.set(x, t.y, t.colour);
    c.set(x, t.y + t.h - 1, t.colour);
  }
  for (int y = t.y; y < t.y + t.h; ++y) {
    c.set(t.x, y, t.colour);
    c.set(t.x + t.w - 1, y, t.colour);
  }
  c.box(t.x + 1, t.y + 1, t.x + filled, t.y + t.h - 2, fill);
  if (filled < t.w - 2) c.box(t.x + filled + 1, t.y + 1, t.x + t.w - 2, t.y + t.h - 2, empty);
}

int TextWidth(const Bytes& font, const std::string& t) {
  int w = 0;
  for (unsigned char ch : t) {
    uint16_t at = font[ch * 2] | (font[ch * 2 + 1] << 8);
    w += at == 0 ? kFontSpaceAdvance : font[at];
  }
  return w;
}

// Joins each unkept pixel to the run on its left when their colours are
// close, closer and closer allowed, until the entry has room: texture
// gives way before anything the arrows point at.
void SmoothToFit(Composer& c, size_t length, const char* what) {
  const size_t room = PcxDataRoom(length);
  for (int tolerance = 0; tolerance <= 64; tolerance += 2) {
    Screen t = c.s;
    for (int y = 0; y < 200; ++y) {
      uint8_t run = t.pixels[y * 320];
      for (int x = 1; x < 320; ++x) {
        uint8_t& v = t.pixels[y * 320 + x];
        if (c.keep[y * 320 + x] || c.keep[y * 320 + x - 1]) {
          run = v;
          continue;
        }
        Rgb a = t.colour(v), b = t.colour(run);
        int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        if (d <= tolerance * 4) v = run;
        else run = v;
      }
    }
    if (PcxDataSize(t.pixels.data()) <= room) {
      c.s = t;
      return;
    }
  }
  GenFail(std::string(what) + ": does not fit its entry even smoothed");
}

// The band the page's lines are written on: the dark of the game's boxes
// under a bevelled edge.
void TextBand(Composer& c, int top, uint8_t fill) {
  c.box(0, top, 319, 199, fill);
  c.box(0, top, 319, top, pal::kBox26);
  c.box(0, top + 1, 319, top + 1, pal::kBox24);
}

const HelpThing* Thing(const char* name) {
  for (const HelpThing& t : kHelpThings)
    if (std::string(t.name) == name) return &t;
  GenFail(std::string("help picture: no thing named ") + name);
}

// Puts a thing of the table where its row says.
void Place(Composer& c, const HelpThing& t, const Bytes* file) {
  switch (t.kind) {
    case HK::Sprite: c.sprite(*file, t.at, t.x, t.y); break;
    case HK::Block: c.block(*file, t.at, t.x, t.y); break;
    case HK::Art: c.image(HelpArt(t.name), t.x, t.y); break;
    default: break;
  }
}

}  // namespace

IndexedImage HelpArt(const std::string& name) {
  // The same launcher the mission shows in its battery.
  if (name == "launcher") return SceneryArt(kPatriotLauncherScenery).indexed();
  return IndexedImage();
}

// The Scud mission at its busiest: a volley falling on the town, a chopper
// and a jet overhead, a Patriot climbing from the battery and another
// bursting by the crosshair, the damage bar at the top left.
Screen DrawHelpScudPicture() {
  constexpr int kRaise = 45;  // the town stands this much higher
  constexpr int kBand = 156;
  Composer c;
  // The sky of Dharan, the mission practice flies.
  const Picture back = MakeBackdrop(MissionTable[3].params[7]);
  c.palette(back);
  c.scenery(back, 0, kRaise, 0, 0, 320, 200 - kRaise);
  const Bytes& banks = Made(MakeTrviDat);
  const Bytes& trv1 = Made(MakeTrv1Dat);
  auto scenery = [&](int n, int x, int foot) {
    c.sprite(banks, help_art::Bank2(n), x, foot - ScenerySize(n).height + 1);
  };
  auto building = [&](int kind, int stage, int x) {
    c.sprite(banks, help_art::Bank1(kind + 24 * stage), x, 152 - BuildingSize(kind).height);
  };
  // Behind the town: palms and a mast.
  scenery(5, 126, 146);
  scenery(30, 212, 145);
  scenery(9, 282, 147);
  // The battery: its radar, sandbags and the launcher on them.
  scenery(46, 18, 151);
  scenery(41, 40, 151);
  // The town between the things the arrows show.
  building(6, 0, 62);
  building(10, 0, 112);
  building(4, 1, 141);
  building(2, 0, 199);
  building(20, 2, 264);
  building(3, 0, 302);
  for (const HelpThing& t : kHelpThings) {
    if (HelpPages[t.page].picture != 10) continue;
    Place(c, t, t.file && std::string(t.file) == "TRVI.DAT" ? &banks : &trv1);
  }
  // A Scud that got through, bursting on the refinery, and the rest of
  // the volley behind the one page 21 shows.
  c.sprite(trv1, help_art::kScudAt + scud::kScudExplosion, 266, 114);
  c.sprite(trv1, help_art::kScudAt + scud::kScudShallow, 268, 8);
  c.sprite(trv1, help_art::kScudAt + scud::kScudDiagonal, 296, 30);
  c.sprite(trv1, help_art::kScudAt + scud::kScudFlat, 178, 44);
  // In front: the near ground's clutter.
  scenery(52, 120, 154);
  scenery(54, 205, 154);
  const HelpThing& cross = *Thing("crosshair");
  const int cx = cross.x + 1, cy = cross.y + 1;
  for (auto [dx, dy] : {std::pair{0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}})
    c.set(cx + dx, cy + dy, pal::kWhite);
  // The way to play: a Patriot flies straight from the launcher to the
  // point clicked, where the crosshair is.
  const HelpThing& launcher = *Thing("launcher");
  c.dots(launcher.x + 19, launcher.y + 2, cx, cy, 4, pal::kFontShadow);
  // The damage bar as the mission draws it after a few hits: 70 %.
  DrawBar(c, *Thing("damage bar"), 36, pal::kYellow, pal::kBox25);
  TextBand(c, kBand, pal::kBox22);
  SmoothToFit(c, kScreenLengths[10], "help picture 10");
  return c.s;
}

// The camp under fire: snipers up in the foxhole, a window and the
// doorway, the sight on its way to them, two men running below, and the
// status line with the weapon and the men across.
Screen DrawHelpCombatPicture() {
  constexpr int kRaise = 20;   // the camp, moved up the screen
  constexpr int kShift = 18;   // ...and right, to bring the foxhole under its arrow
  constexpr int kBand = 136;   // the status line starts here
  constexpr int kHqX = 30, kHqY = -13;  // the headquarters' own move
  Composer c;
  const Picture& back = CombatBackdrop(11);
  c.palette(back);
  // The tents, the tower and the foxhole's ground; the far left is the
  // same ground seen in a mirror.
  c.scenery(back, 0, kRaise, kShift, 0, 164, 200 - kRaise);
  for (int y = 0; y + kRaise < 200; ++y)
    for (int x = 0; x < kShift; ++x) c.set(x, y, back.at(kShift - 1 - x, y + kRaise), false);
  // A little more open ground where the headquarters stood.
  c.scenery(back, 152, kRaise, 164 + kShift, 0, 12, 200 - kRaise);
  // The field under the headquarters' new place.
  c.scenery(back, 164, 103 + kRaise, 164 + kShift, 103, 156, 200 - 103 - kRaise);
  // The headquarters; its door moves along with the arrow, and where it
  // was the wall goes on.
  c.scenery(back, 164, -kHqY, 164 + kHqX, 0, 156, 116 + kHqY);
  const int oldDoorX = 220 + kHqX, oldDoorY = 99 + kHqY;
  for (int j = 0; j < 17; ++j)
    for (int i = 0; i < 15; ++i)
      c.set(oldDoorX + i, oldDoorY + j, c.s.at(oldDoorX - 25 + i, oldDoorY + j), false);
  const Bytes& trv4 = Made(MakeTrv4Dat);
  for (const HelpThing& t : kHelpThings) {
    if (HelpPages[t.page].picture != 12 || t.kind != HK::Block) continue;
    Place(c, t, &trv4);
  }
  // The sandbag wall goes on in front of the moved door's foot.
  const HelpThing& door = *Thing("doorway");
  for (int x = door.x - 6; x <= door.x + door.w + 6; ++x)
    for (int y = 0; y < 3; ++y) {
      const int from = (x - door.x + 6) % 8;
      c.set(x, door.y + door.h + y, c.s.at(196 + from, 93 + y), false);
    }
  // A man who did not make it, then the two running.
  c.sprite(trv4, help_art::FarMan(23), 118, 102);
  for (const HelpThing& t : kHelpThings)
    if (HelpPages[t.page].picture == 12 && t.kind == HK::Sprite && t.page == 6) Place(c, t, &trv4);
  const HelpThing& sight = *Thing("gun sight");
  for (auto [dx, dy] : {std::pair{3, 0}, {0, 2}, {1, 2}, {5, 2}, {6, 2}, {3, 4}})
    c.set(sight.x + dx, sight.y + dy, pal::kWhite);
  // The way to play: the sight moved onto the sniper in the doorway.
  const HelpThing& doorway = *Thing("doorway");
  c.dots(sight.x + 8, sight.y + 2, doorway.x - 2, doorway.y + 5, 3, pal::kRed);
  for (int d = 1; d <= 2; ++d) {
    c.set(doorway.x - 2 - d, doorway.y + 5 - d, pal::kRed);
    c.set(doorway.x - 2 - d, doorway.y + 5 + d, pal::kRed);
  }
  // The status line, the mission's own colour.
  c.box(0, kBand, 319, 199, combat::kStatusColour);
  Place(c, *Thing("weapon"), &trv4);
  const Bytes font = MakeFontBlock();
  const HelpThing& across = *Thing("men across");
  c.text(font, across.x, across.y, "Men Across:");
  c.text(font, across.x + across.w - TextWidth(font, "9"), across.y, "9");
  SmoothToFit(c, kScreenLengths[12], "help picture 12");
  return c.s;
}

// A later screen of a Tomahawk's flight over a town: the missile level
// over the rooftops with the guns' shells rising round it, the blast of
// one that flew past its last screen, the hits bar red while targets stand.
Screen DrawHelpTomahawkPicture() {
  constexpr int kRaise = 42;
  constexpr int kBand = 158;
  const int backdrop = MissionTable[5].params[7];
  const uint8_t flak = backdrop == 2 || backdrop == 5 || backdrop == 6 ? pal::kFlakDark : pal::kWhite;
  Composer c;
  const Picture back = MakeBackdrop(backdrop);
  c.palette(back);
  c.scenery(back, 0, kRaise, 0, 0, 320, 200 - kRaise);
  const Bytes& banks = Made(MakeTrviDat);
  const Bytes& trv2 = Made(MakeTrv2Dat);
  auto scenery = [&](int n, int x, int foot) {
    c.sprite(banks, help_art::Bank2(n), x, foot - ScenerySize(n).height + 1);
  };
  auto building = [&](int kind, int x, int foot) {
    c.sprite(banks, help_art::Bank1(kind), x, foot - BuildingSize(kind).height + 1);
  };
  scenery(6, 92, 150);
  scenery(10, 186, 149);
  scenery(30, 316 - 11, 150);
  building(kGunKind, 16, 156);
  building(kGunKind, 196, 156);
  building(kGunKind, 298, 156);
  building(14, 149, 156);
  building(7, 272, 156);
  for (const HelpTargetPlace& t : kHelpTomahawkTargets) c.sprite(banks, help_art::Bank1(t.kind), t.x, t.y);
  scenery(42, 0, 157);
  scenery(50, 190, 157);
  for (const HelpThing& t : kHelpThings) {
    if (HelpPages[t.page].picture != 11) continue;
    if (t.kind == HK::Sprite) Place(c, t, t.file && std::string(t.file) == "TRVI.DAT" ? &banks : &trv2);
    if (t.kind == HK::Box && t.w == 1) c.set(t.x, t.y, flak);
  }
  // The rest of the barrage, clear of the arrows' lines.
  for (auto [x, y] : {std::pair{25, 96}, {60, 38}, {41, 74}, {152, 88}, {205, 104}, {214, 30}, {247, 58},
                      {236, 92}, {300, 118}, {131, 22}, {86, 104}, {168, 62}, {270, 20}})
    c.set(x, y, flak);
  // The way to play: a button pressed over the plant page 30 points at,
  // and an earlier missile's locked dive onto it, three rows down for each
  // column on, the missile a moment before it strikes.
  const HelpThing& plant = *Thing("chemical weapons plant");
  const int noseX = plant.x + 18, noseY = plant.y - 4;
  c.sprite(trv2, help_art::Tomahawk(tomahawk::kImageDiving), noseX - 9, noseY - 4);
  c.dots(noseX - 9 - 12, noseY - 4 - 36, noseX - 10, noseY - 5, 3, kHelpDiveColour);
  // The hits bar after a few hits, red: this screen holds targets.
  DrawBar(c, *Thing("hits bar"), 34, pal::kRed, pal::kBox23);
  TextBand(c, kBand, pal::kBox22);
  SmoothToFit(c, kScreenLengths[11], "help picture 11");
  return c.s;
}

// A tank duel: the tank on a rise at the left, the truck and a troop
// transporter on the right, a chopper that has turned and let its missile
// go, shells on their way both ways, and the two bars, moved clear of the
// arrows that point at them.
// The dots of the pictured tank's shell arc, one a flight step, as the
// mission moves a shell: up by lift, less each step, then down.
std::vector<std::pair<int, int>> HelpTankArc() {
  const HelpThing& tank = *Thing("tank");
  int x = tank.x + tank::kTankMuzzleX, y = tank::kShellLaunchY - kHelpTankRaise;
  std::vector<std::pair<int, int>> dots;
  for (int age = 1; age <= kHelpTankArcSteps; ++age) {
    x += tank::kPlayerShellSpeed;
    y = y - tank::kPlayerShellLift + std::abs(age - tank::kPlayerShellLift);
    dots.push_back({x, y});
  }
  return dots;
}

Screen DrawHelpTankPicture() {
  constexpr int kRaise = kHelpTankRaise;  // the ground strip stands this much higher
  constexpr int kBand = 156;
  // The clear day over the dunes of Al Jawf (mission 7): the bars stand in
  // open sky.
  const int backdrop = MissionTable[7].params[7];
  Composer c;
  const Picture back = MakeBackdrop(backdrop);
  c.palette(back);
  c.scenery(back, 0, kRaise, 0, 0, 320, 200 - kRaise);
  const Bytes& banks = Made(MakeTrviDat);
  const Bytes& trv3 = Made(MakeTrv3Dat);
  c.sprite(banks, help_art::Bank2(23), 43, 155 - ScenerySize(23).height + 1);
  for (const HelpThing& t : kHelpThings) {
    if (HelpPages[t.page].picture != 9) continue;
    switch (t.kind) {
      case HK::Sprite: Place(c, t, &trv3); break;
      case HK::Shell:
        c.set(t.x, t.y, t.colour);
        c.set(t.x + 1, t.y, uint8_t(t.colour + 2));
        break;
      case HK::Bomb:
        for (int j = 0; j < 2; ++j)
          for (int i = 0; i < 4; ++i) c.set(t.x + i, t.y + j, kHelpBombColours[i]);
        break;
      default: break;
    }
  }
  // The tank's reach: a shell's arc in dots and where it comes down.
  for (auto [x, y] : HelpTankArc()) c.set(x, y, pal::kPlayerShellHead);
  const auto landing = HelpTankArc().back();
  for (auto [dx, dy] : {std::pair{-2, 0}, {2, 0}, {-1, -1}, {1, -1}, {0, -2}})
    c.set(landing.first + dx, landing.second + dy, pal::kPlayerShellTail);
  // Over the tank, white on the sky: it drives side to side.
  constexpr int kWayY = 114, kWayLeft = 48, kWayRight = 86;
  for (int x = kWayLeft; x <= kWayRight; ++x) c.set(x, kWayY, pal::kWhite);
  for (int d = 1; d <= 2; ++d)
    for (int side : {-1, 1}) {
      c.set(kWayLeft + d, kWayY + side * d, pal::kWhite);
      c.set(kWayRight - d, kWayY + side * d, pal::kWhite);
    }
  // More shells: the tank's answering the truck's, one of each side's.
  c.set(160, 96, pal::kPlayerShellHead);
  c.set(161, 96, pal::kPlayerShellTail);
  c.set(178, 108, pal::kTruckShellHead);
  c.set(179, 108, pal::kTruckShellTail);
  // The bars as the mission draws them, the tank whole, the truck hit.

  DrawBar(c, *Thing("green bar"), 80, pal::kGreen, pal::kBox23);
  DrawBar(c, *Thing("red bar"), 48, pal::kRed, pal::kBox23);
  TextBand(c, kBand, pal::kBox22);
  SmoothToFit(c, kScreenLengths[9], "help picture 9");
  return c.s;
}
