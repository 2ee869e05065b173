#include "dataset.h"

// Placeholder until its content is drawn: the right size, all zero.
Bytes MakeTrviDat() { return Bytes(94656, 0); }
