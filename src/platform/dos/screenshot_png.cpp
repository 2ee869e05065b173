// Beside SCREEN.VGA, a PNG that any picture viewer opens: the player's
// screenshots are kept, one file a shot, named by the time it was taken.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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
  // The screen's own 256 colours, the DAC's 6 bits widened to 8.
  uint8_t palette[768];
  for (int i = 0; i < 768; ++i) {
    const uint8_t v = vga[4 + kPixels + 2 + i] & 63;
    palette[i] = static_cast<uint8_t>(v << 2 | v >> 4);
  }
  std::vector<uint8_t> png;
  if (!EncodePngIndexed(vga.data() + 4, 320, 200, palette, &png)) return "";
  const std::string player = DirectoryPlayer();
  const std::string dir = (player == "." ? std::string() : player + "/") + "screenshots";
  if (!FoldersMake(dir)) return "";
  // Written whole and flushed under a name of its own, then linked to its
  // final name, which fails rather than replace a shot already there.
  std::string temp = dir + "/.shot-" + std::to_string(getpid()) + "-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return "";
  size_t done = 0;
  while (done < png.size()) {
    const ssize_t n = write(fd, png.data() + done, png.size() - done);
    if (n <= 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool written = done == png.size() && fsync(fd) == 0;
  if (close(fd) != 0 || !written) {
    unlink(temp.c_str());
    return "";
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  // Several shots in one second go on from the last number this run took.
  static std::string lastStamp;
  static int lastNumber = 0;
  std::string kept;
  for (int n = lastStamp == stamp ? lastNumber + 1 : 1; n < 100000 && kept.empty(); ++n) {
    const std::string name =
        dir + "/torvane_" + stamp + (n == 1 ? "" : '_' + std::to_string(n)) + ".png";
    if (link(temp.c_str(), name.c_str()) == 0) {
      kept = name;
      lastStamp = stamp;
      lastNumber = n;
    } else if (errno != EEXIST) {
      break;
    }
  }
  unlink(temp.c_str());
  return kept;
}

void RemoveStaleScreenshotTemps() {
  const std::string player = DirectoryPlayer();
  const std::string dir = (player == "." ? std::string() : player + "/") + "screenshots";
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    // .shot-PID-XXXXXX of a run that was killed while writing it.
    const std::string entry = e->d_name;
    if (entry.rfind(".shot-", 0) != 0) continue;
    const long pid = std::strtol(entry.c_str() + 6, nullptr, 10);
    if (pid <= 0 || pid == getpid() || kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue;
    const std::string path = dir + "/" + entry;
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(path.c_str());
  }
  closedir(d);
}
