#pragma once
#include <cstdint>

// TRVW.DAT holds the effects one after another in this order; entry 0 is
// their number. The data-set generator writes them by this same table.
inline constexpr uint16_t EffectSizes[13] = {12,    17790, 7556, 4532, 12104,
                                             14659, 10862, 930,  1569, 5144,
                                             8994,  8644,  2644};
