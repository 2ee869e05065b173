// The picture toolkit and the pictures in the data set: the PCX coder, the
// palette plan, and every entry of TRVS.DAT and TRVB.DAT read back from the
// files the build wrote, by our reader, by the game's decoder and by
// ImageMagick where it is installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backdrops.h"
#include "dataset.h"
#include "draw.h"
#include "graphics/images.h"
#include "data/missions.h"
#include "palette.h"
#include "pcx.h"

namespace {

Bytes ReadDataFile(const std::string& name) {
  std::ifstream in(std::string(TORVANE_GAME_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct IndexedFile {
  const char* name;
  size_t size;
  int firstRow, lastRow;
};
const IndexedFile kIndexed[] = {
    {"TRVS.DAT", 414716, 1, 14},
    {"TRVB.DAT", 428351, 15, 26},
    {"TRVM.DAT", 63249, 27, 30},
};

// Entry `row` of a picture file, decoded by our reader; fails the test
// when it does not decode.
Picture DecodeRow(const Bytes& file, int row) {
  const DataIndexRow& r = DataIndex[row];
  std::string error;
  auto pic = DecodePcx(file.data() + r.offset, r.length, &error);
  EXPECT_TRUE(pic.has_value()) << "row " << row << ": " << error;
  return pic.value_or(Picture{});
}

const Bytes& Backdrops() {
  static const Bytes file = ReadDataFile("TRVB.DAT");
  return file;
}
const Picture& Backdrop(int n) {
  static std::vector<Picture> cache;
  if (cache.empty())
    for (int k = 1; k <= 12; ++k) cache.push_back(DecodeRow(Backdrops(), 14 + k));
  return cache[n - 1];
}

int Luma(const Rgb6& c) { return 3 * c.r + 6 * c.g + c.b; }  // 0..630

// Flak flies only over the backdrops of the Tomahawk missions.
bool FlakFliesOver(int backdrop) {
  for (int m = 1; m <= kMissionCount; ++m)
    if (MissionTable[m].missionType == TomahawkKind && MissionTable[m].params[7] == backdrop)
      return true;
  return false;
}

// A small picture of the features the coder must get right.
Picture Fixture() {
  Picture p;
  for (int x = 0; x < 320; ++x) {
    p.pixels[x] = 7;                                        // one long run
    p.pixels[320 + x] = static_cast<uint8_t>(x);            // lone pixels, some >= 192
    p.pixels[640 + x] = static_cast<uint8_t>(200 + x % 2);  // alternating high values
  }
  for (int i = 960; i < 64000; ++i) p.pixels[i] = static_cast<uint8_t>((i / 5) % 256);
  for (int i = 0; i < 256; ++i) p.palette[i] = {uint8_t(i % 64), uint8_t(i / 4), uint8_t(63 - i % 64)};
  return p;
}

}  // namespace

// --- The coder ------------------------------------------------------------------

TEST(Pcx, EntriesOfAnyRoomReadBackAsWrittenWithThePaletteInBothPlaces) {
  Picture p = Fixture();
  size_t data = PcxDataSize(p.pixels.data());
  // No room to spare, less than a palette's worth (the data is coded
  // longer), and room for a copy of the palette after the data.
  for (size_t spare : {size_t(0), size_t(1), size_t(2), size_t(300), size_t(768), size_t(769),
                       size_t(5000)}) {
    SCOPED_TRACE("spare " + std::to_string(spare));
    size_t length = data + 128 + 769 + spare;
    Bytes e = EncodePcx(p, length, "fixture");
    ASSERT_EQ(e.size(), length);
    EXPECT_EQ(e[0], 0x0A);
    EXPECT_EQ(e[3], 8);
    EXPECT_EQ(e[65], 1);
    EXPECT_EQ(e[length - 769], 0x0C);
    std::string error;
    auto back = DecodePcx(e.data(), e.size(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->pixels, p.pixels);
    EXPECT_EQ(back->palette, p.palette);
    // The game's own decoder, which trusts the data, sees the same.
    std::vector<uint8_t> game(64000);
    DecodeImage(e.data(), game.data());
    EXPECT_TRUE(std::equal(game.begin(), game.end(), p.pixels.begin()));
  }
}

TEST(Pcx, RunsStayInTheirRowAndHighValuesAreAlwaysRuns) {
  Picture p = Fixture();
  Bytes e = EncodePcx(p, 65000, "fixture");
  size_t at = 128;
  for (int y = 0; y < 200; ++y) {
    int x = 0;
    while (x < 320) {
      uint8_t b = e[at++];
      if (b >= 192) {
        int n = b & 63;
        ASSERT_GE(n, 1);
        ASSERT_LE(x + n, 320) << "run crosses row " << y;
        x += n;
        ++at;
      } else {
        ASSERT_EQ(b, p.pixels[y * 320 + x]) << "row " << y;
        ++x;
      }
    }
  }
  // The copy of the palette straight after the data, for readers that look
  // for it there.
  EXPECT_EQ(e[at], 0x0C);
  EXPECT_TRUE(std::equal(e.begin() + at + 1, e.begin() + at + 769, e.end() - 768));
}

TEST(Pcx, DamagedEntriesAreReportedNotReadPast) {
  Picture p = Fixture();
  Bytes good = EncodePcx(p, PcxDataSize(p.pixels.data()) + 128 + 769, "fixture");
  struct Case {
    const char* what;
    Bytes bytes;
  };
  Bytes shortened(good.begin(), good.begin() + 128 + 768);
  Bytes tiny(good.begin(), good.begin() + 100);
  Bytes runAtRowEnd(2000, 0);
  // A row of 319 single pixels, then a run of 2 across the row's end.
  for (int i = 0; i < 319; ++i) runAtRowEnd[128 + i] = 1;
  runAtRowEnd[128 + 319] = 0xC2;
  for (const Case& c : {Case{"entry shorter than the data", shortened},
                        Case{"entry shorter than a header", tiny},
                        Case{"run across the row's end", runAtRowEnd}}) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(DecodePcx(c.bytes.data(), c.bytes.size(), &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(PcxDeathTest, APictureThatDoesNotFitStopsTheGenerator) {
  Picture p = Fixture();
  size_t data = PcxDataSize(p.pixels.data());
  EXPECT_EXIT(EncodePcx(p, data + 128 + 768, "too big"), ::testing::ExitedWithCode(1),
              "too big");
}

// --- The palette plan --------------------------------------------------------

TEST(PalettePlan, ColoursTheGameTellsApartAreFarApart) {
  const auto& s = SharedEntries();
  struct Pair {
    int a, b;
    const char* why;
  };
  const Pair pairs[] = {
      {pal::kBox23, pal::kBox25, "empty bar part against its outline"},
      {pal::kBox25, pal::kBox28, "Scud bar's empty part against its outline"},
      {pal::kSettingOn, pal::kSettingOff, "selected against unselected box"},
      {pal::kGreyable, pal::kGreyed, "live label against greyed label"},
      {pal::kGreenBar, pal::kYellow, "Scud bar green against yellow"},
      {pal::kYellow, pal::kRedBar, "Scud bar yellow against red"},
      {pal::kGreen, pal::kRed, "player's bar against truck's bar"},
      {pal::kWhite, pal::kFontShadow, "font body against shadow"},
      {pal::kWhite, pal::kBox23, "text on a box"},
      {pal::kWhite, pal::kBox22, "text on the tally box"},
      {pal::kWhite, pal::kBlood, "name on the name entry field"},
      {pal::kNameFrame, pal::kBlood, "name bar against its field"},
      {pal::kDustLight, pal::kDustDark, "the two pixels of a speck"},
      {pal::kTruckShellHead, pal::kTruckShellTail, "tracer head against tail"},
  };
  for (const Pair& p : pairs) {
    const Rgb6 &a = s[p.a], &b = s[p.b];
    EXPECT_GT(ColourDistance(To8(a.r), To8(a.g), To8(a.b), To8(b.r), To8(b.g), To8(b.b)), 12000)
        << p.why << " (" << p.a << ", " << p.b << ")";
  }
  EXPECT_EQ(s[pal::kWhite], (Rgb6{63, 63, 63}));
  EXPECT_EQ(TruckEntries()[15], (Rgb6{63, 63, 63}));
}

TEST(PalettePlan, NearestColourKeepsToItsSet) {
  struct Case {
    InkSet set;
    int lo, hi;
    std::vector<int> never;
  };
  const Case cases[] = {
      {InkSet::General, 37, 127, {34, 40, 50, 73, 74}},
      {InkSet::Interface, 0, 127, {50, 73, 74}},
      {InkSet::Tank, 0, 36, {}},
      {InkSet::Truck, 240, 255, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lo);
    for (int r = 0; r < 256; r += 17)
      for (int g = 0; g < 256; g += 17)
        for (int b = 0; b < 256; b += 17) {
          int i = NearestShared(r, g, b, c.set);
          ASSERT_GE(i, c.lo);
          ASSERT_LE(i, c.hi);
          ASSERT_EQ(std::count(c.never.begin(), c.never.end(), i), 0) << i;
        }
  }
  // An entry's own colour finds that entry (or one of the same colour).
  Palette6 base = BasePalette();
  for (int i = 37; i <= 127; ++i) {
    if (!Entries(InkSet::General).test(i)) continue;
    const Rgb6& c = base[i];
    EXPECT_EQ(base[NearestShared(To8(c.r), To8(c.g), To8(c.b))], c) << i;
  }
}

TEST(Quantize, SharedColoursStayExactAndOwnColoursGoToOwnEntries) {
  Canvas c;
  VerticalGradient(c, 0, 99, {{0, {10, 40, 120}}, {1, {200, 220, 250}}});
  c.fill(0, 100, 320, 100, SharedRgb(pal::kGreen));
  std::vector<int16_t> pinned(64000, -1);
  pinned[150 * 320 + 10] = pal::kMenuLabelFirst;
  QuantizeOptions q;
  q.shared.set(pal::kGreen);
  q.pinned = &pinned;
  Picture p = QuantizePicture(c, q);
  EXPECT_EQ(p.at(5, 150), pal::kGreen);
  // The pinned label keeps its entry, which the painting never takes.
  EXPECT_EQ(p.at(10, 150), pal::kMenuLabelFirst);
  EXPECT_EQ(p.palette[pal::kMenuLabelFirst], (Rgb6{0, 0, 0}));
  EntrySet own = OwnEntries(PictureKind::Screen);
  own.reset(pal::kMenuLabelFirst);
  for (int y = 0; y < 100; ++y) ASSERT_TRUE(own.test(p.at(3, y))) << y;
  for (int i = 0; i <= pal::kSharedLast; ++i) ASSERT_EQ(p.palette[i], SharedEntries()[i]);
  // The gradient keeps its order from dark to light.
  EXPECT_LT(Luma(p.palette[p.at(0, 0)]), Luma(p.palette[p.at(0, 99)]));
}

TEST(Texture, RepeatingNoiseRepeatsExactlyWhateverTheCellSize) {
  // Cells that do not divide the period are the case that used to leave a
  // seam in the scrolling ground.
  for (double cell : {20.0, 23.0, 47.5, 61.0, 320.0}) {
    SCOPED_TRACE(cell);
    for (int y = 0; y < 40; y += 3)
      for (int x = -5; x < 330; x += 7) {
        ASSERT_DOUBLE_EQ(ValueNoise(x, y, cell, 9, 320), ValueNoise(x + 320, y, cell, 9, 320));
        ASSERT_DOUBLE_EQ(Fractal(x, y, cell, 3, 9, 320), Fractal(x + 320, y, cell, 3, 9, 320));
      }
  }
  // Without a period it does not repeat.
  int same = 0;
  for (int x = 0; x < 100; ++x) same += ValueNoise(x, 5, 23, 9) == ValueNoise(x + 320, 5, 23, 9);
  EXPECT_LT(same, 10);
}

// --- The data set -----------------------------------------------------------------

TEST(DataSet, IndexedFilesAreTheirEntriesBackToBack) {
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(DataIndex[14 + n].length, kBackdropLengths[n]) << n;
  for (const IndexedFile& f : kIndexed) {
    SCOPED_TRACE(f.name);
    Bytes file = ReadDataFile(f.name);
    EXPECT_EQ(file.size(), f.size);
    uint32_t next = 0;
    for (int row = f.firstRow; row <= f.lastRow; ++row) {
      EXPECT_EQ(DataIndex[row].offset, next) << "row " << row;
      next = DataIndex[row].offset + DataIndex[row].length;
    }
    EXPECT_EQ(next, f.size);
  }
  EXPECT_EQ(ReadDataFile("TRVP.DAT").size(), 137287u);
}

TEST(DataSet, EveryPictureDecodesAlikeInOurReaderAndTheGames) {
  for (const IndexedFile& f : {kIndexed[0], kIndexed[1]}) {
    Bytes file = ReadDataFile(f.name);
    ASSERT_EQ(file.size(), f.size);
    for (int row = f.firstRow; row <= f.lastRow; ++row) {
      SCOPED_TRACE(std::string(f.name) + " row " + std::to_string(row));
      Picture p = DecodeRow(file, row);
      std::vector<uint8_t> game(64000, 0xEE);
      DecodeImage(file.data() + DataIndex[row].offset, game.data());
      EXPECT_TRUE(std::equal(game.begin(), game.end(), p.pixels.begin()));
    }
  }
}

TEST(DataSet, ImageMagickSeesTheSamePictures) {
  ASSERT_EQ(std::system("command -v convert >/dev/null 2>&1"), 0)
      << "ImageMagick's convert is not installed (tools/deps.sh installs it)";
  std::string dir = std::filesystem::temp_directory_path() / ("trvpcx." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (const IndexedFile& f : {kIndexed[0], kIndexed[1]}) {
    Bytes file = ReadDataFile(f.name);
    ASSERT_EQ(file.size(), f.size);
    for (int row = f.firstRow; row <= f.lastRow; ++row) {
      SCOPED_TRACE(std::string(f.name) + " row " + std::to_string(row));
      const DataIndexRow& r = DataIndex[row];
      std::string pcx = dir + "/e.pcx", rgb = dir + "/e.rgb";
      {
        std::ofstream out(pcx, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data() + r.offset), r.length);
      }
      std::string cmd = "convert '" + pcx + "' -depth 8 'rgb:" + rgb + "' 2>/dev/null";
      ASSERT_EQ(std::system(cmd.c_str()), 0);
      std::ifstream in(rgb, std::ios::binary);
      Bytes theirs(std::istreambuf_iterator<char>(in), {});
      ASSERT_EQ(theirs.size(), 192000u);
      Picture p = DecodeRow(file, row);
      int differ = 0;
      for (int i = 0; i < 64000; ++i) {
        const Rgb6& c = p.palette[p.pixels[i]];
        if (theirs[i * 3] != To8(c.r) || theirs[i * 3 + 1] != To8(c.g) ||
            theirs[i * 3 + 2] != To8(c.b))
          ++differ;
      }
      EXPECT_EQ(differ, 0);
    }
  }
  std::filesystem::remove_all(dir);
}

// --- The backdrops --------------------------------------------------------------

TEST(Backdrops, ShareThePlansEntriesAndKeepTheTanksColoursOffTheGround) {
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE("backdrop " + std::to_string(n));
    const Picture& p = Backdrop(n);
    for (int i = 0; i <= pal::kSharedLast; ++i) ASSERT_EQ(p.palette[i], SharedEntries()[i]) << i;
    for (int i = 0; i < 16; ++i) {
      Rgb6 truck = TruckEntries()[i];
      if (n == kNightBackdrop && i < 15) truck = DimmedAtNight(truck);
      ASSERT_EQ(p.palette[240 + i], truck) << 240 + i;
    }
    if (n > 8) continue;
    // The Tank mission's hit tests: 240 and up is the truck anywhere, below
    // 37 the player's tank in the ground strip.
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        uint8_t c = p.at(x, y);
        ASSERT_LT(c, pal::kTruckFirst) << x << "," << y;
        if (y >= 168) {
          ASSERT_GT(c, pal::kTankLast) << x << "," << y;
        }
      }
  }
}

TEST(Backdrops, ScrollingGroundRowsWrapWithoutASeam) {
  auto step = [](const Picture& p, int y, int x1, int x2) {
    const Rgb6 &a = p.palette[p.at(x1, y)], &b = p.palette[p.at(x2, y)];
    return ColourDistance(To8(a.r), To8(a.g), To8(a.b), To8(b.r), To8(b.g), To8(b.b));
  };
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE("backdrop " + std::to_string(n));
    const Picture& p = Backdrop(n);
    // The wrap from column 319 to 0, summed down the strip, is no rougher
    // than the roughest step between two neighbouring columns inside it.
    long seam = 0, roughest = 0;
    for (int y = 168; y < 200; ++y) seam += step(p, y, 319, 0);
    for (int x = 0; x < 319; ++x) {
      long s = 0;
      for (int y = 168; y < 200; ++y) s += step(p, y, x, x + 1);
      roughest = std::max(roughest, s);
    }
    EXPECT_LE(seam, roughest);
    // And the ground is textured, not a flat fill that would hide the
    // scrolling.
    int colours = 0;
    std::vector<bool> seen(256);
    for (int x = 0; x < 320; ++x)
      if (!seen[p.at(x, 190)]) seen[p.at(x, 190)] = true, ++colours;
    EXPECT_GE(colours, 4);
  }
}

TEST(Backdrops, FlakShowsAgainstEverySky) {
  // The Tomahawk mission's flak is one pixel of 15 or 16 in rows 10..151.
  const int flak[9] = {0, 15, 16, 15, 15, 16, 16, 15, 15};
  for (int n = 1; n <= 8; ++n) {
    if (!FlakFliesOver(n)) continue;
    SCOPED_TRACE("backdrop " + std::to_string(n));
    const Picture& p = Backdrop(n);
    int shell = Luma(p.palette[flak[n]]);  // 15 is never dimmed at night
    int weak = 0, total = 0;
    for (int y = 10; y < 152; ++y)
      for (int x = 0; x < 320; x += 3, ++total)
        if (std::abs(Luma(p.palette[p.at(x, y)]) - shell) < 120) ++weak;
    EXPECT_LT(weak * 100, total * 5) << weak << " of " << total << " sky pixels hide the flak";
  }
}

TEST(Backdrops, TheWhiteCrosshairShowsOverTheScudSky) {
  // The Scud mission keeps its white cross in columns 32..310, rows 14..144;
  // only the odd white cloud or the sun may swallow it.
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE("backdrop " + std::to_string(n));
    const Picture& p = Backdrop(n);
    int white = Luma(p.palette[pal::kWhite]), weak = 0, total = 0;
    for (int y = 14; y <= 144; ++y)
      for (int x = 32; x <= 310; ++x, ++total)
        if (white - Luma(p.palette[p.at(x, y)]) < 90) ++weak;
    EXPECT_LT(weak * 100, total * 10) << weak << " of " << total;
  }
}

// Every pixel a sight or a shell can stand on, not merely most of them:
// the white Scud crosshair (8 pixels, reaching a pixel left and above and
// two right of the mouse, which stays in columns 32..310, rows 14..144) and
// the one-pixel Tomahawk flak (rows 10..151) on all eight mission
// backdrops, as the game shows them (backdrop 3 dimmed by the loader).
constexpr int kClearlyApart = 150;  // of the 630 steps of Luma

struct Weakest {
  int x = -1, y = -1, gap = 1000;
};

Weakest WeakestAgainst(const Picture& p, int colour, int x1, int y1, int x2, int y2) {
  Weakest w;
  const int ink = Luma(p.palette[colour]);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const int gap = std::abs(Luma(p.palette[p.at(x, y)]) - ink);
      if (gap < w.gap) w = {x, y, gap};
    }
  return w;
}

TEST(Backdrops, SightsAndShellsStandClearOfEveryPixelUnderThem) {
  struct Case {
    const char* what;
    int colour[9];  // by backdrop
    int x1, y1, x2, y2;
    bool flak;
  } cases[] = {
      {"Scud crosshair", {0, 15, 15, 15, 15, 15, 15, 15, 15}, 31, 13, 312, 145, false},
      {"Tomahawk flak", {0, 15, 16, 15, 15, 16, 16, 15, 15}, 0, 10, 319, 151, true},
  };
  for (const Case& c : cases)
    for (int n = 1; n <= 8; ++n) {
      if (c.flak && !FlakFliesOver(n)) continue;
      Picture p = Backdrop(n);
      if (n == kNightBackdrop)
        for (int i = 0; i <= pal::kSharedLast; ++i)
          if (i != pal::kWhite) p.palette[i] = DimmedAtNight(p.palette[i]);
      const Weakest w = WeakestAgainst(p, c.colour[n], c.x1, c.y1, c.x2, c.y2);
      EXPECT_GE(w.gap, kClearlyApart) << c.what << " on backdrop " << n << " at " << w.x << ","
                                      << w.y << " (colour " << int(p.at(w.x, w.y)) << ")";
    }
}

TEST(Backdrops, ThreeIsTheNightAndStaysDarkAfterTheLoaderDimsIt) {
  auto skyLuma = [](int n) {
    const Picture& p = Backdrop(n);
    long sum = 0;
    for (int y = 0; y < 152; ++y)
      for (int x = 0; x < 320; ++x) sum += Luma(p.palette[p.at(x, y)]);
    return sum / (152 * 320);
  };
  long night = skyLuma(3);
  for (int n : {1, 2, 4, 5, 6, 7, 8}) EXPECT_LT(night * 2, skyLuma(n)) << n;
  // Its sky and ground are its own entries: the dimming of 0..127 leaves
  // the scene as painted.
  const Picture& p = Backdrop(3);
  long shared = 0;
  for (uint8_t v : p.pixels) shared += v <= pal::kSharedLast && v != pal::kWhite;
  EXPECT_EQ(shared, 0);
}

TEST(Generator, WritesTheWholeDataSetWithinFiveSeconds) {
  std::clock_t start = std::clock();
  for (Bytes (*make)() : {MakeTrvDat, MakeTrv1Dat, MakeTrv2Dat, MakeTrv3Dat, MakeTrv4Dat,
                          MakeTrvbDat, MakeTrviDat, MakeTrvmDat, MakeTrvpDat, MakeTrvsDat,
                          MakeTrvwDat})
    make();
  double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
  EXPECT_LT(seconds, 5.0);
}
