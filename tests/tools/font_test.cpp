// The font in TRV.DAT: a glyph for every character the game prints, in the
// two colours the credits reveal keys on, and narrow enough that every text
// fits where the game puts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data/sprite_tables.h"
#include "sprite.h"

namespace {

class FontData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream in(std::string(TORVANE_GAME_DIR) + "/TRV.DAT", std::ios::binary);
    Bytes trv(std::istreambuf_iterator<char>(in), {});
    if (trv.size() == kTrvDatBytes)
      font_ = new Bytes(trv.begin() + kFontAt, trv.begin() + kFontAt + kFontBlockBytes);
    else
      font_ = new Bytes();
  }
  static void TearDownTestSuite() { delete font_; }
  void SetUp() override { ASSERT_EQ(font_->size(), kFontBlockBytes); }

  static size_t GlyphAt(unsigned char c) {
    return (*font_)[c * 2] | (*font_)[c * 2 + 1] << 8;
  }
  static ParsedSprite Glyph(unsigned char c) {
    size_t at = GlyphAt(c);
    if (at == 0 || at >= font_->size()) return {};
    return ParseSprite(font_->data() + at, font_->size() - at);
  }
  // The game's rule: a glyph's byte 0 is its advance, no glyph advances 5.
  static int Width(const std::string& text) {
    int w = 0;
    for (unsigned char c : text) w += GlyphAt(c) ? (*font_)[GlyphAt(c)] : 5;
    return w;
  }
  // Rightmost column the text covers when drawn from x.
  static int RightEdge(const std::string& text, int x) {
    int edge = x - 1;
    for (unsigned char c : text) {
      ParsedSprite g = Glyph(c);
      if (g.ok) {
        edge = std::max(edge, x + g.max_x);
        x += g.width;
      } else {
        x += 5;
      }
    }
    return edge;
  }
  static Bytes* font_;
};

Bytes* FontData::font_ = nullptr;

// The characters of every string literal in the game's sources (comments,
// character constants and #include lines skipped).
std::set<unsigned char> CharactersOfGameTexts() {
  std::set<unsigned char> chars;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(TORVANE_SOURCE_DIR) + "/src")) {
    std::string ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::string src(std::istreambuf_iterator<char>(in), {});
    for (size_t i = 0; i < src.size(); ++i) {
      if (src.compare(i, 2, "//") == 0 || (src[i] == '#' && (i == 0 || src[i - 1] == '\n'))) {
        i = src.find('\n', i);
        if (i == std::string::npos) break;
      } else if (src.compare(i, 2, "/*") == 0) {
        i = src.find("*/", i + 2);
        if (i == std::string::npos) break;
        ++i;
      } else if (src[i] == '\'') {
        i += src[i + 1] == '\\' ? 3 : 2;
        while (i < src.size() && src[i] != '\'') ++i;
      } else if (src[i] == '"') {
        for (++i; i < src.size() && src[i] != '"'; ++i) {
          if (src[i] == '\\') {
            ++i;  // escapes (\n, \x1b, \0...) are not printed glyphs
            if (i < src.size() && src[i] == 'x')
              while (i + 1 < src.size() && std::isxdigit(static_cast<unsigned char>(src[i + 1]))) ++i;
            continue;
          }
          unsigned char c = static_cast<unsigned char>(src[i]);
          if (c != ' ') chars.insert(c);
        }
      }
    }
  }
  return chars;
}

TEST_F(FontData, EveryGlyphIsBodyAndShadowAndFitsTheCreditStrip) {
  int glyphs = 0;
  for (int c = 0; c < 256; ++c) {
    if (GlyphAt(c) == 0) continue;
    ++glyphs;
    ParsedSprite g = Glyph(static_cast<unsigned char>(c));
    ASSERT_TRUE(g.ok) << "glyph " << c << ": " << g.error;
    EXPECT_GT(g.width, g.max_x) << "glyph " << c << " overlaps the next one";
    EXPECT_LE(g.width, 8) << "glyph " << c;
    EXPECT_LE(g.max_y, 9) << "glyph " << c << " is taller than the 10-row strip";
    EXPECT_GE(g.min_x, 0);
    for (const SpriteRun& r : g.runs)
      for (uint8_t p : r.pixels) EXPECT_TRUE(p == 15 || p == 18) << "glyph " << c;
  }
  EXPECT_GT(glyphs, 90);
}

TEST_F(FontData, EveryCharacterTheGamePrintsHasAGlyph) {
  std::set<unsigned char> chars = CharactersOfGameTexts();
  ASSERT_FALSE(chars.empty());
  chars.insert('`');  // in a location name
  for (unsigned char c : chars)
    EXPECT_NE(GlyphAt(c), 0u) << "no glyph for '" << c << "' (" << int{c} << ")";
  EXPECT_EQ(GlyphAt(' '), 0u) << "a space draws nothing and advances 5";
}

TEST_F(FontData, TextsFitWhereTheGameDrawsThem) {
  struct Fit {
    std::string text;
    int x;       // left edge, or the centre when centred
    bool centred;
    int limit;   // last column the text may cover
  };
  const Fit fits[] = {
      // Tally labels at x 60, values from x 190.
      {"Performance:", 60, false, 186},
      {"Armored Trucks:", 60, false, 186},
      {"Troops Across:", 60, false, 186},
      {"Transporters:", 60, false, 186},
      {"Bonus for EXTREME difficulty!", 160, true, 279},
      {"1,234,567,890", 190, false, 279},
      // Briefing: the longest title lines, and the panel's left column
      // before the right one at x 172 (Tanks) or 182.
      {"12. Unknown desert location, Saudi Arabia", 2, false, 319},
      {"13. North of Al Qaysumah, Saudi Arabia", 2, false, 319},
      {"AA Fire Density: 120", 2, false, 180},
      {"Target Density: 10", 2, false, 180},
      {"Enemy Trucks: 10", 2, false, 170},
      {"Hits Sustainable: 20", 182, false, 319},
      {"Enemy Fire Density: 10", 172, false, 319},
      {"Your Fire Density: 10", 172, false, 319},
      // Prompts and messages across the screen.
      {"Click Mouse Button or Hit Any Key!", 160, true, 319},
      {"Your tomahawk self-detonates after", 160, true, 319},
      {"Guide a tomahawk missile towards", 4, false, 319},
      {"of deadly scud missile attacks!", 4, false, 319},
      // Hall of Fame legend, and the name entry's label before the field.
      {"- Finished Game!", 32, false, 158},
      {"- Didn't Load!", 32, false, 158},
      {"- Least Difficult", 192, false, 319},
      {"High Score!  Name: ", 19, false, 149},
      // A long name and its score on one Hall of Fame row.
      {"Abcdefghijklmnopqrst", 32, false, 180},
      {"Save Game?", 160, true, 229},
  };
  for (const Fit& f : fits) {
    int x = f.centred ? f.x - Width(f.text) / 2 : f.x;
    EXPECT_GE(x, 0) << f.text;
    EXPECT_LE(RightEdge(f.text, x), f.limit) << f.text;
  }
}

}  // namespace
