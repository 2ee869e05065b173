// trvpreview GAMEDIR OUTDIR: contact sheets of every picture, sprite bank
// and the font as PNG, and every effect and song as WAV.
#include <cstdio>

int main(int argc, char** argv) {
  std::fprintf(stderr, "trvpreview: not yet\n");
  return 1;
}
