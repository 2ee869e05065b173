/*
 * Computes the picture's place in the window and converts pointer positions between the window and
 * the mouse space. LayoutPicture picks the rectangle, falling back to FitPicture when whole blocks
 * don't fit; as a WindowGeometry's dest it then drives HostToVirtual, which VirtualToHost calls to
 * test its candidates. BuildAxis separately prepares the blend tables for one axis. Nothing is
 * kept between calls.
 */
#include "platform/backend/sdl/window_geometry.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>

PictureRect FitPicture(int outW, int outH) {
  int w = outW, h = outW * 3 / 4;
  // Too tall at full width, so the height decides: 1920 x 1080 would need 1440 rows and becomes
  // 1440 x 1080 at x = 240.
  if (h > outH) {
    h = outH;
    w = outH * 4 / 3;
  }
  return PictureRect{(outW - w) / 2, (outH - h) / 2, w, h};
}

// Matches exact lower-case names; an unknown one leaves *mode untouched. The name must not be
// null.
bool ScalingModeFromName(const char* name, ScalingMode* mode) {
  const std::string n = name;
  if (n == "vga") *mode = ScalingMode::Vga;
  else if (n == "integer") *mode = ScalingMode::Integer;
  else if (n == "square") *mode = ScalingMode::Square;
  else return false;
  return true;
}

const char* ScalingModeName(ScalingMode mode) {
  return mode == ScalingMode::Integer ? "integer" : mode == ScalingMode::Square ? "square" : "vga";
}

bool IntegerBlock(int outW, int outH, int* w, int* h) {
  *h = outH / 200;
  *w = (5 * *h + 3) / 6;  // nearest whole, halves up
  while (*w > 0 && 320 * *w > outW) --*w;
  return *h > 0 && *w > 0;
}

PictureRect LayoutPicture(ScalingMode mode, int outW, int outH) {
  int w = 0, h = 0;
  if (mode == ScalingMode::Integer) {
    if (!IntegerBlock(outW, outH, &w, &h)) return FitPicture(outW, outH);
  } else if (mode == ScalingMode::Square) {
    w = h = std::min(outW / 320, outH / 200);
    if (w < 1) return FitPicture(outW, outH);
  } else {
    return FitPicture(outW, outH);
  }
  return PictureRect{(outW - 320 * w) / 2, (outH - 200 * h) / 2, 320 * w, 200 * h};
}

void MinimumWindow(ScalingMode mode, int* w, int* h) {
  *w = 320;
  *h = mode == ScalingMode::Vga ? 240 : 200;
}

void StartingWindow(ScalingMode mode, int scale, int* w, int* h) {
  MinimumWindow(mode, w, h);
  int across = scale;
  // Rounds as IntegerBlock does, so the opened window holds exactly that block: scale 4 gives 3
  // across, 960 x 800.
  if (mode == ScalingMode::Integer) across = (5 * scale + 3) / 6;
  *w *= across;
  *h *= scale;
}

void HostToVirtual(const WindowGeometry& g, int wx, int wy, int* vx, int* vy) {
  const int64_t ox = static_cast<int64_t>(wx) * g.outW / (g.winW > 0 ? g.winW : 1);
  const int64_t oy = static_cast<int64_t>(wy) * g.outH / (g.winH > 0 ? g.winH : 1);
  // Positions outside the picture land outside the range here and are clamped below; the divisor
  // guards cover an empty size.
  int64_t x = (ox - g.dest.x) * 640 / (g.dest.w > 0 ? g.dest.w : 1);
  int64_t y = (oy - g.dest.y) * 200 / (g.dest.h > 0 ? g.dest.h : 1);
  *vx = static_cast<int>(x < 0 ? 0 : x > 639 ? 639 : x);
  *vy = static_cast<int>(y < 0 ? 0 : y > 199 ? 199 : y);
}

// The middle of the area, then the nearest host position that really reads
// back as the mouse position: the rounding of both steps (window units to
// output pixels, output pixels to mouse units) can shift the middle off it.
void VirtualToHost(const WindowGeometry& g, int x640, int y200, int* wx, int* wy) {
  // The odd numerator over a doubled divisor is the middle of the mouse column, (x640 + 0.5) / 640
  // of the width, without fractions.
  const int64_t ox = g.dest.x + (static_cast<int64_t>(2 * x640 + 1) * g.dest.w) / 1280;
  const int64_t oy = g.dest.y + (static_cast<int64_t>(2 * y200 + 1) * g.dest.h) / 400;
  const int cx = static_cast<int>(ox * g.winW / (g.outW > 0 ? g.outW : 1));
  const int cy = static_cast<int>(oy * g.winH / (g.outH > 0 ? g.outH : 1));
  int bestX = cx, bestY = cy, bestMiss = 1 << 30;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      int vx, vy;
      HostToVirtual(g, cx + dx, cy + dy, &vx, &vy);
      // Closest first; on a tie the smaller move, then the lower position.
      const int miss = 4 * (std::abs(vx - x640) + std::abs(vy - y200)) + std::abs(dx) + std::abs(dy);
      if (miss < bestMiss) {
        bestMiss = miss;
        bestX = cx + dx;
        bestY = cy + dy;
      }
    }
  }
  *wx = bestX;
  *wy = bestY;
}

void BuildAxis(int from, int to, AxisMap* map) {
  // Shrinking keeps k at 1; from must not be 0.
  const int k = to / from > 0 ? to / from : 1;
  const int scaled = from * k;
  map->first.resize(to);
  map->second.resize(to);
  map->weight.resize(to);
  for (int o = 0; o < to; ++o) {
    // Pixel centres are matched, hence the halves. From 200 to 500, k is 2 and scaled 400: output
    // 2 gives p = 1.5, between repeated rows 1 and 2, so sources 0 and 1 at weight 128.
    double p = (o + 0.5) * scaled / to - 0.5;
    if (p < 0) p = 0;
    int i0 = static_cast<int>(p);
    if (i0 > scaled - 1) i0 = scaled - 1;
    const int i1 = i0 + 1 < scaled ? i0 + 1 : scaled - 1;
    const int s0 = i0 / k, s1 = i1 / k;
    map->first[o] = s0;
    map->second[o] = s1;
    // Two copies of the same source need no blend.
    map->weight[o] = s0 == s1 ? 0 : static_cast<int>((p - i0) * 256 + 0.5);
  }
}
