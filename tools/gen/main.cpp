// trvgen DIR: writes the eleven data files into DIR.
// trvgen --icons DIR: writes the desktop's icons into DIR.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "dataset.h"
#include "icons.h"
#include "data/data_files.h"
#include "kind_modules.h"

namespace {

// Builds the game's data files, or its desktop icons, from the command line. In the data mode,
// main walks kDataFiles in order, looks up each name's maker, checks the size of the bytes it
// yields and hands them to WriteFile. Makers come from two tables, the mission kinds' modules and
// kMakers, and a compile-time check keeps both in step with the list.
struct Maker {
  const char* name;
  Bytes (*make)();
};

// The files no mission kind owns; each kind's file is made by its module.
constexpr Maker kMakers[] = {
    {"TRV.DAT", MakeTrvDat},   {"TRVB.DAT", MakeTrvbDat}, {"TRVI.DAT", MakeTrviDat},
    {"TRVM.DAT", MakeTrvmDat}, {"TRVP.DAT", MakeTrvpDat}, {"TRVS.DAT", MakeTrvsDat},
    {"TRVW.DAT", MakeTrvwDat},
};

// The maker of the data file of that name; nullptr for none.
Bytes (*MakerOf(std::string_view name))() {
  if (const int k = KindModuleIndexOfFile(name); k >= 0) return kKindModules[k].makeDataFile;
  for (const Maker& m : kMakers)
    if (name == m.name) return m.make;
  return nullptr;
}

// Counts claims from both tables for each listed name, so a missing maker and a doubled one both
// fail the build.
constexpr bool EveryFileHasOneMaker() {
  for (const DataFileSize& f : kDataFiles) {
    int makers = KindModuleIndexOfFile(f.name) >= 0;
    for (const Maker& m : kMakers) makers += std::string_view(m.name) == f.name;
    if (makers != 1) return false;
  }
  // Equal totals (7 + 4 = 11) rule out a maker row whose file is not on the list.
  return std::size(kMakers) + std::size(kKindModules) == std::size(kDataFiles);
}
static_assert(EveryFileHasOneMaker(), "one maker for each data file of the game's list");

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::path temp = path;
  // The temporary name sits beside the target, so the rename stays within one directory and
  // replaces the old file in one step.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--icons") {
    if (WriteIcons(argv[2])) return 0;
    std::fprintf(stderr, "trvgen: cannot write the icons into %s\n", argv[2]);
    return 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: trvgen DIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  for (size_t i = 0; i < std::size(kDataFiles); ++i) {
    const DataFileSize& f = kDataFiles[i];
    const Bytes& bytes = Made(MakerOf(f.name));
    // A wrong size stops the run before this file is written; files written earlier in the loop
    // stay in place.
    if (bytes.size() != f.size) {
      std::fprintf(stderr, "trvgen: %s is %zu bytes, must be %u\n", f.name,
                   bytes.size(), f.size);
      return 1;
    }
    if (!WriteFile(dir / f.name, bytes)) {
      std::fprintf(stderr, "trvgen: cannot write %s\n", f.name);
      return 1;
    }
  }
  return 0;
}
