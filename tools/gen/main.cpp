// trvgen DIR: writes the eleven data files into DIR.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "dataset.h"

namespace {

struct DataFile {
  const char* name;
  uint32_t size;
  Bytes (*make)();
};

const DataFile kFiles[] = {
    {"TRV.DAT", 8937, MakeTrvDat},      {"TRV1.DAT", 6305, MakeTrv1Dat},
    {"TRV2.DAT", 26336, MakeTrv2Dat},   {"TRV3.DAT", 17681, MakeTrv3Dat},
    {"TRV4.DAT", 119833, MakeTrv4Dat},  {"TRVB.DAT", 428351, MakeTrvbDat},
    {"TRVI.DAT", 94656, MakeTrviDat},   {"TRVM.DAT", 63249, MakeTrvmDat},
    {"TRVP.DAT", 137287, MakeTrvpDat},  {"TRVS.DAT", 414716, MakeTrvsDat},
    {"TRVW.DAT", 95428, MakeTrvwDat},
};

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
  for (const DataFile& f : kFiles) {
    Bytes bytes = f.make();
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
