#include "tank_art.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <vector>

#include "missions/tank/tank_data.h"
#include "sprites_trv.h"

namespace {

// ---- Helpers shared by both vehicles ----------------------------------------

// Repaints every pixel through `map` (pixels whose ink is not in it stay).
void Remap(SpriteArt& a, const std::map<int, int>& map, int x0 = 0, int y0 = 0,
           int x1 = 9999, int y1 = 9999) {
  for (int y = std::max(0, y0); y <= std::min(a.height() - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(a.width() - 1, x1); ++x) {
      if (!a.opaque(x, y)) continue;
      auto it = map.find(a.at(x, y));
      if (it != map.end()) a.px(x, y, static_cast<Ink>(it->second));
    }
}

// Soot in a ragged blot: the pixels inside an ellipse darken, those near its
// rim only now and then, so the edge never looks drawn with a compass.
void Soot(SpriteArt& a, const std::map<int, int>& darker, double cx, double cy,
          double rx, double ry, ArtRandom& rnd) {
  for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
    for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
      if (!a.opaque(x, y)) continue;
      double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
      double d = nx * nx + ny * ny;
      if (d > 1.0 || (d > 0.55 && !rnd.chance(55))) continue;
      auto it = darker.find(a.at(x, y));
      if (it != darker.end()) a.px(x, y, static_cast<Ink>(it->second));
    }
}

// Fire standing on (x, base), about `h` high and `w` wide, leaning by
// `lean` pixels at the top: a few ragged tongues of different heights,
// white-hot at the root, yellow and orange above, dark red at the edges.
void Flame(SpriteArt& a, int x, int base, int h, int w, double lean, Ink dark, Ink mid,
           Ink light, Ink core) {
  ArtRandom rnd(static_cast<uint32_t>(x * 131 + base * 17 + h * 7 + w) +
                static_cast<uint32_t>(lean * 10 + 100));
  const int tongues = std::max(1, (w + 1) / 3);
  std::vector<double> heat((w + 8) * (h + 2), 0.0);
  const int left = x - w / 2 - 4, top = base - h - 1;
  auto cell = [&](int px, int py) -> double& { return heat[(py - top) * (w + 8) + (px - left)]; };
  for (int i = 0; i < tongues; ++i) {
    const double off = tongues == 1 ? 0.0 : (i - (tongues - 1) / 2.0) * (w / static_cast<double>(tongues));
    const double th = h * (i == tongues / 2 ? 1.0 : 0.5 + rnd.range(0, 35) / 100.0);
    const double tl = lean * (0.6 + rnd.range(0, 60) / 100.0);
    const double half0 = std::max(1.0, w / (2.0 * tongues) + 0.9);
    for (int j = 0; j < static_cast<int>(th); ++j) {
      const double t = j / th;
      const double half = half0 * (1.0 - std::pow(t, 1.6)) + 0.35;
      const double cx = x + off + tl * t * t + (j % 3 == 1 ? 0.4 : 0.0);
      for (int px = static_cast<int>(std::floor(cx - half)); px <= static_cast<int>(std::ceil(cx + half)); ++px) {
        const double d = std::fabs(px + 0.5 - cx) / half;
        if (d > 1.0 || px < left || px >= left + w + 8) continue;
        const double v = (1.0 - d * 0.85) * (1.0 - t * 0.9);
        double& c = cell(px, base - j);
        c = std::max(c, v);
      }
    }
  }
  for (int py = top; py <= base; ++py)
    for (int px = left; px < left + w + 8; ++px) {
      const double v = cell(px, py);
      if (v <= 0.0) continue;
      a.px(px, py, v > 0.62 ? core : v > 0.42 ? light : v > 0.22 ? mid : dark);
    }
}

// A bank of smoke over a fire, from column x0 to x1, its billows resting on
// row `base`: dark at the heart, lit where the billows bulge upwards.
void SmokeCloud(SpriteArt& a, double x0, double x1, double base, double r0, double r1,
                Ink dark, Ink mid, Ink lit, uint32_t seed) {
  ArtRandom rnd(seed);
  const int billows = std::max(2, static_cast<int>((x1 - x0) / 3.5));
  for (int i = 0; i < billows; ++i) {
    const double t = i / static_cast<double>(billows - 1);
    const double r = r0 + (r1 - r0) * t + rnd.range(-4, 4) / 10.0;
    const double cx = x0 + (x1 - x0) * t + rnd.range(-6, 6) / 10.0;
    const double cy = base - r * 0.7 + rnd.range(-8, 8) / 10.0;
    a.ellipse(cx, cy, r * 1.1, r, mid);
    a.ellipse(cx + r * 0.25, cy + r * 0.3, r * 0.75, r * 0.65, dark);
  }
  // The light falls from above: the top pixel of every column of smoke,
  // and now and then the one below it.
  const int from = static_cast<int>(x0 - r1 * 1.2), to = static_cast<int>(x1 + r1 * 1.2);
  for (int x = std::max(0, from); x <= std::min(a.width() - 1, to); ++x)
    for (int y = 1; y <= static_cast<int>(base) + 1; ++y) {
      const Ink c = a.at(x, y);
      if (c != dark && c != mid) continue;
      if (!a.opaque(x, y - 1)) {
        a.px(x, y, lit);
        if (rnd.chance(40) && a.at(x, y + 1) == mid) a.px(x, y + 1, lit);
      }
      break;
    }
}

// ---- The player's tank: desert tan, facing right -----------------------------
// Drawn at y 167: row 0 is never shown, the tracks stand on row 25 (the
// ground line). Shells leave the muzzle at column 42, row 9; the gun is
// laid high because the battle is fought in lobs.

namespace tk {
constexpr Ink K = EntryInk(36);     // outline
constexpr Ink N = EntryInk(18);     // near-black: marking, bore, holes
constexpr Ink D = EntryInk(16);     // deepest brown shade
constexpr Ink T1 = EntryInk(7), T2 = EntryInk(8), T3 = EntryInk(9), T4 = EntryInk(10),
              T5 = EntryInk(11);    // desert tan, dark to light
constexpr Ink R0 = EntryInk(12), R1 = EntryInk(13), R2 = EntryInk(14);  // track
constexpr Ink G0 = EntryInk(17), G1 = EntryInk(19), G2 = EntryInk(20), G3 = EntryInk(21);
constexpr Ink Glass = EntryInk(33);
constexpr Ink Smoke0 = EntryInk(13), Smoke1 = EntryInk(17);
constexpr Ink F0 = EntryInk(29), F1 = EntryInk(30), F2 = EntryInk(31), F3 = EntryInk(15);

// Two steps into shadow, for soot.
const std::map<int, int> kSooted = {
    {T5, T3}, {T4, T2}, {T3, T1}, {T2, D}, {T1, D}, {D, N},
    {G3, G1}, {G2, G0}, {G1, R2}, {G0, R1}};
// Burnt right through, for the wreck.
const std::map<int, int> kCharred = {
    {T5, T1}, {T4, D}, {T3, D}, {T2, N}, {T1, N}, {D, N},
    {G3, G0}, {G2, R2}, {G1, R1}, {G0, R0}, {R2, R1}, {Glass, N}};

constexpr int kWheels[] = {8, 13, 18, 23, 28, 33};

// Road wheels, sprocket, idler and the track, rows 21..25; the links and
// the wheels' spokes move on with the phase.
void RunningGear(SpriteArt& a, int phase, bool broken = false) {
  a.hline(4, 40, 21, R0);
  a.hline(4, 41, 22, R0);
  a.hline(4, 41, 23, R0);
  a.hline(5, 40, 24, R1);
  for (int cx : kWheels) {
    a.px(cx, 22, G0);
    a.px(cx - 1, 23, G0);
    a.px(cx, 23, G2);
    a.px(cx + 1, 23, G0);
    a.px(cx - 1, 24, G0);
    a.px(cx, 24, G1);
    a.px(cx + 1, 24, G0);
    // The hub's light spoke turns with the wheel.
    a.px(phase ? cx + 1 : cx - 1, phase ? 23 : 24, G3);
  }
  // Sprocket at the rear, idler at the front, the track wrapped round them.
  a.px(3, 22, K);
  a.px(3, 23, K);
  a.px(4, 24, K);
  a.px(4, 22, G0);
  a.px(5, 22, phase ? G2 : G1);
  a.px(41, 21, K);
  a.px(42, 22, K);
  a.px(42, 23, K);
  a.px(41, 24, K);
  a.px(39, 22, G0);
  a.px(40, 22, phase ? G1 : G2);
  for (int x = 5; x <= 40; ++x) a.px(x, 25, (x + phase) % 3 == 0 ? R2 : K);
  if (broken) {
    // The track is thrown: its lower run hangs loose at the front.
    for (int x = 30; x <= 42; ++x) a.px(x, 25, kNone);
    a.px(41, 24, kNone);
    a.hline(31, 36, 25, R1);
    a.px(33, 25, R2);
  }
}

SpriteArt Hull(int phase) {
  SpriteArt a(43, 26);
  // Antenna on the turret bustle; it whips back and forth as the tank rolls.
  if (phase == 0) {
    a.vline(10, 9, 13, G0);
  } else {
    a.vline(10, 11, 13, G0);
    a.vline(9, 9, 10, G0);
  }
  // Commander's cupola with its machine gun, and the gunner's sight.
  a.hline(15, 18, 12, K);
  a.px(14, 13, K);
  a.px(15, 13, T5);
  a.hline(16, 17, 13, T4);
  a.px(18, 13, T3);
  a.px(19, 13, K);
  a.hline(20, 22, 13, N);
  a.px(24, 13, K);
  a.px(25, 13, Glass);
  a.px(26, 13, K);
  // Turret: flat roof lit from above, sloped face, bustle with stowage.
  a.hline(10, 28, 14, K);
  a.px(9, 15, K);
  a.hline(10, 27, 15, T5);
  a.px(28, 15, T4);
  a.px(13, 15, T4);
  a.px(16, 15, T4);
  a.hline(8, 10, 16, K);
  a.hline(11, 29, 16, T2);
  a.px(30, 16, K);
  // The gun, laid up: lit above, shaded below, the bore at the tip.
  a.px(29, 15, T3);
  a.px(30, 15, T2);
  a.px(29, 14, K);
  a.px(30, 14, K);
  struct Step {
    int y, x1, x2;
  };
  for (Step s : {Step{9, 40, 42}, Step{10, 37, 39}, Step{11, 35, 36}, Step{12, 33, 34},
                 Step{13, 31, 32}}) {
    a.hline(s.x1, s.x2, s.y, T4);
    a.hline(s.x1, s.x2, s.y + 1, T1);
  }
  a.px(31, 15, K);
  a.px(36, 10, K);  // bore evacuator
  a.px(42, 9, T2);
  a.px(42, 10, N);
  // Hull: deck line, glacis, side skirts with their seams, and the
  // inverted-V recognition mark.
  a.hline(5, 36, 17, K);
  a.px(4, 18, K);
  a.hline(5, 35, 18, T4);
  a.hline(36, 37, 18, T3);
  a.px(38, 18, K);
  a.px(6, 18, T2);
  a.px(8, 18, T2);
  for (int y = 19; y <= 20; ++y) {
    a.px(4, y, K);
    a.hline(5, 37 + y - 18, y, y == 20 ? T2 : T3);
    a.px(38 + y - 18, y, K);
  }
  for (int x : {14, 25, 34}) a.px(x, 19, T2);
  a.px(20, 18, N);
  a.px(19, 19, N);
  a.px(21, 19, N);
  a.px(18, 20, N);
  a.px(22, 20, N);
  RunningGear(a, phase);
  // The turbine's exhaust shimmers behind the hull.
  if (phase == 0) {
    a.px(3, 19, G1);
    a.px(3, 18, G2);
  } else {
    a.px(3, 20, G2);
  }
  return a;
}

// Where the shells went through: a hole glowing red inside, with a bright
// torn rim.
void Hole(SpriteArt& a, int x, int y, bool big) {
  a.px(x, y, F1);
  if (big) {
    a.px(x + 1, y, F0);
    a.px(x, y + 1, N);
    a.px(x + 1, y + 1, N);
  }
  a.px(x - 1, y, T5);
  a.px(x, y - 1, T5);
}

SpriteArt Scorched(int phase) {
  SpriteArt a = Hull(phase);
  ArtRandom rnd(301);
  // Black scorch where the shells burst, darkest at the heart of each.
  struct Blot {
    double x, y, rx, ry;
  };
  for (Blot b : {Blot{21, 15.5, 6.0, 2.0}, Blot{31, 19, 5.0, 2.2}, Blot{9, 19.5, 4.5, 2.0},
                 Blot{37, 11, 2.5, 1.6}, Blot{16, 19, 3.0, 1.5}}) {
    Soot(a, kSooted, b.x, b.y, b.rx, b.ry, rnd);
    Soot(a, kSooted, b.x, b.y, b.rx * 0.55, b.ry * 0.6, rnd);
  }
  // The antenna is bent over by a near miss.
  for (int y = 8; y <= 12; ++y) {
    a.px(9, y, kNone);
    a.px(10, y, kNone);
  }
  a.vline(10, 11, 13, G0);
  a.px(9, 10, G0);
  a.px(8, 10, G0);
  return a;
}

SpriteArt Holed(int phase) {
  SpriteArt a = Scorched(phase);
  // The antenna is shot away to a stub.
  for (int y = 4; y <= 11; ++y)
    for (int x = 8; x <= 10; ++x) a.px(x, y, kNone);
  a.px(10, 12, T1);
  Hole(a, 21, 16, true);
  Hole(a, 12, 19, false);
  Hole(a, 36, 20, true);
  // A skirt plate torn off: the wheels and the upper track show through.
  for (int x = 26; x <= 31; ++x) {
    a.px(x, 19, x == 26 || x == 31 ? K : R0);
    a.px(x, 20, R0);
  }
  a.px(27, 20, G0);
  a.px(28, 20, G1);
  a.px(30, 20, G2);
  a.px(26, 20, N);
  return a;
}

SpriteArt Burning(int phase) {
  SpriteArt a = Holed(phase);
  // The cupola is blown open; the fire comes up through the hatch and the
  // engine deck, and licks higher on one phase than the other.
  for (int x = 9; x <= 26; ++x)
    for (int y = 8; y <= 13; ++y) a.px(x, y, kNone);
  if (phase == 0) {
    Flame(a, 17, 14, 5, 5, -1.5, F0, F1, F2, F3);
    Flame(a, 7, 17, 4, 4, -1.0, F0, F1, F2, F3);
  } else {
    Flame(a, 18, 14, 4, 5, 1.0, F0, F1, F2, F3);
    Flame(a, 6, 17, 5, 4, -2.0, F0, F1, F2, F3);
  }
  return a;
}

SpriteArt Wreck(int phase) {
  const SpriteArt tank = Hull(phase);
  SpriteArt a(56, 26);
  // The hull as it was, burnt through; the skirts blown off amidships and
  // the track thrown.
  for (int y = 17; y <= 25; ++y)
    for (int x = 0; x < tank.width(); ++x)
      if (tank.opaque(x, y)) a.px(x, y, tank.at(x, y));
  for (int x = 3; x <= 36; ++x) a.px(x, 21, R0);
  RunningGear(a, phase, true);
  for (int x = 22; x <= 32; ++x) {
    a.px(x, 19, x == 22 ? K : R0);
    a.px(x, 20, R0);
  }
  for (int x : {23, 28}) {
    a.px(x, 20, G0);
    a.px(x + 1, 19, G0);
  }
  Remap(a, kCharred);
  // The turret lifted off its ring and dropped back askew, nose down, the
  // gun hanging onto the glacis.
  for (int y = 12; y <= 16; ++y)
    for (int x = 8; x <= 30; ++x) {
      if (!tank.opaque(x, y)) continue;
      const int ty = y - 2 + static_cast<int>(std::lround((x - 14) / 9.0));
      a.px(x - 3, ty, tank.at(x, y));
    }
  Remap(a, {{T5, T2}, {T4, T1}, {T3, D}, {T2, D}, {Glass, N}}, 0, 8, 30, 16);
  ArtRandom rnd(77);
  for (int i = 0; i < 12; ++i) {
    const int x = rnd.range(5, 36), y = rnd.range(17, 20);
    if (a.opaque(x, y) && a.at(x, y) != K) a.px(x, y, i % 3 ? N : F0);
  }
  // A bank of black smoke hangs over it, rolling back as the wreck drives
  // on; the fire pours out of the open ring and the engine deck in front.
  SmokeCloud(a, 16 + phase, 44 + phase * 2, 11.0, 2.4, 3.2, R0, Smoke0, Smoke1, 40 + phase);
  if (phase == 0) {
    Flame(a, 26, 17, 11, 8, -2.5, F0, F1, F2, F3);
    Flame(a, 8, 16, 6, 5, -1.0, F0, F1, F2, F3);
    Flame(a, 15, 11, 5, 4, 1.5, F0, F1, F2, F3);
  } else {
    Flame(a, 27, 17, 10, 9, 2.0, F0, F1, F2, F3);
    Flame(a, 7, 16, 7, 4, 1.0, F0, F1, F2, F3);
    Flame(a, 16, 11, 4, 5, -1.5, F0, F1, F2, F3);
  }
  // Where the flames rise into the smoke they light it from below.
  for (int x = 0; x < a.width(); ++x)
    for (int y = 5; y < 12; ++y)
      if ((a.at(x, y) == Smoke0 || a.at(x, y) == Smoke1) &&
          (a.at(x, y + 1) == F1 || a.at(x, y + 1) == F0 || a.at(x, y + 1) == F2))
        a.px(x, y, F0);
  // The gun droops from the turret onto the glacis, black against the fire.
  a.line(25, 13.5, 38, 19.5, 1.7, N);
  a.line(25, 13.0, 38, 19.0, 0.7, T1);
  a.px(39, 20, N);
  return a;
}

}  // namespace tk

// ---- The enemy's armoured truck: olive drab, facing left --------------------
// Drawn at y 170: the tyres stand on row 22 (the ground line). It fires
// its rockets from the launcher rails over its bed.

namespace tr {
constexpr Ink K = EntryInk(240);
constexpr Ink O1 = EntryInk(241), O2 = EntryInk(242), O3 = EntryInk(243), O4 = EntryInk(244),
              O5 = EntryInk(245);  // olive drab, dark to light
constexpr Ink R1 = EntryInk(246), R2 = EntryInk(247), R3 = EntryInk(248);  // rust, mud
constexpr Ink S1 = EntryInk(249), S2 = EntryInk(250);                      // tyres, steel
constexpr Ink F1 = EntryInk(251), F2 = EntryInk(252), F3 = EntryInk(253);
constexpr Ink P = EntryInk(254), W = EntryInk(255);

const std::map<int, int> kSooted = {{O5, O3}, {O4, O2}, {O3, O1}, {O2, K}, {O1, K},
                                    {R3, R1}, {R2, R1}, {S2, S1}, {P, S2}};
const std::map<int, int> kCharred = {{O5, R1}, {O4, O1}, {O3, K}, {O2, K}, {O1, K},
                                     {R3, R1}, {R2, K}, {S2, S1}, {P, S1}, {W, S2}};

constexpr int kAxles[] = {7, 25, 33};
constexpr int kRear = 38;  // last column of the bed

// A tyre 9 pixels across on the ground line (squashed when burst); the
// tread and the hub's light turn with the phase.
void Wheel(SpriteArt& a, int cx, int phase, bool flat = false) {
  static const char* const kRound[] = {"..kkkkk..", ".ktttttk.", "kttmmmttk", "ktmhhhmtk",
                                       "ktmhchmtk", "ktmhhhmtk", "kttmmmttk", ".ktttttk.",
                                       "..kkkkk.."};
  static const char* const kFlat[] = {"..kkkkk..", ".kttmttk.", "kttmhmttk", "ktmhchmtk",
                                      "kttmhmttk", "ktttttttk", ".kkkkkkk."};
  const char* const* rows = flat ? kFlat : kRound;
  const int n = flat ? 7 : 9;
  const int top = 23 - n;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < 9; ++i) {
      const char c = rows[j][i];
      const int x = cx - 4 + i, y = top + j;
      if (c == 'k') a.px(x, y, K);
      if (c == 't') a.px(x, y, S1);
      if (c == 'm') a.px(x, y, S1);
      if (c == 'h') a.px(x, y, S2);
      if (c == 'c') a.px(x, y, K);
    }
  // Tread grooves and the hub's glint move round a quarter turn.
  const int hy = top + (flat ? 3 : 4);
  if (phase == 0) {
    a.px(cx - 1, hy - 1, P);
    a.px(cx - 3, hy - 2, K);
    a.px(cx + 3, hy + 2, K);
  } else {
    a.px(cx + 1, hy - 1, P);
    a.px(cx + 3, hy - 2, K);
    a.px(cx - 3, hy + 2, K);
  }
}

SpriteArt Body(int phase) {
  SpriteArt a(kRear + 2, 23);
  // Rocket rails over the bed, raised towards the enemy on their cradle;
  // the tube mouths show dark at the front.
  a.poly({{12, 5.5}, {kRear - 3.0, 8.5}, {kRear - 3.0, 10.6}, {12, 7.8}}, O3);
  a.line(12, 5.7, kRear - 3.0, 8.7, 0.8, O5);
  a.line(13, 7.6, kRear - 4.0, 10.4, 0.8, O1);
  a.vline(12, 5, 7, K);
  a.px(13, 6, S1);
  a.px(13, 7, S1);
  a.rect(24, 9, 4, 2, O1);
  // Armoured cab: sloped nose plate, a slit in the armoured screen, door,
  // a lamp in its guard.
  a.poly({{1, 17}, {1, 12.5}, {3.5, 7}, {11, 7}, {11, 17}}, O3);
  a.hline(4, 10, 7, O5);
  a.line(1.5, 12.5, 4, 7.6, 0.9, O4);
  a.hline(3, 9, 9, K);
  a.px(4, 9, P);
  a.vline(10, 10, 15, O1);
  a.hline(6, 10, 12, O2);
  a.rect(1, 13, 2, 2, P);
  // The armoured bed: panels, rivets, a jerrycan rack at the back.
  a.rect(12, 11, kRear - 11, 6, O2);
  a.hline(12, kRear, 11, O4);
  a.hline(12, kRear, 13, O3);
  for (int x : {18, 24, 30}) a.vline(x, 12, 16, O1);
  for (int x = 16; x <= kRear - 2; x += 4) a.px(x, 12, O5);
  a.rect(kRear - 4, 13, 3, 3, R2);
  a.px(kRear - 4, 13, R3);
  // Chassis, bumper, mud on the sills, mudguards over the tyres.
  a.hline(0, kRear + 1, 17, O1);
  for (int x = 0; x <= kRear; x += 3) a.px(x, 17, R2);
  for (int cx : kAxles) {
    a.hline(cx - 5, cx + 5, 16, O4);
    a.px(cx - 5, 17, O3);
    a.px(cx + 5, 17, O3);
  }
  a.outline(K);
  for (int cx : kAxles) Wheel(a, cx, phase);
  return a;
}

void Hole(SpriteArt& a, int x, int y) {
  a.px(x, y, F2);
  a.px(x + 1, y, F1);
  a.px(x, y - 1, P);
  a.px(x + 1, y + 1, K);
}

SpriteArt Scorched(int phase) {
  SpriteArt a = Body(phase);
  ArtRandom rnd(517);
  struct Blot {
    double x, y, rx, ry;
  };
  for (Blot b : {Blot{7, 10.5, 4.5, 3.2}, Blot{22, 13.5, 5.5, 2.5}, Blot{33, 8.5, 4.0, 2.0},
                 Blot{33, 14, 3.0, 2.0}}) {
    Soot(a, kSooted, b.x, b.y, b.rx, b.ry, rnd);
    Soot(a, kSooted, b.x, b.y, b.rx * 0.55, b.ry * 0.6, rnd);
  }
  a.hline(17, 19, 14, O1);
  return a;
}

SpriteArt Holed(int phase) {
  SpriteArt a = Scorched(phase);
  Hole(a, 6, 11);
  Hole(a, 23, 14);
  Hole(a, 33, 13);
  // The rails are bent at the back and the lamp is shot out.
  a.px(kRear - 3, 7, kNone);
  a.px(kRear - 3, 8, kNone);
  a.rect(1, 13, 2, 2, K);
  // The back corner shot off.
  a.vline(kRear + 1, 11, 15, kNone);
  a.vline(kRear, 11, 13, kNone);
  a.vline(kRear - 1, 11, 12, kNone);
  a.px(kRear - 2, 11, kNone);
  a.px(kRear, 14, K);
  a.px(kRear - 1, 13, K);
  a.px(kRear - 2, 12, K);
  // A bed panel torn open, glowing inside.
  for (int y = 12; y <= 15; ++y)
    for (int x = 15; x <= 18; ++x) a.px(x, y, K);
  a.px(15, 12, P);
  a.px(18, 13, S2);
  a.px(16, 14, F1);
  a.px(17, 15, F1);
  return a;
}

SpriteArt Burning(int phase) {
  SpriteArt a = Holed(phase);
  // The rails' rear end has burnt off its cradle; fire out of the cab's
  // roof hatch and through the torn bed.
  for (int x = 27; x <= kRear; ++x)
    for (int y = 5; y <= 10; ++y) a.px(x, y, kNone);
  a.px(26, 10, K);
  if (phase == 0) {
    Flame(a, 7, 6, 5, 4, -1.0, F1, F2, F3, W);
    Flame(a, 17, 12, 6, 4, 1.5, F1, F2, F3, W);
  } else {
    Flame(a, 7, 6, 4, 5, 1.0, F1, F2, F3, W);
    Flame(a, 17, 12, 9, 4, -1.5, F1, F2, F3, W);
  }
  return a;
}

SpriteArt Wreck(int phase) {
  const SpriteArt truck = Body(phase);
  SpriteArt a(58, 23);
  for (int y = 11; y < truck.height(); ++y)
    for (int x = 0; x < truck.width(); ++x)
      if (truck.opaque(x, y)) a.px(x, y, truck.at(x, y));
  // The cab's roof caved in, the screen blown out; the rails fallen across
  // the bed.
  a.poly({{1, 12}, {3.5, 9}, {10, 10}, {11, 12}}, O3);
  a.hline(2, 11, 12, O3);
  a.hline(4, 9, 9, K);
  a.line(13, 10.6, 38, 7.0, 1.4, O2);
  a.line(13, 11.2, 38, 7.6, 0.7, O1);
  a.outline(K);
  // Burnt paint: blistered black and rust, no olive left.
  ArtRandom rnd(909);
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Ink c = a.at(x, y);
      if (c == O5 || c == O4 || c == O3 || c == O2)
        a.px(x, y, rnd.chance(35) ? R1 : rnd.chance(40) ? R2 : K);
      else if (c == O1 || c == R3 || c == R2 || c == P)
        a.px(x, y, rnd.chance(50) ? K : R1);
    }
  for (int x : {16, 26}) a.rect(x, 13, 3, 3, F1);  // the bed burning inside
  for (int cx : kAxles) Wheel(a, cx, phase, cx != kAxles[1]);
  Remap(a, {{S2, S1}, {P, S2}});
  // Black smoke rolling back over it, flames along the bed and in the cab.
  SmokeCloud(a, 14 + phase, 48 + phase * 2, 8.0, 2.6, 3.4, K, S1, S2, 60 + phase);
  const int lift = phase ? 2 : 0;
  Flame(a, 6, 12, 8 + lift, 6, phase ? 1.5 : -1.5, F1, F2, F3, W);
  Flame(a, 18, 12, 9 - lift, 7, phase ? -2.0 : 2.0, F1, F2, F3, W);
  Flame(a, 28, 12, 7 + lift, 6, 1.0, F1, F2, F3, W);
  Flame(a, 36, 12, 6 - lift, 5, phase ? 2.0 : -1.0, F1, F2, F3, W);
  for (int x = 14; x <= 38; x += 6) a.px(x + lift, 16, phase ? F2 : F3);
  return a;
}

}  // namespace tr

// ---- Blasts ------------------------------------------------------------------

// A burst of flame with smoke at its rim and dirt flung up, in the shared
// colours so that no shell mistakes it for a vehicle.
SpriteArt Blast(int w, int h, double cx, double cy, double rx, double ry, uint32_t seed,
                bool dirt) {
  SpriteArt a(w, h);
  ArtRandom rnd(seed);
  a.ellipse(cx, cy, rx, ry, kSoot);
  a.ellipse(cx, cy + 0.3, rx * 0.82, ry * 0.8, kFire0);
  a.ellipse(cx, cy + 0.5, rx * 0.62, ry * 0.6, kFire1);
  a.ellipse(cx, cy + 0.5, rx * 0.4, ry * 0.38, kFire2);
  a.ellipse(cx, cy + 0.5, rx * 0.18, ry * 0.18, kFire3);
  const int spikes = dirt ? 9 : 6;
  for (int i = 0; i < spikes; ++i) {
    double ang = (-160 + 140.0 * i / (spikes - 1) + rnd.range(-8, 8)) * 3.14159265 / 180.0;
    double len = 0.85 + rnd.range(0, 25) / 100.0;
    a.line(cx + std::cos(ang) * rx * 0.5, cy + std::sin(ang) * ry * 0.5,
           cx + std::cos(ang) * rx * len, cy + std::sin(ang) * ry * len, 1.0,
           i % 2 ? kFire1 : kFire2);
  }
  for (int i = 0; i < 8; ++i) {
    double ang = rnd.range(0, 359) * 3.14159265 / 180.0;
    a.eraseShape([&](cairo_t* cr) {
      cairo_arc(cr, cx + std::cos(ang) * rx * 1.05, cy + std::sin(ang) * ry * 1.05,
                0.9 + rnd.range(0, 6) / 10.0, 0, 6.2832);
      cairo_fill(cr);
    });
  }
  if (dirt) {
    // Clods of earth thrown up and out.
    for (int i = 0; i < 8; ++i) {
      int x = static_cast<int>(cx) + rnd.range(-static_cast<int>(rx), static_cast<int>(rx));
      int y = rnd.range(0, static_cast<int>(cy - ry * 0.6));
      if (!a.opaque(x, y)) a.px(x, y, i % 2 ? kSand0 : kWood0);
    }
  }
  return a;
}

// ---- Chopper: a gunship, side-on and turning ---------------------------------

const std::initializer_list<ArtKey> kChopperInks = {
    {'k', kOutline}, {'d', kOlive0}, {'o', kOlive1}, {'O', kOlive2}, {'L', kOlive3},
    {'s', kSand1},   {'S', kSand2},  {'g', kGlass0}, {'G', kGlass1}, {'m', kMetal0},
    {'M', kMetal2},  {'n', kMetal1}, {'a', kAsh}};

}  // namespace

namespace {

// A shell that strikes a vehicle has its blast drawn a few rows above the
// hit, straight onto the screen; above the strip nothing would wipe it, so
// neither vehicle paints higher than the mission allows.
SpriteArt BelowTopRow(SpriteArt a, int first_row) {
  for (int y = 0; y < first_row; ++y)
    for (int x = 0; x < a.width(); ++x) a.px(x, y, kNone);
  return a;
}

}  // namespace

SpriteArt TankArt(int stage, int phase) {
  switch (stage) {
    case 1: return BelowTopRow(tk::Hull(phase), tank::kTankFirstRow);
    case 2: return BelowTopRow(tk::Scorched(phase), tank::kTankFirstRow);
    case 3: return BelowTopRow(tk::Holed(phase), tank::kTankFirstRow);
    case 4: return BelowTopRow(tk::Burning(phase), tank::kTankFirstRow);
    default: return BelowTopRow(tk::Wreck(phase), tank::kTankFirstRow);
  }
}

SpriteArt TruckArt(int stage, int phase) {
  switch (stage) {
    case 1: return BelowTopRow(tr::Body(phase), tank::kTruckFirstRow);
    case 2: return BelowTopRow(tr::Scorched(phase), tank::kTruckFirstRow);
    case 3: return BelowTopRow(tr::Holed(phase), tank::kTruckFirstRow);
    case 4: return BelowTopRow(tr::Burning(phase), tank::kTruckFirstRow);
    default: return BelowTopRow(tr::Wreck(phase), tank::kTruckFirstRow);
  }
}

SpriteArt SmallBlastArt() { return Blast(15, 9, 7.5, 5.0, 6.4, 3.7, 11, false); }

SpriteArt LargeBlastArt() { return Blast(26, 22, 13.0, 13.0, 11.0, 8.4, 29, true); }

SpriteArt ChopperArt(bool turning, int phase) {
  if (!turning) {
    // A gunship in sand and olive: stepped canopies, stub wings with rocket
    // pods, a chin gun, the tail boom and fin. The rotor's blur swaps its
    // light and dark halves and the tail rotor turns.
    SpriteArt a = ArtFromRows(
        {phase ? ".MMMMMMMMMMMMMMMMMnnnnnnnnmmmmmmmmmmm." : ".mmmmmmmmmmmmmnnnnnnnnMMMMMMMMMMMMMMM.",
         "....................kmk...............",
         "..................kkdOOkk.............",
         ".k..............kkdooOOLLkk...........",
         "kdk............kdooSSOOLLLkkk.........",
         "kOk...........kdoSSSoOOLgGGk..........",
         "kOdkkkkkkkkkkkdooSooOOLLggGGkk........",
         ".kddddooooooSSooooOOOOLLLLLkgGk.......",
         "..kkkkkkdddooooooooOOOOOLLLLLggGkk....",
         ".......kk.kdddddoooooOOOOOOOLLLLLLk...",
         "...........kknnnnnMMkddooooOOOOOLLkk..",
         "............kmmmmmmkkkkdddddoooLkmk...",
         "..............kak....kak.......kk....."},
        kChopperInks);
    if (phase) {
      a.vline(1, 2, 7, kMetal2);
    } else {
      a.hline(0, 2, 4, kMetal2);
      a.px(1, 1, kMetal0);
    }
    return a;
  }
  // Nose on: the canopy glass, the stub wings out to both sides, the rotor
  // disc edge-on above.
  return ArtFromRows({phase == 1 ? "........MMMMMMMMnnnnnnmmmmmm......"
                                  : "........mmmmmmmmnnnnnnMMMMMM......",
                      "................kmk...............",
                      "..............kkOLkk..............",
                      ".............kdgGGgOk.............",
                      ".............kdggGgOk.............",
                      "........kkkkkkdoOOLOkkkkkk........",
                      "........kndddoooOOOLOOLLnk........",
                      ".........k.k.kdoOOLOk.k.k.........",
                      ".............kdoOOLOk.............",
                      "..............kdoOLk..............",
                      "...............kmMk...............",
                      "..............k.k.k..............."},
                     kChopperInks);
}

// ---- The troop transporter: a canvas-topped lorry driving left ---------------

namespace {

void TransporterWheel(SpriteArt& a, int cx, int base, bool burnt) {
  a.ellipse(cx + 0.5, base - 2.6, 3.3, 3.2, burnt ? kSoot : kOutline);
  a.ellipse(cx + 0.5, base - 2.6, 2.2, 2.1, burnt ? kOutline : kStone0);
  a.rect(cx - 1, base - 4, 3, 3, burnt ? kAsh : kMetal1);
  a.px(cx, base - 3, kOutline);
  if (!burnt) a.px(cx - 1, base - 4, kMetal3);
}

SpriteArt TransporterBody(bool burnt) {
  SpriteArt a(42, 23);
  const int base = 22;
  // Cab: bonnet, windscreen, door; the canvas tilt over the troop bed.
  a.poly({{1, 19}, {1, 15}, {4, 14}, {5, 10}, {12, 10}, {12, 19}}, kOlive1);
  a.hline(5, 11, 10, kOlive3);
  a.hline(1, 4, 14, kOlive2);
  a.poly({{6, 11}, {11, 11}, {11, 13}, {5.5, 13}}, kGlass0);
  a.px(10, 11, kGlass1);
  a.vline(9, 14, 17, kOlive0);
  a.px(1, 16, kWhite1);
  if (!burnt) {
    a.rect(14, 10, 26, 7, kSand2);
    a.hline(14, 39, 10, kSand3);
    for (int x : {20, 26, 32}) a.vline(x, 10, 15, kSand1);  // the bows under the canvas
    a.hline(15, 39, 15, kSand1);
    // The dark opening at the back, a helmet showing in it.
    a.rect(36, 11, 3, 4, kSoot);
    a.hline(36, 37, 11, kOlive2);
  } else {
    // The canvas burnt away: the bare bows, charred.
    for (int x : {15, 21, 27, 33, 39}) a.vline(x, 10 + (x % 3), 16, kSoot);
    a.hline(15, 36, 10, kSoot);
  }
  a.rect(13, 16, 27, 2, burnt ? kSoot : kOlive0);
  a.hline(13, 39, 16, burnt ? kAsh : kOlive2);
  a.hline(0, 40, 18, kOutline);
  a.outline();
  for (int cx : {6, 27, 34}) TransporterWheel(a, cx, base, burnt);
  if (burnt) {
    ArtRandom rnd(404);
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.opaque(x, y) && a.at(x, y) != kOutline && rnd.chance(60))
          a.px(x, y, a.at(x, y) == kGlass0 ? kOutline : kSoot);
  }
  return a;
}

}  // namespace

SpriteArt TransporterArt() { return TransporterBody(false); }

SpriteArt TransporterWreckArt(int phase) {
  SpriteArt a = TransporterBody(true);
  const int lift = phase ? 2 : 0;
  SmokeCloud(a, 22 + lift, 38, 6.0, 2.0, 2.6, kSoot, kSoot, kAsh, 80 + phase);
  Flame(a, 8, 13, 6 + lift, 5, phase ? 1.5 : -1.5, kFire0, kFire1, kFire2, kFire3);
  Flame(a, 19, 16, 12 - lift, 7, phase ? -2.0 : 2.5, kFire0, kFire1, kFire2, kFire3);
  Flame(a, 29, 16, 10 + lift, 7, phase ? 2.0 : -1.0, kFire0, kFire1, kFire2, kFire3);
  Flame(a, 37, 16, 7 - lift, 5, 1.0, kFire0, kFire1, kFire2, kFire3);
  return a;
}
