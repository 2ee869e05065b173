// The window's scaler gives the very picture that scaling pixel by pixel
// along the two axis maps gives, at every window size.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/backend/sdl/row_scaler.h"
#include "platform/backend/sdl/window_geometry.h"

namespace {

// Straight from the maps: every output pixel on its own.
uint32_t Mix(uint32_t a, uint32_t b, int w) {
  // Red and blue go through one multiplication. The weights add up to 256, so a channel reaches at
  // most 255 * 256 = 0xFF00 and never spills into the other; w must stay within 0 to 256. Blues of
  // 16 and 48 with w = 64 give (16 * 192 + 48 * 64) >> 8 = 24.
  const uint32_t rb = ((a & 0xFF00FF) * (256 - w) + (b & 0xFF00FF) * w) >> 8;
  const uint32_t g = ((a & 0x00FF00) * (256 - w) + (b & 0x00FF00) * w) >> 8;
  return 0xFF000000u | (rb & 0xFF00FF) | (g & 0x00FF00);
}

std::vector<uint32_t> Reference(const std::vector<uint32_t>& src, int w, int h, const AxisMap& cols,
                                const AxisMap& rows, int outW, int outH) {
  // Across first, then down: each Mix drops its fraction, so the other order could differ in the
  // lowest bit.
  std::vector<uint32_t> wide(static_cast<size_t>(h) * outW), out(static_cast<size_t>(outW) * outH);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < outW; ++x) {
      const uint32_t* in = &src[static_cast<size_t>(y) * w];
      wide[static_cast<size_t>(y) * outW + x] =
          cols.weight[x] ? Mix(in[cols.first[x]], in[cols.second[x]], cols.weight[x]) : in[cols.first[x]];
    }
  for (int y = 0; y < outH; ++y)
    for (int x = 0; x < outW; ++x) {
      const uint32_t a = wide[static_cast<size_t>(rows.first[y]) * outW + x];
      const uint32_t b = wide[static_cast<size_t>(rows.second[y]) * outW + x];
      out[static_cast<size_t>(y) * outW + x] = rows.weight[y] ? Mix(a, b, rows.weight[y]) : a;
    }
  return out;
}

struct Size {
  const char* name;
  int srcW, srcH, outW, outH;
};

class RowScaler : public ::testing::TestWithParam<Size> {};

TEST_P(RowScaler, PictureIsIdenticalToScalingPixelByPixel) {
  const Size s = GetParam();
  std::mt19937 random(7);
  // Three of every seven pixels draw a new colour and the rest copy the one before, which gives
  // runs of five and then two lone pixels. 320 is not a multiple of 7, so the runs shift from row
  // to row.
  std::vector<uint32_t> src(static_cast<size_t>(s.srcW) * s.srcH);
  // Runs of equal pixels as the game draws them, and lone ones.
  for (size_t i = 0; i < src.size(); ++i)
    src[i] = (i % 7 < 4 && i > 0) ? src[i - 1] : (0xFF000000u | (random() & 0xFFFFFF));
  AxisMap cols, rows;
  BuildAxis(s.srcW, s.outW, &cols);
  BuildAxis(s.srcH, s.outH, &rows);
  ColumnRuns runs;
  BuildColumnRuns(cols, s.outW, &runs);
  // One widened row per source row; all are filled before FinalRow, which gets the whole buffer
  // because an output row can blend two of them.
  std::vector<uint32_t> wide(static_cast<size_t>(s.srcH) * s.outW), out(static_cast<size_t>(s.outW) * s.outH);
  for (int y = 0; y < s.srcH; ++y)
    WidenRow(&src[static_cast<size_t>(y) * s.srcW], cols, runs, &wide[static_cast<size_t>(y) * s.outW]);
  for (int y = 0; y < s.outH; ++y) FinalRow(wide.data(), rows, y, s.outW, &out[static_cast<size_t>(y) * s.outW]);
  // Both sides use the same cols and rows, so a mismatch points to the widening or the blending,
  // not to the maps.
  const std::vector<uint32_t> expected = Reference(src, s.srcW, s.srcH, cols, rows, s.outW, s.outH);
  for (size_t i = 0; i < out.size(); ++i)
    ASSERT_EQ(out[i], expected[i]) << "pixel " << i % s.outW << ", " << i / s.outW;
}

// A change of a few source pixels, widened only over the output columns it
// reaches, leaves the row as widening all of it again would.
TEST_P(RowScaler, AChangeWidenedOverItsSpanMatchesTheWholeRow) {
  const Size s = GetParam();
  std::mt19937 random(11);
  AxisMap cols;
  BuildAxis(s.srcW, s.outW, &cols);
  ColumnRuns runs;
  BuildColumnRuns(cols, s.outW, &runs);
  std::vector<uint32_t> src(s.srcW), before(s.outW), after(s.outW);
  for (uint32_t& p : src) p = 0xFF000000u | (random() & 0xFFFFFF);
  WidenRow(src.data(), cols, runs, before.data());
  // Half-open source ranges: both edges, single pixels, a short stretch and the whole row. {40,
  // 47} needs a source at least 47 wide.
  const int kChanges[][2] = {{0, 1}, {s.srcW - 1, s.srcW}, {5, 6}, {40, 47}, {0, s.srcW}, {s.srcW / 2, s.srcW / 2 + 1}};
  for (const auto& c : kChanges) {
    std::vector<uint32_t> changed = src;
    // Flipping the top bit moves every colour channel by 128 and leaves alpha alone.
    for (int x = c[0]; x < c[1]; ++x) changed[x] ^= 0x00808080u;
    WidenRow(changed.data(), cols, runs, after.data());
    int x0 = 0, x1 = 0;
    OutputSpan(cols, s.outW, c[0], c[1], &x0, &x1);
    // Starting from the old row, a column that OutputSpan wrongly left out would keep its old
    // colour and fail the comparison.
    std::vector<uint32_t> patched = before;
    WidenSpan(changed.data(), cols, x0, x1, patched.data());
    EXPECT_EQ(patched, after) << "source columns " << c[0] << " to " << c[1];
  }
}

// "Shrunk" narrows 320 to 300 but still stretches 200 rows to 225. The span test uses only the
// widths.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RowScaler,
    ::testing::Values(Size{"Native", 320, 200, 320, 240}, Size{"Default", 320, 200, 960, 720},
                      Size{"Double", 320, 200, 640, 480}, Size{"FullHd", 320, 200, 1440, 1080},
                      Size{"Odd", 320, 200, 1001, 751}, Size{"Shrunk", 320, 200, 300, 225},
                      Size{"TextScreen", 640, 400, 960, 720}, Size{"TextScreenLarge", 640, 400, 1280, 960}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
