// TRVP.DAT: the game only checks its size. It holds a note on the data
// set in plain DOS text, so that anyone who TYPEs it learns what the files
// are; a Ctrl-Z ends the text and zeros fill the rest.
#include <algorithm>
#include <string>

#include "dataset.h"
#include "data/data_files.h"
#include "sprite.h"  // GenFail

namespace {

constexpr size_t kTrvpBytes = DataFileBytes("TRVP.DAT");

const char* const kNote[] = {
    "TORVANE - the data files",
    "",
    "Every file here was written by the data-set generator of this build.",
    "The game checks the size of each one at start-up.",
    "",
    "  TRV.DAT    base palette, font, menu pointer, map marker and flag, icons",
    "  TRV1.DAT   Scud mission: Scuds, Patriots, chopper, jets, settlements",
    "  TRV2.DAT   Tomahawk mission: the missile, launch site, target layouts",
    "  TRV3.DAT   Tank mission: tank, truck, blasts, chopper, transporter",
    "  TRV4.DAT   Combat mission: troops, snipers, cover, battlefields",
    "  TRVB.DAT   twelve mission backdrops (PCX pictures)",
    "  TRVI.DAT   two sprite banks: buildings and scenery",
    "  TRVM.DAT   four songs (Creative Music Files)",
    "  TRVP.DAT   this note",
    "  TRVS.DAT   fourteen full-screen pictures (PCX)",
    "  TRVW.DAT   twelve sound effects (RIFF WAVE)",
    "",
    "Pictures are 320 x 200 in 256 colours. Entries 0 to 127 of every",
    "palette hold the same colours, so that text, boxes and sprites look",
    "alike on every screen; each picture paints the rest with its own.",
    "",
    "Do not edit these files: the game refuses any of the wrong size, and",
    "the next build writes them again.",
};

}  // namespace

Bytes MakeTrvpDat() {
  std::string text;
  for (const char* line : kNote) {
    text += line;
    text += "\r\n";
  }
  text += '\x1A';
  if (text.size() > kTrvpBytes) GenFail("TRVP.DAT: the note is longer than the file");
  Bytes out(kTrvpBytes, 0);
  std::copy(text.begin(), text.end(), out.begin());
  return out;
}
