#include "dataset.h"

// Placeholder until its content is drawn: the right size, all zero.
Bytes MakeTrvsDat() { return Bytes(414716, 0); }
