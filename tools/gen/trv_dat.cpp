#include "dataset.h"

// Placeholder until its content is drawn: the right size, all zero.
Bytes MakeTrvDat() { return Bytes(8937, 0); }
