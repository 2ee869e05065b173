// Beside SCREEN.VGA, a PNG that any picture viewer opens: the player's
// screenshots are kept, one file a shot, named by the time it was taken.
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/dos/devices.h"
#include "platform/dos/directory.h"

namespace {

constexpr size_t kPixels = 320 * 200;
constexpr size_t kVgaBytes = 4 + kPixels + 2 + 768;

bool ReadVga(const std::string& path, std::vector<uint8_t>* bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<size_t>(st.st_size) == kVgaBytes;
  bytes->assign(kVgaBytes, 0);
  size_t got = 0;
  while (ok && got < kVgaBytes) {
    const ssize_t n = read(fd, bytes->data() + got, kVgaBytes - got);
    if (n <= 0) ok = false;
    else got += static_cast<size_t>(n);
  }
  close(fd);
  return ok;
}

}  // namespace

bool IsScreenshotName(const std::string& name) {
  const size_t slash = name.rfind('/');
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  return strcasecmp(base.c_str(), "SCREEN.VGA") == 0;
}

std::string KeepScreenshotPng(const std::string& vgaPath) {
  std::vector<uint8_t> vga;
  if (!ReadVga(vgaPath, &vga)) return "";
  std::vector<uint8_t> rgb(kPixels * 3);
  const uint8_t* palette = vga.data() + 4 + kPixels + 2;
  for (size_t i = 0; i < kPixels; ++i) {
    const uint8_t index = vga[4 + i];
    for (int c = 0; c < 3; ++c) {
      const uint8_t v = palette[index * 3 + c] & 63;
      rgb[i * 3 + c] = static_cast<uint8_t>(v << 2 | v >> 4);
    }
  }
  const std::string player = DirectoryPlayer();
  const std::string dir = (player == "." ? std::string() : player + "/") + "screenshots";
  if (!FoldersMake(dir)) return "";
  // Written whole under a name of its own, then linked to its final name,
  // which fails rather than replace a shot that is already there.
  std::string temp = dir + "/.shot-" + std::to_string(getpid()) + "-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return "";
  close(fd);
  const int written = WritePngRgb(temp, rgb.data(), 320, 200)
                          ? open(temp.c_str(), O_RDONLY | O_CLOEXEC) : -1;
  if (written < 0 || fsync(written) != 0) {
    if (written >= 0) close(written);
    unlink(temp.c_str());
    return "";
  }
  close(written);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  std::string kept;
  for (int n = 1; n < 1000 && kept.empty(); ++n) {
    const std::string name =
        dir + "/torvane_" + stamp + (n == 1 ? "" : "_" + std::to_string(n)) + ".png";
    if (link(temp.c_str(), name.c_str()) == 0) kept = name;
    else if (errno != EEXIST) break;
  }
  unlink(temp.c_str());
  return kept;
}
