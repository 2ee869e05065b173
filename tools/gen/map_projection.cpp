#include "map_projection.h"

#include <cmath>
#include <vector>

#include "map_geo.h"

namespace {

// The equirectangular fit puts most towns within a few pixels; the warp only
// has to mend the rest.
MapXY Equirectangular(double lon, double lat) {
  return {11.68 * lon - 363.3, -12.70 * lat + 493.9};
}

double Kernel(double dx, double dy) {
  double r2 = dx * dx + dy * dy;
  return r2 > 1e-12 ? 0.5 * r2 * std::log(r2) : 0.0;
}

struct Warp {
  std::vector<MapXY> centres;
  std::vector<double> wx, wy;  // kernel weights, then the affine part a0 + a1 x + a2 y
};

// Solves A z = b in place by Gaussian elimination with partial pivoting.
std::vector<double> Solve(std::vector<std::vector<double>> a,
                          std::vector<double> b) {
  const size_t n = b.size();
  for (size_t c = 0; c < n; ++c) {
    size_t pivot = c;
    for (size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    std::swap(a[c], a[pivot]);
    std::swap(b[c], b[pivot]);
    for (size_t r = c + 1; r < n; ++r) {
      double f = a[r][c] / a[c][c];
      for (size_t k = c; k < n; ++k) a[r][k] -= f * a[c][k];
      b[r] -= f * b[c];
    }
  }
  std::vector<double> z(n);
  for (size_t c = n; c-- > 0;) {
    double s = b[c];
    for (size_t k = c + 1; k < n; ++k) s -= a[c][k] * z[k];
    z[c] = s / a[c][c];
  }
  return z;
}

Warp FitWarp() {
  // One control point per town; a town used by two missions takes the mean
  // of their positions (they lie a pixel or two apart).
  std::vector<MapXY> from, to;
  std::vector<int> count;
  for (int m = 1; m <= 40; ++m) {
    const MissionPlace& p = kMissionPlaces[m];
    if (!p.known) continue;
    MapXY u = Equirectangular(p.lon, p.lat);
    size_t i = 0;
    while (i < from.size() &&
           (std::fabs(from[i].x - u.x) > 1e-9 || std::fabs(from[i].y - u.y) > 1e-9))
      ++i;
    if (i == from.size()) {
      from.push_back(u);
      to.push_back({0, 0});
      count.push_back(0);
    }
    to[i].x += p.mapX;
    to[i].y += p.mapY;
    ++count[i];
  }
  const size_t n = from.size();
  for (size_t i = 0; i < n; ++i) {
    to[i].x /= count[i];
    to[i].y /= count[i];
  }
  // A little smoothing keeps the close-packed Kuwaiti places from folding
  // the coast around them.
  const double kSmoothing = 2.0;
  std::vector<std::vector<double>> a(n + 3, std::vector<double>(n + 3, 0.0));
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j)
      a[i][j] = Kernel(from[i].x - from[j].x, from[i].y - from[j].y);
    a[i][i] += kSmoothing;
    a[i][n] = a[n][i] = 1.0;
    a[i][n + 1] = a[n + 1][i] = from[i].x;
    a[i][n + 2] = a[n + 2][i] = from[i].y;
  }
  std::vector<double> bx(n + 3, 0.0), by(n + 3, 0.0);
  for (size_t i = 0; i < n; ++i) {
    bx[i] = to[i].x;
    by[i] = to[i].y;
  }
  return {from, Solve(a, bx), Solve(a, by)};
}

const Warp& TheWarp() {
  static const Warp warp = FitWarp();
  return warp;
}

}  // namespace

MapXY ProjectToMap(double lon, double lat) {
  const Warp& w = TheWarp();
  MapXY u = Equirectangular(lon, lat);
  const size_t n = w.centres.size();
  double x = w.wx[n] + w.wx[n + 1] * u.x + w.wx[n + 2] * u.y;
  double y = w.wy[n] + w.wy[n + 1] * u.x + w.wy[n + 2] * u.y;
  for (size_t i = 0; i < n; ++i) {
    double k = Kernel(u.x - w.centres[i].x, u.y - w.centres[i].y);
    x += w.wx[i] * k;
    y += w.wy[i] * k;
  }
  return {x, y};
}
