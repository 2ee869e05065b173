#include "dataset.h"
#include "data/data_files.h"

// Placeholder until its content is drawn: the right size, all zero.
Bytes MakeTrv2Dat() { return Bytes(DataFileBytes("TRV2.DAT"), 0); }
