#include "dataset.h"
#include "data/data_files.h"

// Placeholder until its content is drawn: the right size, all zero.
Bytes MakeTrv4Dat() { return Bytes(DataFileBytes("TRV4.DAT"), 0); }
