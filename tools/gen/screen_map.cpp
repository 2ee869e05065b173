#include "screen_map.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "map_geo.h"
#include "map_projection.h"
#include "pixel_type.h"
#include "sprite.h"

namespace {

// The map's own colours.
enum : uint8_t {
  kDeep = kOwnBase,
  kSea,
  kShallow,
  kRiver,
  kSandLight,
  kSand,
  kSandDark,
  kHillLight,
  kHill,
  kHillDark,
  kGreenLight,
  kGreen,
  kCoastEdge,
  kBorder,
  kLandName,
  kSeaName,
  kTown,
  kPlate,
  kPlateLight,
  kPlateDark,
  kPlateDeep,
  kPlateInk,
  kHillCrest,
  kHillShadow,
  kGulfInk,
  kLast
};

const Rgb kColours[kLast - kDeep] = {
    {20, 52, 120},   {32, 72, 150},   {60, 108, 184},  {44, 96, 188},
    {232, 204, 148}, {214, 180, 120}, {190, 152, 96},  {176, 136, 88},
    {150, 108, 68},  {118, 82, 50},   {150, 168, 84},  {108, 136, 60},
    {112, 78, 44},   {150, 24, 24},   {92, 60, 32},    {150, 184, 228},
    {40, 24, 16},    {52, 60, 76},    {96, 108, 128},  {30, 36, 48},
    {18, 22, 30},    {140, 152, 172}, {206, 170, 118}, {88, 58, 34},
    {24, 44, 104},
};

constexpr int kMapRight = 222;   // last column of the map
constexpr int kMapBottom = 165;  // last row of the map

MapXY Project(const GeoPoint& p) { return ProjectToMap(p.lon / 1000.0, p.lat / 1000.0); }

void TracePolylines(cairo_t* cr, const GeoPoint* points) {
  for (const GeoPoint* p = points; !(p->lon == 0 && p->lat == 0);) {
    MapXY a = Project(*p);
    cairo_move_to(cr, a.x + 0.5, a.y + 0.5);
    for (++p; !(p->lon == 0 && p->lat == 0); ++p) {
      MapXY b = Project(*p);
      cairo_line_to(cr, b.x + 0.5, b.y + 0.5);
    }
    ++p;  // the end of this polyline
  }
}

Mask LinesMask(const GeoPoint* points, double width, bool closeRegion = false) {
  return DrawMask([&](cairo_t* cr) {
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    TracePolylines(cr, points);
    if (closeRegion) {
      // The shorelines stop at the edge of the data; its outline closes
      // them, so that no water runs round an open end into the land.
      for (int i = 0; i <= 4 * 52; ++i) {
        int side = i / 52, t = i % 52;
        double lon = side == 0 ? 28 + t * 0.5 : side == 1 ? 54 : side == 2 ? 54 - t * 0.5 : 28;
        double lat = side == 0 ? 12 : side == 1 ? 12 + t * 0.55 : side == 2 ? 40 : 40 - t * 0.55;
        if (i == 4 * 52) lon = 28, lat = 12;
        MapXY p = ProjectToMap(lon, lat);
        if (i == 0) cairo_move_to(cr, p.x + 0.5, p.y + 0.5);
        else cairo_line_to(cr, p.x + 0.5, p.y + 0.5);
      }
    }
    cairo_stroke(cr);
  });
}

// Calls visit(j) for each of the four neighbours j of pixel i that lie on
// the screen, in the same order every time (the fills depend on it).
template <typename Visit>
void ForEachNeighbour(int i, Visit visit) {
  const int x = i % 320, y = i / 320;
  const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
  for (int k = 0; k < 4; ++k) {
    const int nx = x + dx[k], ny = y + dy[k];
    if (nx < 0 || ny < 0 || nx >= 320 || ny >= 200) continue;
    visit(ny * 320 + nx);
  }
}

// Sea is whatever the open water reaches from the Mediterranean, the Red Sea
// and the Gulf without crossing a shoreline.
Mask SeaMask(const Mask& shore) {
  Mask sea;
  std::deque<int> queue;
  const double seeds[][2] = {{32.5, 33.5}, {36.5, 25.0}, {49.8, 27.6}, {34.6, 26.6}};
  for (auto& s : seeds) {
    MapXY p = ProjectToMap(s[0], s[1]);
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (!shore.at(x, y) && !sea.at(x, y)) {
      sea.set(x, y);
      queue.push_back(y * 320 + x);
    }
  }
  while (!queue.empty()) {
    const int i = queue.front();
    queue.pop_front();
    ForEachNeighbour(i, [&](int j) {
      if (shore.on[j] || sea.on[j]) return;
      sea.on[j] = true;
      queue.push_back(j);
    });
  }
  // The shoreline itself belongs to the water where it faces it, so that
  // the coast is drawn on the land's own edge.
  Mask out = sea;
  const Mask nearSea = sea.grown();
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (shore.at(x, y) && nearSea.at(x, y) && !sea.at(x, y)) {
        int water = sea.at(x - 1, y) + sea.at(x + 1, y) + sea.at(x, y - 1) + sea.at(x, y + 1);
        if (water >= 2) out.set(x, y);
      }
  return out;
}

uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

double ValueNoise(double x, double y, uint32_t seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  double fx = x - x0, fy = y - y0;
  auto v = [&](int i, int j) { return (Hash(x0 + i, y0 + j, seed) & 0xffff) / 65535.0; };
  double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  double a = v(0, 0) + (v(1, 0) - v(0, 0)) * sx;
  double b = v(0, 1) + (v(1, 1) - v(0, 1)) * sx;
  return a + (b - a) * sy;
}

double Relief(double x, double y) {
  return 0.55 * ValueNoise(x / 28.0, y / 22.0, 1) + 0.30 * ValueNoise(x / 11.0, y / 9.0, 2) +
         0.15 * ValueNoise(x / 5.0, y / 4.0, 3);
}

// Rough uplands: the Taurus and Zagros ranges in the north and east, the
// Lebanon and Jordan heights, the Hejaz and Sinai along the Red Sea. Each
// ridge is a polyline in degrees with its half-width.
struct Ridge {
  double width;
  double points[6][2];
  int count;
};
const Ridge kRidges[] = {
    {1.3, {{35.5, 37.9}, {38.5, 38.6}, {42.0, 38.6}, {44.5, 37.8}}, 4},
    {1.1, {{44.6, 37.0}, {46.0, 35.2}, {47.6, 33.6}, {49.6, 31.4}, {51.4, 29.6}}, 5},
    {0.35, {{35.7, 33.2}, {36.1, 34.0}, {36.4, 34.7}}, 3},
    {0.35, {{35.6, 32.4}, {35.7, 31.2}, {35.4, 30.2}}, 3},
    {0.6, {{33.9, 28.9}, {34.2, 28.2}}, 2},
    {0.7, {{35.4, 29.2}, {36.3, 27.6}, {37.4, 26.0}, {38.6, 24.4}, {39.6, 22.5}}, 5},
    {0.8, {{32.4, 28.2}, {33.0, 26.6}, {33.8, 24.6}}, 3},
};

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  double vx = bx - ax, vy = by - ay;
  double t = ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy);
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

double Upland(double lon, double lat) {
  double u = 0;
  for (const Ridge& r : kRidges)
    for (int i = 0; i + 1 < r.count; ++i) {
      double d = DistanceToSegment(lon, lat, r.points[i][0], r.points[i][1],
                                   r.points[i + 1][0], r.points[i + 1][1]);
      u = std::max(u, std::exp(-(d / r.width) * (d / r.width)));
    }
  return u;
}

struct LonLat {
  double lon, lat;
};

// The inverse of the projection by a few Newton steps, to tint the land by
// where it lies on the globe.
LonLat Unproject(double x, double y) {
  LonLat g{(x + 363.3) / 11.68, (493.9 - y) / 12.70};
  for (int i = 0; i < 6; ++i) {
    MapXY p = ProjectToMap(g.lon, g.lat);
    MapXY px = ProjectToMap(g.lon + 0.01, g.lat);
    MapXY py = ProjectToMap(g.lon, g.lat + 0.01);
    double a = (px.x - p.x) / 0.01, b = (py.x - p.x) / 0.01;
    double c = (px.y - p.y) / 0.01, d = (py.y - p.y) / 0.01;
    double det = a * d - b * c;
    double ex = x - p.x, ey = y - p.y;
    g.lon += (d * ex - b * ey) / det;
    g.lat += (-c * ex + a * ey) / det;
  }
  return g;
}

// Distance in pixels (city-block) from every pixel to the nearest pixel of
// the mask.
std::vector<int> Distance(const Mask& from) {
  std::vector<int> d(64000, 9999);
  std::deque<int> queue;
  for (int i = 0; i < 64000; ++i)
    if (from.on[i]) {
      d[i] = 0;
      queue.push_back(i);
    }
  while (!queue.empty()) {
    const int i = queue.front();
    queue.pop_front();
    ForEachNeighbour(i, [&](int j) {
      if (d[j] > d[i] + 1) {
        d[j] = d[i] + 1;
        queue.push_back(j);
      }
    });
  }
  return d;
}

// Where each pixel lies on the globe, solved on a coarse grid and blended
// in between: the tints need no better, and the inverse is costly.
class GlobeGrid {
 public:
  GlobeGrid() {
    for (int j = 0; j < kRows; ++j)
      for (int i = 0; i < kCols; ++i) nodes_[j][i] = Unproject(i * kStep, j * kStep);
  }
  LonLat at(int x, int y) const {
    int i = std::min(x / kStep, kCols - 2), j = std::min(y / kStep, kRows - 2);
    double fx = (x - i * kStep) / static_cast<double>(kStep);
    double fy = (y - j * kStep) / static_cast<double>(kStep);
    auto mix = [&](double a, double b, double c, double d) {
      return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
    };
    const LonLat &a = nodes_[j][i], &b = nodes_[j][i + 1], &c = nodes_[j + 1][i],
                 &d = nodes_[j + 1][i + 1];
    return {mix(a.lon, b.lon, c.lon, d.lon), mix(a.lat, b.lat, c.lat, d.lat)};
  }

 private:
  static constexpr int kStep = 8, kCols = 320 / kStep + 1, kRows = 200 / kStep + 1;
  LonLat nodes_[kRows][kCols];
};

void DrawLand(Screen& s, const Mask& sea, const Mask& rivers) {
  const GlobeGrid globe;
  std::vector<int> toRiver = Distance(rivers);
  Mask land;
  for (int i = 0; i < 64000; ++i) land.on[i] = !sea.on[i];
  std::vector<int> toLand = Distance(land);
  // The height of the uplands: each range's band broken into ridged peaks.
  std::vector<double> height(64000, 0.0);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      LonLat g = globe.at(x, y);
      double up = Upland(g.lon, g.lat);
      if (up < 0.05) continue;
      double ridge = 1 - std::fabs(2 * ValueNoise(x / 4.5, y / 3.5, 7) - 1);
      double peaks = 0.6 * ridge + 0.4 * ValueNoise(x / 2.2, y / 2.0, 8);
      double ragged = 0.7 + 0.6 * ValueNoise(x / 7.0, y / 6.0, 4);
      height[y * 320 + x] = up * ragged * (0.35 + 0.65 * peaks);
    }
  for (int y = 0; y <= kMapBottom; ++y)
    for (int x = 0; x <= kMapRight; ++x) {
      int i = y * 320 + x;
      if (sea.on[i]) {
        int d = toLand[i];
        s.pixels[i] = d <= 2 ? kShallow : d <= 7 ? kSea : kDeep;
        // Short strokes of swell on the open water, as an engraved chart has.
        if (d > 8 && y % 4 == 2 && ValueNoise(x / 4.0, y / 4.0, 11) > 0.62)
          s.pixels[i] = kSea;
        continue;
      }
      LonLat g = globe.at(x, y);
      double r = Relief(x, y);
      const double h = height[i];
      // Light from the north-west: a slope facing it is lighter.
      double slope = Relief(x - 1.5, y - 1.5) - Relief(x + 1.5, y + 1.5);
      double shade = r + slope * 2.2;
      // The hills are shaded by their own small crests, so that a range
      // reads as a crowd of peaks lit from the north-west, the shadowed
      // faces hatched as an engraver would.
      auto at = [&](int hx, int hy) {
        return height[std::clamp(hy, 0, 199) * 320 + std::clamp(hx, 0, 319)];
      };
      double face = at(x - 1, y - 1) - at(x + 1, y + 1);
      uint8_t c;
      bool diagonal = (x + y) % 3 == 0, cross = (x - y + 300) % 3 == 0;
      if (h > 0.30) {
        if (face > 0.055) c = kHillCrest;
        else if (face > 0.018) c = kHillLight;
        else if (face < -0.06) c = diagonal ? kHillShadow : kHillDark;
        else if (face < -0.02) c = diagonal ? kHillDark : kHill;
        else c = h > 0.5 && cross ? kHillDark : kHill;
      } else {
        c = shade > 0.66 ? kSandLight : shade > 0.40 ? kSand : kSandDark;
        // Foothills: the first slopes as hatching on the sand.
        if (h > 0.16 && face < -0.02 && diagonal) c = kHill;
        else if (h > 0.16 && face > 0.03) c = kSandLight;
        // Grains of the desert, a shade off their ground.
        uint32_t grain = Hash(x, y, 9) & 31;
        if (grain == 0) c = c == kSandLight ? kSand : kSandDark;
        else if (grain == 1 && c != kSandLight) c = c == kSandDark ? kSand : kSandLight;
      }
      // Green along the great rivers and in the Nile delta.
      int fertile = toRiver[i];
      bool delta = g.lat > 30.0 && g.lat < 31.6 && g.lon > 29.9 && g.lon < 32.4 &&
                   (g.lat - 30.0) * 1.1 > std::fabs(g.lon - 31.2) - 0.15;
      if (fertile <= 1 || delta) c = kGreen;
      else if (fertile <= 2 && r > 0.35) c = kGreenLight;
      s.pixels[i] = c;
    }
  // A dark rim on the land's edge gives the coast its line.
  for (int y = 0; y <= kMapBottom; ++y)
    for (int x = 0; x <= kMapRight; ++x)
      if (!sea.at(x, y) && (sea.at(x - 1, y) || sea.at(x + 1, y) || sea.at(x, y - 1) ||
                            sea.at(x, y + 1)))
        s.set(x, y, kCoastEdge);
  for (int y = 0; y <= kMapBottom; ++y)
    for (int x = 0; x <= kMapRight; ++x)
      if (rivers.at(x, y) && !sea.at(x, y)) s.set(x, y, kRiver);
}

// Borders as a dash of two pixels and a gap of one, following the polylines.
void DrawBorders(Screen& s, const Mask& sea) {
  Mask lines = LinesMask(kBorderLines, 1.0);
  for (int y = 0; y <= kMapBottom; ++y)
    for (int x = 0; x <= kMapRight; ++x)
      if (lines.at(x, y) && !sea.at(x, y) && (x + y) % 3 != 2) s.set(x, y, kBorder);
}

// A name in pixel type centred on x with its baseline at y, drawn only
// where it lies on the land (or the sea) it names.
void DrawName(Screen& s, const std::string& text, int x, int y, uint8_t c, PixelFace face,
              const Mask& sea, bool onSea) {
  Mask m = PixelTextMask(text, face, x, y - PixelCapHeight(face) + 1, Align::Centre);
  // Whole on the map and on what it names, clear of every mission's place.
  const int width = PixelTextWidth(text, face);
  if (x - width / 2 < 1) GenFail("map name " + text + " leaves the map");
  const Mask room = m.grown(true);
  for (int py = 0; py < 200; ++py)
    for (int px = 0; px < 320; ++px) {
      if (!room.at(px, py)) continue;
      bool clash = px > kMapRight || py > kMapBottom || (m.at(px, py) && sea.at(px, py) != onSea);
      for (int k = 1; k <= 40; ++k)
        clash = clash || (px == kMissionPlaces[k].mapX && py == kMissionPlaces[k].mapY);
      if (clash)
        GenFail("map name " + text + " leaves its place at " + std::to_string(px) + ", " +
                std::to_string(py));
    }
  // A land name keeps a pale rim, to read over the hatched hills.
  if (!onSea) {
    Mask rim = m.grown(true).minus(m);
    for (int i = 0; i < 64000; ++i)
      if (rim.on[i] && !sea.on[i] && i % 320 <= kMapRight && s.pixels[i] != kCoastEdge &&
          s.pixels[i] != kRiver)
        s.pixels[i] = kSandLight;
  }
  for (int i = 0; i < 64000; ++i)
    if (m.on[i] && sea.on[i] == onSea) s.pixels[i] = c;
}

void DrawPlate(Screen& s, int x1, int y1, int x2, int y2) {
  Bevel(s, x1, y1, x2, y2, kPlate, kPlateLight, kPlateDark);
}

}  // namespace

bool IsMapSea(uint8_t colour) {
  return colour == kDeep || colour == kSea || colour == kShallow;
}

Screen DrawBriefingMap() {
  Screen s;
  FinishScreen(s, std::vector<Rgb>(kColours, kColours + (kLast - kDeep)));
  Mask shore = LinesMask(kCoastLines, 1.6, true);
  Mask sea = SeaMask(shore);
  Mask rivers = LinesMask(kRiverLines, 1.0);
  DrawLand(s, sea, rivers);
  DrawBorders(s, sea);

  DrawName(s, "TURKEY", 102, 9, kLandName, PixelFace::Game, sea, false);
  DrawName(s, "SYRIA", 88, 41, kLandName, PixelFace::Game, sea, false);
  DrawName(s, "IRAQ", 140, 64, kLandName, PixelFace::Game, sea, false);
  DrawName(s, "IRAN", 209, 92, kLandName, PixelFace::Game, sea, false);
  DrawName(s, "JORDAN", 73, 101, kLandName, PixelFace::Game, sea, false);
  DrawName(s, "EGYPT", 18, 130, kLandName, PixelFace::Game, sea, false);
  DrawName(s, "SAUDI ARABIA", 128, 152, kLandName, PixelFace::Game, sea, false);
  DrawName(s, "MEDITERRANEAN", 27, 54, kSeaName, PixelFace::Small, sea, true);
  DrawName(s, "SEA", 26, 61, kSeaName, PixelFace::Small, sea, true);
  DrawName(s, "RED", 36, 150, kSeaName, PixelFace::Small, sea, true);
  DrawName(s, "SEA", 41, 158, kSeaName, PixelFace::Small, sea, true);
  DrawName(s, "KUWAIT", 178, 108, kLandName, PixelFace::Small, sea, false);
  DrawName(s, "THE", 215, 123, kSeaName, PixelFace::Small, sea, true);
  DrawName(s, "GULF", 214, 129, kSeaName, PixelFace::Small, sea, true);

  // A dot on every mission's place; the flags of the missions done stand
  // on them.
  for (int m = 1; m <= 40; ++m) s.set(kMissionPlaces[m].mapX, kMissionPlaces[m].mapY, kTown);

  // The frame between the map and the panels.
  for (int y = 0; y <= kMapBottom + 1; ++y) s.set(kMapRight + 1, y, kPlateDeep);
  for (int x = 0; x <= kMapRight + 1; ++x) s.set(x, kMapBottom + 1, kPlateDeep);
  DrawPlate(s, kMapRight + 2, 0, 319, kMapBottom + 1);
  DrawPlate(s, 0, kMapBottom + 2, 319, 199);
  const int rivets[][2] = {{228, 3}, {314, 3}};
  for (auto& p : rivets) {
    s.set(p[0], p[1], kPlateLight);
    s.set(p[0] + 1, p[1], kPlateInk);
    s.set(p[0], p[1] + 1, kPlateInk);
    s.set(p[0] + 1, p[1] + 1, kPlateDark);
  }
  return s;
}
