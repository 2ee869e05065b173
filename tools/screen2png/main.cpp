// screen2png SCREEN.VGA [OUT.png]: the screenshot as a PNG picture
// (OUT.png defaults to the input's name with .png in place of .VGA).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dos/devices.h"
#include "screen_vga.h"

int main(int argc, char** argv) {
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
  std::ifstream file(in, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "screen2png: cannot read %s\n", in.c_str());
    return 1;
  }
  std::ostringstream bytes;
  bytes << file.rdbuf();
  std::vector<uint8_t> rgb;
  std::string why;
  if (!ScreenVgaToRgb(bytes.str(), &rgb, &why)) {
    std::fprintf(stderr, "screen2png: %s: %s\n", in.c_str(), why.c_str());
    return 1;
  }
  if (!WritePngRgb(out, rgb.data(), 320, 200)) {
    std::fprintf(stderr, "screen2png: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s\n", out.c_str());
  return 0;
}
