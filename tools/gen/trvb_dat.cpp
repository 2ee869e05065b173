#include "dataset.h"

// Placeholder until its content is drawn: the right size, all zero.
Bytes MakeTrvbDat() { return Bytes(428351, 0); }
