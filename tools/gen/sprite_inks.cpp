#include "sprite_art.h"

// Until the shared palette is settled, each ink keeps an entry of its own
// from 160 up.
uint8_t InkIndex(Ink ink) { return static_cast<uint8_t>(160 + ink); }
