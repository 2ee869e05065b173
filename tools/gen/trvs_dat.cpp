// TRVS.DAT: the fourteen full-screen pictures, each an exact-length PCX
// entry, packed one after another.
#include <string>

#include "dataset.h"
#include "pcx.h"
#include "screen_help.h"
#include "screen_pictures.h"
#include "sprite.h"

Bytes EncodeScreenEntry(const Screen& s, size_t length, const char* what) {
  return EncodePcx(s.pixels.data(), s.palette.data(), length, what);
}

Bytes MakeTrvsDat() {
  // Slot 0 is a null filler that lets n index this table and kScreenLengths alike from 1. The
  // order here is the order of the entries in the file, so moving a line also pairs its picture
  // with another length.
  Screen (*const draw[15])() = {nullptr,
                                DrawTitlePicture,
                                DrawCreditsPicture,
                                DrawMainMenuPicture,
                                DrawBriefingMap,
                                DrawPracticeMenuPicture,
                                DrawHallOfFamePicture,
                                DrawSettingsPicture,
                                DrawPlainBackground,
                                DrawHelpTankPicture,
                                DrawHelpScudPicture,
                                DrawHelpTomahawkPicture,
                                DrawHelpCombatPicture,
                                DrawWarPicture,
                                DrawSecondTitlePicture};
  Bytes file;
  for (int n = 1; n <= 14; ++n) {
    std::string what = "TRVS.DAT screen " + std::to_string(n);
    // The screen returned by the draw call is a temporary that lives until this statement ends,
    // long enough for EncodeScreenEntry to read pixels and palette through its pointers.
    Bytes entry = EncodeScreenEntry(draw[n](), kScreenLengths[n], what.c_str());
    file.insert(file.end(), entry.begin(), entry.end());
  }
  return file;
}
