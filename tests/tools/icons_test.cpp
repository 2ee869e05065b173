// The desktop's icons as the build draws them: each size its own drawing,
// sharp (no half-lit pixels below 48) and with every part of the picture
// still there at 16.
#include <cairo.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "icons.h"
#include "support/game_dir.h"

namespace {

struct Pixel {
  int a, r, g, b;
};

TEST(Icons, EverySizeIsSharpAndKeepsEveryPart) {
  const std::string dir = TORVANE_BUILD_DIR "/icons";
  for (int n : kIconSizes) {
    const std::string path = dir + "/torvane-" + std::to_string(n) + ".png";
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << path;
    EXPECT_EQ(cairo_image_surface_get_width(s), n);
    EXPECT_EQ(cairo_image_surface_get_height(s), n);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::set<uint32_t> colours;
    int halfLit = 0;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
        const int alpha = p >> 24;
        if (alpha != 0 && alpha != 255) ++halfLit;
        if (alpha == 255) colours.insert(p & 0xFFFFFF);
      }
    }
    // The missile's body, its nose, the flame and the burst's white heart.
    for (uint32_t part : {0xECECE4u, 0xC82820u, 0xFCB028u, 0xFFFFECu}) {
      EXPECT_TRUE(colours.count(part)) << n << " px lost colour " << std::hex << part;
    }
    if (n < 48) {
      EXPECT_EQ(halfLit, 0) << n << " px";
      EXPECT_LE(colours.size(), 14u) << n << " px: smoothed edges";
    }
    cairo_surface_destroy(s);
  }
  const std::string svg = ReadWholeFile(dir + "/torvane.svg");
  EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
