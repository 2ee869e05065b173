// The full-screen pictures of TRVS.DAT, one drawing routine each.
#pragma once
#include "dataset.h"
#include "screen_canvas.h"

Screen DrawTitlePicture();        // 1
Screen DrawCreditsPicture();      // 2
Screen DrawMainMenuPicture();     // 3
Screen DrawBriefingMap();         // 4 (screen_map.cpp)
Screen DrawPracticeMenuPicture(); // 5
Screen DrawHallOfFamePicture();   // 6
Screen DrawSettingsPicture();     // 7
Screen DrawPlainBackground();     // 8
// 9..12, the help tutorial's mission pictures: screen_help.h
Screen DrawWarPicture();          // 13
Screen DrawSecondTitlePicture();  // 14, shown in the colours of picture 1

// Entry lengths of screens 1..14 (index 0 unused): rows 1..14 of the
// game's index.
inline constexpr auto kScreenLengths = IndexLengths<uint16_t, 14>(1);

// One picture as a PCX entry of exactly `length` bytes.
Bytes EncodeScreenEntry(const Screen& s, size_t length, const char* what);
