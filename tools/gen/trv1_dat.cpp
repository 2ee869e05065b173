#include "dataset.h"

// Placeholder until its content is drawn: the right size, all zero.
Bytes MakeTrv1Dat() { return Bytes(6305, 0); }
