#include "dataset.h"

// Placeholder until its content is drawn: the right size, all zero.
Bytes MakeTrvwDat() { return Bytes(95428, 0); }
