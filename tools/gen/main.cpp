// trvgen DIR: writes the eleven data files into DIR.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "dataset.h"
#include "data/data_files.h"
#include "missions/combat/combat_data.h"
#include "missions/scud/scud_data.h"
#include "missions/tank/tank_data.h"
#include "missions/tomahawk/tomahawk_data.h"

namespace {

struct Maker {
  const char* name;
  Bytes (*make)();
};

// In the order of the game's list of data files, which gives the sizes.
constexpr Maker kMakers[] = {
    {"TRV.DAT", MakeTrvDat},
    {scud::kDataFile, MakeTrv1Dat},
    {tomahawk::kDataFile, MakeTrv2Dat},
    {tank::kDataFile, MakeTrv3Dat},
    {combat::kDataFile, MakeTrv4Dat},
    {"TRVB.DAT", MakeTrvbDat},
    {"TRVI.DAT", MakeTrviDat}, {"TRVM.DAT", MakeTrvmDat}, {"TRVP.DAT", MakeTrvpDat},
    {"TRVS.DAT", MakeTrvsDat}, {"TRVW.DAT", MakeTrvwDat},
};

constexpr bool MakersFollowTheGame() {
  if (std::size(kMakers) != std::size(kDataFiles)) return false;
  for (size_t i = 0; i < std::size(kMakers); ++i)
    if (std::string_view(kMakers[i].name) != kDataFiles[i].name) return false;
  return true;
}
static_assert(MakersFollowTheGame(), "one maker for each data file, in the game's order");

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::path temp = path;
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
  if (argc != 2) {
    std::fprintf(stderr, "usage: trvgen DIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  for (size_t i = 0; i < std::size(kDataFiles); ++i) {
    const DataFileSize& f = kDataFiles[i];
    const Bytes& bytes = Made(kMakers[i].make);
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
