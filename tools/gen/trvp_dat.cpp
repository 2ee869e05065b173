#include "dataset.h"

// Placeholder until its content is drawn: the right size, all zero.
Bytes MakeTrvpDat() { return Bytes(137287, 0); }
