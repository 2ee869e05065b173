#include "dataset.h"

// Placeholder until its content is drawn: the right size, all zero.
Bytes MakeTrv4Dat() { return Bytes(119833, 0); }
