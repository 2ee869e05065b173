#include "dataset.h"

// Placeholder until its content is drawn: the right size, all zero.
Bytes MakeTrvmDat() { return Bytes(63249, 0); }
