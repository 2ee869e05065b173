/*
 * Paints 24-bit pictures on a cairo canvas and turns them into 320 by 200 palette pictures. The
 * gradients write straight to the canvas, while the noise functions only return numbers for a
 * painter to use. QuantizePicture counts the canvas colours, has MedianCut choose palette entries
 * for them, maps each pixel with ordered dither and then renumbers the entries so the result packs
 * smaller. FitCanvas repeats that chain at rising dither while the PCX data still fits its room.
 * FillIndex and BevelBox work on finished indices, so they come after quantizing.
 */
#include "draw.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <numeric>
#include <tuple>
#include <unordered_map>

#include "sprite.h"  // GenFail

namespace {

// Rounds first and clamps after, so 254.6 gives 255 and -3 gives 0 instead of wrapping round.
uint8_t Clamp8(double v) {
  return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
}

double Smooth(double t) { return t * t * (3 - 2 * t); }

// --- Median cut ------------------------------------------------------------

struct Sample {
  uint8_t r, g, b;  // 8 bits
  uint32_t count;
};

struct Box {
  // Half-open range. Splitting sorts only inside one box's range, so the ranges of the other boxes
  // stay valid.
  size_t begin, end;  // into the sample list
  uint64_t weight;
};

// Finds the channel with the largest weighted spread. A spread of 10 in all three channels scores
// 30, 40 and 20, so green is chosen; on a tie the earlier channel stays. A width of 0 means the
// box holds a single colour.
void Span(const std::vector<Sample>& s, const Box& box, int& channel, int& width) {
  int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  for (size_t i = box.begin; i < box.end; ++i) {
    int c[3] = {s[i].r, s[i].g, s[i].b};
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], c[k]);
      hi[k] = std::max(hi[k], c[k]);
    }
  }
  // Green counts most to the eye, blue least.
  int w[3] = {(hi[0] - lo[0]) * 3, (hi[1] - lo[1]) * 4, (hi[2] - lo[2]) * 2};
  channel = 0;
  for (int k = 1; k < 3; ++k)
    if (w[k] > w[channel]) channel = k;
  width = w[channel];
}

// Starts with one box over all samples and splits until there are enough boxes, then averages each
// box by pixel count. It may return fewer colours than asked, when no box is left with two
// differing samples, so callers must go by the size of the result.
std::vector<Rgb6> MedianCut(std::vector<Sample> samples, size_t colours) {
  std::vector<Rgb6> out;
  if (samples.empty() || colours == 0) return out;
  std::vector<Box> boxes;
  uint64_t total = 0;
  for (const Sample& s : samples) total += s.count;
  boxes.push_back({0, samples.size(), total});
  while (boxes.size() < colours) {
    // Split the box with the largest weighted spread.
    int best = -1;
    double bestScore = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].end - boxes[i].begin < 2) continue;
      int ch, width;
      Span(samples, boxes[i], ch, width);
      // The square root damps the pixel count: a box with 100 times the pixels scores only 10
      // times as high, so small areas with a wide range of colour still get entries.
      double score = static_cast<double>(width) * std::sqrt(static_cast<double>(boxes[i].weight));
      if (width > 0 && score > bestScore) {
        bestScore = score;
        best = static_cast<int>(i);
      }
    }
    if (best < 0) break;
    Box box = boxes[best];
    int ch, width;
    Span(samples, box, ch, width);
    auto key = [ch](const Sample& a) { return ch == 0 ? a.r : ch == 1 ? a.g : a.b; };
    std::sort(samples.begin() + box.begin, samples.begin() + box.end,
              [&](const Sample& a, const Sample& b) {
                // Ties fall back to the full colour, because std::sort does not keep equal
                // elements in order and the cut would otherwise depend on the library.
                if (key(a) != key(b)) return key(a) < key(b);
                return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b);
              });
    // Cuts where the pixel count reaches half, but leaves at least one sample on each side. With
    // counts 5, 1, 1, 1 half is 4, the loop takes nothing, and the line after it moves the 5 over
    // alone; an empty box would later divide by zero.
    uint64_t half = box.weight / 2, acc = 0;
    size_t cut = box.begin;
    while (cut < box.end - 1 && acc + samples[cut].count <= half) acc += samples[cut++].count;
    if (cut == box.begin) acc += samples[cut++].count;
    Box a{box.begin, cut, acc};
    Box b{cut, box.end, box.weight - acc};
    boxes[best] = a;
    boxes.push_back(b);
  }
  for (const Box& box : boxes) {
    double r = 0, g = 0, b = 0, w = 0;
    for (size_t i = box.begin; i < box.end; ++i) {
      r += samples[i].r * double(samples[i].count);
      g += samples[i].g * double(samples[i].count);
      b += samples[i].b * double(samples[i].count);
      w += samples[i].count;
    }
    out.push_back({To6(Clamp8(r / w)), To6(Clamp8(g / w)), To6(Clamp8(b / w))});
  }
  return out;
}

constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

Rgb8 Mix(Rgb8 a, Rgb8 b, double t) {
  return {Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t),
          Clamp8(a.b + (b.b - a.b) * t)};
}

// Up to 1 the factor darkens; above 1 it blends towards white by the excess, reaching white at 2.
// A channel of 100 at 1.25 becomes 139.
Rgb8 Shade(Rgb8 c, double f) {
  if (f <= 1) return {Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f)};
  return Mix(c, {255, 255, 255}, std::min(1.0, f - 1));
}

Rgb8 SharedRgb(uint8_t index) {
  static const Palette6 p = BasePalette();
  return {To8(p[index].r), To8(p[index].g), To8(p[index].b)};
}

// --- Canvas --------------------------------------------------------------------

Canvas::Canvas(int width, int height) : w_(width), h_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w_, h_);
  cr_ = cairo_create(surface_);
  // Without antialiasing, edges add no blended colours, which would compete for palette entries
  // later.
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr_, 0, 0, 0);
  cairo_paint(cr_);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

Rgb8 Canvas::at(int x, int y) const {
  // Reads outside the canvas return the nearest edge pixel, whereas set() drops writes there.
  x = std::clamp(x, 0, w_ - 1);
  y = std::clamp(y, 0, h_ - 1);
  // Cairo may hold drawing back; the flush brings the pixel memory up to date before it is read
  // directly.
  cairo_surface_flush(surface_);
  const unsigned char* d = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  uint32_t v = *reinterpret_cast<const uint32_t*>(d + y * stride + x * 4);
  return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

void Canvas::set(int x, int y, Rgb8 c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  cairo_surface_flush(surface_);
  unsigned char* d = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  *reinterpret_cast<uint32_t*>(d + y * stride + x * 4) =
      (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
  // Tells cairo the memory changed behind its back, so later drawing does not work from stale
  // contents.
  cairo_surface_mark_dirty(surface_);
}

void Canvas::colour(Rgb8 c) const {
  cairo_set_source_rgb(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

void Canvas::fill(int x, int y, int w, int h, Rgb8 c) {
  colour(c);
  cairo_rectangle(cr_, x, y, w, h);
  cairo_fill(cr_);
}

// --- Texture -------------------------------------------------------------------

uint32_t Hash2(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^
               static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// Keeps the top 24 bits and divides by 2^24, so the result is at least 0 and below 1.
double Noise01(int x, int y, uint32_t seed) { return (Hash2(x, y, seed) >> 8) / 16777216.0; }

double ValueNoise(double x, double y, double cell, uint32_t seed, int period) {
  // A repeating noise needs a whole number of cells across its period.
  int cells = period > 0 ? std::max(1, static_cast<int>(std::lround(period / cell))) : 0;
  // Only x repeats. A period of 320 with cell 50 gives 6.4, rounded to 6 cells of 53.33, and
  // corner 6 wraps to corner 0, so the right edge meets the left.
  if (cells > 0) {
    cell = double(period) / cells;
    x = std::fmod(x, period);
    if (x < 0) x += period;
  }
  double fx = x / cell, fy = y / cell;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  double tx = Smooth(fx - x0), ty = Smooth(fy - y0);
  auto corner = [&](int cx, int cy) {
    if (cells > 0) cx = ((cx % cells) + cells) % cells;
    return Noise01(cx, cy, seed);
  };
  double a = corner(x0, y0), b = corner(x0 + 1, y0);
  double c = corner(x0, y0 + 1), d = corner(x0 + 1, y0 + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double Fractal(double x, double y, double cell, int octaves, uint32_t seed, int period) {
  double sum = 0, weight = 0, w = 1;
  // Each octave halves both cell and weight and takes its own seed. Cells under one pixel are
  // skipped, and dividing by the weights used keeps the result in the range of a single octave;
  // with no octave at all it is 0.5.
  for (int o = 0; o < octaves && cell >= 1; ++o) {
    sum += ValueNoise(x, y, cell, seed + o * 7919u, period) * w;
    weight += w;
    w *= 0.5;
    cell *= 0.5;
  }
  return weight > 0 ? sum / weight : 0.5;
}

// --- Painting ------------------------------------------------------------------

Rgb8 GradientAt(const std::vector<ColourStop>& stops, double t) {
  // Stops must be in ascending order. Two stops at one position make a hard edge: t exactly there
  // takes the first colour, anything beyond starts from the second.
  if (stops.empty()) return {0, 0, 0};
  if (t <= stops.front().at) return stops.front().colour;
  for (size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].at) {
      double span = stops[i].at - stops[i - 1].at;
      return Mix(stops[i - 1].colour, stops[i].colour,
                 span > 0 ? (t - stops[i - 1].at) / span : 1);
    }
  return stops.back().colour;
}

void VerticalGradient(Canvas& canvas, int y0, int y1, const std::vector<ColourStop>& stops) {
  for (int y = y0; y <= y1; ++y) {
    double t = y1 > y0 ? double(y - y0) / (y1 - y0) : 0;
    canvas.fill(0, y, canvas.width(), 1, GradientAt(stops, t));
  }
}

// --- Quantizing ----------------------------------------------------------------

Picture QuantizePicture(const Canvas& canvas, const QuantizeOptions& o) {
  Picture pic;
  pic.palette = PicturePalette(o.kind);
  EntrySet own = o.own.any() ? o.own : OwnEntries(o.kind);
  // An entry a pinned pixel names keeps whatever colour the caller gives
  // it: the median cut must neither fill nor move it.
  if (o.pinned)
    for (int16_t v : *o.pinned)
      if (v >= 0 && v < 256) own.reset(v);

  // The loops below read a fixed 320 by 200 area without bounds checks, so the canvas must be at
  // least that large.
  cairo_surface_flush(canvas.surface());
  const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
  int stride = cairo_image_surface_get_stride(canvas.surface());
  auto rgb = [&](int x, int y) {
    uint32_t v = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
    return Rgb8{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                static_cast<uint8_t>(v)};
  };
  auto pinned = [&](int i) { return o.pinned && (*o.pinned)[i] >= 0; };

  // Colours that a shared entry already gives exactly need no entry of
  // their own.
  std::unordered_map<uint32_t, uint32_t> counts;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      if (pinned(y * 320 + x)) continue;
      Rgb8 c = rgb(x, y);
      ++counts[(uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b];
    }
  std::vector<Sample> samples;
  for (auto [key, n] : counts) {
    Rgb8 c{static_cast<uint8_t>(key >> 16), static_cast<uint8_t>(key >> 8),
           static_cast<uint8_t>(key)};
    // The comparison is made at the palette's six bits, so a colour counts as covered when it
    // matches after reduction.
    if (o.shared.any()) {
      uint8_t s = NearestEntry(pic.palette, o.shared, c.r, c.g, c.b);
      const Rgb6& e = pic.palette[s];
      if (To6(c.r) == e.r && To6(c.g) == e.g && To6(c.b) == e.b) continue;
    }
    samples.push_back({c.r, c.g, c.b, n});
  }
  // Hash order is not the same everywhere: sort for a deterministic cut.
  std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
    return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b);
  });
  std::vector<int> ownIndex;
  for (int i = 0; i < 256; ++i)
    if (own.test(i)) ownIndex.push_back(i);
  std::vector<Rgb6> found = MedianCut(samples, ownIndex.size());
  // Only own entries that received a colour become usable; the rest still hold what PicturePalette
  // put there and must not attract pixels.
  EntrySet usable = o.shared;
  for (size_t i = 0; i < found.size(); ++i) {
    pic.palette[ownIndex[i]] = found[i];
    usable.set(ownIndex[i]);
  }
  if (usable.none()) usable.set(0);

  // The palette and the usable set are fixed from here until the pixels are mapped, so a cached
  // answer stays right.
  std::unordered_map<uint32_t, uint8_t> cache;
  auto nearest = [&](int r, int g, int b) {
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    uint32_t key = (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    uint8_t v = NearestEntry(pic.palette, usable, r, g, b);
    cache.emplace(key, v);
    return v;
  };
  int amplitude = std::clamp(o.dither, 0, 6) * 3;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      int i = y * 320 + x;
      if (pinned(i)) {
        pic.pixels[i] = static_cast<uint8_t>((*o.pinned)[i]);
        continue;
      }
      Rgb8 c = rgb(x, y);
      // One offset goes to all three channels, shifting brightness rather than hue. At dither 6
      // the amplitude is 18 and the offset runs from -9 to 9; at dither 1 it runs from -1 to 1,
      // since integer division drops the fraction.
      int d = 0;
      if (amplitude > 0 && !(o.noDither && o.noDither(x, y)))
        d = (kBayer[y & 3][x & 3] * 2 - 15) * amplitude / 30;
      pic.pixels[i] = nearest(c.r + d, c.g + d, c.b + d);
    }

  // Own colours that stand alone in a row most often take the entries
  // below 192, where a lone pixel costs one byte instead of two.
  std::array<long, 256> lone{};
  for (int y = 0; y < 200; ++y) {
    const uint8_t* row = pic.pixels.data() + y * 320;
    for (int x = 0; x < 320;) {
      // A PCX run holds at most 63 pixels, so a stretch of 64 counts as a run of 63 and one lone
      // pixel.
      int n = 1;
      while (x + n < 320 && n < 63 && row[x + n] == row[x]) ++n;
      if (n == 1) ++lone[row[x]];
      x += n;
    }
  }
  // The filled entries are only permuted among themselves. If entries 100 and 200 stand alone 3
  // and 50 times, 200's colour moves to 100 and 100's to 200, and the picture looks the same.
  std::vector<int> order(ownIndex.begin(), ownIndex.begin() + found.size());
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return lone[a] > lone[b]; });
  std::array<uint8_t, 256> remap;
  std::iota(remap.begin(), remap.end(), 0);
  // Colours are read from this copy, as writing in place would overwrite some before they had
  // moved.
  Palette6 before = pic.palette;
  for (size_t k = 0; k < order.size(); ++k) {
    remap[order[k]] = static_cast<uint8_t>(ownIndex[k]);
    pic.palette[ownIndex[k]] = before[order[k]];
  }
  for (int i = 0; i < 64000; ++i)
    if (!pinned(i)) pic.pixels[i] = remap[pic.pixels[i]];
  return pic;
}

Picture FitCanvas(const Canvas& canvas, QuantizeOptions options, size_t length,
                  const std::string& what, int maxDither) {
  // Dither 0 is the baseline that has to fit. The loop then keeps the last picture that fitted and
  // stops at the first that does not, without trying stronger dither; the caller's own dither
  // value is ignored.
  options.dither = 0;
  Picture best = QuantizePicture(canvas, options);
  size_t size = PcxDataSize(best.pixels.data());
  if (size > PcxDataRoom(length))
    GenFail(what + ": even undithered the picture takes " + std::to_string(size) +
            " bytes of data, the entry has room for " + std::to_string(PcxDataRoom(length)));
  for (int d = 1; d <= maxDither; ++d) {
    options.dither = d;
    Picture p = QuantizePicture(canvas, options);
    if (PcxDataSize(p.pixels.data()) > PcxDataRoom(length)) break;
    best = p;
  }
  return best;
}

// --- Interface parts -----------------------------------------------------------

void FillIndex(Picture& p, int x1, int y1, int x2, int y2, uint8_t index) {
  // Corners are inclusive and may come in either order; parts outside the screen are clipped.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  for (int y = std::max(0, y1); y <= std::min(199, y2); ++y)
    for (int x = std::max(0, x1); x <= std::min(319, x2); ++x) p.pixels[y * 320 + x] = index;
}

// Each fill covers part of the one before, so the order matters. For corners 0 and 9 the top and
// left edges end as kBox27 then kBox26, the right and bottom two pixels as kBox22, and the fill
// takes 2..7. Give the corners in order and at least five pixels each way: with 0 and 3 the last
// range is 2..1, which FillIndex swaps, painting over the border.
void BevelBox(Picture& p, int x1, int y1, int x2, int y2, uint8_t fill) {
  FillIndex(p, x1, y1, x2, y2, pal::kBox22);
  FillIndex(p, x1, y1, x2 - 1, y2 - 1, pal::kBox27);
  FillIndex(p, x1 + 1, y1 + 1, x2 - 1, y2 - 1, pal::kBox22);
  FillIndex(p, x1 + 1, y1 + 1, x2 - 2, y2 - 2, pal::kBox26);
  FillIndex(p, x1 + 2, y1 + 2, x2 - 2, y2 - 2, fill);
}

bool WritePicturePng(const Picture& p, const std::string& path, int scale) {
  scale = std::max(1, scale);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 320 * scale, 200 * scale);
  cairo_surface_flush(s);
  unsigned char* d = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < 200 * scale; ++y)
    for (int x = 0; x < 320 * scale; ++x) {
      // Integer division repeats each pixel as a square block: at scale 2, columns 0 and 1 both
      // show picture column 0.
      const Rgb6& c = p.palette[p.pixels[(y / scale) * 320 + x / scale]];
      *reinterpret_cast<uint32_t*>(d + y * stride + x * 4) =
          (uint32_t(To8(c.r)) << 16) | (uint32_t(To8(c.g)) << 8) | To8(c.b);
    }
  cairo_surface_mark_dirty(s);
  bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}
