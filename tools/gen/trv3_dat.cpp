#include "dataset.h"
#include "data/data_files.h"

// Placeholder until its content is drawn: the right size, all zero.
Bytes MakeTrv3Dat() { return Bytes(DataFileBytes("TRV3.DAT"), 0); }
