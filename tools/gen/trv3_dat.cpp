#include "dataset.h"

// Placeholder until its content is drawn: the right size, all zero.
Bytes MakeTrv3Dat() { return Bytes(17681, 0); }
