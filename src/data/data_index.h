// Where the pictures and songs lie in TRVS.DAT, TRVB.DAT and TRVM.DAT:
// rows 1..14 the screens, 15..26 the backdrops, 27..30 the songs. The
// data-set generator writes the files by this same table.
#pragma once
#include <cstdint>

struct DataIndexRow {
  uint32_t offset;
  uint16_t length;
};
// Rows 1..30 (row 0 unused): screens 1..14, backdrops 15..26, songs 27..30.
// The data-set generator packs the three files by this same table.
inline constexpr DataIndexRow DataIndex[31] = {
    {0, 0},
    // TRVS.DAT: the screens.
    {0, 16781}, {16781, 57808}, {74589, 40183}, {114772, 38674},
    {153446, 51245}, {204691, 26233}, {230924, 32701}, {263625, 14547},
    {278172, 14919}, {293091, 22210}, {315301, 23933}, {339234, 27266},
    {366500, 29253}, {395753, 18963},
    // TRVB.DAT: the mission backdrops.
    {0, 23207}, {23207, 36239}, {59446, 34511}, {93957, 31545},
    {125502, 39637}, {165139, 35827}, {200966, 31461}, {232427, 36977},
    {269404, 45433}, {314837, 41184}, {356021, 37340}, {393361, 34990},
    // TRVM.DAT: the songs.
    {0, 9764}, {9764, 16968}, {26732, 24326}, {51058, 12191},
};
