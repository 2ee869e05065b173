#include "dataset.h"

// Placeholder until its content is drawn: the right size, all zero.
Bytes MakeTrv2Dat() { return Bytes(26336, 0); }
