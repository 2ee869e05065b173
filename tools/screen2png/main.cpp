// screen2png SCREEN.VGA [OUT.png]: the screenshot as a PNG picture
// (OUT.png defaults to the input's name with .png in place of .VGA).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/data_files.h"
#include "platform/dos/devices.h"
#include "platform/dos/output_file.h"
#include "screen_vga.h"

namespace {

// The screenshot's bytes. Only a regular file is read (a FIFO is never
// waited on), and never one that is also the output: the picture would
// take the place of what it is made from.
bool ReadInput(const std::string& in, const std::string& out, std::string* bytes,
               std::string* why) {
  const int fd = open(in.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *why = errno == ENOENT ? "no such file" : errno == EACCES ? "permission denied"
                                                              : std::strerror(errno);
    return false;
  }
  struct stat st, target;
  bool ok = fstat(fd, &st) == 0;
  if (!ok) *why = std::strerror(errno);
  else if (S_ISDIR(st.st_mode)) *why = "a directory, not a screenshot", ok = false;
  else if (S_ISFIFO(st.st_mode)) *why = "a FIFO, not a screenshot", ok = false;
  else if (!S_ISREG(st.st_mode)) *why = "not a regular file", ok = false;
  else if (stat(out.c_str(), &target) == 0 && target.st_dev == st.st_dev &&
           target.st_ino == st.st_ino)
    *why = "the output " + out + " is the input itself", ok = false;
  char chunk[65536];
  while (ok) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) *why = std::strerror(errno), ok = false;
    if (n <= 0) break;
    bytes->append(chunk, static_cast<size_t>(n));
  }
  close(fd);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  for (const DataFileSize& file : kDataFiles) OutputProtectName(file.name);
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: screen2png SCREEN.VGA [OUT.png]\n");
    return 2;
  }
  const std::string in = argv[1];
  std::string out = argc == 3 ? argv[2] : in;
  if (argc == 2) {
    const size_t dot = out.find_last_of('.');
    const size_t slash = out.find_last_of('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) out.erase(dot);
    out += ".png";
  }
  std::string bytes, why;
  if (!ReadInput(in, out, &bytes, &why)) {
    std::fprintf(stderr, "screen2png: %s: %s\n", in.c_str(), why.c_str());
    return 1;
  }
  std::vector<uint8_t> rgb;
  if (!ScreenVgaToRgb(bytes, &rgb, &why)) {
    std::fprintf(stderr, "screen2png: %s: %s\n", in.c_str(), why.c_str());
    return 1;
  }
  if (!WritePngRgb(out, rgb.data(), 320, 200, &why)) {
    std::fprintf(stderr, "screen2png: cannot write %s: %s\n", out.c_str(), why.c_str());
    return 1;
  }
  std::printf("%s\n", out.c_str());
  return 0;
}
